// The collecting wizard and the list editor's Add: the state on each
// Outlook version, the pages and buttons, a collection listed and ticked,
// Cancel pressed while a collection runs, the typed lines, and Finish on
// the list page with nothing ticked, a failed save and an apostrophe.
#include "donotsend/frm_do_not_send_wizard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/app_globals.h"
#include "donotsend/bas_do_not_send_list.h"
#include "donotsend/collector_test_support.h"
#include "donotsend/frm_do_not_send_list.h"
#include "platform/forms/pump_click.h"
#include "platform/runtime/pump.h"

namespace corvane::donotsend {
namespace {

using testing::CollectorTest;
using testing::Entries;

// Four received e-mails from three senders. Zoe wrote twice, so a list without repeats has three
// entries, and the apostrophe in Mo's address shows whether it gets doubled. Collected and sorted,
// bob is row 0, mo''reilly row 1 and zoe row 2. Later tests tick rows by these numbers, so a
// changed address here can shift them.
const char* const kThreeSenders = R"([
  {"Subject": "1", "received": true, "sender": {"name": "Zoe", "address": "zoe@example.com"}},
  {"Subject": "2", "received": true, "sender": {"name": "Bob", "address": "bob@example.com"}},
  {"Subject": "3", "received": true, "sender": {"name": "Zoe", "address": "zoe@example.com"}},
  {"Subject": "4", "received": true, "sender": {"name": "Mo", "address": "mo'reilly@example.com"}}
])";

class CollectingWizardTest : public CollectorTest {
 protected:
  // Load sets the options up for the Outlook that is running, so a test that needs a certain
  // version calls Start before this.
  frmDoNotSendWizard& Wizard() {
    auto& w = forms::Default<frmDoNotSendWizard>();
    w.Load();
    return w;
  }
  // Unlike Wizard(), this does not call Load. A test that wants the editor loaded before Finish is
  // pressed does that itself.
  frmDoNotSendList& Editor() { return forms::Default<frmDoNotSendList>(); }
  // The wizard on page 1 with the senders of the selected e-mails.
  frmDoNotSendWizard& Collected() {
    Start(kThreeSenders);
    SelectAll();
    auto& w = Wizard();
    w.optSelectedEmail.SetValue(true);
    // Calling the handler directly avoids a modal Show, so the test keeps control while the form
    // stays open. The collection runs inside this call, and page 1 is showing when it returns.
    w.cmdNav_Click(kNavNext);
    EXPECT_EQ(w.PageShown(), 1);
    return w;
  }
};

// The rows lie on both sides of the limit: 9.0 is Outlook 2000, 10.0 is Outlook 2002, the first
// with the folder option, and 16.0 stands for later ones.
TEST_F(CollectingWizardTest, TheFolderOptionNeedsOutlook2002) {
  struct Row {
    const char* version;
    bool folderMode;
  };
  for (const Row& row :
       {Row{"9.0.0.2711", false}, Row{"10.0.0.2627", true}, Row{"16.0.0.4266", true}}) {
    SCOPED_TRACE(row.version);
    Start("[]", row.version);
    auto& w = Wizard();
    EXPECT_EQ(w.optUnsubscrInSubject.Enabled(), row.folderMode);
    // Right after Load the link depends on the version. Once the user changes the option it
    // follows the folder option, as the next test shows.
    EXPECT_EQ(w.lblMaintainList.Enabled(), row.folderMode);
    EXPECT_EQ(w.lbl2000above.Visible(), !row.folderMode);
    EXPECT_EQ(w.lbl2000above.Caption(), "(Supported in Outlook 2002 and above)");
    // The default instance is shared between rows, so it is unloaded here to let the next row load
    // it afresh for its own version.
    w.Unload();
  }
}

