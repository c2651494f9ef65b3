// CommandButton, CheckBox and OptionButton.
//
// Setting a CheckBox's or an OptionButton's Value from code raises Click
// exactly as a person's click does, and only when the value changes. Option
// buttons form a group per container (the form, a frame, a picture box):
// selecting one clears the others of its group. One button of a form can be
// the Default (Enter) and one the Cancel (Esc) button; making one so clears
// the others.
#pragma once

#include <string>

#include "platform/forms/control.h"

namespace corvane::forms {

struct CommandButtonProps {
  std::string caption;
  bool isDefault = false;
  bool isCancel = false;
  int32_t style = 0;  // 0 standard, 1 graphical
  PicturePtr picture;
};

class CommandButton : public ControlWith<CommandButtonProps> {
 public:
  CommandButton(Form& form, std::string name);
  std::string TypeName() const override { return "CommandButton"; }
  bool CanHaveFocus() const override { return true; }

  const std::string& Caption() const;
  void SetCaption(std::string v);
  bool Default() const;
  void SetDefault(bool v);
  bool Cancel() const;
  void SetCancel(bool v);
  int32_t Style() const;
  void SetStyle(int32_t v);
  PicturePtr Picture() const;
  void SetPicture(PicturePtr v);
  // Value = True in code clicks the button.
  void SetValue(bool v);

 protected:
  void ApplyKey(int32_t keyCode, int32_t shift) override;
  void ApplyCharacter(int32_t keyAscii) override;
  std::string DescribeValue() const override;

 private:
  friend class Form;
};

struct CheckBoxProps {
  std::string caption;
  int32_t value = vbUnchecked;
  int32_t alignment = 0;
  int32_t style = 0;
};

class CheckBox : public ControlWith<CheckBoxProps> {
 public:
  CheckBox(Form& form, std::string name);
  std::string TypeName() const override { return "CheckBox"; }
  bool CanHaveFocus() const override { return true; }

  const std::string& Caption() const;
  void SetCaption(std::string v);
  // vbUnchecked 0, vbChecked 1, vbGrayed 2; other values raise 380. A change raises Click.
  int32_t Value() const;
  void SetValue(int32_t v);

 protected:
  void PersonClick() override;
  void ApplyCharacter(int32_t keyAscii) override;
  std::string DescribeValue() const override;
};

struct OptionButtonProps {
  std::string caption;
  bool value = false;
  int32_t style = 0;
};

class OptionButton : public ControlWith<OptionButtonProps> {
 public:
  OptionButton(Form& form, std::string name);
  std::string TypeName() const override { return "OptionButton"; }
  bool CanHaveFocus() const override { return true; }

  const std::string& Caption() const;
  void SetCaption(std::string v);
  bool Value() const;
  // True selects this one, clears the rest of its group and raises Click
  // when it was not selected; False only clears it.
  void SetValue(bool v);

 protected:
  void PersonClick() override;
  std::string DescribeValue() const override;

 private:
  void Select();
};

}  // namespace corvane::forms
