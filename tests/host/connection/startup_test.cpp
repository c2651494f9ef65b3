// The start-up on Outlook 2007 and later: the steps in their order, what
// happens without a main window, and the refusal of an older Outlook.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "connection_test_support.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"

namespace corvane::host::testing {
namespace {

using StartupTest = ConnectionTest;

// The form handlers play the user while Connect is still running. What they check is therefore the
// state at that moment of the start-up, and the order in which they add to the list is the order
// of the steps.
TEST_F(StartupTest, StepsRunInOrderAndEachSeesTheOnesBefore) {
  StartOutlook({.clock = "2026-12-21 09:00:00"});
  // A date two days back: the update prompt is due.
  common::SaveSettingValue("LastCheckUpdateDate", "12/19/2026");
  // One default template: its import must come last.
  std::filesystem::create_directories(win::AppPath() / "Templates");
  // The file must be in place before Connect, because the import is part of the start-up. Without
  // the shared fixture the test is skipped, not failed.
  const std::filesystem::path msg =
      std::filesystem::path(CORVANE_SHARED_FIXTURES_DIR) / "strangeDate.msg";
  if (!std::filesystem::exists(msg))
    GTEST_SKIP() << "shared fixture strangeDate.msg is missing";
  std::filesystem::copy_file(msg, win::AppPath() / "Templates" / "offer.msg");

  // The handlers hold this list by reference and fill it during Connect, so it has to outlive that
  // call.
  std::vector<std::string> seen;
  Ui().OnForm("frmTips", [&](forms::Form& f) {
    // By now: the send hook, the main window's wrapper, the folder path.
    EXPECT_EQ(SendSinks(), 1u);
    EXPECT_EQ(ExplWraps().Count(), 1);
    EXPECT_NE(Setting("FolderPath"), "<absent>");
    EXPECT_TRUE(f.Visible());
    seen.push_back("tip 1");
    f.Hide();
  });
  Ui().OnForm("frmConfirmCheckUpdate", [&](forms::Form& f) {
    // "<absent>" stands for a setting that was never written. The import writes "False", so
    // finding it absent here proves that the import is still to come.
    EXPECT_EQ(Setting("ImportDefaultTemplates"), "<absent>") << "templates imported too early";
    seen.push_back("update prompt");
    f.FindControl("cmdCancel")->Click();
  });
  ASSERT_TRUE(Connect());
  // Comparing the whole list checks the order and also that neither form came up twice.
  EXPECT_EQ(seen, (std::vector<std::string>{"tip 1", "update prompt"}));
  EXPECT_EQ(Setting("ImportDefaultTemplates"), "False");
  for (const auto& r : Ui().Forms())
    EXPECT_TRUE(r.modal) << r.form;

  common::AppGlobals& g = common::Globals();
  EXPECT_EQ(g.gProgID, kProgId);
  // The typed pointer is converted to the general object pointer, so the comparison asks for the
  // very same application object.
  EXPECT_EQ(g.gOutlookApp, com::ObjectPtr(app_));
  // The null check comes first, so a missing add-in object fails the test instead of crashing it.
  EXPECT_TRUE(connect_->OutAddInOrNull() && connect_->OutAddInOrNull()->IsInitialized());
  EXPECT_EQ(connect_->HookedExplorer(), explorer_);
  EXPECT_TRUE(g.gblnIntroEmailDone);
  // Without the C++ escapes this is \\Personal Folders\Pellmoor Settings\Corvane: the store, then
  // two nested folders. The lookup below walks the same three names.
  EXPECT_EQ(Setting("FolderPath"), "\\\\Personal Folders\\Pellmoor Settings\\Corvane");
  // The settings folder holds the two data e-mails the start-up made.
  auto settingsFolder = app_->GetNamespace("MAPI")
                            ->Folders()
                            ->Item(std::string_view("Personal Folders"))
                            ->Folders()
                            ->Item(std::string_view("Pellmoor Settings"))
                            ->Folders()
                            ->Item(std::string_view("Corvane"));
  ASSERT_TRUE(settingsFolder);
  std::vector<std::string> subjects;
  auto items = settingsFolder->Items();
  // Outlook collections count from 1, so the loop runs up to and including Count.
  for (int32_t i = 1; i <= items->Count(); ++i)
    subjects.push_back(outlook::As<outlook::MailItem>(items->Item(i))->Subject());
  // Sorted so that the result doesn't depend on which of the two e-mails was made first.
  std::sort(subjects.begin(), subjects.end());
  EXPECT_EQ(subjects, (std::vector<std::string>{"Corvane AdvanceSettings", "Corvane CASES"}));
  EXPECT_FALSE(connect_->Refused());
}

TEST_F(StartupTest, AGoogleStoreWhoseTestsRaiseCountsAsFound) {
  // The second store raises on every use: its test counts as met, and the
  // start-up goes on to the end.
  StartOutlook({.moreStores = R"(, {"name": "Archive", "kind": "pst"})"});
  CloseTipsAndPrompts();
  // Set before Connect, so the failure meets the start-up's own opening of the store.
  app_->Faults().FailNth("Store.Open:Archive", 1, true);
  ASSERT_TRUE(Connect());
  EXPECT_TRUE(common::Globals().gblnGoogleApp);
  EXPECT_TRUE(connect_->OutAddInOrNull()->IsInitialized());
  // The path is written by a step after the detection, so its presence shows that the error didn't
  // end the start-up.
  EXPECT_NE(Setting("FolderPath"), "<absent>") << "the start-up went on after the detection";

  // Without the failing store, nothing marks a Google store.
  TearDown();
  // The second half has to start from nothing: the profile on disk still holds the first half's
  // settings and folders. It goes after TearDown, when the first session is over, and before SetUp
  // begins another.
  std::filesystem::remove_all(scratch_.path() / "profile");
  // Called by hand to get a second session within one test; the framework's own TearDown at the
  // end then closes this one.
  SetUp();
  StartOutlook({.moreStores = R"(, {"name": "Archive", "kind": "pst"})"});
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  // The stores are the same as before, so the flag in the first half came from the error alone.
  EXPECT_FALSE(common::Globals().gblnGoogleApp);
}

TEST_F(StartupTest, WithoutAMainWindowTheExplorerStepsAndThePromptAreSkipped) {
  StartOutlook({.explorer = false});
  // Read back unchanged after Connect: the prompt is skipped as a whole, with neither the form
  // shown nor its date moved on.
  common::SaveSettingValue("LastCheckUpdateDate", "12/01/2026");
  ASSERT_TRUE(Connect());
  EXPECT_TRUE(Ui().Forms().empty()) << "no tip and no update prompt without windows";
  EXPECT_EQ(ExplWraps().Count(), 0);
  EXPECT_EQ(Setting("FolderPath"), "<absent>");
  EXPECT_EQ(Setting("LastCheckUpdateDate"), "12/01/2026");
  EXPECT_FALSE(common::Globals().gblnIntroEmailDone);
  // The send hook hangs on the application, not on a window, so it is in place even now.
  EXPECT_EQ(SendSinks(), 1u);

  // The first main window opened later is wrapped and runs the
  // introduction e-mail step; the tip is not shown then.
  CloseTipsAndPrompts();
  // Opening the window is enough, with no second Connect: the add-in must already listen for new
  // windows. The introduction flag, false until here, turns true through this event.
  explorer_ = app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderInbox));
  EXPECT_EQ(ExplWraps().Count(), 1);
  EXPECT_TRUE(common::Globals().gblnIntroEmailDone);
  EXPECT_TRUE(FormsShown().empty());
}

