// FaultPlan: failures on demand for the file stand-ins (Excel, DAO, Access).
//
// A test names an operation ("Workbooks.Open", "Recordset.MoveNext", ...) and
// says which call of it fails: the Nth call once, or the Nth and every later
// one. The stand-in calls Check(operation) at the start of that operation;
// Check throws the planned ComError when the call is due to fail. A plan is
// shared by the objects one application or engine hands out, so a test sets
// it once on the application and every workbook, sheet or recordset obeys.
// Each operation is a win::FailureKnob with the error it raises.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/com_error.h"
#include "platform/win/failure_knob.h"

namespace corvane::excel {

class FaultPlan {
 public:
  // The nth call (1-based, counted from now) of operation fails with error;
  // with fromThenOn every later call fails too.
  void FailCall(std::string operation, int64_t nth, com::ComError error, bool fromThenOn = false);
  // Forgets the plan for operation (its call count starts again at zero).
  void Clear(std::string_view operation);

  // Counts a call of operation and throws the planned error when it is due.
  void Check(std::string_view operation);
  // How many calls of operation Check has counted.
  int64_t Calls(std::string_view operation) const;

 private:
  struct Knob {
    win::FailureKnob knob;
    std::optional<com::ComError> error;
  };
  Knob& KnobOf(std::string_view operation);
  std::map<std::string, Knob, std::less<>> knobs_;
};

using FaultPlanPtr = std::shared_ptr<FaultPlan>;

}  // namespace corvane::excel
