// The clipboard's formats and the process's current clipboard.
#include "platform/win/clipboard.h"

#include <algorithm>
#include <cstring>

#include "platform/com/name_compare.h"

namespace corvane::win {

namespace {

// Keeps the current clipboard as an ordered list of formats and global blocks, and applies the
// platform's calling rules to it. A writer opens, empties, sets and closes in that order; each
// free function fetches the current clipboard anew, and those that need it open report a refusal
// through the last error. Clipboard's own members work on the same list without the open check.
// The list owns its blocks, so replacing, clearing or destroying frees them.
std::shared_ptr<Clipboard>& Current() {
  // The heap is made first, so that it outlives the clipboard that frees
  // its blocks into it at exit.
  static std::shared_ptr<Clipboard> clipboard = (GlobalBlockCount(), std::make_shared<Clipboard>());
  return clipboard;
}

HGLOBAL BlockOf(const std::vector<uint8_t>& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
  if (block == 0)
    return 0;
  // An empty vector skips the copy, since its data() may be null and memcpy requires valid
  // pointers even for zero bytes.
  if (!bytes.empty()) {
    uint8_t* p = GlobalLock(block);
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  return block;
}

}  // namespace

Clipboard::~Clipboard() {
  Clear();
}

void Clipboard::Put(uint32_t format, HGLOBAL block) {
  auto it = std::find_if(formats_.begin(), formats_.end(),
                         [format](const auto& f) { return f.first == format; });
  if (it != formats_.end()) {
    // Setting the very block a format already holds must not free it, or the entry would keep a
    // dead handle.
    if (it->second != block)
      GlobalFree(it->second);
    // Replacing in place keeps the format's position, so Formats() still lists formats in the
    // order they were first set.
    it->second = block;
  } else {
    formats_.emplace_back(format, block);
  }
}

void Clipboard::SetData(uint32_t format, std::vector<uint8_t> bytes) {
  HGLOBAL block = BlockOf(bytes);
  // When no block could be allocated, the format keeps what it held.
  if (block != 0)
    Put(format, block);
}

void Clipboard::SetText(std::string_view text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  SetData(CF_TEXT, std::move(bytes));
}

std::optional<std::vector<uint8_t>> Clipboard::Data(uint32_t format) const {
  for (const auto& [f, block] : formats_) {
    if (f == format) {
      auto bytes = GlobalBytes(block);
      return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
  }
  return std::nullopt;
}

std::optional<std::string> Clipboard::Text() const {
  auto bytes = Data(CF_TEXT);
  if (!bytes)
    return std::nullopt;
  // Without a NUL, find returns the end and the whole block becomes the text; the bytes 68 69 00
  // read back as "hi".
  auto end = std::find(bytes->begin(), bytes->end(), uint8_t{0});
  return std::string(bytes->begin(), end);
}

void Clipboard::Clear() {
  for (const auto& [format, block] : formats_)
    GlobalFree(block);
  formats_.clear();
}

std::vector<uint32_t> Clipboard::Formats() const {
  std::vector<uint32_t> out;
  for (const auto& f : formats_)
    out.push_back(f.first);
  return out;
}

Clipboard& CurrentClipboard() {
  return *Current();
}

// previous_ takes its share before Current() is replaced, which keeps the outer clipboard alive.
// Nested scopes must end in reverse order for the right one to come back.
ScopedClipboard::ScopedClipboard() : previous_(Current()), current_(std::make_shared<Clipboard>()) {
  Current() = current_;
}

ScopedClipboard::~ScopedClipboard() {
  Current() = previous_;
}

bool OpenClipboard(HWND owner) {
  Clipboard& c = CurrentClipboard();
  // The open test comes first, so the knob is not consulted while the clipboard is already open. A
  // second open by the same window is refused too.
  if (c.open_ || c.openKnob_.ShouldFail()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  c.open_ = true;
  c.openedBy_ = owner;
  c.emptiedWithoutOwner_ = false;
  return true;
}

bool CloseClipboard() {
  Clipboard& c = CurrentClipboard();
  if (!c.open_) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
  }
  c.open_ = false;
  c.openedBy_ = 0;
  c.emptiedWithoutOwner_ = false;
  return true;
}

bool EmptyClipboard() {
  Clipboard& c = CurrentClipboard();
  if (!c.open_) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
  }
  c.Clear();
  c.owner_ = c.openedBy_;
  // An opener with no window sets this flag, and SetClipboardData then refuses until the clipboard
  // is closed and opened again. An ownerless opener that skips emptying is not refused on this
  // ground.
  c.emptiedWithoutOwner_ = c.openedBy_ == 0;
  return true;
}

uint32_t RegisterClipboardFormat(std::string_view name) {
  if (name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Clipboard& c = CurrentClipboard();
  std::string key = com::FoldName(name);
  auto it = c.registered_.find(key);
  if (it != c.registered_.end())
    return it->second;
  // Numbers follow registration order: with two names known, the next gets 0xC000 + 2 = 0xC002 and
  // sits at index 2 of registeredNames_. Map and vector must grow together, and removing a name
  // would shift the later ones.
  uint32_t number = kFirstRegisteredFormat + static_cast<uint32_t>(c.registeredNames_.size());
  c.registered_.emplace(key, number);
  c.registeredNames_.emplace_back(name);
  return number;
}

std::string GetClipboardFormatName(uint32_t format) {
  Clipboard& c = CurrentClipboard();
  if (format < kFirstRegisteredFormat ||
      format - kFirstRegisteredFormat >= c.registeredNames_.size())
    return {};
  return c.registeredNames_[format - kFirstRegisteredFormat];
}

bool IsClipboardFormatAvailable(uint32_t format) {
  const auto formats = CurrentClipboard().Formats();
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

HGLOBAL GetClipboardData(uint32_t format) {
  Clipboard& c = CurrentClipboard();
  if (!c.open_) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return 0;
  }
  for (const auto& [f, block] : c.formats_) {
    if (f == format)
      return block;
  }
  return 0;
}

HGLOBAL SetClipboardData(uint32_t format, HGLOBAL block) {
  Clipboard& c = CurrentClipboard();
  if (!c.open_) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return 0;
  }
  if (c.emptiedWithoutOwner_ || c.setDataKnob_.ShouldFail()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return 0;
  }
  // Checked before Put, which frees the format's old block on replacement; a bad handle thus
  // leaves the content untouched.
  if (!IsGlobalBlock(block)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  c.Put(format, block);
  return block;
}

int32_t CountClipboardFormats() {
  return static_cast<int32_t>(CurrentClipboard().formats_.size());
}

}  // namespace corvane::win
