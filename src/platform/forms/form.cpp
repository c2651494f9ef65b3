// Form: loading and unloading, showing and hiding, activation and focus,
// keys pressed on the form, and the form's own properties.
#include "platform/forms/form.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/com/variant.h"
#include "platform/forms/apartment_forms.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control.h"
#include "platform/forms/control_array.h"
#include "platform/forms/control_dispatch.h"
#include "platform/forms/errors.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::forms {

namespace {

// Runs a form through its life: first use loads it, Display shows it and may run a modal loop, and
// UnloadWithMode takes it down. p_ holds the current properties and design_ the copy that each
// load restores. CurrentForms shares two lists between forms: loaded, which keeps its forms alive,
// and activation, whose last entry is the active form. Event handlers may hide or unload the very
// form they run in, so the flags are read again after events before the next step.
std::atomic<Hwnd> gNextHwnd{0x10000};

// The stand-in's window metrics (see the header).
constexpr int32_t kBorderWidth = 120;
constexpr int32_t kBorderHeight = 480;

}  // namespace

// The addition is atomic, so two threads cannot receive the same handle. The first one given is
// 0x10004; 0 means no owner in Display.
Hwnd NewWindowHandle() {
  return gNextHwnd += 4;
}  // as window handles go, multiples of 4

// lock() gives an empty pointer for a form that no shared_ptr owns or that is already being
// destroyed; the scope then holds nothing instead of throwing.
Form::EventScope::EventScope(const Form& form) : keep_(form.weak_from_this().lock()) {}
Form::EventScope::~EventScope() = default;

Form::Form(std::string name) : name_(std::move(name)), hwnd_(NewWindowHandle()) {
  p_.caption = name_;
}

Form::~Form() = default;

void FormDeleter::operator()(Form* form) const noexcept {
  // Set before Form_Terminate runs, so a property read there does not load the form again. Self()
  // would throw at that point, as the last reference is gone.
  form->terminating_ = true;
  try {
    form->Form_Terminate();
  } catch (...) {
    // Terminate runs as the form goes; nothing can take an error from it.
  }
  delete form;
}

// Loading puts a shared reference into the list of loaded forms, so a form that no shared_ptr owns
// is refused here.
std::shared_ptr<Form> Form::Self() {
  std::shared_ptr<Form> self = std::static_pointer_cast<Form>(weak_from_this().lock());
  if (!self) {
    throw UiScriptError("form " + name_ + " was not made by New or Default; it cannot be loaded");
  }
  return self;
}

// Takes the design snapshot once, from the controls and then the form. Later changes go to p_
// alone and are lost at the next load.
void Form::EndDesign() {
  if (designEnded_)
    return;
  for (Control* c : controls_)
    c->SaveDesign();
  design_ = p_;
  designEnded_ = true;
}

void Form::Touch() const {
  // Until the design ends, properties can be set without loading the form. Load sets loaded_
  // early, so a use of the form from inside Form_Load returns here instead of loading twice.
  if (!designEnded_ || loaded_ || terminating_)
    return;
  const_cast<Form*>(this)->Load();
}

Hwnd Form::hWnd() const {
  Touch();
  return hwnd_;
}

// --- Lifetime -------------------------------------------------------------

void Form::Load() {
  EndDesign();
  if (loaded_ || terminating_)
    return;
  std::shared_ptr<Form> self = Self();
  // Must come before the controls are restored and Form_Load runs, since their calls to Touch
  // would otherwise start another load.
  loaded_ = true;
  firstDisplay_ = true;
  visible_ = false;
  modal_ = false;
  owner_ = 0;
  active_ = nullptr;
  p_ = design_;
  for (Control* c : controls_)
    c->RestoreDesign();
  // This reference keeps a loaded form alive after its caller has dropped its own.
  CurrentForms().loaded.push_back(self);
  // A second loop, so that all controls have their design values back before the first FormLoaded
  // runs.
  for (Control* c : controls_)
    c->FormLoaded();
  FireForm([this] { Form_Load(); });
}

