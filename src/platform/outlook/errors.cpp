// Outlook's error texts, raised as com::ComError.
#include "platform/outlook/errors.h"

namespace corvane::outlook {

void Raise(int32_t number, std::string description) {
  throw com::ComError(number, std::move(description), std::string(kErrorSource));
}

// A given name is appended in brackets, so Inbox ends the text with (Inbox); an empty one leaves
// the text bare.
void RaiseNotFound(std::string_view what) {
  std::string text = "The attempted operation failed.  An object could not be found.";
  if (!what.empty())
    text += " (" + std::string(what) + ")";
  Raise(err::kObjectNotFound, std::move(text));
}

void RaiseIndexOutOfBounds() {
  Raise(err::kIndexOutOfBounds, "Array index out of bounds.");
}

void RaiseObjectDeleted() {
  Raise(err::kObjectDeleted, "The item has been moved or deleted.");
}

// Bypasses Raise's callers' usual err table: the number is in com::err, and an unqualified err
// here would find Outlook's own.
void RaiseTypeMismatch() {
  throw com::ComError(com::err::kTypeMismatch, "Type mismatch", std::string(kErrorSource));
}

}  // namespace corvane::outlook
