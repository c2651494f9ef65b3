// TextBox: text entry.
//
// Setting Text from code raises Change when the text changes and puts the
// caret at the start; MaxLength limits only what a person types (text set
// by code is kept whole). A Locked box takes no typing. Enter in a
// multi-line box inserts a line break unless the form has a default button
// (which Enter presses instead). Positions count characters.
#pragma once

#include <string>

#include "platform/forms/control.h"

namespace corvane::forms {

struct TextBoxProps {
  std::string text;
  int64_t selStart = 0, selLength = 0;
  bool locked = false, multiLine = false;
  int32_t maxLength = 0;  // 0: no limit
  int32_t scrollBars = 0, alignment = 0;
  std::string passwordChar;
};

class TextBox : public ControlWith<TextBoxProps> {
 public:
  TextBox(Form& form, std::string name);
  std::string TypeName() const override { return "TextBox"; }
  bool CanHaveFocus() const override { return true; }

  const std::string& Text() const;
  void SetText(std::string v);
  // 0-based caret position and selection length, in characters; clamped to the text.
  int64_t SelStart() const;
  void SetSelStart(int64_t v);
  int64_t SelLength() const;
  void SetSelLength(int64_t v);
  std::string SelText() const;
  void SetSelText(const std::string& v);  // replaces the selection; raises Change
  bool Locked() const;
  void SetLocked(bool v);
  bool MultiLine() const;
  void SetMultiLine(bool v);  // at design only (382 at run time)
  int32_t MaxLength() const;
  void SetMaxLength(int32_t v);
  int32_t ScrollBars() const;
  void SetScrollBars(int32_t v);  // at design only
  const std::string& PasswordChar() const;
  void SetPasswordChar(std::string v);

  std::function<void()> OnChange;

  // A person types the text at the caret, key by key (KeyDown, KeyPress, KeyUp each).
  void Type(const std::string& text);
  // A person selects the whole text and types over it.
  void Replace(const std::string& text);

 protected:
  void ApplyKey(int32_t keyCode, int32_t shift) override;
  void ApplyCharacter(int32_t keyAscii) override;
  std::string DescribeValue() const override;

 private:
  void InsertAtCaret(const std::string& inserted);
  void TypeCharacter(char32_t c);
};

}  // namespace corvane::forms