// Returns true when the form is not loaded afterwards, and false when a handler cancelled or an
// unload is already under way. The order is QueryUnload, owned forms, Unload, then the teardown,
// which no handler can cancel.
bool Form::UnloadWithMode(int32_t unloadMode) {
  if (!loaded_)
    return true;
  if (unloading_)
    return false;  // an Unload from inside QueryUnload or Unload
  // Erasing the form from the loaded list may drop the last other reference, and the host is still
  // called with the form after that.
  std::shared_ptr<Form> self = Self();
  unloading_ = true;
  // Clears the flag on each way out, exceptions included. Left set, it would make later unloads
  // return false at once.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{unloading_};

  bool cancel = false;
  FireForm([&] { Form_QueryUnload(cancel, unloadMode); });
  if (cancel)
    return false;
  // Forms this one owns close with it.
  for (const std::shared_ptr<Form>& other : LoadedForms()) {
    // loaded_ is tested for each form because closing an earlier one may have taken this one down
    // too.
    if (other.get() != this && other->loaded_ && other->owner_ == hwnd_) {
      other->UnloadWithMode(vbFormOwner);
    }
  }
  FireForm([&] { Form_Unload(cancel); });
  if (cancel)
    return false;

  const bool wasShown = visible_;
  visible_ = false;
  modal_ = false;
  // No Deactivate is raised on an unload, but the form that becomes active still gets Activate.
  LeaveActivation(false);
  for (Control* c : controls_)
    c->FormUnloaded();
  for (ControlArrayBase* a : arrays_)
    a->DropRuntimeElements();
  active_ = nullptr;
  loaded_ = false;
  auto& loaded = CurrentForms().loaded;
  loaded.erase(std::remove(loaded.begin(), loaded.end(), self), loaded.end());
  if (wasShown)
    CurrentUiHost().FormHidden(*this);
  return true;
}

void Form::Show(int32_t mode) {
  Display(mode, 0);
}

void Form::Show(int32_t mode, const Form& owner) {
  Display(mode, owner.hWnd());
}

void Form::Show(int32_t mode, Hwnd owner) {
  Display(mode, owner);
}

void Form::Display(int32_t mode, Hwnd owner) {
  if (mode != vbModeless && mode != vbModal)
    Raise(err::kInvalidProcedureCall, name_);
  std::shared_ptr<Form> self = Self();
  Load();
  // Form_Load may have unloaded the form again, and there is nothing to show then.
  if (!loaded_)
    return;  // Form_Load unloaded it
  if (mode == vbModal && visible_)
    Raise(err::kFormAlreadyDisplayed, name_);
  const bool wasVisible = visible_;
  visible_ = true;
  modal_ = mode == vbModal;
  // A form already visible keeps its owner when shown again without one; a new nonzero owner
  // replaces it.
  if (owner != 0 || !wasVisible)
    owner_ = owner;
  if (!wasVisible) {
    try {
      // The host is told only when the form goes from hidden to visible. If it throws, the flags
      // are put back so the form does not count as shown.
      CurrentUiHost().FormShown(*this, modal_, owner_);
    } catch (...) {
      visible_ = false;  // nothing could show it
      modal_ = false;
      throw;
    }
  }
  // The first display after each load raises Resize once, before Activate.
  if (firstDisplay_) {
    firstDisplay_ = false;
    FireForm([this] { Form_Resize(); });
  }
  // Asked again before each step, because the Resize or Activate handler may have hidden or
  // unloaded the form.
  if (IsShown())
    Activate();
  if (IsShown() && active_ == nullptr)
    GiveInitialFocus();
  if (mode != vbModal || !IsShownModally())
    return;
  try {
    CurrentUiHost().RunModal(*this);
  } catch (...) {
    // The loop failed (an unexpected window, a script error): leave no form
    // behind that claims to be shown modally.
    if (IsShownModally())
      AbortModal();
    throw;
  }
  // The modal loop may end only once the form is hidden or unloaded. Otherwise the caller would
  // carry on while the form still counted as modal.
  if (IsShownModally()) {
    AbortModal();
    throw UiScriptError("the UI host returned from the modal loop of " + name_ +
                        " while the form was still shown");
  }
}

