// The attachments of a template being rebuilt: the table of what each
// attachment was (content id, display name, file name, hidden flag, type)
// and where its file waits in the working folder meanwhile.
//
// An attachment's file name is text from the message, never a path: it is
// saved under its last part, with what Windows refuses in a file name
// replaced, in a sub-folder of its own, so two attachments of one name
// both survive.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::common {

struct TemplateAttachmentRow {
  std::string contentId;
  std::string displayName;
  std::string fileName;
  std::string hidden;  // "True", "False" or ""
  std::string type;    // Outlook's attachment type number
};
using TemplateAttachmentTable = std::vector<TemplateAttachmentRow>;

// The last part of the name (after "\" or "/"), control characters and
// <>:"/\|?* replaced by "_", trailing dots and blanks removed, a device name
// (CON, NUL, COM1, ...) prefixed with "_"; "attachment" + index when nothing
// is left.
std::string AttachmentSaveName(std::string_view fileName, int index);

// Where the index-th attachment (1-based) is saved: workFolder /
// "TemplateAttachments" / index / its save name.
std::filesystem::path AttachmentSavePath(const std::string& workFolder, int index,
                                         std::string_view fileName);

// Removes the sub-folders AttachmentSavePath made, with their files; never
// raises.
void AttachmentSaveFoldersDelete(const std::string& workFolder);

}  // namespace corvane::common
