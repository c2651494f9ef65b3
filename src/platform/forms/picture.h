// Picture: the picture object that forms and controls hold (VB's StdPicture).
//
// A picture is a bitmap of pixels (0x00RRGGBB, rows top to bottom) or an
// icon. It is read from a Windows bitmap file or from a device-independent
// bitmap (the form in which a resource library stores its bitmaps). Width and
// Height are in HiMetric units (0.01 mm) as the platform reports them;
// PixelWidth and PixelHeight give the pixels. A damaged or unsupported bitmap
// raises 481, "Invalid picture", as the platform does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/com/object.h"

namespace corvane::forms {

class Picture : public com::Object {
 public:
  enum class Type : int16_t { None = 0, Bitmap = 1, Metafile = 2, Icon = 3 };

  // A bitmap of the given size, every pixel the given colour.
  static std::shared_ptr<Picture> Blank(int32_t pixelWidth, int32_t pixelHeight,
                                        uint32_t rgb = 0xFFFFFF, Type type = Type::Bitmap);
  // A picture of those pixels (0x00RRGGBB, rows top to bottom; exactly
  // width x height of them, else 5): how a program's built-in bitmaps and
  // cursors are made.
  static std::shared_ptr<Picture> FromPixels(int32_t pixelWidth, int32_t pixelHeight,
                                             std::vector<uint32_t> pixels,
                                             Type type = Type::Bitmap);
  // A bitmap file (BITMAPFILEHEADER + DIB). Raises 53 for a missing file, 481 for a bad one.
  static std::shared_ptr<Picture> FromBmpFile(const std::filesystem::path& path);
  // A DIB: BITMAPINFOHEADER (or a later version), colour table, bits;
  // 1, 4, 8, 24 and 32 bits per pixel, uncompressed.
  static std::shared_ptr<Picture> FromDib(std::span<const uint8_t> dib);

  std::string TypeName() const override { return "Picture"; }

  Type PictureType() const { return type_; }
  int64_t Handle() const { return handle_; }
  int32_t PixelWidth() const { return width_; }
  int32_t PixelHeight() const { return height_; }
  // HiMetric, at 96 pixels per inch.
  int32_t Width() const;
  int32_t Height() const;
  // 0x00RRGGBB of the pixel at (x, y), y counted from the top; raises 5 outside the picture.
  uint32_t Pixel(int32_t x, int32_t y) const;
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

 private:
  Picture(Type type, int32_t width, int32_t height, std::vector<uint32_t> pixels);

  Type type_;
  int64_t handle_;
  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> pixels_;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace corvane::forms
