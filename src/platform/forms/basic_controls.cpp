// Label, Frame, PictureBox, Image, Line and Timer.
#include "platform/forms/basic_controls.h"

#include <algorithm>

#include "platform/forms/errors.h"
#include "platform/runtime/pump.h"

namespace corvane::forms {

namespace {
// Quotes already inside the text are left as they are, so the result is meant for reading, not for
// parsing back.
std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}
}  // namespace

// Generates a getter and setter that call Touch() before they reach the field in p_. The setter
// stores whatever it is given, so a property that must reject values or act on a change needs a
// handwritten setter, as SpecialEffect and Interval have. The getter returns by value; the
// captions are written out so that they can return a reference instead.
#define CORVANE_PROPS_PROPERTY(Class, Type, Get, Set, field) \
  Type Class::Get() const {                                  \
    Touch();                                                 \
    return p_.field;                                         \
  }                                                          \
  void Class::Set(Type v) {                                  \
    Touch();                                                 \
    p_.field = std::move(v);                                 \
  }

// --- Label ----------------------------------------------------------------

Label::Label(Form& form, std::string name) : ControlWith(form, std::move(name)) {
  // The caption starts as the control's name. It is read through Name() because the name parameter
  // has already been moved into the base.
  p_.caption = Name();
}
const std::string& Label::Caption() const {
  Touch();
  return p_.caption;
}
void Label::SetCaption(std::string v) {
  Touch();
  p_.caption = std::move(v);
}
CORVANE_PROPS_PROPERTY(Label, int32_t, Alignment, SetAlignment, alignment)
CORVANE_PROPS_PROPERTY(Label, bool, AutoSize, SetAutoSize, autoSize)
CORVANE_PROPS_PROPERTY(Label, bool, WordWrap, SetWordWrap, wordWrap)
CORVANE_PROPS_PROPERTY(Label, int32_t, BorderStyle, SetBorderStyle, borderStyle)
CORVANE_PROPS_PROPERTY(Label, int32_t, BackStyle, SetBackStyle, backStyle)

int32_t Label::SpecialEffect() const {
  Touch();
  return p_.specialEffect;
}

void Label::SetSpecialEffect(int32_t v) {
  Touch();
  // The accepted values are listed one by one because they are not contiguous: 0 to 3 and 6 are
  // valid, while 4 and 5 raise the error and leave the stored effect as it was.
  switch (v) {
    case fmSpecialEffectFlat:
    case fmSpecialEffectRaised:
    case fmSpecialEffectSunken:
    case fmSpecialEffectEtched:
    case fmSpecialEffectBump:
      p_.specialEffect = v;
      return;
    default:
      Raise(err::kInvalidPropertyValue, Name());
  }
}
std::string Label::DescribeValue() const {
  return Quoted(p_.caption);
}

// --- Frame ----------------------------------------------------------------

Frame::Frame(Form& form, std::string name) : ControlWith(form, std::move(name)) {
  p_.caption = Name();
}
const std::string& Frame::Caption() const {
  Touch();
  return p_.caption;
}
void Frame::SetCaption(std::string v) {
  Touch();
  p_.caption = std::move(v);
}
CORVANE_PROPS_PROPERTY(Frame, int32_t, BorderStyle, SetBorderStyle, borderStyle)
CORVANE_PROPS_PROPERTY(Frame, int32_t, Appearance, SetAppearance, appearance)
std::string Frame::DescribeValue() const {
  return Quoted(p_.caption);
}

// --- PictureBox -----------------------------------------------------------

