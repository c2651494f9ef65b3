// ComError and the one table of well-known error numbers: their symbolic
// names (for test output) and the platform's own texts (for Err.Description).
#include "platform/com/com_error.h"

#include <array>
#include <cstdio>

#include "platform/com/hresult.h"

namespace corvane::com {
namespace {

// Ties error numbers to a symbolic name and a message text, and builds the ComError objects that
// carry those texts. One constant table holds VB run-time numbers, which are positive, beside
// failed HRESULTs, which are negative as signed 32-bit values, so one key type serves both. Texts
// and names are both looked up through Find, and each caller has its own fallback for an unlisted
// number. An HRESULT that wraps a VB number is translated first and then takes the same path as
// that number.
struct KnownError {
  int32_t number;
  const char* name;
  const char* description;
};

// The length is deduced from the rows, which is why each one spells out KnownError. Order matters
// only if a number occurs twice, since Find stops at the first match. Being constexpr, the table
// is ready before any dynamic initialisation runs.
constexpr std::array kKnownErrors{
    // VB run-time errors.
    KnownError{err::kInvalidProcedureCall, "kInvalidProcedureCall",
               "Invalid procedure call or argument"},
    KnownError{err::kOverflow, "kOverflow", "Overflow"},
    KnownError{err::kOutOfMemory, "kOutOfMemory", "Out of memory"},
    KnownError{err::kSubscriptOutOfRange, "kSubscriptOutOfRange", "Subscript out of range"},
    KnownError{err::kDivisionByZero, "kDivisionByZero", "Division by zero"},
    KnownError{err::kTypeMismatch, "kTypeMismatch", "Type mismatch"},
    KnownError{err::kBadFileNameOrNumber, "kBadFileNameOrNumber", "Bad file name or number"},
    KnownError{err::kFileNotFound, "kFileNotFound", "File not found"},
    KnownError{err::kFileAlreadyOpen, "kFileAlreadyOpen", "File already open"},
    KnownError{err::kPathFileAccessError, "kPathFileAccessError", "Path/File access error"},
    KnownError{err::kPathNotFound, "kPathNotFound", "Path not found"},
    KnownError{err::kObjectVariableNotSet, "kObjectVariableNotSet",
               "Object variable or With block variable not set"},
    KnownError{err::kInvalidUseOfNull, "kInvalidUseOfNull", "Invalid use of Null"},
    KnownError{err::kObjectRequired, "kObjectRequired", "Object required"},
    KnownError{err::kCantCreateObject, "kCantCreateObject",
               "ActiveX component can't create object"},
    KnownError{err::kFileOrClassNameNotFound, "kFileOrClassNameNotFound",
               "File name or class name not found during Automation operation"},
    KnownError{err::kMethodNotSupported, "kMethodNotSupported",
               "Object doesn't support this property or method"},
    KnownError{err::kWrongNumberOfArguments, "kWrongNumberOfArguments",
               "Wrong number of arguments or invalid property assignment"},
    KnownError{err::kKeyAlreadyAssociated, "kKeyAlreadyAssociated",
               "This key is already associated with an element of this collection"},
    KnownError{err::kRemoteServerUnavailable, "kRemoteServerUnavailable",
               "The remote server machine does not exist or is unavailable"},
    KnownError{err::kInvalidPatternString, "kInvalidPatternString", "Invalid pattern string"},
    KnownError{err::kInvalidPropertyValue, "kInvalidPropertyValue", "Invalid property value"},
    KnownError{err::kInvalidPicture, "kInvalidPicture", "Invalid picture"},
    KnownError{err::kItemNotFoundInCollection, "kItemNotFoundInCollection",
               "Item cannot be found in the collection corresponding to the requested name or "
               "ordinal."},
    // HRESULTs, under the platform's names.
    KnownError{E_NOTIMPL, "E_NOTIMPL", "Not implemented"},
    KnownError{E_NOINTERFACE, "E_NOINTERFACE", "No such interface supported"},
    KnownError{E_POINTER, "E_POINTER", "Invalid pointer"},
    KnownError{E_FAIL, "E_FAIL", "Unspecified error"},
    KnownError{E_UNEXPECTED, "E_UNEXPECTED", "Catastrophic failure"},
    KnownError{E_ACCESSDENIED, "E_ACCESSDENIED", "Access is denied."},
    KnownError{E_OUTOFMEMORY, "E_OUTOFMEMORY",
               "Not enough storage is available to complete this operation."},
    KnownError{E_INVALIDARG, "E_INVALIDARG", "The parameter is incorrect."},
    KnownError{DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME", "Unknown name."},
    KnownError{DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH", "Type mismatch."},
    KnownError{DISP_E_OVERFLOW, "DISP_E_OVERFLOW", "Out of present range."},
    KnownError{DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT", "Invalid number of parameters."},
    KnownError{DISP_E_EXCEPTION, "DISP_E_EXCEPTION", "Exception occurred."},
    KnownError{CLASS_E_NOAGGREGATION, "CLASS_E_NOAGGREGATION",
               "Class does not support aggregation (or class object is remote)"},
    KnownError{CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE",
               "ClassFactory cannot supply requested class"},
    KnownError{REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG", "Class not registered"},
    KnownError{MK_E_UNAVAILABLE, "MK_E_UNAVAILABLE", "Operation unavailable"},
    KnownError{CO_E_CLASSSTRING, "CO_E_CLASSSTRING", "Invalid class string"},
    KnownError{CO_E_DLLNOTFOUND, "CO_E_DLLNOTFOUND", "DLL for class not found"},
    KnownError{CO_E_ERRORINDLL, "CO_E_ERRORINDLL", "Error in the DLL"},
    KnownError{RPC_E_DISCONNECTED, "RPC_E_DISCONNECTED",
               "The object invoked has disconnected from its clients."},
    KnownError{SELFREG_E_CLASS, "SELFREG_E_CLASS", "Failed to register/unregister class"},
    KnownError{err::kAdoItemNotFound, "adErrItemNotFound",
               "Item cannot be found in the collection corresponding to the requested name or "
               "ordinal."},
    KnownError{err::kAdoBofOrEof, "adErrNoCurrentRecord",
               "Either BOF or EOF is True, or the current record has been deleted. Requested "
               "operation requires a current record."},
    KnownError{err::kAdoArgumentsWrongType, "adErrInvalidArgument",
               "Arguments are of the wrong type, are out of acceptable range, or are in conflict "
               "with one another."},
    KnownError{err::kAdoErrorsOccurred, "DB_E_ERRORSOCCURRED",
               "Multiple-step OLE DB operation generated errors. Check each OLE DB status value, "
               "if available. No work was done."},
};

// Scans linearly and returns a pointer into the constant table, valid for the whole run. Null
// means the number isn't listed, so callers test it before reading a field.
const KnownError* Find(int32_t number) {
  for (const KnownError& e : kKnownErrors) {
    if (e.number == number)
      return &e;
  }
  return nullptr;
}

// VB's text for an error number it has no text of its own for (Err.Raise 1).
constexpr std::string_view kApplicationDefined = "Application-defined or object-defined error";

// An unlisted number gives an empty view, which the general text replaces: 13 yields "Type
// mismatch", 1 yields "Application-defined or object-defined error".
std::string WithDefaultDescription(int32_t number) {
  std::string_view known = DescriptionOf(number);
  return std::string(known.empty() ? kApplicationDefined : known);
}

}  // namespace

// The view points at a string literal, so the caller may keep it.
std::string_view DescriptionOf(int32_t number) {
  const KnownError* e = Find(number);
  return e ? e->description : std::string_view{};
}

std::string NameOf(int32_t number) {
  if (const KnownError* e = Find(number))
    return e->name;
  // Unlisted numbers are told apart by sign: 1000 prints as "1000", while a negative one goes to
  // HResultName, whose own lookup fails as well and ends in hex. Zero prints as "0" here, not as
  // "S_OK".
  if (number < 0)
    return HResultName(number);
  return std::to_string(number);
}

std::string HResultName(HRESULT hr) {
  if (hr == S_OK)
    return "S_OK";
  if (hr == S_FALSE)
    return "S_FALSE";
  // The sign test keeps VB numbers out: 5 is listed as a run-time error, but as an HRESULT it
  // isn't a failure, so it prints as "0x00000005" and not as "kInvalidProcedureCall".
  if (const KnownError* e = Find(hr); e && hr < 0)
    return e->name;
  char text[16];
  // The cast shows a negative code's bit pattern and gives %X the unsigned type it expects. The
  // text needs 11 bytes with its terminator.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

// 0x800A01AD becomes 429, its low word, and gets the text listed for 429; 0x80004005 has a
// different upper half, stays negative and is found as E_FAIL.
ComError ErrorFromHResult(HRESULT hr, std::string source) {
  return ComError(ErrorNumberFromHResult(hr), std::move(source));
}

// A lone string argument is the source; passing a description takes the three-argument form.
ComError::ComError(int32_t number, std::string source)
    : ComError(number, WithDefaultDescription(number), std::move(source)) {}

// The base is initialised first and copies description, so the move into description_ comes after
// that copy. An empty description is kept as given, without a default.
ComError::ComError(int32_t number, std::string description, std::string source)
    : std::runtime_error(description),
      number_(number),
      description_(std::move(description)),
      source_(std::move(source)) {}

}  // namespace corvane::com
