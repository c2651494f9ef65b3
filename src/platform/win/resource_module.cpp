// The process's loaded resource modules and the resource functions over them.
#include "platform/win/resource_module.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/win/last_error.h"
#include "platform/win/text_encoding.h"

namespace corvane::win {

namespace {

// Keeps each loaded file whole in memory and answers every resource call from those bytes.
// LoadLibrary reads and parses a file into a table entry; the Load and Find functions then go
// through Lookup, which turns a module handle, type and name into a parsed resource and sets the
// last error when it can't. FindResource hands out handles that LoadResource, LockResource and
// SizeofResource resolve through the same table. Pointers into a module hold only until
// FreeLibrary drops its last reference, while GDI objects get their own copy of the data.
struct Module {
  std::filesystem::path path;
  std::vector<uint8_t> bytes;
  PeImage image;
  uint32_t references = 0;
};

// Both maps must stay in step: a resource entry refers to its module by handle and index, so it
// has to go when the module goes.
struct ModuleTable {
  std::map<HMODULE, Module> modules;
  HMODULE next = 0x10000000;
  // Resource handles: the module and the index of the resource in it.
  std::map<HRSRC, std::pair<HMODULE, size_t>> resources;
  HRSRC nextResource = 0x7F0000;
};

// One table for the process, built on first use.
ModuleTable& Table() {
  static ModuleTable table;
  return table;
}

// The pointer stays good while other modules come and go, since std::map does not move its nodes;
// erasing this module ends it. Sets no last error, so callers do that themselves where they report
// one.
Module* Find(HMODULE handle) {
  auto& modules = Table().modules;
  auto it = modules.find(handle);
  return it == modules.end() ? nullptr : &it->second;
}

// The file's bytes, or the loader's error for it.
std::optional<std::vector<uint8_t>> ReadImageFile(const std::filesystem::path& path,
                                                  uint32_t& error) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = ERROR_MOD_NOT_FOUND;
    return std::nullopt;
  }
  // A directory exists but is no regular file, so it gives ERROR_ACCESS_DENIED rather than
  // ERROR_MOD_NOT_FOUND.
  if (!std::filesystem::is_regular_file(status)) {
    error = ERROR_ACCESS_DENIED;
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = ERROR_ACCESS_DENIED;
    return std::nullopt;
  }
  // A file that does not even start like an image is refused before it is
  // read whole, whatever its size.
  char magic[2] = {};
  in.read(magic, 2);
  // A file shorter than two bytes, even an empty one, ends here as a bad image, not as a read
  // error.
  if (in.gcount() < 2 || magic[0] != 'M' || magic[1] != 'Z') {
    error = ERROR_BAD_EXE_FORMAT;
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  // A short read counts as unreadable, so the parser never sees a partly filled buffer.
  if (in.gcount() != size) {
    error = ERROR_ACCESS_DENIED;
    return std::nullopt;
  }
  return bytes;
}

// Unlike Lookup, leaves the last error alone; the caller picks the code that fits a miss.
const PeResource* FindIn(const Module& m, const ResourceId& type, const ResourceId& name) {
  return FindPeResource(m.image, type, name);
}

// The resource's bytes (already checked to lie in the file).
std::span<const uint8_t> DataOf(const Module& m, const PeResource& r) {
  return std::span<const uint8_t>(m.bytes).subspan(r.offset, r.size);
}

// Looks the resource up, setting the last error when it is missing.
const PeResource* Lookup(HMODULE handle, const ResourceId& type, const ResourceId& name,
                         const Module*& module) {
  module = Find(handle);
  if (!module) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const PeResource* r = FindIn(*module, type, name);
  if (r)
    return r;
  // The name was not found, so the resources are scanned again by type alone, to tell a missing
  // name from a type the module lacks entirely.
  bool typeKnown = false;
  for (const PeResource& each : module->image.resources)
    typeKnown = typeKnown || each.type.Matches(type);
  SetLastError(typeKnown ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

// Little-endian, as PE resources store numbers: bytes 34 12 give 0x1234. Neither this nor the two
// readers below check bounds, so callers test the size first.
uint16_t U16(std::span<const uint8_t> d, size_t at) {
  return static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
}
// The bytes are widened to unsigned first, because shifting a high byte such as 0xFF by 24 would
// overflow a signed int.
int32_t I32(std::span<const uint8_t> d, size_t at) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(d[at]) | (static_cast<uint32_t>(d[at + 1]) << 8) |
      (static_cast<uint32_t>(d[at + 2]) << 16) | (static_cast<uint32_t>(d[at + 3]) << 24));
}
// For PNG, whose numbers have the high byte first: 00 00 01 00 is 256.
int32_t BigEndian32(std::span<const uint8_t> d, size_t at) {
  return static_cast<int32_t>(
      (static_cast<uint32_t>(d[at]) << 24) | (static_cast<uint32_t>(d[at + 1]) << 16) |
      (static_cast<uint32_t>(d[at + 2]) << 8) | static_cast<uint32_t>(d[at + 3]));
}

// The size of an icon or cursor image: a DIB whose height counts the mask
// too, or a PNG. False when the image is neither.
bool ImageSize(std::span<const uint8_t> image, int32_t& width, int32_t& height) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes reach just past the IHDR width at 16 and height at 20: 8 of signature, 4 of chunk
  // length, 4 of chunk type, then the two sizes.
  if (image.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), image.begin())) {
    width = BigEndian32(image, 16);
    height = BigEndian32(image, 20);
    return width > 0 && height > 0;
  }
  if (image.size() < 40 || I32(image, 0) < 40)
    return false;
  width = I32(image, 4);
  // A 32x32 icon stores height 64, colour rows plus mask rows, so half of it is the visible
  // height. A zero or negative height fails the test below.
  height = I32(image, 8) / 2;
  return width > 0 && height > 0;
}

