// The recipient grid on page 4: which columns show and how wide, the two
// "Show Duplicates" switches, the tick boxes over the rows (placing, a
// click, Select All and Un-Select All), header sorts, the tick column's
// refused resize and the mouse wheel on both grids.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "filesources/grid_module_state.h"
#include "platform/forms/form.h"
#include "platform/win/window_procs.h"
#include "recipients/recipient_list_test_support.h"

namespace corvane::filesources {
namespace {

using recipients::testing::RecipientListTest;
using recipients::testing::Row;

// Drives the wizard's own loading, clicking, sorting and scrolling code and reads the outcome back
// from the grid, the tick boxes, the selection caption and the recordset. A test first fills the
// list, mostly through a loader that ends in ListsLoadPrepare, and then calls handlers or acts on
// the controls. State is shared in three places: the grid's Tag holds the number of ticked rows as
// text, the wizard holds the sort direction, and GridModule() holds the wheel remainder and the
// positioning flag. Several tests set one of these first, so that their expected numbers start
// from a known point.
constexpr int32_t kGridWidth = 9000;

class RecipientGridTest : public RecipientListTest {
 public:
  // The base SetUp has to run first, because the wizard sized here comes from it. The height
  // leaves room for the header and ten rows of 240 twips.
  void SetUp() override {
    RecipientListTest::SetUp();
    wizard->dgVData.SetWidth(kGridWidth);
    wizard->dgVData.SetHeight(forms::DataGrid::kHeaderHeight + 10 * 240);
  }
  // A loaded file list; name and company are combo indexes (0: none).
  void LoadFile(const std::vector<std::string>& fields, const std::string& email, int32_t name,
                int32_t company, int rows = 2) {
    FileList(fields, fields.front());
    // Cleared on each load, since the layout table loads several lists into the same wizard. Entry
    // 0 is the "none" choice, so field i sits at index i + 1: with Email, Name, FullName and
    // Company, index 3 picks FullName.
    for (forms::ComboBox* box : {&wizard->cboName, &wizard->cboCompany}) {
      box->Clear();
      box->AddItem(box == &wizard->cboName ? " < No Name >" : " < No Company >");
      for (const std::string& f : fields)
        box->AddItem(f);
    }
    wizard->cboName.SetListIndex(name);
    wizard->cboCompany.SetListIndex(company);
    // The first field gets a distinct address in each row (p0@x, p1@x) and the other fields all
    // get "v".
    for (int i = 0; i < rows; ++i) {
      Row row;
      for (const std::string& f : fields)
        row.emplace_back(f, f == fields.front() ? "p" + std::to_string(i) + "@x" : "v");
      AddRow(row);
    }
    // Set as text rather than by index, which lets a case pass "EMAIL" for a column captioned
    // "Email".
    wizard->cboEmail.SetText(email);
    wizard->ListsLoadPrepare();
  }
  void LoadOutlook(int rows) {
    OutlookList();
    wizard->cboCompany.SetText("CompanyName");
    for (int i = 0; i < rows; ++i) {
      char email[16];
      // Two digits keep text order equal to row order: p02@x sorts before p10@x, where p2@x would
      // come after it.
      std::snprintf(email, sizeof email, "p%02d@x", i);
      AddRow({{"EMail1Address", email}, {"strName", std::string("n ") + email}});
    }
    wizard->ListsLoadPrepare();
  }
  // Captions of the visible columns in grid order. The tick column has an empty caption, so it
  // appears as "".
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    forms::DataGridColumns& c = wizard->dgVData.Columns();
    for (int32_t i = 0; i < c.Count(); ++i)
      if (c(i).Visible)
        out.push_back(c(i).Caption);
    return out;
  }
  // Hidden columns are searched too, so a width says nothing about visibility. A caption that is
  // not found gives -1, which no expected width equals.
  int32_t WidthOf(const std::string& caption) {
    forms::DataGridColumns& c = wizard->dgVData.Columns();
    for (int32_t i = 0; i < c.Count(); ++i)
      if (c(i).Caption == caption)
        return c(i).Width;
    return -1;
  }
};

TEST_F(RecipientGridTest, ColumnLayoutTable) {
  // With 9000 twips this is 8590 / 3 = 2863, less 100, so 2763 for each of three data columns. The
  // cases below expect 4295 - 150 = 4145 for each of two columns, and 9000 - 660 = 8340 for a
  // single one.
  const int32_t third = (kGridWidth - 410) / 3 - 100;
  struct Case {
    const char* label;
    std::function<void(RecipientGridTest&)> load;
    int32_t showAll;
    std::vector<std::string> shown;  // empty: checked against the hidden names
    std::map<std::string, int32_t> widths;
    std::vector<std::string> hidden;
  };
  const std::vector<std::string> fields = {"Email", "Name", "FullName", "Company"};
  const Case cases[] = {
      {"Outlook, few columns",
       [](RecipientGridTest& t) { t.LoadOutlook(2); },
       forms::vbUnchecked,
       {"", "CompanyName", "EMail1Address", "FullName"},
       {{"CompanyName", third}, {"EMail1Address", third}, {"FullName", third}, {"", 400}},
       {}},
      {"file without name and company",
       [&](RecipientGridTest& t) { t.LoadFile(fields, "Email", 0, 0); },
       forms::vbUnchecked,
       {"", "Email"},
       {{"Email", kGridWidth - 660}},
       {}},
      {"file with e-mail and company one column",
       [&](RecipientGridTest& t) { t.LoadFile(fields, "Email", 0, 1); },
       forms::vbUnchecked,
       {"", "Email"},
       {{"Email", kGridWidth - 660}},
       {}},
      {"Name hidden while FullName is listed",
       [&](RecipientGridTest& t) { t.LoadFile(fields, "Email", 3, 0); },
       forms::vbUnchecked,
       {"", "Email", "FullName"},
       {{"Email", (kGridWidth - 410) / 2 - 150}, {"FullName", (kGridWidth - 410) / 2 - 150}},
       {}},
      {"a caption differing in case",
       [&](RecipientGridTest& t) { t.LoadFile(fields, "EMAIL", 0, 4); },
       forms::vbUnchecked,
       {"", "Email", "Company"},
       {},
       {}},
      {"all fields, Outlook",
       [](RecipientGridTest& t) { t.LoadOutlook(2); },
       forms::vbChecked,
       {},
       {},
       {"strName", "EntryID", "Categories", "Orvath_CRV_Duplicates", "Orvath_CRV_DoNotSendTo"}},
      {"all fields, file",
       [&](RecipientGridTest& t) { t.LoadFile(fields, "Email", 0, 0); },
       forms::vbChecked,
       {"", "Email", "Name", "FullName", "Company"},
       {},
       {}},
  };
  // The cases run in order on one wizard, so each load also has to replace the columns and widths
  // left by the case before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.load(*this);
    ASSERT_EQ(wizard->dgVData.Columns(0).DataField(), wizard::kTickedColumn);
    wizard->chkShowAllFields.SetValue(c.showAll);
    // Called directly so that the layout is applied even when the box already held this value, as
    // it does from one unchecked case to the next.
    wizard->chkShowAllFields_Click();
    std::vector<std::string> shown = Shown();
    std::sort(shown.begin(), shown.end());
    if (!c.shown.empty()) {
      std::vector<std::string> expected = c.shown;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(shown, expected);
    } else {
      // The count shows that nothing beyond the named columns is hidden; the loop below then shows
      // that the named ones really are.
      EXPECT_EQ(shown.size(),
                static_cast<size_t>(wizard->dgVData.Columns().Count()) - c.hidden.size());
      for (const std::string& h : c.hidden)
        EXPECT_EQ(std::count(shown.begin(), shown.end(), h), 0) << h;
      EXPECT_EQ(std::count(shown.begin(), shown.end(), ""), 1) << "the tick column shows";
    }
    for (const auto& [caption, width] : c.widths)
      EXPECT_EQ(WidthOf(caption), width) << caption;
    EXPECT_EQ(wizard->dgVData.LeftCol(), 0) << "the tick column is in view";
    EXPECT_EQ(wizard->dgVData.Col(), 0);
  }
}

