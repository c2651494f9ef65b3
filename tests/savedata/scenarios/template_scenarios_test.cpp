// outlook-sim on the template scenarios of this folder: the template
// manager from the main window's ribbon (sample profile, Outlook 2016) and
// from its toolbar (Outlook 2003, the library for Outlook 2000 to 2003), and
// the wizard's page 0 choosing a template that the preview then merges.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_command.h"
#include "support/sim_profile_test.h"
#include "support/test_zips.h"
#include "support/text_file.h"

namespace {

namespace fs = std::filesystem;
using corvane::test_support::CommandOutcome;
using corvane::test_support::FileText;
using corvane::test_support::ShellQuote;
using corvane::test_support::Substituted;

const fs::path kScenarios = fs::path(CORVANE_SOURCE_DIR) / "tests/savedata/scenarios";
const fs::path kProfiles = fs::path(CORVANE_FIXTURES_DIR) / "profiles";

class TemplateScenarioTest : public corvane::test_support::SimProfileTest {
 protected:
  TemplateScenarioTest() : SimProfileTest("templates") {}

  // The scenario as written, or with its marker replaced, run once.
  CommandOutcome Run(const std::string& scenario, const std::string& marker = "",
                     const std::string& value = "") {
    fs::path file = kScenarios / scenario;
    if (!marker.empty()) {
      file = dir_ / scenario;
      std::ofstream(file, std::ios::binary)
          << Substituted(FileText(kScenarios / scenario), marker, value);
    }
    return Sim("run " + ShellQuote(file.string()));
  }
};

// A run that reached its end, every step passed.
void ExpectPassed(const CommandOutcome& run) {
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

TEST_F(TemplateScenarioTest, TheManagerMakesFilesPreviewsAndDeletesATemplateFromTheRibbon) {
  ExpectPassed(Run("template_manager_ribbon.txt"));
}

TEST_F(TemplateScenarioTest, OnOutlook2003EditMarksTheToolbarAndRefusesATemplateAlreadyOpen) {
  const fs::path& library = corvane::test_support::kCorvaneLegacyLibrary;
  if (!fs::exists(library))
    GTEST_SKIP() << library << " is not built";
  // templates.json on Outlook 2003, with the library for Outlook 2000 to 2003.
  const fs::path description = dir_.parent_path() / (dir_.filename().string() + "-2003.json");
  std::ofstream(description, std::ios::binary)
      << Substituted(FileText(kProfiles / "templates.json"), "\"16.0.0.4266\"", "\"11.0.0.8169\"");
  fs::remove_all(dir_);
  const CommandOutcome init = Sim("init " + ShellQuote(description.string()));
  fs::remove(description);
  ASSERT_EQ(init.status, 0) << init.output;
  const CommandOutcome reg = Sim("register " + ShellQuote(library.string()));
  ASSERT_EQ(reg.status, 0) << reg.output;
  ExpectPassed(Run("template_manager_toolbar_2003.txt"));
}

TEST_F(TemplateScenarioTest, TheTemplateChosenOnPageZeroIsWhatThePreviewMerges) {
  ASSERT_NO_FATAL_FAILURE(UseProfile("templates.json"));
  ExpectPassed(RunWithRecipientsCsv(kScenarios / "template_wizard_preview.txt"));
}

// The archives are made for the run from two message files that msg-maker
// writes; what Import unpacks stays inside the profile's unpack folder,
// which is empty afterwards.
TEST_F(TemplateScenarioTest, ImportTurnsTheTopOfAnArchiveIntoTemplatesAndRefusesOneThatLeavesIt) {
  if (!corvane::test_support::HavePythonZipfile())
    GTEST_SKIP() << "/usr/bin/python3 is not installed";
  const fs::path maker = fs::path(CORVANE_BINARY_DIR) / "bin" / "msg-maker";
  ASSERT_TRUE(fs::exists(maker));
  const fs::path msgs = dir_ / "msgs";
  fs::create_directories(msgs);
  for (const char* subject : {"Spring offer", "Autumn letter"}) {
    const fs::path text = msgs / (std::string(subject) + ".txt");
    std::ofstream(text, std::ios::binary)
        << "Subject: " << subject << "\n\n<html><body><p>" << subject << "</p></body></html>";
    const CommandOutcome made = corvane::test_support::RunCommand(
        ShellQuote(maker.string()) + " " + ShellQuote(text.string()) + " " +
        ShellQuote((msgs / (std::string(subject) + ".msg")).string()));
    ASSERT_EQ(made.status, 0) << made.output;
  }
  const fs::path zips = dir_ / "zips";
  ASSERT_EQ(corvane::test_support::MakeTestZips(
                zips, {msgs / "Spring offer.msg", msgs / "Autumn letter.msg"}),
            "");
  ExpectPassed(Run("template_import_zip.txt", "@ZIPS@", zips.string()));
  const fs::path unpack = dir_ / "temp" / "Orvath" / "Corvane" / "Templates";
  EXPECT_TRUE(fs::is_directory(unpack));
  EXPECT_TRUE(fs::is_empty(unpack));
  EXPECT_FALSE(fs::exists(unpack.parent_path() / "x.msg"));
}

}  // namespace
