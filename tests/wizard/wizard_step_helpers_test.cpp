// The step engine's helpers (the first sort, page 5's review grid) and the
// source kind options and source list of pages 1 and 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/list_view.h"
#include "platform/forms/msgbox_style.h"
#include "recipients/recipient_list_test_support.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {
namespace {

class StepHelpersTest : public recipients::testing::RecipientListTest {
 protected:
  // The base set-up comes first because it provides what the tests work on. Any message is
  // answered with OK, so a test that does not care about messages needs no expectation for them.
  void SetUp() override {
    RecipientListTest::SetUp();
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  }
  // A file-source list of three rows: ticked, ticked but on the do-not-send
  // list, not ticked.
  void ReviewRows() {
    FileList({"Name", "Email", "Company"}, "Email");
    for (const char* who : {"ann", "bob", "cy"})
      AddRow({{"Name", who}, {"Email", std::string(who) + "@example.com"}, {"Company", "Co"}});
    // The flags are set for rows 1 and 2; row 3 stays as it was added. That gives one row for each
    // reason to be shown or left out: ann stays, bob is on the list, cy is not ticked.
    SetFlags(1, "True", "False");
    SetFlags(2, "True", "True");
  }
  // Positions count from 1, so position 2 moves one row on from the first. The flags are stored as
  // the texts "True" and "False", not as booleans, and the recordset is left standing on the
  // changed row.
  void SetFlags(int32_t position, const char* ticked, const char* doNotSend) {
    auto& rs = *wizard->m_Rs;
    rs.MoveFirst();
    rs.Move(position - 1);
    rs.Fields(kTickedColumn).SetValue(com::Variant(std::string(ticked)));
    rs.Fields(kDoNotSendToColumn).SetValue(com::Variant(std::string(doNotSend)));
  }
  // The choice boxes of a file source: row 0 the "none" entry.
  void Choose(forms::ComboBox& box, const std::string& none, const std::string& field) {
    // Cleared first because the cases of one test fill the same boxes again; otherwise index 1
    // would still mean the field of an earlier case. An empty field selects row 0, the "none"
    // entry.
    box.Clear();
    box.AddItem(none);
    box.AddItem(field);
    box.SetListIndex(field.empty() ? 0 : 1);
  }
  // The visible columns of the review grid as "caption width".
  std::vector<std::string> Shown(forms::DataGrid& grid) {
    // Grid columns count from 0. Hidden ones are left out, so the result also shows that no
    // unwanted column stayed visible.
    std::vector<std::string> out;
    for (int32_t i = 0; i < grid.Columns().Count(); ++i) {
      const auto& c = grid.Columns(i);
      if (c.Visible)
        out.push_back(c.Caption + " " + std::to_string(c.Width));
    }
    return out;
  }
};

// The width follows from the number of columns shown. In a grid 6000 wide, the e-mail alone gets
// 5750, two columns get 2850 each and three get 1900 each.
TEST_F(StepHelpersTest, TheReviewGridShowsTheChosenColumnsOfTheTickedRowsNotOnTheList) {
  struct Case {
    const char* label;
    std::string name;
    std::string company;
    std::vector<std::string> shown;  // right to left widths by count
  } cases[] = {
      {"no name, no company", "", "", {"Email W-250"}},
      {"a name", "Name", "", {"Name W/2-150", "Email W/2-150"}},
      {"name and company", "Name", "Company", {"Name W/3-100", "Email W/3-100", "Company W/3-100"}},
  };
  ReviewRows();
  // The widths are derived from the grid's real width, so the test holds whatever size the form
  // gives it.
  const int32_t w = wizard->dgVDataViewOnly.Width();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    wizard->cboEmail.SetText("Email");
    Choose(wizard->cboName, " < No Name >", c.name);
    Choose(wizard->cboCompany, " < No Company >", c.company);
    wizard->SelectedRecipientsShow();
    std::vector<std::string> expected;
    for (std::string s : c.shown) {
      // Splits at the first blank: "Name W/3-100" gives the caption "Name" and the rule "W/3-100",
      // which is then worked out as a number.
      const auto at = s.find(' ');
      const std::string rule = s.substr(at + 1);
      const int32_t width = rule == "W-250"     ? w - 250
                            : rule == "W/2-150" ? w / 2 - 150
                                                : w / 3 - 100;
      expected.push_back(s.substr(0, at) + " " + std::to_string(width));
    }
    EXPECT_EQ(Shown(wizard->dgVDataViewOnly), expected);
    EXPECT_EQ(wizard->lblViewOnlyContactsCount.Caption(), "1 Contact(s)");
    EXPECT_EQ(wizard->dgVDataViewOnly.DataSource(), wizard->m_Rs);
    // One of the three rows is left, in agreement with the caption's count.
    EXPECT_EQ(Column("Name"), (std::vector<std::string>{"ann"}));
    // Starts at index 1, so nothing is claimed about column 0. Hidden columns are included: they
    // have to be locked as well.
    for (int32_t i = 1; i < wizard->dgVDataViewOnly.Columns().Count(); ++i)
      EXPECT_TRUE(wizard->dgVDataViewOnly.Columns(i).Locked) << i;
  }
}

