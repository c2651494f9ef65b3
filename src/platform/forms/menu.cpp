// Menu and the form's pop-up menus.
#include "platform/forms/menu.h"

#include <optional>
#include <utility>

#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/ui_host.h"

namespace corvane::forms {

// Builds a form's menus and runs a pop-up from request to click. A command made with a parent adds
// itself to that parent's list, so the order of construction is the order shown. PopupMenu offers
// the visible commands to the UI host by caption, then turns the caption that comes back into a
// command and runs its handler before returning.
Menu::Menu(Form& form, std::string name, Menu* parent)
    : ControlWith(form, std::move(name)), parent_(parent) {
  p_.caption = Name();
  if (parent_)
    parent_->commands_.push_back(this);
}

const std::string& Menu::Caption() const {
  Touch();
  return p_.caption;
}

void Menu::SetCaption(std::string v) {
  Touch();
  p_.caption = std::move(v);
}

bool Menu::Checked() const {
  Touch();
  return p_.checked;
}

void Menu::SetChecked(bool v) {
  Touch();
  p_.checked = v;
}

// Captions are compared exactly, and the earliest made wins when two visible commands share one.
Menu* Menu::CommandByCaption(const std::string& caption) const {
  for (Menu* command : commands_)
    if (command->Visible() && command->Caption() == caption)
      return command;
  return nullptr;
}

std::string Menu::DescribeValue() const {
  return "\"" + p_.caption + "\"";
}

void Form::PopupMenu(Menu& menu, int32_t /*flags*/, float x, float y) {
  if (&menu.Parent() != this || menu.Commands().empty())
    Raise(err::kInvalidProcedureCall, Name());
  if (!IsShown())
    Raise(err::kInvalidProcedureCall, Name());
  PopupMenuRequest request;
  request.form = Name();
  request.menu = menu.Name();
  request.x = x;
  request.y = y;
  request.owner = hWnd();
  for (Menu* command : menu.Commands()) {
    if (!command->Visible())
      continue;
    request.commands.push_back(command->Caption());
    if (!command->Enabled())
      request.disabled.push_back(command->Caption());
  }
  const std::optional<std::string> chosen = CurrentUiHost().PopupMenu(request);
  if (!chosen)
    return;
  Menu* command = menu.CommandByCaption(*chosen);
  // The host answers with a caption alone, which may name a disabled command or none, so both are
  // checked again here.
  if (command && command->Enabled() && command->OnClick) {
    EventScope scope(*this);
    // Calling a copy keeps the callable alive even if the handler assigns a new OnClick to its own
    // command.
    const auto handler = command->OnClick;
    handler();
  }
}

}  // namespace corvane::forms
