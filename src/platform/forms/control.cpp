// Control: the properties every control has, focus, and what a person does.
#include "platform/forms/control.h"

#include "platform/forms/apartment_forms.h"
#include "platform/forms/errors.h"

namespace corvane::forms {

Control::Control(Form& form, std::string name)
    : form_(&form), name_(std::move(name)), hwnd_(NewWindowHandle()) {
  // The count is read before Register, so the default tab index is the number of controls the form
  // already holds: the first control gets 0, the third gets 2.
  c_.tabIndex = static_cast<int32_t>(form.controls_.size());
  form.Register(this);
}

Control::~Control() {
  form_->Unregister(this);
}

void Control::Touch() const {
  form_->Touch();
}

bool Control::InDesign() const {
  return !form_->designEnded_;
}

void Control::RequireDesignTime() const {
  if (!InDesign())
    Raise(err::kCantSetAtRunTime, name_);
}

Hwnd Control::hWnd() const {
  Touch();
  return hwnd_;
}

// Generates the getter and setter of a property that accepts every value of its type. The setter
// must call Touch before it writes: Touch may load the form, and a load copies the design values
// over c_, which would wipe out a value stored earlier.
#define CORVANE_CONTROL_PROPERTY(Type, Get, Set, field) \
  Type Control::Get() const {                           \
    Touch();                                            \
    return c_.field;                                    \
  }                                                     \
  void Control::Set(Type v) {                           \
    Touch();                                            \
    c_.field = std::move(v);                            \
  }

CORVANE_CONTROL_PROPERTY(int32_t, Left, SetLeft, left)
CORVANE_CONTROL_PROPERTY(int32_t, Top, SetTop, top)
CORVANE_CONTROL_PROPERTY(uint32_t, ForeColor, SetForeColor, foreColor)
CORVANE_CONTROL_PROPERTY(uint32_t, BackColor, SetBackColor, backColor)
CORVANE_CONTROL_PROPERTY(int32_t, MousePointer, SetMousePointer, mousePointer)
CORVANE_CONTROL_PROPERTY(PicturePtr, MouseIcon, SetMouseIcon, mouseIcon)
CORVANE_CONTROL_PROPERTY(int32_t, TabIndex, SetTabIndex, tabIndex)
CORVANE_CONTROL_PROPERTY(bool, TabStop, SetTabStop, tabStop)
CORVANE_CONTROL_PROPERTY(bool, CausesValidation, SetCausesValidation, causesValidation)
#undef CORVANE_CONTROL_PROPERTY

int32_t Control::Width() const {
  Touch();
  return c_.width;
}
int32_t Control::Height() const {
  Touch();
  return c_.height;
}
void Control::SetWidth(int32_t v) {
  Touch();
  if (v < 0)
    Raise(err::kInvalidPropertyValue, name_);
  c_.width = v;
}
void Control::SetHeight(int32_t v) {
  Touch();
  if (v < 0)
    Raise(err::kInvalidPropertyValue, name_);
  c_.height = v;
}

void Control::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
  Touch();
  // -1 stands for a size to keep. Both sizes are checked before anything is stored, so a refused
  // call changes nothing: Move(100, 200, -1, 300) sets left, top and height and keeps the width,
  // while a height of -2 raises with the old position intact.
  if (width < -1 || height < -1)
    Raise(err::kInvalidPropertyValue, name_);
  c_.left = left;
  c_.top = top;
  if (width >= 0)
    c_.width = width;
  if (height >= 0)
    c_.height = height;
}

bool Control::Visible() const {
  Touch();
  return c_.visible;
}

// Clears the form's active control directly instead of through MoveFocus, so neither Validate nor
// LostFocus is raised from here.
void Control::SetVisible(bool v) {
  Touch();
  c_.visible = v;
  // A control that is hidden loses the focus, as it does on the screen.
  if (!v && form_->active_ == this)
    form_->active_ = nullptr;
}

