// The update check end to end: outlook-sim on the sample profile with the
// Outlook 2007 library registered, the service address set in the user's
// registry to a server of this test on 127.0.0.1, and a person who checks
// from the main window's ribbon or answers the start-up prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/update_check_test_support.h"
#include "support/local_http_server.h"
#include "support/run_command.h"
#include "support/sim_profile_test.h"

namespace {

namespace fs = std::filesystem;
using corvane::settings::testing::Reply;
using corvane::test_support::CommandOutcome;
using corvane::test_support::HttpAnswer;
using corvane::test_support::LocalHttpServer;
using corvane::test_support::ShellQuote;

// The scripts are read from the source tree, whose path the build passes in as a macro.
const fs::path kScenarios = fs::path(CORVANE_SOURCE_DIR) / "tests/settings/scenarios";

// Each test prepares the profile folder and then runs the simulator as a command, so the service
// address and the clock have to be written to disk before Run. What one run stores in the profile
// is there for the next run of the same test.
class UpdateScenarioTest : public corvane::test_support::SimProfileTest {
 protected:
  UpdateScenarioTest() : SimProfileTest("update") {}
  CommandOutcome Run(const char* scenario) {
    // The path goes through a shell, so it is quoted in case the source folder has a space in its
    // name.
    return Sim("run " + ShellQuote((kScenarios / scenario).string()));
  }
  // The setting "UpdateServiceAddress" in the user's hive (a UTF-16 .reg file).
  void SetServiceAddress(const std::string& address) {
    // The leading line break makes the key header start on a line of its own, whatever the hive's
    // last line ends with.
    const std::string text =
        "\r\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Brackwell\\0x2235853619864]"
        "\r\n\"UpdateServiceAddress\"=\"" +
        address + "\"\r\n";
    // Appending keeps the entries that the hive already holds. Binary mode keeps the line ends as
    // they are written above.
    std::ofstream out(dir_ / "registry" / "HKCU.reg", std::ios::binary | std::ios::app);
    // A zero byte after each character gives UTF-16LE, 'A' becoming 41 00. This holds for ASCII
    // only, which is enough for the key and a numeric address.
    for (char c : text)
      out.put(c).put('\0');
  }
  // The clock is changed by replacing text in the profile's description. `from` must match what
  // the file holds now, quotes included; if it is not found, the file is left as it was.
  void SetClock(const std::string& from, const std::string& to) {
    const fs::path file = dir_ / "profile.json";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string json = text.str();
    const size_t at = json.find(from);
    ASSERT_NE(at, std::string::npos);
    json.replace(at, from.size(), to);
    std::ofstream(file) << json;
  }
};

// A macro and not a function, so that a failure is reported at the line of the test. The run is
// evaluated once and kept, and its output is printed on failure. Exit status 0 alone is not
// enough: the output must also say that the steps passed.
#define EXPECT_PASSED(run)                                                               \
  do {                                                                                   \
    const CommandOutcome outcome = (run);                                                \
    EXPECT_EQ(outcome.status, 0) << outcome.output;                                      \
    EXPECT_NE(outcome.output.find("steps passed"), std::string::npos) << outcome.output; \
  } while (0)

TEST_F(UpdateScenarioTest, ANewerVersionIsShownAndItsDownloadLinkOpens) {
  LocalHttpServer server([](const std::string&) { return HttpAnswer{200, Reply("3.0.60")}; });
  SetServiceAddress(server.Address());
  EXPECT_PASSED(Run("check_newer.txt"));
  // One check must send exactly one request.
  ASSERT_EQ(server.Targets().size(), 1u);
}

TEST_F(UpdateScenarioTest, TheRunningVersionIsTheNewest) {
  LocalHttpServer server([](const std::string&) { return HttpAnswer{200, Reply("3.0.53")}; });
  SetServiceAddress(server.Address());
  EXPECT_PASSED(Run("check_latest.txt"));
}

TEST_F(UpdateScenarioTest, NoServerOnThePortGivesTheRetryPanel) {
  std::string dead;
  {
    LocalHttpServer gone([](const std::string&) { return HttpAnswer{}; });
    dead = gone.Address();
  }
  SetServiceAddress(dead);
  EXPECT_PASSED(Run("check_no_server.txt"));
}

TEST_F(UpdateScenarioTest, ReTryAfterNoAnswerReachesTheService) {
  int requests = 0;
  LocalHttpServer server([&requests](const std::string&) {
    HttpAnswer answer{200, Reply("3.0.60")};
    // The counter is raised and then compared: the first request gives 1 == 1 and is dropped, the
    // second gives 2 == 1 and is answered. The dropped one still counts among the targets, hence 2
    // below.
    answer.drop = ++requests == 1;  // the first request is dropped unanswered
    return answer;
  });
  SetServiceAddress(server.Address());
  EXPECT_PASSED(Run("check_retry.txt"));
  EXPECT_EQ(server.Targets().size(), 2u);
}

// Four starts share one profile, each at a later date, so what a start stored decides what the
// next one asks. Each SetClock takes as its `from` the date that the one before it wrote, so the
// steps cannot be reordered singly.
TEST_F(UpdateScenarioTest, TheStartUpPromptStoresNotNowThenNeverAndTheNextStartAsksNothing) {
  LocalHttpServer server([](const std::string&) { return HttpAnswer{200, Reply("3.0.60")}; });
  SetServiceAddress(server.Address());
  EXPECT_PASSED(Run("first_start.txt"));
  SetClock("\"2026-12-21 09:00:00\"", "\"2026-12-28 09:00:00\"");
  EXPECT_PASSED(Run("prompt_not_now.txt"));
  SetClock("\"2026-12-28 09:00:00\"", "\"2026-12-30 09:00:00\"");
  EXPECT_PASSED(Run("prompt_no.txt"));
  SetClock("\"2026-12-30 09:00:00\"", "\"2027-02-01 09:00:00\"");
  // This start is more than a month after the No, so a quiet start shows that the answer does not
  // lapse like a date.
  EXPECT_PASSED(Run("start_quiet.txt"));
  EXPECT_TRUE(server.Targets().empty());
}

}  // namespace
