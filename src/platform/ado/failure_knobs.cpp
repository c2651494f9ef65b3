// Planned failures of recordset and stream operations.
#include "platform/ado/failure_knobs.h"

#include <string>

#include "platform/ado/ado_errors.h"
#include "platform/com/com_error.h"

namespace corvane::ado {

// Keeps one plan per operation that Check counts down until it raises; a new FailOn replaces the
// old plan and count, and nth below 1 means 1.
void FailureKnobs::FailOn(Operation op, int nth, int32_t number, bool persistent) {
  auto& p = plans_[static_cast<size_t>(op)];
  p.remaining = nth < 1 ? 1 : nth;
  p.number = number;
  p.persistent = persistent;
  p.firing = false;
}

void FailureKnobs::Clear() {
  plans_ = {};
}

void FailureKnobs::Check(Operation op, std::string_view source) {
  auto& p = plans_[static_cast<size_t>(op)];
  if (p.firing)
    RaiseAdo(p.number, source, "(injected failure)");
  if (p.remaining == 0)
    return;
  if (--p.remaining > 0)
    return;
  // Set before the raise leaves the function. A one-shot plan stays at 0 remaining and lets later
  // calls pass.
  p.firing = p.persistent;
  RaiseAdo(p.number, source, "(injected failure)");
}

}  // namespace corvane::ado
