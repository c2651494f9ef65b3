// Sheet, Worksheet and Chart: the sheets of a workbook. Sheets holds both
// kinds in workbook order; Worksheets only the worksheets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/excel/book_state.h"
#include "platform/excel/range.h"

namespace corvane::excel {

class Sheet : public com::Object {
 public:
  Sheet(BookStatePtr book, size_t sheetIndex);

  std::string Name() const;
  // 1-based position among all sheets of the workbook.
  int32_t Index() const;
  XlSheetType Type() const;

 protected:
  const SheetData& Data() const;
  BookStatePtr book_;
  size_t sheet_;
};

class Worksheet : public Sheet {
 public:
  using Sheet::Sheet;
  std::string TypeName() const override { return "Worksheet"; }

  // Cells with a value or formatting; A1 alone on an empty sheet.
  RangePtr UsedRange() const;
  // Every cell of the sheet.
  RangePtr Cells() const;
  RangePtr Cells(int32_t row, int32_t column) const;
  // Range("A1"), Range("A1:C3"); error 1004 for an address that is none.
  RangePtr Range(std::string_view address) const;
  // Range(cell1, cell2): the box spanning both (same sheet).
  RangePtr Range(const RangePtr& cell1, const RangePtr& cell2) const;
  RangePtr Rows() const;
  RangePtr Columns() const;
};

class Chart : public Sheet {
 public:
  using Sheet::Sheet;
  std::string TypeName() const override { return "Chart"; }
};

using SheetPtr = std::shared_ptr<Sheet>;
using WorksheetPtr = std::shared_ptr<Worksheet>;

// The objects of one sheet index (a Worksheet or a Chart).
SheetPtr MakeSheet(const BookStatePtr& book, size_t sheetIndex);

}  // namespace corvane::excel
