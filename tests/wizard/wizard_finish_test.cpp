// Finish on the stand-in Outlook: a whole merge through the buttons, the
// questions asked before anything changes (M8, M9, the category name, the
// e-mail the wizard runs on, the on-behalf mailbox), Cancel during the
// merge, the completion report's two rules and the saved cases rewritten in
// one save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/placeholder_recipient.h"
#include "merge/frm_confirm.h"
#include "merge/send_using_pref_acct.h"
#include "platform/forms/constants.h"
#include "platform/forms/list_view.h"
#include "platform/outlook/contact_item.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "preview/frm_wizard_complete_successfully.h"
#include "savedata/cls_case.h"
#include "wizard/navigation_test_support.h"

namespace corvane::wizard {
namespace {

// Finn is there to be unticked, which makes three merged rows out of four. Carl's product 00420
// would lose its zeros if the cell were read as a number.
constexpr const char* kProductsCsv =
    "Email,FirstName,Product\r\n"
    "carl@example.org,Carl,00420\r\n"
    "dina@example.org,Dina,Lamp\r\n"
    "eve@example.org,Eve,Desk\r\n"
    "finn@example.org,Finn,Chair\r\n";

class WizardFinishTest : public testing::NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    // The list of recipients skipped for want of an address is closed.
    Ui().OnForm<merge::frmConfirm>([](merge::frmConfirm& f) { f.cmdOK.Click(); }).Always();
  }
  // A fresh profile for the next case of a table.
  void Restart() {
    // HasDefault is asked first so that Wizard() is reached just when a default form exists. The
    // wizard is unloaded while its profile is still running; the forms are released and the
    // profile stopped after that.
    if (forms::HasDefault<frmWizard>() && Wizard().IsLoaded())
      Wizard().Unload();
    forms::ReleaseAllDefaults();
    Stop();
    // Running SetUp again also registers the frmConfirm handler for the new profile. Scripts that
    // a test added itself, such as the end dialog's, have to be added again after Restart.
    SetUp();
  }
  // Unticks the rows whose column holds that value.
  void Untick(const std::string& column, const std::string& value) {
    // Writes the recordset directly instead of clicking in the grid, so the ticked count in the
    // grid's Tag has to be corrected by hand. With four rows ticked, unticking Finn turns "4" into
    // "3".
    frmWizard& w = Wizard();
    int32_t ticked = std::stoi(w.dgVData.Tag());
    for (w.m_Rs->MoveFirst(); !w.m_Rs->IsEOF(); w.m_Rs->MoveNext()) {
      if (runtime::CStr(w.m_Rs->Fields(column).Value()) != value)
        continue;
      // The count drops for each matching row without a look at its old value, so the matching
      // rows must be ticked beforehand; the helpers below call TickAllBut first.
      w.m_Rs->Fields(kTickedColumn).SetValue(com::Variant(std::string("False")));
      --ticked;
    }
    // The loop leaves the recordset past its last row, so it is moved back onto a row before the
    // wizard goes on using it.
    w.m_Rs->MoveFirst();
    w.dgVData.SetTag(std::to_string(ticked));
  }
  // The end dialog answered with "leave the e-mail open"; its label kept.
  void EndDialogLeavesTheEmail() {
    Ui().OnForm<preview::frmWizardCompleteSuccessfully>(
            [this](preview::frmWizardCompleteSuccessfully& d) {
              // The label is read before OK is pressed, while the dialog still shows it.
              endText_ = d.lblxEmailsMerged.Caption();
              d.optNothing.SetValue(true);
              d.cmdOk.Click();
            })
        .Always();
  }
  // The CSV source ticked but for Finn, on page 9 with the output chosen.
  void CsvOnLastPage(bool drafts = true) {
    // The rows are ticked and Finn is unticked before the walk through the later pages. With
    // `drafts` false the output option is left for the caller to choose.
    CsvToTickPage(Csv("products.csv", kProductsCsv), "Email", "FirstName");
    TickAllBut();
    Untick("Email", "finn@example.org");
    OnToLastPage();
    if (drafts)
      Wizard().optNotSendNDraft.SetValue(true);
  }
  // The contacts ticked but for Dina, the category action of page 5 set.
  void ContactsOnLastPage(int32_t categoryAction, const std::string& category) {
    ContactsToTickPage();
    TickAllBut();
    Untick("Email1Address", "dina@example.org");
    Next();
    // An ASSERT in a helper ends the helper and not the test. The test then carries on from
    // whatever page was reached, so this failure is the first one to look at.
    ASSERT_EQ(Wizard().CurrentStep(), kPageReviewRecipients);
    Wizard().cboCategorySave.SetListIndex(categoryAction);
    Wizard().cboSaveDeleteCat.SetText(category);
    // Goes one page at a time and checks each arrival, so a page that refuses Next is named
    // together with the messages it showed.
    for (int16_t page = kPageCases; page <= kPageCreateAndSend; ++page) {
      Next();
      ASSERT_EQ(Wizard().CurrentStep(), page) << Ui().Report();
    }
    Wizard().optNotSendNDraft.SetValue(true);
  }
  // The categories of every contact, "name: categories".
  std::vector<std::string> ContactCategories() {
    // A contact without categories comes out as its name, a colon and a space, as in "Dina: ",
    // which is why the expected values have that trailing space. Items that are not contacts are
    // skipped, and sorting makes the folder's order irrelevant.
    std::vector<std::string> out;
    auto items = Folder(outlook::OlDefaultFolders::olFolderContacts)->Items();
    for (int32_t i = 1; i <= items->Count(); ++i)
      if (auto c = outlook::As<outlook::ContactItem>(items->Item(i)))
        out.push_back(c->FirstName() + ": " + c->Categories());
    std::sort(out.begin(), out.end());
    return out;
  }
  // The composed e-mail can be in this folder too, so the tests compare the count before and after
  // Finish instead of expecting a fixed number.
  int32_t DraftCount() {
    return Folder(outlook::OlDefaultFolders::olFolderDrafts)->Items()->Count();
  }
  // A case row of page 6 as the load lists one.
  void CaseRow(const std::string& field, const std::string& condition, const std::string& value,
               const std::string& inserted, bool ticked) {
    // The columns are field, condition, value, "THEN" and the inserted text, as sub-items 1 to 5.
    // SavedCases reads the inserted text back from strField2.
    auto row = Wizard().lstVReplaceFields.ListItems().Add(0, "", field + " " + condition);
    row->SetSubItems(1, field);
    row->SetSubItems(2, condition);
    row->SetSubItems(3, value);
    row->SetSubItems(4, "THEN");
    row->SetSubItems(5, inserted);
    row->Checked = ticked;
  }
  // The saved cases as "field|condition|value|inserted|ticked", in order.
  std::vector<std::string> SavedCases() {
    // Loads the cases through a new object, so the result is what was saved and not what the
    // wizard's page holds. EXPECT is used because ASSERT cannot be used in a function that returns
    // a value.
    savedata::clsCASE cases;
    EXPECT_TRUE(cases.LoadList());
    std::vector<std::string> out;
    for (int32_t i = 1; i <= cases.Count(); ++i) {
      // Positions count from 1 and are passed as text.
      cases.SetAbsolutePosition(std::to_string(i));
      out.push_back(cases.strField() + "|" + cases.strCondition() + "|" + cases.strValue() + "|" +
                    cases.strField2() + "|" + (cases.blnChecked() ? "1" : "0"));
    }
    return out;
  }

