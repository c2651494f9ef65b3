// The step engine driven as the navigation drives it, on the stand-in
// Outlook with real files: each page's work, its checks (a failed one keeps
// the page) and the frame swap.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "filesources/file_source_test_support.h"
#include "platform/access/access_classes.h"
#include "platform/access/application.h"
#include "platform/com/activation.h"
#include "platform/dao/dao_classes.h"
#include "platform/dao/database.h"
#include "platform/excel/excel_classes.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/web_browser.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/pump.h"
#include "platform/win/beep.h"
#include "wizard/frm_wizard.h"
#include "wizard/wizard_test_support.h"

namespace corvane::wizard {
namespace {

using filesources::testing::FilesFixture;

// All tests here share the wizard that the base fixture provides and move it with SetStep, so a
// page's own work and checks run on each move. The helpers below set up page 1, copy fixtures and
// read boxes and frames; what was listed, ticked or shown as a message is read through the base.
class WizardStepsTest : public filesources::testing::FileSourceTest {
 protected:
  // SetStep as the navigation calls it.
  void Step(int16_t page, int16_t direction) { wizard->SetStep(page, direction); }
  // The page passed is the one to enter, not the one being left: from page 1,
  // Next(kPageSourceLists) asks for page 2. A refused step leaves CurrentStep() unchanged, which
  // is why the tests compare it after a move.
  void Next(int16_t page) { Step(page, kDirectionNext); }
  void Back(int16_t page) { Step(page, kDirectionBack); }

  // The wizard on the source page with that source and file path.
  void OnSourcePage(forms::OptionButton& option, const std::filesystem::path& path = {}) {
    // Option and path are set before page 1 is entered. The path is not judged here, so a wrong
    // file still passes this helper and is refused only on the step to page 2.
    option.SetValue(true);
    wizard->txtFilePath.SetText(path.string());
    Next(kPageChooseSource);
    // A failed ASSERT returns from this helper only. The calling test runs on, so the tests check
    // CurrentStep() again after their own steps.
    ASSERT_EQ(wizard->CurrentStep(), kPageChooseSource);
  }
  // A copy of a fixture under another name.
  std::filesystem::path CopyAs(const std::filesystem::path& from, const std::string& name) {
    // Only the name changes, never the content, so a refusal of the copy must come from its name.
    // Overwriting is needed because a test may ask for the same name twice, as the Access cases do
    // with nwind.mdb; without it copy_file would fail on the second one.
    const std::filesystem::path to = scratch_.path() / name;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  // Combo rows count from 0, whereas the list view's Item() counts from 1, as the tests below use
  // it.
  std::vector<std::string> Entries(const forms::ComboBox& box) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < box.ListCount(); ++i)
      out.push_back(box.List(i));
    return out;
  }
  // Warnings carry their own heading, then a dash and the application title, so the tests pass
  // only the heading.
  std::string Title(const std::string& start) { return start + " - " + common::AppTitle(); }
  // The frame on show stands at Left 0 and is enabled. A frame not in use is moved aside to
  // kParkedFrameLeft, so its position tells which page is visible.
  bool FrameOnShow(int16_t page) {
    return wizard->fraStep(page).Left() == 0 && wizard->fraStep(page).Enabled();
  }
};

// The copy holds good CSV data under a .txt name, so the extension alone causes the warning.
// Shown() gives a message as its title and text joined by a bar.
TEST_F(WizardStepsTest, ACsvSourceWithATextFilePathWarnsAndStaysOnPageOne) {
  OnSourcePage(wizard->optCSV, CopyAs(FilesFixture("rows.csv"), "contacts.txt"));
  Next(kPageSourceLists);
  EXPECT_EQ(Shown(), (std::vector<std::string>{Title("Wrong File Selected") +
                                               " | Please select the correct CSV File"}));
  EXPECT_EQ(Messages().back().style, forms::vbExclamation);
  EXPECT_EQ(wizard->CurrentStep(), kPageChooseSource);
  EXPECT_TRUE(FrameOnShow(kPageChooseSource));
  // Page 2's frame is still parked: the check ran before the frame swap.
  EXPECT_EQ(wizard->fraStep(kPageSourceLists).Left(), kParkedFrameLeft);
  // The refused step must also put back the progress frame and the mouse pointer, or the page
  // would look busy after the warning.
  EXPECT_FALSE(wizard->fra1progress.Visible());
  EXPECT_EQ(wizard->MousePointer(), forms::vbDefault);
}

// Goes forward over pages 2 and 3 and then back, to show that the file is read on the way forward
// only.
TEST_F(WizardStepsTest, ACsvSourceListsItsFileThenOffersItsColumnsAndBackReadsNothing) {
  OnSourcePage(wizard->optCSV, FilesFixture("rows.csv"));
  Next(kPageSourceLists);
  ASSERT_EQ(wizard->CurrentStep(), kPageSourceLists) << ::testing::PrintToString(Shown());
  // The single entry is the file name without its extension, so rows.csv gives "rows".
  EXPECT_EQ(Listed(), (std::vector<std::string>{"rows"}));
  ASSERT_EQ(wizard->lstViewSource.ColumnHeaders().Count(), 1);
  EXPECT_EQ(wizard->lstViewSource.ColumnHeaders().Item(1)->Text, "CSV File");
  EXPECT_FALSE(wizard->lstViewSource.Enabled());
  // Excel stays in the globals after the step while the workbook is already released. The object
  // kept here is the one the Back checks compare with further down.
  EXPECT_NE(common::Globals().gExcelApp, nullptr);
  EXPECT_EQ(common::Globals().SourceWorkbook, nullptr) << "closed before SetStep returns";
  EXPECT_FALSE(wizard->lblAttachCCBCCLink.Visible());
  EXPECT_FALSE(wizard->fra1progress.Visible());

  // The column names are read on this step. The e-mail box gets just the four columns, while the
  // name and company boxes get one extra row in front, five in all, that stands for no choice.
  Next(kPageFileFields);
  ASSERT_EQ(wizard->CurrentStep(), kPageFileFields) << ::testing::PrintToString(Shown());
  const std::vector<std::string> columns{"Name", "Zip", "Formula", "Note"};
  EXPECT_EQ(Entries(wizard->cboEmail), columns);
  std::vector<std::string> names{" < No Name >"};
  names.insert(names.end(), columns.begin(), columns.end());
  EXPECT_EQ(Entries(wizard->cboName), names);
  std::vector<std::string> companies{" < No Company >"};
  companies.insert(companies.end(), columns.begin(), columns.end());
  EXPECT_EQ(Entries(wizard->cboCompany), companies);
  // The e-mail box has no "none" row and therefore starts on the first column, "Name"; the other
  // two start on row 0, their "none" row.
  EXPECT_EQ(wizard->cboEmail.Text(), "Name");
  EXPECT_EQ(wizard->cboName.ListIndex(), 0);
  EXPECT_EQ(wizard->cboCompany.ListIndex(), 0);

  // Back re-reads nothing: no new Excel, the list as it was.
  const com::ObjectPtr excelApp = common::Globals().gExcelApp;
  // A step back to page 2 or page 1 must leave the same Excel object in the globals. A different
  // pointer here would mean that the file had been opened again.
  Back(kPageSourceLists);
  EXPECT_EQ(wizard->CurrentStep(), kPageSourceLists);
  EXPECT_EQ(common::Globals().gExcelApp, excelApp);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"rows"}));
  Back(kPageChooseSource);
  EXPECT_EQ(wizard->CurrentStep(), kPageChooseSource);
  EXPECT_EQ(common::Globals().gExcelApp, excelApp);
  // No message may have appeared anywhere on the whole way forward and back.
  EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
}

