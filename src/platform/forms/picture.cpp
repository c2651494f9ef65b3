// Picture: bitmaps read from files and device-independent bitmaps.
//
// Every read goes through a bounds-checked cursor, so a bitmap whose sizes
// lie about its data raises "Invalid picture" rather than reading past it.
#include "platform/forms/picture.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include "platform/com/com_error.h"
#include "platform/forms/errors.h"

namespace corvane::forms {

namespace {

// Makes pictures from a single colour, a pixel array, a bitmap file or a device-independent
// bitmap, and answers questions about their size and pixels. A file is stripped of its file header
// and passed to FromDib, which checks the header, reads any colour table and then decodes the
// rows. Whatever the source, the pixels end up as 0x00RRGGBB with the top row first, and the
// constructor takes the next handle from this counter. The counter is atomic, so pictures made on
// different threads still get different handles.
std::atomic<int64_t> gNextHandle{0x2000};

[[noreturn]] void InvalidPicture(const std::string& why) {
  throw com::ComError(com::err::kInvalidPicture, "Invalid picture (" + why + ")", "Picture");
}

// Reads little-endian numbers at absolute offsets. It does not own the bytes, so the buffer must
// outlive it.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> data) : data_(data) {}
  uint32_t U32(size_t at) const {
    Need(at, 4);
    // The last byte is widened to unsigned first, because a value of 0x80 or more shifted by 24
    // would not fit a signed int.
    return data_[at] | (data_[at + 1] << 8) | (data_[at + 2] << 16) |
           (static_cast<uint32_t>(data_[at + 3]) << 24);
  }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  uint16_t U16(size_t at) const {
    Need(at, 2);
    return static_cast<uint16_t>(data_[at] | (data_[at + 1] << 8));
  }
  uint8_t U8(size_t at) const {
    Need(at, 1);
    return data_[at];
  }
  void Need(size_t at, size_t n) const {
    // Written as a subtraction because at + n could wrap round; the first test keeps the
    // subtraction from going below zero. With 10 bytes, reading 4 at offset 8 fails since 4 > 2.
    if (at > data_.size() || n > data_.size() - at)
      InvalidPicture("truncated data");
  }
  size_t Size() const { return data_.size(); }

 private:
  std::span<const uint8_t> data_;
};

// The largest width or height in pixels. It keeps the size arithmetic small: 30000 x 30000 is
// 900,000,000 pixels.
constexpr int32_t kMaxSide = 30000;

}  // namespace

Picture::Picture(Type type, int32_t width, int32_t height, std::vector<uint32_t> pixels)
    : type_(type),
      handle_(gNextHandle++),
      width_(width),
      height_(height),
      pixels_(std::move(pixels)) {}

std::shared_ptr<Picture> Picture::Blank(int32_t pixelWidth, int32_t pixelHeight, uint32_t rgb,
                                        Type type) {
  // Zero is allowed here and gives a picture with no pixels, whereas FromDib refuses an empty
  // size.
  if (pixelWidth < 0 || pixelHeight < 0 || pixelWidth > kMaxSide || pixelHeight > kMaxSide) {
    Raise(err::kInvalidProcedureCall, "Picture");
  }
  std::vector<uint32_t> px(static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight),
                           rgb & 0xFFFFFF);
  return std::shared_ptr<Picture>(new Picture(type, pixelWidth, pixelHeight, std::move(px)));
}

std::shared_ptr<Picture> Picture::FromPixels(int32_t pixelWidth, int32_t pixelHeight,
                                             std::vector<uint32_t> pixels, Type type) {
  // The count must match exactly because Pixel checks only x and y before it indexes the array.
  if (pixelWidth < 0 || pixelHeight < 0 || pixelWidth > kMaxSide || pixelHeight > kMaxSide ||
      pixels.size() != static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight)) {
    Raise(err::kInvalidProcedureCall, "Picture");
  }
  // Clears the top byte, so an alpha value in the input does not reach the stored colour.
  for (uint32_t& px : pixels)
    px &= 0xFFFFFF;
  return std::shared_ptr<Picture>(new Picture(type, pixelWidth, pixelHeight, std::move(pixels)));
}

std::shared_ptr<Picture> Picture::FromBmpFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw com::ComError(com::err::kFileNotFound, "File not found: " + path.string(), "Picture");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  Cursor c(bytes);
  // The length is tested first, so the two signature bytes exist when they are read and
  // subspan(14) stays within the data.
  if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M')
    InvalidPicture("not a bitmap file");
  return FromDib(std::span<const uint8_t>(bytes).subspan(14));
}

