// Range: geometry, values, text, CurrentRegion and addresses.
#include "platform/excel/range.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

#include "platform/com/com_error.h"
#include "platform/excel/cell_text.h"
#include "platform/excel/worksheet.h"

namespace corvane::excel {
namespace {

// Answers questions about a rectangle of cells, kept as 1-based inclusive bounds beside the shared
// book state and a sheet index. A range holds no values: the methods here go through Sheet(),
// which checks that the book is open and then gives the sheet's data as it is now. Methods that
// return a range create a new object over the same book. ColumnLetters and ParseAddress convert
// between numbers and address text without needing a book.
[[noreturn]] void RangeFailed(std::string_view member) {
  throw com::ComError(kExcelError,
                      "Application-defined or object-defined error (" + std::string(member) + ")",
                      "Microsoft Excel");
}

}  // namespace

Range::Range(BookStatePtr book, size_t sheetIndex, CellBox box, Counting counting)
    : book_(std::move(book)), sheet_(sheetIndex), box_(box), counting_(counting) {}

const SheetData& Range::Sheet() const {
  book_->CheckOpen();
  return book_->data.sheets.at(sheet_);
}

int32_t Range::Row() const {
  // Called only for its open-book check; the result is dropped here and in the other methods that
  // need no cell data.
  Sheet();
  return box_.top;
}

int32_t Range::Column() const {
  Sheet();
  return box_.left;
}

int64_t Range::CountLarge() const {
  Sheet();
  // Both bounds are inclusive, so rows 2 to 5 count as 5 - 2 + 1 = 4.
  const int64_t rows = box_.bottom - box_.top + 1;
  const int64_t columns = box_.right - box_.left + 1;
  switch (counting_) {
    case Counting::Rows:
      return rows;
    case Counting::Columns:
      return columns;
    case Counting::Cells:
      break;
  }
  return rows * columns;
}

int32_t Range::Count() const {
  const int64_t n = CountLarge();
  // A full .xlsx sheet has 1,048,576 * 16,384 = 17,179,869,184 cells, far past the 32-bit limit,
  // which is why the count is made in 64 bits first.
  if (n > std::numeric_limits<int32_t>::max()) {
    throw com::ComError(com::err::kOverflow, "Microsoft Excel");
  }
  return static_cast<int32_t>(n);
}

RangePtr Range::Rows() const {
  Sheet();
  return std::make_shared<Range>(book_, sheet_, box_, Counting::Rows);
}

RangePtr Range::Columns() const {
  Sheet();
  return std::make_shared<Range>(book_, sheet_, box_, Counting::Columns);
}

RangePtr Range::Cells() const {
  Sheet();
  return std::make_shared<Range>(book_, sheet_, box_, Counting::Cells);
}

RangePtr Range::Cells(int32_t row, int32_t column) const {
  const SheetData& data = Sheet();
  // Positions are 1-based and may lie outside the range: from B3, (2, 1) gives row 3 + 2 - 1 = 4,
  // so B4, and (0, 1) gives B2. The 64-bit sum keeps extreme arguments from overflowing before the
  // sheet limits are tested.
  const int64_t r = int64_t{box_.top} + row - 1;
  const int64_t c = int64_t{box_.left} + column - 1;
  if (r < 1 || c < 1 || r > data.MaxRows() || c > data.MaxColumns()) {
    RangeFailed("Cells");
  }
  const auto r32 = static_cast<int32_t>(r);
  const auto c32 = static_cast<int32_t>(c);
  return std::make_shared<Range>(book_, sheet_, CellBox{r32, c32, r32, c32});
}

com::Variant Range::Value() const {
  const SheetData& data = Sheet();
  // A single cell gives its bare value, not a 1 by 1 array, so callers must expect both shapes.
  if (box_.top == box_.bottom && box_.left == box_.right) {
    return data.At(box_.top, box_.left);
  }
  const int64_t cells = CountLarge();
  if (counting_ == Counting::Cells && cells > 16 * 1024 * 1024) {
    throw com::ComError(com::err::kOutOfMemory, "Microsoft Excel");
  }
  com::SafeArray values({com::SafeArray::Bound{1, box_.bottom - box_.top + 1},
                         com::SafeArray::Bound{1, box_.right - box_.left + 1}});
  for (int32_t r = box_.top; r <= box_.bottom; ++r) {
    for (int32_t c = box_.left; c <= box_.right; ++c) {
      // Sheet positions are shifted to start at 1: in B3:C4, cell C4 goes to {2, 2}.
      values.At({r - box_.top + 1, c - box_.left + 1}) = data.At(r, c);
    }
  }
  return com::Variant(std::move(values));
}

std::string Range::Text() const {
  return CellText(Sheet().At(box_.top, box_.left));
}

RangePtr Range::CurrentRegion() const {
  const SheetData& data = Sheet();
  // Starts from the first cell alone, whatever the size of the range.
  CellBox box{box_.top, box_.left, box_.top, box_.left};
  // Grow while a filled cell touches the box, diagonals included.
  for (bool grew = true; grew;) {
    grew = false;
    // One extra column and row on each side, clamped to the sheet, bring in the diagonals: with A1
    // and B2 filled, row 2 is searched over columns 1 to 2 and B2 is found. These limits are fixed
    // for the pass, so growth on one side widens the search of the others only in the next one;
    // the loop therefore ends only after a pass without growth.
    const int32_t c1 = std::max(1, box.left - 1);
    const int32_t c2 = std::min(data.MaxColumns(), box.right + 1);
    const int32_t r1 = std::max(1, box.top - 1);
    const int32_t r2 = std::min(data.MaxRows(), box.bottom + 1);
    if (box.top > 1 && data.RowHasValue(box.top - 1, c1, c2)) {
      --box.top, grew = true;
    }
    if (box.bottom < data.MaxRows() && data.RowHasValue(box.bottom + 1, c1, c2)) {
      ++box.bottom, grew = true;
    }
    if (box.left > 1 && data.ColumnHasValue(box.left - 1, r1, r2)) {
      --box.left, grew = true;
    }
    if (box.right < data.MaxColumns() && data.ColumnHasValue(box.right + 1, r1, r2)) {
      ++box.right, grew = true;
    }
  }
  return std::make_shared<Range>(book_, sheet_, box);
}

std::string ColumnLetters(int32_t column) {
  std::string letters;
  while (column > 0) {
    // There is no zero digit, hence the - 1 in both steps: 52 gives 51 % 26 = 25, "Z", then 51 /
    // 26 = 1, "A", which reversed is "AZ". Zero or a negative column gives an empty string.
    letters.push_back(static_cast<char>('A' + (column - 1) % 26));
    column = (column - 1) / 26;
  }
  std::reverse(letters.begin(), letters.end());
  return letters;
}

std::string Range::Address() const {
  Sheet();
  std::string address;
  auto cell = [&](int32_t r, int32_t c) {
    address.push_back('$');
    address.append(ColumnLetters(c));
    address.push_back('$');
    address.append(std::to_string(r));
  };
  cell(box_.top, box_.left);
  if (box_.bottom != box_.top || box_.right != box_.left) {
    address.push_back(':');
    cell(box_.bottom, box_.right);
  }
  return address;
}

std::shared_ptr<Worksheet> Range::Parent() const {
  Sheet();
  return std::make_shared<Worksheet>(book_, sheet_);
}

// Accepts one cell or two joined by a colon, with optional $ signs and letters in either case.
// Each part needs both letters and digits, so whole columns such as "A:A" are refused, and a bad
// part on either side gives the default CellBox.
CellBox ParseAddress(std::string_view address, int32_t maxRows, int32_t maxColumns) {
  auto parseCell = [&](std::string_view s) -> std::optional<std::pair<int32_t, int32_t>> {
    size_t i = 0;
    if (i < s.size() && s[i] == '$') {
      ++i;
    }
    int64_t column = 0;
    const size_t letters = i;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) {
      column = column * 26 + (std::toupper(static_cast<unsigned char>(s[i])) - 'A' + 1);
      // Testing inside the loop stops a long run of letters before the number can overflow; the
      // row loop does the same. "AB" counts as 1 * 26 + 2 = 28.
      if (column > maxColumns) {
        return std::nullopt;
      }
      ++i;
    }
    if (i == letters) {
      return std::nullopt;
    }
    if (i < s.size() && s[i] == '$') {
      ++i;
    }
    int64_t row = 0;
    const size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      row = row * 10 + (s[i] - '0');
      if (row > maxRows) {
        return std::nullopt;
      }
      ++i;
    }
    // Characters left over after the digits make the cell invalid; this also refuses a second
    // colon.
    if (i == digits || i != s.size() || row < 1) {
      return std::nullopt;
    }
    return std::make_pair(static_cast<int32_t>(row), static_cast<int32_t>(column));
  };
  const size_t colon = address.find(':');
  // Without a colon the position is npos, and substr then takes the whole text.
  const auto first = parseCell(address.substr(0, colon));
  if (!first) {
    return {};
  }
  CellBox box{first->first, first->second, first->first, first->second};
  if (colon != std::string_view::npos) {
    const auto second = parseCell(address.substr(colon + 1));
    if (!second) {
      return {};
    }
    box.Include(second->first, second->second);
  }
  return box;
}

}  // namespace corvane::excel
