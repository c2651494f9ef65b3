// The wizard's load: the first page, the tip, the banner, the cases and
// the filter from their data e-mails, the accounts per Outlook version and
// the sending rule; and its unload, which leaves nothing open even when a
// step fails.
#include "wizard/wizard_startup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/registry_access.h"
#include "filesources/grid_module_state.h"
#include "platform/access/application.h"
#include "platform/com/com_error.h"
#include "platform/runtime/conversions.h"
#include "platform/win/desktop.h"
#include "platform/win/window_procs.h"
#include "savedata/cls_case.h"
#include "wizard/wizard_pictures.h"
#include "wizard/wizard_test_support.h"

namespace corvane::wizard {
namespace {

using savedata::testing::FixtureText;

// Both helpers turn the state of the controls into plain values, so that one comparison covers a
// whole wizard or list and a failure prints what was really there.
class WizardStartupTest : public testing::WizardTest {
 protected:
  // A page counts as on show when its frame sits at Left 0. All such pages are collected instead
  // of stopping at the first, so a second page left in view makes the comparison with a
  // one-element vector fail.
  std::vector<int32_t> PagesOnShow(frmWizard& w) {
    std::vector<int32_t> out;
    for (int32_t page = 0; page < kPageCount; ++page)
      if (w.fraStep(page).Left() == 0)
        out.push_back(page);
    return out;
  }
  // List items count from 1. Text is the first column and SubItems 1 to 5 are the other five, so
  // an empty cell still leaves its bar. A row with the parts [FirstName], IS EMPTY, nothing, THEN,
  // nothing ends in "| [FirstName] | IS EMPTY |  | THEN |  | ticked".
  std::vector<std::string> Rows(frmWizard& w) {
    std::vector<std::string> rows;
    forms::ListItems& items = w.lstVReplaceFields.ListItems();
    for (int32_t i = 1; i <= items.Count(); ++i) {
      auto row = items.Item(i);
      std::string text = row->Text() + " |";
      for (int32_t s = 1; s <= 5; ++s)
        text += " " + row->SubItems(s) + " |";
      rows.push_back(text + (row->Checked ? " ticked" : " not ticked"));
    }
    return rows;
  }
};

// The first page is the e-mail choice in three of the four flag combinations. Just an open e-mail
// without the main window skips ahead to the source page, and that is also the one case where Back
// is enabled, as there is a page to go back to.
TEST_F(WizardStartupTest, TheFirstPageFollowsTheCallersFlagsAlsoAfterAnEarlierRun) {
  struct Row {
    const char* what;
    bool fromMainWindow;
    bool onOpenEmail;
    int16_t page;
    bool back;
  } rows[] = {
      {"main window", true, false, kPageChooseEmail, false},
      {"no open e-mail", false, false, kPageChooseEmail, false},
      {"main window wins over an open e-mail", true, true, kPageChooseEmail, false},
      {"open e-mail", false, true, kPageChooseSource, false},
  };
  // Each row runs twice: on a fresh wizard, then after a run that was
  // started the other way.
  for (const Row& r : rows) {
    for (bool afterEarlierRun : {false, true}) {
      SCOPED_TRACE(::testing::Message() << r.what << (afterEarlierRun ? ", after a run" : ""));
      // Drops the form instances of the pass before. Without this the "fresh" half of a row would
      // itself run after an earlier wizard, and the two halves would test the same thing.
      forms::ReleaseAllDefaults();
      if (afterEarlierRun) {
        // Both flags are negated, so the earlier run differs from the row in each of them. The row
        // "open e-mail" (false, true) follows a run with (true, false), which ended on the e-mail
        // page; the new load has to move that page away again.
        Open(!r.fromMainWindow, !r.onOpenEmail);
        Wizard().Unload();
      }
      frmWizard& w = Open(r.fromMainWindow, r.onOpenEmail);
      EXPECT_EQ(w.CurrentStep(), r.page);
      // Checks more than CurrentStep does: the step number could be right while the frame of the
      // earlier run still lies in view.
      EXPECT_EQ(PagesOnShow(w), std::vector<int32_t>{r.page});
      EXPECT_EQ(w.cmdNav(kNavBack).Enabled(), r.back);
      EXPECT_FALSE(w.cmdNav(kNavFinish).Enabled());
      EXPECT_EQ(w.Caption(), "Corvane");
      w.Unload();
    }
  }
}

TEST_F(WizardStartupTest, TipTwoComesOnlyWhenNoWizardIsOpenAndTheLastRunDidNotJustFinish) {
  struct Row {
    const char* what;
    bool wizardOpen;
    bool justFinished;
    size_t tips;
  } rows[] = {
      {"a new run", false, false, 1},
      {"a wizard is open on an e-mail", true, false, 0},
      {"the last run just finished", false, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    forms::ReleaseAllDefaults();
    // TipsShown counts over the whole test, so each row looks at the difference from this starting
    // value.
    const size_t before = TipsShown();
    // The flags have to be set between the release and Open: releasing the forms later would drop
    // the two kept on the wizard, and the load inside Open is what reads them.
    common::Globals().gWizardLoaded = r.wizardOpen;
    WizardTestAccess::WizardFinished(Wizard()) = r.justFinished;
    // Set to false beforehand, so that the true expected below can come from nowhere but the load.
    WizardTestAccess::ShowMissingMemberMsg(Wizard()) = false;
    frmWizard& w = Open();
    EXPECT_EQ(TipsShown() - before, r.tips);
    // The load clears the flag whatever it was before, so a finished run holds back the tip of one
    // following load and not of those after it.
    EXPECT_FALSE(WizardTestAccess::WizardFinished(w));
    EXPECT_TRUE(WizardTestAccess::ShowMissingMemberMsg(w)) << "every run warns again";
    w.Unload();
  }
}

TEST_F(WizardStartupTest, EveryPageShowsTheAddInsOwnBannerWithoutAResourceLibrary) {
  frmWizard& w = Open();
  const forms::PicturePtr first = w.imgWizTop(0).Picture();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->PixelWidth(), kWizardBannerWidth);
  EXPECT_EQ(first->PixelHeight(), kWizardBannerHeight);
  // Compares the pixels with the built-in resource, because a picture of the right size alone
  // would not prove which one was loaded.
  EXPECT_EQ(first->Pixels(), WizardBitmapResource(kWizardBannerResource)->Pixels());
  for (int32_t page = 1; page < kPageCount; ++page)
    EXPECT_EQ(w.imgWizTop(page).Picture(), first) << page;
  // Without the library the label has this short built-in sentence; the next test expects the
  // longer text that the library supplies.
  EXPECT_EQ(w.lblS7_1.Caption(),
            "Corvane will mark your emails for delivery using the chosen start time.");
  // A name that is not known gives a null picture and raises nothing, so a caller has to check the
  // result before using it.
  EXPECT_EQ(WizardBitmapResource("OTHER"), nullptr);
}

// The library is optional for the build, so the test is skipped when it cannot be loaded. Its
// banner has a size of its own, 12 by 7, which tells it apart from the built-in one.
TEST_F(WizardStartupTest, TheResourceLibrarysBannerAndProductTextComeFirst) {
  if (!LoadResourceLibrary())
    GTEST_SKIP() << "the test resource library was not built";
  frmWizard& w = Open();
  const forms::PicturePtr banner = w.imgWizTop(0).Picture();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->PixelWidth(), 12) << "bitmap 607 of the library";
  EXPECT_EQ(banner->PixelHeight(), 7);
  // The last-numbered page looked at here holds the same picture object as page 0: one load serves
  // the pages, and they share it.
  EXPECT_EQ(w.imgWizTop(9).Picture(), banner);
  EXPECT_EQ(w.lblS7_1.Caption(),
            "Corvane Test Edition for Outlook will mark your e-mails for delivery using your "
            "chosen time as the start time. You must ensure that your computer is connected to "
            "the Internet at the appropriate time");
}

// A rule counts when it consists of exactly two whole numbers, the first at least 1 and the second
// at least 0; extra blanks around or between them do not matter. So "5 0" is accepted and "0 10"
// is not. Everything else falls back to sending all at once, including "5.5 10", the three numbers
// of "5 10 15", and 9999999999, which is beyond the 32-bit limit of 2147483647.
TEST_F(WizardStartupTest, TheStoredSendingRuleGivesTheRuleLinksCaption) {
  struct Row {
    const char* stored;
    const char* caption;
  } rows[] = {
      {"", "Send all e-mails at once"},
      {"AllAtOnce", "Send all e-mails at once"},
      {"5 10", "Send 5 e-mail(s) every 10 minute(s)"},
      {"5  10", "Send 5 e-mail(s) every 10 minute(s)"},
      {" 3 10 ", "Send 3 e-mail(s) every 10 minute(s)"},
      {"5 0", "Send 5 e-mail(s) every 0 minute(s)"},
      {"5", "Send all e-mails at once"},
      {"x y", "Send all e-mails at once"},
      {"0 10", "Send all e-mails at once"},
      {"-5 10", "Send all e-mails at once"},
      {"5 -1", "Send all e-mails at once"},
      {"5.5 10", "Send all e-mails at once"},
      {"5 10 15", "Send all e-mails at once"},
      {"9999999999 10", "Send all e-mails at once"},
  };
  for (const Row& r : rows) {
    // The quotes make the leading, trailing and doubled blanks visible in a failure message.
    SCOPED_TRACE(std::string("\"") + r.stored + "\"");
    // Stored before Open, because the caption is worked out from the setting during the load.
    common::SaveSettingValue("SendingRule", r.stored);
    frmWizard& w = Open();
    EXPECT_EQ(w.lblRuleLink.Caption(), r.caption);
    // The load went on to its end: the grids carry the wheel procedure.
    EXPECT_EQ(win::GetWindowLongA(w.dgVDataViewOnly.hWnd(), win::GWL_WNDPROC),
              win::AddressOf(&filesources::DataGridWheelProc));
    w.Unload();
  }
}

// Two choices are made independently. The emptiness conditions leave the comparison value out, the
// others quote it. What is inserted stands bare when it is a [field], gets quotes when it is plain
// text, and becomes [Nothing] when it is empty.
TEST_F(WizardStartupTest, ACaseRowIsWordedByItsConditionAndWhatItInserts) {
  struct Row {
    const char* condition;
    const char* inserted;
    const char* sentence;
  } rows[] = {
      {"IS EMPTY", "[FullName]", "IF [Company] IS EMPTY THEN INSERT [FullName]"},
      {"IS NOT EMPTY", "Dear friend", "IF [Company] IS NOT EMPTY THEN INSERT 'Dear friend'"},
      {"IS EMPTY", "", "IF [Company] IS EMPTY THEN INSERT [Nothing]"},
      {"IS EQUAL TO", "[FullName]", "IF [Company] IS EQUAL TO 'Acme' THEN INSERT [FullName]"},
      {"CONTAINS", "Dear friend", "IF [Company] CONTAINS 'Acme' THEN INSERT 'Dear friend'"},
      {"IS LESS THAN", "", "IF [Company] IS LESS THAN 'Acme' THEN INSERT [Nothing]"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.condition) + " / " + r.inserted);
    // "Acme" is passed in every row, also for IS EMPTY and IS NOT EMPTY, which shows that a value
    // left over from another condition does not leak into the sentence.
    EXPECT_EQ(CaseSentence("[Company]", r.condition, "Acme", r.inserted), r.sentence);
  }
}

