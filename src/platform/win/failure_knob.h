// FailureKnob: makes one kind of call fail on demand, for the error paths
// that depend on it (a registry close, a save): the Nth call from when it is
// set, once or from then on.
#pragma once

#include <cstdint>

namespace corvane::win {

class FailureKnob {
 public:
  // The nth call from now (1 = the next) fails; with fromThenOn, every call
  // after it fails too.
  void FailNth(uint64_t nth, bool fromThenOn = false) {
    countdown_ = nth;
    fromThenOn_ = fromThenOn;
    failing_ = false;
  }
  void Clear() {
    countdown_ = 0;
    fromThenOn_ = false;
    failing_ = false;
  }

  // Counts one call; true when that call is to fail.
  bool ShouldFail() {
    ++calls_;
    if (failing_)
      return true;
    if (countdown_ == 0)
      return false;
    if (--countdown_ != 0)
      return false;
    failing_ = fromThenOn_;
    return true;
  }

  uint64_t Calls() const { return calls_; }

 private:
  uint64_t countdown_ = 0;
  bool fromThenOn_ = false;
  bool failing_ = false;
  uint64_t calls_ = 0;
};

}  // namespace corvane::win