// The e-mail field is stored as EMail1Address and chosen as email1address, so the match must
// ignore case. The name shown is FullName, although the row also has a strName.
TEST_F(StepHelpersTest, AnOutlookSourceShowsItsEmailFullNameAndCompanyWhateverTheCase) {
  OutlookList();
  AddRow({{"EMail1Address", "ann@example.com"}, {"FullName", "Ann Lee"}, {"strName", "Ann"}});
  SetFlags(1, "True", "False");
  wizard->cboEmail.SetText("email1address");
  wizard->cboCompany.Clear();
  wizard->cboCompany.AddItem("CompanyName");
  wizard->cboCompany.SetText("CompanyName");
  wizard->SelectedRecipientsShow();
  std::vector<std::string> captions;
  for (int32_t i = 0; i < wizard->dgVDataViewOnly.Columns().Count(); ++i) {
    const auto& c = wizard->dgVDataViewOnly.Columns(i);
    if (c.Visible) {
      captions.push_back(runtime::LCase(c.Caption));
      EXPECT_EQ(c.Width, wizard->dgVDataViewOnly.Width() / 3 - 100) << c.Caption;
    }
  }
  // Sorted because the order of the columns is not what this test is about; it checks which ones
  // are visible.
  std::sort(captions.begin(), captions.end());
  EXPECT_EQ(captions, (std::vector<std::string>{"companyname", "email1address", "fullname"}));
}

TEST_F(StepHelpersTest, TheFirstSortUsesTheFirstVisibleDataColumn) {
  ReviewRows();
  wizard->dgVData.SetDataSource(wizard->m_Rs);
  auto& columns = wizard->dgVData.Columns();
  // Column 0 stands for the tick column; column 1 hidden, so column 2 sorts.
  columns.Item(1).Visible = false;
  // Starts without a direction. The default sort goes ascending and then stores DESC, the
  // direction for the next sort, so the stored value is one step ahead of the order on screen.
  wizard->SetSortDirection("");
  wizard->GridSortDefault();
  EXPECT_EQ(wizard->m_Rs->Sort(), "[" + columns.Item(2).Caption + "] ASC");
  EXPECT_EQ(wizard->SortDirection(), "DESC");

  // Every data column hidden: the direction is reset, no sort is made.
  wizard->m_Rs->SetSort("");
  // Column 0 stays visible, and yet no sort is made: the tick column does not count as a data
  // column.
  for (int32_t i = 1; i < columns.Count(); ++i)
    columns.Item(i).Visible = false;
  wizard->GridSortDefault();
  EXPECT_EQ(wizard->SortDirection(), "ASC");
  EXPECT_EQ(wizard->m_Rs->Sort(), "");
}

