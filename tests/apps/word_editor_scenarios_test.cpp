// Word as the e-mail editor end to end: outlook-sim runs Outlook 2003 with
// Word beside it (tests/fixtures/profiles/word_editor.json) and the library
// for Outlook 2000 to 2003, and the scenario files of tests/apps/scenarios
// drive the template's toolbar in Word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_command.h"
#include "support/sim_profile_test.h"
#include "support/text_file.h"

namespace {

namespace fs = std::filesystem;
using corvane::test_support::CommandOutcome;
using corvane::test_support::FileText;
using corvane::test_support::ShellQuote;
using corvane::test_support::Substituted;

const fs::path kScenarios = fs::path(CORVANE_SOURCE_DIR) / "tests/apps/scenarios";

class WordEditorScenarioTest : public corvane::test_support::SimProfileTest {
 protected:
  WordEditorScenarioTest() : SimProfileTest("wordeditor") {}
  void SetUp() override {
    SimProfileTest::SetUp();
    if (IsSkipped())
      return;
    if (!fs::exists(corvane::test_support::kCorvaneLegacyLibrary))
      GTEST_SKIP() << "the library for Outlook 2000 to 2003 is not built";
    // The Outlook 2003 profile with Word as its editor, and the library
    // that serves that Outlook.
    fs::remove_all(dir_);
    const fs::path description = fs::path(CORVANE_FIXTURES_DIR) / "profiles" / "word_editor.json";
    const CommandOutcome init = Sim("init " + ShellQuote(description.string()));
    ASSERT_EQ(init.status, 0) << init.output;
    const CommandOutcome reg =
        Sim("register " + ShellQuote(corvane::test_support::kCorvaneLegacyLibrary.string()));
    ASSERT_EQ(reg.status, 0) << reg.output;
  }
  // Runs the scenario file, "@CSV@" naming a CSV file of three rows.
  CommandOutcome RunScenario(const std::string& name) {
    const fs::path fixtures = fs::path(CORVANE_FIXTURES_DIR);
    const fs::path source = dir_ / "recipients.csv";
    std::ofstream(source, std::ios::binary) << Substituted(
        FileText(fixtures / "preview" / "scenario.csv"), "@FIXTURES@", fixtures.string());
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary)
        << Substituted(FileText(kScenarios / name), "\"@CSV@\"", "\"" + source.string() + "\"");
    return Sim("run " + ShellQuote(file.string()));
  }
};

#define EXPECT_PASSED(run)                                                              \
  do {                                                                                  \
    EXPECT_EQ((run).status, 0) << (run).output;                                         \
    EXPECT_NE((run).output.find("steps passed"), std::string::npos) << (run).output;    \
    EXPECT_EQ((run).output.find("never asked for"), std::string::npos) << (run).output; \
  } while (false)

TEST_F(WordEditorScenarioTest, ANewEmailInWordShowsTheTemplatesToolbarWhoseWizardButtonAsks) {
  const CommandOutcome run = RunScenario("word_editor_toolbar.txt");
  EXPECT_PASSED(run);
}

TEST_F(WordEditorScenarioTest, AWizardLeftForWordResumesThereWithItsChoicesAndSends) {
  const CommandOutcome run = RunScenario("word_editor_resume.txt");
  EXPECT_PASSED(run);
}

TEST_F(WordEditorScenarioTest, SendInWordAsksOnceAndEndsTheMergeInBothApartments) {
  const CommandOutcome run = RunScenario("word_editor_send.txt");
  EXPECT_PASSED(run);
}

TEST_F(WordEditorScenarioTest, ANewTemplateFromTheManagerShowsTipFourThroughTheMacro) {
  const CommandOutcome run = RunScenario("word_editor_new_template.txt");
  EXPECT_PASSED(run);
}

}  // namespace