TEST_F(WizardStartupTest, TheSavedCasesFillTheCaseListInTheirOrder) {
  // The data e-mail has to be in place before Open, since the list is filled during the load.
  ReplaceDataMail(savedata::kCasesSubject, FixtureText("savedata", "cases_after_edits.xml"));
  frmWizard& w = Open();
  // The third case carries <, > and &, which XML has to escape, and an apostrophe. They come back
  // as plain text, and the apostrophe in O'Brien is not doubled although the sentence puts single
  // quotes around the value.
  EXPECT_EQ(Rows(w), (std::vector<std::string>{
                         "IF [FirstName] IS EMPTY THEN INSERT [Nothing] | [FirstName] | IS EMPTY "
                         "|  | THEN |  | ticked",
                         "IF [LastName] IS EMPTY THEN INSERT 'Customer' | [LastName] | IS EMPTY "
                         "|  | THEN | Customer | not ticked",
                         "IF [CompanyName] CONTAINS '<Ltd>' THEN INSERT 'O'Brien & Sons' | "
                         "[CompanyName] | CONTAINS | <Ltd> | THEN | O'Brien & Sons | ticked",
                     }));
  forms::ColumnHeaders& columns = w.lstVReplaceFields.ColumnHeaders();
  ASSERT_EQ(columns.Count(), 6);
  // The sentence takes the width of the list less 50 and the other five columns have width 0. The
  // user sees one readable column, while the parts of the case stay available to the code through
  // SubItems.
  EXPECT_EQ(columns.Item(1)->Width, w.lstVReplaceFields.Width() - 50);
  const char* headers[] = {"", "[Fields]", "Criteria", "Value", "", "[Field]/Value"};
  for (int32_t i = 1; i <= 6; ++i) {
    EXPECT_EQ(columns.Item(i)->Text, headers[i - 1]) << i;
    if (i > 1) {
      EXPECT_EQ(columns.Item(i)->Width, 0) << i;
    }
  }
  EXPECT_FALSE(w.gCaseEmailCorrupt);
  EXPECT_TRUE(w.chkSaveReplaceFields.Enabled());
  // Three cases are enough to change their order, so both move buttons are on; the next test has
  // the counterpart with fewer than two.
  EXPECT_TRUE(w.cmdUpDown(1).Enabled());
  EXPECT_TRUE(w.cmdUpDown(3).Enabled());
  w.Unload();
  // A reload lists them once again, not twice.
  Open();
  EXPECT_EQ(Wizard().lstVReplaceFields.ListItems().Count(), 3);
}