void Form::Hide() {
  Touch();
  if (!loaded_ || !visible_)
    return;
  std::shared_ptr<Form> self = Self();
  visible_ = false;
  modal_ = false;
  LeaveActivation(true);
  CurrentUiHost().FormHidden(*this);
}

// Unlike Hide, raises no events and does not call the host, so no handler runs while an error is
// on its way out. The form stays loaded.
void Form::AbortModal() {
  visible_ = false;
  modal_ = false;
  auto& order = CurrentForms().activation;
  order.erase(std::remove(order.begin(), order.end(), this), order.end());
}

// Moves the form to the end of the order before any event fires. With A, B in the order,
// activating A gives B, A; then B gets Deactivate and A gets Activate.
void Form::Activate() {
  auto& order = CurrentForms().activation;
  if (!order.empty() && order.back() == this)
    return;
  Form* previous = order.empty() ? nullptr : order.back();
  order.erase(std::remove(order.begin(), order.end(), this), order.end());
  order.push_back(this);
  if (previous)
    previous->FireForm([previous] { previous->Form_Deactivate(); });
  FireForm([this] { Form_Activate(); });
}

void Form::LeaveActivation(bool raiseDeactivate) {
  auto& order = CurrentForms().activation;
  // Must be read before the erase. With A, B in the order, B leaving activates A, while A leaving
  // raises nothing.
  const bool wasActive = !order.empty() && order.back() == this;
  order.erase(std::remove(order.begin(), order.end(), this), order.end());
  if (!wasActive)
    return;
  if (raiseDeactivate)
    FireForm([this] { Form_Deactivate(); });
  if (!order.empty()) {
    Form* next = order.back();
    next->FireForm([next] { next->Form_Activate(); });
  }
}

// --- Focus ----------------------------------------------------------------

std::vector<Control*> Form::TabOrder() const {
  std::vector<Control*> order;
  for (Control* c : controls_) {
    if (c->CanHaveFocus() && c->c_.tabStop && c->IsEffectivelyVisible() &&
        c->IsEffectivelyEnabled()) {
      order.push_back(c);
    }
  }
  // The sort is stable, so controls with equal tab indexes keep the order in which they were
  // registered.
  std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
    return a->c_.tabIndex < b->c_.tabIndex;
  });
  return order;
}

void Form::GiveInitialFocus() {
  const std::vector<Control*> order = TabOrder();
  if (!order.empty())
    MoveFocus(order.front());
}

// Returns false only when the Validate handler cancels, and the focus then stays where it was.
bool Form::MoveFocus(Control* to) {
  Control* from = active_;
  if (from == to)
    return true;
  // The control receiving the focus decides whether Validate runs, so one with causesValidation
  // off can be reached from a field whose entry is not valid.
  if (from && to && to->c_.causesValidation) {
    bool cancel = false;
    from->Fire(from->OnValidate, cancel);
    if (cancel)
      return false;
  }
  active_ = to;
  if (from)
    from->Fire(from->OnLostFocus);
  // The LostFocus handler may have moved the focus elsewhere; the first target then gets no
  // GotFocus.
  if (to && active_ == to)
    to->Fire(to->OnGotFocus);
  return true;
}

