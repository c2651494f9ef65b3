// The errors of the forms runtime: the platform's texts of its error numbers.
#include "platform/forms/errors.h"

#include "platform/com/com_error.h"

namespace corvane::forms {

namespace {

// Turns a forms error number into the exception that error handlers catch: Raise looks up the text
// here and throws a com::ComError with number, text and source. The text depends on the number
// alone, so a constant added to the header needs its own case, or handlers receive it with the
// default wording.
const char* TextOf(int32_t number) {
  switch (number) {
    case err::kInvalidProcedureCall:
      return "Invalid procedure call or argument";
    case err::kControlArrayElementDoesNotExist:
      return "Control array element doesn't exist";
    case err::kObjectAlreadyLoaded:
      return "Object already loaded";
    case err::kCantLoadOrUnloadThisObject:
      return "Can't load or unload this object";
    case err::kCantUnloadDesignTimeControl:
      return "Can't unload controls created at design time";
    case err::kInvalidPropertyValue:
      return "Invalid property value";
    case err::kInvalidPropertyArrayIndex:
      return "Invalid property array index";
    case err::kCantSetAtRunTime:
      return "Property can't be set at run time";
    case err::kTextPropertyReadOnly:
      return "'Text' property is read-only";
    case err::kFormAlreadyDisplayed:
      return "Form already displayed; can't show modally";
    case err::kIndexOutOfBounds:
      return "Index out of bounds";
    case err::kElementNotFound:
      return "Element not found";
    case err::kKeyNotUnique:
      return "Key is not unique in collection";
    case err::kInvalidKey:
      return "Invalid key";
    case err::kInvalidColumnIndex:
      return "Invalid column index";
    default:
      return "Application-defined or object-defined error";
  }
}

}  // namespace

// Never returns, so callers need no return after it. For example, 6148 raised with source
// "DataGrid" arrives as "Invalid column index".
void Raise(int32_t number, const std::string& source) {
  throw com::ComError(number, TextOf(number), source);
}

}  // namespace corvane::forms
