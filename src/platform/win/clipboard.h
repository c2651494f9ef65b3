// The clipboard: a set of formats, each holding one global block, opened
// by one caller at a time (OpenClipboard ... CloseClipboard).
//
// Standard formats are numbered as on Windows (CF_TEXT 1, CF_DIB 8, ...).
// RegisterClipboardFormat gives a named format ("Toolbar Button Face",
// "Toolbar Button Mask") a number from 0xC000 up; registering the same name
// again, in any letter case, gives the same number. SetClipboardData hands
// the block to the clipboard, which frees it when the format is replaced or
// the clipboard emptied; GetClipboardData lends the clipboard's own block.
// Text (CF_TEXT) is UTF-8 with a terminating NUL, as everywhere here.
//
// The rules of the platform that callers trip over are kept: data is read
// and written only while the caller has the clipboard open; opening an
// already open clipboard fails; after EmptyClipboard with no owner window
// SetClipboardData fails (the clipboard then has no owner to hand data to).
// Nothing is synthesised between formats.
//
// One clipboard is current per process; ScopedClipboard installs a fresh one
// for a scope. The knobs make OpenClipboard and SetClipboardData fail on
// demand (another program holding the clipboard, a failed hand-over).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/desktop.h"
#include "platform/win/failure_knob.h"
#include "platform/win/global_memory.h"
#include "platform/win/last_error.h"

namespace corvane::win {

inline constexpr uint32_t CF_TEXT = 1;
inline constexpr uint32_t CF_BITMAP = 2;
inline constexpr uint32_t CF_DIB = 8;
inline constexpr uint32_t CF_UNICODETEXT = 13;
inline constexpr uint32_t kFirstRegisteredFormat = 0xC000;

inline constexpr uint32_t ERROR_CLIPBOARD_NOT_OPEN = 1418;

class Clipboard {
 public:
  Clipboard() = default;
  ~Clipboard();  // frees the blocks it holds
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  // What a test or another program put there / reads from there, without
  // the open-and-close dance: a copy of the bytes in a block the clipboard
  // owns (replacing that format's content), and a copy of a format's bytes.
  void SetData(uint32_t format, std::vector<uint8_t> bytes);
  void SetText(std::string_view text);  // CF_TEXT, NUL-terminated
  std::optional<std::vector<uint8_t>> Data(uint32_t format) const;
  std::optional<std::string> Text() const;  // CF_TEXT up to its NUL
  // Removes every format (as another program's EmptyClipboard would).
  void Clear();
  // The formats held, in the order they were first set.
  std::vector<uint32_t> Formats() const;

  bool IsOpen() const { return open_; }
  HWND OpenedBy() const { return openedBy_; }
  HWND Owner() const { return owner_; }

  FailureKnob& OpenKnob() { return openKnob_; }
  FailureKnob& SetDataKnob() { return setDataKnob_; }

 private:
  friend bool OpenClipboard(HWND);
  friend bool CloseClipboard();
  friend bool EmptyClipboard();
  friend uint32_t RegisterClipboardFormat(std::string_view);
  friend std::string GetClipboardFormatName(uint32_t);
  friend bool IsClipboardFormatAvailable(uint32_t);
  friend HGLOBAL GetClipboardData(uint32_t);
  friend HGLOBAL SetClipboardData(uint32_t, HGLOBAL);
  friend int32_t CountClipboardFormats();

  void Put(uint32_t format, HGLOBAL block);

  bool open_ = false;
  HWND openedBy_ = 0;
  HWND owner_ = 0;
  bool emptiedWithoutOwner_ = false;
  std::vector<std::pair<uint32_t, HGLOBAL>> formats_;
  std::map<std::string, uint32_t> registered_;  // by folded name
  std::vector<std::string> registeredNames_;    // as first registered, by number - 0xC000
  FailureKnob openKnob_;
  FailureKnob setDataKnob_;
};

Clipboard& CurrentClipboard();

// Installs a fresh, empty clipboard until destroyed, then puts the previous back.
class ScopedClipboard {
 public:
  ScopedClipboard();
  ~ScopedClipboard();
  ScopedClipboard(const ScopedClipboard&) = delete;
  ScopedClipboard& operator=(const ScopedClipboard&) = delete;

  Clipboard& Get() const { return *current_; }

 private:
  std::shared_ptr<Clipboard> previous_;
  std::shared_ptr<Clipboard> current_;
};

// Opens the clipboard for `owner` (0: no window). False (last error
// ERROR_ACCESS_DENIED) when it is already open or the open knob fails.
bool OpenClipboard(HWND owner);
// False (ERROR_CLIPBOARD_NOT_OPEN) when it was not open.
bool CloseClipboard();
// Frees every format and makes the opener the owner. Needs the clipboard open.
bool EmptyClipboard();
// The number of a named format, from 0xC000 up; 0 for an empty name.
uint32_t RegisterClipboardFormat(std::string_view name);
// The name of a registered format; "" for standard or unknown numbers.
std::string GetClipboardFormatName(uint32_t format);
// Whether a format holds data (the clipboard need not be open).
bool IsClipboardFormatAvailable(uint32_t format);
// The clipboard's block for a format, lent (the caller must not free it);
// 0 when the format is empty or the clipboard is not open
// (ERROR_CLIPBOARD_NOT_OPEN).
HGLOBAL GetClipboardData(uint32_t format);
// Hands `block` to the clipboard as `format`, replacing and freeing what the
// format held; returns the block, or 0 on failure (the caller keeps the
// block then and must free it): clipboard not open, emptied with no owner,
// a handle that is no live block, or the knob.
HGLOBAL SetClipboardData(uint32_t format, HGLOBAL block);
int32_t CountClipboardFormats();

}  // namespace corvane::win
