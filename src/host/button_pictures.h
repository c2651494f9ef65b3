// Button faces from pictures through the clipboard, for Outlook 2000,
// whose buttons take a transparent face only by PasteFace.
//
// ButtonFaceFromPicture puts the picture (CF_DIB) and its mask (pixels of
// the transparent colour white, the rest black) in the formats "Toolbar
// Button Face" and "Toolbar Button Mask"; it raises 481 "Invalid picture"
// for a picture that is nothing, not a bitmap or without a handle.
//
// ClipboardKeeper saves what the user's clipboard holds and puts it back
// when it goes, so building a button never leaves the add-in's picture on
// the user's clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/picture.h"

namespace corvane::host {

void ButtonFaceFromPicture(const forms::PicturePtr& picture, int32_t transparentOleColour);

class ClipboardKeeper {
 public:
  ClipboardKeeper();
  ~ClipboardKeeper();
  ClipboardKeeper(const ClipboardKeeper&) = delete;
  ClipboardKeeper& operator=(const ClipboardKeeper&) = delete;

 private:
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> saved_;
  bool saved_ok_ = false;
};

// The add-in's own bitmap of that name ("" or an unknown name: null).
forms::PicturePtr OwnBitmap(const std::string& name);

}  // namespace corvane::host