// The third state of the check box must leave the layout from the load alone, so captions and
// width are compared with a snapshot taken before the change.
TEST_F(RecipientGridTest, GreyShowsHidesAndSizesNothing) {
  LoadFile({"Email", "Name", "Company"}, "Email", 0, 0);
  const auto before = Shown();
  const int32_t width = WidthOf("Email");
  wizard->chkShowAllFields.SetValue(forms::vbGrayed);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(WidthOf("Email"), width);
}

TEST_F(RecipientGridTest, AllFieldsShareTheWidthByTheColumnsThatWereInView) {
  LoadFile({"Email", "Name", "Company"}, "Email", 2, 0);
  // Few columns: tick, Email and Name in view, three columns.
  ASSERT_EQ(wizard->dgVData.VisibleCols(), 3);
  // Company comes into view as a fourth column, yet the divisor is the three columns seen before
  // the switch: 9000 / 3 = 3000, not 9000 / 4 = 2250.
  wizard->chkShowAllFields.SetValue(forms::vbChecked);
  EXPECT_EQ(WidthOf("Email"), kGridWidth / 3);
  EXPECT_EQ(WidthOf("Name"), kGridWidth / 3);
}

TEST_F(RecipientGridTest, UncheckingDuplicatesOnPage4UnticksEveryDuplicate) {
  OutlookList();
  AddEmails({"a@x", "A@X", "b@x"});
  wizard->chkShowDuplicates.SetValue(forms::vbChecked);
  wizard->ListsLoadPrepare();
  // The filter is lifted so that the walk reaches each row whatever the load left hidden, and the
  // duplicate is ticked along with the others.
  wizard->m_Rs->SetFilter("");
  for (wizard->m_Rs->MoveFirst(); !wizard->m_Rs->IsEOF(); wizard->m_Rs->MoveNext())
    wizard->m_Rs->Fields(wizard::kTickedColumn).SetValue(com::Variant(std::string("True")));
  int16_t page = 4;
  wizard->setStep_WordEditor(page);
  // A@X repeats a@x apart from letter case, so it counts as the duplicate and loses its tick. The
  // other two keep theirs, which gives 2 of 2.
  wizard->chkShowDuplicates.SetValue(forms::vbUnchecked);
  EXPECT_EQ(wizard->chkShowDuplicateStep2.Value(), forms::vbUnchecked) << "mirrored";
  const auto pairs = Pairs("strName", wizard::kTickedColumn);
  for (const auto& [name, ticked] : pairs)
    EXPECT_EQ(ticked, name == "n A@X" ? "False" : "True") << name;
  EXPECT_EQ(wizard->lblSelected.Caption(), "2 of 2 selected!");
}