// An icon or cursor: the first image of its group.
int64_t LoadGroupImage(HMODULE handle, const ResourceId& name, bool cursor) {
  const Module* m = nullptr;
  const PeResource* group = Lookup(handle, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, name, m);
  if (!group)
    return 0;
  std::span<const uint8_t> dir = DataOf(*m, *group);
  // GRPICONDIR: reserved, type (1 icon, 2 cursor), count; then 14-byte
  // entries whose last two bytes name the RT_ICON / RT_CURSOR image.
  if (dir.size() < 6 + 14 || U16(dir, 4) == 0) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  // The first entry starts at 6 and its image id sits 12 bytes in, so at offset 18. Later entries
  // are not looked at, whatever sizes they hold.
  uint16_t imageId = U16(dir, 6 + 12);
  const PeResource* r = FindIn(*m, cursor ? RT_CURSOR : RT_ICON, imageId);
  if (!r) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  std::span<const uint8_t> data = DataOf(*m, *r);
  GdiObject object;
  object.kind = cursor ? GdiObjectKind::Cursor : GdiObjectKind::Icon;
  // An RT_CURSOR image begins with two 16-bit hot spot coordinates. They must be cut off before
  // ImageSize, which expects the DIB or PNG to start at byte 0.
  if (cursor) {
    if (data.size() < 4) {
      SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
      return 0;
    }
    object.hotSpotX = U16(data, 0);
    object.hotSpotY = U16(data, 2);
    data = data.subspan(4);
  }
  if (!ImageSize(data, object.width, object.height)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  // Copied, so the object does not depend on the module staying loaded.
  object.data.assign(data.begin(), data.end());
  return CreateGdiObject(std::move(object));
}

}  // namespace

HMODULE LoadLibrary(const std::filesystem::path& path) {
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::error_code ec;
  // Normalised so that different spellings of one path, such as "a\..\b.dll" and "b.dll", compare
  // equal below and share one handle.
  std::filesystem::path full =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path), ec);
  if (ec)
    full = std::filesystem::absolute(path, ec);
  ModuleTable& t = Table();
  // A match is decided by path alone and the file is not read again, so changes on disk show only
  // after the module was fully released.
  for (auto& [handle, m] : t.modules) {
    if (m.path == full) {
      ++m.references;
      return handle;
    }
  }
  uint32_t error = 0;
  std::optional<std::vector<uint8_t>> bytes = ReadImageFile(full, error);
  if (!bytes) {
    SetLastError(error);
    return 0;
  }
  // Parsed before the table is touched, so a bad file leaves no entry and uses up no handle.
  std::optional<PeImage> image = ParsePeImage(*bytes);
  if (!image) {
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return 0;
  }
  // Handles only grow, the first being 0x10010000, so that of a released module is not given to a
  // later one.
  HMODULE handle = (t.next += 0x10000);
  Module& m = t.modules[handle];
  m.path = full;
  m.bytes = std::move(*bytes);
  m.image = std::move(*image);
  m.references = 1;
  return handle;
}

