// Range: a rectangle of cells of one worksheet, with the members the add-in
// reads: Row, Column, Rows/Columns/Count, Cells(row, column) relative to the
// range's first cell (valid beyond the range's own bounds, as in Excel),
// Value, Text, CurrentRegion, Address and Find.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/excel/book_state.h"
#include "platform/excel/constants.h"

namespace corvane::excel {

class Range;
class Worksheet;
using RangePtr = std::shared_ptr<Range>;

// Find's arguments, with Excel's defaults for a first search.
struct FindOptions {
  RangePtr after;  // null: the range's first cell (the search starts after it)
  XlFindLookIn lookIn = xlValues;
  XlLookAt lookAt = xlPart;
  XlSearchOrder searchOrder = xlByRows;
  XlSearchDirection searchDirection = xlNext;
  bool matchCase = false;
};

class Range : public com::Object {
 public:
  // What Count counts: a range from Rows counts rows, from Columns columns.
  enum class Counting { Cells, Rows, Columns };

  Range(BookStatePtr book, size_t sheetIndex, CellBox box, Counting counting = Counting::Cells);

  std::string TypeName() const override { return "Range"; }

  int32_t Row() const;
  int32_t Column() const;
  // Cells, rows or columns (see Counting); raises 6 "Overflow" past 2^31 - 1.
  int32_t Count() const;
  int64_t CountLarge() const;
  RangePtr Rows() const;
  RangePtr Columns() const;
  RangePtr Cells() const;
  // The cell at (row, column) counted from this range's first cell.
  RangePtr Cells(int32_t row, int32_t column) const;

  // A single cell's value; a larger range gives a 2-D array (1-based) of them.
  com::Variant Value() const;
  // The first cell's text by the shared cell-text rule (cell_text.h).
  std::string Text() const;
  // The block of filled cells around the first cell, bounded by empty rows
  // and columns.
  RangePtr CurrentRegion() const;
  // "$A$1" or "$A$1:$C$3".
  std::string Address() const;

  // Searches the range's cells in order after options.after, wrapping round
  // to the start, the `after` cell itself last; null (Nothing) when no cell
  // matches. `what` is text with Excel's wildcards (* ? and ~ to escape);
  // empty cells never match. Cached values are searched for both
  // xlValues and xlFormulas; xlComments finds nothing (no comments are read).
  RangePtr Find(const com::Variant& what, const FindOptions& options = {}) const;

  std::shared_ptr<Worksheet> Parent() const;

  const CellBox& Box() const { return box_; }
  size_t SheetIndex() const { return sheet_; }

 private:
  const SheetData& Sheet() const;

  BookStatePtr book_;
  size_t sheet_;
  CellBox box_;
  Counting counting_;
};

// "A1", "$IV$65536", "a1:c3" to a box; nullopt-like empty box when invalid.
CellBox ParseAddress(std::string_view address, int32_t maxRows, int32_t maxColumns);
// Column number to its letters (1 -> "A", 27 -> "AA").
std::string ColumnLetters(int32_t column);

}  // namespace corvane::excel
