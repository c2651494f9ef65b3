// The display scheme's colours.
#include "platform/win/system_colors.h"

namespace corvane::win {

namespace {

// Red goes in the lowest byte, the reverse of the usual RRGGBB notation: Rgb(51, 153, 255) is
// 0x00FF9933. Arguments must not exceed 255.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}

}  // namespace

uint32_t GetSysColor(int32_t index) {
  switch (index) {
    case COLOR_HIGHLIGHT:
      return Rgb(51, 153, 255);
    case COLOR_BTNFACE:
      return Rgb(240, 240, 240);
    case COLOR_BTNSHADOW:
      return Rgb(160, 160, 160);
    default:
      return 0;
  }
}

}  // namespace corvane::win