bool Control::Enabled() const {
  Touch();
  return c_.enabled;
}

void Control::SetEnabled(bool v) {
  Touch();
  c_.enabled = v;
  if (!v && form_->active_ == this)
    form_->active_ = nullptr;
}

const std::string& Control::Tag() const {
  Touch();
  return c_.tag;
}
void Control::SetTag(std::string v) {
  Touch();
  c_.tag = std::move(v);
}
const std::string& Control::ToolTipText() const {
  Touch();
  return c_.toolTipText;
}
void Control::SetToolTipText(std::string v) {
  Touch();
  c_.toolTipText = std::move(v);
}

const forms::Font& Control::Font() const {
  Touch();
  return c_.font;
}
void Control::SetFont(forms::Font v) {
  Touch();
  c_.font = std::move(v);
}
bool Control::FontBold() const {
  return Font().bold;
}
void Control::SetFontBold(bool v) {
  Touch();
  c_.font.bold = v;
}
bool Control::FontUnderline() const {
  return Font().underline;
}
void Control::SetFontUnderline(bool v) {
  Touch();
  c_.font.underline = v;
}
const std::string& Control::FontName() const {
  return Font().name;
}
void Control::SetFontName(std::string v) {
  Touch();
  c_.font.name = std::move(v);
}
double Control::FontSize() const {
  return Font().size;
}
void Control::SetFontSize(double v) {
  Touch();
  if (v <= 0)
    Raise(err::kInvalidPropertyValue, name_);
  c_.font.size = v;
}

Control* Control::Container() const {
  Touch();
  return c_.container;
}

void Control::SetContainer(Control* container) {
  Touch();
  if (container != nullptr) {
    if (!container->IsContainer() || &container->Parent() != form_) {
      Raise(err::kInvalidPropertyValue, name_);
    }
    // The walk starts at the new container itself, which also catches a control put into itself.
    // If frame B sits in frame A, putting A into B visits B, then A, and raises. Refusing such
    // loops is what lets the other walks up the container chain end.
    for (Control* up = container; up != nullptr; up = up->c_.container) {
      if (up == this)
        Raise(err::kInvalidPropertyValue, name_);  // a container inside itself
    }
  }
  c_.container = container;
}

bool Control::IsEffectivelyVisible() const {
  for (const Control* c = this; c != nullptr; c = c->c_.container) {
    if (!c->c_.visible)
      return false;
  }
  return true;
}

bool Control::IsEffectivelyEnabled() const {
  if (!form_->p_.enabled)
    return false;
  for (const Control* c = this; c != nullptr; c = c->c_.container) {
    if (!c->c_.enabled)
      return false;
  }
  return true;
}

void Control::SetFocus() {
  Touch();
  if (!form_->IsShown() || !CanHaveFocus() || !IsEffectivelyVisible() || !IsEffectivelyEnabled()) {
    Raise(err::kInvalidProcedureCall, name_);
  }
  // The result is dropped: when a Validate handler keeps the focus where it was, code calling
  // SetFocus gets no error, whereas Focus returns false.
  form_->MoveFocus(this);
}

void Control::Refresh() {
  Touch();
  ++refreshes_;
}

void Control::ZOrder(int32_t position) {
  Touch();
  zorder_ = position;
}

// --- What a person does ---------------------------------------------------

void Control::RequirePersonCanUse(const char* action) const {
  // Elements of a control array share one name, so the index is added to tell them apart: element
  // 3 of cmdNav is reported as cmdNav(3). The first check below that fails gives the message.
  const std::string who = Index() >= 0 ? name_ + "(" + std::to_string(Index()) + ")" : name_;
  if (!form_->IsShown()) {
    throw UiScriptError(std::string("cannot ") + action + " " + who + ": its form " +
                        form_->Name() + " is not shown");
  }
  if (const Form* above = form_->ModalFormAbove()) {
    throw UiScriptError(std::string("cannot ") + action + " " + who + " on " + form_->Name() +
                        ": the modal form " + above->Name() + " is shown over it");
  }
  if (!IsEffectivelyVisible()) {
    throw UiScriptError(std::string("cannot ") + action + " " + who + " on " + form_->Name() +
                        ": it is not visible");
  }
  if (!IsEffectivelyEnabled()) {
    throw UiScriptError(std::string("cannot ") + action + " " + who + " on " + form_->Name() +
                        ": it is disabled");
  }
}

