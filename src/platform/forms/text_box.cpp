// TextBox: text set by code and typed by a person.
#include "platform/forms/text_box.h"

#include <algorithm>

#include "platform/forms/errors.h"
#include "platform/runtime/text.h"
#include "platform/runtime/utf8.h"

namespace corvane::forms {

// Keeps a text and its selection in p_ and turns code's calls and a person's keystrokes into edits
// of them. SetText replaces the whole text, while selection edits, typed characters, Backspace and
// Delete meet in InsertAtCaret, which raises OnChange if the text differs. Type sends characters
// one by one through TypeCharacter, which presses a key on the form or raises OnKeyPress itself.
// ApplyCharacter and ApplyKey then apply the result, and it is there that Locked and MaxLength
// count.
TextBox::TextBox(Form& form, std::string name) : ControlWith(form, std::move(name)) {
  p_.text = Name();
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
}

const std::string& TextBox::Text() const {
  Touch();
  return p_.text;
}

void TextBox::SetText(std::string v) {
  Touch();
  // Compared before the move below empties v. OnChange comes last, so a handler reads the new text
  // with the caret at 0.
  const bool changed = v != p_.text;
  p_.text = std::move(v);
  p_.selStart = 0;
  p_.selLength = 0;
  if (changed && !InDesign())
    Fire(OnChange);
}

int64_t TextBox::SelStart() const {
  Touch();
  return p_.selStart;
}

void TextBox::SetSelStart(int64_t v) {
  Touch();
  if (v < 0)
    Raise(err::kInvalidPropertyValue, Name());
  // A position past the end is clamped, not refused: 10 in "abc" gives 3. Only a negative one
  // raises.
  p_.selStart = std::min(v, runtime::Len(p_.text));
  p_.selLength = 0;
}

int64_t TextBox::SelLength() const {
  Touch();
  return p_.selLength;
}

void TextBox::SetSelLength(int64_t v) {
  Touch();
  if (v < 0)
    Raise(err::kInvalidPropertyValue, Name());
  // Limited to what follows the caret: in "hello" with selStart 3, a length of 10 becomes 2.
  p_.selLength = std::min(v, runtime::Len(p_.text) - p_.selStart);
}

std::string TextBox::SelText() const {
  Touch();
  // selStart counts from 0 and Mid from 1, hence the + 1.
  return runtime::Mid(p_.text, p_.selStart + 1, p_.selLength);
}

void TextBox::SetSelText(const std::string& v) {
  Touch();
  InsertAtCaret(v);
}

// Replaces the selection, or inserts at the caret when selLength is 0. With "abcd", selStart 1 and
// selLength 2, inserting "X" joins "a", "X" and "d" and leaves the caret at 2. An empty string
// deletes the selection. Neither Locked nor MaxLength is checked here; ApplyCharacter and ApplyKey
// do that first.
void TextBox::InsertAtCaret(const std::string& inserted) {
  const std::string before = runtime::Left(p_.text, p_.selStart);
  const std::string after = runtime::Mid(p_.text, p_.selStart + p_.selLength + 1);
  const std::string text = before + inserted + after;
  const bool changed = text != p_.text;
  p_.text = text;
  p_.selStart += runtime::Len(inserted);
  p_.selLength = 0;
  // Raised after text and caret are final, since the handler may read or set them.
  if (changed)
    Fire(OnChange);
}

#define CORVANE_TEXTBOX_PROPERTY(Type, Get, Set, field) \
  Type TextBox::Get() const {                           \
    Touch();                                            \
    return p_.field;                                    \
  }                                                     \
  void TextBox::Set(Type v) {                           \
    Touch();                                            \
    p_.field = std::move(v);                            \
  }
// Lowering MaxLength does not shorten a text already held; ApplyCharacter reads the limit at the
// next typed character.
CORVANE_TEXTBOX_PROPERTY(bool, Locked, SetLocked, locked)
CORVANE_TEXTBOX_PROPERTY(int32_t, MaxLength, SetMaxLength, maxLength)
#undef CORVANE_TEXTBOX_PROPERTY

bool TextBox::MultiLine() const {
  Touch();
  return p_.multiLine;
}
void TextBox::SetMultiLine(bool v) {
  RequireDesignTime();
  p_.multiLine = v;
}
int32_t TextBox::ScrollBars() const {
  Touch();
  return p_.scrollBars;
}
void TextBox::SetScrollBars(int32_t v) {
  RequireDesignTime();
  p_.scrollBars = v;
}
const std::string& TextBox::PasswordChar() const {
  Touch();
  return p_.passwordChar;
}
void TextBox::SetPasswordChar(std::string v) {
  Touch();
  p_.passwordChar = std::move(v);
}

// --- What a person does ---------------------------------------------------

void TextBox::Type(const std::string& text) {
  RequirePersonCanUse("type into");
  if (!Focus())
    return;
  const runtime::utf8::Characters chars = runtime::utf8::Decode(text);
  for (size_t i = 0; i < chars.codes.size(); ++i) {
    const char32_t c = chars.codes[i];
    // CR LF is one press of Enter: the CR is skipped and the LF is typed as CR, so "a\r\nb" makes
    // three presses.
    if (c == '\r' && i + 1 < chars.codes.size() && chars.codes[i + 1] == '\n')
      continue;
    // Checked before each character because a handler run by the previous one may have hidden the
    // form or moved the focus; the rest of the text is then dropped.
    if (!Parent().IsShown() || Parent().ActiveControl() != this)
      return;
    TypeCharacter(c == '\n' ? U'\r' : c);
  }
}

void TextBox::Replace(const std::string& text) {
  RequirePersonCanUse("type into");
  if (!Focus())
    return;
  p_.selStart = 0;
  p_.selLength = runtime::Len(p_.text);
  // Type would find no characters in an empty text and leave the old one, so the selection is
  // removed with the Delete key.
  if (text.empty()) {
    PressKey(vbKeyDelete);
    return;
  }
  Type(text);
}

void TextBox::TypeCharacter(char32_t c) {
  if (c == '\r') {
    Parent().PressKey(vbKeyReturn);
    return;
  }
  if (c == '\t') {
    Parent().PressKey(vbKeyTab);
    return;
  }
  // Letters and digits go as their keys; any other character as a character of its own.
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ') {
    // Letter keys carry the code of the capital: 'a' (97) becomes 65. Digits and space lie below
    // 'a' and are their own key codes.
    Parent().PressKey(static_cast<int32_t>(c >= 'a' ? c - 32 : c));
    return;
  }
  if (c >= 'A' && c <= 'Z') {
    Parent().PressKey(static_cast<int32_t>(c), vbShiftMask);
    return;
  }
  int32_t ascii = static_cast<int32_t>(c);
  Fire(OnKeyPress, ascii);
  // Looked at again after the handler: a 0 in ascii drops the character, and so does a focus that
  // has moved to another control.
  if (ascii != 0 && Parent().ActiveControl() == this)
    ApplyCharacter(ascii);
}

