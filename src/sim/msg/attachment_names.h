// An attachment's file name is data from the message, never a path: these
// give the name under which it may be saved, and the path inside the folder
// it is meant for, whatever the name holds ("..\..\evil.exe", "C:\x",
// "/etc/passwd", names with characters no file name can hold).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace corvane::sim::msg {

// The last part of the name (after any "\" or "/"), with control characters
// and <>:"|?* replaced by "_" and trailing dots and blanks removed; a name
// left empty, "." or ".." becomes "attachment".
std::string SafeAttachmentFileName(std::string_view name);

// folder / SafeAttachmentFileName(name): always directly inside folder.
std::filesystem::path AttachmentPathIn(const std::filesystem::path& folder, std::string_view name);

}  // namespace corvane::sim::msg
