// Typing a merge field into the compose window with keyboard events, and the
// command-bar menu's insertion (see field_typing.h).
#include "common/field_typing.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/outlook_version.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/utf8.h"
#include "platform/safeitems/safe_inspector.h"
#include "platform/win/key_layout.h"
#include "platform/win/keyboard.h"

namespace corvane::common {

namespace {

constexpr const char* kSafeInspectorProgId = "crvRedemption.crvSafeInspector";
constexpr const char* kInsertFieldMacro = "InsertCRVField";

// A key press or release; the scan code of the key itself unless given.
uint8_t ScanOf(uint8_t virtualKey) {
  return static_cast<uint8_t>(win::MapVirtualKey(virtualKey, win::MAPVK_VK_TO_VSC));
}
void KeyPress(uint8_t virtualKey, uint8_t scanCode) {
  win::keybd_event(virtualKey, scanCode, 0, 0);
}
void KeyRelease(uint8_t virtualKey, uint8_t scanCode) {
  win::keybd_event(virtualKey, scanCode, win::KEYEVENTF_KEYUP, 0);
}

// A bracket as an Alt code: left Alt held with keypad 9 and the second
// keypad digit (1 gives character 91 "[", 3 gives 93 "]").
void TypeAltCode(uint8_t secondDigit) {
  KeyPress(win::VK_LMENU, ScanOf(win::VK_LMENU));
  KeyPress(win::VK_NUMPAD9, ScanOf(win::VK_NUMPAD9));
  KeyRelease(win::VK_NUMPAD9, ScanOf(win::VK_NUMPAD9));
  KeyPress(secondDigit, ScanOf(secondDigit));
  KeyRelease(secondDigit, ScanOf(secondDigit));
  KeyRelease(win::VK_LMENU, ScanOf(win::VK_LMENU));
}

// One character through its own key: the virtual key and shift state of
// VkKeyScan, the scan code of its OEM code (CharToOem, OemKeyScan); only
// the Shift bit of the shift state is honoured. A character that no key of
// the layout types goes as itself (a Unicode input event).
void TypeCharacter(char32_t character) {
  const int16_t scan = win::VkKeyScan(character);
  if (scan == -1) {
    win::SendInputCharacter(character);
    return;
  }
  const auto virtualKey = static_cast<uint8_t>(scan & 0xFF);
  std::string utf8;
  runtime::utf8::Append(utf8, character);
  const std::string oem = win::CharToOem(utf8);
  const uint8_t oemCode = oem.empty() ? 0 : static_cast<uint8_t>(oem[0]);
  const auto scanCode = static_cast<uint8_t>(win::OemKeyScan(oemCode) & 0xFF);
  const bool shift = (scan & win::kShiftStateShift) != 0;
  if (shift)
    KeyPress(win::VK_SHIFT, ScanOf(win::VK_SHIFT));
  KeyPress(virtualKey, scanCode);
  if (shift)
    KeyRelease(win::VK_SHIFT, ScanOf(win::VK_SHIFT));
  KeyRelease(virtualKey, scanCode);
}

bool IsPrintable(char32_t c) {
  if (c >= runtime::utf8::kStrayBase)
    return false;  // a byte that is no UTF-8 character
  if (c < 0x20 || c == 0x7F)
    return false;
  if (c >= 0x80 && c <= 0x9F)
    return false;  // C1 control characters
  if (c == 0x2028 || c == 0x2029)
    return false;  // line and paragraph separators
  return true;
}

}  // namespace

win::HWND ComposeWindowHandle(const com::ObjectPtr& inspector) {
  auto window = std::dynamic_pointer_cast<outlook::Inspector>(inspector);
  if (!window)
    return 0;
  return window->GetWindow();
}

bool IsTypableFieldText(std::string_view text) {
  if (text.empty())
    return false;
  const auto characters = runtime::utf8::Decode(text);
  for (char32_t c : characters.codes) {
    if (!IsPrintable(c))
      return false;
  }
  return true;
}

bool TypeFieldWithKeys(std::string_view text, const com::ObjectPtr& composeWindow) {
  return TypeFieldWithKeys(text, ComposeWindowHandle(composeWindow));
}

bool TypeFieldWithKeys(std::string_view text, win::HWND composeWindow) {
  // Keystrokes reach whatever window is in front: type only into the
  // compose window the command came from, and only printable characters
  // (a field name from a file could otherwise press Enter or Tab in
  // another window).
  if (composeWindow == 0 || win::GetForegroundWindow() != composeWindow)
    return false;
  if (!IsTypableFieldText(text))
    return false;

  win::KeyboardState state{};
  win::GetKeyboardState(state);
  const bool capsLockWasOn = (state[win::VK_CAPITAL] & 1) != 0;
  if (capsLockWasOn) {
    state[win::VK_CAPITAL] = 0;
    win::SetKeyboardState(state);
  }

  const auto characters = runtime::utf8::Decode(text);
  const size_t length = characters.codes.size();
  for (size_t i = 1; i <= length; ++i) {
    if (i == 1)
      TypeAltCode(win::VK_NUMPAD1);
    else if (i == length)
      TypeAltCode(win::VK_NUMPAD3);
    else
      TypeCharacter(characters.codes[i - 1]);
  }

  if (capsLockWasOn) {
    state[win::VK_CAPITAL] = 1;
    win::SetKeyboardState(state);
  }
  return true;
}

void InsertMergeFieldFromMenu(const com::ObjectPtr& button, const com::ObjectPtr& composeWindow) {
  if (!button)
    throw com::ComError(com::err::kObjectRequired);
  const std::string caption =
      runtime::CStr(com::CallByName(button, "Caption", com::CallKind::PropertyGet));
  if (caption == kMFieldSeparatorCaption)
    return;

  const int16_t major = GetOutlookVersionNumber();
  if (major < 12) {
    com::ObjectPtr active =
        com::CallByName(OutlookAppEnsure(), "ActiveInspector", com::CallKind::PropertyGet)
            .AsObject();
    const bool wordMail =
        runtime::CBool(com::CallByName(active, "IsWordMail", com::CallKind::PropertyGet));
    if (wordMail && GetOutlookVersion() != "9") {
      auto safe = std::dynamic_pointer_cast<safeitems::SafeInspector>(
          com::CreateObject(kSafeInspectorProgId));
      if (!safe)
        throw com::ComError(com::err::kTypeMismatch);
      safe->SetItem(active);
      com::ObjectPtr document = safe->WordEditor();
      com::ObjectPtr word =
          com::CallByName(document, "Application", com::CallKind::PropertyGet).AsObject();
      com::Variant field = caption;
      com::CallByName(word, "Run", com::CallKind::Method, std::string(kInsertFieldMacro), field);
      return;
    }
  }

  // The window the field goes into: the one whose menu was used, else
  // Outlook's active compose window.
  com::ObjectPtr window = composeWindow;
  if (!window)
    window = com::CallByName(OutlookAppEnsure(), "ActiveInspector", com::CallKind::PropertyGet)
                 .AsObject();
  TypeFieldWithKeys("[" + caption + "]", window);
}

}  // namespace corvane::common
