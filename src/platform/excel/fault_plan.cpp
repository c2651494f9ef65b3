// FaultPlan: one failure knob per operation, raising the planned error.
#include "platform/excel/fault_plan.h"

namespace corvane::excel {

// Keeps a call counter and an optional planned error for each operation name: FailCall arms it,
// Check counts a call and throws when one is due. KnobOf creates a missing entry, so calls are
// counted even before a failure is planned.
FaultPlan::Knob& FaultPlan::KnobOf(std::string_view operation) {
  auto it = knobs_.find(operation);
  if (it == knobs_.end()) {
    it = knobs_.emplace(std::string(operation), Knob{}).first;
  }
  return it->second;
}

void FaultPlan::FailCall(std::string operation, int64_t nth, com::ComError error, bool fromThenOn) {
  Knob& k = KnobOf(operation);
  k.knob.FailNth(static_cast<uint64_t>(nth), fromThenOn);
  k.error = std::move(error);
}

void FaultPlan::Clear(std::string_view operation) {
  if (auto it = knobs_.find(operation); it != knobs_.end()) {
    knobs_.erase(it);
  }
}

void FaultPlan::Check(std::string_view operation) {
  Knob& k = KnobOf(operation);
  // ShouldFail must stay first because it also counts the call; testing the error first would skip
  // the count while none is planned.
  if (k.knob.ShouldFail() && k.error) {
    throw *k.error;
  }
}

int64_t FaultPlan::Calls(std::string_view operation) const {
  auto it = knobs_.find(operation);
  return it == knobs_.end() ? 0 : static_cast<int64_t>(it->second.knob.Calls());
}

}  // namespace corvane::excel
