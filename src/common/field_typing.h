// Typing a merge field into the open e-mail: the add-in sends the keyboard
// events for "[", the field name and "]" to the compose window, so the field
// lands at the caret (body or subject line) as if the user had typed it,
// whatever editor Outlook uses. Beside it: the single Backspace press the
// ribbon uses to take back typed text, the Windows Vista test that chooses
// how that Backspace is sent, and the insertion behind the command-bar
// Insert m-Field menu (which runs the Word template's "InsertCRVField" macro
// where Word edits the e-mail on Outlook 2002 and 2003).
//
// Field names come from the user's own files, and keystrokes reach whatever
// window has the keyboard focus, so the typing is guarded: it types only a
// text whose characters are all printable, and only while the compose window
// the command came from is still the window in front; otherwise it types
// nothing.
//
// Errors: none of these handle errors; an error of the platform (no active
// inspector, a failing macro call) reaches the caller.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/office/command_bar_controls.h"
#include "platform/win/desktop.h"

namespace corvane::common {

// The caption of the separator entry of the command-bar m-Field menu (38
// hyphens); choosing it inserts nothing.
inline constexpr std::string_view kMFieldSeparatorCaption =
    "--------------------------------------";

// The window handle of a compose window (an Outlook inspector), 0 when the
// object is not one or has no window.
win::HWND ComposeWindowHandle(const com::ObjectPtr& inspector);

// Whether the text may be typed as keystrokes: not empty and every character
// printable (no control characters such as Enter, Tab or Esc).
bool IsTypableFieldText(std::string_view text);

// Types the text, a field in brackets ("[" + name + "]"): the first position
// as "[" and the last as "]" through Alt codes, the rest through their own
// keys, Caps Lock switched off for the while. Types nothing unless
// `composeWindow` (the inspector the command came from) is the foreground
// window and the text is typable. True when it typed.
bool TypeFieldWithKeys(std::string_view text, const com::ObjectPtr& composeWindow);
// The same for a window known by its handle.
bool TypeFieldWithKeys(std::string_view text, win::HWND composeWindow);

#ifndef CORVANE_LEGACY
// One Backspace press: keyboard events on Windows Vista, else the keystroke
// "{BACKSPACE}" through SendKeys (waiting until it is processed).
void SendBackspaceKey();
// True on Windows version 6.0 (Windows Vista and its server edition).
bool IsWindowsVista();
#endif

// Inserts the field named by the clicked button's caption into the e-mail
// of Outlook's active compose window (`composeWindow` when given: the
// inspector whose menu holds the button): through the Word template's
// "InsertCRVField" macro on Outlook 2002 and 2003 with Word as editor, else
// by typing "[" + caption + "]". The separator entry inserts nothing. The
// button is read by name: an Office button, or a control of the Word
// template's toolbar from any apartment.
void InsertMergeFieldFromMenu(const com::ObjectPtr& button,
                              const com::ObjectPtr& composeWindow = nullptr);

}  // namespace corvane::common