TEST_F(WizardStartupTest, FewerThanTwoCasesDisableTheMoveButtons) {
  const std::string all = FixtureText("savedata", "cases_after_edits.xml");
  // The fixture's data without its rows, then with its first row only.
  const size_t from = all.find("<rs:data>") + std::string("<rs:data>").size();
  // The part before from and the part after to keep the fixture's schema and closing tags, so the
  // shortened text is still a readable recordset and differs from the full one just in its rows.
  const size_t to = all.find("</rs:data>");
  const std::string firstRow =
      "<z:row blnChecked='True' strCondition='IS EMPTY' strField='[FirstName]' strField2='' "
      "strValue=''/>";
  for (const std::string& data : {std::string(), firstRow}) {
    SCOPED_TRACE(data.empty() ? "no case" : "one case");
    ReplaceDataMail(savedata::kCasesSubject, all.substr(0, from) + data + all.substr(to));
    frmWizard& w = Open();
    EXPECT_EQ(w.lstVReplaceFields.ListItems().Count(), data.empty() ? 0 : 1);
    EXPECT_FALSE(w.cmdUpDown(1).Enabled());
    EXPECT_FALSE(w.cmdUpDown(3).Enabled());
    // A list without cases is valid data. It must not be taken for a damaged e-mail, which would
    // disable the saving of cases as well.
    EXPECT_FALSE(w.gCaseEmailCorrupt);
    w.Unload();
  }
}

