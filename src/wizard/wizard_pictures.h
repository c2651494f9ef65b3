// The wizard's own pictures, built into the add-in: the banner bitmap
// "WIZTOPIMG" that every page shows when the resource library has no banner
// of its own, and the pointing-hand cursor of the link labels.
#pragma once

#include <string_view>

#include "platform/forms/picture.h"

namespace corvane::wizard {

inline constexpr const char* kWizardBannerResource = "WIZTOPIMG";
// The banner's size in pixels.
inline constexpr int32_t kWizardBannerWidth = 500;
inline constexpr int32_t kWizardBannerHeight = 60;
// The cursor's size in pixels.
inline constexpr int32_t kHandCursorSize = 32;

// The add-in's own bitmap of that resource name; nullptr for a name it
// does not carry.
forms::PicturePtr WizardBitmapResource(std::string_view name);

// The 32 x 32 pointing-hand cursor (a cursor picture: black outline, white
// inside, on a white ground).
forms::PicturePtr LinkHandCursor();

}  // namespace corvane::wizard
