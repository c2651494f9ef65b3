// outlook-sim on a fresh copy of the sample profile with the Outlook 2007
// library registered: the first start files the shipped default templates
// and the introduction e-mail, and a second start adds neither again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/sim_profile_test.h"

namespace corvane::test_support {
namespace {

namespace fs = std::filesystem;

const fs::path kScenario =
    fs::path(CORVANE_SOURCE_DIR) / "tests/common/templates/scenarios/first_start_templates.txt";

class FirstStartScenario : public SimProfileTest {
 protected:
  FirstStartScenario() : SimProfileTest("first-start") {}
};

TEST_F(FirstStartScenario, DefaultTemplatesAndTheIntroductionArriveOnceAndOnlyOnce) {
  ASSERT_TRUE(fs::exists(kCorvane2007Library.parent_path() / "Introducing_Corvane.msg"));
  for (const char* start : {"first start", "second start"}) {
    SCOPED_TRACE(start);
    const CommandOutcome run = Sim("run " + ShellQuote(kScenario.string()));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("all 12 steps passed"), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace corvane::test_support
