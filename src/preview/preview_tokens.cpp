// The preview's working paths and the texts that replace its tokens.
#include "preview/preview_tokens.h"

#include "common/markup_escape.h"
#include "preview/temp_files.h"

namespace corvane::preview {

// Works out the preview's folder path without creating anything, and turns recipient values and
// file paths into the text to show.
std::filesystem::path WorkingFolderPath() {
  return std::filesystem::path(GetTempFolder()) / "Orvath" / "Corvane";
}

std::string ToLineText(const std::string& name, const std::string& address) {
  // A name holding "@" counts as an address, so the address then stands alone.
  if (name.empty() || name.find('@') != std::string::npos)
    return common::MarkupEscape(address);
  return common::MarkupEscape(name) + " &lt;" + common::MarkupEscape(address) + "&gt;";
}

std::string AttachmentFileName(const std::string& path) {
  // Without a separator the whole path is the name.
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace corvane::preview
