// Word as the e-mail editor end to end: outlook-sim runs Outlook 2003 with
// Word beside it (tests/fixtures/profiles/word_editor.json) and the library
// for Outlook 2000 to 2003, and the scenario files of tests/apps/scenarios
// drive the template's toolbar in Word.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/sim_profile_test.h"

namespace {

namespace fs = std::filesystem;
using corvane::test_support::CommandOutcome;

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
    ASSERT_NO_FATAL_FAILURE(
        UseProfile("word_editor.json", corvane::test_support::kCorvaneLegacyLibrary));
  }
  CommandOutcome RunScenario(const std::string& name) {
    return RunWithRecipientsCsv(kScenarios / name);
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
