// ADO's error texts and the helpers that raise them.
#include "platform/ado/ado_errors.h"

#include "platform/com/com_error.h"

namespace corvane::ado {

// Maps an error number to ADO's text and throws it as a com::ComError. Both forms of RaiseAdo take
// their text from here, and the longer one adds a detail from the caller. A number without an
// entry gives an empty text, not an error of its own.
std::string_view AdoDescription(int32_t number) {
  switch (number) {
    case adoerr::kArgumentsWrongType:
      return "Arguments are of the wrong type, are out of acceptable range, or are in conflict "
             "with one another.";
    case adoerr::kBofOrEof:
      return "Either BOF or EOF is True, or the current record has been deleted. Requested "
             "operation requires a current record.";
    case adoerr::kNotSupported:
      return "Object or provider is not capable of performing requested operation.";
    case adoerr::kItemNotFound:
      return "Item cannot be found in the collection corresponding to the requested name or "
             "ordinal.";
    case adoerr::kNotAllowedInContext:
      return "Operation is not allowed in this context.";
    case adoerr::kAlreadyInCollection:
      return "Object is already in collection. Cannot append.";
    case adoerr::kObjectClosed:
      return "Operation is not allowed when the object is closed.";
    case adoerr::kObjectOpen:
      return "Operation is not allowed when the object is open.";
    case adoerr::kFileError:
      return "File could not be opened.";
    case adoerr::kWriteFailed:
      return "Write to file failed.";
    case adoerr::kMultipleStep:
      return "Multiple-step operation generated errors. Check each status value.";
    case adoerr::kUnspecified:
      return "Unspecified error";
    default:
      return "";
  }
}

void RaiseAdo(int32_t number, std::string_view source) {
  // The views are copied into strings, so the exception does not depend on the caller's buffers
  // while it travels up.
  throw com::ComError(number, std::string(AdoDescription(number)), std::string(source));
}

void RaiseAdo(int32_t number, std::string_view source, std::string_view detail) {
  std::string text(AdoDescription(number));
  if (!detail.empty()) {
    // The space is added only after a known text: 3002 with the detail "a.xml" reads "File could
    // not be opened. a.xml", while an unknown number gives just "a.xml". An empty detail leaves
    // the text as the shorter form would throw it.
    text += text.empty() ? "" : " ";
    text += detail;
  }
  throw com::ComError(number, std::move(text), std::string(source));
}

}  // namespace corvane::ado