// Bad data in either e-mail sets its own flag and the load carries on. For the cases, the list
// stays empty and the save box is disabled, and the label tells the user which e-mail to repair
// and where it lies.
TEST_F(WizardStartupTest, UnreadableCasesAndFilterLeaveTheWizardUsable) {
  ReplaceDataMail(savedata::kCasesSubject, "These are no cases.");
  ReplaceDataMail("Corvane AdvanceSettings", "This is no filter.");
  frmWizard& w = Open();
  EXPECT_TRUE(w.gCaseEmailCorrupt);
  EXPECT_TRUE(w.gAdvFilterEmailCorrupt);
  EXPECT_FALSE(w.chkSaveReplaceFields.Enabled());
  EXPECT_EQ(w.lstVReplaceFields.ListItems().Count(), 0);
  EXPECT_EQ(w.lblCASEcorrupt.Caption(),
            "The list of your CASES appears to be corrupted.\r\n\r\n"
            "This data is saved in an e-mail labeled 'Corvane CASES' in the folder "
            "\\\\Personal Folders\\Pellmoor Settings\\Corvane. This error can only occur if "
            "someone has changed the e-mail by hand.\r\n\r\n"
            "You can correct this by:\r\n"
            "1. Deleting/renaming your old data email so that Corvane can automatically make a "
            "new email to save its data\r\n"
            "2. Manually fixing the error in the data email");
  // The load went on to its end.
  EXPECT_EQ(w.CurrentStep(), kPageChooseSource);
  // The tag and the name choice are further results of the load; finding them set shows that the
  // two failures did not cut it short.
  EXPECT_EQ(w.dgVData.Tag(), "0");
  EXPECT_EQ(w.cboName.Text(), "Default");
  w.Unload();

  // Readable again, the flags clear at the next load.
  ReplaceDataMail(savedata::kCasesSubject, FixtureText("savedata", "cases_after_edits.xml"));
  // Both e-mails are replaced while the wizard is unloaded, because the flags are worked out again
  // at a load and not while the form is open.
  ReplaceDataMail("Corvane AdvanceSettings", FixtureText("savedata", "filter_initial_body.xml"));
  Open();
  EXPECT_FALSE(Wizard().gCaseEmailCorrupt);
  EXPECT_FALSE(Wizard().gAdvFilterEmailCorrupt);
  EXPECT_TRUE(Wizard().chkSaveReplaceFields.Enabled()) << "the design state comes back";
  EXPECT_EQ(Wizard().lblFilterStatus.Caption(), "No Filtering has been applied");
  EXPECT_EQ(Wizard().lblFilterLink.Caption(), "Filter Contacts");
}