TEST_F(RecipientGridTest, OnPage2TheDuplicatesSwitchOnlyMirrors) {
  OutlookList();
  AddEmails({"a@x", "A@X"});
  wizard->chkShowDuplicates.SetValue(forms::vbChecked);
  wizard->ListsLoadPrepare();
  int16_t page = 2;
  wizard->setStep_WordEditor(page);
  // An unchanged bind count and caption show that page 2 neither rebinds the grid nor recounts the
  // ticks; the same switch on page 4 does change the ticks.
  const int32_t binds = wizard->dgVData.BindCount();
  const std::string caption = wizard->lblSelected.Caption();
  wizard->chkShowDuplicateStep2.SetValue(forms::vbUnchecked);
  EXPECT_EQ(wizard->chkShowDuplicates.Value(), forms::vbUnchecked);
  EXPECT_EQ(wizard->dgVData.BindCount(), binds);
  EXPECT_EQ(wizard->lblSelected.Caption(), caption);
}

class TickBoxTest : public RecipientGridTest {
 protected:
  // 20 rows, room for 10, the grid in the page-4 frame with a single
  // three-dimensional border.
  void Load20() {
    // The move and the border come before the load, because the load already places the boxes from
    // these values.
    wizard->dgVData.Move(300, 500, kGridWidth, forms::DataGrid::kHeaderHeight + 10 * 240);
    wizard->fraStep(4).SetBorderStyle(1);
    wizard->fraStep(4).SetAppearance(1);
    LoadOutlook(20);
  }
  forms::ControlArray<forms::CheckBox>& cb() { return wizard->cb; }
};

