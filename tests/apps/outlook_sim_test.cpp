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
#include "sim/profile_lock.h"

#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;
using Outcome = corvane::test_support::CommandOutcome;
using corvane::test_support::RunCommand;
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
  // The program's standard output alone (its standard error thrown away),
  // or its standard error alone.
  Outcome SimOutput(const std::string& args) {
    return corvane::test_support::RunCommand("{ " + Quote(kProgram.string()) + " " + args +
                                             " 2>/dev/null; }");
  }
  Outcome SimErrors(const std::string& args) {
    return corvane::test_support::RunCommand("{ " + Quote(kProgram.string()) + " " + args +
                                             " 2>&1 >/dev/null; }");
  }
  std::string ProfileArg() const { return "--profile " + Quote(Profile().string()); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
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
                              "expect count Inbox 5\n");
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
  fs::path scenario = Write("s.txt", "expect count Inbox 5\n");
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
      {"count", "expect count Inbox 5\nexpect count Inbox 6\nexpect count Inbox 5\n", 1,
       "s.txt:3: expect count Inbox 6\n  FAILED: \\\\Personal Folders\\Inbox holds 5 items, not 6"},
      {"subject", "expect subject Inbox 2 \"Price list\"\n", 1,
       "FAILED: item 2 of Inbox has the subject \"Price list 2027\""},
      {"recipient", "expect recipient Inbox 1 \"nobody@example.com\"\n", 1,
       "has no recipient \"nobody@example.com\" (its recipients: Ann Lee <ann.lee@example.com>)"},
      {"no such folder", "expect count Nowhere 1\n", 1,
       "FAILED: no folder \"Nowhere\" in \\\\Personal Folders"},
      {"message never shown", "expect message \"Welcome\"\n", 1,
       "no message box showed \"Welcome\" (none was shown)"},
      {"form never shown", "expect form \"frmWizard\" shown\n", 1,
       "FAILED: the form frmWizard was not shown (shown were: frmTips)"},
      {"no item window", "type subject \"x\"\n", 1, "FAILED: no item window is open"},
      {"unknown step", "expect count Inbox 5\nfly away\n", 2, "s.txt:3: unknown step \"fly\""},
      {"bad duration", "advance soon\n", 2, "s.txt:2: \"soon\" is no duration"},
      {"open quote", "expect message \"never closed\n", 2, "s.txt:2: a quoted text is not closed"},
      {"pick without title", "pick file \"/tmp/a.csv\"\n", 2,
       "s.txt:2: expected pick file \"PATH\" in \"TITLE\""},
      {"unknown button", "answer message \"Really?\" with Maybe\n", 2,
       "\"Maybe\" is no message-box button"},
      {"other categories",
       "expect categories Contacts 1 \"Customers\"\nexpect categories Contacts 1 \"Suppliers\"\n",
       1,
       "s.txt:3: expect categories Contacts 1 \"Suppliers\"\n"
       "  FAILED: item 1 of Contacts has the categories \"Customers\""},
      {"no categories", "expect categories Contacts 4 \"Customers\"\n", 1,
       "FAILED: item 4 of Contacts has no categories"},
      {"categories are compared whole", "expect categories Contacts 1 \"Custom\"\n", 1,
       "has the categories \"Customers\""},
      {"a step over several lines, comments between its parts",
       "expect count \\\n  # the folder\n\n  Inbox \\\n  # and the count\n  6\n", 1,
       "s.txt:2: expect count Inbox 6\n  FAILED: \\\\Personal Folders\\Inbox holds 5 items"},
      {"a backslash without a blank before it does not go on", "expect count Inbox 5\\\n", 2,
       "s.txt:2: a count must be a whole number, not \"5\\\""},
      {"the file ends while a step goes on", "expect count Inbox 5 \\\n\n# nothing more\n", 2,
       "s.txt:2: the step goes on (its line ends in \" \\\") but the file ends there"},
      {"no help opened", "expect help \"Start%20Corvane%20Wizard\"\n", 1,
       "FAILED: no help topic \"Start%20Corvane%20Wizard\" was opened (no help was opened)"},
      {"names to pick without a name", "pick names\n", 2,
       "s.txt:2: expected pick names \"NAME\" [\"NAME\" ...]"},
      {"categories without a text", "expect categories Contacts 1\n", 2,
       "s.txt:2: expected expect categories FOLDER N \"TEXT\""},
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

