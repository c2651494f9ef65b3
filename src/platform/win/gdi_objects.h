// GDI's picture objects as the resource loaders hand them out: bitmaps
// (HBITMAP), icons (HICON) and cursors (HCURSOR), each a handle to a copy of
// the resource's image data, until DeleteObject, DestroyIcon or
// DestroyCursor frees it.
//
// The handles are the process's (GDI handles are not per apartment); the
// count of live objects lets tests see that every loaded picture is freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane::win {

using HGDIOBJ = int64_t;
using HBITMAP = int64_t;
using HICON = int64_t;
using HCURSOR = int64_t;

enum class GdiObjectKind { Bitmap, Icon, Cursor };

struct GdiObject {
  GdiObjectKind kind = GdiObjectKind::Bitmap;
  // A bitmap: its DIB (BITMAPINFOHEADER, colour table, bits). An icon: the
  // icon image (a DIB of twice the height with its mask, or a PNG). A
  // cursor: the same, without the hot spot.
  std::vector<uint8_t> data;
  int32_t width = 0;   // pixels
  int32_t height = 0;  // pixels (for icons and cursors without the mask)
  uint16_t hotSpotX = 0;
  uint16_t hotSpotY = 0;
};

// A new object; its handle is never 0.
HGDIOBJ CreateGdiObject(GdiObject object);
// The object behind a live handle, or nullptr.
const GdiObject* FindGdiObject(HGDIOBJ handle);

// Frees a bitmap (false for a handle that is no live bitmap).
bool DeleteObject(HGDIOBJ handle);
// Frees an icon / a cursor (false, with the last error set, otherwise).
bool DestroyIcon(HICON handle);
bool DestroyCursor(HCURSOR handle);

// Live objects of every kind.
size_t GdiObjectCount();

}  // namespace corvane::win