// Twenty rows are loaded but boxes exist just for the ten in view, indexes 0 to 9. Box 3, for
// example, stands 3 * 240 + 10 = 730 twips below the header. A box 190 wide is centred in the 400
// wide tick column, so its Left is 300 + 105 = 405.
TEST_F(TickBoxTest, OneBoxPerRowInViewAtItsRow) {
  Load20();
  ASSERT_EQ(wizard->dgVData.VisibleRows(), 10);
  EXPECT_EQ(cb().UBound(), 9);
  for (int32_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(cb()(i).Visible());
    EXPECT_EQ(cb()(i).Top(), 500 + forms::DataGrid::kHeaderHeight + i * 240 + 10);
    EXPECT_EQ(cb()(i).Left(), 300 + 0 + (400 - 190) / 2);
    EXPECT_EQ(cb()(i).Width(), 190);
  }
}

TEST_F(TickBoxTest, ABoxOutsideTheGridsFrameAddsTheFramesOffsetAndBorder) {
  // Without a container the box is placed in form coordinates, so the frame's position and its 30
  // twip border are added to the grid's own position. Both settings must precede Load20, which
  // does the placing.
  wizard->cb(0).SetContainer(nullptr);
  wizard->fraStep(4).SetTop(700);
  Load20();
  // The page frame stands at Left 0 when shown; parked otherwise.
  const int32_t frameLeft = wizard->fraStep(4).Left();
  EXPECT_EQ(cb()(0).Top(), 700 + 30 + 500 + forms::DataGrid::kHeaderHeight + 10);
  EXPECT_EQ(cb()(0).Left(), frameLeft + 30 + 300 + 105);
}

// A label inside a frame inside another frame. The offsets differ by axis and by level (100 and
// 200, 1000 and 2000), so a skipped frame or swapped axes would show in the sum.
class frmNested : public forms::Form {
 public:
  frmNested() : Form("frmNested") {
    fraInner.SetContainer(&fraOuter);
    lblIn.SetContainer(&fraInner);
    fraOuter.Move(100, 200, 5000, 5000);
    fraInner.Move(1000, 2000, 3000, 3000);
  }
  forms::Frame fraOuter{*this, "fraOuter"};
  forms::Frame fraInner{*this, "fraInner"};
  forms::Label lblIn{*this, "lblIn"};
};

TEST_F(RecipientGridTest, ContainerOffsetsAddEveryFrameAndItsBorder) {
  struct Case {
    const char* label;
    int32_t border;
    int32_t appearance;
    int32_t added;  // per frame
  };
  for (const Case& c : {Case{"no border", 0, 1, 0}, Case{"single, 3-D", 1, 1, 30},
                        Case{"single, flat", 1, 0, 15}}) {
    SCOPED_TRACE(c.label);
    auto form = forms::New<frmNested>();
    for (forms::Frame* f : {&form->fraOuter, &form->fraInner}) {
      f->SetBorderStyle(c.border);
      f->SetAppearance(c.appearance);
    }
    forms::Control* ctl = &form->lblIn;
    int32_t x = 5;
    int32_t y = 7;
    // All three arguments are read back as results. The walk goes from the label outwards: with
    // 3-D borders x becomes 5 + 100 + 1000 + 60 = 1165 and y becomes 7 + 200 + 2000 + 60 = 2267.
    // Appearance adds nothing when there is no border.
    ControlContainerOffset(ctl, x, y);
    EXPECT_EQ(x, 5 + 100 + 1000 + 2 * c.added);
    EXPECT_EQ(y, 7 + 200 + 2000 + 2 * c.added);
    EXPECT_EQ(ctl, &form->fraOuter) << "the last container visited";
  }
}

