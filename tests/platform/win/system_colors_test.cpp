// The display scheme's colours as GetSysColor gives them: the Windows 7
// defaults, red in the low byte, and 0 for an index the machine keeps no
// colour for.
#include "platform/win/system_colors.h"

#include <gtest/gtest.h>

namespace corvane::win {
namespace {

TEST(SystemColorsTest, TheSchemesColoursAreRgbWithRedInTheLowByte) {
  struct Row {
    const char* name;
    int32_t index;
    uint32_t colour;
  } rows[] = {
      {"COLOR_HIGHLIGHT", COLOR_HIGHLIGHT, 0xFF9933},  // RGB 51, 153, 255
      {"COLOR_BTNFACE", COLOR_BTNFACE, 0xF0F0F0},
      {"COLOR_BTNSHADOW", COLOR_BTNSHADOW, 0xA0A0A0},
      {"an index kept by no one", 99, 0},
      {"a negative index", -1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(GetSysColor(row.index), row.colour);
  }
  EXPECT_EQ(COLOR_HIGHLIGHT, 13);
  EXPECT_EQ(COLOR_BTNFACE, 15);
  EXPECT_EQ(COLOR_BTNSHADOW, 16);
}

}  // namespace
}  // namespace corvane::win
