// The preview's working folder and its file helpers (module basPreview):
// the user's temporary folder, the working folder "Orvath\Corvane" inside
// it, and the one-write text file.
//
// Error style: GetTempFolder, TextFileWrite and FileDelete report failure
// in their result; CreateTempFolders shows its error message and gives "";
// TextFileRead raises (com::ComError) to its caller's handler.
#pragma once

#include <string>

namespace corvane::preview {

// The user's temporary folder, ending in the path separator, whatever its
// length; "" when it cannot be read.
std::string GetTempFolder();

// Makes, where missing, "Orvath" in the temporary folder and "Corvane" in
// it, and returns the path of that sub-folder (without a trailing
// separator); "" when it does not exist afterwards.
std::string CreateTempFolders();

// Writes the text followed by CR LF to the file (created or replaced);
// True on success, False on any error, without a message. The text is
// written as it is held (UTF-8).
bool TextFileWrite(const std::string& path, const std::string& text);

// The whole text of the file, byte for byte (a text written by
// TextFileWrite comes back with its CR LF); "" when there is no such file.
// A file that exists but cannot be read raises 75, "Path/File access error".
std::string TextFileRead(const std::string& path);

// Deletes the file; True when it was deleted, False (without a message)
// when it was missing or could not be deleted.
bool FileDelete(const std::string& path);

// True when the path names an existing folder or file.
bool FolderExists(const std::string& path);

// Deletes every file of the folder (its sub-folders stay); True when files
// were deleted, False (without a message) when none was or on any error.
bool DeleteFolderFiles(const std::string& folder);

}  // namespace corvane::preview
