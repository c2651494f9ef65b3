// The add-in's own pictures, built into the library: VB's LoadResPicture
// over the bitmaps the build embeds from the repository's resources/ folder
// (the settings header "SETTINGSSCREEN", the start-up wizard's introduction
// picture "INTROPRO" and the eight tip pictures), together with the wizard
// banner "WIZTOPIMG" that the merge wizard carries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/forms/picture.h"

namespace corvane::settings {

inline constexpr const char* kResSettingsScreen = "SETTINGSSCREEN";
inline constexpr const char* kResWizardTop = "WIZTOPIMG";
inline constexpr const char* kResIntroPicture = "INTROPRO";

// The name of the built-in picture of a tip (1 to 4) for one generation of
// Outlook: "TIP1_OL03" (Outlook 2000 to 2003) or "TIP1_OL07" (2007 and later).
std::string TipPictureName(int tip, bool outlook2007);

// LoadResPicture(name, vbResBitmap): a fresh picture of the built-in bitmap
// of that name (letters in any case). A name the library does not carry
// raises 326, "Resource with identifier '<name>' not found", as VB does.
forms::PicturePtr LoadResPicture(std::string_view name);

namespace detail {
// One embedded bitmap file (BITMAPFILEHEADER + DIB); the table ends with an
// entry whose name is nullptr.
struct EmbeddedBitmap {
  const char* name;
  const unsigned char* bytes;
  std::size_t size;
};
extern const EmbeddedBitmap kEmbeddedBitmaps[];
}  // namespace detail

}  // namespace corvane::settings
