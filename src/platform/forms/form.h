// Form: the base of every form of the add-in, with VB's forms semantics.
//
// A form is a class deriving from Form, named as the form is named
// ("frmWizard"); its controls are members, and its event procedures are the
// virtual Form_* members plus the handlers it assigns to its controls in its
// constructor. What the class constructor leaves in the controls and in the
// form's own properties is the design; every Load restores it, while the
// class's member variables keep their values across Unload, as VB's do.
//
// Lifetime, as in VB:
// - A form object is made by New<T>() or is the apartment's default instance,
//   Default<T>(); making it raises Initialize. Touching a member variable
//   does not load the form; touching a control or a form property, Load,
//   Show or Hide loads it (Load raises Form_Load).
// - While loaded, the runtime holds the form (the Forms collection), so
//   dropping every other reference does not unload it.
// - Unload raises QueryUnload (with who is closing it) and Unload, either of
//   which may cancel; then the controls go back to the design and runtime
//   array elements are gone. When nothing holds the form any longer it is
//   destroyed and raises Terminate. Unloading from inside the form's own
//   event is safe: the running event keeps the form alive until it returns.
// - Show vbModal returns when the form is hidden or unloaded; the current
//   UiHost runs the modal loop (the person). Modal forms nest.
//
// Measures are twips. Text metrics are deterministic: a character is
// FontSize x 12.7 twips wide (105 twips at 8.25 points) and a line is
// FontSize x 24 twips high; a pixel is 15 twips. The client area is the form
// less 120 twips of width and 480 of height (borders and title bar).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/com/object.h"
#include "platform/forms/constants.h"
#include "platform/forms/font.h"
#include "platform/forms/picture.h"

namespace corvane::forms {

class Control;
class CommandButton;
class ControlArrayBase;
class Menu;
using Hwnd = int64_t;

class Form : public com::Object {
 public:
  explicit Form(std::string name);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // The form's name; also its TypeName.
  const std::string& Name() const { return name_; }
  std::string TypeName() const override { return name_; }
  // A late-bound caller reaches the form's controls by name (an element of
  // a control array with its index as the argument): the result is the
  // control's object (control_dispatch.h). Other names raise 438. Finding
  // the control does not load the form; using it does.
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  // --- Lifetime -----------------------------------------------------------
  void Load();
  // Unload with the mode of code (vbFormCode); false when QueryUnload or
  // Unload cancelled it.
  bool Unload() { return UnloadWithMode(vbFormCode); }
  bool UnloadWithMode(int32_t unloadMode);
  void Show(int32_t mode = vbModeless);
  void Show(int32_t mode, const Form& owner);
  void Show(int32_t mode, Hwnd owner);
  void Hide();
  // Pops up `menu` at (x, y) (the form's scale; defaults: the mouse) and
  // returns once the person chose one of its commands, whose Click has run
  // then, or dismissed it (see menu.h). flags: the platform's pop-up flags,
  // kept for the host.
  void PopupMenu(Menu& menu, int32_t flags = 0, float x = -1, float y = -1);

  // State, without loading the form.
  bool IsLoaded() const { return loaded_; }
  bool IsShown() const { return loaded_ && visible_; }
  bool IsShownModally() const { return loaded_ && visible_ && modal_; }
  Hwnd OwnerHwnd() const { return owner_; }
  Hwnd hWnd() const;

