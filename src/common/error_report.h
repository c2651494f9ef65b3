// The two error-handling styles of the add-in's procedures, written once:
//
// - An error handler: the procedure's body runs inside ReportErrors, which
//   catches what it raises and reports it through MsgBoxTop as
//   "Error " + number + ": " + description, under the title
//   "<module>.<procedure> - " + the application title, with the critical
//   icon unless the procedure uses another; the procedure then leaves.
// - Errors ignored step by step (VB's On Error Resume Next): each step runs
//   through ResumeNext::Step, which keeps the last error for the procedure
//   to test (Number(), Clear()).
//
// Errors are com::ComError; any other exception a step throws counts as
// error 51, "Internal error", so nothing escapes a procedure that handles
// its errors.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"

namespace corvane::common {

inline constexpr int32_t kInternalError = 51;

// "Error 5: Invalid procedure call or argument".
std::string ErrorText(const com::ComError& error);

// Shows the error report of the procedure `where` ("basPreInitializeSetup.InitializeSetup").
void ReportError(std::string_view where, const com::ComError& error,
                 int32_t flags = forms::vbCritical);

// The exception being handled, as a ComError (call inside a catch block).
com::ComError CurrentError(std::string_view source);

// Runs body; when it raises, reports the error for `where` and returns
// false. True when the body ran to its end.
template <class Body>
bool ReportErrors(std::string_view where, Body&& body, int32_t flags = forms::vbCritical) {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (...) {
    ReportError(where, CurrentError(where), flags);
    return false;
  }
}

// Errors ignored step by step: a step that raises is abandoned and its error
// kept; the next step runs regardless.
class ResumeNext {
 public:
  explicit ResumeNext(std::string_view where) : where_(where) {}

  // Runs one step; false when it raised (its error is then Error()).
  template <class F>
  bool Step(F&& step) {
    try {
      std::forward<F>(step)();
      return true;
    } catch (...) {
      error_ = CurrentError(where_);
      number_ = error_->Number();
      return false;
    }
  }

  // VB's Err.Number: 0 when no step raised since the last Clear.
  // (Kept beside the error rather than read through the optional, which
  // GCC 12 takes for uninitialised at -O2.)
  int32_t Number() const { return number_; }
  const std::optional<com::ComError>& Error() const { return error_; }
  void Clear() {
    error_.reset();
    number_ = 0;
  }

 private:
  std::string where_;
  std::optional<com::ComError> error_;
  int32_t number_ = 0;
};

}  // namespace corvane::common