// The counterpart to the Back check above: the file and option are unchanged, yet entering page 2
// forward again replaces the Excel object.
TEST_F(WizardStepsTest, EachEntryByNextOpensTheFileInANewExcel) {
  OnSourcePage(wizard->optExcelFile, FilesFixture("three_sheets.xlsx"));
  Next(kPageSourceLists);
  const com::ObjectPtr first = common::Globals().gExcelApp;
  Back(kPageChooseSource);
  Next(kPageSourceLists);
  EXPECT_NE(common::Globals().gExcelApp, first);
  // The second opening releases its workbook just as the first does.
  EXPECT_EQ(common::Globals().SourceWorkbook, nullptr);
}

// Two names are listed from this workbook, and the first one is both ticked and selected. Ticked
// and selected are separate states of a row, so both are checked.
TEST_F(WizardStepsTest, AWorkbookListsItsSheetsWithRowsAndTicksTheFirst) {
  OnSourcePage(wizard->optExcelFile, FilesFixture("three_sheets.xlsx"));
  Next(kPageSourceLists);
  ASSERT_EQ(wizard->CurrentStep(), kPageSourceLists) << ::testing::PrintToString(Shown());
  EXPECT_EQ(Listed(), (std::vector<std::string>{"People", "More"}));
  EXPECT_EQ(Ticked(), (std::vector<std::string>{"People"}));
  EXPECT_TRUE(wizard->lstViewSource.ListItems().Item(1)->Selected());
}

