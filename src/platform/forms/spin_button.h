// SpinButton: the Forms 2.0 spin button, two arrows that step a number.
//
// Value stays between Min and Max (Min may be the larger: the up arrow
// always moves toward Max); setting it outside raises 380, and moving a
// limit past it brings it along. A change of Value, from code or from an
// arrow, raises Change. An arrow clicked by a person, or the arrow keys
// while the button has the focus (Up and Right step up, Down and Left step
// down), moves Value by SmallChange and then raises SpinUp or SpinDown,
// also when Value already stood at the limit and did not move.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace corvane::forms {

struct SpinButtonProps {
  int32_t min = 0, max = 100, value = 0;
  int32_t smallChange = 1;
};

class SpinButton : public ControlWith<SpinButtonProps> {
 public:
  SpinButton(Form& form, std::string name);
  std::string TypeName() const override { return "SpinButton"; }
  bool CanHaveFocus() const override { return true; }

  int32_t Min() const;
  void SetMin(int32_t v);
  int32_t Max() const;
  void SetMax(int32_t v);
  int32_t Value() const;
  void SetValue(int32_t v);
  // The step of one arrow; negative values raise 380.
  int32_t SmallChange() const;
  void SetSmallChange(int32_t v);

  std::function<void()> OnChange;
  std::function<void()> OnSpinUp;
  std::function<void()> OnSpinDown;

  // A person clicks the up (or right) arrow, or the down (or left) one; the
  // button takes the focus first.
  void SpinUp();
  void SpinDown();

 protected:
  void ApplyKey(int32_t keyCode, int32_t shift) override;
  std::string DescribeValue() const override;

 private:
  int32_t Lowest() const;
  int32_t Highest() const;
  // Moves Value to v (inside the limits), raising Change when it moved.
  void Change(int32_t v);
  // One arrow: +1 toward Max, -1 toward Min.
  void Spin(int direction);
  void KeepValueInside();
};

}  // namespace corvane::forms
