// Drafts sending end to end: outlook-sim runs the scenario files of
// tests/fixtures/scenarios on the drafts profile (accounts a and b, an
// Exchange mailbox with five items in Drafts, a personal-folders store and
// a directory in which Bea Boss lets Ann send in her name) with the
// library for Outlook 2007 and later on Outlook 16, and with the older
// library on Outlook 2003; and the folder-picker answer and the From and
// Sender expectations report what went wrong when they fail.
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

std::string Quote(const std::string& s) {
  return corvane::test_support::ShellQuote(s);
}

const fs::path kFixtures = fs::path(CORVANE_FIXTURES_DIR);
constexpr const char* kCloseTip = "answer form \"frmTips\" with close\n";

class DraftsScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // A new profile (the one before is removed) of that Outlook version, with
  // that add-in library registered.
  void Fresh(const std::string& version = "16.0.0.4266",
             const fs::path& library = corvane::test_support::kCorvane2007Library) {
    TearDown();
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("corvane-drafts-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ifstream in(kFixtures / "profiles" / "drafts.json", std::ios::binary);
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string fixtureVersion = "\"16.0.0.4266\"";
    json.replace(json.find(fixtureVersion), fixtureVersion.size(), "\"" + version + "\"");
    const fs::path description = dir_ / "drafts.json";
    std::ofstream(description, std::ios::binary) << json;
    ASSERT_EQ(Sim("init " + Quote(description.string())).status, 0);
    ASSERT_EQ(Sim("register " + Quote(library.string())).status, 0);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty())
      fs::remove_all(dir_, ec);
  }
  CommandOutcome Sim(const std::string& args) { return RunOutlookSim(dir_ / "profile", args); }
  CommandOutcome Run(const fs::path& scenario) { return Sim("run " + Quote(scenario.string())); }
  fs::path Write(const std::string& text) {
    fs::path p = dir_ / "s.txt";
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  fs::path dir_;
};

#define EXPECT_OUTPUT_HAS(outcome, text) \
  EXPECT_NE((outcome).output.find(text), std::string::npos) << (outcome).output

TEST_F(DraftsScenarioTest, TheScenariosOfDraftsSendingPass) {
  struct Row {
    const char* file;
    int steps;
    const char* version;
    const fs::path& library;
  } rows[] = {
      {"drafts-send-through-b.txt", 19, "16.0.0.4266", corvane::test_support::kCorvane2007Library},
      {"drafts-nothing-selected.txt", 7, "16.0.0.4266", corvane::test_support::kCorvane2007Library},
      {"drafts-on-behalf.txt", 20, "16.0.0.4266", corvane::test_support::kCorvane2007Library},
      {"drafts-outlook2003-toolbar.txt", 19, "11.0.0.8169",
       corvane::test_support::kCorvaneLegacyLibrary},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    Fresh(row.version, row.library);
    CommandOutcome run = Run(kFixtures / "scenarios" / row.file);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_OUTPUT_HAS(run, "all " + std::to_string(row.steps) + " steps passed");
    EXPECT_EQ(run.output.find("note: an answer was never asked for"), std::string::npos)
        << run.output;
  }
}

TEST_F(DraftsScenarioTest, FromAndSenderNameWhatWentOutWhenTheyFail) {
  const std::string send =
      "answer form \"frmTips\" with close\n"
      "switch to Drafts\n"
      "select 1\n"
      "answer form \"frmDraftSend\" with click cmdSend\n"
      "answer message \"emails were sent out.\" with OK\n"
      "click ribbon cmdDraftSend\n";
  struct Row {
    const char* step;
    const char* failure;
  } rows[] = {
      {"expect from \"Sent Items\" 1 \"ann.b@mail.example.org\"",
       "FAILED: item 1 of Sent Items went out from \"Ann Lee <ann@example.com>\""},
      {"expect sender \"Sent Items\" 1 \"Bea Boss\"",
       "FAILED: item 1 of Sent Items was sent by \"Ann Lee <ann@example.com>\""},
      {"expect from Drafts 1 \"Ann Lee\"", "FAILED: item 1 of Drafts is no message that went out"},
      {"expect sender \"Sent Items\" 2 \"Ann Lee\"",
       "FAILED: \\\\Mailbox - Ann Lee\\Sent Items has 1 items, no item 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    Fresh();
    CommandOutcome run =
        Run(Write(send + "expect from \"Sent Items\" 1 \"ann@example.com\"\n" +
                  "expect sender \"Sent Items\" 1 \"Ann Lee\"\n" + row.step + "\n"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_OUTPUT_HAS(run, "s.txt:7: expect from \"Sent Items\" 1 \"ann@example.com\": ok");
    EXPECT_OUTPUT_HAS(run, "s.txt:8: expect sender \"Sent Items\" 1 \"Ann Lee\": ok");
    EXPECT_OUTPUT_HAS(run, row.failure);
  }
}

// The folder picker answered with a folder, or cancelled: the sent-copy
// link keeps its state after a cancel, so the copy goes to Sent Items.
TEST_F(DraftsScenarioTest, ThePickerIsAnsweredOrCancelled) {
  const std::string steps =
      "answer form \"frmTips\" with close\n"
      "switch to Drafts\n"
      "select 1\n"
      "answer form \"frmDraftSend\" with click lblSaveSentFolder click cmdSend\n"
      "answer form \"frmSentSave\" with select optSentItemsSaveToFolder click lblSentItemsFolder "
      "click cmdOk\n"
      "answer message \"1 emails were sent out.\" with OK\n";
  struct Row {
    const char* answer;
    const char* folder;
  } rows[] = {
      {"pick folder Archive", "Archive"},
      // A scenario writes a backslash twice inside quotes.
      {"pick folder \"\\\\\\\\Personal Folders\\\\Inbox\"",
       "\"\\\\\\\\Personal Folders\\\\Inbox\""},
      {"cancel folder", "\"Sent Items\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answer);
    Fresh();
    CommandOutcome run = Run(Write(steps + row.answer + "\nclick ribbon cmdDraftSend\n" +
                                   "expect count " + row.folder + " 1\n"));
    EXPECT_EQ(run.status, 0) << run.output;
  }
  // A folder the picker does not offer, and the step written wrongly.
  Fresh();
  CommandOutcome missing =
      Run(Write(std::string(kCloseTip) + "switch to Inbox\npick folder Nowhere\n"));
  EXPECT_EQ(missing.status, 1) << missing.output;
  EXPECT_OUTPUT_HAS(missing, "s.txt:3: pick folder Nowhere\n  FAILED: no folder \"Nowhere\"");
  CommandOutcome bad = Run(Write("pick folder\n"));
  EXPECT_EQ(bad.status, 2) << bad.output;
  EXPECT_OUTPUT_HAS(bad, "s.txt:1: expected pick folder FOLDER");
}

}  // namespace