  // --- Properties (each loads the form) ----------------------------------
  const std::string& Caption() const;
  void SetCaption(std::string v);
  bool Visible() const;
  void SetVisible(bool v);  // True shows modeless, False hides
  bool Enabled() const;
  void SetEnabled(bool v);
  const std::string& Tag() const;
  void SetTag(std::string v);
  int32_t MousePointer() const;
  void SetMousePointer(int32_t v);
  PicturePtr MouseIcon() const;
  void SetMouseIcon(PicturePtr v);
  PicturePtr Icon() const;
  void SetIcon(PicturePtr v);
  PicturePtr Picture() const;
  void SetPicture(PicturePtr v);
  uint32_t BackColor() const;
  void SetBackColor(uint32_t v);
  uint32_t ForeColor() const;
  void SetForeColor(uint32_t v);
  const forms::Font& Font() const;
  void SetFont(const forms::Font& v);
  bool KeyPreview() const;
  void SetKeyPreview(bool v);
  // Shown above every other window (what SetWindowPos with HWND_TOPMOST does).
  bool TopMost() const;
  void SetTopMost(bool v);

  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void SetLeft(int32_t v);
  void SetTop(int32_t v);
  void SetWidth(int32_t v);  // raises Resize when the size changes while loaded
  void SetHeight(int32_t v);
  void Move(int32_t left, int32_t top, int32_t width = -1, int32_t height = -1);
  int32_t ScaleMode() const;
  void SetScaleMode(int32_t v);  // vbTwips, vbPoints, vbPixels, ...; 380 for others
  double ScaleWidth() const;     // the client area in ScaleMode units
  double ScaleHeight() const;
  // Converts between scale modes (VB's default source is vbHimetric).
  double ScaleX(double value, int32_t fromScale = vbHimetric, int32_t toScale = -1) const;
  double ScaleY(double value, int32_t fromScale = vbHimetric, int32_t toScale = -1) const;
  // In ScaleMode units, with the form's font; the widest line of the text.
  double TextWidth(const std::string& text) const;
  double TextHeight(const std::string& text) const;
  void Refresh();
  int32_t RefreshCount() const { return refreshes_; }

  // The controls in declaration order, runtime array elements last (0-based, as VB's).
  const std::vector<Control*>& Controls() const;
  // By name and, for an array element, index; nullptr when there is none.
  Control* FindControl(const std::string& name, int32_t index = -1) const;
  Control* ActiveControl() const;
  // The default (Enter) and cancel (Esc) buttons, nullptr when none.
  CommandButton* DefaultButton() const;
  CommandButton* CancelButton() const;

  // --- What a person does ------------------------------------------------
  // The title bar's close box: QueryUnload with vbFormControlMenu.
  void CloseBox();
  // A key pressed with the focus where it is: Enter and Esc press the default
  // and cancel buttons, Tab moves the focus, others go to KeyPreview and the
  // active control.
  void PressKey(int32_t keyCode, int32_t shift = 0);
  void PressEnter() { PressKey(vbKeyReturn); }
  void PressEscape() { PressKey(vbKeyEscape); }
  void PressTab(bool backwards = false);
  void Click();
  void MouseMove(int32_t button = 0, int32_t shift = 0, float x = 0, float y = 0);
  // Throws UiScriptError unless a person can reach the form: it is shown and
  // no modal form is shown over it.
  void RequireShown(const char* action) const;
  // The modal form shown over this one (activated after it), or nullptr.
  const Form* ModalFormAbove() const;

  // Lines describing the form and its visible controls, for reports.
  std::string Describe() const;

  // Keeps a form alive and counts the depth of running events.
  class EventScope {
   public:
    explicit EventScope(const Form& form);
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

   private:
    std::shared_ptr<const com::Object> keep_;
  };

 protected:
  // Event procedures.
  virtual void Form_Initialize() {}
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_Resize() {}
  virtual void Form_QueryUnload(bool& /*cancel*/, int32_t /*unloadMode*/) {}
  virtual void Form_Unload(bool& /*cancel*/) {}
  virtual void Form_Terminate() {}
  virtual void Form_KeyDown(int32_t& /*keyCode*/, int32_t /*shift*/) {}
  virtual void Form_KeyPress(int32_t& /*keyAscii*/) {}
  virtual void Form_KeyUp(int32_t& /*keyCode*/, int32_t /*shift*/) {}
  virtual void Form_Click() {}
  virtual void Form_MouseMove(int32_t /*button*/, int32_t /*shift*/, float /*x*/, float /*y*/) {}

 private:
  friend class Control;
  friend class ControlArrayBase;
  friend class CommandButton;
  template <class T, class... A>
  friend std::shared_ptr<T> New(A&&... args);
  friend struct FormDeleter;

  struct Props {
    std::string caption;
    bool enabled = true;
    std::string tag;
    int32_t mousePointer = vbDefault;
    PicturePtr mouseIcon, icon, picture;
    uint32_t backColor = vbButtonFace, foreColor = vbButtonText;
    forms::Font font;
    bool keyPreview = false;
    bool topMost = false;
    int32_t left = 0, top = 0, width = 4800, height = 3600;
    int32_t scaleMode = vbTwips;
  };