TEST_F(StepHelpersTest, TheFirstSortOfAnEmptyListDoesNothing) {
  FileList({"Name", "Email"}, "Email");
  wizard->dgVData.SetDataSource(wizard->m_Rs);
  // DESC is set on purpose. The case with every data column hidden resets the direction to ASC, so
  // a direction that stays DESC shows that the empty list is left before that step.
  wizard->SetSortDirection("DESC");
  wizard->GridSortDefault();
  EXPECT_EQ(wizard->SortDirection(), "DESC");
  EXPECT_EQ(wizard->m_Rs->Sort(), "");
}

// The source kind options: what each shows and enables, and whether it
// empties the source list.
TEST_F(StepHelpersTest, EachSourceOptionArrangesPageOneAndThePageTwoList) {
  // The option is a pointer to a member of the form, so one loop body can select each button in
  // turn and then compare the same controls.
  struct Case {
    const char* label;
    forms::OptionButton frmWizard::*option;
    bool fileControls, publicFolders, listEnabled, emptied;
  } cases[] = {
      {"Outlook Contacts", &frmWizard::optOutlookContacts, false, true, true, false},
      {"Distribution Lists", &frmWizard::optDistList, false, true, true, false},
      {"Global Address List", &frmWizard::optGAL, false, false, false, false},
      {"Outlook Address Book", &frmWizard::optGALAddrBk, false, false, false, false},
      {"Excel File", &frmWizard::optExcelFile, true, false, true, true},
      {"CSV File", &frmWizard::optCSV, true, false, false, true},
      {"Access File", &frmWizard::optAccessFile, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Start from another kind, with a list and a path left from before.
    forms::OptionButton& other =
        c.option == &frmWizard::optGAL ? wizard->optDistList : wizard->optGAL;
    // Another button is selected first so that choosing the tested one is a real change. The
    // global list serves as that other kind, except in its own row, where the distribution lists
    // take its place.
    other.SetValue(true);
    auto& list = wizard->lstViewSource;
    list.ColumnHeaders().Clear();
    list.ColumnHeaders().Add(0, "", "Folders");
    list.ListItems().Add(0, "", "left over");
    wizard->txtFilePath.SetText("C:\\data\\book.xlsx");
    ((*wizard).*c.option).SetValue(true);
    EXPECT_EQ(wizard->cmdBrowseSource.Visible(), c.fileControls);
    EXPECT_EQ(wizard->txtFilePath.Visible(), c.fileControls);
    EXPECT_EQ(wizard->fraExFile.Visible(), c.fileControls);
    EXPECT_EQ(wizard->chkPublicFolders.Visible(), c.publicFolders);
    // Enabled and emptied are separate: CSV empties the list and disables it, Excel empties it and
    // leaves it enabled, and the address lists disable it but keep its entries.
    EXPECT_EQ(list.Enabled(), c.listEnabled);
    EXPECT_EQ(wizard->cmdSelectAll.Enabled(), c.listEnabled);
    EXPECT_EQ(wizard->cmdUnSelectAll.Enabled(), c.listEnabled);
    EXPECT_EQ(list.ListItems().Count() == 0, c.emptied);
    EXPECT_EQ(list.ColumnHeaders().Count() == 0, c.emptied);
    EXPECT_EQ(wizard->txtFilePath.Text(), "C:\\data\\book.xlsx") << "the path stays";
    // Four of the seven kinds keep the entry, so it is removed here and the next row starts with a
    // single one.
    list.ListItems().Clear();
  }
}

// The items are added in neither order. By name they run alpha, beta, gamma and by rows beta,
// gamma, alpha, so the result tells which column was sorted and in which direction.
class SourceListTest : public StepHelpersTest {
 protected:
  void SetUp() override {
    StepHelpersTest::SetUp();
    auto& list = wizard->lstViewSource;
    list.ColumnHeaders().Clear();
    list.ColumnHeaders().Add(0, "", "Name");
    list.ColumnHeaders().Add(0, "", "Rows");
    for (auto [name, rows] : {std::pair{"beta", "1"}, {"alpha", "3"}, {"gamma", "2"}}) {
      auto item = list.ListItems().Add(0, "", name);
      item->SetSubItems(1, rows);
    }
  }
  std::vector<std::string> Order() {
    std::vector<std::string> out;
    auto& items = wizard->lstViewSource.ListItems();
    for (int32_t i = 1; i <= items.Count(); ++i)
      out.push_back(items.Item(i)->Text());
    return out;
  }
  // Calls the handler with the header itself, whose index counts from 1.
  void ClickColumn(int32_t index) {
    wizard->lstViewSource_ColumnClick(*wizard->lstViewSource.ColumnHeaders().Item(index));
  }
};

TEST_F(SourceListTest, ColumnClicksAlternateTheOrderAndAnotherColumnSortsAscending) {
  // The list starts on column 1 ascending: its first click turns it round.
  ClickColumn(1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"gamma", "beta", "alpha"}));
  ClickColumn(1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"alpha", "beta", "gamma"}));
  ClickColumn(1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"gamma", "beta", "alpha"}));
  ClickColumn(2);
  // The rows 1, 2, 3 belong to beta, gamma, alpha. The last click on column 1 had left the list
  // descending, so a new column starts ascending again and does not carry on the alternation.
  EXPECT_EQ(Order(), (std::vector<std::string>{"beta", "gamma", "alpha"}));
  EXPECT_EQ(wizard->lstViewSource.SortOrder(), forms::lvwAscending);
  // The sort key counts from 0 while headers count from 1, so column 2 has key 1.
  EXPECT_EQ(wizard->lstViewSource.SortKey(), 1);
}

