// The keyboard: the thread's key state (GetKeyboardState /
// SetKeyboardState), synthesized key events (keybd_event), and the input
// queue that turns the event stream into characters for the text field that
// has the keyboard focus.
//
// There is one thread, so an event is processed as it is sent: the key
// state is updated (the high bit of an entry while its key is down, bit 0
// of Caps Lock, Num Lock and Scroll Lock toggled by each press), and the
// translation reads the state as it is at that moment, as the focused
// window's message loop would:
// - a key that types a character (key_layout.h) delivers it on key-down,
//   with Shift, and Caps Lock for letters;
// - Alt held with keypad digits types the character of that decimal code
//   when Alt is released: a code with a leading 0 is of the ANSI code page
//   (1252), any other of the OEM code page (437), taken modulo 256; a code of
//   0, or another key pressed while Alt is held, types nothing;
// - Ctrl or Alt with another key types nothing (those are commands);
// - keys that type nothing but edit (Delete, the arrows, Home, End, Insert,
//   Page Up and Down) are handed to the target as keys.
//
// Where characters go: the target set with SetFocus when there is one (the
// field a test or the stand-in Outlook put the caret in), else the first
// focus finder, newest first, that claims the foreground window. A character
// that reaches no target is kept in Undelivered(), so a test can see text
// that went nowhere.
//
// One keyboard is current per process; ScopedKeyboard installs a fresh one
// (Num Lock on, every other key up and untoggled) for a scope.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/desktop.h"
#include "platform/win/failure_knob.h"
#include "platform/win/key_layout.h"
#include "platform/win/text_target.h"

namespace corvane::win {

using KeyboardState = std::array<uint8_t, 256>;

// One keybd_event as it was sent, with the Caps Lock and Shift state in
// force when it was processed.
struct KeyEventRecord {
  uint8_t virtualKey = 0;
  uint8_t scanCode = 0;
  uint32_t flags = 0;
  uintptr_t extraInfo = 0;
  bool capsLockOn = false;  // bit 0 of entry VK_CAPITAL before the event
  bool shiftDown = false;   // a Shift key down before the event
  bool IsKeyUp() const { return (flags & KEYEVENTF_KEYUP) != 0; }
};

// One SendKeys call.
struct SendKeysRecord {
  std::string keys;
  bool wait = false;
};

class Keyboard;

// Keeps a focus finder installed; removes it when destroyed.
class FocusFinderRegistration {
 public:
  FocusFinderRegistration() = default;
  FocusFinderRegistration(std::weak_ptr<Keyboard> keyboard, uint64_t id)
      : keyboard_(std::move(keyboard)), id_(id) {}
  FocusFinderRegistration(FocusFinderRegistration&& other) noexcept;
  FocusFinderRegistration& operator=(FocusFinderRegistration&& other) noexcept;
  ~FocusFinderRegistration() { Remove(); }
  void Remove();

 private:
  std::weak_ptr<Keyboard> keyboard_;
  uint64_t id_ = 0;
};

class Keyboard : public std::enable_shared_from_this<Keyboard> {
 public:
  Keyboard();

  const KeyboardState& State() const { return state_; }
  void SetState(const KeyboardState& state);
  // SetKeyboardState calls so far (a test sees whether the state was written).
  int32_t StateWrites() const { return stateWrites_; }
  bool CapsLockOn() const { return (state_[VK_CAPITAL] & 1) != 0; }
  bool ShiftDown() const;
  bool CtrlDown() const;
  bool AltDown() const;

  // keybd_event: updates the state, translates, delivers.
  void SendEvent(uint8_t virtualKey, uint8_t scanCode, uint32_t flags, uintptr_t extraInfo);
  // A character sent as itself (VK_PACKET): delivered as it is.
  void SendCharacter(char32_t character);

  // --- Focus -----------------------------------------------------------
  using FocusFinder = std::function<std::shared_ptr<TextTarget>(HWND foreground)>;
  // The target that receives everything, whatever window is in front
  // (null: the finders decide again).
  void SetFocus(std::shared_ptr<TextTarget> target) { focus_ = std::move(target); }
  [[nodiscard]] FocusFinderRegistration AddFocusFinder(FocusFinder finder);
  // Where the next character would go, or null.
  std::shared_ptr<TextTarget> FocusedTarget() const;

  // --- Records ---------------------------------------------------------
  const std::vector<KeyEventRecord>& Events() const { return events_; }
  const std::vector<SendKeysRecord>& SentKeys() const { return sentKeys_; }
  // Characters (UTF-8) that reached no target.
  const std::string& Undelivered() const { return undelivered_; }
  void ClearRecords();

  // SendKeys fails (70, "Permission denied") on the calls this knob picks.
  FailureKnob& SendKeysFailure() { return sendKeysFailure_; }

 private:
  friend class FocusFinderRegistration;
  friend void SendKeys(std::string_view keys, bool wait);

  void KeyDown(uint8_t vk);
  void KeyUp(uint8_t vk);
  void Deliver(char32_t character);
  void DeliverKey(uint8_t vk);
  void RemoveFinder(uint64_t id);

  KeyboardState state_{};
  int32_t stateWrites_ = 0;
  std::shared_ptr<TextTarget> focus_;
  std::vector<std::pair<uint64_t, FocusFinder>> finders_;
  uint64_t nextFinderId_ = 1;

  // Alt held: the keypad digits typed since Alt went down.
  bool altComposing_ = false;
  bool altCancelled_ = false;
  std::string altDigits_;

  std::vector<KeyEventRecord> events_;
  std::vector<SendKeysRecord> sentKeys_;
  std::string undelivered_;
  FailureKnob sendKeysFailure_;
};

Keyboard& CurrentKeyboard();

// Installs a fresh keyboard until destroyed, then puts the previous back.
class ScopedKeyboard {
 public:
  ScopedKeyboard();
  ~ScopedKeyboard();
  ScopedKeyboard(const ScopedKeyboard&) = delete;
  ScopedKeyboard& operator=(const ScopedKeyboard&) = delete;

  Keyboard& Get() const { return *current_; }

 private:
  std::shared_ptr<Keyboard> previous_;
  std::shared_ptr<Keyboard> current_;
};

// The platform's functions over the current keyboard.
// GetKeyboardState / SetKeyboardState: the 256 entries, index = virtual key.
bool GetKeyboardState(KeyboardState& state);
bool SetKeyboardState(const KeyboardState& state);
void keybd_event(uint8_t virtualKey, uint8_t scanCode, uint32_t flags, uintptr_t extraInfo = 0);
// SendInput of one character as itself (KEYEVENTF_UNICODE, recorded as
// VK_PACKET): for a character no key of the layout types.
void SendInputCharacter(char32_t character);

// VB's SendKeys: types the keys the text names, in VB's notation: each
// character types itself; "+" Shift, "^" Ctrl and "%" Alt hold for the next
// key or the parenthesised group after them; "~" is Enter; braces name a key
// ("{BACKSPACE}", "{BS}", "{ENTER}", "{TAB}", "{DEL}", "{LEFT}", "{F1}" ...),
// may repeat it ("{LEFT 3}"), or quote a character ("{+}", "{{}", "{~}").
// Raises 5 for a text it cannot read (an unknown key name, an unclosed brace
// or group). The keys are processed before SendKeys returns, with or without
// `wait` (there is one thread); `wait` is recorded.
void SendKeys(std::string_view keys, bool wait = false);

}  // namespace corvane::win