// The import doesn't depend on a main window, unlike the tip and the update prompt. The setting
// shows that the step ran, the folder at the end that it stored something.
TEST_F(StartupTest, WithoutAMainWindowTheDefaultTemplatesAreStillImported) {
  StartOutlook({.explorer = false});
  std::filesystem::create_directories(win::AppPath() / "Templates");
  const std::filesystem::path msg =
      std::filesystem::path(CORVANE_SHARED_FIXTURES_DIR) / "strangeDate.msg";
  if (!std::filesystem::exists(msg))
    GTEST_SKIP() << "shared fixture strangeDate.msg is missing";
  std::filesystem::copy_file(msg, win::AppPath() / "Templates" / "offer.msg");
  ASSERT_TRUE(Connect());
  EXPECT_EQ(ExplWraps().Count(), 0);
  EXPECT_EQ(Setting("ImportDefaultTemplates"), "False") << "the import ran and was noted";
  auto templates = app_->GetNamespace("MAPI")
                       ->Folders()
                       ->Item(std::string_view("Personal Folders"))
                       ->Folders()
                       ->Item(std::string_view("Pellmoor Settings"))
                       ->Folders()
                       ->Item(std::string_view("Corvane"))
                       ->Folders()
                       ->Item(std::string_view("Templates"));
  ASSERT_TRUE(templates);
  // One file was laid out, so one item is expected; a second would mean that it was imported
  // twice.
  EXPECT_EQ(templates->Items()->Count(), 1);
}

