// outlook-sim on the start-up scenarios of this folder: a profile made
// from the sample with the Outlook version (and clock) of each case, a
// library registered, and the scenario run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;
using Outcome = corvane::test_support::CommandOutcome;
using corvane::test_support::RunOutlookSim;
const fs::path& kProgram = corvane::test_support::kOutlookSim;
const fs::path& kLib2007 = corvane::test_support::kCorvane2007Library;
const fs::path& kLibLegacy = corvane::test_support::kCorvaneLegacyLibrary;
std::string Quote(const std::string& s) {
  return corvane::test_support::ShellQuote(s);
}

const fs::path kScenarios = fs::path(CORVANE_SOURCE_DIR) / "tests/host/connection/scenarios";

// A test works in a fresh folder of its own: MakeProfile writes the description there, then has
// outlook-sim make the profile and register a library in it. Run works on that same profile, so
// MakeProfile must come first, and what one scenario stores is there for the next Run of the same
// test.
class StartupScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart test programs running side by side, the counter the tests within
    // one program. Process 4120 gets corvane-connect-4120-1 for its first test and
    // corvane-connect-4120-2 for its second.
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("corvane-connect-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code the removal reports a failure instead of throwing, so a file still held
    // open can't fail a test that has passed.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path Profile() const { return dir_ / "profile"; }

  Outcome Sim(const std::string& args) { return RunOutlookSim(Profile(), args); }
  // The sample profile with another Outlook version and clock.
  void MakeProfile(const std::string& version, const fs::path& library,
                   const std::string& clock = "2026-12-21 09:00:00") {
    std::ifstream in(fs::path(CORVANE_SOURCE_DIR) / "apps/outlook-sim/sample/sample-profile.json");
    std::stringstream text;
    text << in.rdbuf();
    // The quotes belong to the searched text, so the version matches just as a whole JSON string.
    // For Outlook 2003 "16.0.0.4266" becomes "11.0.0.8169"; with the sample's own version the text
    // stays as it is.
    std::string json = Replace(text.str(), "\"16.0.0.4266\"", "\"" + version + "\"");
    json = Replace(json, "\"2026-12-21 09:00:00\"", "\"" + clock + "\"");
    const fs::path description = dir_ / "profile.json";
    // The unnamed stream is closed at the end of this statement, so the whole description is on
    // disk before init reads it.
    std::ofstream(description) << json;
    ASSERT_EQ(Sim("init " + Quote(description.string())).status, 0);
    Outcome reg = Sim("register " + Quote(library.string()));
    ASSERT_EQ(reg.status, 0) << reg.output;
  }
  // The profile's own clock moved on, as the next day's start sees it.
  void SetClock(const std::string& from, const std::string& to) {
    const fs::path file = Profile() / "profile.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The text is already in memory; the file is closed here because the next line opens it again
    // for writing, which empties it.
    in.close();
    std::ofstream(file) << Replace(text.str(), from, to);
  }
  Outcome Run(const char* scenario) {
    return Sim("run " + Quote((kScenarios / scenario).string()));
  }
  // Changes the first match alone and returns the text unchanged when there is none.
  static std::string Replace(std::string s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    if (at != std::string::npos)
      s.replace(at, from.size(), to);
    return s;
  }

  fs::path dir_;
};

// A macro rather than a function, so that a failure points at the test's own line. The argument is
// stored first and so runs once, though its result is used four times.
#define EXPECT_PASSED(run)                                                                 \
  do {                                                                                     \
    const Outcome outcome_ = (run);                                                        \
    EXPECT_EQ(outcome_.status, 0) << outcome_.output;                                      \
    EXPECT_NE(outcome_.output.find("steps passed"), std::string::npos) << outcome_.output; \
  } while (0)

TEST_F(StartupScenarioTest, Outlook16StartsInOrderAndPromptsByTheProfileClock) {
  MakeProfile("16.0.0.4266", kLib2007);
  Outcome first = Run("startup_outlook16.txt");
  EXPECT_PASSED(first);
  // The first start asked for no update check: that rule was never used.
  EXPECT_NE(first.output.find("note: an answer was never asked for"), std::string::npos)
      << first.output;
  EXPECT_PASSED(Run("first_start_date.txt"));
  // The stored date (six days on) has come: tip 1, then the prompt.
  SetClock("\"2026-12-21 09:00:00\"", "\"2026-12-28 09:00:00\"");
  // The clock went from December 21 to 28, one day past the stored December 27. The date comes
  // from the earlier start, so this run needs the profile the first two left behind.
  EXPECT_PASSED(Run("prompt_due.txt"));
}

TEST_F(StartupScenarioTest, TheOutlook2007LibraryRefusesOutlook2003AndOffersTheDownload) {
  MakeProfile("11.0.0.8169", kLib2007);
  EXPECT_PASSED(Run("refusal_outlook11.txt"));
}

TEST_F(StartupScenarioTest, TheLegacyLibraryAcceptsOutlook2003AndRefusesOutlook2007) {
  MakeProfile("11.0.0.8169", kLibLegacy);
  EXPECT_PASSED(Run("legacy_accepts_outlook11.txt"));
  // The second half needs a new profile: without this, init would meet the one made for Outlook
  // 2003, with its registration. The description file stays and is overwritten.
  fs::remove_all(Profile());
  MakeProfile("12.0.0.6423", kLibLegacy);
  EXPECT_PASSED(Run("legacy_refuses_outlook12.txt"));
}

}  // namespace