// The cases differ in the file's name, and each must end either on page 2 with a filled list or on
// page 1 with exactly one warning.
TEST_F(WizardStepsTest, TheExcelPathCheckComparesTheExtensionInLowerCase) {
  struct Case {
    const char* label;
    std::string name;
    bool passes;
  } cases[] = {
      {"xlsx in capitals", "CONTACTS.XLSX", true},
      {"xls", "contacts.xls", true},
      {"a macro workbook", "contacts.xlsm", false},
      {"a text file", "contacts.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Messages pile up over the cases, so the count before the step marks where this case's own
    // messages begin.
    const size_t before = Messages().size();
    // The .xls case gets the .xls fixture and the others the .xlsx one. The .xlsm and .txt copies
    // therefore hold a readable workbook, and their refusal can come only from the extension.
    const std::string source = c.name == "contacts.xls" ? "contacts.xls" : "contacts.xlsx";
    OnSourcePage(wizard->optExcelFile, CopyAs(FilesFixture(source), c.name));
    Next(kPageSourceLists);
    EXPECT_EQ(wizard->CurrentStep(), c.passes ? kPageSourceLists : kPageChooseSource);
    const auto messages = MessagesFrom(before);
    if (c.passes) {
      EXPECT_TRUE(messages.empty());
      EXPECT_FALSE(Listed().empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].text, "Please select the correct Excel File");
      EXPECT_EQ(messages[0].title, Title("Wrong File Selected"));
    }
    EXPECT_FALSE(wizard->fra1progress.Visible());
    // Brings a passed case back from page 2, so that the next case starts on page 1 like the
    // first. After a refused case the wizard is already there.
    Back(kPageChooseSource);
  }
}

// Both refusals happen on the step to page 3 and show as information, not as the exclamation used
// for a wrong file on page 1.
TEST_F(WizardStepsTest, PageThreeChecksTheTickedSheets) {
  struct Case {
    const char* label;
    std::vector<std::string> ticked;
    std::string title;
    std::string text;
  } cases[] = {
      {"none ticked",
       {},
       Title("No Sheet/Table selected"),
       "Please select at least one Sheet/Table to load the fields names from."},
      {"headers differ",
       {"First", "Extra"},
       Title("Field names do not match"),
       "Selected Sheets do not have the same field names.\r\n\r\nPlease verify and try again."},
  };
  OnSourcePage(wizard->optExcelFile, FilesFixture("columns.xlsx"));
  Next(kPageSourceLists);
  ASSERT_EQ(wizard->CurrentStep(), kPageSourceLists);
  // Page 2 is entered once for all the cases. A refused step keeps the wizard there, so the next
  // case has only to change the ticks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Tick(c.ticked);
    const size_t before = Messages().size();
    Next(kPageFileFields);
    const auto messages = MessagesFrom(before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, c.title);
    EXPECT_EQ(messages[0].text, c.text);
    EXPECT_EQ(messages[0].style, forms::vbInformation);
    EXPECT_EQ(wizard->CurrentStep(), kPageSourceLists);
    // The workbook must be released on the refused way too, or the file would stay open while the
    // person corrects the ticks.
    EXPECT_EQ(common::Globals().SourceWorkbook, nullptr);
  }
  // Two ticked sheets that do match. Their fields are offered once, not once per sheet, and the
  // order of the columns does not count in the comparison.
  Tick({"First", "Reordered"});
  Next(kPageFileFields);
  EXPECT_EQ(wizard->CurrentStep(), kPageFileFields);
  EXPECT_EQ(Entries(wizard->cboEmail), (std::vector<std::string>{"Name", "Email", "City"}));
}

// No path is given, since this source needs no file. Unlike a file source, whose boxes are filled
// on page 3, the field boxes are already filled on entering page 2.
TEST_F(WizardStepsTest, OutlookContactsListsTheProfilesContactFoldersAndFillsTheFieldBoxes) {
  OnSourcePage(wizard->optOutlookContacts);
  Next(kPageSourceLists);
  ASSERT_EQ(wizard->CurrentStep(), kPageSourceLists) << ::testing::PrintToString(Shown());
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Contacts (Default)"}));
  EXPECT_TRUE(wizard->lblAttachCCBCCLink.Visible());
  EXPECT_EQ(Entries(wizard->cboEmail),
            (std::vector<std::string>{"Email1Address", "Email2Address", "Email3Address"}));
  EXPECT_EQ(wizard->cboEmail.Text(), "Email1Address");
  // The name box has a "none" row in front but starts on the row after it, first and last name.
  // The company box has no such row for this source.
  EXPECT_EQ(Entries(wizard->cboName),
            (std::vector<std::string>{" < No Name >", "FirstName \" \" LastName", "FullName",
                                      "Default"}));
  EXPECT_EQ(wizard->cboName.Text(), "FirstName \" \" LastName");
  EXPECT_EQ(Entries(wizard->cboCompany), (std::vector<std::string>{"CompanyName"}));
}

