// The preview's working folder and its file helpers (module basPreview):
// the user's temporary folder, the working folder "Orvath\Corvane" inside
// it, and the one-write text file.
//
// Error style: no exceptions. GetTempFolder and TextFileWrite report
// failure in their result; CreateTempFolders shows its error message and
// gives "".
#pragma once

#include <string>

namespace corvane::preview {

// The user's temporary folder, ending in the path separator; "" when it
// cannot be read.
std::string GetTempFolder();

// Makes, where missing, "Orvath" in the temporary folder and "Corvane" in
// it, and returns the path of that sub-folder (without a trailing
// separator); "" when it does not exist afterwards.
std::string CreateTempFolders();

// Writes the text followed by CR LF to the file (created or replaced);
// True on success, False on any error, without a message. The text is
// written as it is held (UTF-8).
bool TextFileWrite(const std::string& path, const std::string& text);

}  // namespace corvane::preview