  // Keeps its last value when no end dialog appears, and Restart does not reset it, so a test with
  // several cases has to clear it itself.
  std::string endText_;
};

TEST_F(WizardFinishTest, AWholeMergeThroughTheButtonsKeepsOneMessagePerTickedRowInDrafts) {
  auto mail = Compose("Offer for [FirstName]", "<p>Dear [FirstName],</p><p>Item [Product]</p>");
  // The e-mail is composed before the wizard opens, as that is the one it will run on. The first
  // argument tells whether the wizard is opened from a main window, the way the report test uses
  // it.
  frmWizard& w = Open(false, true);
  CsvOnLastPage();
  EndDialogLeavesTheEmail();
  const int32_t before = DraftCount();
  Nav(kNavFinish);
  EXPECT_FALSE(w.IsLoaded()) << Ui().Report();
  EXPECT_FALSE(common::Globals().gWizardLoaded);
  EXPECT_EQ(endText_, "Corvane  successfully merged 3 emails.");
  const auto titles = TitlesFrom(0);
  // The confirmation comes once, and the question about existing recipients stays away because the
  // composed e-mail has an empty To line.
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Complete Wizard?"), 1);
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Existing Recipients"), 0);
  ASSERT_EQ(DraftCount(), before + 3);
  std::vector<std::string> made;
  for (const auto& m : MailsIn(outlook::OlDefaultFolders::olFolderDrafts)) {
    // The composed e-mail is among the drafts as well and is skipped by its EntryID, leaving the
    // three merged messages.
    if (m->EntryID() == mail->EntryID())
      continue;
    auto to = m->Recipients()->Item(1);
    // "Offer for " is 10 characters long, so substr(10) of "Offer for Carl" is "Carl" and the body
    // is searched for "Dear Carl,". This ties the greeting to the same row as the subject.
    made.push_back(to->Name() + " <" + to->Address() + "> | " + m->Subject() + " | " +
                   (m->HTMLBody().find("Dear " + m->Subject().substr(10) + ",") != std::string::npos
                        ? "greeted"
                        : "not greeted"));
  }
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, (std::vector<std::string>{"Carl <carl@example.org> | Offer for Carl | greeted",
                                            "Dina <dina@example.org> | Offer for Dina | greeted",
                                            "Eve <eve@example.org> | Offer for Eve | greeted"}));
  // Looks for "Item 00420" in Carl's message alone, so the same text in another recipient's
  // message would not satisfy it.
  bool leadingZero = false;
  for (const auto& m : MailsIn(outlook::OlDefaultFolders::olFolderDrafts))
    leadingZero = leadingZero || (m->Subject() == "Offer for Carl" &&
                                  m->HTMLBody().find("Item 00420") != std::string::npos);
  EXPECT_TRUE(leadingZero) << "the cell's text, leading zero kept";
}