// Version 9 offers a single default entry in place of the profile's accounts. Version 11 lists the
// accounts by name, and from 12 on the address book source is enabled too. Both sides of each step
// are in the table.
TEST_F(WizardStartupTest, TheAccountsAndSourcesFollowTheOutlookVersion) {
  struct Row {
    const char* version;
    std::vector<std::string> accounts;
    bool nameBoxVisible;
    bool addressBook;
  } rows[] = {
      {"9.0.0.2711", {"Send using Default Account"}, false, false},
      {"11.0.0.8169", {"ann@example.com", "Sales"}, false, false},
      {"12.0.0.6423", {"ann@example.com", "Sales"}, false, true},
      {"16.0.0.4266", {"ann@example.com", "Sales"}, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.version);
    Restart(testing::WizardProfile(r.version, false));
    frmWizard& w = Open();
    std::vector<std::string> accounts;
    // Combo box entries count from 0, unlike the list view's items, which count from 1.
    for (int32_t i = 0; i < w.cboAccounts.ListCount(); ++i)
      accounts.push_back(w.cboAccounts.List(i));
    EXPECT_EQ(accounts, r.accounts);
    EXPECT_EQ(w.txtOtherAccName.Visible(), r.nameBoxVisible);
    EXPECT_EQ(w.lblAcNameLabel.Visible(), r.nameBoxVisible);
    EXPECT_FALSE(w.txtOtherAccName.Enabled()) << "no Exchange store";
    EXPECT_EQ(w.optGALAddrBk.Enabled(), r.addressBook);
    w.Unload();
  }
}

// The on-behalf entry is added after the profile's two accounts, hence index 2. The store decides
// whether the name box is enabled; whether it is visible depends on the entry chosen, so the two
// are checked apart.
TEST_F(WizardStartupTest, AnExchangeStoreOffersSendingOnBehalf) {
  Restart(testing::WizardProfile("16.0.0.4266", true));
  frmWizard& w = Open();
  ASSERT_EQ(w.cboAccounts.ListCount(), 3);
  EXPECT_EQ(w.cboAccounts.List(2), "Send on Behalf of (Microsoft Exchange Users only)");
  EXPECT_TRUE(w.txtOtherAccName.Enabled());
  EXPECT_FALSE(w.txtOtherAccName.Visible()) << "shown only for the on-behalf entry";
}

// A workbook whose Close fails, as a workbook Excel lost does.
class LostWorkbook : public com::Object {
 public:
  std::string TypeName() const override { return "Workbook"; }
  // Every call fails, whatever member is named, so the unload cannot get past the workbook by
  // another call.
  com::Variant Invoke(std::string_view, com::CallKind, std::span<com::Variant>) override {
    // Counted before the throw, so that the failed attempts are included.
    ++calls;
    throw com::ComError(1004, "Close method of Workbook class failed", "Microsoft Excel");
  }
  int calls = 0;
};

