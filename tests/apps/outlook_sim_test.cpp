// outlook-sim as a person or a script runs it: a profile made, a library
// registered, Outlook started on a scenario, what it printed and what it
// left in the profile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/win/machine_registry.h"
#include "platform/win/registry.h"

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
namespace win = corvane::win;

// The first step of a scenario with the add-in loaded: start-up shows tip 1
// modal, and the person closes it.
constexpr const char* kCloseTip = "answer form \"frmTips\" with close\n";

class OutlookSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("corvane-apps-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path Profile() const { return dir_ / "profile"; }

  Outcome Sim(const std::string& args) { return RunOutlookSim(Profile(), args); }
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // The profile's registry as its files hold it after the program ended.
  uint32_t LoadBehavior() {
    win::ScopedRegistry registry(std::make_shared<win::Registry>(Profile() / "registry"));
    win::RegValue v;
    if (win::RegGetValue(win::HKEY_CURRENT_USER,
                         "Software\\Microsoft\\Office\\Outlook\\Addins\\Corvane.crvConnect",
                         "LoadBehavior", v) != win::ERROR_SUCCESS)
      return 0xFFFFFFFFu;
    return v.Number();
  }

  fs::path dir_;
};

#define EXPECT_OUTPUT_HAS(outcome, text) \
  EXPECT_NE((outcome).output.find(text), std::string::npos) << (outcome).output

