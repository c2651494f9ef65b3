// The forms runtime as a receiver of the keyboard: the text box that has
// the focus on the form in front gets what is typed on the keyboard
// (platform/win/keyboard.h), through the box's own typing path (KeyDown,
// KeyPress and KeyUp, so the form's handlers see every key).
//
// Install it as one of the keyboard's focus finders:
//   auto reg = win::CurrentKeyboard().AddFocusFinder(forms::FocusedTextBoxTarget);
#pragma once

#include <memory>

#include "platform/forms/control.h"
#include "platform/win/text_target.h"

namespace corvane::forms {

class TextBox;

// The focused text box of the shown form whose window is `foreground` (of the
// active form when no window is in front), as a keyboard target; null when
// that form's focus is on no text box a person could type into.
std::shared_ptr<win::TextTarget> FocusedTextBoxTarget(Hwnd foreground);

}  // namespace corvane::forms
