// The process's table of GDI picture objects.
#include "platform/win/gdi_objects.h"

#include <map>

#include "platform/win/last_error.h"

namespace corvane::win {

namespace {

// Keeps bitmaps, icons and cursors in one process-wide map from handle to object. The three
// freeing functions share Destroy, which removes an entry only if its kind fits too, so an icon
// handle given to DeleteObject fails and the icon lives on.
struct GdiTable {
  std::map<HGDIOBJ, GdiObject> objects;
  HGDIOBJ next = 0x2A0000;
};

GdiTable& Table() {
  static GdiTable table;
  return table;
}

bool Destroy(HGDIOBJ handle, GdiObjectKind kind, uint32_t error) {
  auto& objects = Table().objects;
  auto it = objects.find(handle);
  if (it == objects.end() || it->second.kind != kind) {
    SetLastError(error);
    return false;
  }
  objects.erase(it);
  return true;
}

}  // namespace

HGDIOBJ CreateGdiObject(GdiObject object) {
  GdiTable& t = Table();
  // The first handle is 0x2A0004 and the counter only grows, so a freed handle is not handed out
  // again.
  HGDIOBJ handle = (t.next += 4);
  t.objects.emplace(handle, std::move(object));
  return handle;
}

const GdiObject* FindGdiObject(HGDIOBJ handle) {
  auto& objects = Table().objects;
  auto it = objects.find(handle);
  // Map nodes do not move, so the pointer holds until this object is freed.
  return it == objects.end() ? nullptr : &it->second;
}

bool DeleteObject(HGDIOBJ handle) {
  return Destroy(handle, GdiObjectKind::Bitmap, ERROR_INVALID_HANDLE);
}

bool DestroyIcon(HICON handle) {
  return Destroy(handle, GdiObjectKind::Icon, ERROR_INVALID_ICON_HANDLE);
}

bool DestroyCursor(HCURSOR handle) {
  return Destroy(handle, GdiObjectKind::Cursor, ERROR_INVALID_CURSOR_HANDLE);
}

size_t GdiObjectCount() {
  return Table().objects.size();
}

}  // namespace corvane::win