void Form::PressTab(bool backwards) {
  RequireShown("press Tab on");
  const std::vector<Control*> order = TabOrder();
  if (order.empty())
    return;
  auto it = std::find(order.begin(), order.end(), active_);
  size_t at = it == order.end() ? 0 : static_cast<size_t>(it - order.begin());
  // Wraps at both ends: with 3 stops, going back from 0 gives (0 + 3 - 1) % 3 = 2. The size is
  // added first because size_t cannot go below 0. If the active control is not a stop, the first
  // stop is taken.
  size_t next = it == order.end() ? 0
                : backwards       ? (at + order.size() - 1) % order.size()
                                  : (at + 1) % order.size();
  MoveFocus(order[next]);
}

Control* Form::ActiveControl() const {
  Touch();
  return active_;
}

// --- Keys -----------------------------------------------------------------

namespace {

// The character a key gives, 0 for none (letters follow Shift).
int32_t CharacterOf(int32_t keyCode, int32_t shift) {
  // Key codes of letters are their capitals, and adding 32 gives the small letter: 65 for A
  // becomes 97 for a.
  if (keyCode >= 'A' && keyCode <= 'Z')
    return (shift & vbShiftMask) ? keyCode : keyCode + 32;
  if (keyCode >= '0' && keyCode <= '9')
    return keyCode;
  if (keyCode == vbKeySpace || keyCode == vbKeyBack || keyCode == vbKeyReturn)
    return keyCode;
  return 0;
}

bool Usable(const CommandButton* b) {
  return b && b->IsEffectivelyVisible() && b->IsEffectivelyEnabled();
}

}  // namespace

void Form::PressKey(int32_t keyCode, int32_t shift) {
  RequireShown("press a key on");
  // Handlers below may unload the form, and its fields are still read up to the KeyUp step.
  std::shared_ptr<Form> self = Self();
  if (keyCode == vbKeyTab) {
    PressTab((shift & vbShiftMask) != 0);
    return;
  }
  if (keyCode == vbKeyReturn) {
    // A focused command button takes Enter ahead of the default button.
    if (auto* focused = dynamic_cast<CommandButton*>(active_)) {
      focused->Click();
      return;
    }
    // The default and cancel buttons answer Enter and Esc where the focus
    // is: the focus does not move, so no Validate runs.
    if (CommandButton* d = DefaultButton(); Usable(d)) {
      static_cast<Control*>(d)->PersonClick();
      return;
    }
  }
  if (keyCode == vbKeyEscape) {
    if (CommandButton* c = CancelButton(); Usable(c)) {
      static_cast<Control*>(c)->PersonClick();
      return;
    }
  }
  Control* target = active_;
  int32_t code = keyCode;
  // With key preview the form sees each key before the control does. A handler that sets the code
  // to 0 keeps it from the control, and setting the character to 0 in KeyPress does the same for
  // the character.
  if (p_.keyPreview)
    FireForm([&] { Form_KeyDown(code, shift); });
  if (code != 0 && target)
    target->Fire(target->OnKeyDown, code, shift);
  if (code != 0) {
    int32_t ascii = CharacterOf(code, shift);
    if (ascii != 0) {
      if (p_.keyPreview)
        FireForm([&] { Form_KeyPress(ascii); });
      if (ascii != 0 && target)
        target->Fire(target->OnKeyPress, ascii);
      // The character goes in only if the focus has not moved during the handlers, so it cannot
      // land in a control that was just left.
      if (ascii != 0 && target && active_ == target)
        target->ApplyCharacter(ascii);
    }
    if (target && active_ == target && ascii == 0)
      target->ApplyKey(code, shift);
  }
  // Starts from the original key, so KeyUp is raised even when KeyDown set its code to 0.
  int32_t up = keyCode;
  if (p_.keyPreview)
    FireForm([&] { Form_KeyUp(up, shift); });
  if (up != 0 && target && loaded_)
    target->Fire(target->OnKeyUp, up, shift);
}

CommandButton* Form::DefaultButton() const {
  for (Control* c : controls_) {
    if (auto* b = dynamic_cast<CommandButton*>(c); b && b->p_.isDefault)
      return b;
  }
  return nullptr;
}

