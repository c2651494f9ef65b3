// Word's error texts.
#include "platform/word/errors.h"

#include "platform/com/com_error.h"

namespace corvane::word {

namespace {

// Turns Word error numbers into thrown com::ComError exceptions and lets a named operation fail on
// demand. Raise takes the text from DescriptionOf, adds the detail and throws; FaultPlan::Check
// ends in the same Raise when the operation's knob says so.
std::string DescriptionOf(int32_t number) {
  switch (number) {
    case err::kCommandFailed:
      return "Command failed";
    case err::kNoDocumentOpen:
      return "This command is not available because no document is open.";
    case err::kBadParameter:
      return "Bad parameter";
    case err::kFileNotFound:
      return "This file could not be found.";
    case err::kMemberDoesNotExist:
      return "The requested member of the collection does not exist.";
    case err::kObjectDeleted:
      return "Object has been deleted.";
    case err::kInvalidArgument:
      return "Invalid procedure call or argument";
    case err::kUnableToRunMacro:
      return "Unable to run the specified macro";
    // An unlisted number gets this general text but is still raised under its own number.
    default:
      return "Command failed";
  }
}

}  // namespace

void Raise(int32_t number, std::string_view detail) {
  std::string description = DescriptionOf(number);
  // Raise(4120, "Unit") reads "Bad parameter (Unit)".
  if (!detail.empty())
    description += " (" + std::string(detail) + ")";
  throw com::ComError(number, std::move(description), "Microsoft Word");
}

void FaultPlan::Check(std::string_view operation) {
  // Using find, not Knob, keeps a check from creating an entry; an operation without a knob
  // passes.
  auto it = knobs_.find(operation);
  if (it != knobs_.end() && it->second.ShouldFail())
    Raise(err::kCommandFailed, operation);
}

}  // namespace corvane::word
