// The spin button's limits, steps and events.
#include "platform/forms/spin_button.h"

#include <algorithm>

#include "platform/forms/errors.h"

namespace corvane::forms {

SpinButton::SpinButton(Form& form, std::string name) : ControlWith(form, std::move(name)) {
  SetWidth(255);
  SetHeight(495);
}

int32_t SpinButton::Min() const {
  Touch();
  return p_.min;
}

void SpinButton::SetMin(int32_t v) {
  Touch();
  p_.min = v;
  // Can raise Change: with Value 0 and Max 100, setting Min to 10 moves Value to 10.
  KeepValueInside();
}

int32_t SpinButton::Max() const {
  Touch();
  return p_.max;
}

void SpinButton::SetMax(int32_t v) {
  Touch();
  p_.max = v;
  KeepValueInside();
}

int32_t SpinButton::Value() const {
  Touch();
  return p_.value;
}

void SpinButton::SetValue(int32_t v) {
  Touch();
  // Tested against the smaller and larger limit, as Min may exceed Max: with Min 10 and Max 0, a
  // value of 5 passes.
  if (v < Lowest() || v > Highest())
    Raise(err::kInvalidPropertyValue, Name());
  Change(v);
}

int32_t SpinButton::SmallChange() const {
  Touch();
  return p_.smallChange;
}

void SpinButton::SetSmallChange(int32_t v) {
  Touch();
  if (v < 0)
    Raise(err::kInvalidPropertyValue, Name());
  p_.smallChange = v;
}

void SpinButton::SpinUp() {
  // When Focus() returns false, Value stays and no event is raised.
  if (Focus())
    Spin(+1);
}

void SpinButton::SpinDown() {
  if (Focus())
    Spin(-1);
}

void SpinButton::ApplyKey(int32_t keyCode, int32_t) {
  if (keyCode == vbKeyUp || keyCode == vbKeyRight)
    Spin(+1);
  else if (keyCode == vbKeyDown || keyCode == vbKeyLeft)
    Spin(-1);
}

std::string SpinButton::DescribeValue() const {
  return std::to_string(p_.value) + " (" + std::to_string(p_.min) + " to " +
         std::to_string(p_.max) + ")";
}

int32_t SpinButton::Lowest() const {
  return std::min(p_.min, p_.max);
}

int32_t SpinButton::Highest() const {
  return std::max(p_.min, p_.max);
}

void SpinButton::Change(int32_t v) {
  if (v == p_.value)
    return;
  // Stored before the event, so a handler reads the new value.
  p_.value = v;
  if (!InDesign())
    Fire(OnChange);
}

void SpinButton::Spin(int direction) {
  // Toward Max is up, whichever of the limits is the larger.
  const int64_t towardMax = p_.max >= p_.min ? 1 : -1;
  // Computed in 64 bits so that a step near the int32_t limits cannot overflow before it is
  // clamped. With Min 10, Max 0, Value 5 and SmallChange 2, an up step gives 5 - 2 = 3.
  const int64_t moved = int64_t{p_.value} + direction * towardMax * p_.smallChange;
  Change(static_cast<int32_t>(std::clamp<int64_t>(moved, Lowest(), Highest())));
  Fire(direction > 0 ? OnSpinUp : OnSpinDown);
}

void SpinButton::KeepValueInside() {
  // std::clamp needs its bounds in order, which Lowest() and Highest() ensure.
  Change(std::clamp(p_.value, Lowest(), Highest()));
}

}  // namespace corvane::forms