// The address book does not fill the list on this step, so a list emptied beforehand is still
// empty when the step checks it.
TEST_F(WizardStepsTest, TheAddressBookWithAnEmptyListKeepsThePage) {
  OnSourcePage(wizard->optGALAddrBk);
  wizard->lstViewSource.ListItems().Clear();
  Next(kPageSourceLists);
  EXPECT_EQ(wizard->CurrentStep(), kPageChooseSource);
  // The field list is there although the step was refused, so its set-up comes before the check on
  // the empty list.
  EXPECT_TRUE(wizard->varFieldList.IsArray()) << "the Outlook field list is set up";
}

// Page 2 needs a filled list in the Back direction as well. The rows are removed by hand here,
// because Back does not read the file again and so cannot restore them.
TEST_F(WizardStepsTest, BackToPageTwoWithAnEmptyListKeepsThePage) {
  OnSourcePage(wizard->optExcelFile, FilesFixture("columns.xlsx"));
  Next(kPageSourceLists);
  Next(kPageFileFields);
  ASSERT_EQ(wizard->CurrentStep(), kPageFileFields);
  wizard->lstViewSource.ListItems().Clear();
  Back(kPageSourceLists);
  EXPECT_EQ(wizard->CurrentStep(), kPageFileFields);
}

// A CSV source carried through its pages up to the tick page.
class CsvPagesTest : public WizardStepsTest {
 protected:
  // The base SetUp has to run first, as it makes the wizard that these steps use. If the last
  // ASSERT fails, gtest skips the test body, so the tests may rely on standing on page 3.
  void SetUp() override {
    WizardStepsTest::SetUp();
    OnSourcePage(wizard->optCSV, FilesFixture("rows.csv"));
    Next(kPageSourceLists);
    Next(kPageFileFields);
    ASSERT_EQ(wizard->CurrentStep(), kPageFileFields);
  }
};

// The load runs inside SetStep, so the button states during it can be seen only from a hook that
// runs whenever the load pumps messages.
TEST_F(CsvPagesTest, TheLoadOnPageFourLocksNextAndBackWhileItRuns) {
  std::vector<std::pair<bool, bool>> seen;
  {
    // The inner block ends the hook before the checks, so the list holds only the states seen
    // during the step.
    runtime::ScopedPumpHook hook([&] {
      seen.emplace_back(wizard->cmdNav(kNavNext).Enabled(), wizard->cmdNav(kNavBack).Enabled());
    });
    Next(kPageTickRecipients);
  }
  ASSERT_EQ(wizard->CurrentStep(), kPageTickRecipients) << ::testing::PrintToString(Shown());
  // Without this check the loop below would pass on an empty list, that is, if the load had never
  // pumped messages at all.
  ASSERT_FALSE(seen.empty());
  for (const auto& [nextOn, backOn] : seen) {
    EXPECT_FALSE(nextOn);
    EXPECT_FALSE(backOn);
  }
  EXPECT_TRUE(wizard->cmdNav(kNavNext).Enabled());
  EXPECT_TRUE(wizard->cmdNav(kNavBack).Enabled());
  EXPECT_TRUE(wizard->cboEmail.Enabled());
  EXPECT_FALSE(wizard->lblStatusStep2.Visible());
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 2);
  // Both rows of the file are loaded and neither is ticked, hence 0 of 2.
  EXPECT_EQ(wizard->lblSelected.Caption(), "0 of 2 selected!");
  EXPECT_EQ(wizard->SortDirection(), "DESC") << "sorted once, ascending";
}

// The flag is raised from the hook, in the middle of the load, in the way a click could arrive
// while messages are pumped.
TEST_F(CsvPagesTest, ACancelledLoadKeepsPageThreeAndClearsTheCancel) {
  runtime::ScopedPumpHook hook([&] { wizard->blnCancel = true; });
  Next(kPageTickRecipients);
  EXPECT_EQ(wizard->CurrentStep(), kPageFileFields);
  // The load has to clear the flag itself; left set, it would still be there when the person tries
  // again.
  EXPECT_FALSE(wizard->blnCancel);
  EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
}