TEST_F(TickBoxTest, AClickCountsAndWritesThroughTheClone) {
  LoadOutlook(10);
  wizard->dgVData.SetHeight(forms::DataGrid::kHeaderHeight + 10 * 240);
  wizard->DataGridCheckBoxesPosition(0, cb());
  // No row is ticked at this point, so a caption of 3 after one click shows that the count is
  // carried on from Tag and not taken from the rows.
  wizard->dgVData.SetTag("2");
  cb()(3).SetValue(forms::vbChecked);
  EXPECT_EQ(wizard->lblSelected.Caption(), "3 of 10 selected!");
  EXPECT_EQ(runtime::CStr(wizard->dgVData.Columns(0).CellValue(wizard->dgVData.RowBookmark(3))),
            "True");
  EXPECT_EQ(cb()(3).Value(), forms::vbChecked) << "the positioning refilled it";
  // A second click event for a row that is already "True" must not count again. Without that check
  // a repeated event would raise the Tag to 4.
  wizard->cb_Click(3);
  EXPECT_EQ(wizard->dgVData.Tag(), "3") << "the row held the value already";
  cb()(3).SetValue(forms::vbUnchecked);
  EXPECT_EQ(wizard->lblSelected.Caption(), "2 of 10 selected!");
}

TEST_F(TickBoxTest, APersonTicksAndScrollsAndTheBoxesFollow) {
  Load20();
  wizard->Show();
  int16_t page = 4;
  wizard->setStep_WordEditor(page);
  wizard->dgVData.SetTag("0");
  cb()(2).Click();
  EXPECT_EQ(wizard->lblSelected.Caption(), "1 of 20 selected!");
  // Boxes belong to places in the view, not to records. After two rows of scrolling, the record
  // ticked through box 2 is shown by box 0, and box 2 now stands for the fifth record.
  wizard->dgVData.ScrollBy(0, 2);
  EXPECT_EQ(cb()(0).Value(), forms::vbChecked) << "the ticked row is now at the top";
  EXPECT_EQ(cb()(2).Value(), forms::vbUnchecked);
  cb()(0).Click();
  EXPECT_EQ(wizard->lblSelected.Caption(), "0 of 20 selected!");
  EXPECT_EQ(Column(wizard::kTickedColumn), std::vector<std::string>(20, "False"));
}

TEST_F(TickBoxTest, ViewsOf10Then9Then10RowsKeepABoxOnEveryRow) {
  Load20();
  struct Step {
    int32_t rows;
    int32_t ubound;
  };
  // Going from ten rows to nine drops the last box, and going back to ten has to create it again;
  // the upper bound runs 9, 8, 9.
  for (const Step& s : {Step{10, 9}, Step{9, 8}, Step{10, 9}}) {
    SCOPED_TRACE(s.rows);
    wizard->dgVData.SetHeight(forms::DataGrid::kHeaderHeight + s.rows * 240);
    wizard->DataGridCheckBoxesPosition(0, cb());
    EXPECT_EQ(cb().UBound(), s.ubound);
    for (int32_t i = 0; i < s.rows; ++i)
      EXPECT_TRUE(cb()(i).Visible()) << i;
  }
}