TEST_F(SourceListTest, ADoubleClickReversesTheTickOfTheSelectedItem) {
  auto& list = wizard->lstViewSource;
  // The handler works on the selected item, so one has to be selected first; item 1 stays unticked
  // to show that the others are not touched.
  list.SetSelectedItem(list.ListItems().Item(2));
  wizard->lstViewSource_DblClick();
  EXPECT_TRUE(list.ListItems().Item(2)->Checked);
  wizard->lstViewSource_DblClick();
  EXPECT_FALSE(list.ListItems().Item(2)->Checked);
  EXPECT_FALSE(list.ListItems().Item(1)->Checked);
  list.ListItems().Clear();
  wizard->lstViewSource_DblClick();  // nothing to tick, nothing raised
}

// The limit holds for the exact tag ONE_SHEET; the same word in lower case does not switch it on.
// The tick that breaks the limit is taken back and the earlier one stays.
TEST_F(SourceListTest, TheOneSheetTagAllowsOneTickedItem) {
  struct Case {
    const char* tag;
    size_t messages;
    bool secondStays;
  } cases[] = {{"ONE_SHEET", 1, false}, {"", 0, true}, {"one_sheet", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    auto& items = wizard->lstViewSource.ListItems();
    for (int32_t i = 1; i <= items.Count(); ++i)
      items.Item(i)->Checked = false;
    wizard->lstViewSource.SetTag(c.tag);
    const size_t before = Messages().size();
    items.Item(1)->Checked = true;
    // A tick set in code is followed by a direct call of the handler, which stands for the event
    // of a user's click. The first tick must not bring up a message, so the count of 1 belongs to
    // the second.
    wizard->lstViewSource_ItemCheck(*items.Item(1));
    items.Item(2)->Checked = true;
    wizard->lstViewSource_ItemCheck(*items.Item(2));
    const auto shown = MessagesFrom(before);
    // Asserted because the lines below read the first message.
    ASSERT_EQ(shown.size(), c.messages);
    if (c.messages) {
      EXPECT_EQ(shown[0].text,
                "You can only select one Sheet/Table.\r\nThey should have the same fields "
                "inorder to select multiple Sheets/Tables");
      EXPECT_EQ(shown[0].style, forms::vbOKOnly);
      EXPECT_EQ(shown[0].title, common::AppTitle());
    }
    EXPECT_TRUE(items.Item(1)->Checked);
    EXPECT_EQ(items.Item(2)->Checked, c.secondStays);
  }
}

}  // namespace
}  // namespace corvane::wizard
