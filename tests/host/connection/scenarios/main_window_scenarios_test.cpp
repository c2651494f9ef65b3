// outlook-sim on the command-bar scenarios of this folder: the main
// window's toolbar and Menu Bar entry of Outlook 2003 (library for Outlook
// 2000 to 2003, on the profile tests/fixtures/profiles/outlook2003.json) and
// of Outlook 16 (the sample profile), and the Word template's Insert m-Field
// menu on Outlook 2003 with Word as the editor (word_editor.json), alone
// and while the wizard works on the e-mail with the sample's customers.csv.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/sim_profile_test.h"

namespace {

namespace fs = std::filesystem;
using corvane::test_support::CommandOutcome;
using corvane::test_support::ShellQuote;

const fs::path kScenarios = fs::path(CORVANE_SOURCE_DIR) / "tests/host/connection/scenarios";

class MainWindowScenarioTest : public corvane::test_support::SimProfileTest {
 protected:
  MainWindowScenarioTest() : SimProfileTest("mainwindow") {}
  CommandOutcome Run(const char* scenario) {
    return Sim("run " + ShellQuote((kScenarios / scenario).string()));
  }
};

// The scenario passed whole, every answer it gave used.
void ExpectPassed(const CommandOutcome& run, int steps) {
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("all " + std::to_string(steps) + " steps passed"), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("note: an answer was never asked for"), std::string::npos)
      << run.output;
}

TEST_F(MainWindowScenarioTest, Outlook2003ToolbarAndMenuBarLeadToTheirCommands) {
  if (!fs::exists(corvane::test_support::kCorvaneLegacyLibrary))
    GTEST_SKIP() << "the library for Outlook 2000 to 2003 is not built";
  ASSERT_NO_FATAL_FAILURE(
      UseProfile("outlook2003.json", corvane::test_support::kCorvaneLegacyLibrary));
  ExpectPassed(Run("main_window_outlook2003.txt"), 25);
}

TEST_F(MainWindowScenarioTest, Outlook16HidesTheToolbarAndKeepsTheMenuBarEntry) {
  ExpectPassed(Run("main_window_outlook16.txt"), 8);
}

TEST_F(MainWindowScenarioTest, Outlook2003WordEditorsMFieldMenuTypesWhereTheCursorStands) {
  if (!fs::exists(corvane::test_support::kCorvaneLegacyLibrary))
    GTEST_SKIP() << "the library for Outlook 2000 to 2003 is not built";
  ASSERT_NO_FATAL_FAILURE(
      UseProfile("word_editor.json", corvane::test_support::kCorvaneLegacyLibrary));
  ExpectPassed(Run("word_mfield_menu.txt"), 13);
}

TEST_F(MainWindowScenarioTest, Outlook2003WordEditorsMFieldMenuFollowsTheWizardOnACsvFile) {
  if (!fs::exists(corvane::test_support::kCorvaneLegacyLibrary))
    GTEST_SKIP() << "the library for Outlook 2000 to 2003 is not built";
  ASSERT_NO_FATAL_FAILURE(
      UseProfile("word_editor.json", corvane::test_support::kCorvaneLegacyLibrary));
  fs::create_directories(dir_ / "files");
  fs::copy_file(fs::path(CORVANE_SOURCE_DIR) / "apps/outlook-sim/sample/customers.csv",
                dir_ / "files" / "customers.csv");
  ExpectPassed(Run("word_mfield_menu_wizard.txt"), 14);
}

}  // namespace