TEST_F(TickBoxTest, ScrolledPastTheTickColumnEveryBoxHides) {
  Load20();
  // One column to the right takes the tick column out of view. The boxes are hidden but stay in
  // the array, and scrolling back shows them again.
  wizard->dgVData.Scroll(1, 0);
  wizard->DataGridCheckBoxesPosition(0, cb());
  for (int32_t i = 0; i <= cb().UBound(); ++i)
    EXPECT_FALSE(cb()(i).Visible()) << i;
  wizard->dgVData.Scroll(-1, 0);
  wizard->DataGridCheckBoxesPosition(0, cb());
  EXPECT_TRUE(cb()(9).Visible());
}

TEST_F(TickBoxTest, OnePositioningPerClick) {
  Load20();
  wizard->dgVData.SetTag("0");
  int positionings = 0;
  // Counts record changes seen on the clone while the positioning flag is down. Changes that
  // arrive during a positioning are left out, so one tick must give exactly one.
  auto hook = wizard->m_Rs_Clone->OnRecordChangeComplete([&](const ado::RecordChangeEvent&) {
    if (!GridModule().gblnCheckBoxesPositioning)
      ++positionings;
  });
  const int32_t refreshesBefore = cb()(5).RefreshCount();
  cb()(5).SetValue(forms::vbChecked);
  EXPECT_EQ(positionings, 1);
  EXPECT_EQ(cb()(5).RefreshCount(), refreshesBefore);
  EXPECT_FALSE(GridModule().gblnCheckBoxesPositioning);
}

TEST_F(TickBoxTest, SelectAllLeavesHiddenDuplicateAndDoNotSendRowsUnticked) {
  // Of the four addresses, A@X is a duplicate of a@x and c@x is on the do-not-send list. That
  // leaves two rows to count and to tick.
  DoNotSend({"c@x"});
  OutlookList();
  AddEmails({"a@x", "A@X", "b@x", "c@x"});
  wizard->ListsLoadPrepare();
  wizard->dgVData.SetTag("0");
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 2);
  wizard->cmdDataSelectAll_Click();
  EXPECT_EQ(wizard->dgVData.Tag(), "2");
  EXPECT_EQ(wizard->lblSelected.Caption(), "2 of 2 selected!");
  EXPECT_EQ(wizard->MousePointer(), forms::vbDefault);
  for (const auto& [name, ticked] : Pairs("strName", wizard::kTickedColumn))
    EXPECT_EQ(ticked, name == "n a@x" || name == "n b@x" ? "True" : "False") << name;
  // Narrows the list to the two rows that may be sent to. Both are ticked already, so the next
  // Select All should leave the binding alone.
  wizard->m_Rs->SetFilter("Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Duplicates='False'");
  const int32_t binds = wizard->dgVData.BindCount();
  wizard->cmdDataSelectAll_Click();
  EXPECT_EQ(wizard->dgVData.BindCount(), binds) << "every shown row ticked: nothing to do";
  wizard->cmdDataDeselectAll_Click();
  EXPECT_EQ(wizard->dgVData.Tag(), "0");
  EXPECT_EQ(wizard->lblSelected.Caption(), "0 of 2 selected!");
  EXPECT_EQ(Column(wizard::kTickedColumn), (std::vector<std::string>{"False", "False"}));
}

// The caption must match exactly; -1 means no such column. Index 0 is the tick column, so a result
// above 0 is a found data column.
int32_t ColumnOf(forms::DataGrid& grid, const std::string& caption) {
  for (int32_t i = 0; i < grid.Columns().Count(); ++i)
    if (grid.Columns(i).Caption == caption)
      return i;
  return -1;
}

// Reads through the bookmark of the first row in view, so it reports what the grid shows after a
// sort.
std::string TopCell(forms::DataGrid& grid, int32_t col) {
  return runtime::CStr(grid.Columns(col).CellValue(grid.RowBookmark(0)));
}

