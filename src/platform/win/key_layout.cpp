// The US English layout as tables: one row per key (virtual key, scan code,
// the characters it types without and with Shift), and the upper halves of
// code pages 437 and 1252.
#include "platform/win/key_layout.h"

#include <array>

#include "platform/runtime/utf8.h"
#include "platform/win/text_encoding.h"

namespace corvane::win {

namespace {

// Answers keyboard and character questions from constant tables, keeping no state between calls.
// Key lookups scan the rows from the top and take the first that fits, so row order decides
// between keys that share a scan code or character. OemKeyScan chains two of these lookups, from
// character to virtual key and on to scan code. The code page 437 table serves both directions:
// CharToOem searches it by character, OemCharacter indexes it by byte.
struct KeyRow {
  uint8_t vk;
  uint8_t scan;
  char32_t normal;   // 0: types nothing
  char32_t shifted;  // 0: types nothing
};

// In the order lookups prefer: the main block before the keypad, the
// generic modifiers before their left and right keys, the arrows before the
// keypad keys that share their scan codes.
constexpr KeyRow kKeys[] = {
    {0x41, 0x1E, 'a', 'A'},
    {0x42, 0x30, 'b', 'B'},
    {0x43, 0x2E, 'c', 'C'},
    {0x44, 0x20, 'd', 'D'},
    {0x45, 0x12, 'e', 'E'},
    {0x46, 0x21, 'f', 'F'},
    {0x47, 0x22, 'g', 'G'},
    {0x48, 0x23, 'h', 'H'},
    {0x49, 0x17, 'i', 'I'},
    {0x4A, 0x24, 'j', 'J'},
    {0x4B, 0x25, 'k', 'K'},
    {0x4C, 0x26, 'l', 'L'},
    {0x4D, 0x32, 'm', 'M'},
    {0x4E, 0x31, 'n', 'N'},
    {0x4F, 0x18, 'o', 'O'},
    {0x50, 0x19, 'p', 'P'},
    {0x51, 0x10, 'q', 'Q'},
    {0x52, 0x13, 'r', 'R'},
    {0x53, 0x1F, 's', 'S'},
    {0x54, 0x14, 't', 'T'},
    {0x55, 0x16, 'u', 'U'},
    {0x56, 0x2F, 'v', 'V'},
    {0x57, 0x11, 'w', 'W'},
    {0x58, 0x2D, 'x', 'X'},
    {0x59, 0x15, 'y', 'Y'},
    {0x5A, 0x2C, 'z', 'Z'},
    {0x31, 0x02, '1', '!'},
    {0x32, 0x03, '2', '@'},
    {0x33, 0x04, '3', '#'},
    {0x34, 0x05, '4', '$'},
    {0x35, 0x06, '5', '%'},
    {0x36, 0x07, '6', '^'},
    {0x37, 0x08, '7', '&'},
    {0x38, 0x09, '8', '*'},
    {0x39, 0x0A, '9', '('},
    {0x30, 0x0B, '0', ')'},
    {0xBA, 0x27, ';', ':'},
    {0xBB, 0x0D, '=', '+'},
    {0xBC, 0x33, ',', '<'},
    {0xBD, 0x0C, '-', '_'},
    {0xBE, 0x34, '.', '>'},
    {0xBF, 0x35, '/', '?'},
    {0xC0, 0x29, '`', '~'},
    {0xDB, 0x1A, '[', '{'},
    {0xDC, 0x2B, '\\', '|'},
    {0xDD, 0x1B, ']', '}'},
    {0xDE, 0x28, '\'', '"'},
    {VK_SPACE, 0x39, ' ', ' '},
    {VK_BACK, 0x0E, 8, 8},
    {VK_TAB, 0x0F, 9, 9},
    {VK_RETURN, 0x1C, 13, 13},
    {VK_ESCAPE, 0x01, 27, 27},
    {VK_SHIFT, 0x2A, 0, 0},
    {VK_CONTROL, 0x1D, 0, 0},
    {VK_MENU, 0x38, 0, 0},
    {VK_LSHIFT, 0x2A, 0, 0},
    {VK_RSHIFT, 0x36, 0, 0},
    {VK_LCONTROL, 0x1D, 0, 0},
    {VK_RCONTROL, 0x1D, 0, 0},
    {VK_LMENU, 0x38, 0, 0},
    {VK_RMENU, 0x38, 0, 0},
    {VK_CAPITAL, 0x3A, 0, 0},
    {VK_NUMLOCK, 0x45, 0, 0},
    {VK_SCROLL, 0x46, 0, 0},
    {VK_LEFT, 0x4B, 0, 0},
    {VK_UP, 0x48, 0, 0},
    {VK_RIGHT, 0x4D, 0, 0},
    {VK_DOWN, 0x50, 0, 0},
    {VK_HOME, 0x47, 0, 0},
    {VK_END, 0x4F, 0, 0},
    {VK_PRIOR, 0x49, 0, 0},
    {VK_NEXT, 0x51, 0, 0},
    {VK_INSERT, 0x52, 0, 0},
    {VK_DELETE, 0x53, 0, 0},
    {0x70, 0x3B, 0, 0},
    {0x71, 0x3C, 0, 0},
    {0x72, 0x3D, 0, 0},
    {0x73, 0x3E, 0, 0},
    {0x74, 0x3F, 0, 0},
    {0x75, 0x40, 0, 0},
    {0x76, 0x41, 0, 0},
    {0x77, 0x42, 0, 0},
    {0x78, 0x43, 0, 0},
    {0x79, 0x44, 0, 0},
    {0x7A, 0x57, 0, 0},
    {0x7B, 0x58, 0, 0},
    {0x60, 0x52, '0', '0'},
    {0x61, 0x4F, '1', '1'},
    {0x62, 0x50, '2', '2'},
    {0x63, 0x51, '3', '3'},
    {0x64, 0x4B, '4', '4'},
    {0x65, 0x4C, '5', '5'},
    {0x66, 0x4D, '6', '6'},
    {0x67, 0x47, '7', '7'},
    {0x68, 0x48, '8', '8'},
    {0x69, 0x49, '9', '9'},
    {VK_MULTIPLY, 0x37, '*', '*'},
    {VK_ADD, 0x4E, '+', '+'},
    {VK_SUBTRACT, 0x4A, '-', '-'},
    {VK_DECIMAL, 0x53, '.', '.'},
    {VK_DIVIDE, 0x35, '/', '/'},
};

// Gives nullptr for a key without a row; the callers turn that into 0.
const KeyRow* FindKey(uint8_t vk) {
  for (const KeyRow& row : kKeys) {
    if (row.vk == vk)
      return &row;
  }
  return nullptr;
}

// Code page 437, bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

uint32_t MapVirtualKey(uint32_t code, uint32_t mapType) {
  switch (mapType) {
    case MAPVK_VK_TO_VSC: {
      // The range test has to precede the cast: 0x141 would otherwise be cut to 0x41 and answered
      // as the A key.
      const KeyRow* row = code <= 0xFF ? FindKey(static_cast<uint8_t>(code)) : nullptr;
      return row ? row->scan : 0;
    }
    case MAPVK_VSC_TO_VK:
      // Several keys share a scan code and the first row wins: 0x2A gives VK_SHIFT rather than
      // VK_LSHIFT, and 0x4B gives VK_LEFT rather than the keypad's 4.
      for (const KeyRow& row : kKeys) {
        if (row.scan == code)
          return row.vk;
      }
      return 0;
    case MAPVK_VK_TO_CHAR: {
      const KeyRow* row = code <= 0xFF ? FindKey(static_cast<uint8_t>(code)) : nullptr;
      if (!row || row->normal == 0)
        return 0;
      // Letters are reported as capitals, other keys by their unshifted character: 0x41 gives 'A',
      // 0x31 gives '1'.
      return row->normal >= 'a' && row->normal <= 'z' ? row->shifted : row->normal;
    }
    default:
      return 0;
  }
}

// The result packs the virtual key in the low byte and the shift state above it; OemKeyScan takes
// it apart again.
int16_t VkKeyScan(char32_t character) {
  // The whole unshifted column is tried first, so a space, which stands in both columns, is found
  // without Shift. The digit '1' comes from the main block, 0x31, because its row precedes the
  // keypad's.
  for (const KeyRow& row : kKeys) {
    // Zero marks a key that types nothing; without the second test a null character would match
    // the VK_SHIFT row.
    if (row.normal == character && character != 0)
      return row.vk;
  }
  for (const KeyRow& row : kKeys) {
    // 'A' and '!' are found here, as 0x41 and 0x31 with the Shift bit added.
    if (row.shifted == character && character != 0)
      return static_cast<int16_t>(kShiftStateShift | row.vk);
  }
  // Control characters come from Ctrl with a letter (Ctrl+Enter for a line feed).
  if (character == '\n')
    return static_cast<int16_t>(kShiftStateCtrl | VK_RETURN);
  // Character 3 becomes Ctrl with 'A' + 2, the C key. Codes 8, 9 and 13 do not get this far, since
  // Backspace, Tab and Enter have rows of their own, and 10 was answered just above.
  if (character >= 1 && character <= 26)
    return static_cast<int16_t>(kShiftStateCtrl | ('A' + character - 1));
  if (character == 0x7F)
    return static_cast<int16_t>(kShiftStateCtrl | VK_BACK);
  return -1;
}

uint32_t OemKeyScan(uint16_t oemCharacter) {
  // Within this range code page 437 and Unicode agree, so the OEM character can be looked up as a
  // code point without conversion.
  if (oemCharacter < 0x20 || oemCharacter > 0x7E)
    return 0xFFFFFFFFu;
  const int16_t key = VkKeyScan(static_cast<char32_t>(oemCharacter));
  // Must come before the unpacking, where -1 would pass for key 0xFF with shift state 7.
  if (key == -1)
    return 0xFFFFFFFFu;
  // The key is made unsigned first, so that the shift brings in zeros rather than copies of the
  // sign bit.
  const uint32_t shiftState = (static_cast<uint16_t>(key) >> 8) & 0x7;
  // The cast to one byte drops the shift state and leaves the virtual key. Both 'a' and 'A' give
  // scan code 0x1E in the low word and differ only in the high word.
  return (shiftState << 16) | MapVirtualKey(static_cast<uint8_t>(key), MAPVK_VK_TO_VSC);
}

std::string CharToOem(std::string_view text) {
  std::string out;
  // Each code point yields one byte, so the result can be shorter than the UTF-8 input.
  for (char32_t c : runtime::utf8::Decode(text).codes) {
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    // Stays in place when the code page has no such character.
    char oem = '?';
    for (size_t i = 0; i < kCp437High.size(); ++i) {
      if (kCp437High[i] == c) {
        // The table starts at byte 0x80, so the index is the distance from there: U+00E9 stands at
        // index 2 and becomes 0x82.
        oem = static_cast<char>(0x80 + i);
        break;
      }
    }
    out += oem;
  }
  return out;
}

char32_t OemCharacter(uint8_t byte) {
  // Bytes below 0x80 are their own code points; the test also keeps the subtraction from going
  // below zero. 0x82 reads index 2 and gives U+00E9 back.
  return byte < 0x80 ? byte : kCp437High[byte - 0x80];
}

char32_t AnsiCharacter(uint8_t byte) {
  return Cp1252CodePoint(byte);
}

char32_t CharacterOfKey(uint8_t virtualKey, bool shift, bool capsLock) {
  const KeyRow* row = FindKey(virtualKey);
  // Modifiers, arrows and function keys leave here. Keypad digits do not: they type their digit
  // whatever Num Lock says, as it is not a parameter.
  if (!row || row->normal == 0)
    return 0;
  const bool letter = row->normal >= 'a' && row->normal <= 'z';
  // For letters Shift and Caps Lock cancel out: both together on the A key give 'a'. Other keys
  // ignore Caps Lock, so with it on, the 1 key still types '1'.
  const bool upper = letter ? shift != capsLock : shift;
  return upper ? row->shifted : row->normal;
}

}  // namespace corvane::win
