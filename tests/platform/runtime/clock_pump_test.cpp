// The clock (real, fixed, scoped) and the pump: the hook, the pass count and
// timers fired by DoEvents as a fixed clock moves.
#include "platform/runtime/pump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "support/error_of.h"

namespace corvane::runtime {
namespace {

TEST(RuntimeClock, FixedClockReplacesRealTimeForAScope) {
  const com::Date realBefore = Now();
  {
    auto fixed = std::make_shared<FixedClock>(DateTimeSerial(2025, 3, 5, 21, 30, 15));
    ScopedClock scope(fixed);
    EXPECT_EQ(Now(), DateTimeSerial(2025, 3, 5, 21, 30, 15));
    EXPECT_EQ(Today(), DateSerial(2025, 3, 5));
    EXPECT_DOUBLE_EQ(Timer(), 21 * 3600 + 30 * 60 + 15);
    fixed->AdvanceSeconds(45);
    EXPECT_EQ(Now(), DateTimeSerial(2025, 3, 5, 21, 31, 0));
    fixed->AdvanceSeconds(0.5);
    EXPECT_NEAR(Timer(), 21 * 3600 + 31 * 60 + 0.5, 1e-4);
    fixed->Set(DateTimeSerial(2025, 12, 31, 23, 59, 59));
    fixed->AdvanceSeconds(1);
    EXPECT_EQ(Today(), DateSerial(2026, 1, 1));
    {
      ScopedClock inner(std::make_shared<FixedClock>(DateSerial(2000, 1, 1)));
      EXPECT_EQ(Today(), DateSerial(2000, 1, 1));
    }
    EXPECT_EQ(Today(), DateSerial(2026, 1, 1));
  }
  // Back on real time: a date of this century, not the fixed one.
  const com::Date realAfter = Now();
  EXPECT_GE(realAfter.serial, realBefore.serial);
  EXPECT_GT(Year(realAfter), 2020);
  EXPECT_GE(Timer(), 0.0);
  EXPECT_LT(Timer(), 86400.0);
}

TEST(RuntimeClock, SetClockInstallsForGoodUntilCleared) {
  SetClock(std::make_shared<FixedClock>(DateSerial(2030, 6, 1)));
  EXPECT_EQ(Today(), DateSerial(2030, 6, 1));
  SetClock(nullptr);
  EXPECT_NE(Today(), DateSerial(2030, 6, 1));
}

TEST(RuntimePump, HookRunsOnEveryPassAndIsRestored) {
  const uint64_t before = DoEventsCount();
  int outer = 0;
  int inner = 0;
  {
    ScopedPumpHook hook([&] { ++outer; });
    DoEvents();
    {
      ScopedPumpHook nested([&] { ++inner; });
      DoEvents();
      DoEvents();
    }
    DoEvents();
  }
  DoEvents();  // no hook: nothing runs
  EXPECT_EQ(outer, 2);
  EXPECT_EQ(inner, 2);
  EXPECT_EQ(DoEventsCount() - before, 5u);
}

TEST(RuntimePump, HookCanPressCancelAtTheKthPass) {
  // A loop that pumps once per item and stops when the hook sets its flag.
  bool cancel = false;
  const uint64_t start = DoEventsCount();
  ScopedPumpHook hook([&] {
    if (DoEventsCount() - start == 3)
      cancel = true;
  });
  int processed = 0;
  for (int item = 0; item < 10 && !cancel; ++item) {
    ++processed;
    DoEvents();
  }
  EXPECT_EQ(processed, 3);
}

class PumpTimerTest : public ::testing::Test {
 protected:
  std::shared_ptr<FixedClock> clock_ =
      std::make_shared<FixedClock>(DateTimeSerial(2025, 3, 5, 9, 0, 0));
  ScopedClock scope_{clock_};
};

TEST_F(PumpTimerTest, FiresWhenTheClockReachesEachInterval) {
  PumpTimer timer;
  std::vector<int> firedAtMs;
  int elapsedMs = 0;
  timer.OnTimer([&] { firedAtMs.push_back(elapsedMs); });
  timer.SetInterval(250);
  DoEvents();  // not enabled yet
  timer.SetEnabled(true);
  for (int step = 0; step < 10; ++step) {
    clock_->AdvanceSeconds(0.1);
    elapsedMs += 100;
    DoEvents();
  }
  // Due at 250 ms, then 250 ms after each firing, seen at 100 ms steps.
  EXPECT_EQ(firedAtMs, (std::vector<int>{300, 600, 900}));
}

TEST_F(PumpTimerTest, FiresExactlyAtTheInterval) {
  PumpTimer timer;
  int fired = 0;
  timer.OnTimer([&] { ++fired; });
  timer.SetInterval(1000);
  timer.SetEnabled(true);
  clock_->AdvanceSeconds(0.999);
  DoEvents();
  EXPECT_EQ(fired, 0);
  clock_->AdvanceSeconds(0.001);
  DoEvents();
  EXPECT_EQ(fired, 1);
  DoEvents();  // the clock stands still: not due again
  EXPECT_EQ(fired, 1);
}

TEST_F(PumpTimerTest, ALongJumpFiresOnceAndDisablingStops) {
  PumpTimer timer;
  int fired = 0;
  timer.OnTimer([&] { ++fired; });
  timer.SetInterval(100);
  timer.SetEnabled(true);
  clock_->AdvanceSeconds(10);
  DoEvents();
  EXPECT_EQ(fired, 1);
  timer.SetEnabled(false);
  clock_->AdvanceSeconds(10);
  DoEvents();
  EXPECT_EQ(fired, 1);
  timer.SetEnabled(true);  // counts from now again
  clock_->AdvanceSeconds(0.05);
  DoEvents();
  EXPECT_EQ(fired, 1);
  timer.SetInterval(0);  // Interval 0 disables
  clock_->AdvanceSeconds(10);
  DoEvents();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(test_support::ErrorOf([&] { timer.SetInterval(-1); }), 380);
}

TEST_F(PumpTimerTest, AnActionMayDestroyTimersAndPumpAgain) {
  auto second = std::make_unique<PumpTimer>();
  PumpTimer first;
  int firstFired = 0;
  int secondFired = 0;
  int nested = 0;
  second->OnTimer([&] { ++secondFired; });
  second->SetInterval(100);
  second->SetEnabled(true);
  first.OnTimer([&] {
    ++firstFired;
    second.reset();  // destroyed while the pump walks the timers
    DoEvents();      // a nested pass does not run this action again
    ++nested;
  });
  first.SetInterval(100);
  first.SetEnabled(true);
  clock_->AdvanceSeconds(1);
  DoEvents();
  // The second timer was created first, so it fired before the first destroyed it.
  EXPECT_EQ(secondFired, 1);
  EXPECT_EQ(firstFired, 1);
  EXPECT_EQ(nested, 1);
  clock_->AdvanceSeconds(1);
  DoEvents();
  EXPECT_EQ(firstFired, 2);
  EXPECT_EQ(secondFired, 1);
}

TEST_F(PumpTimerTest, DestroyedTimerNeverFires) {
  int fired = 0;
  {
    PumpTimer timer;
    timer.OnTimer([&] { ++fired; });
    timer.SetInterval(10);
    timer.SetEnabled(true);
  }
  clock_->AdvanceSeconds(1);
  DoEvents();
  EXPECT_EQ(fired, 0);
}

TEST_F(PumpTimerTest, HookRunsBeforeTimers) {
  std::vector<std::string> order;
  PumpTimer timer;
  timer.OnTimer([&] { order.push_back("timer"); });
  timer.SetInterval(100);
  timer.SetEnabled(true);
  ScopedPumpHook hook([&] {
    order.push_back("hook");
    clock_->AdvanceSeconds(0.1);  // a scripted step moves the clock
  });
  DoEvents();
  EXPECT_EQ(order, (std::vector<std::string>{"hook", "timer"}));
}

}  // namespace
}  // namespace corvane::runtime
