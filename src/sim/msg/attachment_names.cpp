// Safe file names for attachments.
#include "sim/msg/attachment_names.h"

namespace corvane::sim::msg {

// Cuts the name at its last separator, replaces bytes a file name cannot hold, then trims the end,
// in that order: "..\a?. " gives "a_", while ".." trims to nothing and takes the fallback.
std::string SafeAttachmentFileName(std::string_view name) {
  const size_t cut = name.find_last_of("\\/");
  if (cut != std::string_view::npos)
    name.remove_prefix(cut + 1);
  std::string out;
  for (char c : name) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass as control
    // characters.
    const auto b = static_cast<unsigned char>(c);
    const bool bad =
        b < 0x20 || b == 0x7F || std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
    out += bad ? '_' : c;
  }
  while (!out.empty() && (out.back() == '.' || out.back() == ' '))
    out.pop_back();
  // A name that ends in a separator, such as "a/", is empty here too.
  if (out.empty())
    return "attachment";
  return out;
}

std::filesystem::path AttachmentPathIn(const std::filesystem::path& folder, std::string_view name) {
  return folder / std::filesystem::path(SafeAttachmentFileName(name));
}

}  // namespace corvane::sim::msg
