// The do-not-send link of page 4 with the list changed through the
// do-not-send table while its editor is shown (unchanged, an address added,
// the last one removed, the e-mail picker's column, an apostrophe), and the
// filter link of page 2 on Outlook, CSV and Excel sources and with a
// corrupt filter e-mail; the filter editor's OK and Cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "donotsend/cls_do_not_send_list.h"
#include "donotsend/frm_do_not_send_list.h"
#include "filesources/file_source_test_support.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/scripted_ui_host.h"
#include "savedata/cls_adv_filter.h"
#include "savedata/frm_filter_contacts.h"
#include "wizard/recipient_page_test_support.h"

namespace corvane::wizard {
namespace {

using donotsend::clsDoNotSendList;
using donotsend::frmDoNotSendList;
using savedata::frmFilterContacts;
using Names = std::vector<std::string>;
using recipients::testing::Row;

// Starts with a space because the tests put the bare count in front of it: a count of 4 gives "4
// contact(s) not shown because of Do-Not-Send-To list".
constexpr const char* kNotShown = " contact(s) not shown because of Do-Not-Send-To list";

// The editor appears inside the link's click, so its script has to be registered before that
// click. A test fills the list and the rows, calls Prepare, ticks, calls WhileEditorShown and then
// clicks; the checks afterwards read the recordset's flags and ticks as well as the captions.
class DoNotSendLinkTest : public testing::RecipientPageTest {
 protected:
  // While the editor is shown, the person's change is made in the table and
  // saved, then the editor is closed.
  void WhileEditorShown(std::function<void(clsDoNotSendList&)> edit) {
    // The handler runs after this function has returned, so `edit` is captured by value. A failed
    // ASSERT in the handler leaves just the handler, before the close box is pressed.
    Ui().OnForm<frmDoNotSendList>([this, edit](frmDoNotSendList& f) {
      opened_from_wizard_ = f.blnOpenedFromWizard;
      // The change goes through a list object of its own, loaded once the editor is up. It is
      // saved before the close box is pressed, so the changed list is already stored when the
      // click carries on.
      auto list = std::make_shared<clsDoNotSendList>();
      ASSERT_TRUE(list->LoadDoNotSendList());
      // An empty function stands for a person who opens the editor and closes it again: nothing is
      // edited and nothing is saved.
      if (edit) {
        edit(*list);
        ASSERT_TRUE(list->DoNotSendListSave());
      }
      forms::ScriptedUiHost::CloseBox()(f);
    });
  }
  // The addresses (column `email`) of the rows flagged do-not-send, sorted.
  Names Flagged(const std::string& email) {
    // Works per row, not per address: three flagged rows with a@x give three entries. The size of
    // the result can therefore be compared with the link's count of hidden contacts.
    Names out;
    for (const auto& [address, flag] : Pairs(email, kDoNotSendToColumn)) {
      if (flag == "True")
        out.push_back(address);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::function<void(clsDoNotSendList&)> Add(std::string address) {
    // The address is captured by value because the lambda runs later, when the editor is shown.
    // Inside the lambda the capture is const, so AddToRS is handed a local copy.
    return [address](clsDoNotSendList& list) {
      std::string a = address;
      ASSERT_TRUE(list.AddToRS(a));
    };
  }

  // Stays false when the handler did not run, so a true value also proves that the editor was
  // shown.
  bool opened_from_wizard_ = false;
};

// Plants two marks that a reload would wipe out, opens and closes the editor without an edit, and
// expects both marks to survive while the ticked count is written again.
TEST_F(DoNotSendLinkTest, AnUnchangedListOnlyRewritesTheTickedCount) {
  DoNotSend({"d@x"});
  OutlookList();
  AddEmails({"a@x", "b@x", "c@x", "d@x"});
  Prepare();
  Tick({"a@x"}, "EMail1Address");
  // A flag the list would not set, and a link caption a reload would
  // rewrite: both stay when nothing changed.
  wizard->m_Rs->SetFilter("");
  // The filter is cleared first so that the flag lands on the first row of the whole recordset.
  // Which address that is depends on the row order, so it is read back into `marked` instead of
  // being assumed.
  wizard->m_Rs->MoveFirst();
  wizard->m_Rs->Fields(kDoNotSendToColumn).SetValue(com::Variant(std::string("True")));
  const std::string marked = runtime::CStr(wizard->m_Rs->Fields("EMail1Address").Value());
  // Puts back the filter that hides flagged rows, so the click starts with a filtered recordset
  // again.
  wizard->m_Rs->SetFilter("Orvath_CRV_DoNotSendTo<>'True'");
  wizard->lblDoNotSendToListCountStatus.SetCaption("as before");
  // Kept to compare identity afterwards: a grid bound to another recordset would show up as a
  // different source.
  const auto grid = wizard->dgVData.DataSource();
  WhileEditorShown(nullptr);
  wizard->lblDoNotSendToListCountStatus_Click();
  EXPECT_TRUE(opened_from_wizard_);
  const auto shown = Ui().Forms();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().form, "frmDoNotSendList");
  EXPECT_TRUE(shown.back().modal);
  EXPECT_EQ(shown.back().ownerName, "frmWizard");
  EXPECT_EQ(wizard->lblSelected.Caption(),
            "1 of " + std::to_string(wizard->m_Rs_Recordcount()) + " selected!");
  EXPECT_EQ(wizard->lblDoNotSendToListCountStatus.Caption(), "as before") << "no reload";
  EXPECT_EQ(wizard->dgVData.DataSource(), grid);
  // d@x is flagged by the list and `marked` by hand. Both are expected, sorted as Flagged sorts
  // them, so the marked row has to be one other than d@x.
  Names expected = {marked, "d@x"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Flagged("EMail1Address"), expected) << "no flag was written";
}

// In the first case d@x hides one of five rows. Adding a@x flags three more, so the link goes from
// 1 to 4, one row stays shown and the caption reads "1 of 1 selected!", the ticks on the a@x rows
// being gone.
TEST_F(DoNotSendLinkTest, AChangedListIsAppliedToEveryRow) {
  // `flagged` has one entry per row and in sorted order, so its size doubles as the count expected
  // on the link.
  const struct {
    const char* label;
    Names listed;  // before the editor
    std::function<void(clsDoNotSendList&)> edit;
    std::string emailField;
    std::vector<Row> rows;
    Names ticked;  // by the e-mail field, before the link
    Names flagged;
    Names tickedAfter;
    int32_t shownAfter;
    int32_t linkGrows;  // the change of the link's count
  } cases[] = {
      {"an address three shown rows have",
       {"d@x"},
       Add("a@x"),
       "Email1Address",
       {{{"EMail1Address", "a@x"}},
        {{"EMail1Address", "a@x"}},
        {{"EMail1Address", "a@x"}},
        {{"EMail1Address", "b@x"}},
        {{"EMail1Address", "d@x"}}},
       {"a@x", "b@x"},
       {"a@x", "a@x", "a@x", "d@x"},
       {"b@x"},
       1,
       3},
      {"the last address removed",
       {"a@x"},
       [](clsDoNotSendList& list) {
         // The list holds a@x alone, so entry 1 is also the last one. The link falls from 1 to 0,
         // and the row that comes back is shown but not ticked: "1 of 2 selected!".
         int16_t first = 1;
         ASSERT_TRUE(list.EmailRemoveFromRS(first));
       },
       "Email1Address",
       {{{"EMail1Address", "a@x"}}, {{"EMail1Address", "b@x"}}},
       {"b@x"},
       {},
       {"b@x"},
       2,
       -1},
      {"an address with an apostrophe",
       {},
       Add("o'neil@example.com"),
       "Email1Address",
       {{{"EMail1Address", "o'neil@example.com"}}, {{"EMail1Address", "b@x"}}},
       {"o'neil@example.com", "b@x"},
       {"o'neil@example.com"},
       {"b@x"},
       1,
       1},
      {"the second address named by the e-mail picker",
       {},
       Add("second@x"),
       "Email2Address",
       {{{"EMail1Address", "first@x"}, {"Email2Address", "second@x"}},
        {{"EMail1Address", "second@x"}, {"Email2Address", "other@x"}}},
       {"second@x", "other@x"},
       {"second@x"},
       {"other@x"},
       1,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DoNotSend(c.listed);
    OutlookList();
    // Chosen before Prepare because the list is matched against this column. In the picker case
    // both rows hold second@x, but just the first has it in Email2Address, so one row is flagged
    // and the other stays shown.
    wizard->cboEmail.SetText(c.emailField);
    // Keeps the repeated rows in the list; the first case needs its three a@x rows counted one by
    // one.
    wizard->chkShowDuplicates.SetValue(forms::vbChecked);
    for (const Row& row : c.rows)
      AddRow(row);
    Prepare();
    Tick(c.ticked, c.emailField);
    // The Tag carries the count as a bare number, which spares the test from parsing the caption.
    // An empty Tag would make stoi throw.
    const int32_t hiddenBefore = std::stoi(wizard->lblDoNotSendToListCountStatus.Tag());
    WhileEditorShown(c.edit);
    wizard->lblDoNotSendToListCountStatus_Click();
    const int32_t hidden = static_cast<int32_t>(c.flagged.size());
    EXPECT_EQ(wizard->lblDoNotSendToListCountStatus.Caption(), std::to_string(hidden) + kNotShown);
    EXPECT_EQ(wizard->lblDoNotSendToListCountStatus.Tag(), std::to_string(hidden));
    EXPECT_EQ(hidden - hiddenBefore, c.linkGrows);
    EXPECT_EQ(wizard->lblSelected.Caption(), std::to_string(c.tickedAfter.size()) + " of " +
                                                 std::to_string(c.shownAfter) + " selected!");
    // After the reload the grid must still be bound to the wizard's own recordset, the one that
    // the flags and ticks are read from.
    EXPECT_EQ(wizard->dgVData.DataSource(), wizard->m_Rs);
    EXPECT_EQ(Flagged(c.emailField), c.flagged);
    EXPECT_EQ(Ticked(c.emailField), c.tickedAfter) << "rows the list hides are unticked";
    // The cases share one fixture, so the saved list e-mail is deleted here; otherwise the next
    // case would start with this one's addresses in the mailbox.
    for (auto& mail : WithSubject(Settings(), donotsend::kDoNotSendSubject))
      mail->Delete();
  }
}

// One standing script answers the filter editor for every test: it copies the field picker and
// presses OK or Cancel. OfferedFields clicks the link and returns that copy together with the
// messages of the same click.
class FilterLinkTest : public filesources::testing::FileSourceTest {
 protected:
  void SetUp() override {
    FileSourceTest::SetUp();
    testing::UseDefaultWizard(wizard);
    // The entries are copied while the form is up, since pressing either button unloads it.
    // `pressOk_` is read at each showing, so a test can set it after SetUp, and Always keeps the
    // script for tests that open the editor more than once.
    Ui().OnForm<frmFilterContacts>([this](frmFilterContacts& f) {
          for (int32_t i = 0; i < f.cboFields.ListCount(); ++i)
            offered_.push_back(f.cboFields.List(i));
          (pressOk_ ? f.cmdFOk : f.cmdFCancel).Click();
        })
        .Always();
  }
  void TearDown() override {
    if (wizard->IsLoaded())
      wizard->Unload();
    FileSourceTest::TearDown();
  }
  // The field picker's entries as the editor is shown (the person then
  // presses OK when pressOk_, else Cancel); nothing when the editor was not
  // shown.
  Names OfferedFields() {
    // Clearing first keeps an earlier showing from passing for this one, and taking the message
    // count before the click limits `messages_` to what this click brought up.
    offered_.clear();
    const size_t before = Messages().size();
    wizard->lblFilterLink_Click();
    messages_ = MessagesFrom(before);
    return offered_;
  }
  // Looks in the host's record of shown forms, so it can tell an editor that did not open from one
  // that opened with an empty picker.
  bool EditorShown() {
    for (const auto& f : Ui().Forms()) {
      if (f.form == "frmFilterContacts")
        return true;
    }
    return false;
  }

  std::vector<forms::UiRecord> messages_;
  Names offered_;
  bool pressOk_ = false;
};

TEST_F(FilterLinkTest, AnOutlookSourceKeepsTheEditorsOwnFields) {
  wizard->optOutlookContacts.SetValue(true);
  const Names offered = OfferedFields();
  EXPECT_EQ(offered, savedata::FilterOutlookFields());
  // The fixed size and the separator at index 12, after twelve fields, pin the layout, which the
  // comparison with FilterOutlookFields alone would not do if that list itself changed.
  ASSERT_EQ(offered.size(), 60u);
  EXPECT_EQ(offered[12], savedata::kFilterFieldSeparator);
  EXPECT_TRUE(messages_.empty());
  EXPECT_FALSE(forms::Default<frmFilterContacts>().IsLoaded()) << "Cancel unloads it";
}

TEST_F(FilterLinkTest, ACsvSourceOffersItsColumnsWithoutReopeningTheFile) {
  // The CSV's fields read as page 3 reads them, then the file goes away.
  const auto copy = std::filesystem::path(scratch_.path()) / "rows.csv";
  // Works on a copy in the scratch folder because the file is deleted further down and the fixture
  // file must survive.
  std::filesystem::copy_file(filesources::testing::FilesFixture("rows.csv"), copy);
  wizard->optCSV.SetValue(true);
  OpenBook(copy);
  // Has to run while the book is open. The names it reads are what the link must offer once the
  // file is gone.
  ASSERT_EQ(wizard->Initialize_Excel_Contact_Fields(), FieldsRead::Same);
  CloseBook();
  // From here a click that tried to open the CSV again would find no file, so the right names can
  // come just from the earlier read.
  std::filesystem::remove(copy);
  EXPECT_EQ(OfferedFields(), (Names{"Name", "Zip", "Formula", "Note"}));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(FilterLinkTest, ExcelReadsTheTickedSheetsAndOpensNothingWhenTheyDoNotAgree) {
  const std::string none = "No Sheet/Table selected - " + common::AppTitle();
  const std::string differ = "Field names do not match - " + common::AppTitle();
  // An empty `title` means that no message is expected, and the two refused cases pair an empty
  // `offered` with a title and a text.
  const struct {
    const char* label;
    Names ticked;
    Names offered;  // empty: the editor is not shown
    std::string title;
    std::string text;
  } cases[] = {
      {"no sheet ticked",
       {},
       {},
       none,
       "Please select at least one Sheet/Table to load the fields names from."},
      {"sheets with other headers",
       {"First", "Extra"},
       {},
       differ,
       "Selected Sheets do not have the same field names.\r\n\r\nPlease verify and try again."},
      {"sheets that agree", {"First", "Reordered"}, {"Name", "Email", "City"}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    wizard->optExcelFile.SetValue(true);
    // Excel runs and the path is named; the link opens the book itself.
    common::Globals().gExcelApp = excel::CreateExcelApplication();
    wizard->txtFilePath.SetText(filesources::testing::FilesFixture("columns.xlsx").string());
    // All three sheets are listed each time and the case ticks some of them. Reordered agrees with
    // First although its name suggests another column order, and the expected fields come in the
    // order Name, Email, City.
    ListItems({"First", "Reordered", "Extra"});
    Tick(c.ticked);
    EXPECT_EQ(OfferedFields(), c.offered);
    if (c.title.empty()) {
      EXPECT_TRUE(messages_.empty());
    } else {
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_EQ(messages_[0].title, c.title);
      EXPECT_EQ(messages_[0].text, c.text);
      // The mask keeps the icon part of the style and drops the buttons: vbInformation is 64, and
      // 64 combined with vbOKCancel (1) is 65, which masks back to 64.
      EXPECT_EQ(messages_[0].style & 0xF0, forms::vbInformation);
    }
    // Checked in every case, so the refusals too must release the workbook that the link opened.
    EXPECT_EQ(common::Globals().SourceWorkbook, nullptr) << "the workbook was closed";
  }
}

TEST_F(FilterLinkTest, ACorruptFilterEmailIsExplainedAndTheEditorStaysClosed) {
  wizard->optOutlookContacts.SetValue(true);
  // The flag is set directly, with no damaged e-mail in the mailbox, so the test covers the link's
  // reaction to the flag and not how the damage is detected.
  wizard->gAdvFilterEmailCorrupt = true;
  EXPECT_TRUE(OfferedFields().empty());
  EXPECT_FALSE(EditorShown());
  ASSERT_EQ(messages_.size(), 1u);
  const std::string& title = common::AppTitle();
  EXPECT_EQ(messages_[0].title, "Advanced Filter Failure! - " + title);
  EXPECT_EQ(messages_[0].style & 0xF0, forms::vbInformation);
  EXPECT_EQ(messages_[0].text,
            std::string("The list of your Advanced Filter appears to be corrupted. \r\n\r\n") +
                "This data is saved in an e-mail labeled 'Corvane AdvanceSettings' in the folder " +
                savedata::testing::kFolderPath +
                ". This error can only occur if someone has changed the e-mail by hand.\r\n\r\n"
                "You can correct this by:\r\n"
                "1. Deleting/renaming your old data email so that " +
                title +
                " can automatically make a new email to save its data OR\r\n"
                "2. Manually fixing the error in the data email");
}

TEST_F(FilterLinkTest, TheEditorsOkSetsTheFilterLabelsFromTheRowsInEffect) {
  wizard->optOutlookContacts.SetValue(true);
  const struct {
    const char* label;
    bool checked;
    const char* status;
    const char* link;
  } cases[] = {
      {"a row in effect", true, "Filter Has been Applied", "Edit Filter"},
      {"no row in effect", false, "No Filtering has been applied", "Filter Contacts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto& filter = *wizard->gclsAdvFilter;
    // Removes the row of the previous case, so that exactly one row decides the labels. The
    // setters then fill the row begun by AddNew, and Update commits it.
    filter.DeleteAll();
    filter.AddNew();
    filter.SetstrField("[LastName]");
    filter.SetstrCondition("CONTAINS");
    filter.SetstrValue("a");
    filter.SetblnChecked(c.checked);
    ASSERT_TRUE(filter.Update());
    pressOk_ = true;
    // Sixty entries show that the editor really opened, so the labels below result from its OK
    // button.
    EXPECT_EQ(OfferedFields().size(), 60u);
    EXPECT_EQ(wizard->lblFilterStatus.Caption(), c.status);
    // Bold follows the ticked row as the caption does: bold when the filter is applied, plain when
    // it is not.
    EXPECT_EQ(wizard->lblFilterStatus.FontBold(), c.checked);
    EXPECT_EQ(wizard->lblFilterLink.Caption(), c.link);
    EXPECT_FALSE(forms::Default<frmFilterContacts>().IsLoaded());
  }
}

}  // namespace
}  // namespace corvane::wizard