CommandButton* Form::CancelButton() const {
  for (Control* c : controls_) {
    if (auto* b = dynamic_cast<CommandButton*>(c); b && b->p_.isCancel)
      return b;
  }
  return nullptr;
}

// Leaves at most one default button on the form, which lets DefaultButton stop at the first it
// finds. Passing null clears them all.
void Form::ClearDefaultExcept(const CommandButton* keep) {
  for (Control* c : controls_) {
    if (auto* b = dynamic_cast<CommandButton*>(c); b && b != keep)
      b->p_.isDefault = false;
  }
}

void Form::ClearCancelExcept(const CommandButton* keep) {
  for (Control* c : controls_) {
    if (auto* b = dynamic_cast<CommandButton*>(c); b && b != keep)
      b->p_.isCancel = false;
  }
}

// --- What a person does ---------------------------------------------------

void Form::RequireShown(const char* action) const {
  if (!IsShown()) {
    throw UiScriptError(std::string("cannot ") + action + " form " + name_ + ": it is not shown");
  }
  if (const Form* above = ModalFormAbove()) {
    throw UiScriptError(std::string("cannot ") + action + " form " + name_ + ": the modal form " +
                        above->name_ + " is shown over it");
  }
}

// Looks only at forms later in the activation order. With A, modal B and C in it, A is blocked by
// B but C is not. A form that is not in the order is checked against the whole of it.
const Form* Form::ModalFormAbove() const {
  const auto& order = CurrentForms().activation;
  auto it = std::find(order.begin(), order.end(), this);
  for (it = it == order.end() ? order.begin() : std::next(it); it != order.end(); ++it) {
    if ((*it)->IsShownModally())
      return *it;
  }
  return nullptr;
}

void Form::CloseBox() {
  RequireShown("close");
  UnloadWithMode(vbFormControlMenu);
}

void Form::Click() {
  RequireShown("click");
  FireForm([this] { Form_Click(); });
}

void Form::MouseMove(int32_t button, int32_t shift, float x, float y) {
  RequireShown("move the mouse over");
  FireForm([&] { Form_MouseMove(button, shift, x, y); });
}

// --- Controls -------------------------------------------------------------

void Form::Register(Control* control) {
  controls_.push_back(control);
}

void Form::Unregister(Control* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  if (active_ == control)
    active_ = nullptr;
  // The design copy is cleared as well, or the next load would restore a pointer to a container
  // that has left the form.
  for (Control* c : controls_) {
    if (c->c_.container == control)
      c->c_.container = nullptr;
    if (c->cdesign_.container == control)
      c->cdesign_.container = nullptr;
  }
}

void Form::Register(ControlArrayBase* array) {
  arrays_.push_back(array);
}

void Form::Unregister(ControlArrayBase* array) {
  arrays_.erase(std::remove(arrays_.begin(), arrays_.end(), array), arrays_.end());
}

const std::vector<Control*>& Form::Controls() const {
  Touch();
  return controls_;
}

Control* Form::FindControl(const std::string& name, int32_t index) const {
  Touch();
  for (Control* c : controls_) {
    if (runtime::EqualsText(c->Name(), name) && c->Index() == index)
      return c;
  }
  return nullptr;
}

com::Variant Form::Invoke(std::string_view name, com::CallKind kind, std::span<com::Variant> args) {
  // On a property put the first argument may be the value being assigned, so it is not read as an
  // index.
  const bool indexed = !args.empty() && kind != com::CallKind::PropertyPut && args[0].IsNumber();
  const int32_t index = indexed ? runtime::CLng(args[0]) : -1;
  Control* plain = nullptr;
  for (Control* c : controls_) {
    if (!runtime::EqualsText(c->Name(), name))
      continue;
    if (c->Index() == index)
      return com::Variant(ControlObject(shared_from_this(), *c));
    // A control outside any array is remembered while the search goes on for an exact index. It
    // answers if no element matches, and the index is then not used.
    if (c->Index() < 0)
      plain = c;
  }
  if (plain)
    return com::Variant(ControlObject(shared_from_this(), *plain));
  return com::Object::Invoke(name, kind, args);
}