// The sample profile, with the Outlook version replaced.
std::string ProfileOfVersion(const std::string& version) {
  std::ifstream in(fs::path(CORVANE_SOURCE_DIR) / "apps/outlook-sim/sample/sample-profile.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string json = text.str();
  const std::string from = "\"16.0.0.4266\"";
  json.replace(json.find(from), from.size(), "\"" + version + "\"");
  return json;
}

// Outlook loads the registered library through the registry at start-up and
// shuts it down at the end: the library for Outlook 2007 and later on
// Outlook 16 (with ribbons), the legacy library on Outlook 11 (command bars
// only).
TEST_F(OutlookSimTest, OutlookLoadsTheRegisteredLibraryAndDisconnectsItAtTheEnd) {
  struct Case {
    const char* version;
    fs::path library;
    const char* surfaces;
  };
  for (const Case& c : {Case{"16.0.0.4266", kLib2007, "(with ribbons)"},
                        Case{"11.0.0.8169", kLibLegacy, "(no ribbons, command bars only)"}}) {
    SCOPED_TRACE(c.version);
    fs::remove_all(Profile());
    fs::path description = Write("profile.json", ProfileOfVersion(c.version));
    ASSERT_EQ(Sim("init " + Quote(description.string())).status, 0);
    Outcome reg = Sim("register " + Quote(c.library.string()));
    ASSERT_EQ(reg.status, 0) << reg.output;
    EXPECT_EQ(LoadBehavior(), 3u);

    fs::path scenario = Write("load.txt",
                              "# the add-in is there and Outlook works\n"
                              "answer form \"frmTips\" with close\n"
                              "expect addin Corvane.crvConnect loaded\n"
                              "expect count Inbox 3\n");
    Outcome run = Sim("run " + Quote(scenario.string()));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_OUTPUT_HAS(run, "Outlook " + std::string(c.version) + " started");
    EXPECT_OUTPUT_HAS(run, c.surfaces);
    EXPECT_OUTPUT_HAS(
        run, "add-in Corvane.crvConnect (HKEY_CURRENT_USER, LoadBehavior 3): loaded from " +
                 fs::canonical(c.library).string() + ", OnConnection done");
    EXPECT_OUTPUT_HAS(run, "load.txt:3: expect addin Corvane.crvConnect loaded: ok");
    EXPECT_OUTPUT_HAS(run, "OnBeginShutdown and OnDisconnection sent to 1 add-in(s)");

    ASSERT_EQ(Sim("unregister " + Quote(c.library.string())).status, 0);
    EXPECT_EQ(LoadBehavior(), 0xFFFFFFFFu) << "the add-in key is gone";
    Outcome after = Sim("run " + Quote(scenario.string()));
    EXPECT_EQ(after.status, 1);
    EXPECT_OUTPUT_HAS(after, "no add-ins are registered");
  }
}

// A library that has gone since it was registered: Outlook reports it, the
// run fails with the reason, and Outlook stops loading it (LoadBehavior 2).
TEST_F(OutlookSimTest, AnAddinThatFailsToLoadFailsTheRunAndIsDisabled) {
  ASSERT_EQ(Sim("init").status, 0);
  fs::path copy = dir_ / "Gone.so";
  fs::copy_file(kLib2007, copy);
  ASSERT_EQ(Sim("register " + Quote(copy.string())).status, 0);
  fs::remove(copy);
  fs::path scenario = Write("s.txt", "expect count Inbox 3\n");
  Outcome run = Sim("run " + Quote(scenario.string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_OUTPUT_HAS(run, "FAILED to load: its class");
  EXPECT_OUTPUT_HAS(run, "CO_E_DLLNOTFOUND, library " + copy.string());
  EXPECT_OUTPUT_HAS(run, "an add-in failed to load; the scenario was not run");
  EXPECT_EQ(run.output.find("s.txt:1"), std::string::npos) << "no step ran";
  EXPECT_EQ(LoadBehavior(), 2u);
}

// A failed step or an unreadable scenario stops the run with the line and
// the reason; the steps after it do not run.
TEST_F(OutlookSimTest, AFailingStepStopsTheRunWithItsLineAndReason) {
  ASSERT_EQ(Sim("init").status, 0);
  ASSERT_EQ(Sim("register " + Quote(kLib2007.string())).status, 0);
  struct Case {
    const char* name;
    const char* scenario;
    int status;
    const char* report;
  };
  const Case cases[] = {
      {"count", "expect count Inbox 3\nexpect count Inbox 4\nexpect count Inbox 3\n", 1,
       "s.txt:3: expect count Inbox 4\n  FAILED: \\\\Personal Folders\\Inbox holds 3 items, not 4"},
      {"subject", "expect subject Inbox 2 \"Price list\"\n", 1,
       "FAILED: item 2 of Inbox has the subject \"Price list 2027\""},
      {"recipient", "expect recipient Inbox 1 \"nobody@example.com\"\n", 1,
       "has no recipient \"nobody@example.com\" (its recipients: Ann Lee <ann.lee@example.com>)"},
      {"no such folder", "expect count Nowhere 1\n", 1,
       "FAILED: no folder \"Nowhere\" in \\\\Personal Folders"},
      {"message never shown", "expect message \"Welcome\"\n", 1,
       "no message box showed \"Welcome\" (none was shown)"},
      {"no item window", "type subject \"x\"\n", 1, "FAILED: no item window is open"},
      {"unknown step", "expect count Inbox 3\nfly away\n", 2, "s.txt:3: unknown step \"fly\""},
      {"bad duration", "advance soon\n", 2, "s.txt:2: \"soon\" is no duration"},
      {"open quote", "expect message \"never closed\n", 2, "s.txt:2: a quoted text is not closed"},
      {"pick without title", "pick file \"/tmp/a.csv\"\n", 2,
       "s.txt:2: expected pick file \"PATH\" in \"TITLE\""},
      {"unknown button", "answer message \"Really?\" with Maybe\n", 2,
       "\"Maybe\" is no message-box button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Start-up shows the first tip, which the person closes.
    fs::path scenario = Write("s.txt", std::string(kCloseTip) + c.scenario);
    Outcome run = Sim("run " + Quote(scenario.string()));
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_OUTPUT_HAS(run, c.report);
    EXPECT_EQ(run.output.find("s.txt:4"), std::string::npos) << "nothing runs after a failure";
  }
}

// Every window has command bars; ribbons come with Outlook 2007 for item
// windows and Outlook 2010 for the main window, each with its own ribbon id.
// (The add-in adds no control of its own yet, so a click on one is refused
// by the window's ribbon, which names its ribbon id.)
TEST_F(OutlookSimTest, WindowsHaveCommandBarsAndTheRibbonsTheirVersionGives) {
  struct Case {
    const char* version;
    const char* steps;
    int status;
    const char* report;
  };
  const Case cases[] = {
      {"16.0.0.4266", "new mail\nclick ribbon cmdCorvane\n", 1,
       "The ribbon of Microsoft.Outlook.Mail.Compose has no control \"cmdCorvane\""},
      {"16.0.0.4266", "click ribbon cmdDraftSend\n", 1,
       "The ribbon of Microsoft.Outlook.Explorer has no control \"cmdDraftSend\""},
      {"16.0.0.4266", "open Inbox 1\nclick ribbon cmdCorvane\n", 1,
       "The ribbon of Microsoft.Outlook.Mail.Read has no control"},
      {"12.0.0.6423", "click ribbon cmdDraftSend\n", 1,
       "the window in front has no ribbon in Outlook 12.0.0.6423"},
      {"12.0.0.6423", "new mail\nclick ribbon cmdCorvane\n", 1,
       "The ribbon of Microsoft.Outlook.Mail.Compose has no control"},
      {"11.0.0.8169", "new mail\nclick ribbon cmdCorvane\n", 1,
       "the window in front has no ribbon in Outlook 11.0.0.8169"},
      {"11.0.0.8169",
       "click bar \"Menu Bar\" \"Help\"\nnew mail\nclick bar \"Menu Bar\" \"Help\"\n", 0,
       "s.txt:3: click bar \"Menu Bar\" \"Help\": ok"},
      {"16.0.0.4266", "click bar \"Menu Bar\" \"Nothing\"\n", 1,
       "No control \"Nothing\" on \"Menu Bar\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + ": " + c.steps);
    fs::remove_all(Profile());
    ASSERT_EQ(Sim("init " + Quote(Write("p.json", ProfileOfVersion(c.version)).string())).status,
              0);
    Outcome run = Sim("run " + Quote(Write("s.txt", c.steps).string()));
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_OUTPUT_HAS(run, c.report);
  }
}

// Answers given for boxes that never came are noted; they fail nothing.
TEST_F(OutlookSimTest, AnswersNeverAskedForAreNoted) {
  ASSERT_EQ(Sim("init").status, 0);
  fs::path scenario = Write("s.txt",
                            "answer message \"Complete Wizard?\" with Yes\n"
                            "pick file \"/tmp/list.csv\" in \"Open\"\n"
                            "cancel file \"Save\"\n");
  Outcome run = Sim("run " + Quote(scenario.string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_OUTPUT_HAS(run, "note: an answer was never asked for");
  EXPECT_OUTPUT_HAS(run, "Complete Wizard?");
}

// A person writes an e-mail in a new compose window and sends it; the clock
// moves on. The sent copy, its recipient and the transported message show.
TEST_F(OutlookSimTest, APersonComposesAndSendsAnEmail) {
  ASSERT_EQ(Sim("init").status, 0);
  ASSERT_EQ(Sim("register " + Quote(kLib2007.string())).status, 0);
  fs::path scenario = Write("send.txt",
                            "answer form \"frmTips\" with close\n"
                            "switch to Contacts\n"
                            "select 1 2\n"
                            "switch to Inbox\n"
                            "new mail\n"
                            "type to \"bob.stone@example.com\"\n"
                            "type subject \"Stock for Leeds\"\n"
                            "type body \"Hi Bob,\\nthe stock is ready.\"\n"
                            "send\n"
                            "advance 10m\n"
                            "expect count \"Sent Items\" 2\n"
                            "expect subject \"Sent Items\" 2 \"Stock for Leeds\"\n"
                            "expect recipient \"Sent Items\" 2 \"bob.stone@example.com\"\n"
                            "expect count Outbox 0\n");
  Outcome run = Sim("run " + Quote(scenario.string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_OUTPUT_HAS(run, "all 14 steps passed");
  int eml = 0;
  for (const auto& e : fs::directory_iterator(Profile() / "outgoing"))
    eml += e.path().extension() == ".eml" ? 1 : 0;
  EXPECT_EQ(eml, 1);
}

TEST_F(OutlookSimTest, LsListsAFoldersItemsAndExportWritesItsMessages) {
  ASSERT_EQ(Sim("init").status, 0);
  Outcome ls = Sim("ls Inbox");
  EXPECT_EQ(ls.status, 0) << ls.output;
  EXPECT_OUTPUT_HAS(ls, "\\\\Personal Folders\\Inbox: 3 items");
  EXPECT_OUTPUT_HAS(ls,
                    "   2  mail    Price list 2027\n        To: Ann Lee <ann.lee@example.com>\n"
                    "        Attachments: prices.txt\n");

  Outcome contacts = Sim("ls '\\\\Personal Folders\\Contacts'");
  EXPECT_EQ(contacts.status, 0) << contacts.output;
  EXPECT_OUTPUT_HAS(contacts, "list    Customers");

  fs::path out = dir_ / "export";
  Outcome exported = Sim("export Inbox " + Quote(out.string()));
  EXPECT_EQ(exported.status, 0) << exported.output;
  EXPECT_OUTPUT_HAS(exported, "exported 3 messages");
  std::ifstream in(out / "item-0002.eml", std::ios::binary);
  std::stringstream eml;
  eml << in.rdbuf();
  EXPECT_NE(eml.str().find("Subject: Price list 2027"), std::string::npos) << eml.str();
  EXPECT_NE(eml.str().find("prices.txt"), std::string::npos);
  EXPECT_NE(eml.str().find("From: Dev Patel <dev.patel@example.org>"), std::string::npos);

  Outcome skipped = Sim("export Contacts " + Quote((dir_ / "c").string()));
  EXPECT_EQ(skipped.status, 0);
  EXPECT_OUTPUT_HAS(skipped, "is not a message");
  EXPECT_OUTPUT_HAS(skipped, "exported 0 messages");

  Outcome missing = Sim("ls Nowhere");
  EXPECT_EQ(missing.status, 1);
  EXPECT_OUTPUT_HAS(missing, "outlook-sim: no folder \"Nowhere\"");
}

TEST_F(OutlookSimTest, UsageAndProfileErrorsAreClear) {
  Outcome usage = Sim("fly");
  EXPECT_EQ(usage.status, 2);
  EXPECT_OUTPUT_HAS(usage, "usage: outlook-sim --profile DIR COMMAND");
  Outcome noProfile = Sim("ls Inbox");
  EXPECT_EQ(noProfile.status, 1);
  EXPECT_OUTPUT_HAS(noProfile, "outlook-sim: ");
  ASSERT_EQ(Sim("init").status, 0);
  Outcome notALibrary = Sim("register " + Quote((dir_ / "none.so").string()));
  EXPECT_EQ(notALibrary.status, 1);
  EXPECT_OUTPUT_HAS(notALibrary, "cannot load");
}

}  // namespace
