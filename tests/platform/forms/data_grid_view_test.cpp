// The data grid's geometry and view: rows in view, row tops and bookmarks,
// column lefts after LeftCol, scrolling held within the rows, the view read
// from the source's present sort, the events a person raises (with their
// arguments, a refused resize) and the wheel passed to the grid's own
// window procedure, which does not scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ado/recordset.h"
#include "platform/forms/data_grid.h"
#include "platform/runtime/conversions.h"
#include "platform/win/window_procs.h"
#include "test_forms.h"

namespace corvane::forms {
namespace {

// The grid is sized for exactly ten rows of 240 twips below the header and is 4000 twips wide; the
// row and column counts expected in the tests follow from these figures.
class frmGridView : public Form {
 public:
  frmGridView() : Form("frmGridView") {
    dgData.Move(0, 0, 4000, DataGrid::kHeaderHeight + 10 * 240);
  }
  DataGrid dgData{*this, "dgData"};
};

// Names carry two digits so that sorting them as text gives the numeric order, "n00" to "n19" for
// 20 rows. Every third row from the first is ticked, which makes 7 of 20: rows 0, 3, 6, 9, 12, 15
// and 18.
ado::RecordsetPtr Numbered(int rows) {
  auto rs = ado::Recordset::Create();
  rs->Fields().Append("Ticked", ado::DataType::adVarChar, 10);
  rs->Fields().Append("Name", ado::DataType::adVarChar, 50);
  rs->Fields().Append("Email", ado::DataType::adVarChar, 50);
  rs->Open();
  for (int i = 0; i < rows; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "n%02d", i);
    rs->AddNew(std::vector<std::string>{"Ticked", "Name", "Email"},
               std::vector<com::Variant>{com::Variant(std::string(i % 3 ? "False" : "True")),
                                         com::Variant(std::string(name)),
                                         com::Variant(std::string(name) + "@x.com")});
  }
  return rs;
}

// The index counts from the top of the view, not of the source: with the view scrolled down by 3,
// index 0 gives "n03".
std::string NameAt(DataGrid& grid, int32_t i) {
  return runtime::CStr(grid.Columns(1).CellValue(grid.RowBookmark(i)));
}

class DataGridViewTest : public testing::FormsTest {};

TEST_F(DataGridViewTest, GeometryFollowsHeightRowHeightAndRowsLeft) {
  struct Row {
    const char* label;
    int rows;
    int32_t height;
    int32_t rowHeight;
    int32_t scrollRows;
    int32_t visible;
    int32_t first;
  };
  const int32_t h = DataGrid::kHeaderHeight;
  // Rows in view are the whole rows that fit under the header, at most as many as the source has:
  // 2400 / 240 is 10, 2399 / 240 is 9 and 2400 / 300 is 8. The first row is held between 0 and
  // rows minus visible rows, so a scroll by 50 in 20 rows stops at 10.
  for (const Row& row : {
           Row{"room for 10 of 20", 20, h + 2400, 240, 0, 10, 0},
           Row{"a part row does not count", 20, h + 2399, 240, 0, 9, 0},
           Row{"fewer rows than room", 4, h + 2400, 240, 0, 4, 0},
           Row{"scrolled 3 down", 20, h + 2400, 240, 3, 10, 3},
           Row{"scroll held at the last page", 20, h + 2400, 240, 50, 10, 10},
           Row{"scroll held at the top", 20, h + 2400, 240, -5, 10, 0},
           Row{"taller rows", 20, h + 2400, 300, 0, 8, 0},
           Row{"no room", 20, h - 1, 240, 0, 0, 0},
           Row{"empty source", 0, h + 2400, 240, 2, 0, 0},
       }) {
    SCOPED_TRACE(row.label);
    auto form = New<frmGridView>();
    auto rs = Numbered(row.rows);
    form->dgData.SetHeight(row.height);
    form->dgData.SetDataSource(rs);
    // Set before the scroll, because the row height decides how many rows fit and so where the
    // last page begins.
    form->dgData.SetRowHeight(row.rowHeight);
    form->dgData.Scroll(0, row.scrollRows);
    EXPECT_EQ(form->dgData.VisibleRows(), row.visible);
    EXPECT_EQ(form->dgData.FirstRow(), row.first);
    for (int32_t i = 0; i < row.visible; ++i) {
      EXPECT_EQ(form->dgData.RowTop(i), h + i * row.rowHeight);
      char name[16];
      std::snprintf(name, sizeof name, "n%02d", row.first + i);
      EXPECT_EQ(NameAt(form->dgData, i), name);
    }
    // The first index beyond the view raises. When nothing is visible that is already index 0.
    EXPECT_THROW(form->dgData.RowTop(row.visible), com::ComError);
  }
}

TEST_F(DataGridViewTest, ColumnLeftsCountVisibleColumnsFromLeftCol) {
  auto form = New<frmGridView>();
  form->dgData.SetDataSource(Numbered(3));
  DataGridColumns& c = form->dgData.Columns();
  c(0).Width = 400;
  c(1).Width = 1500;
  c(2).Width = 2500;
  EXPECT_EQ(c(0).Left(), 0);
  EXPECT_EQ(c(1).Left(), 400);
  // Lefts add up the visible widths before a column: 400 + 1500 = 1900. Column 2 would end at
  // 4400, beyond the grid's edge, yet it counts as visible because it starts inside.
  EXPECT_EQ(c(2).Left(), 1900);
  EXPECT_EQ(form->dgData.VisibleCols(), 3) << "column 2 starts inside the 4000 twips";
  c(1).Visible = false;
  EXPECT_EQ(c(2).Left(), 400) << "a hidden column takes no room";
  EXPECT_EQ(form->dgData.VisibleCols(), 2);
  c(1).Visible = true;
  // The first argument scrolls columns, the second rows. With column 1 leftmost, lefts are
  // measured from it, so column 0 lies its own width to the left, at -400.
  form->dgData.Scroll(1, 0);
  EXPECT_EQ(form->dgData.LeftCol(), 1);
  EXPECT_EQ(c(0).Left(), -400) << "left of the view";
  EXPECT_EQ(c(1).Left(), 0);
  EXPECT_EQ(c(2).Left(), 1500);
  form->dgData.Scroll(9, 0);
  EXPECT_EQ(form->dgData.LeftCol(), 2) << "held at the last column";
  // Making a column current does not scroll to it: the view still starts at column 2 until
  // CurrentCellVisible is set.
  form->dgData.SetCol(0);
  EXPECT_FALSE(form->dgData.CurrentCellVisible());
  form->dgData.SetCurrentCellVisible(true);
  EXPECT_EQ(form->dgData.LeftCol(), 0) << "the current column is scrolled into view";
  form->dgData.SetDataSource(form->dgData.DataSource());
  EXPECT_EQ(form->dgData.LeftCol(), 0);
}

TEST_F(DataGridViewTest, RowsAreReadFromTheSourcesViewWhenAsked) {
  auto form = New<frmGridView>();
  auto rs = Numbered(20);
  form->dgData.SetDataSource(rs);
  const int32_t binds = form->dgData.BindCount();
  rs->SetSort("Name DESC");
  EXPECT_EQ(NameAt(form->dgData, 0), "n19");
  rs->SetFilter("Ticked='True'");
  // The filter leaves the 7 ticked rows, and under the descending sort the first of them is 18,
  // the highest multiple of 3 below 20.
  EXPECT_EQ(form->dgData.VisibleRows(), 7);
  EXPECT_EQ(NameAt(form->dgData, 0), "n18");
  EXPECT_EQ(form->dgData.BindCount(), binds) << "no rebind needed";
  rs->MoveFirst();
  // The bookmark is kept to show that reading a cell further down, row 3 of the view, does not
  // move the recordset itself.
  const com::Variant current = rs->Bookmark();
  (void)NameAt(form->dgData, 3);
  EXPECT_EQ(runtime::CDbl(rs->Bookmark()), runtime::CDbl(current)) << "the cursor stays";
}

TEST_F(DataGridViewTest, PersonActionsRaiseEventsWithTheirArguments) {
  auto form = New<frmGridView>();
  form->Show();
  DataGrid& g = form->dgData;
  g.SetDataSource(Numbered(20));
  std::vector<std::string> log;
  // The handlers are attached after the bind, so the log holds only what the actions below raise.
  g.OnHeadClick = [&](int32_t col) { log.push_back("HeadClick " + std::to_string(col)); };
  // The new width is already in place when the event comes, which is why the log reads it from the
  // column. Setting cancel, as for column 0, makes the grid restore the old width afterwards.
  g.OnColResize = [&](int32_t col, int32_t& cancel) {
    log.push_back("ColResize " + std::to_string(col) + " " + std::to_string(g.Columns(col).Width));
    if (col == 0)
      cancel = 1;
  };
  g.OnRowResize = [&](int32_t&) { log.push_back("RowResize " + std::to_string(g.RowHeight())); };
  // FirstRow likewise gives the new position during the event, and a cancel beyond row 5 sends the
  // view back to where it was.
  g.OnScroll = [&](int32_t& cancel) {
    log.push_back("Scroll " + std::to_string(g.FirstRow()));
    if (g.FirstRow() > 5)
      cancel = 1;
  };
  g.OnRowColChange = [&](const com::Variant& lastRow, int32_t lastCol) {
    log.push_back("RowColChange " + runtime::CStr(lastRow) + " " + std::to_string(lastCol) +
                  " -> " + std::to_string(g.Row()) + "," + std::to_string(g.Col()));
  };
  g.OnMouseMove = [&](int32_t, int32_t, float x, float) {
    log.push_back("MouseMove " + std::to_string(static_cast<int>(x)));
  };
  g.OnDblClick = [&] { log.push_back("DblClick"); };

  g.ClickHeader(2);
  g.DragColumnBorder(1, 2000);
  g.DragColumnBorder(0, 900);
  // The taller rows matter to the scrolls below: 2400 / 300 leaves 8 in view, so the first row may
  // go up to 12 and the move from 2 by 9 is logged as 11. At 240 twips it would be held at 10.
  g.DragRowBorder(300);
  g.ScrollBy(0, 2);
  g.ScrollBy(0, 9);
  g.ClickCell(3, 1);
  g.MouseMove(0, 0, 120, 40);
  g.DblClick();
  // The whole log is compared, so the order and the absence of extra events count too. In the
  // RowColChange entry, "3 0" is the event's last row and last column, and "3,1" the cell just
  // clicked.
  EXPECT_EQ(log,
            (std::vector<std::string>{"HeadClick 2", "ColResize 1 2000", "ColResize 0 900",
                                      "RowResize 300", "Scroll 2", "Scroll 11",
                                      "RowColChange 3 0 -> 3,1", "MouseMove 120", "DblClick"}));
  EXPECT_EQ(g.Columns(1).Width, 2000);
  EXPECT_EQ(g.Columns(0).Width, 1440) << "the refused resize put the width back";
  EXPECT_EQ(g.FirstRow(), 2) << "the refused scroll put the view back";
  // Three columns make 2 the last valid header.
  EXPECT_THROW(g.ClickHeader(3), com::ComError);
}

// Counts the wheel messages that reach it and passes each on.
struct WheelSpy {
  // The procedure that was in place before the spy, to which SpyProc hands each message on.
  int32_t previous = 0;
  int32_t wheels = 0;
};
// A window procedure is a plain function and can capture nothing, so its state sits in a slot of
// the current apartment, where the test finds the same WheelSpy.
int32_t SpyProc(win::HWND h, int32_t msg, int32_t w, int32_t l) {
  WheelSpy& spy = com::Apartment::Current().Slot<WheelSpy>();
  if (msg == win::WM_MOUSEWHEEL)
    ++spy.wheels;
  return win::CallWindowProcA(spy.previous, h, msg, w, l);
}

TEST_F(DataGridViewTest, AWheelPassedToTheGridsOwnProcedureDoesNotScroll) {
  auto form = New<frmGridView>();
  form->dgData.SetDataSource(Numbered(20));
  form->dgData.Scroll(0, 4);
  WheelSpy& spy = com::Apartment::Current().Slot<WheelSpy>();
  // SetWindowLongA installs the spy and returns the procedure it replaces, which SpyProc needs for
  // passing messages on.
  spy.previous =
      win::SetWindowLongA(form->dgData.hWnd(), win::GWL_WNDPROC, win::AddressOf(&SpyProc));
  EXPECT_EQ(spy.previous, win::AddressOf(&win::DefWindowProcA));
  // SendMessageA returns only after the procedure has run, so the count can be checked at once. A
  // delta of -360 is three notches of 120 towards the user, enough to scroll a view that obeyed
  // the wheel.
  EXPECT_EQ(
      win::SendMessageA(form->dgData.hWnd(), win::WM_MOUSEWHEEL, win::MakeWheelWParam(-360), 0), 0);
  EXPECT_EQ(spy.wheels, 1);
  // The view started at row 4 with room to go on to 10, so an unchanged 4 means the wheel was
  // ignored and not merely held at an end.
  EXPECT_EQ(form->dgData.FirstRow(), 4);
}

}  // namespace
}  // namespace corvane::forms