// One refusal: the Outlook version that starts, and whether the user says Yes to the download.
struct RefusalCase {
  const char* version;
  bool yes;
};

// The parameter interface is added beside the fixture because ConnectionTest is already a test
// class; TestWithParam would bring in a second test base.
class RefusalTest : public ConnectionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, AnOlderOutlookIsRefusedWithTheDownloadOfferAndTheAddInStaysInert) {
  StartOutlook({.version = GetParam().version});
  const int32_t answer = GetParam().yes ? forms::vbYes : forms::vbNo;
  // Answers the box by a part of its text, set before Connect because the box comes up during it.
  // The full wording is compared further down.
  Ui().OnMessage(forms::TextMatch::Contains("that only works with Outlook 2007"), answer);
  ASSERT_TRUE(Connect()) << "a refusal is no connection failure";

  const common::AppGlobals& g = common::Globals();
  // The address is taken from the globals, not spelled out, so the test checks that the box and
  // the page opened below use the same one.
  const std::string expected =
      "You have installed a version of Corvane that only works with Outlook 2007.\r\n"
      "You can download the Outlook 2000, 2002 or 2003 version of Corvane from:\r\n" +
      g.gDownloadURL +
      "\r\n\r\nWould you like to go to the page and download the correct version now?";
  const auto messages = Ui().Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, expected);
  EXPECT_EQ(messages[0].title, "Please Download Software for Correct Version of Outlook!");
  EXPECT_EQ(messages[0].style, forms::vbYesNo | forms::vbInformation);
  // The simulated desktop records what would be opened: one page after Yes, none after No.
  const auto& shell = Desktop().ShellExecutes();
  if (GetParam().yes) {
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_EQ(shell[0].file, g.gDownloadURL);
  } else {
    EXPECT_TRUE(shell.empty());
  }
  // Refusing must leave nothing held: no application object, no send hook and no window wrapper,
  // even though Connect itself succeeded.
  EXPECT_EQ(g.gOutlookApp, nullptr);
  EXPECT_EQ(SendSinks(), 0u);
  EXPECT_EQ(ExplWraps().Count(), 0);
  EXPECT_TRUE(connect_->Refused());

  // Windows opened later get nothing from a refused add-in.
  app_->OpenExplorer(Default(outlook::OlDefaultFolders::olFolderInbox));
  // A compose window is tried as well as a main window, since the two kinds have separate wrapper
  // collections.
  OpenNewMail();
  EXPECT_EQ(ExplWraps().Count(), 0);
  EXPECT_EQ(InspWraps().Count(), 0);
  EXPECT_EQ(SendSinks(), 0u);
  EXPECT_TRUE(FormsShown().empty());
}

// Outlook 2003, 2002 and 2000, the versions named in the box. Between them they cover both
// answers: Yes for the first and last, No for the middle one.
INSTANTIATE_TEST_SUITE_P(Versions, RefusalTest,
                         ::testing::Values(RefusalCase{"11.0.0.8169", true},
                                           RefusalCase{"10.0.0.6626", false},
                                           RefusalCase{"9.0.0.2711", true}));

}  // namespace
}  // namespace corvane::host::testing