  void Touch() const;
  void EndDesign();
  std::shared_ptr<Form> Self();
  template <class F>
  void FireForm(F&& procedure);
  void Display(int32_t mode, Hwnd owner);
  void Activate();
  void LeaveActivation(bool raiseDeactivate);
  void GiveInitialFocus();
  // Moves the focus; false when a Validate of the control losing it cancelled.
  bool MoveFocus(Control* to);
  std::vector<Control*> TabOrder() const;
  void Register(Control* control);
  void Unregister(Control* control);
  void Register(ControlArrayBase* array);
  void Unregister(ControlArrayBase* array);
  void ClearDefaultExcept(const CommandButton* keep);
  void ClearCancelExcept(const CommandButton* keep);
  void AbortModal();
  double TwipsPerUnit(int32_t scaleMode) const;

  std::string name_;
  Props p_, design_;
  bool designEnded_ = false;
  bool loaded_ = false;
  bool unloading_ = false;
  bool terminating_ = false;
  bool visible_ = false;
  bool modal_ = false;
  bool firstDisplay_ = true;
  Hwnd owner_ = 0;
  Hwnd hwnd_;
  int32_t refreshes_ = 0;
  Control* active_ = nullptr;
  std::vector<Control*> controls_;
  std::vector<ControlArrayBase*> arrays_;
};

// Destroys a form made by New or Default, raising Terminate first.
struct FormDeleter {
  void operator()(Form* form) const noexcept;
};

// VB's New: a fresh instance (not loaded), its design ended, Initialize raised.
template <class T, class... A>
std::shared_ptr<T> New(A&&... args) {
  std::shared_ptr<T> form(new T(std::forward<A>(args)...), FormDeleter{});
  Form& base = *form;  // the event procedures are reached through the base
  base.EndDesign();
  base.FireForm([&base] { base.Form_Initialize(); });
  return form;
}

template <class F>
void Form::FireForm(F&& procedure) {
  EventScope scope(*this);
  procedure();
}

namespace detail {
std::shared_ptr<Form>& DefaultSlot(std::type_index type);
}  // namespace detail

// The apartment's default instance of a form class ("frmWizard" in VB code),
// made on first use (not loaded).
template <class T>
T& Default() {
  if (const std::shared_ptr<Form>& slot = detail::DefaultSlot(typeid(T))) {
    return static_cast<T&>(*slot);
  }
  // Initialize may reach other default instances, so look the slot up again after it.
  std::shared_ptr<T> made = New<T>();
  std::shared_ptr<Form>& slot = detail::DefaultSlot(typeid(T));
  if (!slot)
    slot = std::move(made);
  return static_cast<T&>(*slot);
}
// Whether the apartment has a default instance of T now.
template <class T>
bool HasDefault() {
  return detail::DefaultSlot(typeid(T)) != nullptr;
}
// Set frmX = Nothing: drops the default instance; a loaded form stays loaded
// (and is destroyed when it is unloaded).
template <class T>
void ReleaseDefault() {
  // Moved out first: the form's Terminate may reach other default instances.
  std::shared_ptr<Form> gone = std::move(detail::DefaultSlot(typeid(T)));
}
// Drops every default instance of the current apartment.
void ReleaseAllDefaults();
// The apartment's default instance whose form has that name, if it exists
// (none is made).
Form* FindDefault(const std::string& name);

// The loaded forms of the current apartment, in load order (VB's Forms).
std::vector<std::shared_ptr<Form>> LoadedForms();
// The active form (the last one activated that is still shown), or nullptr.
Form* ActiveForm();
// VB's Screen.MousePointer: the pointer over every form of the apartment
// (vbHourglass while a long task runs), vbDefault to give each form its own.
int32_t ScreenMousePointer();
void SetScreenMousePointer(int32_t pointer);
// The loaded form of the current apartment with that window handle, or nullptr.
Form* FormFromHwnd(Hwnd hwnd);
// The control of a loaded form with that window handle, or nullptr.
Control* ControlFromHwnd(Hwnd hwnd);

}  // namespace corvane::forms