TEST_F(CollectingWizardTest, NextAndBackMoveBetweenThePages) {
  auto& w = Wizard();
  EXPECT_EQ(w.Caption(), "Add email addresses to the \"Do Not Send\" list.");
  EXPECT_EQ(w.PageShown(), 0);
  EXPECT_EQ(w.fraStep(0).Left(), 0);
  // The pages are frames on one form: the current one sits at Left 0 and the others are parked far
  // off the left edge, so Left tells which page can be seen.
  EXPECT_EQ(w.fraStep(2).Left(), -10000);
  EXPECT_TRUE(w.optManuallyAdd.Value());
  EXPECT_FALSE(w.cmdNav(kNavBack).Enabled());
  EXPECT_TRUE(w.cmdNav(kNavNext).Enabled());
  EXPECT_FALSE(w.cmdNav(kNavFinish).Enabled());
  // Typing: page 2 directly, where Enter starts a line.
  w.cmdNav_Click(kNavNext);
  EXPECT_EQ(w.PageShown(), 2);
  EXPECT_EQ(w.fraStep(2).Left(), 0);
  EXPECT_EQ(w.fraStep(0).Left(), -10000);
  EXPECT_TRUE(w.cmdNav(kNavBack).Enabled());
  EXPECT_FALSE(w.cmdNav(kNavNext).Enabled());
  EXPECT_TRUE(w.cmdNav(kNavFinish).Enabled());
  // A default button would take the Enter key away from the text box, so Finish is enabled here
  // without being the default.
  EXPECT_FALSE(w.cmdNav(kNavFinish).Default());
  w.cmdNav_Click(kNavBack);
  EXPECT_EQ(w.PageShown(), 0);
  // The link follows the folder option.
  w.optUnsubscrInSubject.SetValue(true);
  EXPECT_TRUE(w.lblMaintainList.Enabled());
  w.optSelectedEmail.SetValue(true);
  EXPECT_FALSE(w.lblMaintainList.Enabled());
}

// Help and F1 open the list's help topic; the link opens the key-word
// editor modally over the wizard.
TEST_F(CollectingWizardTest, HelpF1AndTheLink) {
  // Both handlers are registered before the modal Show, because Show returns only when the form
  // has closed. They nest: the wizard's handler clicks the link, which opens the key-word editor,
  // whose own handler closes it so that the wizard's handler can go on to Cancel.
  Ui().OnForm<frmAddUnsubcribeWords>([](frmAddUnsubcribeWords& words) {
    EXPECT_EQ(words.Caption(), "Unsubscribe Key Words - Corvane");
    words.cmdClose.Click();
  });
  Ui().OnForm<frmDoNotSendWizard>([](frmDoNotSendWizard& shown) {
    shown.cmdNav(kNavHelp).Click();
    shown.PressKey(112);  // F1
    // The folder option comes first because the link is disabled while another option is chosen.
    shown.optUnsubscrInSubject.Click();
    shown.lblMaintainList.Click();
    shown.cmdNav(kNavCancel).Click();
  });
  auto& w = Wizard();
  w.Show(forms::vbModal);
  const auto& calls = Desktop().HtmlHelps();
  ASSERT_EQ(calls.size(), 2u);
  // In an HTML Help address the part before "::" is the help file and the part after it the page
  // inside, with blanks written as %20.
  const std::string topic = (AddinFolder() / "Corvane.chm").string() +
                            "::/Main%20Features/Do%20Not%20Send%20List/Do%20Not%20Send%20List.htm";
  EXPECT_EQ(calls[0].file, topic);
  EXPECT_EQ(calls[1].file, topic);
  const auto forms = Ui().Forms();
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[1].form, "frmAddUnsubcribeWords");
  EXPECT_EQ(forms[1].ownerName, "frmDoNotSendWizard");
  EXPECT_FALSE(w.IsLoaded());
}