TEST_F(RecipientGridTest, HeaderClicksAlternateAfterTheDefaultSort) {
  LoadOutlook(3);
  const int32_t email = ColumnOf(wizard->dgVData, "EMail1Address");
  ASSERT_GT(email, 0);
  wizard->Show();
  // The default sort: "ASC" and one click.
  wizard->SetSortDirection("ASC");
  // The handler sorts by the stored direction and then flips it, so SortDirection() names the
  // order of the next click. This one sorts ascending and leaves "DESC", which is why the first
  // click below brings p02@x to the top.
  wizard->dgVData_HeadClick(email);
  EXPECT_EQ(wizard->SortDirection(), "DESC");
  struct Click {
    const char* first;
    const char* next;
  };
  for (const Click& c : {Click{"p02@x", "ASC"}, Click{"p00@x", "DESC"}, Click{"p02@x", "ASC"}}) {
    SCOPED_TRACE(c.next);
    wizard->dgVData.ClickHeader(email);
    EXPECT_EQ(TopCell(wizard->dgVData, email), c.first);
    EXPECT_EQ(wizard->SortDirection(), c.next);
    EXPECT_FALSE(wizard->SortedByTicked());
  }
}

TEST_F(RecipientGridTest, TheTickColumnSortsTickedRowsTogether) {
  LoadOutlook(3);
  auto& rs = *wizard->m_Rs;
  // Positions count from 1, so this ticks the middle of the three rows, which has to move for the
  // descending sort to pass.
  rs.SetAbsolutePosition(2);
  rs.Fields(wizard::kTickedColumn).SetValue(com::Variant(std::string("True")));
  struct Case {
    const char* direction;
    const char* first;
  };
  for (const Case& c : {Case{"DESC", "True"}, Case{"ASC", "False"}}) {
    SCOPED_TRACE(c.direction);
    // Set again on each pass because a header click changes it. The ticks compare as text, and
    // "True" comes after "False", so "DESC" puts the ticked row on top.
    wizard->SetSortDirection(c.direction);
    wizard->dgVData_HeadClick(0);
    EXPECT_TRUE(wizard->SortedByTicked());
    EXPECT_EQ(TopCell(wizard->dgVData, 0), c.first);
    EXPECT_EQ(wizard->cb(0).Value(),
              std::string(c.first) == "True" ? forms::vbChecked : forms::vbUnchecked)
        << "the boxes follow the sort";
  }
}

TEST_F(RecipientGridTest, ACaptionHoldingABracketSortsItsOwnColumn) {
  // A closing bracket could end a bracketed field name too early in a sort expression, hence the
  // caption "a]b" and the check that nothing is thrown.
  FileList({"Email", "a]b"}, "Email");
  for (auto [e, v] :
       std::vector<std::pair<const char*, const char*>>{{"b@x", "2"}, {"a@x", "3"}, {"c@x", "1"}})
    AddRow({{"Email", e}, {"a]b", v}});
  wizard->cboName.AddItem(" < No Name >");
  wizard->cboName.SetListIndex(0);
  wizard->cboCompany.AddItem(" < No Company >");
  wizard->cboCompany.SetListIndex(0);
  wizard->ListsLoadPrepare();
  const int32_t col = ColumnOf(wizard->dgVData, "a]b");
  ASSERT_GT(col, 0);
  wizard->SetSortDirection("");
  EXPECT_NO_THROW(wizard->dgVData_HeadClick(col));
  EXPECT_EQ(TopCell(wizard->dgVData, col), "3");
  wizard->dgVData_HeadClick(col);
  EXPECT_EQ(TopCell(wizard->dgVData, col), "1");
}

