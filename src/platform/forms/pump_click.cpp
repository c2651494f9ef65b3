// ClickAtPump (see pump_click.h).
#include "platform/forms/pump_click.h"

#include "platform/forms/control.h"

namespace corvane::forms {

// Counts pump passes in a hook and clicks the control once, at the chosen pass; the hook and the
// object share one state, marked as clicked before Click runs.
ClickAtPump::ClickAtPump(Control& control, uint64_t k)
    : state_(std::make_shared<State>(State{&control, k})), hook_([state = state_] {
        if (++state->passes != state->at || state->clicked)
          return;
        state->clicked = true;
        state->control->Click();
      }) {}

}  // namespace corvane::forms