TEST_F(CollectingWizardTest, ACollectionListsEachAddressOnceUntickedAndAscending) {
  auto& w = Collected();
  EXPECT_EQ(
      Entries(w.lstEmailAddresses),
      (std::vector<std::string>{"bob@example.com", "mo''reilly@example.com", "zoe@example.com"}));
  EXPECT_EQ(w.lstEmailAddresses.List(0).size(), 500u);
  EXPECT_EQ(w.lstEmailAddresses.SelCount(), 0);
  EXPECT_FALSE(w.fra1progress.Visible());
  // Progress counts e-mails looked at, not addresses found: four here, for three rows in the list.
  EXPECT_EQ(common::Globals().glngProgressCount, 4);
  // Four steps of four: the bar reaches the full width less 80 twips.
  EXPECT_EQ(w.lbl1progressbar.Width(), w.lbl1bar.Width() - 80);
  EXPECT_EQ(w.MousePointer(), forms::vbDefault);
  EXPECT_TRUE(w.cmdSelectAll.Enabled());
  // Setting a command button's Value to true presses it, so this runs the button's click code.
  w.cmdSelectAll.SetValue(true);
  EXPECT_EQ(w.lstEmailAddresses.SelCount(), 3);
  w.cmdDeSelectAll.SetValue(true);
  EXPECT_EQ(w.lstEmailAddresses.SelCount(), 0);
}

TEST_F(CollectingWizardTest, ACollectionThatFindsNothingStaysOnTheFirstPage) {
  auto& w = Wizard();
  // No e-mail is selected in this test, so the collector gives up with its message and the wizard
  // has no list to move on to.
  w.optSelectedEmail.SetValue(true);
  w.cmdNav_Click(kNavNext);
  EXPECT_EQ(w.PageShown(), 0);
  EXPECT_FALSE(w.fra1progress.Visible());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "Please select an email from a mail folder!");
}

// Cancel pressed at the second pass of the pump: the collector stops before
// its second item, the form closes after Next returns, nothing is stored
// and nothing is said.
TEST_F(CollectingWizardTest, CancelDuringACollectionStopsItAndAddsNothing) {
  Start(kThreeSenders);
  SelectAll();
  int32_t passes = 0;
  Ui().OnForm<frmDoNotSendWizard>([&](frmDoNotSendWizard& w) {
    w.optSelectedEmail.Click();
    // The click must be armed before Next is pressed, because Next does not return until the
    // collection has ended. Only the pump running inside that call gives Cancel a chance.
    forms::ClickAtPump cancel(w.cmdNav(kNavCancel), 2);
    w.cmdNav(kNavNext).Click();
    EXPECT_TRUE(cancel.Clicked());
    // The count is copied out because the ClickAtPump object lives only as long as this handler.
    passes = static_cast<int32_t>(cancel.Passes());
  });
  DoNotSendWizardOpen();
  EXPECT_EQ(passes, 2);
  EXPECT_FALSE(forms::Default<frmDoNotSendWizard>().IsLoaded());
  EXPECT_EQ(forms::Default<frmDoNotSendWizard>().WorkingTable(), nullptr);
  // One of the four e-mails had been counted when Cancel was noticed.
  EXPECT_EQ(common::Globals().glngProgressCount, 1);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(StoredAddresses().empty());
}

// The title bar's close box at the second pass does what Cancel does.
TEST_F(CollectingWizardTest, TheCloseBoxDuringACollectionActsAsCancel) {
  Start(kThreeSenders);
  SelectAll();
  Ui().OnForm<frmDoNotSendWizard>([&](frmDoNotSendWizard& w) {
    w.optSelectedEmail.Click();
    int32_t passes = 0;
    // The counter makes the hook close the form at exactly the second pass; further passes would
    // do nothing. The hook must exist before Next is clicked and goes away with the handler.
    runtime::ScopedPumpHook closeBox([&] {
      if (++passes == 2)
        w.CloseBox();
    });
    w.cmdNav(kNavNext).Click();
  });
  DoNotSendWizardOpen();
  EXPECT_FALSE(forms::Default<frmDoNotSendWizard>().IsLoaded());
  EXPECT_EQ(common::Globals().glngProgressCount, 1);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(StoredAddresses().empty());
}

