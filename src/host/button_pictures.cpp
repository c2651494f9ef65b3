// Button faces through the clipboard (see button_pictures.h). The face is
// the picture as a 24-bit DIB; the mask a 1-bit DIB whose pixels of the
// transparent colour are white and all others black, written as Office
// reads it: a 40-byte header, a two-entry colour table, then the rows.
#include "host/button_pictures.h"

#include <charconv>
#include <cstring>

#include "common/product_info.h"
#include "platform/com/com_error.h"
#include "platform/win/clipboard.h"
#include "platform/win/global_memory.h"

namespace corvane::host {
namespace {

// Turns a picture into a face and a mask in memory and puts both on the clipboard, from which a
// button can paste them. FaceDib and MaskDib each start from Header and append their pixel rows;
// SetBlock then copies the bytes into global memory for the clipboard. A ClipboardKeeper has to be
// made before ButtonFaceFromPicture is called and to live until the paste is done, because its
// destructor replaces the clipboard's content. OwnBitmap supplies pictures from the resource
// library.
constexpr uint32_t kGmemMoveable = 0x0002;
constexpr uint32_t kGmemDdeShare = 0x2000;
constexpr int32_t kMaxSide = 30000;

// Writes the low byte first, as a DIB needs; the caller must have sized the vector to hold all
// four bytes.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The size is 40 bytes without a colour table and 48 with two entries. Fields not written stay
// zero, which for the compression field means uncompressed rows.
std::vector<uint8_t> Header(int32_t w, int32_t h, uint16_t bits, uint32_t imageSize,
                            uint32_t colours) {
  std::vector<uint8_t> out(40 + 4 * colours, 0);
  Put32(out, 0, 40);
  Put32(out, 4, static_cast<uint32_t>(w));
  Put32(out, 8, static_cast<uint32_t>(h));  // bottom-up rows
  Put16(out, 12, 1);
  Put16(out, 14, bits);
  Put32(out, 20, imageSize);
  Put32(out, 32, colours);
  return out;
}

std::vector<uint8_t> FaceDib(const forms::Picture& p) {
  const int32_t w = p.PixelWidth(), h = p.PixelHeight();
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and get 16.
  const uint32_t stride = static_cast<uint32_t>((w * 3 + 3) & ~3);
  std::vector<uint8_t> dib = Header(w, h, 24, stride * h, 0);
  const size_t start = dib.size();
  dib.resize(start + stride * h, 0);
  for (int32_t y = 0; y < h; ++y) {
    // Picture row 0 goes to the end of the buffer, since the positive height in the header means
    // bottom-up rows.
    uint8_t* row = dib.data() + start + stride * (h - 1 - y);
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t rgb = p.Pixel(x, y);
      // The DIB wants blue, green, red, which is the pixel value from its low byte up.
      row[x * 3] = static_cast<uint8_t>(rgb);
      row[x * 3 + 1] = static_cast<uint8_t>(rgb >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(rgb >> 16);
    }
  }
  return dib;
}

// The mask: white (1) where the pixel has the transparent colour.
std::vector<uint8_t> MaskDib(const forms::Picture& p, uint32_t transparentRgb) {
  const int32_t w = p.PixelWidth(), h = p.PixelHeight();
  // One bit a pixel, padded to 32 bits: 32 pixels take 4 bytes, 33 take 8.
  const uint32_t stride = static_cast<uint32_t>(((w + 31) / 32) * 4);
  std::vector<uint8_t> dib = Header(w, h, 1, stride * h, 2);
  // Offset 44 is the 40-byte header plus entry 0, which stays zero and so black.
  Put32(dib, 44, 0x00FFFFFF);  // entry 1: white
  const size_t start = dib.size();
  dib.resize(start + stride * h, 0);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = dib.data() + start + stride * (h - 1 - y);
    for (int32_t x = 0; x < w; ++x) {
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. The top byte is masked
      // off because transparentRgb has none.
      if ((p.Pixel(x, y) & 0xFFFFFF) == transparentRgb)
        row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return dib;
}

// Hands a copy of the bytes to the clipboard (open) as `format`.
void SetBlock(uint32_t format, const std::vector<uint8_t>& bytes) {
  win::HGLOBAL block = win::GlobalAlloc(kGmemMoveable | kGmemDdeShare, bytes.size());
  if (!block)
    return;
  if (uint8_t* p = win::GlobalLock(block)) {
    std::memcpy(p, bytes.data(), bytes.size());
    win::GlobalUnlock(block);
  }
  // Once the call succeeds the system owns the block and it must not be freed here; only a refused
  // block is still ours.
  if (!win::SetClipboardData(format, block))
    win::GlobalFree(block);
}

}  // namespace

void ButtonFaceFromPicture(const forms::PicturePtr& picture, int32_t transparentOleColour) {
  // Checked before the clipboard is opened, so the error can't leave it open.
  if (!picture || picture->PictureType() != forms::Picture::Type::Bitmap || picture->Handle() == 0)
    throw com::ComError(481, "Invalid picture", "modCommandBarPic.ButtonFaceFromPicture");
  // An OLE colour is 0x00BBGGRR; the picture's pixels are 0x00RRGGBB.
  const uint32_t ole = static_cast<uint32_t>(transparentOleColour) & 0xFFFFFF;
  // Swaps red and blue: 0x00FF8040 becomes 0x004080FF.
  const uint32_t rgb = ((ole & 0xFF) << 16) | (ole & 0xFF00) | ((ole >> 16) & 0xFF);
  if (!win::OpenClipboard(0))
    return;
  const std::vector<uint8_t> face = FaceDib(*picture);
  SetBlock(win::CF_DIB, face);
  SetBlock(win::RegisterClipboardFormat("Toolbar Button Face"), face);
  const int32_t w = picture->PixelWidth(), h = picture->PixelHeight();
  // The limit applies to the mask alone; a larger picture still gets its face.
  if (w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide)
    SetBlock(win::RegisterClipboardFormat("Toolbar Button Mask"), MaskDib(*picture, rgb));
  win::CloseClipboard();
}

ClipboardKeeper::ClipboardKeeper() {
  win::Clipboard& clip = win::CurrentClipboard();
  for (uint32_t format : clip.Formats()) {
    // Formats that yield no data are skipped; the others keep their order for the restore.
    if (auto bytes = clip.Data(format))
      saved_.emplace_back(format, std::move(*bytes));
  }
  saved_ok_ = true;
}

ClipboardKeeper::~ClipboardKeeper() {
  if (!saved_ok_)
    return;
  try {
    win::Clipboard& clip = win::CurrentClipboard();
    // Cleared even when nothing was saved, so a clipboard that was empty before ends empty.
    clip.Clear();
    for (auto& [format, bytes] : saved_)
      clip.SetData(format, std::move(bytes));
  } catch (...) {
  }
}

forms::PicturePtr OwnBitmap(const std::string& name) {
  if (name.empty())
    return nullptr;
  int16_t id = 0;
  auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
  // The whole name must be a positive number that fits 16 bits: "12a", "-5" and "40000" all give
  // null.
  if (ec != std::errc() || ptr != name.data() + name.size() || id <= 0)
    return nullptr;
  forms::PicturePtr picture;
  if (!common::LoadBitmapFromResourceDLL(id, picture))
    return nullptr;
  return picture;
}

}  // namespace corvane::host
