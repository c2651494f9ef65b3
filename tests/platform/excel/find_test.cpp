// Range.Find as the add-in's used-block search drives it ("*" after the
// far corner or A1, by rows or columns, forwards or backwards, wrapping),
// on real workbooks, one of them with more than 65,536 rows written here.
#include <gtest/gtest.h>

#include "excel_test_support.h"
#include "platform/excel/application.h"
#include "xlsx_writer.h"

namespace corvane::excel {
namespace {

using testing::Fixture;
using testing::ScratchDir;

// The four searches of the used-block finder, as the add-in makes them.
struct Block {
  int32_t firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
  bool found = false;
};

Block FindBlock(const WorksheetPtr& ws, const RangePtr& corner) {
  auto find = [&](XlSearchOrder order, XlSearchDirection direction, const RangePtr& after) {
    FindOptions o;
    o.after = after;
    o.lookIn = xlValues;
    o.lookAt = xlPart;
    o.searchOrder = order;
    o.searchDirection = direction;
    return ws->Cells()->Find(com::Variant("*"), o);
  };
  const auto firstRow = find(xlByRows, xlNext, corner);
  if (!firstRow) {
    return {};
  }
  const auto a1 = ws->Range("A1");
  return Block{firstRow->Row(), find(xlByColumns, xlNext, corner)->Column(),
               find(xlByRows, xlPrevious, a1)->Row(), find(xlByColumns, xlPrevious, a1)->Column(),
               true};
}

TEST(Find, UsedBlockOfRealSheets) {
  auto app = CreateExcelApplication();
  struct Case {
    const char* file;
    const char* sheet;
    Block block;
  };
  const Case cases[] = {
      {"contacts.xlsx", "Contacts", {1, 1, 5, 6, true}},  // the formatted blank B8 is no value
      {"contacts.xls", "Contacts", {1, 1, 5, 6, true}},
      {"contacts.xlsx", "Offset", {3, 3, 5, 4, true}},
      {"contacts.xls", "Offset", {3, 3, 5, 4, true}},
      {"contacts.xlsx", "Empty", {}},
      {"contacts.xlsx", "Bob's", {1, 1, 1, 2, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.sheet);
    const auto ws = app->Workbooks()->Open(Fixture(c.file).string())->Worksheets()->Item(c.sheet);
    const Block b = FindBlock(ws, ws->Range("IV65536"));
    EXPECT_EQ(b.found, c.block.found);
    EXPECT_EQ(b.firstRow, c.block.firstRow);
    EXPECT_EQ(b.firstColumn, c.block.firstColumn);
    EXPECT_EQ(b.lastRow, c.block.lastRow);
    EXPECT_EQ(b.lastColumn, c.block.lastColumn);
  }
}

TEST(Find, WrapsRoundAndSearchesTheAfterCellLast) {
  ScratchDir dir("excel-find");
  const auto path = dir.Path() / "grid.xlsx";
  // B2 "apple", D2 "Banana", B4 "cherry", C3 "apple pie".
  testing::WriteXlsx(path, "Grid", 4, 4, [](int r, int c) -> std::string {
    if (r == 2 && c == 2)
      return "apple";
    if (r == 2 && c == 4)
      return "Banana";
    if (r == 4 && c == 2)
      return "cherry";
    if (r == 3 && c == 3)
      return "apple pie";
    return "";
  });
  auto app = CreateExcelApplication();
  const auto ws = app->Workbooks()->Open(path.string())->Worksheets()->Item(1);
  struct Case {
    const char* what;
    const char* after;
    XlSearchOrder order;
    XlSearchDirection direction;
    XlLookAt lookAt;
    bool matchCase;
    const char* expected;  // "" for Nothing
  };
  const Case cases[] = {
      {"*", "A1", xlByRows, xlNext, xlPart, false, "$B$2"},
      {"*", "B2", xlByRows, xlNext, xlPart, false, "$D$2"},
      {"*", "D2", xlByColumns, xlNext, xlPart, false, "$B$2"},  // wraps to column B
      {"*", "B4", xlByRows, xlNext, xlPart, false, "$B$2"},     // wraps past the end
      {"*", "A1", xlByRows, xlPrevious, xlPart, false, "$B$4"},
      {"*", "A1", xlByColumns, xlPrevious, xlPart, false, "$D$2"},
      {"apple", "A1", xlByRows, xlNext, xlPart, false, "$B$2"},
      {"apple", "B2", xlByRows, xlNext, xlPart, false, "$C$3"},
      {"apple", "C3", xlByRows, xlNext, xlWhole, false, "$B$2"},
      {"banana", "A1", xlByRows, xlNext, xlWhole, false, "$D$2"},
      {"banana", "A1", xlByRows, xlNext, xlWhole, true, ""},
      {"ch?rry", "A1", xlByRows, xlNext, xlWhole, false, "$B$4"},
      {"a*e", "A1", xlByRows, xlNext, xlWhole, false, "$B$2"},
      {"apple", "B2", xlByColumns, xlNext, xlWhole, false, "$B$2"},  // the after cell last
      {"grape", "A1", xlByRows, xlNext, xlPart, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " after " + c.after);
    FindOptions o;
    o.after = ws->Range(c.after);
    o.searchOrder = c.order;
    o.searchDirection = c.direction;
    o.lookAt = c.lookAt;
    o.matchCase = c.matchCase;
    const auto hit = ws->Cells()->Find(com::Variant(c.what), o);
    EXPECT_EQ(hit ? hit->Address() : "", c.expected);
  }
  // An `after` cell outside the searched range is an error, as in Excel.
  FindOptions outside;
  outside.after = ws->Range("A1");
  EXPECT_THROW(ws->Range("B2:C3")->Find(com::Variant("*"), outside), com::ComError);
}

// A sheet longer than an .xls sheet. Find keeps Excel's order: a forward
// search after IV65536 meets row 65,537 before it wraps to row 1, so a
// caller that wants the true first row must start after the sheet's last
// cell; from there the block is found whole.
TEST(Find, SheetWithMoreRowsThanAnXlsSheetHolds) {
  ScratchDir dir("excel-long");
  const auto path = dir.Path() / "long.xlsx";
  constexpr int kRows = 70001;
  testing::WriteXlsx(path, "Long", kRows, 3, [](int r, int c) -> std::string {
    if (r == 1)
      return c == 1 ? "Name" : c == 2 ? "Email" : "";
    if (c == 3)
      return r == kRows ? "last" : "";
    std::string text(1, c == 1 ? 'n' : 'e');
    text.append(std::to_string(r));
    return text;
  });
  auto app = CreateExcelApplication();
  const auto ws = app->Workbooks()->Open(path.string())->Worksheets()->Item("Long");
  EXPECT_EQ(ws->Rows()->Count(), kMaxRowsXlsx);
  EXPECT_EQ(ws->Columns()->Count(), kMaxColumnsXlsx);
  EXPECT_EQ(FindBlock(ws, ws->Range("IV65536")).firstRow, 65537);
  const Block b = FindBlock(ws, ws->Cells(ws->Rows()->Count(), ws->Columns()->Count()));
  EXPECT_EQ(b.firstRow, 1);
  EXPECT_EQ(b.firstColumn, 1);
  EXPECT_EQ(b.lastRow, kRows);
  EXPECT_EQ(b.lastColumn, 3);
  EXPECT_EQ(ws->UsedRange()->Rows()->Count(), kRows);
  EXPECT_EQ(ws->Cells(kRows, 2)->Text(), "e70001");
  EXPECT_EQ(ws->Range(ws->Cells(1, 1), ws->Cells(kRows, 3))->Rows()->Count(), kRows);
}

}  // namespace
}  // namespace corvane::excel