PictureBox::PictureBox(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
CORVANE_PROPS_PROPERTY(PictureBox, PicturePtr, Picture, SetPicture, picture)
CORVANE_PROPS_PROPERTY(PictureBox, int32_t, BorderStyle, SetBorderStyle, borderStyle)
CORVANE_PROPS_PROPERTY(PictureBox, int32_t, Appearance, SetAppearance, appearance)
CORVANE_PROPS_PROPERTY(PictureBox, bool, AutoRedraw, SetAutoRedraw, autoRedraw)

int32_t PictureBox::Border() const {
  if (p_.borderStyle == 0)
    return 0;
  return p_.appearance == 1 ? 30 : 15;
}
int32_t PictureBox::ScaleWidth() const {
  // With a border and appearance 1, a Width of 1000 gives 1000 - 2 * 30 = 940. A box narrower than
  // its borders gives 0, never a negative size: 40 - 60 is raised to 0.
  return std::max(0, Width() - 2 * Border());
}
int32_t PictureBox::ScaleHeight() const {
  return std::max(0, Height() - 2 * Border());
}
// Nothing is drawn or erased here; the call is only counted, and ClsCount() reports the total.
void PictureBox::Cls() {
  Touch();
  ++clears_;
}

// --- Image ----------------------------------------------------------------

Image::Image(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
CORVANE_PROPS_PROPERTY(Image, PicturePtr, Picture, SetPicture, picture)
CORVANE_PROPS_PROPERTY(Image, bool, Stretch, SetStretch, stretch)
CORVANE_PROPS_PROPERTY(Image, int32_t, BorderStyle, SetBorderStyle, borderStyle)

// --- Line -----------------------------------------------------------------

Line::Line(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
CORVANE_PROPS_PROPERTY(Line, int32_t, X1, SetX1, x1)
CORVANE_PROPS_PROPERTY(Line, int32_t, Y1, SetY1, y1)
CORVANE_PROPS_PROPERTY(Line, int32_t, X2, SetX2, x2)
CORVANE_PROPS_PROPERTY(Line, int32_t, Y2, SetY2, y2)
CORVANE_PROPS_PROPERTY(Line, uint32_t, BorderColor, SetBorderColor, borderColor)
CORVANE_PROPS_PROPERTY(Line, int32_t, BorderWidth, SetBorderWidth, borderWidth)

#undef CORVANE_PROPS_PROPERTY

// --- Timer ----------------------------------------------------------------

Timer::Timer(Form& form, std::string name)
    : ControlWith(form, std::move(name)), pump_(std::make_unique<runtime::PumpTimer>()) {
  // The lambda reads the OnTimer member at each tick, so a handler assigned or replaced after
  // construction is the one that runs. It captures this, which is sound because the control owns
  // the pump timer and must not be moved away from it.
  pump_->OnTimer([this] { Fire(OnTimer); });
}

// Defined here and not in the header, where PumpTimer is only forward declared: unique_ptr needs
// the complete type to delete it.
Timer::~Timer() = default;

int32_t Timer::Interval() const {
  Touch();
  return p_.interval;
}

void Timer::SetInterval(int32_t v) {
  Touch();
  // Checked before the store, so a rejected value leaves both the interval and the running timer
  // unchanged. Zero is accepted, and Apply() then leaves the timer stopped.
  if (v < 0)
    Raise(err::kInvalidPropertyValue, Name());
  p_.interval = v;
  Apply();
}

void Timer::SetEnabled(bool v) {
  // The base must take the new flag first, because Apply() reads it back through Enabled().
  Control::SetEnabled(v);
  Apply();
}

// Brings the pump timer in line with the form, the Enabled flag and the interval; it must be
// called after a change to one of them. With Interval 500 and Enabled set on a form not yet
// loaded, the timer stays off, and FormLoaded() starts it later at 500 ms.
void Timer::Apply() {
  const bool running = Parent().IsLoaded() && Enabled() && p_.interval > 0;
  // Switched off first in either case, so a new interval is set only on a stopped timer.
  pump_->SetEnabled(false);
  if (!running)
    return;
  pump_->SetInterval(p_.interval);
  pump_->SetEnabled(true);
}

void Timer::RestoreDesign() {
  ControlWith::RestoreDesign();
  // Stopped outright even if the design has the timer enabled; it starts again when FormLoaded()
  // calls Apply().
  pump_->SetEnabled(false);
}

void Timer::FormLoaded() {
  Apply();
}
void Timer::FormUnloaded() {
  // Does not go through Apply(), so the timer stops whatever IsLoaded() reports at this moment.
  pump_->SetEnabled(false);
}

std::string Timer::DescribeValue() const {
  return std::to_string(p_.interval) + " ms";
}

}  // namespace corvane::forms
