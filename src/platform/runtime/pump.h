// The message pump: VB's DoEvents, and the timers it fires.
//
// There is one thread. DoEvents runs the hook that tests and scenarios
// install (to press Cancel at the k-th pass, say) and then fires every timer
// that is due by the current clock. Timers are how form timers and the
// stand-in's queued events run.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace corvane::runtime {

void DoEvents();

using PumpHook = std::function<void()>;

// Installs a hook that every DoEvents calls, until destroyed.
class ScopedPumpHook {
 public:
  explicit ScopedPumpHook(PumpHook hook);
  ~ScopedPumpHook();
  ScopedPumpHook(const ScopedPumpHook&) = delete;
  ScopedPumpHook& operator=(const ScopedPumpHook&) = delete;

 private:
  PumpHook previous_;
};

// How many times DoEvents has run since the process started (tests count passes).
uint64_t DoEventsCount();

// A timer that fires its action from DoEvents every interval milliseconds of
// the current clock while enabled. Destroying it stops it.
class PumpTimer {
 public:
  PumpTimer();
  ~PumpTimer();
  PumpTimer(const PumpTimer&) = delete;
  PumpTimer& operator=(const PumpTimer&) = delete;

  void SetInterval(int32_t milliseconds);  // 0 disables, as VB's Interval; < 0 raises 380
  int32_t Interval() const { return interval_; }
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  void OnTimer(std::function<void()> action) { action_ = std::move(action); }

 private:
  friend void DoEvents();
  void Rearm();

  int32_t interval_ = 0;
  bool enabled_ = false;
  int64_t dueMilliseconds_ = 0;  // on the current clock, counted from 1899-12-30
  bool firing_ = false;          // its action is running: a nested DoEvents skips it
  std::function<void()> action_;
};

// Actions queued for the next DoEvents, in the order they were posted (how
// a control delivers its events "when the message is handled"). Destroying
// the queue drops what it still holds.
class PumpQueue {
 public:
  PumpQueue();
  ~PumpQueue();
  PumpQueue(const PumpQueue&) = delete;
  PumpQueue& operator=(const PumpQueue&) = delete;

  void Post(std::function<void()> action);
  // Drops every action not yet run.
  void Clear() { pending_.clear(); }
  size_t Pending() const { return pending_.size(); }

 private:
  friend void DoEvents();
  std::vector<std::function<void()>> pending_;
};

}  // namespace corvane::runtime
