// Pictures read from real bitmap files (made by make_bitmaps.py beside them).
#include "platform/forms/picture.h"

#include <gtest/gtest.h>

#include "platform/com/com_error.h"

namespace corvane::forms {
namespace {

const std::string kDir = std::string(CORVANE_FIXTURES_DIR) + "/forms/";

// A bottom-up file stores its last row first, so the reader must turn the rows round for y = 0 to
// be the top. Three pixels of 3 bytes make 9, which the format pads to 12 per row.
TEST(PictureTest, ReadsA24BitBottomUpBitmap) {
  const PicturePtr p = Picture::FromBmpFile(kDir + "rgb24_3x2.bmp");
  EXPECT_EQ(p->PictureType(), Picture::Type::Bitmap);
  EXPECT_EQ(p->PixelWidth(), 3);
  EXPECT_EQ(p->PixelHeight(), 2);
  // 3 pixels * 2540 / 96 = 79.375, which becomes 79.
  EXPECT_EQ(p->Width(), 79);  // HiMetric at 96 pixels per inch
  EXPECT_EQ(p->Pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(p->Pixel(2, 0), 0x0000FFu);
  EXPECT_EQ(p->Pixel(2, 1), 0x804020u);
  // With a width of 3 the valid x values are 0 to 2, so 3 is the first one outside.
  EXPECT_THROW(p->Pixel(3, 0), com::ComError);
}

TEST(PictureTest, ReadsAPalettedTopDownBitmap) {
  const PicturePtr p = Picture::FromBmpFile(kDir + "pal8_2x2.bmp");
  EXPECT_EQ(p->Pixel(0, 0), 0x0A141Eu);
  EXPECT_EQ(p->Pixel(1, 0), 0xC86432u);
  EXPECT_EQ(p->Pixel(0, 1), 0x0080FFu);
}

TEST(PictureTest, BadFilesRaiseThePlatformsErrors) {
  struct Case {
    std::string file;
    int32_t error;
  };
  // The script file exists but is no bitmap, so it gives the same error as a truncated one. Just
  // the missing file gives the file error.
  const Case cases[] = {
      {kDir + "truncated.bmp", com::err::kInvalidPicture},
      {kDir + "make_bitmaps.py", com::err::kInvalidPicture},
      {kDir + "missing.bmp", com::err::kFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      Picture::FromBmpFile(c.file);
      ADD_FAILURE() << "no error";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), c.error);
    }
  }
}

TEST(PictureTest, APictureOfGivenPixelsKeepsThemAndItsType) {
  auto cursor = Picture::FromPixels(2, 1, {0x00FF00, 0xFF123456}, Picture::Type::Icon);
  EXPECT_EQ(cursor->PictureType(), Picture::Type::Icon);
  EXPECT_EQ(cursor->PixelWidth(), 2);
  EXPECT_EQ(cursor->Pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(cursor->Pixel(1, 0), 0x123456u) << "the unused byte is dropped";
  try {
    // A 2 x 2 picture needs 4 pixels. The mismatch must raise error 5 instead of leaving a pixel
    // undefined.
    Picture::FromPixels(2, 2, {0, 0, 0});
    FAIL() << "three pixels make no 2 x 2 picture";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), 5);
  }
}

TEST(PictureTest, EachPictureHasItsOwnHandle) {
  // Both temporary pictures live until the end of the statement, so a handle cannot simply have
  // been reused.
  EXPECT_NE(Picture::Blank(1, 1)->Handle(), Picture::Blank(1, 1)->Handle());
}

}  // namespace
}  // namespace corvane::forms