Control* ControlFromHwnd(Hwnd hwnd) {
  // These forms are loaded already, so Controls() starts no load that would change the list during
  // the loop.
  for (const auto& form : CurrentForms().loaded) {
    for (Control* c : form->Controls()) {
      if (c->hWnd() == hwnd)
        return c;
    }
  }
  return nullptr;
}

// --- Properties -----------------------------------------------------------

#define CORVANE_FORM_PROPERTY(Type, Get, Set, field) \
  Type Form::Get() const {                           \
    Touch();                                         \
    return p_.field;                                 \
  }                                                  \
  void Form::Set(Type v) {                           \
    Touch();                                         \
    p_.field = std::move(v);                         \
  }

// The setters load the form before they write. A load copies design_ over p_, so a value written
// first would be lost.
CORVANE_FORM_PROPERTY(bool, Enabled, SetEnabled, enabled)
CORVANE_FORM_PROPERTY(int32_t, MousePointer, SetMousePointer, mousePointer)
CORVANE_FORM_PROPERTY(PicturePtr, MouseIcon, SetMouseIcon, mouseIcon)
CORVANE_FORM_PROPERTY(PicturePtr, Icon, SetIcon, icon)
CORVANE_FORM_PROPERTY(PicturePtr, Picture, SetPicture, picture)
CORVANE_FORM_PROPERTY(uint32_t, BackColor, SetBackColor, backColor)
CORVANE_FORM_PROPERTY(uint32_t, ForeColor, SetForeColor, foreColor)
CORVANE_FORM_PROPERTY(bool, KeyPreview, SetKeyPreview, keyPreview)
CORVANE_FORM_PROPERTY(bool, TopMost, SetTopMost, topMost)
CORVANE_FORM_PROPERTY(int32_t, Left, SetLeft, left)
CORVANE_FORM_PROPERTY(int32_t, Top, SetTop, top)
#undef CORVANE_FORM_PROPERTY

const std::string& Form::Caption() const {
  Touch();
  return p_.caption;
}
void Form::SetCaption(std::string v) {
  Touch();
  p_.caption = std::move(v);
}
const std::string& Form::Tag() const {
  Touch();
  return p_.tag;
}
void Form::SetTag(std::string v) {
  Touch();
  p_.tag = std::move(v);
}
const forms::Font& Form::Font() const {
  Touch();
  return p_.font;
}
void Form::SetFont(const forms::Font& v) {
  Touch();
  p_.font = v;
}

bool Form::Visible() const {
  Touch();
  return visible_;
}

void Form::SetVisible(bool v) {
  if (v) {
    Show(vbModeless);
  } else {
    Hide();
  }
}

int32_t Form::Width() const {
  Touch();
  return p_.width;
}
int32_t Form::Height() const {
  Touch();
  return p_.height;
}

// Passes -1 for the height, which Move takes as leave unchanged.
void Form::SetWidth(int32_t v) {
  Move(Left(), Top(), v, -1);
}
void Form::SetHeight(int32_t v) {
  Move(Left(), Top(), -1, v);
}

void Form::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
  Touch();
  if (width < -1 || height < -1)
    Raise(err::kInvalidPropertyValue, name_);
  // Compared before the new sizes are stored. A move that changes only the position raises no
  // Resize.
  const bool resized = (width >= 0 && width != p_.width) || (height >= 0 && height != p_.height);
  p_.left = left;
  p_.top = top;
  if (width >= 0)
    p_.width = width;
  if (height >= 0)
    p_.height = height;
  if (resized && loaded_ && designEnded_)
    FireForm([this] { Form_Resize(); });
}