TEST_F(CollectingWizardTest, TypedLinesAreCheckedAndStored) {
  struct Row {
    const char* label;
    std::string text;
    std::vector<std::string> stored;
    std::string message;  // "" for none
    int64_t selStart = 0;
    int64_t selLength = 0;
  };
  const std::string missing = "Please enter the e-mail address";
  const std::string invalid = "Please enter a valid Email Address";
  // The rows also fix that checking is all or nothing: one bad line keeps the good ones from being
  // stored. Addresses that differ only in case count as one, and the first spelling stays.
  const std::vector<Row> rows = {
      {"two lines around a blank one, blanks outside",
       "  bob@example.com \r\n\r\nann@example.org",
       {"ann@example.org", "bob@example.com"},
       ""},
      {"tabs removed", "c\tarl@example.com\t", {"carl@example.com"}, ""},
      {"the same address twice, in other case",
       "dee@example.com\r\nDEE@example.com",
       {"dee@example.com"},
       ""},
      {"one bad line among good ones",
       "bob@example.com\r\nno address\r\nann@example.org",
       {},
       invalid,
       17,
       10},
      {"a bad line with blanks, selected as typed",
       "bob@example.com\r\n\r\n  x@y  ",
       {},
       invalid,
       19,
       7},
      {"only line breaks", "\r\n\r\n", {}, missing},
      {"only blanks", "   ", {}, missing},
      {"nothing", "", {}, missing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Each row needs an empty list: Start gives a new store, and unloading the editor drops the
    // rows it still shows from the row before.
    UnloadDefault<frmDoNotSendList>();
    Start("[]");
    auto& w = Wizard();
    w.cmdNav_Click(kNavNext);
    w.txtUserInput.SetText(row.text);
    // Messages pile up over the rows, so the row's own are those after this position.
    const size_t before = Messages().size();
    w.cmdNav_Click(kNavFinish);
    const std::vector<std::string> shown = TextsFrom(before);
    if (row.message.empty()) {
      EXPECT_TRUE(shown.empty());
      EXPECT_FALSE(w.IsLoaded());
      EXPECT_EQ(StoredAddresses(), row.stored);
      EXPECT_EQ(Entries(Editor().lstDoNotSendEmailAddress), row.stored);
      continue;
    }
    EXPECT_EQ(shown, std::vector<std::string>{row.message});
    EXPECT_TRUE(w.IsLoaded());
    // After a refused input the form stays on the typing page, so the text can be corrected and
    // Finish pressed again.
    EXPECT_EQ(w.PageShown(), 2);
    EXPECT_TRUE(StoredAddresses().empty());
    if (row.message == invalid) {
      EXPECT_EQ(w.txtUserInput.SelStart(), row.selStart);
      EXPECT_EQ(w.txtUserInput.SelLength(), row.selLength);
    }
    // Only refused rows get here; a successful Finish has already unloaded the form.
    w.Unload();
  }
}

TEST_F(CollectingWizardTest, FinishWithNothingTickedAsksForOne) {
  auto& w = Collected();
  w.cmdNav_Click(kNavFinish);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "Please select an e-mail address");
  EXPECT_EQ(Messages()[0].title, "No email address selected - Corvane");
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_TRUE(StoredAddresses().empty());
}