// The caption is built from the label's tag on the step back to page 4. Blanks around the number
// are dropped, so " 7 " reads as 7, and an empty tag counts as 0.
TEST_F(CsvPagesTest, TheDoNotSendCountLabelReadsItsTag) {
  Next(kPageTickRecipients);
  ASSERT_EQ(wizard->CurrentStep(), kPageTickRecipients);
  Next(kPageReviewRecipients);
  struct Case {
    const char* tag;
    const char* caption;
  } cases[] = {
      {" 7 ", "7 contact(s) not shown because of Do-Not-Send-To list"},
      {"", "0 contact(s) not shown because of Do-Not-Send-To list"},
      {"0", "0 contact(s) not shown because of Do-Not-Send-To list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    wizard->lblDoNotSendToListCountStatus.SetTag(c.tag);
    // The first case comes back from page 5. The later ones step back to page 4 while already on
    // it, which runs the page's Back work again with the new tag.
    Back(kPageTickRecipients);
    EXPECT_EQ(wizard->CurrentStep(), kPageTickRecipients);
    EXPECT_EQ(wizard->lblDoNotSendToListCountStatus.Caption(), c.caption);
    // The review grid must let go of its data source when page 5 is left.
    EXPECT_EQ(wizard->dgVDataViewOnly.DataSource(), nullptr);
    EXPECT_EQ(wizard->lblSelected.Caption(), "0 of 2 selected!") << "Back leaves it";
  }
}

TEST_F(CsvPagesTest,
       ThePreviewFiltersTheTickedRowsAndAPageThatNeverCompletesIsLeftAfterThirtySeconds) {
  // Ticks are written straight into the recordset as the text "True", in place of clicks on page
  // 4.
  Next(kPageTickRecipients);
  wizard->m_Rs->MoveFirst();
  wizard->m_Rs->Fields(kTickedColumn).SetValue(com::Variant(std::string("True")));
  // The wizard is set up as begun from the main window with no mail window open, and with row 0 of
  // the templates chosen.
  common::Globals().gblnWizardInitiatedAtExplorer = true;
  wizard->blnMailInspOpen = false;
  wizard->lstTemplates.SetListIndex(0);
  // This clock moves only when it is told to. The hook adds one second per pump, so the wait of
  // thirty seconds passes without real time, and a wait that never pumped would never end.
  auto clock = std::make_shared<runtime::FixedClock>(runtime::Now());
  runtime::ScopedClock scoped(clock);
  const com::Date start = clock->Now();
  int32_t pumps = 0;
  {
    runtime::ScopedPumpHook hook([&] {
      ++pumps;
      clock->AdvanceSeconds(1);
    });
    // Held in loading, the browser never reports a finished page, so the step can end only by
    // running out its wait.
    wizard->wbEmailPreview.SetHoldLoading(true);
    Next(kPagePreview);
  }
  EXPECT_EQ(wizard->CurrentStep(), kPagePreview);
  EXPECT_TRUE(common::Globals().gWizardLoaded);
  // Two rows were loaded and one is ticked, so the filter leaves 1.
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 1) << "only the ticked row";
  EXPECT_EQ(wizard->wbEmailPreview.NavigationCount(), 1);
  EXPECT_EQ(wizard->wbEmailPreview.Tag(), "1");
  // Linear() gives days, and a day has 86400 seconds. The upper limit allows two seconds more than
  // the wait, since the clock moves in whole seconds.
  const double waited =
      (runtime::calendar::Linear(clock->Now()) - runtime::calendar::Linear(start)) * 86400.0;
  EXPECT_GE(waited, frmWizard::kPreviewWaitSeconds);
  EXPECT_LT(waited, frmWizard::kPreviewWaitSeconds + 2);
  // Button 0 goes to the previous recipient and button 1 to the next. With one ticked row there is
  // neither.
  EXPECT_FALSE(wizard->cmdPreviewNavigate(0).Enabled());
  EXPECT_FALSE(wizard->cmdPreviewNavigate(1).Enabled()) << "one ticked recipient";

  // With two ticked the next button is enabled.
  Back(kPageCases);
  // Going back to page 6 has lifted the filter, so MoveLast reaches the second row, which the
  // preview had hidden as not ticked.
  wizard->m_Rs->MoveLast();
  wizard->m_Rs->Fields(kTickedColumn).SetValue(com::Variant(std::string("True")));
  {
    // The browser is still held, so this entry waits out its time as well and needs the clock to
    // be moved again.
    runtime::ScopedPumpHook hook([&] { clock->AdvanceSeconds(1); });
    Next(kPagePreview);
  }
  EXPECT_TRUE(wizard->cmdPreviewNavigate(1).Enabled());
  EXPECT_FALSE(wizard->cmdPreviewNavigate(0).Enabled());
  EXPECT_EQ(wizard->wbEmailPreview.NavigationCount(), 2);

  // Back from page 8 rebuilds nothing; Back to page 6 clears the filter.
  Next(kPageSendingRule);
  Back(kPagePreview);
  // The count stays at 2: one navigation for each of the two entries by Next, and none for the
  // return from page 8.
  EXPECT_EQ(wizard->wbEmailPreview.NavigationCount(), 2);
  Back(kPageCases);
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 2);
}

