// TextTarget: what receives the keyboard's characters, the text field that
// has the keyboard focus (the field of a compose window, a text box of a
// form). The keyboard turns key events into characters; the target inserts
// them as its own typing path does.
//
// Header only, so that any family can offer a target without linking the
// keyboard.
#pragma once

#include <cstdint>

namespace corvane::win {

class TextTarget {
 public:
  virtual ~TextTarget() = default;

  // A character typed (what WM_CHAR carries): a printable character, or 8
  // Backspace, 9 Tab, 13 Enter, 27 Esc.
  virtual void ReceiveCharacter(char32_t character) = 0;
  // A key that types no character (Delete, the arrows, Home, End, ...), with
  // the modifiers held: 1 Shift, 2 Ctrl, 4 Alt (VB's shift mask).
  virtual void ReceiveKey(uint8_t virtualKey, int32_t shiftMask) = 0;
};

}  // namespace corvane::win