void TextBox::ApplyCharacter(int32_t keyAscii) {
  if (p_.locked)
    return;
  if (keyAscii == vbKeyBack) {
    // Without a selection, Backspace selects the character before the caret and deletes that:
    // "abc" with the caret at 2 becomes "ac" with the caret at 1. At position 0 the text stays
    // equal, so no OnChange follows.
    if (p_.selLength == 0 && p_.selStart > 0) {
      --p_.selStart;
      p_.selLength = 1;
    }
    InsertAtCaret("");
    return;
  }
  std::string inserted;
  if (keyAscii == vbKeyReturn) {
    if (!p_.multiLine)
      return;
    inserted = "\r\n";
  } else {
    runtime::utf8::Append(inserted, static_cast<char32_t>(keyAscii));
  }
  // The selected characters are about to go, so they do not count: with a limit of 5, "hello" with
  // two characters selected still takes one more (5 - 2 + 1 = 4).
  if (p_.maxLength > 0 &&
      runtime::Len(p_.text) - p_.selLength + runtime::Len(inserted) > p_.maxLength) {
    return;  // the box refuses the character, as it does on the screen
  }
  InsertAtCaret(inserted);
}

void TextBox::ApplyKey(int32_t keyCode, int32_t) {
  const int64_t length = runtime::Len(p_.text);
  switch (keyCode) {
    case vbKeyDelete:
      if (p_.locked)
        return;
      // Delete takes the character after the caret when nothing is selected; at the end of the
      // text it changes nothing.
      if (p_.selLength == 0 && p_.selStart < length)
        p_.selLength = 1;
      InsertAtCaret("");
      return;
    case vbKeyLeft:
      // The arrow keys work from selStart and drop the selection: with selStart 2 and selLength 3,
      // Left puts the caret at 1 and Right at 3. They work in a locked box too, as only Delete
      // checks for that.
      p_.selStart = std::max<int64_t>(0, p_.selStart - 1);
      p_.selLength = 0;
      return;
    case vbKeyRight:
      p_.selStart = std::min(length, p_.selStart + 1);
      p_.selLength = 0;
      return;
    case vbKeyHome:
      p_.selStart = 0;
      p_.selLength = 0;
      return;
    case vbKeyEnd:
      p_.selStart = length;
      p_.selLength = 0;
      return;
    default:
      return;
  }
}

std::string TextBox::DescribeValue() const {
  return "\"" + p_.text + "\"";
}

}  // namespace corvane::forms