// Finish and Next change over together: on page 9 Finish is on and Next off, and a step back to
// page 8 reverses both.
TEST_F(CsvPagesTest, FinishIsEnabledOnPageNineAloneAndTheReviewShowsTheTickedRows) {
  Next(kPageTickRecipients);
  wizard->m_Rs->MoveFirst();
  wizard->m_Rs->Fields(kTickedColumn).SetValue(com::Variant(std::string("True")));
  Next(kPageReviewRecipients);
  ASSERT_EQ(wizard->CurrentStep(), kPageReviewRecipients);
  EXPECT_EQ(wizard->lblViewOnlyContactsCount.Caption(), "1 Contact(s)");
  Next(kPageCases);
  // Steps from page 6 straight to page 8. SetStep takes the target page, so the preview and its
  // wait are left out.
  Next(kPageSendingRule);
  EXPECT_FALSE(wizard->cmdNav(kNavFinish).Enabled());
  Next(kPageCreateAndSend);
  EXPECT_TRUE(wizard->cmdNav(kNavFinish).Enabled());
  EXPECT_FALSE(wizard->cmdNav(kNavNext).Enabled());
  Back(kPageSendingRule);
  EXPECT_FALSE(wizard->cmdNav(kNavFinish).Enabled());
  EXPECT_TRUE(wizard->cmdNav(kNavNext).Enabled());
}

// Access: going back to page 1 closes whatever holds the file.
class AccessBackTest : public WizardStepsTest {
 protected:
  // Replaces the running profile by one for another Outlook version. The old wizard and the
  // default forms go first, then the profile starts, then the setting and the standing answer to
  // messages are put in place, and only then is the new wizard made and loaded.
  void OnVersion(const std::string& version) {
    wizard.reset();
    forms::ReleaseAllDefaults();
    StartText(common::testing::PersonalProfile("[]", version));
    common::SaveSettingValue("FolderPath", savedata::testing::kFolderPath);
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    wizard = forms::New<frmWizard>();
    wizard->Load();
  }
};

