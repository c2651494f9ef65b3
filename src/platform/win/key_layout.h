// The keyboard layout of the simulated machine (US English) and the code
// pages the keyboard functions speak: virtual-key codes, scan codes
// (MapVirtualKey), the key that types a character (VkKeyScan, OemKeyScan),
// the characters a key types with Shift and Caps Lock, and conversion to and
// from the OEM code page (437) and the ANSI code page (1252), as Alt codes
// and CharToOem need them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::win {

// Virtual-key codes.
inline constexpr uint8_t VK_BACK = 0x08;
inline constexpr uint8_t VK_TAB = 0x09;
inline constexpr uint8_t VK_RETURN = 0x0D;
inline constexpr uint8_t VK_SHIFT = 0x10;
inline constexpr uint8_t VK_CONTROL = 0x11;
inline constexpr uint8_t VK_MENU = 0x12;  // Alt
inline constexpr uint8_t VK_PAUSE = 0x13;
inline constexpr uint8_t VK_CAPITAL = 0x14;  // Caps Lock
inline constexpr uint8_t VK_ESCAPE = 0x1B;
inline constexpr uint8_t VK_SPACE = 0x20;
inline constexpr uint8_t VK_PRIOR = 0x21;
inline constexpr uint8_t VK_NEXT = 0x22;
inline constexpr uint8_t VK_END = 0x23;
inline constexpr uint8_t VK_HOME = 0x24;
inline constexpr uint8_t VK_LEFT = 0x25;
inline constexpr uint8_t VK_UP = 0x26;
inline constexpr uint8_t VK_RIGHT = 0x27;
inline constexpr uint8_t VK_DOWN = 0x28;
inline constexpr uint8_t VK_SNAPSHOT = 0x2C;
inline constexpr uint8_t VK_INSERT = 0x2D;
inline constexpr uint8_t VK_DELETE = 0x2E;
inline constexpr uint8_t VK_HELP = 0x2F;
inline constexpr uint8_t VK_NUMPAD0 = 0x60;
inline constexpr uint8_t VK_NUMPAD1 = 0x61;
inline constexpr uint8_t VK_NUMPAD3 = 0x63;
inline constexpr uint8_t VK_NUMPAD9 = 0x69;
inline constexpr uint8_t VK_MULTIPLY = 0x6A;
inline constexpr uint8_t VK_ADD = 0x6B;
inline constexpr uint8_t VK_SUBTRACT = 0x6D;
inline constexpr uint8_t VK_DECIMAL = 0x6E;
inline constexpr uint8_t VK_DIVIDE = 0x6F;
inline constexpr uint8_t VK_F1 = 0x70;
inline constexpr uint8_t VK_F16 = 0x7F;
inline constexpr uint8_t VK_NUMLOCK = 0x90;
inline constexpr uint8_t VK_SCROLL = 0x91;
inline constexpr uint8_t VK_LSHIFT = 0xA0;
inline constexpr uint8_t VK_RSHIFT = 0xA1;
inline constexpr uint8_t VK_LCONTROL = 0xA2;
inline constexpr uint8_t VK_RCONTROL = 0xA3;
inline constexpr uint8_t VK_LMENU = 0xA4;
inline constexpr uint8_t VK_RMENU = 0xA5;
// A character sent as itself rather than as a key (the scan code field
// carries nothing; the character travels beside the event).
inline constexpr uint8_t VK_PACKET = 0xE7;

// keybd_event flags.
inline constexpr uint32_t KEYEVENTF_EXTENDEDKEY = 0x1;
inline constexpr uint32_t KEYEVENTF_KEYUP = 0x2;

// MapVirtualKey translations.
inline constexpr uint32_t MAPVK_VK_TO_VSC = 0;
inline constexpr uint32_t MAPVK_VSC_TO_VK = 1;
inline constexpr uint32_t MAPVK_VK_TO_CHAR = 2;

// VkKeyScan's shift-state bits (the high byte of its result).
inline constexpr int16_t kShiftStateShift = 0x100;
inline constexpr int16_t kShiftStateCtrl = 0x200;
inline constexpr int16_t kShiftStateAlt = 0x400;

// MapVirtualKeyA: MAPVK_VK_TO_VSC gives a key's scan code, MAPVK_VSC_TO_VK
// the key of a scan code, MAPVK_VK_TO_CHAR the unshifted character of a key
// (letters in upper case); 0 when there is none or for other map types.
uint32_t MapVirtualKey(uint32_t code, uint32_t mapType);

// VkKeyScanA: the key typing a character, low byte the virtual key, high
// byte the shift state (1 Shift, 2 Ctrl, 4 Alt); -1 when no key of the
// layout types it (every character beyond ASCII on a US layout).
int16_t VkKeyScan(char32_t character);

// OemKeyScan: for a character of the OEM code page, the scan code (low
// word) and the shift state (high word) of the key typing it; 0xFFFFFFFF
// when no key types it.
uint32_t OemKeyScan(uint16_t oemCharacter);

// CharToOemA: text (UTF-8) to OEM code page 437 bytes; a character the code
// page has not becomes "?".
std::string CharToOem(std::string_view text);

// The character of a byte of the OEM (437) or the ANSI (1252) code page.
char32_t OemCharacter(uint8_t byte);
char32_t AnsiCharacter(uint8_t byte);

// The character a key types on this layout with Shift and Caps Lock as
// given (Caps Lock changes letters only), or 0 when the key types none.
// Enter, Tab, Backspace and Esc type their control characters; the numeric
// keypad types its digits and signs.
char32_t CharacterOfKey(uint8_t virtualKey, bool shift, bool capsLock);

}  // namespace corvane::win
