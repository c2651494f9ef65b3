// Safe names and places for a rebuilt template's attachment files.
#include "common/template_attachments.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "platform/runtime/text.h"

namespace corvane::common {

namespace {

// Used for both saving and deleting. The delete removes this folder with everything in it, so
// nothing else should be kept there.
constexpr std::string_view kSaveFolder = "TemplateAttachments";

// Only the part before the first dot counts, in any letter case: "nul.tar.gz" is tested as "NUL".
// "COM1" to "COM9" match, while "COM0" and "COM10" do not.
bool IsDeviceName(std::string_view name) {
  const std::string base = runtime::UCase(std::string(name.substr(0, name.find('.'))));
  static constexpr std::array<std::string_view, 4> kFixed = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(kFixed.begin(), kFixed.end(), base) != kFixed.end())
    return true;
  return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

}  // namespace

std::string AttachmentSaveName(std::string_view fileName, int index) {
  const size_t cut = fileName.find_last_of("\\/");
  std::string name(cut == std::string_view::npos ? fileName : fileName.substr(cut + 1));
  for (char& c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
      c = '_';
  }
  // This runs before the empty test and the device test: ".." becomes empty and cannot name the
  // parent folder, and "CON." is cut to "CON" and then caught as a device name.
  while (!name.empty() && (name.back() == '.' || name.back() == ' '))
    name.pop_back();
  // A name ending in a separator, such as "docs/", also ends here: with index 3 it becomes
  // "attachment3".
  if (name.empty())
    return "attachment" + std::to_string(index);
  if (IsDeviceName(name))
    name = "_" + name;
  return name;
}

std::filesystem::path AttachmentSavePath(const std::string& workFolder, int index,
                                         std::string_view fileName) {
  // Only builds the path and creates no folder. Index 2 and "a/b.doc" give
  // TemplateAttachments/2/b.doc under the working folder.
  return std::filesystem::path(workFolder) / kSaveFolder / std::to_string(index) /
         AttachmentSaveName(fileName, index);
}

void AttachmentSaveFoldersDelete(const std::string& workFolder) {
  // With an empty working folder the path would be relative, and the delete would hit a folder of
  // that name in the current directory.
  if (workFolder.empty())
    return;
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(workFolder) / kSaveFolder, ec);
}

}  // namespace corvane::common