std::shared_ptr<Picture> Picture::FromDib(std::span<const uint8_t> dib) {
  Cursor c(dib);
  const uint32_t headerSize = c.U32(0);
  // The header's own size field tells its version; the fields read below sit at the same offsets
  // in all of these.
  if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
      headerSize != 124) {
    InvalidPicture("unsupported bitmap header");
  }
  c.Need(0, headerSize);
  const int32_t width = c.I32(4);
  const int32_t rawHeight = c.I32(8);
  const uint16_t bits = c.U16(14);
  const uint32_t compression = c.U32(16);
  uint32_t colours = c.U32(32);
  // The lower limit is tested before the sign is changed below, since the most negative 32-bit
  // number has no positive counterpart.
  if (width <= 0 || rawHeight == 0 || width > kMaxSide || rawHeight > kMaxSide ||
      rawHeight < -kMaxSide) {
    InvalidPicture("bad size");
  }
  // A negative height marks rows stored from the top down; otherwise the bottom row comes first.
  const bool topDown = rawHeight < 0;
  const int32_t height = topDown ? -rawHeight : rawHeight;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    InvalidPicture("bit depth");
  // BI_RGB, or BI_BITFIELDS with 32 bits, read as the usual BGRX layout.
  if (!(compression == 0 || (compression == 3 && bits == 32)))
    InvalidPicture("compressed bitmap");
  size_t tableAt = headerSize;
  if (compression == 3 && headerSize == 40)
    tableAt += 12;  // the three masks follow the header
  std::vector<uint32_t> palette;
  if (bits <= 8) {
    // Zero stands for a full table, such as 256 entries at 8 bits.
    if (colours == 0)
      colours = 1u << bits;
    if (colours > (1u << bits))
      InvalidPicture("colour table");
    for (uint32_t i = 0; i < colours; ++i) {
      // An entry takes four bytes: blue, green, red and one that is not used.
      const size_t at = tableAt + 4 * i;
      palette.push_back((c.U8(at + 2) << 16) | (c.U8(at + 1) << 8) | c.U8(at));
    }
  }
  const size_t bitsAt = tableAt + 4 * palette.size();
  // Rows are padded to a multiple of four bytes. Five pixels at 24 bits are 120 bits, so (120 +
  // 31) / 32 = 4 words, or 16 bytes.
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  // Checked before the pixel array is allocated, so a header that claims more rows than the data
  // holds fails without reserving memory for them.
  c.Need(bitsAt, stride * static_cast<size_t>(height));
  std::vector<uint32_t> px(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int32_t row = 0; row < height; ++row) {
    // Turns bottom-up storage over: with three rows, output row 0 is read from stored row 2.
    const size_t src = bitsAt + stride * static_cast<size_t>(topDown ? row : height - 1 - row);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t rgb = 0;
      if (bits >= 24) {
        const size_t at = src + static_cast<size_t>(x) * (bits / 8);
        rgb = (c.U8(at + 2) << 16) | (c.U8(at + 1) << 8) | c.U8(at);
      } else {
        const size_t bitPos = static_cast<size_t>(x) * bits;
        const uint8_t byte = c.U8(src + bitPos / 8);
        // The leftmost pixel is in the highest bits of its byte. At 4 bits, x = 0 gives a shift of
        // 4 and x = 1 a shift of 0.
        const unsigned shift = 8 - bits - (bitPos % 8);
        const uint32_t index = (byte >> shift) & ((1u << bits) - 1);
        // A table may be shorter than the bit depth allows, so an 8-bit pixel can hold 20 when
        // only 16 colours are present.
        if (index >= palette.size())
          InvalidPicture("colour index");
        rgb = palette[index];
      }
      px[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)] = rgb;
    }
  }
  return std::shared_ptr<Picture>(new Picture(Type::Bitmap, width, height, std::move(px)));
}

int32_t Picture::Width() const {
  // An inch is 2540 HiMetric units, and adding 48, half the divisor, rounds to the nearest: 32
  // pixels give 81328 / 96 = 847.
  return static_cast<int32_t>((int64_t{width_} * 2540 + 48) / 96);
}
int32_t Picture::Height() const {
  return static_cast<int32_t>((int64_t{height_} * 2540 + 48) / 96);
}

uint32_t Picture::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    Raise(err::kInvalidProcedureCall, "Picture");
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

}  // namespace corvane::forms
