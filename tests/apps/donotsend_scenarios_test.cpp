// The do-not-send list end to end: outlook-sim runs the scenario files
// tests/apps/scenarios/donotsend_*.txt on a fresh sample profile (its Inbox
// holds two e-mails from Bob Stone, an unsubscribe reply and a bounce
// report), and the editor over a stored list on
// tests/fixtures/profiles/donotsend_list.json, with the library for Outlook
// 2007 and later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_command.h"
#include "support/sim_profile_test.h"

namespace {

namespace fs = std::filesystem;
using corvane::test_support::CommandOutcome;
using corvane::test_support::ShellQuote;

const fs::path kScenarios = fs::path(CORVANE_SOURCE_DIR) / "tests/apps/scenarios";

class DoNotSendScenarioTest : public corvane::test_support::SimProfileTest,
                              public ::testing::WithParamInterface<const char*> {
 protected:
  DoNotSendScenarioTest() : SimProfileTest("donotsend") {}
};

TEST_P(DoNotSendScenarioTest, RunsToItsEnd) {
  const CommandOutcome run = Sim("run " + ShellQuote((kScenarios / GetParam()).string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("never asked for"), std::string::npos) << run.output;
}

// "check" on a list box with tick boxes names an entry it does not list:
// the run stops saying so.
TEST_F(DoNotSendScenarioTest, CheckOfAnEntryTheListDoesNotHoldStopsTheRun) {
  const fs::path scenario = dir_ / "s.txt";
  std::ofstream(scenario, std::ios::binary)
      << "answer form \"frmTips\" with close\n"
         "select 1\n"
         "answer form \"frmDoNotSendWizard\" with select optSelectedEmail click \"cmdNav(3)\" "
         "check lstEmailAddresses \"nobody@example.com\" click \"cmdNav(4)\"\n"
         "answer form \"frmDoNotSendList\" with click cmdAdd click cmdCancel\n"
         "click ribbon cbbDoNotSendListViewedit\n";
  const CommandOutcome run = Sim("run " + ShellQuote(scenario.string()));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("lstEmailAddresses of frmDoNotSendWizard lists no "
                            "\"nobody@example.com\""),
            std::string::npos)
      << run.output;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, DoNotSendScenarioTest,
                         ::testing::Values("donotsend_selected.txt", "donotsend_folder.txt",
                                           "donotsend_calendar.txt",
                                           "donotsend_from_merge_wizard.txt",
                                           "donotsend_key_words.txt"));

// The editor over a stored list of three addresses, one of them blank
// (tests/fixtures/profiles/donotsend_list.json).
class DoNotSendListScenarioTest : public DoNotSendScenarioTest {
 protected:
  void SetUp() override {
    DoNotSendScenarioTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    UseProfile("donotsend_list.json");
  }
};

TEST_P(DoNotSendListScenarioTest, RunsToItsEnd) {
  const CommandOutcome run = Sim("run " + ShellQuote((kScenarios / GetParam()).string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("never asked for"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, DoNotSendListScenarioTest,
                         ::testing::Values("donotsend_list_edit.txt"));

}  // namespace