// A ticked address with an apostrophe is stored with it doubled once, as
// typed addresses are, and the editor lists that stored form.
TEST_F(CollectingWizardTest, FinishStoresTheTickedAddressesAndListsThemInTheEditor) {
  auto& w = Collected();
  // The editor is loaded before Finish, so the checks below see an open list being brought up to
  // date.
  Editor().Load();
  w.lstEmailAddresses.SetSelected(1, true);
  w.lstEmailAddresses.SetSelected(2, true);
  w.cmdNav_Click(kNavFinish);
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(w.IsLoaded());
  EXPECT_EQ(StoredAddresses(),
            (std::vector<std::string>{"mo''reilly@example.com", "zoe@example.com"}));
  EXPECT_EQ(Entries(Editor().lstDoNotSendEmailAddress),
            (std::vector<std::string>{"mo''reilly@example.com", "zoe@example.com"}));
  // The two new rows are selected in the editor. Edit is disabled with two rows selected, while
  // Delete stays available.
  EXPECT_EQ(Editor().lstDoNotSendEmailAddress.SelCount(), 2);
  EXPECT_FALSE(Editor().cmdEdit.Enabled());
  EXPECT_TRUE(Editor().cmdDelete.Enabled());
}

// A failed save says so; "Please select an e-mail address" would be wrong.
TEST_F(CollectingWizardTest, AFailedSaveOnTheListPageShowsOnlyItsOwnMessage) {
  auto& w = Collected();
  clsDoNotSendList made;
  ASSERT_TRUE(made.LoadDoNotSendList());  // the data e-mail exists
  w.lstEmailAddresses.SetSelected(0, true);
  // Armed after the load above, so that the save that fails is the one made by Finish.
  Faults().FailNth("Item.Save", 1);
  w.cmdNav_Click(kNavFinish);
  std::vector<std::string> titles;
  for (const auto& m : Messages())
    titles.push_back(m.title);
  EXPECT_EQ(titles, std::vector<std::string>{"Error:DoNotSendListSave - Corvane"});
  // The wizard stays open after the failure, so the collected list and its ticks are not closed
  // away.
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_TRUE(StoredAddresses().empty());
}

// The editor opened by the merge wizard: Add shows the typing page with OK
// and Cancel only, and OK stores the lines.
TEST_F(CollectingWizardTest, FromTheMergeWizardAddOpensTheTypingPage) {
  Ui().OnForm<frmDoNotSendWizard>([](frmDoNotSendWizard& w) {
    EXPECT_EQ(w.PageShown(), 2);
    EXPECT_FALSE(w.cmdNav(kNavBack).Visible());
    EXPECT_FALSE(w.cmdNav(kNavNext).Visible());
    EXPECT_TRUE(w.cmdNav(kNavFinish).Enabled());
    EXPECT_EQ(w.cmdNav(kNavFinish).Caption(), "&OK");
    EXPECT_EQ(w.Label3.Caption(),
              "Click OK to add the above email addresses to 'Do Not Send' List");
    EXPECT_EQ(w.cmdNav(kNavFinish).Left(), w.cmdNav(kNavNext).Left() - 20);
    EXPECT_EQ(w.ActiveControl(), &w.txtUserInput);
    w.txtUserInput.SetText("pat@example.com\r\nquin@example.com");
    w.cmdNav(kNavFinish).Click();
  });
  // The rows are copied inside the editor's handler, before Cancel closes the editor.
  std::vector<std::string> listed;
  Ui().OnForm<frmDoNotSendList>([&](frmDoNotSendList& editor) {
    // This returns after the wizard has closed, so the next line already sees the added addresses.
    editor.cmdAdd.Click();
    listed = Entries(editor.lstDoNotSendEmailAddress);
    editor.cmdCancel.Click();
  });
  auto& editor = Editor();
  editor.Load();
  // The flag is set between Load and Show, and Add reads it to go straight to the typing page.
  editor.blnOpenedFromWizard = true;
  editor.Show(forms::vbModal);
  const auto forms = Ui().Forms();
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[1].form, "frmDoNotSendWizard");
  EXPECT_EQ(forms[1].ownerName, "frmDoNotSendList");
  // The addresses stay stored although the editor was left with Cancel: OK in the wizard had
  // already saved them.
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"pat@example.com", "quin@example.com"}));
  EXPECT_EQ(listed, (std::vector<std::string>{"pat@example.com", "quin@example.com"}));
}

}  // namespace
}  // namespace corvane::donotsend