// The file may be held by an Access application or by a DAO database. Each version is tried with
// the extension in small and in capital letters, and whichever object is in use must be shut on
// the step back.
TEST_F(AccessBackTest, BackToPageOneClosesTheDatabaseAndQuitsAccessWhicheverIsHeld) {
  CORVANE_REQUIRE_NWIND_FIXTURE();
  struct Case {
    const char* label;
    std::string version;
    std::string name;
  } cases[] = {
      {"Outlook 2003, .mdb", "11.0.0.8312", "nwind.mdb"},
      {"Outlook 2003, .MDB", "11.0.0.8312", "NWIND.MDB"},
      {"Outlook 2016, .mdb", "16.0.0.4266", "nwind.mdb"},
      {"Outlook 2016, .MDB", "16.0.0.4266", "NWIND.MDB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OnVersion(c.version);
    const auto path = CopyAs(filesources::testing::Nwind(), c.name);
    OnSourcePage(wizard->optAccessFile, path);
    Next(kPageSourceLists);
    ASSERT_EQ(wizard->CurrentStep(), kPageSourceLists) << ::testing::PrintToString(Shown());
    EXPECT_FALSE(Listed().empty());
    // These copies keep the objects alive after the wizard has dropped its own pointers, so that
    // HasQuit() and IsClosed() can still be asked.
    const std::shared_ptr<access::Application> app = wizard->AccessApplication;
    const std::shared_ptr<dao::Database> database = wizard->AccessDatabase;
    ASSERT_TRUE(app || database);
    // The tag is set by hand so that its clearing on the way back can be seen.
    wizard->lstViewSource.SetTag("ONE_SHEET");
    Back(kPageChooseSource);
    EXPECT_EQ(wizard->CurrentStep(), kPageChooseSource);
    EXPECT_EQ(wizard->AccessApplication, nullptr);
    EXPECT_EQ(wizard->AccessDatabase, nullptr);
    if (app) {
      EXPECT_TRUE(app->HasQuit());
    }
    if (database) {
      EXPECT_TRUE(database->IsClosed());
    }
    EXPECT_EQ(wizard->lstViewSource.Tag(), "");
    // Page 2 again opens the file afresh.
    Next(kPageSourceLists);
    EXPECT_EQ(wizard->CurrentStep(), kPageSourceLists);
  }
}

// Calls the page's routine directly instead of SetStep. Page 9 is shown, but Finish stays off,
// unlike on the ordinary way there, where it is on.
TEST_F(WizardStepsTest, PageNineWithoutTheLastStepFlagDisablesNextAndFinish) {
  int16_t page = kPageCreateAndSend;
  wizard->setStep_WordEditor(page);
  EXPECT_EQ(wizard->CurrentStep(), kPageCreateAndSend);
  EXPECT_FALSE(wizard->cmdNav(kNavNext).Enabled());
  EXPECT_TRUE(wizard->cmdNav(kNavBack).Enabled());
  EXPECT_FALSE(wizard->cmdNav(kNavFinish).Enabled());
}

TEST_F(WizardStepsTest, IncompleteDataBeepsAndShowsAnEmptyMessageWithoutItsStrings) {
  // The count is compared with its value beforehand, as earlier beeps may already be in it.
  const uint64_t beeps = win::BeepCount();
  int16_t index = 3;
  wizard->IncompleteData(index);
  EXPECT_EQ(win::BeepCount(), beeps + 1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "");
  EXPECT_EQ(Messages()[0].title, common::AppTitle());
  EXPECT_EQ(Messages()[0].style, forms::vbInformation);
}

// The subjects are saved with "Winter sale" first but listed after the other one, so the list does
// not keep the order of saving. The blank entry comes before both.
TEST_F(WizardStepsTest, PageZeroByNextListsTheTemplatesAndScrollsToTheWidestSubject) {
  for (const char* subject : {"Winter sale", "A much longer template subject line"}) {
    auto mail = SavedMail(subject);
    mail->Save();
    mail->Move(common::GetTemplatesFolder());
  }
  Next(kPageChooseEmail);
  ASSERT_EQ(wizard->CurrentStep(), kPageChooseEmail);
  std::vector<std::string> rows;
  for (int32_t i = 0; i < wizard->lstTemplates.ListCount(); ++i)
    rows.push_back(wizard->lstTemplates.List(i));
  EXPECT_EQ(rows, (std::vector<std::string>{"<Start with BLANK email>",
                                            "A much longer template subject line", "Winter sale"}));
  EXPECT_EQ(wizard->lstTemplates.ListIndex(), 0);
  // The width is measured in the form's own units and turned into pixels, then 10 is added and the
  // sum is rounded.
  const double widest = wizard->ScaleX(wizard->TextWidth("A much longer template subject line"),
                                       wizard->ScaleMode(), forms::vbPixels);
  EXPECT_EQ(wizard->lstTemplates.HorizontalExtent(), static_cast<int32_t>(std::round(widest + 10)));
  ASSERT_NE(wizard->oclsTemplates, nullptr);

  // Back changes nothing on the page: the list stays as it was.
  const com::ObjectPtr templates = wizard->oclsTemplates;
  // Filling the list selects row 0, so a choice of row 2 would be lost if Back filled it again.
  wizard->lstTemplates.SetListIndex(2);
  Next(kPageChooseSource);
  Back(kPageChooseEmail);
  EXPECT_EQ(wizard->oclsTemplates, templates);
  EXPECT_EQ(wizard->lstTemplates.ListIndex(), 2);
}

TEST_F(WizardStepsTest, APasswordProtectedWorkbookIsNotOpenedAndThePageStays) {
  OnSourcePage(wizard->optExcelFile, FilesFixture("protected.xlsx"));
  // A leftover row shows that the list is emptied even though the workbook then fails to open.
  wizard->lstViewSource.ListItems().Add(0, "", "left from before");
  Next(kPageSourceLists);
  EXPECT_EQ(wizard->CurrentStep(), kPageChooseSource);
  EXPECT_EQ(wizard->lstViewSource.ListItems().Count(), 0);
  EXPECT_EQ(common::Globals().SourceWorkbook, nullptr);
  EXPECT_EQ(Messages().size(), 1u) << "ProblemOpeningFile's own message";
  EXPECT_FALSE(wizard->fra1progress.Visible());
}

// The flag must be set before the step, because the notice is put up on entering page 6. Leaving
// the page takes it down again.
TEST_F(WizardStepsTest, PageSixShowsTheCorruptCasesNotice) {
  wizard->gCaseEmailCorrupt = true;
  Next(kPageCases);
  EXPECT_EQ(wizard->CurrentStep(), kPageCases);
  EXPECT_TRUE(wizard->lstVReplaceFields.HideColumnHeaders());
  ASSERT_GT(wizard->lstVReplaceFields.ColumnHeaders().Count(), 0);
  EXPECT_EQ(wizard->lstVReplaceFields.ColumnHeaders().Item(1)->Width, 5900);
  EXPECT_TRUE(wizard->pctCASEcorrupt.Visible());
  Next(kPageSendingRule);
  EXPECT_FALSE(wizard->pctCASEcorrupt.Visible());
}

// Outlook contacts load on entering page 3.
class OutlookLoadTest : public WizardStepsTest {
 protected:
  // The base SetUp has already built a wizard on its own profile. That one is dropped and another
  // made on a profile with two contacts, in the same order as in AccessBackTest, and then brought
  // to page 2.
  void SetUp() override {
    WizardStepsTest::SetUp();
    wizard.reset();
    forms::ReleaseAllDefaults();
    StartText(common::testing::PersonalProfile(R"([{"name": "Contacts", "items": [
        {"type": "contact", "FirstName": "Bob", "LastName": "Stone",
         "Email1Address": "bob@example.com"},
        {"type": "contact", "FirstName": "Ann", "LastName": "Lee",
         "Email1Address": "ann@example.com"}]}])"));
    common::SaveSettingValue("FolderPath", savedata::testing::kFolderPath);
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    wizard = forms::New<frmWizard>();
    wizard->Load();
    OnSourcePage(wizard->optOutlookContacts);
    Next(kPageSourceLists);
    ASSERT_EQ(wizard->CurrentStep(), kPageSourceLists) << ::testing::PrintToString(Shown());
  }
};