TEST_F(WizardFinishTest, CancelAtTheConfirmationChangesNothing) {
  Compose("Offer", "<p>Dear [FirstName]</p>");
  frmWizard& w = Open(false, true);
  CsvOnLastPage();
  // The answer is picked by the opening words of the message and has to be in place before Finish
  // is pressed.
  Answer("The Wizard is about to start your Corvane.", forms::vbCancel);
  const int32_t before = DraftCount();
  Nav(kNavFinish);
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_EQ(w.CurrentStep(), kPageCreateAndSend);
  // The wizard must be usable again after Cancel: progress hidden, Finish enabled and page 9 still
  // current.
  EXPECT_FALSE(w.fraProgress.Visible());
  EXPECT_TRUE(w.cmdNav(kNavFinish).Enabled());
  EXPECT_EQ(DraftCount(), before);
  const auto m8 = Ui().Messages().back();
  EXPECT_EQ(m8.title, "Complete Wizard? - " + common::AppTitle());
  EXPECT_EQ(m8.text,
            "The Wizard is about to start your Corvane.\r\n\r\nClick OK to continue or Cancel to "
            "stop the operation and return to the Wizard screen.");
  // The whole style is compared, icon and buttons together, because the buttons decide whether the
  // person can back out at all.
  EXPECT_EQ(m8.style, forms::vbInformation | forms::vbOKCancel);
}

