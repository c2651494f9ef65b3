// The built-in pictures: a bitmap file's DIB starts after its 14-byte file
// header; the wizard's banner comes from the wizard's own drawing.
#include "settings/res_pictures.h"

#include <span>
#include <string>

#include "platform/com/com_error.h"
#include "platform/runtime/text.h"
#include "wizard/wizard_pictures.h"

namespace corvane::settings {

namespace {

// Builds the names of the tip pictures and turns a name into a fresh picture. A lookup upper-cases
// the wanted name, leaves the banner to the wizard module and searches the embedded table for the
// rest; a name found nowhere ends in an error, not in a null picture.
constexpr int32_t kResourceNotFound = 326;
constexpr std::size_t kBitmapFileHeaderSize = 14;

}  // namespace

std::string TipPictureName(int tip, bool outlook2007) {
  return "TIP" + std::to_string(tip) + (outlook2007 ? "_OL07" : "_OL03");
}

forms::PicturePtr LoadResPicture(std::string_view name) {
  const std::string wanted = runtime::UCase(std::string(name));
  if (wanted == kResWizardTop)
    return wizard::WizardBitmapResource(wizard::kWizardBannerResource);
  for (const detail::EmbeddedBitmap* entry = detail::kEmbeddedBitmaps; entry->name; ++entry) {
    // Only the wanted name was upper-cased, so a table name with a lower-case letter in it would
    // not match.
    if (wanted != entry->name)
      continue;
    // With 14 bytes or fewer no DIB follows the file header, and below 14 the unsigned subtraction
    // further down would wrap to a huge length.
    if (entry->size <= kBitmapFileHeaderSize)
      throw com::ComError(com::err::kInvalidPicture, "Invalid picture", "LoadResPicture");
    return forms::Picture::FromDib(std::span<const uint8_t>(entry->bytes + kBitmapFileHeaderSize,
                                                            entry->size - kBitmapFileHeaderSize));
  }
  throw com::ComError(kResourceNotFound,
                      "Resource with identifier '" + std::string(name) + "' not found",
                      "LoadResPicture");
}

}  // namespace corvane::settings