// No tick is set here: the folder is already ticked on arrival at page 2. For this source the
// contacts are loaded on the step to page 3, one page earlier than the rows of a CSV file.
TEST_F(OutlookLoadTest, PageThreeLoadsTheTickedFolderAndSortsIt) {
  Next(kPageFileFields);
  ASSERT_EQ(wizard->CurrentStep(), kPageFileFields) << ::testing::PrintToString(Shown());
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 2);
  EXPECT_EQ(wizard->SortDirection(), "DESC");
  // The list, the status label and the Next button must be back in their normal state once the
  // load has ended.
  EXPECT_TRUE(wizard->lstViewSource.Enabled());
  EXPECT_FALSE(wizard->lblStatusStepOutlook.Visible());
  EXPECT_TRUE(wizard->cmdNav(kNavNext).Enabled());
}

TEST_F(OutlookLoadTest, ACancelledLoadKeepsPageTwoWithoutAMessage) {
  const size_t before = Messages().size();
  {
    runtime::ScopedPumpHook hook([&] { wizard->blnCancel = true; });
    Next(kPageFileFields);
  }
  EXPECT_EQ(wizard->CurrentStep(), kPageSourceLists);
  EXPECT_FALSE(wizard->blnCancel);
  // A cancelled load must not be taken for an empty one, which would bring up the "No Contacts"
  // message of the next test.
  EXPECT_TRUE(MessagesFrom(before).empty()) << ::testing::PrintToString(Shown());
}

TEST_F(OutlookLoadTest, NoTickedFolderGivesTheNoContactsMessageAndKeepsPageTwo) {
  // Removes the tick that page 2 sets by itself, so the load finds nothing to read.
  Tick({});
  const size_t before = Messages().size();
  Next(kPageFileFields);
  EXPECT_EQ(wizard->CurrentStep(), kPageSourceLists);
  const auto shown = MessagesFrom(before);
  ASSERT_FALSE(shown.empty());
  // Only the last message is compared, so others may come before it.
  EXPECT_EQ(shown.back().title, Title("No Contacts"));
  EXPECT_EQ(shown.back().text,
            "No contacts found!\r\n\r\nThis may be due to the following reasons:\r\n"
            "1. There were no contacts in the selected data source.\r\n"
            "2. Filter might have been applied.\r\n"
            "3. All the contacts in the data source are in your \"Do Not Send\" list.");
}

// Outlook's Office is installed with it: Excel, Access and DAO can be made
// by their ProgIDs while the stand-in runs, with nothing registered by hand.
class OfficeInstalledTest : public testing::WizardTest {};

TEST_F(OfficeInstalledTest, ExcelAccessAndDaoAreCreatableWhileOutlookRuns) {
  // Both DAO engines, 3.6 and 12.0, must be creatable side by side.
  for (std::string_view progId : {excel::kApplicationProgId, access::kApplicationProgId,
                                  dao::kDBEngine36ProgId, dao::kDBEngine120ProgId}) {
    SCOPED_TRACE(std::string(progId));
    EXPECT_NE(com::CreateObject(progId), nullptr);
  }
}

TEST(WebBrowserTest, ALocalPageCompletesAndAServersPageStaysLoading) {
  forms::Form form("frmBrowser");
  forms::WebBrowser browser(form, "wb");
  EXPECT_EQ(browser.ReadyState(), 0);
  const auto page = FilesFixture("rows.csv");
  browser.Navigate(page.string());
  EXPECT_EQ(browser.ReadyState(), 4);
  browser.Navigate((page.parent_path() / "no-such-page.html").string());
  EXPECT_EQ(browser.ReadyState(), 4) << "a missing file completes with an error page";
  browser.Navigate("");
  EXPECT_EQ(browser.ReadyState(), 4) << "so does an empty address";
  browser.Navigate("http://example.com/");
  EXPECT_EQ(browser.ReadyState(), 1);
  // The hold overrides the quick finish of a local page: both Navigate and Refresh then stop at 1.
  // Ending the hold completes the waiting page without a new call.
  browser.SetHoldLoading(true);
  browser.Navigate(page.string());
  EXPECT_EQ(browser.ReadyState(), 1);
  browser.Refresh();
  EXPECT_EQ(browser.ReadyState(), 1);
  browser.SetHoldLoading(false);
  EXPECT_EQ(browser.ReadyState(), 4);
  browser.Refresh();
  // The refresh made during the hold counts too, which gives 2.
  EXPECT_EQ(browser.RefreshCount(), 2);
  EXPECT_EQ(browser.LocationURL(), page.string());
}

}  // namespace
}  // namespace corvane::wizard
