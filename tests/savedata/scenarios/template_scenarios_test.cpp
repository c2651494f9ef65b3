// outlook-sim on the template scenarios of this folder: the template
// manager from the main window's ribbon (sample profile, Outlook 2016) and
// from its toolbar (Outlook 2003, the library for Outlook 2000 to 2003), and
// the wizard's page 0 choosing a template that the preview then merges.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;
using corvane::test_support::CommandOutcome;
using corvane::test_support::RunOutlookSim;
using corvane::test_support::ShellQuote;

const fs::path kScenarios = fs::path(CORVANE_SOURCE_DIR) / "tests/savedata/scenarios";
const fs::path kProfiles = fs::path(CORVANE_FIXTURES_DIR) / "profiles";

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every `marker` in text replaced by `value`.
std::string Substituted(std::string text, const std::string& marker, const std::string& value) {
  for (size_t at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + value.size()))
    text.replace(at, marker.size(), value);
  return text;
}

class TemplateScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::path& needed :
         {corvane::test_support::kOutlookSim, corvane::test_support::kCorvane2007Library,
          corvane::test_support::kCorvaneLegacyLibrary})
      if (!fs::exists(needed))
        GTEST_SKIP() << needed << " is not built";
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("corvane-templates-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path Profile() const { return dir_ / "profile"; }
  CommandOutcome Sim(const std::string& args) { return RunOutlookSim(Profile(), args); }

  // The profile made from `description` (the built-in sample when empty),
  // with `library` registered.
  void MakeProfile(const std::string& description, const fs::path& library) {
    const CommandOutcome init =
        Sim(description.empty() ? "init" : "init " + ShellQuote(description));
    ASSERT_EQ(init.status, 0) << init.output;
    const CommandOutcome reg = Sim("register " + ShellQuote(library.string()));
    ASSERT_EQ(reg.status, 0) << reg.output;
  }
  // The scenario as written, or with its markers replaced, run whole.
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

  fs::path dir_;
};

// A run that reached its end, every step passed (the scenario runs once).
void ExpectPassed(const CommandOutcome& run) {
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
}

TEST_F(TemplateScenarioTest, TheManagerMakesFilesPreviewsAndDeletesATemplateFromTheRibbon) {
  ASSERT_NO_FATAL_FAILURE(MakeProfile("", corvane::test_support::kCorvane2007Library));
  ExpectPassed(Run("template_manager_ribbon.txt"));
}

TEST_F(TemplateScenarioTest, OnOutlook2003EditMarksTheToolbarAndRefusesATemplateAlreadyOpen) {
  const fs::path description = dir_ / "templates-2003.json";
  std::ofstream(description, std::ios::binary)
      << Substituted(FileText(kProfiles / "templates.json"), "\"16.0.0.4266\"", "\"11.0.0.8169\"");
  ASSERT_NO_FATAL_FAILURE(
      MakeProfile(description.string(), corvane::test_support::kCorvaneLegacyLibrary));
  ExpectPassed(Run("template_manager_toolbar_2003.txt"));
}

TEST_F(TemplateScenarioTest, TheTemplateChosenOnPageZeroIsWhatThePreviewMerges) {
  ASSERT_NO_FATAL_FAILURE(MakeProfile((kProfiles / "templates.json").string(),
                                      corvane::test_support::kCorvane2007Library));
  const fs::path fixtures = fs::path(CORVANE_FIXTURES_DIR);
  const fs::path source = dir_ / "recipients.csv";
  std::ofstream(source, std::ios::binary) << Substituted(
      FileText(fixtures / "preview" / "scenario.csv"), "@FIXTURES@", fixtures.string());
  ExpectPassed(Run("template_wizard_preview.txt", "\"@CSV@\"", "\"" + source.string() + "\""));
}

}  // namespace