TEST_F(WizardStartupTest, TheUnloadLeavesNothingOpenEvenWhenClosingTheWorkbookFails) {
  // A grid nobody subclassed runs the window's own procedure.
  const int32_t ownProc = win::AddressOf(&win::DefWindowProcA);
  frmWizard& w = Open();
  common::AppGlobals& g = common::Globals();
  // Each of these values is set away from its cleared state, so that the checks after the unload
  // prove a reset and not a value that was empty all along.
  g.gWizardLoaded = true;
  g.gWizardLoadedOnInsptEID = "00000000ABCD";
  g.gblnWizardInitiatedAtExplorer = true;
  auto book = std::make_shared<LostWorkbook>();
  g.SourceWorkbook = book;
  g.gExcelApp = std::make_shared<LostWorkbook>();
  // The test keeps its own reference, as it still has to ask the object whether it quit after the
  // form has let go of it.
  auto access = std::make_shared<access::Application>();
  w.AccessApplication = access;
  w.CC_BCC_Attach_SetCC("Email2Address");
  w.CC_BCC_Attach_SetBCC("Email3Address");
  w.AttachmentFields = {"2", "5"};
  w.lngXEmailsMerged = 7;
  // Help was opened from the wizard.
  const std::string chm = (AddinFolder() / "Corvane.chm").string();
  common::testing::WriteFile(chm, "ITSF");
  // Asserted so that the missing help window further down means it was closed, not that it had
  // never opened.
  ASSERT_NE(win::HtmlHelp(0, chm + "::/a.htm", win::HH_DISPLAY_TOC, 0), 0);
  WizardTestAccess::HelpShown(w) = true;
  // The grids' windows, read before the unload (a control touched after it
  // would load the form again).
  const win::HWND grid = w.dgVData.hWnd();
  const win::HWND reviewGrid = w.dgVDataViewOnly.hWnd();
  // The grid must be subclassed at this point; otherwise finding its own procedure after the
  // unload would prove nothing.
  ASSERT_NE(win::GetWindowLongA(grid, win::GWL_WNDPROC), ownProc);

  EXPECT_TRUE(w.Unload());
  // Exactly one call: after the failure the workbook is not asked for anything more, and the
  // reference is dropped all the same.
  EXPECT_EQ(book->calls, 1) << "the workbook was asked to close";
  EXPECT_EQ(g.SourceWorkbook, nullptr);
  EXPECT_EQ(g.gExcelApp, nullptr);
  EXPECT_FALSE(g.gWizardLoaded);
  EXPECT_EQ(g.gWizardLoadedOnInsptEID, "");
  EXPECT_FALSE(g.gblnWizardInitiatedAtExplorer);
  EXPECT_TRUE(access->HasQuit()) << "Access was quit although it held no database";
  EXPECT_EQ(w.AccessApplication, nullptr);
  EXPECT_EQ(w.gclsCase, nullptr);
  EXPECT_EQ(w.gclsAdvFilter, nullptr);
  EXPECT_EQ(w.CcFieldText, "");
  EXPECT_EQ(w.BccFieldText, "");
  // The cleared state is one empty string, not an empty vector, so code that looks at the size
  // sees 1.
  EXPECT_EQ(w.AttachmentFields, std::vector<std::string>{""});
  EXPECT_EQ(Desktop().HelpWindow(), 0) << "the help windows were closed";
  EXPECT_EQ(Desktop().HtmlHelps().back().command, win::HH_CLOSE_ALL);
  // The windows must get their own procedure back before the saved one is set to 0 below, or
  // messages would still reach the wheel procedure with nothing to pass them on to.
  EXPECT_EQ(win::GetWindowLongA(grid, win::GWL_WNDPROC), ownProc);
  EXPECT_EQ(win::GetWindowLongA(reviewGrid, win::GWL_WNDPROC), ownProc);
  EXPECT_EQ(filesources::GridModule().glngPrevWndProcVData, 0);
  EXPECT_EQ(w.lngXEmailsMerged, 7) << "the form's variables outlive its window";
  EXPECT_FALSE(w.IsLoaded());
}

// The first five changes are to properties of controls and are lost with the window; the last two
// are variables of the form and survive. The form object outlives its window, which is why w can
// still be used after the unload.
TEST_F(WizardStartupTest, AReloadHasTheDesignStateAndKeepsTheVariables) {
  frmWizard& w = Open();
  w.lblFilterLink.SetForeColor(kLinkHoverColour);
  w.txtOtherAccName.SetText("Bea Boss");
  w.optNotSendNDraft.SetValue(true);
  w.cmdNav(kNavNext).SetEnabled(false);
  w.lblStypeInst.SetCaption("Choose the Excel sheets you want to use");
  w.lngXEmailsMerged = 3;
  w.varFieldList = com::Variant(std::string("kept"));
  w.Unload();
  Open();
  EXPECT_EQ(w.lblFilterLink.ForeColor(), kLinkRestColour);
  EXPECT_EQ(w.txtOtherAccName.Text(), "");
  // The test had picked the draft option, so this shows that the option group falls back to its
  // first choice as well.
  EXPECT_TRUE(w.optSendNSave.Value());
  EXPECT_TRUE(w.optContinueSendEmail.Value());
  EXPECT_TRUE(w.cmdNav(kNavNext).Enabled());
  EXPECT_EQ(w.lblStypeInst.Caption(), "Choose Contacts/Lists folders you want to use");
  EXPECT_EQ(w.lngXEmailsMerged, 3);
  EXPECT_EQ(runtime::CStr(w.varFieldList), "kept");
  EXPECT_EQ(w.cboCategorySave.Text(), "Continue mail merge without saving list");
  EXPECT_EQ(w.cboEmail.Text(), "Email1Address");
  EXPECT_EQ(w.cboCompany.Text(), "CompanyName");
}

}  // namespace
}  // namespace corvane::wizard
