// CommandButton, CheckBox and OptionButton.
#include "platform/forms/buttons.h"

#include "platform/forms/errors.h"

namespace corvane::forms {

namespace {
std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}
}  // namespace

// --- CommandButton --------------------------------------------------------

CommandButton::CommandButton(Form& form, std::string name) : ControlWith(form, std::move(name)) {
  // The parameter was moved into the base, so the default caption comes from Name().
  p_.caption = Name();
}

const std::string& CommandButton::Caption() const {
  Touch();
  return p_.caption;
}
void CommandButton::SetCaption(std::string v) {
  Touch();
  p_.caption = std::move(v);
}
bool CommandButton::Default() const {
  Touch();
  return p_.isDefault;
}
void CommandButton::SetDefault(bool v) {
  Touch();
  // Clearing the other buttons first keeps at most one default on the form. Setting False picks no
  // replacement, so the form can be left without one.
  if (v)
    Parent().ClearDefaultExcept(this);
  p_.isDefault = v;
}
bool CommandButton::Cancel() const {
  Touch();
  return p_.isCancel;
}
void CommandButton::SetCancel(bool v) {
  Touch();
  if (v)
    Parent().ClearCancelExcept(this);
  p_.isCancel = v;
}
int32_t CommandButton::Style() const {
  Touch();
  return p_.style;
}
void CommandButton::SetStyle(int32_t v) {
  // Calls RequireDesignTime() where the other setters call Touch(): the style is part of the
  // design, not something to change while running.
  RequireDesignTime();
  p_.style = v;
}
PicturePtr CommandButton::Picture() const {
  Touch();
  return p_.picture;
}
void CommandButton::SetPicture(PicturePtr v) {
  Touch();
  p_.picture = std::move(v);
}

// No value is stored. True raises Click each time it is assigned, even twice in a row, and False
// does nothing.
void CommandButton::SetValue(bool v) {
  Touch();
  if (v)
    Fire(OnClick);
}

void CommandButton::ApplyKey(int32_t keyCode, int32_t) {
  if (keyCode == vbKeySpace)
    PersonClick();
}

void CommandButton::ApplyCharacter(int32_t keyAscii) {
  // vbKeySpace is 32, which is also the character code of a space, so the key constant can be
  // compared with a character here.
  if (keyAscii == vbKeySpace)
    PersonClick();
}

// A default button captioned OK gives "OK" [default]; a button holding both roles lists default
// before cancel.
std::string CommandButton::DescribeValue() const {
  std::string out = Quoted(p_.caption);
  if (p_.isDefault)
    out += " [default]";
  if (p_.isCancel)
    out += " [cancel]";
  return out;
}

// --- CheckBox -------------------------------------------------------------

CheckBox::CheckBox(Form& form, std::string name) : ControlWith(form, std::move(name)) {
  p_.caption = Name();
}

const std::string& CheckBox::Caption() const {
  Touch();
  return p_.caption;
}
void CheckBox::SetCaption(std::string v) {
  Touch();
  p_.caption = std::move(v);
}
int32_t CheckBox::Value() const {
  Touch();
  return p_.value;
}

void CheckBox::SetValue(int32_t v) {
  Touch();
  if (v != vbUnchecked && v != vbChecked && v != vbGrayed)
    Raise(err::kInvalidPropertyValue, Name());
  // Assigning the current value ends here, so it raises no Click.
  if (v == p_.value)
    return;
  // Stored before the event fires, so a Click handler that reads Value sees the new state. In
  // design the value changes silently.
  p_.value = v;
  if (!InDesign())
    Fire(OnClick);
}

// SetValue() raises the Click, so none is fired here. The new value always differs from the old
// one, so outside design a click never goes unreported.
void CheckBox::PersonClick() {
  // A click checks an unchecked or grey box and clears a checked one.
  SetValue(p_.value == vbChecked ? vbUnchecked : vbChecked);
}

void CheckBox::ApplyCharacter(int32_t keyAscii) {
  if (keyAscii == vbKeySpace)
    PersonClick();
}

std::string CheckBox::DescribeValue() const {
  return Quoted(p_.caption) + " = " + std::to_string(p_.value);
}

// --- OptionButton ---------------------------------------------------------

OptionButton::OptionButton(Form& form, std::string name) : ControlWith(form, std::move(name)) {
  p_.caption = Name();
}

const std::string& OptionButton::Caption() const {
  Touch();
  return p_.caption;
}
void OptionButton::SetCaption(std::string v) {
  Touch();
  p_.caption = std::move(v);
}
bool OptionButton::Value() const {
  Touch();
  return p_.value;
}

void OptionButton::SetValue(bool v) {
  Touch();
  // Clearing touches neither the group nor the event, so a group can end up with nothing selected.
  if (!v) {
    p_.value = false;
    return;
  }
  Select();
}

void OptionButton::Select() {
  // Taken before p_.value is overwritten, since it decides whether Click fires at the end.
  const bool changed = !p_.value;
  for (Control* c : Parent().Controls()) {
    auto* other = dynamic_cast<OptionButton*>(c);
    // Only buttons with the same container are cleared, so a choice inside a frame leaves those
    // directly on the form alone. Their fields are written directly and they raise no event: if A
    // is selected and B is chosen, A becomes False silently and only B raises Click.
    if (other && other != this && other->Container() == Container())
      other->p_.value = false;
  }
  // The whole group is consistent before the handler runs. Selecting the selected button again
  // repeats the clearing but raises nothing.
  p_.value = true;
  if (changed && !InDesign())
    Fire(OnClick);
}

void OptionButton::PersonClick() {
  Select();
}

std::string OptionButton::DescribeValue() const {
  return Quoted(p_.caption) + (p_.value ? " = True" : " = False");
}

}  // namespace corvane::forms
