// The add-in's built-in pictures: each name the forms ask for decodes to
// its bitmap (letters in any case), the tip pictures differ by Outlook
// generation, and a name the library lacks raises VB's error 326.
#include "settings/res_pictures.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/com/com_error.h"

namespace corvane::settings {
namespace {

TEST(ResPicturesTest, EveryBuiltInNameGivesItsBitmap) {
  struct Case {
    std::string name;
    int32_t width, height;
  };
  const Case cases[] = {
      {"SETTINGSSCREEN", 420, 50}, {"settingsscreen", 420, 50}, {"INTROPRO", 150, 220},
      {"WIZTOPIMG", 500, 60},      {"TIP1_OL03", 200, 125},     {"tip4_ol07", 200, 125},
      {"TIPBACK", 24, 32},         {"TIPNEXTHOVER", 24, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::PicturePtr picture = LoadResPicture(c.name);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->PixelWidth(), c.width);
    EXPECT_EQ(picture->PixelHeight(), c.height);
  }
  for (int tip = 1; tip <= 4; ++tip) {
    SCOPED_TRACE(tip);
    EXPECT_NE(LoadResPicture(TipPictureName(tip, false))->Pixels(),
              LoadResPicture(TipPictureName(tip, true))->Pixels());
  }
}

TEST(ResPicturesTest, ANameTheLibraryLacksRaises326) {
  try {
    LoadResPicture("NOSUCHPICTURE");
    FAIL() << "no error";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), 326);
    EXPECT_EQ(e.Description(), "Resource with identifier 'NOSUCHPICTURE' not found");
  }
}

}  // namespace
}  // namespace corvane::settings
