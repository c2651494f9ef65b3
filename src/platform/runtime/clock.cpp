// The process-wide clock: the real local time unless a clock is installed.
#include "platform/runtime/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "platform/runtime/calendar.h"

namespace corvane::runtime {

namespace {

// Supplies the current time through one process-wide slot. Installed owns the slot, and Current
// picks its clock, or the system clock when the slot is empty; Today and Timer both derive from
// the free function Now. SetClock simply replaces the slot's content, while ScopedClock puts the
// earlier clock back on destruction, so nested scopes must end in reverse order.
class SystemClock : public Clock {
 public:
  com::Date Now() const override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t day =
        calendar::DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // std::tm stops at whole seconds; the milliseconds come from the same reading so that they
    // belong to that second.
    const int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    const double secondOfDay = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                               static_cast<double>(ms) / 1000.0;
    return calendar::FromLinear(static_cast<double>(day) + secondOfDay / 86400.0);
  }
};

std::shared_ptr<Clock>& Installed() {
  // Built on first use, so a clock can be installed during static initialisation.
  static std::shared_ptr<Clock> installed;
  return installed;
}

const Clock& Current() {
  static const SystemClock system;
  const auto& installed = Installed();
  if (installed)
    return *installed;
  return system;
}

}  // namespace

void FixedClock::AdvanceSeconds(double seconds) {
  // Adding in linear form stays correct when the step crosses 1899-12-30.
  now_ = calendar::FromLinear(calendar::Linear(now_) + seconds / 86400.0);
}

com::Date Now() {
  return Current().Now();
}

com::Date Today() {
  int64_t day = 0, seconds = 0;
  calendar::DaySeconds(Now(), day, seconds);
  return com::Date{static_cast<double>(day)};
}

double Timer() {
  // In linear form the time of day is the distance above the floor, even for negative days.
  const double linear = calendar::Linear(Now());
  // Clocks keep whole milliseconds; the rounding drops the serial's binary noise.
  return std::round((linear - std::floor(linear)) * 86400000.0) / 1000.0;
}

ScopedClock::ScopedClock(std::shared_ptr<Clock> clock)
    : previous_(std::exchange(Installed(), std::move(clock))) {}

ScopedClock::~ScopedClock() {
  Installed() = std::move(previous_);
}

void SetClock(std::shared_ptr<Clock> clock) {
  Installed() = std::move(clock);
}

}  // namespace corvane::runtime