bool Control::Focus() {
  RequirePersonCanUse("focus");
  // True means that no Validate handler objected, not that the focus is here: a kind that takes no
  // focus also answers true.
  if (!CanHaveFocus())
    return true;
  return form_->MoveFocus(this);
}

void Control::Click() {
  RequirePersonCanUse("click");
  // If the focus is refused the sequence ends after MouseDown, so neither MouseUp nor the click
  // follows. This outer scope spans all the steps, on top of the one Fire opens for each handler.
  Form::EventScope keep(*form_);
  Fire(OnMouseDown, vbLeftButton, 0, 0.0f, 0.0f);
  if (CanHaveFocus() && !form_->MoveFocus(this))
    return;
  Fire(OnMouseUp, vbLeftButton, 0, 0.0f, 0.0f);
  PersonClick();
}

void Control::PersonClick() {
  Fire(OnClick);
}

void Control::DblClick() {
  Click();
  // The handlers of the first click may have hidden the control or its form; that ends the double
  // click quietly, since the action was possible when it began.
  if (!form_->IsShown() || !IsEffectivelyVisible())
    return;  // the click closed it
  Fire(OnDblClick);
}

void Control::MouseDown(int32_t button, int32_t shift, float x, float y) {
  RequirePersonCanUse("press the mouse on");
  Fire(OnMouseDown, button, shift, x, y);
}

void Control::MouseUp(int32_t button, int32_t shift, float x, float y) {
  RequirePersonCanUse("release the mouse on");
  Fire(OnMouseUp, button, shift, x, y);
}

void Control::MouseMove(int32_t button, int32_t shift, float x, float y) {
  // The mouse moves over disabled controls too; they raise nothing then.
  if (!form_->IsShown() || !IsEffectivelyVisible())
    RequirePersonCanUse("move the mouse over");
  if (!IsEffectivelyEnabled())
    return;
  Fire(OnMouseMove, button, shift, x, y);
}

void Control::PressKey(int32_t keyCode, int32_t shift) {
  RequirePersonCanUse("press a key on");
  // When a Validate handler refuses the focus, the key is dropped. A kind that takes no focus
  // skips this step, and its key goes to the form with the focus unchanged.
  if (CanHaveFocus() && !form_->MoveFocus(this))
    return;
  form_->PressKey(keyCode, shift);
}

void Control::ApplyKey(int32_t, int32_t) {}
void Control::ApplyCharacter(int32_t) {}

std::string Control::Describe() const {
  std::string out = TypeName() + " " + name_;
  if (index_ >= 0)
    out += "(" + std::to_string(index_) + ")";
  const std::string value = DescribeValue();
  if (!value.empty())
    out += " " + value;
  // This is the control's own flag; a disabled container or form does not show here.
  if (!c_.enabled)
    out += " [disabled]";
  return out;
}

// --- Design values --------------------------------------------------------

void Control::SaveDesign() {
  cdesign_ = c_;
}
// Replaces the whole of c_, so every common property changed at run time goes back, the container
// included. The refresh count and z-order lie outside c_ and keep their values.
void Control::RestoreDesign() {
  c_ = cdesign_;
}
// Takes the current properties, not the saved design ones; name, index, window handle and event
// handlers stay the new control's own. ControlArray::Load then hides the copy and gives it its own
// tab index.
void Control::CopyFrom(const Control& other) {
  c_ = other.c_;
}

}  // namespace corvane::forms
