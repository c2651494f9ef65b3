// ClickAtPump: a person's click on a control at the k-th pass of the message
// pump from now, as when Cancel is pressed while a long loop of the add-in
// lets window messages run. The click is the person's (it needs the control
// to be reachable); the hook goes with the object.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime/pump.h"

namespace corvane::forms {

class Control;

class ClickAtPump {
 public:
  // k counts from 1: the first DoEvents after this object is made is pass 1.
  ClickAtPump(Control& control, uint64_t k);

  // True once the click was made.
  bool Clicked() const { return state_->clicked; }
  // The passes of the pump seen so far.
  uint64_t Passes() const { return state_->passes; }

 private:
  struct State {
    Control* control;
    uint64_t at;
    uint64_t passes = 0;
    bool clicked = false;
  };
  std::shared_ptr<State> state_;
  runtime::ScopedPumpHook hook_;
};

}  // namespace corvane::forms
