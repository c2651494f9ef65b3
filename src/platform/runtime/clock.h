// The clock behind VB's Now, Date and Timer.
//
// Real time by default; a profile or a test installs a fixed or stepping clock
// so that dates in messages and settings are repeatable.
#pragma once

#include <functional>
#include <memory>

#include "platform/com/variant.h"

namespace corvane::runtime {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual com::Date Now() const = 0;  // local time
};

// A clock that stands still at a set time until told to move.
class FixedClock : public Clock {
 public:
  explicit FixedClock(com::Date now) : now_(now) {}
  com::Date Now() const override { return now_; }
  void Set(com::Date now) { now_ = now; }
  void AdvanceSeconds(double seconds);

 private:
  com::Date now_;
};

com::Date Now();
com::Date Today();  // VB's Date: Now without the time
double Timer();     // seconds since midnight

// Installs a clock (shared with the caller, who may move it) until destroyed.
class ScopedClock {
 public:
  explicit ScopedClock(std::shared_ptr<Clock> clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  std::shared_ptr<Clock> previous_;
};

void SetClock(std::shared_ptr<Clock> clock);  // nullptr: real time

}  // namespace corvane::runtime