// The category written to the contacts serves as the probe: after No it must be missing from every
// contact, which shows that the question comes before the first change.
TEST_F(WizardFinishTest, ExistingRecipientsAreAskedAboutBeforeTheCategoryIsWritten) {
  // When `asked` is false the answer is still registered but goes unused, and the title count of 0
  // proves that no question came.
  struct Case {
    const char* label;
    std::string to;  // "placeholder": only the placeholder recipient
    bool asked;
    int32_t answer;
    bool merged;
  };
  const Case cases[] = {
      {"an empty To line", "", false, forms::vbYes, true},
      {"only the placeholder", "placeholder", false, forms::vbYes, true},
      {"a real recipient, No", "someone@example.net", true, forms::vbNo, false},
      {"a real recipient, Yes", "someone@example.net", true, forms::vbYes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Restart();
    auto mail = Compose("Offer", "<p>Dear [FirstName]</p>", c.to == "placeholder" ? "" : c.to);
    // The To line is composed empty and the placeholder is added through the shared helper, so the
    // e-mail does have a recipient, yet one that must not trigger the question.
    if (c.to == "placeholder")
      common::PlaceholderRecipientSet(mail, true);
    frmWizard& w = Open(false, true);
    // Category action 1 with "VIP" adds the category to the ticked contacts. Dina is unticked, so
    // a merge leaves "Carl: VIP", "Dina: " and "Eli: VIP".
    ContactsOnLastPage(1, "VIP");
    EndDialogLeavesTheEmail();
    Answer("You have already added some recipients in the TO field.", c.answer);
    // Titles are counted from here, so messages shown on the way through the pages do not disturb
    // the count.
    const size_t before = MessageCount();
    Nav(kNavFinish);
    const auto titles = TitlesFrom(before);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Existing Recipients"), c.asked ? 1 : 0);
    if (c.asked) {
      for (const auto& m : Ui().Messages())
        if (m.title == "Existing Recipients - " + common::AppTitle()) {
          EXPECT_EQ(m.text,
                    "You have already added some recipients in the TO field.\r\nThese recipients "
                    "will be replaced with the recipients you choose with this Wizard when the "
                    "merge is carried out.\r\nContinue?");
          EXPECT_EQ(m.style, forms::vbQuestion | forms::vbYesNo);
        }
    }
    if (c.merged) {
      EXPECT_FALSE(w.IsLoaded()) << Ui().Report();
      EXPECT_EQ(ContactCategories(), (std::vector<std::string>{"Carl: VIP", "Dina: ", "Eli: VIP"}));
    } else {
      EXPECT_TRUE(w.IsLoaded());
      EXPECT_EQ(w.CurrentStep(), kPageCreateAndSend);
      // After No the page has to be given back in full: the progress frame hidden, and Finish,
      // Back, the account list and the output option enabled again.
      EXPECT_FALSE(w.fraProgress.Visible());
      EXPECT_TRUE(w.cmdNav(kNavFinish).Enabled());
      EXPECT_TRUE(w.cmdNav(kNavBack).Enabled());
      EXPECT_TRUE(w.cboAccounts.Enabled());
      EXPECT_TRUE(w.optSendNSave.Enabled());
      EXPECT_EQ(ContactCategories(), (std::vector<std::string>{"Carl: ", "Dina: ", "Eli: "}))
          << "no category written";
    }
  }
}

TEST_F(WizardFinishTest, AMissingCategoryNameStopsFinishWithTheProgressHidden) {
  Compose("Offer", "<p>Dear [FirstName]</p>");
  frmWizard& w = Open(false, true);
  ContactsOnLastPage(1, "VIP");
  // The walk past page 5 is made with a real name, and the blank one is put in on the last page.
  // The refusal is therefore Finish's own check; a single space has to count as no name.
  w.cboSaveDeleteCat.SetText(" ");
  const int32_t before = DraftCount();
  Nav(kNavFinish);
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_EQ(w.CurrentStep(), kPageCreateAndSend);
  EXPECT_FALSE(w.fraProgress.Visible());
  // Looks at the last message alone, whatever came up before it.
  EXPECT_EQ(TitlesFrom(MessageCount() - 1), (std::vector<std::string>{"Category name missing"}));
  EXPECT_EQ(DraftCount(), before);
  EXPECT_EQ(ContactCategories(), (std::vector<std::string>{"Carl: ", "Dina: ", "Eli: "}));
}

TEST_F(WizardFinishTest, TheMergeCopiesTheWizardsOwnEmailNotTheWindowInFront) {
  auto own = Compose("Own [FirstName]", "<p>Dear [FirstName]</p>");
  frmWizard& w = Open(false, true);
  CsvOnLastPage();
  // Composed after the wizard opened, so this window is the one in front at Finish. Its filled To
  // line makes a mix-up visible twice: the subjects would be wrong and the question about existing
  // recipients would appear.
  auto other = Compose("Another e-mail", "<p>Not this one</p>", "keep@example.net");
  EndDialogLeavesTheEmail();
  Nav(kNavFinish);
  EXPECT_FALSE(w.IsLoaded()) << Ui().Report();
  std::vector<std::string> subjects;
  // Both composed e-mails are left out by EntryID, so what remains was made by the merge.
  for (const auto& m : MailsIn(outlook::OlDefaultFolders::olFolderDrafts))
    if (m->EntryID() != own->EntryID() && m->EntryID() != other->EntryID())
      subjects.push_back(m->Subject());
  std::sort(subjects.begin(), subjects.end());
  EXPECT_EQ(subjects, (std::vector<std::string>{"Own Carl", "Own Dina", "Own Eve"}));
  EXPECT_EQ(other->To(), "keep@example.net") << "the window in front keeps its To line";
  const auto titles = TitlesFrom(0);
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Existing Recipients"), 0)
      << "the To line asked about is the wizard's e-mail's";
}

TEST_F(WizardFinishTest, WithoutItsEmailFinishSaysSoAndMergesNothing) {
  frmWizard& w = Open(false, true);  // no compose window: nothing to merge
  CsvToTickPage(Csv("products.csv", kProductsCsv), "Email", "FirstName");
  TickAllBut();
  int16_t last = kPageCreateAndSend;
  int16_t next = kDirectionNext;
  // Jumps straight to the last page instead of walking there with Next as the other tests do.
  w.SetStep(last, next);
  w.optNotSendNDraft.SetValue(true);
  const int32_t before = DraftCount();
  const size_t shown = MessageCount();
  Nav(kNavFinish);
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_EQ(w.CurrentStep(), kPageCreateAndSend);
  EXPECT_FALSE(w.fraProgress.Visible());
  EXPECT_EQ(DraftCount(), before);
  // The exact list fixes the order: the confirmation first, then the refusal, with no further
  // message.
  EXPECT_EQ(TitlesFrom(shown),
            (std::vector<std::string>{"Complete Wizard?", "No e-mail to merge"}));
}

// The two refused names must stop Finish after the confirmation and leave the Outbox empty, while
// the name found in the directory lets the merge run and the wizard unload.
TEST_F(WizardFinishTest, AnOnBehalfMailboxMustResolveBeforeTheMerge) {
  // The title decides which branch below is checked; an empty one means that the merge is expected
  // to go through.
  struct Case {
    const char* label;
    const char* name;
    const char* title;  // "" when the merge runs
  };
  const Case cases[] = {
      {"no name", "  ", "No account name"},
      {"a name the address book lacks", "Nobody Known", "Mailbox not found"},
      {"a directory user", "Bea Boss", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Restart();
    Compose("Offer", "<p>Dear [FirstName]</p>");
    frmWizard& w = Open(false, true);
    // Drafts are not chosen, because this test takes the sending option on the next line.
    CsvOnLastPage(false);
    w.optSendNSave.SetValue(true);
    // The entry is listed with an Exchange store; this profile has none.
    bool listed = false;
    // The entry is added just when it is not listed yet, so the list does not end up holding it
    // twice.
    for (int32_t i = 0; i < w.cboAccounts.ListCount(); ++i)
      listed = listed || w.cboAccounts.List(i) == merge::kSendOnBehalfEntry;
    if (!listed)
      w.cboAccounts.AddItem(merge::kSendOnBehalfEntry);
    Select(w.cboAccounts, merge::kSendOnBehalfEntry);
    w.txtOtherAccName.SetText(c.name);
    EndDialogLeavesTheEmail();
    const size_t shown = MessageCount();
    Nav(kNavFinish);
    const auto titles = TitlesFrom(shown);
    if (std::string(c.title).empty()) {
      EXPECT_FALSE(w.IsLoaded()) << Ui().Report();
      EXPECT_EQ(std::count(titles.begin(), titles.end(), "Mailbox not found"), 0);
    } else {
      EXPECT_TRUE(w.IsLoaded());
      EXPECT_EQ(w.CurrentStep(), kPageCreateAndSend);
      EXPECT_FALSE(w.fraProgress.Visible());
      EXPECT_TRUE(w.cmdNav(kNavFinish).Enabled());
      // The list is compared as a whole, so a name of two spaces gives "No account name" without a
      // "Mailbox not found" on top of it.
      EXPECT_EQ(titles, (std::vector<std::string>{"Complete Wizard?", c.title}));
      EXPECT_EQ(Folder(outlook::OlDefaultFolders::olFolderOutbox)->Items()->Count(), 0);
    }
  }
}

TEST_F(WizardFinishTest, CancelDuringTheMergeStopsItThenSavesTheCasesAndUnloads) {
  Compose("Offer", "<p>Dear [FirstName]</p>");
  frmWizard& w = Open(false, true);
  // The cases loaded with the page are removed, so the single row added next is all that the save
  // can write.
  w.lstVReplaceFields.ListItems().Clear();
  CaseRow("[Product]", "EQUALS", "Lamp", "a lamp", true);
  w.chkSaveReplaceFields.SetValue(forms::vbChecked);
  CsvOnLastPage();
  EndDialogLeavesTheEmail();
  // Answers Yes to the question that Cancel brings up in the middle of the merge; it must be
  // registered before the hook presses Cancel.
  Answer("cancel the sending of emails", forms::vbYes);
  bool cancelled = false;
  {
    // The hook runs whenever messages are pumped, which is how a button gets pressed while Finish
    // is still at work. The inner block takes the hook away before the checks.
    runtime::ScopedPumpHook hook([&] {
      if (!cancelled && w.lngXEmailsMerged == 1) {
        // Set before Cancel is pressed, because the hook may run again while the cancel question
        // is open and would otherwise press the button a second time.
        cancelled = true;
        Nav(kNavCancel);
      }
    });
    Nav(kNavFinish);
  }
  ASSERT_TRUE(cancelled);
  EXPECT_FALSE(w.IsLoaded()) << Ui().Report();
  // Cancel comes when the counter stands at 1 of three ticked rows, so the report counts the
  // message already made and neither of the other two.
  EXPECT_EQ(endText_, "Corvane  successfully merged 1 emails.");
  // The merge was cut short, yet the ticked save option is still honoured: the one row on the page
  // is what is stored.
  EXPECT_EQ(SavedCases(), (std::vector<std::string>{"[Product]|EQUALS|Lamp|a lamp|1"}));
  const auto shown = Ui().Messages();
  // Searched by title, since other messages come before and after the cancel question.
  const auto m3 = std::find_if(shown.begin(), shown.end(), [](const forms::UiRecord& m) {
    return m.title == "Cancel Sending - " + common::AppTitle();
  });
  ASSERT_NE(m3, shown.end());
  EXPECT_EQ(m3->text,
            "This action will cancel the sending of emails and exit wizard.\r\n\r\nAre you sure "
            "you want to cancel the email sending?");
}

// Finish reports in one of two ways: through the end dialog, or through a message box when the
// wizard came from a main window. When recipients were skipped and none was made, the skipped list
// appears and no report follows.
TEST_F(WizardFinishTest, TheReportFollowsTheSkippedRecipientsAndTheStart) {
  // `report` is compared with whichever of the two ways was used, and the count of end dialogs
  // then tells which one it was.
  struct Case {
    const char* label;
    bool fromMainWindow;
    bool allInvalid;  // every ticked row without a usable address
    bool cancelAtOnce;
    bool confirmList;
    const char* report;  // "" for none; the text of M10 or of the end dialog
  };
  const Case cases[] = {
      {"skipped and none made", false, true, false, true, ""},
      {"none skipped and none made", false, false, true, false,
       "Corvane  successfully merged 0 emails."},
      {"from a main window, none made", true, false, true, false,
       "Corvane  successfully merged 0 emails."},
      {"from a main window, three made", true, false, false, false,
       "Corvane  successfully merged 3 emails."},
  };
  // One row has text that is not an address and the other has none, so both are skipped and
  // nothing can be merged.
  const std::string invalid = "Email,FirstName,Product\r\nnot-an-address,Carl,x\r\n,Dina,y\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Restart();
    // Without this, a case with no end dialog would be compared with the text left by the case
    // before it.
    endText_.clear();
    auto mail = Compose("Offer", "<p>Dear [FirstName]</p>");
    frmWizard& w = Open(c.fromMainWindow, !c.fromMainWindow);
    if (c.fromMainWindow) {
      // The e-mail chosen on page 0 as a template.
      w.lstTemplates.AddItem("Offer");
      // The entry IDs run parallel to the list box: index 0 has an empty ID and index 1 the
      // composed e-mail, which is the entry selected next.
      w.TemplateEntryIDs = {"", mail->EntryID()};
      w.lstTemplates.SetListIndex(1);
      Next();
      ASSERT_EQ(w.CurrentStep(), kPageChooseSource);
    }
    if (c.allInvalid) {
      CsvToTickPage(Csv("invalid.csv", invalid), "Email", "FirstName");
      TickAllBut();
      OnToLastPage();
      w.optNotSendNDraft.SetValue(true);
    } else {
      CsvOnLastPage();
    }
    EndDialogLeavesTheEmail();
    // The forms shown so far are counted first, so the checks below see just what this Finish
    // brought up.
    const size_t confirms = FormsShown("frmConfirm");
    const size_t ends = FormsShown("frmWizardCompleteSuccessfully");
    const size_t shown = MessageCount();
    {
      runtime::ScopedPumpHook hook([&] {
        // The progress frame becoming visible marks the start of the merge. Setting the cancel
        // flag at that moment stops it before the first message, which gives the report of 0
        // e-mails.
        if (c.cancelAtOnce && w.fraProgress.Visible())
          w.blnCancel = true;
      });
      Nav(kNavFinish);
    }
    EXPECT_FALSE(w.IsLoaded()) << Ui().Report();
    EXPECT_EQ(FormsShown("frmConfirm") - confirms, c.confirmList ? 1u : 0u);
    // Starts with the end dialog's text and is replaced if the "Wizard Complete!" message was
    // shown. If neither appeared it stays empty, as the first case expects.
    std::string report = endText_;
    const auto all = Ui().Messages();
    for (size_t i = shown; i < all.size(); ++i)
      if (all[i].title == "Wizard Complete! - " + common::AppTitle())
        report = all[i].text;
    EXPECT_EQ(report, c.report);
    // One end dialog is expected when the wizard was not opened from a main window and there is a
    // report; the main window cases must show none.
    EXPECT_EQ(FormsShown("frmWizardCompleteSuccessfully") - ends,
              !c.fromMainWindow && std::string(c.report).size() > 0 ? 1u : 0u);
  }
}

TEST_F(WizardFinishTest, SavingTheCasesRewritesThemInListOrderWithOneSave) {
  Compose("Offer", "<p>Dear [FirstName]</p>");
  frmWizard& w = Open(false, true);
  const auto old = SavedCases();
  // There must be old cases to begin with, or the test could not tell a rewrite from a first save.
  ASSERT_FALSE(old.empty()) << "the cases e-mail starts with its six cases";
  w.lstVReplaceFields.ListItems().Clear();
  CaseRow("[Product]", "EQUALS", "Lamp", "[FirstName]", false);
  CaseRow("[FirstName]", "IS EMPTY", "", "", true);
  // The value has a blank on each side and is expected back as "00", so saving and loading a case
  // trims it.
  CaseRow("[Product]", "CONTAINS", " 00 ", "zero", true);
  w.chkSaveReplaceFields.SetValue(forms::vbChecked);
  CsvOnLastPage();
  EndDialogLeavesTheEmail();
  Nav(kNavFinish);
  EXPECT_FALSE(w.IsLoaded());
  // The old cases are gone and the three rows keep their order on the page. The unticked row is
  // saved too, with 0 as its mark.
  EXPECT_EQ(SavedCases(),
            (std::vector<std::string>{"[Product]|EQUALS|Lamp|[FirstName]|0",
                                      "[FirstName]|IS EMPTY|||1", "[Product]|CONTAINS|00|zero|1"}));
}

// The rewrite itself, on the case table its load made.
class CasesRewriteTest : public testing::NavigationTest {};

TEST_F(CasesRewriteTest, OneSaveWritesTheRowsAndAFailedSaveKeepsTheOldCases) {
  savedata::clsCASE cases;
  ASSERT_TRUE(cases.LoadList());
  const int32_t oldCount = cases.Count();
  ASSERT_GT(oldCount, 0);
  // Taken through a separate reader before any change, so it can be compared with the stored
  // e-mail after the failed save.
  std::string oldBody;
  {
    savedata::clsCASE reader;
    oldBody = reader.CaseMailGet()->Body();
  }
  // Each row gives field, second field, condition, value and the tick, in the order in which the
  // first one is read back below.
  const std::vector<savedata::SavedRow> rows = {
      {"[City]", "[Town]", "EQUALS", "Rome", true},
      {"[Name]", "", "IS NOT EMPTY", "", false},
  };
  // A failed save: the data e-mail and the table keep their old rows.
  Faults().FailNth("Item.Save", 1, true);
  EXPECT_FALSE(cases.RowsReplace(rows));
  // The fault is cleared before the same rows are tried again; the second attempt on the same
  // object shows that the failure left it usable.
  Faults().ClearAll();
  EXPECT_EQ(cases.Count(), oldCount);
  {
    savedata::clsCASE reader;
    EXPECT_EQ(reader.CaseMailGet()->Body(), oldBody);
  }
  // The counter keeps adding up over the test, so the number of saves is taken as a difference.
  // Two rows and one save show that the rows are not written one by one.
  const uint64_t saves = Faults().Calls("Item.Save");
  EXPECT_TRUE(cases.RowsReplace(rows));
  EXPECT_EQ(Faults().Calls("Item.Save") - saves, 1u) << "one save for the whole table";
  EXPECT_EQ(cases.Count(), 2);
  // A new object loads the saved e-mail, so the checks below read what was stored and not the
  // table that RowsReplace changed in memory.
  savedata::clsCASE reader;
  ASSERT_TRUE(reader.LoadList());
  ASSERT_EQ(reader.Count(), 2);
  reader.SetAbsolutePosition("1");
  EXPECT_EQ(reader.strField() + "|" + reader.strField2() + "|" + reader.strCondition() + "|" +
                reader.strValue() + "|" + (reader.blnChecked() ? "1" : "0"),
            "[City]|[Town]|EQUALS|Rome|1");
  reader.SetAbsolutePosition("2");
  EXPECT_EQ(
      reader.strField() + "|" + reader.strCondition() + "|" + (reader.blnChecked() ? "1" : "0"),
      "[Name]|IS NOT EMPTY|0");
}

}  // namespace
}  // namespace corvane::wizard
