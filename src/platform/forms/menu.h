// Menu: a menu of a form, as the form's menu editor makes it. A top-level
// menu holds commands (Menu controls made with it as their parent); a
// top-level menu that is not visible is offered only as a pop-up menu, by
// Form::PopupMenu.
//
// A pop-up goes through the UI host, which shows the commands (the captions
// of the visible ones, in order, the disabled ones marked) and tells which
// one the person chose, or that the menu was dismissed; the chosen
// command's Click runs before PopupMenu returns, as the platform's does.
// Scripts choose through ScriptedUiHost::OnPopupMenu.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace corvane::forms {

struct MenuProps {
  std::string caption;
  bool checked = false;
};

class Menu : public ControlWith<MenuProps> {
 public:
  // A top-level menu (parent nullptr) or a command of `parent`.
  Menu(Form& form, std::string name, Menu* parent = nullptr);
  std::string TypeName() const override { return "Menu"; }

  const std::string& Caption() const;
  void SetCaption(std::string v);
  bool Checked() const;
  void SetChecked(bool v);
  // The menu this command belongs to (nullptr for a top-level menu).
  Menu* ParentMenu() const { return parent_; }
  // The commands of a top-level menu, in the order made.
  const std::vector<Menu*>& Commands() const { return commands_; }
  // The command of that caption among the visible ones; nullptr if none.
  Menu* CommandByCaption(const std::string& caption) const;

 protected:
  std::string DescribeValue() const override;

 private:
  Menu* parent_ = nullptr;
  std::vector<Menu*> commands_;
};

}  // namespace corvane::forms
