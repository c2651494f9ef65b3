// Sheet, Worksheet and Chart.
#include "platform/excel/worksheet.h"

#include <algorithm>

#include "platform/com/com_error.h"
#include "platform/excel/constants.h"

namespace corvane::excel {

// Sheet objects that hold the shared book state and a sheet index, not the data itself. Data
// fetches the sheet after checking that the book is open, and the methods here reach it directly
// or through Cells. Those returning a range work out a box and wrap it with the same book and
// index.
Sheet::Sheet(BookStatePtr book, size_t sheetIndex) : book_(std::move(book)), sheet_(sheetIndex) {}

const SheetData& Sheet::Data() const {
  book_->CheckOpen();
  // The reference points into the book's own data, so it must not be kept past Close, which
  // replaces that data.
  return book_->data.sheets.at(sheet_);
}

std::string Sheet::Name() const {
  return Data().Name();
}

int32_t Sheet::Index() const {
  // Called only for its checks, so a closed book raises here too although the index is already
  // known.
  Data();
  return static_cast<int32_t>(sheet_ + 1);
}

XlSheetType Sheet::Type() const {
  return Data().Kind() == SheetKind::Chart ? xlChart : xlWorksheet;
}

RangePtr Worksheet::UsedRange() const {
  const SheetData& data = Data();
  const CellBox box = data.UsedBox().IsEmpty() ? CellBox{1, 1, 1, 1} : data.UsedBox();
  return std::make_shared<excel::Range>(book_, sheet_, box);
}

RangePtr Worksheet::Cells() const {
  const SheetData& data = Data();
  // Only the corners are stored, so a range over all 65536 by 256 cells of an .xls sheet costs no
  // more than one cell.
  return std::make_shared<excel::Range>(book_, sheet_,
                                        CellBox{1, 1, data.MaxRows(), data.MaxColumns()});
}

RangePtr Worksheet::Cells(int32_t row, int32_t column) const {
  return Cells()->Cells(row, column);
}

RangePtr Worksheet::Range(std::string_view address) const {
  const SheetData& data = Data();
  const CellBox box = ParseAddress(address, data.MaxRows(), data.MaxColumns());
  if (box.IsEmpty()) {
    throw com::ComError(kExcelError, "Method 'Range' of object '_Worksheet' failed",
                        "Microsoft Excel");
  }
  return std::make_shared<excel::Range>(book_, sheet_, box);
}

RangePtr Worksheet::Range(const RangePtr& cell1, const RangePtr& cell2) const {
  Data();
  // The null tests come first because the later ones dereference both pointers.
  if (!cell1 || !cell2 || cell1->SheetIndex() != sheet_ || cell2->SheetIndex() != sheet_) {
    throw com::ComError(kExcelError, "Method 'Range' of object '_Worksheet' failed",
                        "Microsoft Excel");
  }
  CellBox box = cell1->Box();
  // The corners may come in either order: C3 and then A1 still gives rows 1 to 3 and columns 1 to
  // 3.
  box.Include(cell2->Box());
  return std::make_shared<excel::Range>(book_, sheet_, box);
}

RangePtr Worksheet::Rows() const {
  return Cells()->Rows();
}

RangePtr Worksheet::Columns() const {
  return Cells()->Columns();
}

SheetPtr MakeSheet(const BookStatePtr& book, size_t sheetIndex) {
  // Reads the data without CheckOpen; Sheets and Workbook make that check before calling.
  if (book->data.sheets.at(sheetIndex).Kind() == SheetKind::Chart) {
    return std::make_shared<Chart>(book, sheetIndex);
  }
  return std::make_shared<Worksheet>(book, sheetIndex);
}

}  // namespace corvane::excel
