// The key state, the translation of key events into characters, and the
// delivery of those characters to the focused target.
#include "platform/win/keyboard.h"

#include <algorithm>

#include "platform/runtime/utf8.h"

namespace corvane::win {

namespace {

// Turns key events into changes of a 256-entry state table and into text for the target that has
// the focus. SendEvent records the event, updates the table through KeyDown or KeyUp, then decides
// from the new table whether the key types, edits or adds to an Alt code. Deliver and DeliverKey
// look the target up afresh through FocusedTarget. The free functions act on the one keyboard
// behind a static pointer, which ScopedKeyboard swaps and restores.
std::shared_ptr<Keyboard>& Current() {
  static std::shared_ptr<Keyboard> keyboard = std::make_shared<Keyboard>();
  return keyboard;
}

constexpr uint8_t kDown = 0x80;

bool IsAlt(uint8_t vk) {
  return vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
}
bool IsToggle(uint8_t vk) {
  return vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL;
}
bool IsModifier(uint8_t vk) {
  return vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT || vk == VK_CONTROL ||
         vk == VK_LCONTROL || vk == VK_RCONTROL || IsAlt(vk) || IsToggle(vk);
}
bool IsNumpadDigit(uint8_t vk) {
  return vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9;
}
// Keys a text field acts on that type no character.
bool IsEditingKey(uint8_t vk) {
  return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE;
}

// The generic key and its two sides (VK_SHIFT with VK_LSHIFT and VK_RSHIFT, ...).
struct SidedKey {
  uint8_t generic, left, right;
};
constexpr SidedKey kSided[] = {
    {VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
    {VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
    {VK_MENU, VK_LMENU, VK_RMENU},
};

}  // namespace

// --- FocusFinderRegistration ---------------------------------------------

FocusFinderRegistration::FocusFinderRegistration(FocusFinderRegistration&& other) noexcept
    : keyboard_(std::move(other.keyboard_)), id_(other.id_) {
  // The moved-from object must hold id 0, or its destructor would remove the finder that now
  // belongs to this one.
  other.id_ = 0;
}

FocusFinderRegistration& FocusFinderRegistration::operator=(
    FocusFinderRegistration&& other) noexcept {
  // Without this test, self-assignment would remove the object's own finder.
  if (this != &other) {
    Remove();
    keyboard_ = std::move(other.keyboard_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void FocusFinderRegistration::Remove() {
  if (id_ == 0)
    return;
  if (std::shared_ptr<Keyboard> keyboard = keyboard_.lock())
    keyboard->RemoveFinder(id_);
  id_ = 0;
}

// --- Keyboard ---------------------------------------------------------------

Keyboard::Keyboard() {
  state_[VK_NUMLOCK] = 1;
}

void Keyboard::SetState(const KeyboardState& state) {
  // The table is taken as given: nothing is typed, generic and sided entries are not matched up,
  // and an Alt code in progress keeps its digits.
  state_ = state;
  ++stateWrites_;
}

bool Keyboard::ShiftDown() const {
  return (state_[VK_SHIFT] & kDown) != 0;
}
bool Keyboard::CtrlDown() const {
  return (state_[VK_CONTROL] & kDown) != 0;
}
bool Keyboard::AltDown() const {
  return (state_[VK_MENU] & kDown) != 0;
}

void Keyboard::KeyDown(uint8_t vk) {
  // Must be read before the bit is set. A first Caps Lock press takes the entry from 0x00 to 0x80
  // to 0x81 and its release leaves 0x01; a second press ends at 0x80 and its release at 0x00.
  const bool wasDown = (state_[vk] & kDown) != 0;
  state_[vk] |= kDown;
  for (const SidedKey& k : kSided) {
    if (vk == k.left || vk == k.right)
      state_[k.generic] |= kDown;
    else if (vk == k.generic)
      state_[k.left] |= kDown;  // the generic key is the left one
  }
  if (IsToggle(vk) && !wasDown)
    state_[vk] ^= 1;  // a held key repeating does not toggle again
}

void Keyboard::KeyUp(uint8_t vk) {
  // The key's own bit goes first because the loop tests both sides: with both Shift keys held,
  // releasing the left one leaves VK_SHIFT down until the right one is up too.
  state_[vk] &= static_cast<uint8_t>(~kDown);
  for (const SidedKey& k : kSided) {
    if (vk == k.generic) {
      state_[k.left] &= static_cast<uint8_t>(~kDown);
      state_[k.right] &= static_cast<uint8_t>(~kDown);
    } else if ((vk == k.left || vk == k.right) &&
               ((state_[k.left] | state_[k.right]) & kDown) == 0) {
      state_[k.generic] &= static_cast<uint8_t>(~kDown);
    }
  }
}

void Keyboard::SendEvent(uint8_t vk, uint8_t scanCode, uint32_t flags, uintptr_t extraInfo) {
  events_.push_back({vk, scanCode, flags, extraInfo, CapsLockOn(), ShiftDown()});
  if ((flags & KEYEVENTF_KEYUP) != 0) {
    KeyUp(vk);
    if (IsAlt(vk) && !AltDown() && altComposing_) {
      const bool ansi = !altDigits_.empty() && altDigits_[0] == '0';
      unsigned value = 0;
      // Reducing at each digit gives the same result as reducing once at the end and cannot
      // overflow, however many digits were typed: "300" runs 3, 30, 44, while "0233" runs 0, 2,
      // 23, 233 and counts as ANSI for its leading 0.
      for (char d : altDigits_)
        value = (value * 10 + static_cast<unsigned>(d - '0')) % 256;
      const bool type = !altCancelled_ && !altDigits_.empty() && value != 0;
      altComposing_ = false;
      altCancelled_ = false;
      altDigits_.clear();
      if (type) {
        const auto byte = static_cast<uint8_t>(value);
        Deliver(ansi ? AnsiCharacter(byte) : OemCharacter(byte));
      }
    }
    return;
  }
  KeyDown(vk);
  if (IsAlt(vk)) {
    // A held Alt repeats its key-down, and a repeat must not clear the digits typed so far.
    if (!altComposing_) {
      altComposing_ = true;
      altCancelled_ = false;
      altDigits_.clear();
    }
    return;
  }
  // Tested before Alt, so Shift or a lock key pressed during an Alt code does not cancel it.
  if (IsModifier(vk))
    return;
  if (AltDown()) {
    if (IsNumpadDigit(vk) && !altCancelled_)
      altDigits_ += static_cast<char>('0' + (vk - VK_NUMPAD0));
    else
      altCancelled_ = true;  // Alt with another key is a command, not a code
    return;
  }
  if (CtrlDown())
    return;
  if (const char32_t c = CharacterOfKey(vk, ShiftDown(), CapsLockOn()); c != 0) {
    Deliver(c);
    return;
  }
  if (IsEditingKey(vk))
    DeliverKey(vk);
}

void Keyboard::SendCharacter(char32_t character) {
  // One record stands for the whole character: the state table is untouched, and a held Ctrl or
  // Alt does not stop it.
  events_.push_back({VK_PACKET, 0, 0, 0, CapsLockOn(), ShiftDown()});
  Deliver(character);
}

FocusFinderRegistration Keyboard::AddFocusFinder(FocusFinder finder) {
  // Ids start at 1, which leaves 0 to mean no finder. The keyboard must be owned by a shared_ptr,
  // or weak_from_this is empty and the registration cannot remove its finder.
  const uint64_t id = nextFinderId_++;
  finders_.emplace_back(id, std::move(finder));
  return FocusFinderRegistration(weak_from_this(), id);
}

void Keyboard::RemoveFinder(uint64_t id) {
  std::erase_if(finders_, [id](const auto& entry) { return entry.first == id; });
}

std::shared_ptr<TextTarget> Keyboard::FocusedTarget() const {
  if (focus_)
    return focus_;
  const HWND foreground = GetForegroundWindow();
  // A copy: a finder may add or remove finders while it runs.
  const auto finders = finders_;
  for (auto it = finders.rbegin(); it != finders.rend(); ++it) {
    if (std::shared_ptr<TextTarget> target = it->second(foreground))
      return target;
  }
  return nullptr;
}

void Keyboard::Deliver(char32_t character) {
  // The local shared_ptr keeps the target alive through the call, even if the call changes the
  // focus.
  if (std::shared_ptr<TextTarget> target = FocusedTarget()) {
    target->ReceiveCharacter(character);
    return;
  }
  runtime::utf8::Append(undelivered_, character);
}

void Keyboard::DeliverKey(uint8_t vk) {
  std::shared_ptr<TextTarget> target = FocusedTarget();
  if (!target)
    return;
  // SendEvent has already returned when Ctrl or Alt is down, so a key coming from there has mask
  // 0, or 1 with Shift.
  const int32_t mask = (ShiftDown() ? 1 : 0) | (CtrlDown() ? 2 : 0) | (AltDown() ? 4 : 0);
  target->ReceiveKey(vk, mask);
}

void Keyboard::ClearRecords() {
  events_.clear();
  sentKeys_.clear();
  undelivered_.clear();
}

Keyboard& CurrentKeyboard() {
  return *Current();
}

ScopedKeyboard::ScopedKeyboard() : previous_(Current()), current_(std::make_shared<Keyboard>()) {
  Current() = current_;
}

ScopedKeyboard::~ScopedKeyboard() {
  // Scopes must end in the reverse order of their creation, or a keyboard still in use by an inner
  // scope stops being current.
  Current() = previous_;
}

bool GetKeyboardState(KeyboardState& state) {
  state = CurrentKeyboard().State();
  return true;
}

bool SetKeyboardState(const KeyboardState& state) {
  CurrentKeyboard().SetState(state);
  return true;
}

void keybd_event(uint8_t virtualKey, uint8_t scanCode, uint32_t flags, uintptr_t extraInfo) {
  CurrentKeyboard().SendEvent(virtualKey, scanCode, flags, extraInfo);
}

void SendInputCharacter(char32_t character) {
  CurrentKeyboard().SendCharacter(character);
}

}  // namespace corvane::win
