// The m-Field menu end to end: outlook-sim on the sample profile with the
// Outlook 2007 library registered runs a scenario in which a person opens
// the compose window's menu and inserts a field into the body.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;
using Outcome = corvane::test_support::CommandOutcome;
using corvane::test_support::RunOutlookSim;
const fs::path& kProgram = corvane::test_support::kOutlookSim;
const fs::path& kLib2007 = corvane::test_support::kCorvane2007Library;
std::string Quote(const std::string& s) {
  return corvane::test_support::ShellQuote(s);
}

const fs::path kScenario =
    fs::path(CORVANE_SOURCE_DIR) / "tests/host/ribbon/scenarios/insert_mfield.txt";

Outcome Sim(const fs::path& profile, const std::string& args) {
  return RunOutlookSim(profile, args);
}

TEST(RibbonScenario, APersonInsertsAFieldFromTheMenuIntoTheBody) {
  if (!fs::exists(kProgram) || !fs::exists(kLib2007))
    GTEST_SKIP() << "outlook-sim or Corvane_2007 is not built";
  const fs::path profile =
      fs::temp_directory_path() / ("corvane-ribbon-scenario-" + std::to_string(::getpid()));
  fs::remove_all(profile);
  ASSERT_EQ(Sim(profile, "init").status, 0);
  Outcome reg = Sim(profile, "register " + Quote(kLib2007.string()));
  ASSERT_EQ(reg.status, 0) << reg.output;
  Outcome run = Sim(profile, "run " + Quote(kScenario.string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("all 15 steps passed"), std::string::npos) << run.output;
  std::error_code ec;
  fs::remove_all(profile, ec);
}

}  // namespace
