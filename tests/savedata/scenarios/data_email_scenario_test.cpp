// outlook-sim on a fresh copy of the sample profile with the Outlook 2007
// library registered: the first start leaves the case and filter data
// e-mails in the settings folder with their initial bodies, and a second
// start finds them and adds none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;
using corvane::test_support::CommandOutcome;
using corvane::test_support::RunOutlookSim;
using corvane::test_support::ShellQuote;

const fs::path kScenario =
    fs::path(CORVANE_SOURCE_DIR) / "tests/savedata/scenarios/first_start_data_emails.txt";

TEST(DataEmailScenario, TheFirstStartMakesBothDataEmailsAndTheSecondAddsNone) {
  const fs::path& program = corvane::test_support::kOutlookSim;
  const fs::path& library = corvane::test_support::kCorvane2007Library;
  if (!fs::exists(program) || !fs::exists(library))
    GTEST_SKIP() << "outlook-sim or Corvane_2007 is not built";
  const fs::path profile =
      fs::temp_directory_path() / ("corvane-data-email-scenario-" + std::to_string(::getpid()));
  fs::remove_all(profile);
  ASSERT_EQ(RunOutlookSim(profile, "init").status, 0);
  CommandOutcome reg = RunOutlookSim(profile, "register " + ShellQuote(library.string()));
  ASSERT_EQ(reg.status, 0) << reg.output;
  for (const char* start : {"first start", "second start"}) {
    SCOPED_TRACE(start);
    CommandOutcome run = RunOutlookSim(profile, "run " + ShellQuote(kScenario.string()));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("all 8 steps passed"), std::string::npos) << run.output;
  }
  std::error_code ec;
  fs::remove_all(profile, ec);
}

}  // namespace
