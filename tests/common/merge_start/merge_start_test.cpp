// The merge start on an open e-mail and from the main window: the choice
// between the wizard and a quick merge, the refusal of unresolvable copy
// recipients, the resume on the preview page, and the question when a merge
// waits on another e-mail.
#include "common/merge_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "merge_start_test_support.h"
#include "platform/com/com_error.h"
#include "platform/com/variant.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/errors.h"
#include "platform/win/files.h"
#include "platform/win/keyboard.h"
#include "sim/compose_editor.h"
#include "sim/windows_impl.h"

namespace corvane::common {
namespace {

using testing::WizardSeen;

// The first two are fragments searched for inside a message; the third is only the beginning of a
// question that the main window test completes. "On a different" and "on an email." keep the two
// waiting questions apart.
constexpr const char* kRefusal = "At least one of the email addresses entered in the CC";
constexpr const char* kOtherEmail = "You are currently in the middle of an Corvane on a different";
constexpr const char* kInMiddle = "You are currently in the middle of an Corvane on an email.";

// SetUp in the base class has already started Outlook once. Tests that loop over cases call Start
// again, which unloads the wizard, builds a fresh profile and resets the marks behind FormsShown
// and MessagesShown.
class MergeStartFromInspectorTest : public testing::MergeStartTest {
 protected:
  // A message that went out may lie in either folder, so both are added up. The count is absolute,
  // which works because each Start builds a new profile whose only listed items are contacts.
  int32_t MessagesMade() {
    return CountIn(outlook::OlDefaultFolders::olFolderSentMail) +
           CountIn(outlook::OlDefaultFolders::olFolderOutbox);
  }
};

// No answer is scripted for the choice form, and the exact list of forms at the end shows that it
// never came up.
TEST_F(MergeStartFromInspectorTest,
       APlaceholderOnlyEmailOpensTheWizardOnTheSourcePageWithoutAsking) {
  auto mail = Compose(PlaceholderRecipientText(), "Dee Park");
  std::vector<WizardSeen> seen;
  // The handler has to be registered first, because it runs while the start call is still showing
  // the wizard. With hide=false it presses the close box, which unloads the wizard and explains
  // the unset gWizardLoaded below.
  ExpectWizard(seen, /*hide=*/false);

  MergeStartFromInspector(mail);

  ASSERT_EQ(seen.size(), 1u) << Ui().Report();
  EXPECT_EQ(seen[0].page, wizard::kPageChooseSource);
  EXPECT_FALSE(seen[0].backEnabled);
  EXPECT_TRUE(seen[0].mailInspOpen);
  EXPECT_TRUE(seen[0].continueSelected);
  EXPECT_EQ(FormsShown(), std::vector<std::string>{"frmWizard"});
  // The placeholder has left the To line although the wizard was closed without a merge; the copy
  // recipient is untouched.
  EXPECT_EQ(mail->To(), "");
  EXPECT_EQ(mail->CC(), "Dee Park");
  EXPECT_FALSE(Globals().gblnWizardInitiatedAtExplorer);
  EXPECT_FALSE(Globals().gWizardLoaded) << "closing the wizard leaves no merge";
}

TEST_F(MergeStartFromInspectorTest, RealToRecipientsOfferTheChoiceAndEachAnswerIsHonoured) {
  struct Case {
    const char* option;
    bool wizardOpens;
    int32_t messages;
  };
  // Quick merge makes four messages: Bob, Cy, and from Friends both Eve and, through the nested
  // Inner Circle, Dee. The placeholder in the To line adds none.
  const Case cases[] = {
      {"optWizard", true, 0},
      {"", false, 0},  // Cancel
      {"optQuickMerge", false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    Start();
    // The placeholder beside real recipients stays until a quick merge goes.
    auto mail = Compose("Bob Stone; Cy Moor; Friends; " + PlaceholderRecipientText());
    // An empty option makes the handler press cmdCancel instead of choosing and pressing cmdOK.
    AnswerWizOrQuick(c.option);
    std::vector<WizardSeen> seen;
    if (c.wizardOpens)
      ExpectWizard(seen, /*hide=*/false);
    // Only the merging case gets a rule for message boxes, so the wizard and Cancel cases script
    // no answer to one.
    if (c.messages > 0)
      Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();

    MergeStartFromInspector(mail);

    // Only the first form is compared, because the wizard follows it in the first case.
    EXPECT_EQ(FormsShown().front(), "frmWizOrQuickMerge") << Ui().Report();
    EXPECT_EQ(seen.size(), c.wizardOpens ? 1u : 0u) << Ui().Report();
    if (c.wizardOpens) {
      EXPECT_EQ(seen[0].page, wizard::kPageChooseSource);
    }
    EXPECT_EQ(MessagesMade(), c.messages) << Ui().Report();
    // Cancel and a closed wizard both leave the placeholder beside the real recipients; only the
    // case that made messages loses it.
    EXPECT_EQ(HasPlaceholder(mail), c.messages == 0);
    // The script outlives Start, so an answer left over from one case could be taken by the next.
    EXPECT_TRUE(Ui().UnusedRules().empty()) << Ui().Report();
  }
}

TEST_F(MergeStartFromInspectorTest, QuickMergePersonalisesOneMessagePerRecipientOfTheListsToo) {
  // The person types the To line, blanks and semicolons included.
  auto mail = Compose("");
  auto inspector = std::dynamic_pointer_cast<sim::SimInspector>(app_->ActiveInspector());
  ASSERT_TRUE(inspector);
  // Keystrokes go to the field that has the focus, so To is focused before typing. Start has
  // connected the test keyboard to Outlook's windows.
  inspector->Editor().Focus(sim::ComposeField::To);
  win::SendKeys("Bob Stone; Cy Moor; Friends", true);
  // Stops here if the typing did not arrive intact, since the subjects below would then say
  // nothing about the merge.
  ASSERT_EQ(mail->To(), "Bob Stone; Cy Moor; Friends");
  AnswerWizOrQuick("optQuickMerge");
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  MergeStartFromInspector(mail);

  std::vector<std::string> subjects;
  // Outlook collections count from 1, hence the loop bounds.
  for (auto folder :
       {outlook::OlDefaultFolders::olFolderSentMail, outlook::OlDefaultFolders::olFolderOutbox}) {
    auto items = ns_->GetDefaultFolder(folder)->Items();
    for (int32_t i = 1; i <= items->Count(); ++i)
      subjects.push_back(outlook::As<outlook::MailItem>(items->Item(i))->Subject());
  }
  // Neither the folder nor the order of sending matters here, so the subjects are sorted before
  // the comparison.
  std::sort(subjects.begin(), subjects.end());
  // Compose wrote the subject "Dear [FirstName]". Dee is reached only through the list inside
  // Friends, and Eve is no contact: her first name can come only from the list member "Eve Gray".
  EXPECT_EQ(subjects, (std::vector<std::string>{"Dear Bob", "Dear Cy", "Dear Dee", "Dear Eve"}))
      << Ui().Report();
}

TEST_F(MergeStartFromInspectorTest, AnUnresolvableCopyRecipientIsRefusedBeforeAnythingIsMade) {
  for (const char* option : {"optWizard", "optQuickMerge"}) {
    SCOPED_TRACE(option);
    Start();
    // Dee Park is a contact in the profile and Nobody Known is not, so one unresolvable name among
    // good ones is enough for the refusal.
    auto mail = Compose("Bob Stone; Friends", "Dee Park; Nobody Known");
    AnswerWizOrQuick(option);
    Ui().OnMessage(forms::TextMatch::Contains(kRefusal), forms::vbOK);

    MergeStartFromInspector(mail);

    // The choice is still offered first; the refusal follows it, whichever option was taken, and
    // the wizard never appears.
    EXPECT_EQ(FormsShown(), std::vector<std::string>{"frmWizOrQuickMerge"}) << Ui().Report();
    ASSERT_EQ(MessagesShown().size(), 1u) << Ui().Report();
    EXPECT_EQ(MessagesMade(), 0);
    // HasDefault is asked first, so Default is reached only when an instance already exists.
    EXPECT_FALSE(forms::HasDefault<wizard::frmWizard>() &&
                 forms::Default<wizard::frmWizard>().IsLoaded());
  }
}

TEST_F(MergeStartFromInspectorTest, AWizardWaitingOnThisEmailComesBackOnItsPreviewPage) {
  auto mail = Compose("Bob Stone");
  // Suspend replaces Bob with the placeholder and records the e-mail's entry id, which is how the
  // start can tell that this e-mail is the one waiting.
  Suspend(mail);
  std::vector<WizardSeen> seen;
  // By default the handler hides the wizard again rather than closing it, so the merge is still
  // waiting when the globals are checked at the end.
  ExpectWizard(seen);

  MergeStartFromInspector(mail);

  ASSERT_EQ(seen.size(), 1u) << Ui().Report();
  EXPECT_EQ(seen[0].page, wizard::kPagePreview);
  EXPECT_TRUE(seen[0].continueSelected);
  // Bob is the only recipient, so the preview can move neither back nor forward.
  EXPECT_FALSE(seen[0].previousEnabled);
  EXPECT_FALSE(seen[0].nextEnabled) << "no second recipient to show";
  EXPECT_TRUE(seen[0].largePreviewEnabled);
  EXPECT_EQ(FormsShown(), std::vector<std::string>{"frmWizard"})
      << "no choice: only the placeholder";
  // Suspend had put the placeholder into the To line; resuming took it out again.
  EXPECT_EQ(mail->To(), "");
  EXPECT_TRUE(Globals().gWizardLoaded);
  EXPECT_EQ(Globals().gWizardLoadedOnInsptEID, mail->EntryID());
}

TEST_F(MergeStartFromInspectorTest, AMergeWaitingOnAnotherEmailIsDroppedOnlyOnYes) {
  for (int32_t answer : {forms::vbNo, forms::vbYes}) {
    SCOPED_TRACE(answer);
    Start();
    auto waiting = Compose("Bob Stone");
    Suspend(waiting);
    // The id is copied before the start runs, because a Yes clears the recorded one.
    const std::string waitingId = waiting->EntryID();
    auto other = Compose("Cy Moor");
    // The other e-mail has a real recipient, so the choice form needs an answer as well as the
    // question about the waiting merge.
    AnswerWizOrQuick("optWizard");
    Ui().OnMessage(forms::TextMatch::Contains(kOtherEmail), answer);
    std::vector<WizardSeen> seen;
    // On No there is no wizard rule: the waiting wizard must stay hidden.
    if (answer == forms::vbYes)
      ExpectWizard(seen, /*hide=*/false);

    MergeStartFromInspector(other);

    ASSERT_EQ(MessagesShown().size(), 1u) << Ui().Report();
    EXPECT_EQ(MessagesShown()[0].style, forms::vbYesNo | forms::vbInformation);
    EXPECT_EQ(MessagesShown()[0].title, "Start new Corvane? -Corvane");
    EXPECT_TRUE(HasPlaceholder(waiting)) << "the other e-mail keeps its placeholder";
    if (answer == forms::vbNo) {
      EXPECT_TRUE(seen.empty());
      EXPECT_TRUE(Globals().gWizardLoaded);
      EXPECT_EQ(Globals().gWizardLoadedOnInsptEID, waitingId);
      // No leaves the suspended wizard loaded, so its merge can still be resumed from the first
      // e-mail.
      EXPECT_TRUE(forms::Default<wizard::frmWizard>().IsLoaded());
    } else {
      ASSERT_EQ(seen.size(), 1u) << Ui().Report();
      EXPECT_EQ(seen[0].page, wizard::kPageChooseSource);
      // Yes drops the old merge, and the close box then ends the new wizard, so no merge and no
      // entry id remain recorded.
      EXPECT_FALSE(Globals().gWizardLoaded);
      EXPECT_EQ(Globals().gWizardLoadedOnInsptEID, "");
    }
  }
}

TEST_F(MergeStartFromInspectorTest, TheMainWindowsStartAsksFirstWhenAMergeWaits) {
  struct Case {
    bool waiting;
    int32_t answer;  // 0: no question
    bool opens;
  };
  // Without a waiting merge the wizard opens at once; with one, No keeps it and Yes starts anew.
  const Case cases[] = {{false, 0, true}, {true, forms::vbNo, false}, {true, forms::vbYes, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Start();
    auto mail = Compose("Bob Stone");
    if (c.waiting)
      Suspend(mail);
    if (c.answer != 0)
      Ui().OnMessage(kInMiddle + std::string("\r\n\r\nWould you like to Cancel the other corvane "
                                             "and start a new Corvane?"),
                     c.answer);
    std::vector<WizardSeen> seen;
    if (c.opens)
      ExpectWizard(seen, /*hide=*/false);

    ExplorerWizardClick();

    EXPECT_EQ(MessagesShown().size(), c.answer != 0 ? 1u : 0u) << Ui().Report();
    ASSERT_EQ(seen.size(), c.opens ? 1u : 0u) << Ui().Report();
    if (c.opens) {
      // An e-mail is open in every case, yet a start from the main window begins by choosing one
      // and does not count the open one as its own.
      EXPECT_EQ(seen[0].page, wizard::kPageChooseEmail);
      EXPECT_FALSE(seen[0].mailInspOpen);
      EXPECT_FALSE(Globals().gWizardLoaded);
    } else {
      EXPECT_TRUE(Globals().gWizardLoaded);
      EXPECT_FALSE(Globals().gblnWizardInitiatedAtExplorer);
    }
    // Even a Yes leaves the placeholder in the waiting e-mail, and an e-mail that never waited
    // does not receive it.
    EXPECT_EQ(HasPlaceholder(mail), c.waiting);
  }
}

// A ribbon UI object that counts its redraws, or fails them.
class CountingRibbon : public com::Object {
 public:
  std::string TypeName() const override { return "IRibbonUI"; }
  com::Variant Invoke(std::string_view name, com::CallKind, std::span<com::Variant>) override {
    // Any member other than Invalidate raises, so an unexpected call on the ribbon shows up as an
    // error instead of passing silently.
    if (name != "Invalidate")
      throw com::ComError(438);
    // The failure comes before the count, so a failed redraw is not counted.
    if (fail)
      throw com::ComError(5);
    ++invalidated;
    return {};
  }
  int invalidated = 0;
  bool fail = false;
};

TEST_F(MergeStartFromInspectorTest, ButtonsRefreshRedrawsTheMainWindowsRibbonFrom2010On) {
  struct Case {
    const char* version;
    int redraws;
  };
  // Major versions 16 and 14 redraw once; 12 has to leave the ribbon alone.
  for (const Case& c : {Case{"16.0.0.4266", 1}, Case{"14.0.0.1", 1}, Case{"12.0.0.1", 0}}) {
    SCOPED_TRACE(c.version);
    Start(c.version);
    auto ribbon = std::make_shared<CountingRibbon>();
    Globals().gRibbonExplorer = ribbon;
    ButtonsRefresh();
    EXPECT_EQ(ribbon->invalidated, c.redraws);
    // An error raised by the ribbon must not reach the caller of ButtonsRefresh.
    ribbon->fail = true;
    EXPECT_NO_THROW(ButtonsRefresh());
    // With no ribbon recorded the call must pass quietly too.
    Globals().gRibbonExplorer = nullptr;
    EXPECT_NO_THROW(ButtonsRefresh());
  }
}

TEST_F(MergeStartFromInspectorTest,
       MessageDeleteByIdRemovesTheMessageForGoodAndRaisesForAMissingOne) {
  const auto drafts = outlook::OlDefaultFolders::olFolderDrafts;
  const auto deleted = outlook::OlDefaultFolders::olFolderDeletedItems;
  auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
  mail->SetSubject("intermediate copy");
  mail->Save();
  // Counted after Save, so the draft itself is part of the starting number and its removal shows
  // as exactly one less.
  const int32_t inDrafts = CountIn(drafts), inDeleted = CountIn(deleted);
  std::string entryId = mail->EntryID();
  // The test gives up its own reference, leaving the entry id as the only way to the message.
  mail.reset();

  MessageDeleteByID(entryId);
  EXPECT_EQ(CountIn(drafts), inDrafts - 1);
  EXPECT_EQ(CountIn(deleted), inDeleted) << "not moved to Deleted Items";
  EXPECT_THROW(ns_->GetItemFromID(entryId), com::ComError) << "gone from the store";

  // A message no longer there: the error reaches the caller, nothing changes.
  std::string missing = entryId;
  // Caught by hand instead of with EXPECT_THROW, because the error number is checked as well.
  try {
    MessageDeleteByID(missing);
    ADD_FAILURE() << "a missing message raised nothing";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), outlook::err::kObjectNotFound);
  }
  EXPECT_EQ(CountIn(drafts), inDrafts - 1);
  EXPECT_EQ(CountIn(deleted), inDeleted);
}

TEST_F(MergeStartFromInspectorTest, TheResumedPreviewShowsOnlyAPageThatExists) {
  // The resumed wizard's browser, for each path its preview step gives.
  struct Case {
    const char* label;
    std::string path;
    bool tempWritable;
    std::string shown;  // "" when nothing is navigated
  };
  const std::filesystem::path temp = scratch_.path() / "temp";
  // The test creates only the temp folder; the two folders below it in the expected path are not
  // made here.
  std::filesystem::create_directories(temp);
  const std::string groupPage = (temp / "Orvath" / "Corvane" / "EmailPreview.mht").string();
  // A path of blanks counts as no page, an ordinary path is shown as given, and GALAddressBook_DL
  // stands for a page that is first written under the temp folder.
  const Case cases[] = {
      {"no page", "  ", true, ""},
      {"a recipient's page", "/some/EmailPreview.mht", true, "/some/EmailPreview.mht"},
      {"a distribution group", "GALAddressBook_DL", true, groupPage},
      {"a group page that cannot be written", "GALAddressBook_DL", false, ""},
  };
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // In the last case the temp root lies under a folder that was never created, so writing the
    // group page fails.
    win::ScopedFileSystemRoots roots(
        {c.tempWritable ? temp : scratch_.path() / "missing" / "temp", AddinFolder()});
    auto& wizard = forms::Default<wizard::frmWizard>();
    wizard.Load();
    ResumedPreviewShow(wizard, c.path);
    EXPECT_EQ(wizard.wbEmailPreview.NavigationCount(), c.shown.empty() ? 0 : 1);
    EXPECT_EQ(wizard.wbEmailPreview.LocationURL(), c.shown);
    if (!c.tempWritable) {
      // Guards the call to back() below, which needs at least one message.
      ASSERT_FALSE(MessagesShown().empty()) << "the failed write says so";
      EXPECT_NE(MessagesShown().back().text.find("Path not found"), std::string::npos);
    }
    // Unloaded so that the next path meets a newly loaded wizard.
    wizard.Unload();
  }
}

}  // namespace
}  // namespace corvane::common
