// The settings dialog, the start-up tip, the about box end to end:
// outlook-sim on the sample profile with a library registered, and a person
// who opens them from the main window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/mail_item.h"
#include "sim/application_impl.h"
#include "sim/profile.h"
#include "support/run_command.h"
#include "support/sim_profile_test.h"

namespace {

namespace fs = std::filesystem;
using corvane::test_support::CommandOutcome;
using corvane::test_support::ShellQuote;

// Runs text scenarios from this folder through the simulator's command line and judges each by its
// exit status and printed report. A test first prepares the profile under dir_ where it needs more
// than the fixture gives: a 2003 profile, or a library with templates beside it. Run then plays
// one scenario, and EXPECT_PASSED checks the outcome. State passes between steps only through
// files under dir_, so preparation has to come before the first Run.
const fs::path kScenarios = fs::path(CORVANE_SOURCE_DIR) / "tests/settings/scenarios";

// The argument is evaluated once into a local, so the scenario runs a single time although three
// checks read its result. A zero status alone is not enough: the report must also contain "steps
// passed" and must not contain "never asked for".
#define EXPECT_PASSED(run)                                                                  \
  do {                                                                                      \
    const CommandOutcome outcome = (run);                                                   \
    EXPECT_EQ(outcome.status, 0) << outcome.output;                                         \
    EXPECT_NE(outcome.output.find("steps passed"), std::string::npos) << outcome.output;    \
    EXPECT_EQ(outcome.output.find("never asked for"), std::string::npos) << outcome.output; \
  } while (0)

class SettingsScenarioTest : public corvane::test_support::SimProfileTest {
 protected:
  SettingsScenarioTest() : SimProfileTest("settings") {}
  CommandOutcome Run(const char* scenario) {
    return Sim("run " + ShellQuote((kScenarios / scenario).string()));
  }
  // The sample profile made afresh for Outlook 2003 with the library for it.
  void UseOutlook2003() {
    if (!fs::exists(corvane::test_support::kCorvaneLegacyLibrary))
      GTEST_SKIP() << "Corvane is not built";
    std::stringstream sample;
    sample << std::ifstream(fs::path(CORVANE_SOURCE_DIR) /
                            "apps/outlook-sim/sample/sample-profile.json")
                  .rdbuf();
    std::string json = sample.str();
    const std::string version = "\"16.0.0.4266\"";
    // The quotes belong to the search text, so only a complete JSON string matches, and only its
    // first occurrence changes. The sample must contain that version: otherwise find gives npos
    // and replace throws std::out_of_range.
    json.replace(json.find(version), version.size(), "\"11.0.0.8169\"");
    fs::remove_all(dir_);
    // The description lies beside dir_, not inside it, so the folder just removed is not recreated
    // before init runs.
    const fs::path description = dir_.string() + "-2003.json";
    std::ofstream(description) << json;
    ASSERT_EQ(Sim("init " + ShellQuote(description.string())).status, 0);
    fs::remove(description);
    const CommandOutcome reg =
        Sim("register " + ShellQuote(corvane::test_support::kCorvaneLegacyLibrary.string()));
    ASSERT_EQ(reg.status, 0) << reg.output;
  }
  // The library registered from a folder of the profile's own, with two
  // default templates in its "Templates" folder (written by the stand-in
  // Outlook's .msg writer).
  void UseLibraryWithTemplates() {
    const fs::path folder = dir_ / "addin";
    fs::create_directories(folder / "Templates");
    // A copy is registered rather than the built library, so that the Templates folder can sit
    // next to it inside this test's own profile.
    fs::copy_file(corvane::test_support::kCorvane2007Library, folder / "Corvane_2007.so");
    {
      // The messages are written through a second, throwaway profile. The inner block destroys its
      // application and profile before their folder is removed.
      auto profile = corvane::sim::Profile::BuildFromText(
          dir_ / "writer",
          R"({"user": {"name": "Ann Lee", "address": "ann@example.com"},
              "stores": [{"name": "Personal Folders", "kind": "pst"}]})",
          "inline.json");
      auto app = corvane::sim::SimApplication::Start(profile);
      for (const char* subject : {"Spring offer", "Thank you"}) {
        auto mail = corvane::outlook::As<corvane::outlook::MailItem>(
            app->CreateItem(corvane::outlook::OlItemType::olMailItem));
        mail->SetSubject(subject);
        mail->SetBody("Dear [FirstName],");
        mail->SaveAs(folder / "Templates" / (std::string(subject) + ".msg"));
        mail->Close(corvane::outlook::OlInspectorClose::olDiscard);
      }
    }
    fs::remove_all(dir_ / "writer");
    const CommandOutcome reg = Sim("register " + ShellQuote((folder / "Corvane_2007.so").string()));
    ASSERT_EQ(reg.status, 0) << reg.output;
  }
};

TEST_F(SettingsScenarioTest, TheDialogWritesOnOkOnlyBrowsesTheTipsAndReloadsTheTemplates) {
  UseLibraryWithTemplates();
  EXPECT_PASSED(Run("settings_dialog.txt"));
}

TEST_F(SettingsScenarioTest, OnOutlook2003OkLeavesTheFastLoadingValueAlone) {
  UseOutlook2003();
  // A value stored before: OK must leave it.
  const std::string text =
      "\r\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Brackwell\\0x2235853619864]"
      "\r\n\"UseFastLoadingMethod\"=\"False\"\r\n";
  std::ofstream out(dir_ / "registry" / "HKCU.reg", std::ios::binary | std::ios::app);
  // Each ASCII character is followed by a zero byte, which gives UTF-16LE: "F" becomes 46 00.
  // Binary mode keeps these bytes unchanged, and appending keeps what the file already holds.
  for (char c : text)
    out.put(c).put('\0');
  out.close();
  EXPECT_PASSED(Run("settings_outlook2003.txt"));
}

// The two runs share one profile and their order matters: the second start depends on what the
// first run stored.
TEST_F(SettingsScenarioTest, ATipSwitchedOffAtStartUpIsNotShownAtTheNextStart) {
  EXPECT_PASSED(Run("tip_switched_off.txt"));
  EXPECT_PASSED(Run("start_without_tip.txt"));
}

TEST_F(SettingsScenarioTest, TheAboutBoxShowsTheVersionAndItsLinkOpensTheHomePage) {
  EXPECT_PASSED(Run("about_box.txt"));
}

}  // namespace
