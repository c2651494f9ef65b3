// DAO's error texts.
#include "platform/dao/dao_errors.h"

namespace corvane::dao {

// Builds the error from a fixed text chosen by number, putting the subject into the texts that
// name something and ignoring it in the others. The number itself is passed on unchanged, so
// callers can test it whatever the text says. The error is returned, not thrown; the caller has to
// throw it.
com::ComError DaoError(int32_t number, std::string_view subject) {
  const std::string s(subject);
  std::string text;
  switch (number) {
    case err::kNoCurrentRecord:
      text = "No current record.";
      break;
    case err::kFileNotFound:
      text = "Could not find file '" + s + "'.";
      break;
    case err::kNotAValidPassword:
      text = "Not a valid password.";
      break;
    case err::kNotAValidPath:
      text = "'" + s +
             "' is not a valid path. Make sure that the path name is spelled correctly and that "
             "you are connected to the server on which the file resides.";
      break;
    case err::kDatabaseCorrupt:
      text = "Cannot open database '" + s +
             "'. It may not be a database that your application recognizes, or the file may be "
             "corrupt.";
      break;
    case err::kTooFewParameters:
      // The subject is the expected count already written as text: "2" gives "Too few parameters.
      // Expected 2."
      text = "Too few parameters. Expected " + s + ".";
      break;
    case err::kObjectNotFound:
      text = "The Microsoft Jet database engine cannot find the input table or query '" + s +
             "'. Make sure it exists and that its name is spelled correctly.";
      break;
    case err::kCouldNotDecrypt:
      text = "Could not decrypt file.";
      break;
    case err::kInvalidOperation:
      text = "Invalid operation.";
      break;
    case err::kItemNotFound:
      text = "Item not found in this collection.";
      break;
    case err::kExternalFormat:
      text = "External table is not in the expected format.";
      break;
    case err::kUnrecognizedFormat:
      text = "Unrecognized database format '" + s + "'.";
      break;
    case err::kObjectInvalid:
      text = "Object invalid or no longer set.";
      break;
    // A number without a text of its own uses the subject as the whole description, which is empty
    // if the caller passed none.
    default:
      text = s;
      break;
  }
  return com::ComError(number, std::move(text), std::string(kSource));
}

}  // namespace corvane::dao
