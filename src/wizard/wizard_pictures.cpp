// The banner is a horizontal blend from the product blue to white with a
// darker rule along its foot; the cursor is drawn from a character map.
#include "wizard/wizard_pictures.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvane::wizard {

namespace {

constexpr uint32_t kBannerBlue = 0x1F4E8C;  // 0x00RRGGBB
constexpr uint32_t kBannerRule = 0x16365F;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr int32_t kRuleHeight = 3;

// Mixes each colour channel separately and packs them again. The arithmetic is signed because a
// channel may fall as well as rise, and it multiplies before dividing to keep the fraction. Steps
// must not be 0. For the banner at step 250 of 499, red goes from 31 to 31 + 224 * 250 / 499 =
// 143, and the whole pixel is 0x8FA6C5.
uint32_t Blend(uint32_t from, uint32_t to, int32_t step, int32_t steps) {
  auto channel = [&](int shift) {
    const int32_t a = static_cast<int32_t>((from >> shift) & 0xFF);
    const int32_t b = static_cast<int32_t>((to >> shift) & 0xFF);
    return static_cast<uint32_t>(a + (b - a) * step / steps) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

forms::PicturePtr Banner() {
  std::vector<uint32_t> px;
  px.reserve(static_cast<size_t>(kWizardBannerWidth) * kWizardBannerHeight);
  // Pixels are pushed row by row from the top, the order in which the finished vector is read by
  // width and height.
  for (int32_t y = 0; y < kWizardBannerHeight; ++y) {
    for (int32_t x = 0; x < kWizardBannerWidth; ++x) {
      // With a height of 60, rows 57 to 59 are the rule. Dividing by the width less one makes
      // column 0 exactly the blue and column 499 exactly white.
      px.push_back(y >= kWizardBannerHeight - kRuleHeight
                       ? kBannerRule
                       : Blend(kBannerBlue, kWhite, x, kWizardBannerWidth - 1));
    }
  }
  return forms::Picture::FromPixels(kWizardBannerWidth, kWizardBannerHeight, std::move(px));
}

// '#' outline, '+' inside, anything else ground. The hot spot is the tip
// of the index finger (column 5, row 0).
constexpr std::array<const char*, kHandCursorSize> kHandMap = {
    "    ##                          ", "   #++#                         ",
    "   #++#                         ", "   #++#                         ",
    "   #++#                         ", "   #++###                       ",
    "   #++#++###                    ", "   #++#++#++##                  ",
    "## #++#++#++#+#                 ", "#++##++++++++++#                ",
    "#+++#+++++++++#                 ", " #++++++++++++#                 ",
    "  #+++++++++++#                 ", "  #++++++++++#                  ",
    "   #+++++++++#                  ", "   #++++++++#                   ",
    "    #+++++++#                   ", "    #+++++++#                   ",
    "    #########                   ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
};

}  // namespace

// The name is compared by content and case counts. Each match paints a new picture, and callers
// must be ready for the null result.
forms::PicturePtr WizardBitmapResource(std::string_view name) {
  if (name == kWizardBannerResource)
    return Banner();
  return nullptr;
}

forms::PicturePtr LinkHandCursor() {
  std::vector<uint32_t> px;
  px.reserve(static_cast<size_t>(kHandCursorSize) * kHandCursorSize);
  for (const char* row : kHandMap) {
    // Reads exactly 32 characters from each row without checking its length, so a row of kHandMap
    // must never be shorter. Inside and ground both become white; only the outline gives the hand
    // its shape.
    for (int32_t x = 0; x < kHandCursorSize; ++x)
      px.push_back(row[x] == '#' ? kBlack : kWhite);
  }
  return forms::Picture::FromPixels(kHandCursorSize, kHandCursorSize, std::move(px),
                                    forms::Picture::Type::Icon);
}

}  // namespace corvane::wizard
