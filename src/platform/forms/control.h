// Control: what every control of a form has.
//
// A control is a member of its form's class, constructed with the form and
// its name, so the form knows its controls in declaration order (the order
// of the Controls collection). The properties set while the form's class is
// being constructed are the control's design values; every Load puts them
// back. Reading or setting any property loads the form first, as touching a
// control does in VB.
//
// Three ways in:
// - properties and methods, used by the form's own code and the add-in
//   (SetCaption, SetFocus, ...);
// - event handlers (OnClick, OnKeyDown, ...), which the form's class assigns
//   in its constructor; one handler per event, as in VB;
// - what a person at the screen does (Click, DblClick, MouseMove, ...), used
//   by scripts: these check that a person could do it (the form is shown, the
//   control is visible and enabled) and raise the events in the platform's
//   order, moving the focus first where a click would.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/constants.h"
#include "platform/forms/font.h"
#include "platform/forms/picture.h"

namespace corvane::forms {

class Form;

using Hwnd = int64_t;

class Control {
 public:
  Control(Form& form, std::string name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // "CommandButton", "ListView", ... as VB's TypeName reports.
  virtual std::string TypeName() const = 0;
  const std::string& Name() const { return name_; }
  // The index within its control array, -1 for a control that is in none.
  int32_t Index() const { return index_; }
  Form& Parent() const { return *form_; }
  Hwnd hWnd() const;

  // Geometry in twips, relative to the container.
  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void SetLeft(int32_t v);
  void SetTop(int32_t v);
  void SetWidth(int32_t v);
  void SetHeight(int32_t v);
  void Move(int32_t left, int32_t top, int32_t width = -1, int32_t height = -1);

  bool Visible() const;
  void SetVisible(bool v);
  bool Enabled() const;
  void SetEnabled(bool v);
  const std::string& Tag() const;
  void SetTag(std::string v);
  const std::string& ToolTipText() const;
  void SetToolTipText(std::string v);
  uint32_t ForeColor() const;
  void SetForeColor(uint32_t v);
  uint32_t BackColor() const;
  void SetBackColor(uint32_t v);
  const forms::Font& Font() const;
  void SetFont(forms::Font v);
  bool FontBold() const;
  void SetFontBold(bool v);
  bool FontUnderline() const;
  void SetFontUnderline(bool v);
  const std::string& FontName() const;
  void SetFontName(std::string v);
  double FontSize() const;
  void SetFontSize(double v);
  int32_t MousePointer() const;
  void SetMousePointer(int32_t v);
  PicturePtr MouseIcon() const;
  void SetMouseIcon(PicturePtr v);
  int32_t TabIndex() const;
  void SetTabIndex(int32_t v);
  bool TabStop() const;
  void SetTabStop(bool v);
  bool CausesValidation() const;
  void SetCausesValidation(bool v);

  // The frame or picture box holding the control; nullptr for the form.
  // Setting a control that is no container raises 380.
  Control* Container() const;
  void SetContainer(Control* container);
  virtual bool IsContainer() const { return false; }
  // Visible and enabled together with every container up to the form.
  bool IsEffectivelyVisible() const;
  bool IsEffectivelyEnabled() const;
  // Whether a control of this kind can take the focus at all.
  virtual bool CanHaveFocus() const { return false; }

  // Moves the focus here (Validate and LostFocus of the control that had it,
  // then GotFocus). Raises 5 when the form is not shown or the control is
  // hidden, disabled or of a kind that takes no focus, as the platform does.
  void SetFocus();
  void Refresh();
  int32_t RefreshCount() const { return refreshes_; }
  void ZOrder(int32_t position = 0);
  int32_t ZOrderPosition() const { return zorder_; }

  // Event handlers.
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void(int32_t button, int32_t shift, float x, float y)> OnMouseDown;
  std::function<void(int32_t button, int32_t shift, float x, float y)> OnMouseUp;
  std::function<void(int32_t button, int32_t shift, float x, float y)> OnMouseMove;
  std::function<void()> OnGotFocus;
  std::function<void()> OnLostFocus;
  std::function<void(int32_t& keyCode, int32_t shift)> OnKeyDown;
  std::function<void(int32_t& keyAscii)> OnKeyPress;
  std::function<void(int32_t& keyCode, int32_t shift)> OnKeyUp;
  std::function<void(bool& cancel)> OnValidate;

  // What a person does. Each throws UiScriptError when a person could not do it.
  void Click();
  void DblClick();
  void MouseDown(int32_t button = vbLeftButton, int32_t shift = 0, float x = 0, float y = 0);
  void MouseUp(int32_t button = vbLeftButton, int32_t shift = 0, float x = 0, float y = 0);
  void MouseMove(int32_t button = 0, int32_t shift = 0, float x = 0, float y = 0);
  // Clicks into the control or tabs to it; false when a Validate kept the focus away.
  bool Focus();
  // A key pressed while this control has the focus (it takes the focus first).
  void PressKey(int32_t keyCode, int32_t shift = 0);

  // One line for reports: `CommandButton cmdOK(2) "&OK" [disabled]`.
  virtual std::string Describe() const;

 protected:
  // Loads the form when it is not loaded (after its design has ended).
  void Touch() const;
  // Throws UiScriptError unless a person could act on this control now.
  void RequirePersonCanUse(const char* action) const;
  // Raises 382 unless the form's class is still being constructed.
  void RequireDesignTime() const;
  bool InDesign() const;

  // Calls a handler, if one is assigned, inside an event of the form.
  template <class F, class... A>
  void Fire(const F& handler, A&&... args) const;

  // The person's click after the focus moved here: raises the events.
  virtual void PersonClick();
  // The effect of a key after KeyDown (arrows in a list, Space on a button).
  virtual void ApplyKey(int32_t keyCode, int32_t shift);
  // The effect of a character after KeyPress (a text box inserts it).
  virtual void ApplyCharacter(int32_t keyAscii);
  // Text of Describe after the name: the caption, text or value.
  virtual std::string DescribeValue() const { return ""; }

  // Design values: saved when the form's design ends, restored by every Load;
  // copied from another control of the same kind for a new array element.
  virtual void SaveDesign();
  virtual void RestoreDesign();
  virtual void CopyFrom(const Control& other);
  // The form was loaded or unloaded (timers start and stop).
  virtual void FormLoaded() {}
  virtual void FormUnloaded() {}

 private:
  friend class Form;
  template <class T>
  friend class ControlArray;

  struct Common {
    int32_t left = 0, top = 0, width = 1215, height = 495;
    bool visible = true, enabled = true;
    std::string tag, toolTipText;
    uint32_t foreColor = vbButtonText, backColor = vbButtonFace;
    forms::Font font;
    int32_t mousePointer = vbDefault;
    PicturePtr mouseIcon;
    int32_t tabIndex = 0;
    bool tabStop = true, causesValidation = true;
    Control* container = nullptr;
  };

  Form* form_;
  std::string name_;
  int32_t index_ = -1;
  Hwnd hwnd_;
  int32_t refreshes_ = 0;
  int32_t zorder_ = 0;
  Common c_, cdesign_;
};

// A control kind's own properties, kept as a Props value so that design
// values, restoring and copying need no code of their own.
template <class Props>
class ControlWith : public Control {
 public:
  using Control::Control;

 protected:
  void SaveDesign() override {
    Control::SaveDesign();
    design_ = p_;
  }
  void RestoreDesign() override {
    Control::RestoreDesign();
    p_ = design_;
  }
  void CopyFrom(const Control& other) override {
    Control::CopyFrom(other);
    p_ = static_cast<const ControlWith&>(other).p_;
  }

  Props p_;
  Props design_;
};

}  // namespace corvane::forms

#include "platform/forms/form.h"

namespace corvane::forms {

template <class F, class... A>
void Control::Fire(const F& handler, A&&... args) const {
  if (!handler)
    return;
  Form::EventScope scope(*form_);
  const F copy = handler;  // the handler may replace itself while it runs
  copy(std::forward<A>(args)...);
}

}  // namespace corvane::forms