int32_t Form::ScaleMode() const {
  Touch();
  return p_.scaleMode;
}

void Form::SetScaleMode(int32_t v) {
  Touch();
  // TwipsPerUnit gives 0 for a mode it does not know. Refusing those here keeps the divisions by
  // the form's own scale away from zero.
  if (TwipsPerUnit(v) <= 0)
    Raise(err::kInvalidPropertyValue, name_);
  p_.scaleMode = v;
}

double Form::TwipsPerUnit(int32_t scaleMode) const {
  switch (scaleMode) {
    case vbTwips:
      return 1.0;
    case vbPoints:
      return 20.0;
    case vbPixels:
      return 15.0;
    case vbInches:
      return 1440.0;
    case vbMillimeters:
      return 1440.0 / 25.4;
    case vbCentimeters:
      return 1440.0 / 2.54;
    case vbHimetric:
      return 1440.0 / 2540.0;
    default:
      return 0.0;
  }
}

double Form::ScaleWidth() const {
  Touch();
  // The border is taken off first: a width of 3720 leaves 3600 twips, which is 240 pixels at 15
  // twips each. A form narrower than its border gives 0.
  return std::max(0, p_.width - kBorderWidth) / TwipsPerUnit(p_.scaleMode);
}

double Form::ScaleHeight() const {
  Touch();
  return std::max(0, p_.height - kBorderHeight) / TwipsPerUnit(p_.scaleMode);
}

double Form::ScaleX(double value, int32_t fromScale, int32_t toScale) const {
  Touch();
  // A negative target scale stands for the form's own. For example, 30 pixels to points is 30 * 15
  // / 20 = 22.5.
  if (toScale < 0)
    toScale = p_.scaleMode;
  const double from = TwipsPerUnit(fromScale), to = TwipsPerUnit(toScale);
  if (from <= 0 || to <= 0)
    Raise(err::kInvalidProcedureCall, name_);
  return value * from / to;
}

double Form::ScaleY(double value, int32_t fromScale, int32_t toScale) const {
  return ScaleX(value, fromScale, toScale);
}

double Form::TextWidth(const std::string& text) const {
  Touch();
  int64_t widest = 0;
  for (const std::string& line : runtime::Split(runtime::Replace(text, "\r\n", "\n"), "\n")) {
    widest = std::max(widest, runtime::Len(line));
  }
  // An estimate with one width for all characters: size 8.25 gives 104.775, rounded to 105 twips.
  // "Hello" is then 525 twips, or 35 pixels. The longest line decides.
  const double perCharacter = std::round(p_.font.size * 12.7);
  return static_cast<double>(widest) * perCharacter / TwipsPerUnit(p_.scaleMode);
}

double Form::TextHeight(const std::string& text) const {
  Touch();
  const auto lines = runtime::Split(runtime::Replace(text, "\r\n", "\n"), "\n");
  const double perLine = std::round(p_.font.size * 24.0);
  // Empty text still has the height of one line. At size 8.25 a line is 198 twips, so two lines
  // make 396.
  return static_cast<double>(std::max<size_t>(1, lines.size())) * perLine /
         TwipsPerUnit(p_.scaleMode);
}

void Form::Refresh() {
  Touch();
  ++refreshes_;
}

// --- Reports --------------------------------------------------------------

std::string Form::Describe() const {
  // Reads the fields directly, since Caption() would load a form that is only being reported on.
  std::string out = name_ + " \"" + p_.caption + "\"" +
                    (!loaded_           ? " (not loaded)"
                     : IsShownModally() ? " (modal)"
                     : visible_         ? " (shown)"
                                        : " (hidden)");
  for (const Control* c : controls_) {
    if (!c->IsEffectivelyVisible())
      continue;
    out += "\n    " + c->Describe();
  }
  return out;
}

}  // namespace corvane::forms
