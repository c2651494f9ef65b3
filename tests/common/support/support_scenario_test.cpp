// Contact Support end to end: outlook-sim on the sample profile (Outlook 16,
// Windows 7 Service Pack 1 on x64, a standard user) with the Outlook 2007
// library registered, a second user add-in and a machine add-in in the
// registry; the command from the main window's ribbon shows the e-mail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;
using corvane::test_support::CommandOutcome;
using corvane::test_support::RunOutlookSim;
using corvane::test_support::ShellQuote;

// Appends .reg text to a hive file in the UTF-16 form regedit writes.
void AppendReg(const fs::path& file, const std::string& text) {
  // Must be read before the stream is opened, because opening for append creates the file and it
  // would then seem to exist.
  const bool fresh = !fs::exists(file);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  const std::string all = (fresh ? "Windows Registry Editor Version 5.00\r\n" : "") + text;
  // The byte order mark belongs at the very start, so it is written only to a new file, ahead of
  // the header.
  if (fresh)
    out.put('\xFF').put('\xFE');
  // A zero byte after each character makes UTF-16 little-endian, which is right for ASCII text
  // only.
  for (char c : all)
    out.put(c).put('\0');
}

// Turns the sample profile into an Outlook 2003 one by changing its version text, then registers
// the legacy library and plays the scenario. The order matters: init creates the profile that
// register and run work on.
TEST(SupportScenario, Outlook2003OpensTheSameEMailFromTheToolbarAndTheMenuBar) {
  if (!fs::exists(corvane::test_support::kOutlookSim) ||
      !fs::exists(corvane::test_support::kCorvaneLegacyLibrary))
    GTEST_SKIP() << "outlook-sim or Corvane is not built";
  const fs::path dir =
      fs::temp_directory_path() / ("corvane-support-2003-" + std::to_string(::getpid()));
  // The process id keeps parallel runs apart, but ids are reused, so a folder left by an earlier
  // run is cleared first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::stringstream sample;
  sample << std::ifstream(fs::path(CORVANE_SOURCE_DIR) /
                          "apps/outlook-sim/sample/sample-profile.json")
                .rdbuf();
  std::string json = sample.str();
  const std::string version = "\"16.0.0.4266\"";
  // If the sample no longer holds this exact version text, find returns npos and replace throws,
  // so the test cannot go on with the wrong Outlook version.
  json.replace(json.find(version), version.size(), "\"11.0.0.8169\"");
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before init reads it.
  std::ofstream(dir / "profile.json") << json;
  const fs::path profile = dir / "profile";
  ASSERT_EQ(RunOutlookSim(profile, "init " + ShellQuote((dir / "profile.json").string())).status,
            0);
  CommandOutcome reg = RunOutlookSim(
      profile, "register " + ShellQuote(corvane::test_support::kCorvaneLegacyLibrary.string()));
  ASSERT_EQ(reg.status, 0) << reg.output;
  const fs::path scenario =
      fs::path(CORVANE_SOURCE_DIR) / "tests/common/support/scenarios/contact_support_2003.txt";
  CommandOutcome run = RunOutlookSim(profile, "run " + ShellQuote(scenario.string()));
  EXPECT_EQ(run.status, 0) << run.output;
  // Besides the exit status, the output must say that steps passed, so a run that ends without its
  // summary fails.
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
  std::error_code ec;
  // With an error code given, a failed cleanup is ignored instead of throwing after the checks are
  // done.
  fs::remove_all(dir, ec);
}

TEST(SupportScenario, ASupportWebPageFromTheResourceLibraryOpensInsteadOfAnEMail) {
  const fs::path resources =
      fs::path(CORVANE_BINARY_DIR) / "tests/fixtures/resources/support_page/CorvaneResource.dll";
  if (!fs::exists(corvane::test_support::kOutlookSim) ||
      !fs::exists(corvane::test_support::kCorvane2007Library) || !fs::exists(resources))
    GTEST_SKIP() << "outlook-sim, Corvane_2007 or the test resource library is not built";
  // The library with that resource library beside it, in a folder of its own.
  const fs::path dir =
      fs::temp_directory_path() / ("corvane-support-page-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "addin");
  const fs::path library = dir / "addin" / "Corvane_2007.so";
  // The library is copied so that the test resource library can lie beside it without changing the
  // build folder. The copy is what gets registered below.
  fs::copy_file(corvane::test_support::kCorvane2007Library, library);
  fs::copy_file(resources, dir / "addin" / "CorvaneResource.dll");
  const fs::path profile = dir / "profile";
  ASSERT_EQ(RunOutlookSim(profile, "init").status, 0);
  CommandOutcome reg = RunOutlookSim(profile, "register " + ShellQuote(library.string()));
  ASSERT_EQ(reg.status, 0) << reg.output;
  const fs::path scenario =
      fs::path(CORVANE_SOURCE_DIR) / "tests/common/support/scenarios/contact_support_page.txt";
  CommandOutcome run = RunOutlookSim(profile, "run " + ShellQuote(scenario.string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Uses the profile as init makes it and adds two add-ins to its registry files before the scenario
// runs, so the list in the e-mail has entries from both hives.
TEST(SupportScenario, TheRibbonCommandShowsTheEMailWithItsDiagnostics) {
  if (!fs::exists(corvane::test_support::kOutlookSim) ||
      !fs::exists(corvane::test_support::kCorvane2007Library))
    GTEST_SKIP() << "outlook-sim or Corvane_2007 is not built";
  const fs::path profile =
      fs::temp_directory_path() / ("corvane-support-" + std::to_string(::getpid()));
  fs::remove_all(profile);
  ASSERT_EQ(RunOutlookSim(profile, "init").status, 0);
  CommandOutcome reg = RunOutlookSim(
      profile, "register " + ShellQuote(corvane::test_support::kCorvane2007Library.string()));
  ASSERT_EQ(reg.status, 0) << reg.output;
  // Written after init, which sets up the profile, and before run, which has to find the key. The
  // leading line break separates the new section from whatever the file ends with.
  AppendReg(
      profile / "registry" / "HKCU.reg",
      "\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Outlook\\Addins\\Other.Connect]\r\n"
      "\"LoadBehavior\"=dword:00000002\r\n\"FriendlyName\"=\"Other Add-in\"\r\n");
  // The machine add-in has a load behavior of 0, and its name comes first, the other way round
  // from the user's add-in above.
  AppendReg(
      profile / "registry" / "HKLM.reg",
      "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\Outlook\\Addins\\Machine.AddIn]\r\n"
      "\"FriendlyName\"=\"Machine Add-in\"\r\n\"LoadBehavior\"=dword:00000000\r\n");
  const fs::path scenario =
      fs::path(CORVANE_SOURCE_DIR) / "tests/common/support/scenarios/contact_support.txt";
  CommandOutcome run = RunOutlookSim(profile, "run " + ShellQuote(scenario.string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
  std::error_code ec;
  fs::remove_all(profile, ec);
}

}  // namespace
