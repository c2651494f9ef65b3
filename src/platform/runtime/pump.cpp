// DoEvents: the hook, then every due timer, on the current clock.
#include "platform/runtime/pump.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/clock.h"

namespace corvane::runtime {

namespace {

struct PumpState {
  PumpHook hook;
  uint64_t passes = 0;
  std::vector<PumpTimer*> timers;  // live timers in creation order
  std::vector<PumpQueue*> queues;  // live queues in creation order
};

PumpState& State() {
  static PumpState state;
  return state;
}

bool IsLiveQueue(const PumpQueue* queue) {
  const auto& queues = State().queues;
  return std::find(queues.begin(), queues.end(), queue) != queues.end();
}

bool IsLive(const PumpTimer* timer) {
  const auto& timers = State().timers;
  return std::find(timers.begin(), timers.end(), timer) != timers.end();
}

// Whole milliseconds, so that a clock moved by exactly one interval finds the
// timer due whatever the rounding of the serials.
int64_t NowMilliseconds() {
  return std::llround(calendar::Linear(Now()) * 86400000.0);
}

}  // namespace

void DoEvents() {
  PumpState& state = State();
  ++state.passes;
  if (state.hook) {
    const PumpHook hook = state.hook;  // the hook may replace itself
    hook();
  }
  // What was posted before this pass runs now; what its actions post waits
  // for the next pass.
  const std::vector<PumpQueue*> queues = state.queues;
  for (PumpQueue* queue : queues) {
    if (!IsLiveQueue(queue) || queue->pending_.empty())
      continue;
    std::vector<std::function<void()>> due = std::move(queue->pending_);
    queue->pending_.clear();
    for (const auto& action : due) {
      if (!IsLiveQueue(queue))
        break;  // an earlier action destroyed the queue's owner
      action();
    }
  }
  const std::vector<PumpTimer*> snapshot = state.timers;
  for (PumpTimer* timer : snapshot) {
    // An earlier action may have destroyed or stopped this timer.
    if (!IsLive(timer) || !timer->enabled_ || timer->interval_ <= 0 || timer->firing_)
      continue;
    if (NowMilliseconds() < timer->dueMilliseconds_)
      continue;
    // A clock that jumped past several intervals fires the timer once, as the
    // platform coalesces timer messages.
    timer->Rearm();
    if (!timer->action_)
      continue;
    const auto action = timer->action_;
    timer->firing_ = true;
    try {
      action();
    } catch (...) {
      if (IsLive(timer))
        timer->firing_ = false;
      throw;
    }
    if (IsLive(timer))
      timer->firing_ = false;
  }
}

ScopedPumpHook::ScopedPumpHook(PumpHook hook)
    : previous_(std::exchange(State().hook, std::move(hook))) {}

ScopedPumpHook::~ScopedPumpHook() {
  State().hook = std::move(previous_);
}

uint64_t DoEventsCount() {
  return State().passes;
}

PumpQueue::PumpQueue() {
  State().queues.push_back(this);
}

PumpQueue::~PumpQueue() {
  auto& queues = State().queues;
  queues.erase(std::remove(queues.begin(), queues.end(), this), queues.end());
}

void PumpQueue::Post(std::function<void()> action) {
  pending_.push_back(std::move(action));
}

PumpTimer::PumpTimer() {
  State().timers.push_back(this);
}

PumpTimer::~PumpTimer() {
  auto& timers = State().timers;
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void PumpTimer::SetInterval(int32_t milliseconds) {
  if (milliseconds < 0)
    throw com::ComError(com::err::kInvalidPropertyValue, "Timer");
  interval_ = milliseconds;
  Rearm();
}

void PumpTimer::SetEnabled(bool enabled) {
  if (enabled && !enabled_) {
    enabled_ = true;
    Rearm();
  }
  enabled_ = enabled;
}

void PumpTimer::Rearm() {
  dueMilliseconds_ = NowMilliseconds() + interval_;
}

}  // namespace corvane::runtime