// "expect front recipient" reads the To, CC and BCC lines of the e-mail
// being written; a missing one fails the step and lists those it has.
TEST_F(OutlookSimTest, TheRecipientsOfTheEmailInFrontCanBeExpected) {
  ASSERT_EQ(Sim("init").status, 0);
  ASSERT_EQ(Sim("register " + Quote(kLib2007.string())).status, 0);
  const std::string compose =
      "answer form \"frmTips\" with close\n"
      "new mail\n"
      "type to \"bob.stone@example.com\"\n"
      "type cc \"carol@example.com\"\n";
  fs::path held = Write("held.txt", compose +
                                        "expect front recipient \"bob.stone@example.com\"\n"
                                        "expect front recipient \"CAROL@example.com\"\n");
  Outcome run = Sim("run " + Quote(held.string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_OUTPUT_HAS(run, "all 6 steps passed");

  fs::path missing = Write("missing.txt", compose + "expect front recipient \"dan@example.com\"\n");
  run = Sim("run " + Quote(missing.string()));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_OUTPUT_HAS(run, "the e-mail in front has no recipient \"dan@example.com\"");
  EXPECT_OUTPUT_HAS(run, "bob.stone@example.com");
}

TEST_F(OutlookSimTest, LsListsAFoldersItemsAndExportWritesItsMessages) {
  ASSERT_EQ(Sim("init").status, 0);
  Outcome ls = Sim("ls Inbox");
  EXPECT_EQ(ls.status, 0) << ls.output;
  EXPECT_OUTPUT_HAS(ls, "\\\\Personal Folders\\Inbox: 5 items");
  EXPECT_OUTPUT_HAS(ls,
                    "   2  mail    Price list 2027\n        To: Ann Lee <ann.lee@example.com>\n"
                    "        Attachments: prices.txt\n");

  Outcome contacts = Sim("ls '\\\\Personal Folders\\Contacts'");
  EXPECT_EQ(contacts.status, 0) << contacts.output;
  EXPECT_OUTPUT_HAS(contacts, "list    Customers");
  EXPECT_OUTPUT_HAS(contacts,
                    "   1  contact Bob Stone\n        Categories: Customers\n"
                    "   2  contact Chloé Durand\n        Categories: Customers\n"
                    "   3  contact Dev Patel\n        Categories: Suppliers\n"
                    "   4  contact Erin O'Hara\n   5  contact Frank Moss\n");

  fs::path out = dir_ / "export";
  Outcome exported = Sim("export Inbox " + Quote(out.string()));
  EXPECT_EQ(exported.status, 0) << exported.output;
  EXPECT_OUTPUT_HAS(
      exported, "not exported: item 5 (report) \"Undeliverable: Winter offer\" is not a message");
  EXPECT_OUTPUT_HAS(exported, "exported 4 messages");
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

// A ribbon callback that fails names why: the window nobody answered, with
// its whole text, as the command-bar path does.
TEST_F(OutlookSimTest, AFailingRibbonCallbackNamesItsCause) {
  ASSERT_EQ(Sim("init").status, 0);
  ASSERT_EQ(Sim("register " + Quote(kLib2007.string())).status, 0);
  struct Case {
    const char* what;
    const char* steps;
    std::vector<std::string> report;
  };
  const std::string compose =
      "new mail\ntype to \"Erin O'Hara\"\ntype subject \"Hi [FirstName]\"\n";
  const Case cases[] = {
      {"a form nobody answers",
       "click ribbon cmdCorvane\n",
       {"s.txt:5: click ribbon cmdCorvane\n  FAILED: the add-in's callback for cmdCorvane failed: "
        "Unexpected modal form frmWizOrQuickMerge",
        "OptionButton optQuickMerge \"Do a QuickMerge using selected contacts\""}},
      {"a message box nobody answers",
       "answer form \"frmWizOrQuickMerge\" with select optQuickMerge click cmdOK\n"
       "click ribbon cmdCorvane\n",
       {"FAILED: the add-in's callback for cmdCorvane failed: Unexpected message box \"The "
        "e-mails were successfully sent out",
        "1 e-mail(s) sent.\", vbOKOnly + vbInformation (64), title \"Corvane\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome run =
        Sim("run " + Quote(Write("s.txt", std::string(kCloseTip) + compose + c.steps).string()));
    EXPECT_EQ(run.status, 1) << run.output;
    for (const std::string& part : c.report)
      EXPECT_OUTPUT_HAS(run, part);
  }
}

// One program at a time uses a profile; a second is told so at once rather
// than failing later on a locked store. Listing only reads, and shares it.
TEST_F(OutlookSimTest, AProfileInUseIsRefusedToASecondProgramButCanBeListed) {
  ASSERT_EQ(Sim("init").status, 0);
  const fs::path scenario = Write("s.txt", "expect count Inbox 5\n");
  {
    corvane::sim::ProfileLock held(Profile());
    for (const std::string& command :
         {"run " + Quote(scenario.string()), "register " + Quote(kLib2007.string()),
          "unregister " + Quote(kLib2007.string())}) {
      SCOPED_TRACE(command);
      Outcome second = Sim(command);
      EXPECT_EQ(second.status, 1) << second.output;
      EXPECT_OUTPUT_HAS(second, "outlook-sim: " + Profile().string() +
                                    ": the profile is in use by another program");
      EXPECT_EQ(second.output.find("Outlook 16"), std::string::npos) << "Outlook did not start";
    }
    Outcome ls = Sim("ls Inbox");
    EXPECT_EQ(ls.status, 0) << ls.output;
    EXPECT_OUTPUT_HAS(ls, "Inbox: 5 items");
    // A program that holds the profile keeps it from the next one too.
    EXPECT_THROW(corvane::sim::ProfileLock again(Profile()), std::runtime_error);
  }
  Outcome run = Sim("run " + Quote(scenario.string()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_OUTPUT_HAS(run, "all 1 steps passed");
}

// A scenario is a file, may begin with a byte-order mark, and cannot move
// the clock past the last date there is.
TEST_F(OutlookSimTest, ScenarioFilesAndTheClockHaveTheirLimits) {
  ASSERT_EQ(Sim("init").status, 0);
  Outcome folder = Sim("run " + Quote(dir_.string()));
  EXPECT_EQ(folder.status, 2) << folder.output;
  EXPECT_OUTPUT_HAS(folder, dir_.string() + ": cannot read the scenario: it is a folder");
  EXPECT_EQ(folder.output.find("steps passed"), std::string::npos) << folder.output;

  Outcome missing = Sim("run " + Quote((dir_ / "none.txt").string()));
  EXPECT_EQ(missing.status, 2) << missing.output;
  EXPECT_OUTPUT_HAS(missing, "none.txt: cannot read the scenario: No such file or directory");

  Outcome bom = Sim("run " + Quote(Write("bom.txt",
                                         "\xEF\xBB\xBF"
                                         "expect count Inbox 5\n")
                                       .string()));
  EXPECT_EQ(bom.status, 0) << bom.output;
  EXPECT_OUTPUT_HAS(bom, "bom.txt:1: expect count Inbox 5: ok");

  Outcome far =
      Sim("run " + Quote(Write("far.txt", "advance 3000000d\nexpect count Inbox 5\n").string()));
  EXPECT_EQ(far.status, 1) << far.output;
  EXPECT_OUTPUT_HAS(far,
                    "far.txt:1: advance 3000000d\n  FAILED: the clock cannot pass the year "
                    "9999 (it is 2026-12-21 09:00:00)");
  Outcome near = Sim("run " + Quote(Write("near.txt", "advance 1d\n").string()));
  EXPECT_EQ(near.status, 0) << near.output;
}

// An export never replaces the files of an earlier one: it names the file
// and writes nothing.
TEST_F(OutlookSimTest, ExportRefusesToOverwriteAndNamesTheFile) {
  ASSERT_EQ(Sim("init").status, 0);
  const fs::path out = dir_ / "export";
  ASSERT_EQ(Sim("export Inbox " + Quote(out.string())).status, 0);
  std::ofstream(out / "item-0002.eml", std::ios::binary) << "mine";
  Outcome again = Sim("export Inbox " + Quote(out.string()));
  EXPECT_EQ(again.status, 1) << again.output;
  EXPECT_OUTPUT_HAS(again, (out / "item-0001.eml").string() + " exists");
  EXPECT_EQ(Read(out / "item-0002.eml"), "mine");

  // A folder that holds only a later file of the set: nothing else appears.
  const fs::path partly = dir_ / "partly";
  fs::create_directories(partly);
  std::ofstream(partly / "item-0003.eml", std::ios::binary) << "mine";
  Outcome refused = Sim("export Inbox " + Quote(partly.string()));
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_OUTPUT_HAS(refused, (partly / "item-0003.eml").string() + " exists");
  EXPECT_FALSE(fs::exists(partly / "item-0001.eml"));
  EXPECT_EQ(Read(partly / "item-0003.eml"), "mine");
}

// The command line as a newcomer meets it.
TEST_F(OutlookSimTest, TheCommandLineHelpsAndSaysWhatIsThere) {
  for (const char* help : {"", "--help", "-h"}) {
    SCOPED_TRACE(std::string("help: \"") + help + "\"");
    Outcome out = SimOutput(help);
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_OUTPUT_HAS(out, "usage: outlook-sim --profile DIR COMMAND");
    EXPECT_OUTPUT_HAS(out, "run [--show] [--part NAME] SCENARIO");
    EXPECT_EQ(SimErrors(help).output, "");
  }
  ASSERT_EQ(Sim("init").status, 0);
  struct Case {
    const char* what;
    std::string args;
    int status;
    std::string report;
  };
  const Case cases[] = {
      {"ls without a folder", "ls", 2, "outlook-sim: ls needs the FOLDER to list"},
      {"export without a folder", "export Inbox", 2,
       "outlook-sim: export needs the FOLDER and the DIR"},
      {"run without a scenario", "run --show", 2, "outlook-sim: run needs the SCENARIO file"},
      {"run with a part and no scenario", "run --show --part one", 2,
       "outlook-sim: unknown command or wrong arguments: run"},
      {"no such folder", "ls Nowhere", 1,
       "no folder \"Nowhere\" in \\\\Personal Folders; the folders there: \"Deleted Items\", "
       "\"Inbox\""},
      {"no such sub-folder", "ls Inbox/Old", 1,
       "no folder \"Old\" in \\\\Personal Folders\\Inbox; there are no folders there"},
      {"no such store", "ls '\\\\Archive\\Inbox'", 1,
       "no store named \"Archive\"; the stores: \"Personal Folders\""},
      {"a description that is not there", "init " + Quote((dir_ / "none.json").string()), 1,
       (dir_ / "none.json").string() + ": cannot read the file: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome run = Sim(c.args);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_OUTPUT_HAS(run, c.report);
  }

  // The controls that are there, when a step names one that is not.
  Outcome bar =
      Sim("run " + Quote(Write("s.txt", "click bar \"Menu Bar\" \"Nothing\"\n").string()));
  EXPECT_EQ(bar.status, 1);
  EXPECT_OUTPUT_HAS(bar,
                    "No control \"Nothing\" on \"Menu Bar\"; its controls: \"&File\", "
                    "\"&Edit\"");
  Outcome noBar =
      Sim("run " + Quote(Write("s.txt", "click bar \"Gadgets\" \"Nothing\"\n").string()));
  EXPECT_EQ(noBar.status, 1);
  EXPECT_OUTPUT_HAS(noBar, "no command bar \"Gadgets\"; its bars: \"Menu Bar\"");
  Outcome ribbon =
      Sim("run " + Quote(Write("s.txt", "expect ribbon cmdNothing visible\n").string()));
  EXPECT_EQ(ribbon.status, 1);
  EXPECT_OUTPUT_HAS(ribbon,
                    "the ribbon of the window in front has no control cmdNothing; its "
                    "controls: none");
}

// Texts holding line breaks are listed escaped, so no listing line can be
// forged by an item's subject or a recipient's name.
TEST_F(OutlookSimTest, LsShowsLineBreaksInTextsEscaped) {
  fs::path description = Write("p.json", R"({
  "user": {"name": "Ann Lee", "address": "ann@example.com"},
  "stores": [{"name": "Personal Folders", "folders": [{"name": "Inbox", "items": [
    {"subject": "Offer\r\n   2  mail    Forged", "to": "Bo <bo@example.com>",
     "attachments": [{"name": "a\nb.txt", "text": "x"}]}
  ]}]}]
})");
  ASSERT_EQ(Sim("init " + Quote(description.string())).status, 0);
  Outcome ls = Sim("ls Inbox");
  EXPECT_EQ(ls.status, 0) << ls.output;
  EXPECT_OUTPUT_HAS(ls, "   1  mail    Offer\\r\\n   2  mail    Forged\n");
  EXPECT_OUTPUT_HAS(ls, "Attachments: a\\nb.txt\n");
  EXPECT_EQ(ls.output.find("\n   2  mail"), std::string::npos) << ls.output;
}

// run --show: what the add-in puts on the screen, on standard error, as it
// appears: forms with their controls, the person's actions, message boxes
// with their buttons and the answer (written when the box came, not when the
// answer was given), the progress window's changes. The merged messages'
// headers then read as a person would read them.
TEST_F(OutlookSimTest, RunShowWritesWhatTheAddinShowsAsItAppears) {
  ASSERT_EQ(Sim("init").status, 0);
  ASSERT_EQ(Sim("register " + Quote(kLib2007.string())).status, 0);
  const fs::path demo = fs::path(CORVANE_SOURCE_DIR) / "apps/outlook-sim/sample/demo-scenario.txt";
  Outcome shown = SimErrors(ProfileArg() + " run --show " + Quote(demo.string()));
  EXPECT_EQ(shown.status, 0) << shown.output;
  const std::string& e = shown.output;
  const std::vector<std::string> inOrder = {
      "form     frmTips \"Tips for Corvane\" (modal)\n",
      "-> close\n",
      "closed   frmTips\n",
      "form     frmWizOrQuickMerge \"What do you want to do? - Corvane for Outlook\" (modal)\n",
      "OptionButton optQuickMerge \"Do a QuickMerge using selected contacts\" = False\n",
      "-> select optQuickMerge\n",
      "-> click cmdOK\n",
      "closed   frmWizOrQuickMerge\n",
      "form     frmProgressBar \"Sending personalized e-mails\" (modal)\n",
      "progress frmProgressBar: Label lblStatus \"Processing e-mail 6 of 6 ...\"\n",
      "message  \"Corvane\"\n",
      "The e-mails were successfully sent out\n",
      "6 e-mail(s) sent.\n",
      "[OK] -> OK\n",
      "closed   frmProgressBar\n",
  };
  size_t at = 0;
  for (const std::string& part : inOrder) {
    const size_t found = e.find(part, at);
    EXPECT_NE(found, std::string::npos) << "\"" << part << "\" after offset " << at << " in:\n"
                                        << e;
    if (found != std::string::npos)
      at = found + part.size();
  }
  // The steps' report stays on standard output.
  EXPECT_EQ(e.find("steps passed"), std::string::npos) << e;

  // Without --show, nothing of that is written.
  Outcome quiet =
      SimErrors(ProfileArg() + " run " +
                Quote(Write("q.txt", std::string(kCloseTip) + "expect count Inbox 5\n").string()));
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.output, "");

  std::string emls;
  for (const auto& f : fs::directory_iterator(Profile() / "outgoing")) {
    if (f.path().extension() == ".eml")
      emls += " " + Quote(f.path().string());
  }
  Outcome headers = RunCommand(Quote(kProgram.string()) + " headers" + emls);
  EXPECT_EQ(headers.status, 0) << headers.output;
  EXPECT_OUTPUT_HAS(headers, "To: Chloé Durand <chloe.durand@example.fr>\n");
  EXPECT_OUTPUT_HAS(headers, "Subject: Dear Chloé, our winter offer\n");
}

// init puts the sample's files into the profile's files/ folder, and a
// scenario names them through @PROFILE@: the profile's folder as an
// absolute path, whichever way the command line named it.
TEST_F(OutlookSimTest, TheSampleFilesAreInTheProfileAndScenariosNameThemThroughItsFolder) {
  ASSERT_EQ(Sim("init").status, 0);
  const std::string csv = Read(Profile() / "files" / "customers.csv");
  EXPECT_EQ(csv, Read(fs::path(CORVANE_SOURCE_DIR) / "apps/outlook-sim/sample/customers.csv"));
  EXPECT_EQ(csv.rfind("Email,FirstName,Product\n", 0), 0u) << csv;
  EXPECT_NE(csv.find(",00420\n"), std::string::npos) << "the leading zero is written: " << csv;

  // The expectation fails on purpose, so its report shows the text as expanded.
  const fs::path scenario =
      Write("s.txt", "expect message \"@PROFILE@/files/customers.csv and @PROFILE@\"\n");
  const std::string absolute = fs::absolute(Profile()).lexically_normal().string();
  struct Case {
    const char* label;
    std::string commandLine;
  };
  const Case cases[] = {
      {"absolute", Quote(kProgram.string()) + " " + ProfileArg()},
      {"relative, with a separator at its end",
       "cd " + Quote(dir_.string()) + " && " + Quote(kProgram.string()) + " --profile profile/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Outcome run = RunCommand(c.commandLine + " run " + Quote(scenario.string()));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_OUTPUT_HAS(
        run, "no message box showed \"" + absolute + "/files/customers.csv and " + absolute + "\"");
  }
}

// A scenario in parts: without --part every step runs; with it the steps
// before the first part and those of the part named (in any letter case),
// on a profile of its own each time; a part that is not there is refused
// before Outlook starts, naming the parts there are.
TEST_F(OutlookSimTest, APartOfAScenarioRunsWithTheStepsBeforeTheFirstPart) {
  ASSERT_EQ(Sim("init").status, 0);
  const fs::path scenario = Write("parts.txt",
                                  "expect count Inbox 5\n"
                                  "part drafts\n"
                                  "# the draft is there\n"
                                  "expect count Drafts 1\n"
                                  "part sent\n"
                                  "expect count \"Sent Items\" 1\n"
                                  "expect count \"Sent Items\" 2\n");
  struct Case {
    const char* options;
    int status;
    std::vector<std::string> ran;
    std::vector<std::string> notRan;
    const char* report;
  };
  const Case cases[] = {
      {"",
       1,
       {"parts.txt:1: expect count Inbox 5: ok", "parts.txt:4: expect count Drafts 1: ok",
        "parts.txt:6: expect count \"Sent Items\" 1: ok"},
       {},
       "parts.txt:7: expect count \"Sent Items\" 2\n  FAILED"},
      {"--part DRAFTS ",
       0,
       {"parts.txt:1: expect count Inbox 5: ok", "parts.txt:4: expect count Drafts 1: ok"},
       {"parts.txt:6", "parts.txt:7"},
       "parts.txt: all 2 steps passed"},
      {"--part sent --show ",
       1,
       {"parts.txt:1: expect count Inbox 5: ok", "parts.txt:6: expect count \"Sent Items\" 1: ok"},
       {"parts.txt:4"},
       "parts.txt:7: expect count \"Sent Items\" 2\n  FAILED"},
      {"--part other ", 2, {}, {"parts.txt:1"}, "no part other (its parts: drafts, sent)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    Outcome run = Sim(std::string("run ") + c.options + Quote(scenario.string()));
    EXPECT_EQ(run.status, c.status) << run.output;
    for (const std::string& line : c.ran)
      EXPECT_OUTPUT_HAS(run, line);
    for (const std::string& line : c.notRan)
      EXPECT_EQ(run.output.find(line), std::string::npos) << line << " ran:\n" << run.output;
    EXPECT_OUTPUT_HAS(run, c.report);
  }

  const Outcome twice = Sim("run " + Quote(Write("twice.txt", "part a\npart A\n").string()));
  EXPECT_EQ(twice.status, 2) << twice.output;
  EXPECT_OUTPUT_HAS(twice, "twice.txt:2: the part A is there already");
}

}  // namespace