// A sort flips the direction, so a direction still at "ASC" shows that the handler gave up before
// sorting. That is checked for a caption of spaces, an empty caption on the view-only grid, and a
// filter that matches no row.
TEST_F(RecipientGridTest, BlankCaptionsAndAnEmptyListSortNothing) {
  LoadOutlook(3);
  const int32_t email = ColumnOf(wizard->dgVData, "EMail1Address");
  wizard->dgVData.Columns(email).Caption = "  ";
  wizard->SetSortDirection("ASC");
  wizard->dgVData_HeadClick(email);
  wizard->dgVDataViewOnly.SetDataSource(wizard->m_Rs);
  wizard->dgVDataViewOnly.Columns(3).Caption = "";
  wizard->dgVDataViewOnly_HeadClick(3);
  EXPECT_EQ(wizard->SortDirection(), "ASC");
  wizard->m_Rs->SetFilter("EMail1Address='none'");
  wizard->dgVData_HeadClick(0);
  EXPECT_EQ(wizard->SortDirection(), "ASC");
}

TEST_F(RecipientGridTest, TheTickColumnKeeps400Twips) {
  LoadOutlook(3);
  wizard->Show();
  // The drag to 1200 is undone for the tick column, whose boxes are centred on a width of 400. The
  // e-mail column below takes its new width.
  wizard->dgVData.DragColumnBorder(0, 1200);
  EXPECT_EQ(wizard->dgVData.Columns(0).Width, 400);
  const int32_t email = ColumnOf(wizard->dgVData, "EMail1Address");
  wizard->dgVData.DragColumnBorder(email, 1234);
  EXPECT_EQ(wizard->dgVData.Columns(email).Width, 1234);
}

TEST_F(RecipientGridTest, WheelDeltasTurnIntoWholeRowsOnBothGrids) {
  LoadOutlook(40);
  wizard->dgVData.SetHeight(forms::DataGrid::kHeaderHeight + 10 * 240);
  wizard->dgVDataViewOnly.SetHeight(forms::DataGrid::kHeaderHeight + 10 * 240);
  wizard->dgVDataViewOnly.SetDataSource(wizard->m_Rs);
  wizard->dgVData.Scroll(0, 10);
  wizard->dgVDataViewOnly.Scroll(0, 10);
  GridModule().lngWheelDelta = 0;
  struct Step {
    int16_t delta;
    int32_t firstRow;
    int32_t kept;
  };
  // A row is 120 units, and what is left over is carried to the next message. Three times 40 makes
  // 120, one row up from 10 to 9. Later 80 - 130 = -50 moves nothing, another -130 makes -180, one
  // row down with -60 kept, and -60 more completes the next row.
  const Step steps[] = {{40, 10, 40},  {40, 10, 80},    {40, 9, 0},      {-240, 11, 0},
                        {200, 10, 80}, {-130, 10, -50}, {-130, 11, -60}, {-60, 12, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.delta);
    // Sent to the view-only grid alone, yet both grids must move together.
    win::SendMessageA(wizard->dgVDataViewOnly.hWnd(), win::WM_MOUSEWHEEL,
                      win::MakeWheelWParam(s.delta), 0);
    EXPECT_EQ(wizard->dgVData.FirstRow(), s.firstRow);
    EXPECT_EQ(wizard->dgVDataViewOnly.FirstRow(), s.firstRow);
    EXPECT_EQ(GridModule().lngWheelDelta, s.kept);
  }
  // FirstRow counts from 0 and bookmarks from 1, so first row 12 has bookmark 13.
  EXPECT_EQ(runtime::CStr(wizard->dgVData.RowBookmark(0)), runtime::CStr(com::Variant(13.0)));
}

TEST_F(RecipientGridTest, MinusOneThirtyKeepsMinusTen) {
  LoadOutlook(40);
  GridModule().lngWheelDelta = 0;
  // Here the message goes to the other grid. From a remainder of 0, -130 is one whole row and -10
  // left over, which keeps the sign of the delta.
  win::SendMessageA(wizard->dgVData.hWnd(), win::WM_MOUSEWHEEL, win::MakeWheelWParam(-130), 0);
  EXPECT_EQ(GridModule().lngWheelDelta, -10);
}

}  // namespace
}  // namespace corvane::filesources
