// outlook-sim on a fresh copy of the sample profile with the delivered
// Outlook 2007 library registered (build/dist, the shipped messages beside
// it): the first start files the default templates and the introduction
// e-mail, and a second start adds neither again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/sim_profile_test.h"

namespace corvane::test_support {
namespace {

namespace fs = std::filesystem;

const fs::path kScenario =
    fs::path(CORVANE_SOURCE_DIR) / "tests/common/templates/scenarios/first_start_templates.txt";

const fs::path kDelivered = fs::path(CORVANE_BINARY_DIR) / "dist" / "Corvane_2007.so";

class FirstStartScenario : public SimProfileTest {
 protected:
  FirstStartScenario() : SimProfileTest("first-start") {}
  void SetUp() override {
    SimProfileTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(fs::exists(kDelivered.parent_path() / "Introducing_Corvane.msg"));
    // The delivered library in place of the one of build/lib.
    ASSERT_EQ(Sim("unregister " + ShellQuote(kCorvane2007Library.string())).status, 0);
    const CommandOutcome reg = Sim("register " + ShellQuote(kDelivered.string()));
    ASSERT_EQ(reg.status, 0) << reg.output;
  }
};

TEST_F(FirstStartScenario, DefaultTemplatesAndTheIntroductionArriveOnceAndOnlyOnce) {
  for (const char* start : {"first start", "second start"}) {
    SCOPED_TRACE(start);
    const CommandOutcome run = Sim("run " + ShellQuote(kScenario.string()));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("all 12 steps passed"), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace corvane::test_support