bool FreeLibrary(HMODULE module) {
  ModuleTable& t = Table();
  auto it = t.modules.find(module);
  if (it == t.modules.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if (--it->second.references == 0) {
    // The module's resource handles go first; a leftover one would still be found in the table
    // after its module was gone. erase returns the next entry, which keeps the loop going.
    for (auto r = t.resources.begin(); r != t.resources.end();)
      r = r->second.first == module ? t.resources.erase(r) : std::next(r);
    t.modules.erase(it);
  }
  return true;
}

std::filesystem::path GetModuleFileName(HMODULE module) {
  const Module* m = Find(module);
  return m ? m->path : std::filesystem::path();
}

int32_t LoadString(HMODULE module, uint32_t id, std::string& text, int32_t bufferChars) {
  text.clear();
  if (bufferChars < 1)
    return 0;
  if (id > 0xFFFF) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  const Module* m = nullptr;
  // String 37 is in block 37 / 16 + 1 = 3, at entry 37 % 16 = 5.
  const PeResource* block = Lookup(module, RT_STRING, static_cast<uint16_t>(id / 16 + 1), m);
  if (!block)
    return 0;
  // Sixteen counted UTF-16 strings; the block may be cut short.
  std::span<const uint8_t> data = DataOf(*m, *block);
  size_t at = 0;
  // Entries have no index, so the ones before must be stepped over: each takes 2 bytes of length
  // plus 2 per unit, 6 bytes for "Hi". If the block ends early, the check after the loop reports
  // the string as missing.
  for (uint32_t index = 0; index < id % 16; ++index) {
    if (at + 2 > data.size())
      break;
    at += 2 + size_t{U16(data, at)} * 2;
  }
  if (at + 2 > data.size()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  size_t units = U16(data, at);
  // A length running past the block is cut to what is there: 10 units claimed with 8 bytes left
  // gives 4.
  size_t available = std::min(units, (data.size() - at - 2) / 2);
  std::string utf16(reinterpret_cast<const char*>(data.data() + at + 2), available * 2);
  std::optional<std::string> utf8 = Utf16LeToUtf8(utf16);
  if (!utf8 || utf8->empty()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // At most bufferChars - 1 characters, cut at a character boundary.
  size_t keep = static_cast<size_t>(bufferChars) - 1;
  // The lead byte gives each character's length, so 0xC3 moves end by 2 and counts as one. With
  // bufferChars 1 nothing is kept and the result is 0, with no error set.
  size_t chars = 0;
  size_t end = 0;
  while (end < utf8->size() && chars < keep) {
    unsigned char lead = static_cast<unsigned char>((*utf8)[end]);
    end += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    ++chars;
  }
  text = utf8->substr(0, std::min(end, utf8->size()));
  return static_cast<int32_t>(chars);
}

HBITMAP LoadBitmap(HMODULE module, const ResourceId& name) {
  const Module* m = nullptr;
  const PeResource* r = Lookup(module, RT_BITMAP, name, m);
  if (!r)
    return 0;
  std::span<const uint8_t> dib = DataOf(*m, *r);
  // BITMAPCOREHEADER (12 bytes) or BITMAPINFOHEADER and later (40 and more).
  int32_t headerSize = dib.size() >= 4 ? I32(dib, 0) : 0;
  GdiObject object;
  if (headerSize == 12 && dib.size() >= 12) {
    object.width = U16(dib, 4);
    object.height = U16(dib, 6);
  } else if (headerSize >= 40 && dib.size() >= static_cast<size_t>(headerSize)) {
    object.width = I32(dib, 4);
    int64_t h = I32(dib, 8);  // negative for a top-down bitmap
    // A height of -48 becomes 48. INT32_MIN has no positive counterpart in 32 bits, so it stays
    // negative and is refused below.
    object.height = h < 0 && h > INT32_MIN ? static_cast<int32_t>(-h) : static_cast<int32_t>(h);
  } else {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  if (object.width <= 0 || object.height <= 0) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  object.kind = GdiObjectKind::Bitmap;
  object.data.assign(dib.begin(), dib.end());
  return CreateGdiObject(std::move(object));
}

HICON LoadIcon(HMODULE module, const ResourceId& name) {
  return LoadGroupImage(module, name, false);
}

HCURSOR LoadCursor(HMODULE module, const ResourceId& name) {
  return LoadGroupImage(module, name, true);
}

HRSRC FindResource(HMODULE module, const ResourceId& name, const ResourceId& type) {
  const Module* m = nullptr;
  const PeResource* r = Lookup(module, type, name, m);
  if (!r)
    return 0;
  ModuleTable& t = Table();
  // Kept as an index into the module's resource list. Asking again for the same resource finds the
  // same pair and returns the handle already given, so repeated calls don't grow the table.
  size_t index = static_cast<size_t>(r - m->image.resources.data());
  for (const auto& [handle, where] : t.resources)
    if (where.first == module && where.second == index)
      return handle;
  HRSRC handle = (t.nextResource += 8);
  t.resources[handle] = {module, index};
  return handle;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  auto& resources = Table().resources;
  auto it = resources.find(resource);
  // The resource must belong to the module passed in; a valid handle paired with another module
  // fails too.
  if (it == resources.end() || it->second.first != module) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  // The bytes are already in memory, so there is nothing to load and the same number serves as the
  // HGLOBAL that LockResource looks up.
  return resource;
}

const uint8_t* LockResource(HGLOBAL resource) {
  auto& resources = Table().resources;
  auto it = resources.find(resource);
  if (it == resources.end())
    return nullptr;
  const Module* m = Find(it->second.first);
  if (!m)
    return nullptr;
  // Points straight into the module's own bytes, not a copy.
  return m->bytes.data() + m->image.resources[it->second.second].offset;
}

uint32_t SizeofResource(HMODULE module, HRSRC resource) {
  auto& resources = Table().resources;
  auto it = resources.find(resource);
  if (it == resources.end() || it->second.first != module) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  const Module* m = Find(module);
  return m ? static_cast<uint32_t>(m->image.resources[it->second.second].size) : 0;
}

size_t LoadedModuleCount() {
  return Table().modules.size();
}

uint32_t ModuleReferenceCount(HMODULE module) {
  const Module* m = Find(module);
  return m ? m->references : 0;
}

}  // namespace corvane::win
