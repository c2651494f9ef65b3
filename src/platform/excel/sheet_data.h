// SheetData and WorkbookData: what a workbook file holds once read, in the
// shape Excel's objects answer from.
//
// A sheet keeps its non-empty cells sorted by row, then column, with 1-based
// row and column numbers as Excel counts them. Values are Variants of the
// kinds a cell can hold: text, Double, Boolean, Date, Error (a cached
// formula result is stored as its value; a formula is never evaluated).
// Cells that carry only formatting count for UsedRange, not for values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/variant.h"

namespace corvane::excel {

// Rows and columns of a worksheet in the file formats Excel reads.
inline constexpr int32_t kMaxRowsXlsx = 1048576;
inline constexpr int32_t kMaxColumnsXlsx = 16384;
inline constexpr int32_t kMaxRowsXls = 65536;
inline constexpr int32_t kMaxColumnsXls = 256;

// A rectangle of cells, 1-based and inclusive; top == 0 means no cell.
struct CellBox {
  int32_t top = 0;
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;

  bool IsEmpty() const { return top == 0; }
  void Include(int32_t row, int32_t column);
  void Include(const CellBox& other);
  friend bool operator==(const CellBox&, const CellBox&) = default;
};

enum class SheetKind { Worksheet, Chart };

class SheetData {
 public:
  struct Entry {
    int32_t row;
    int32_t column;
    com::Variant value;
  };

  SheetData(std::string name, SheetKind kind, int32_t maxRows, int32_t maxColumns);

  const std::string& Name() const { return name_; }
  SheetKind Kind() const { return kind_; }
  int32_t MaxRows() const { return maxRows_; }
  int32_t MaxColumns() const { return maxColumns_; }

  // Adds a cell while reading (Empty values are ignored; a later value for the
  // same cell replaces an earlier one). Finish must run before any read.
  void Set(int32_t row, int32_t column, com::Variant value);
  // A cell that holds no value but is formatted (it widens UsedRange).
  void MarkFormatted(int32_t row, int32_t column);
  // Extends the used area as a file's own dimension record states it.
  void IncludeInUsedArea(const CellBox& box);
  void Finish();

  // The value of a cell; Empty when it holds none.
  const com::Variant& At(int32_t row, int32_t column) const;

  // Cells with a value, sorted by row then column.
  const std::vector<Entry>& Cells() const { return cells_; }
  // Indices into Cells() sorted by column then row.
  const std::vector<uint32_t>& ColumnOrder() const { return columnOrder_; }

  // Bounding box of the cells holding a non-empty value.
  const CellBox& ValueBox() const { return valueBox_; }
  // Bounding box of cells with a value or formatting (Excel's UsedRange).
  const CellBox& UsedBox() const { return usedBox_; }

  // Whether any cell of row `row` between columns c1 and c2 holds a value.
  bool RowHasValue(int32_t row, int32_t c1, int32_t c2) const;
  // Whether any cell of column `column` between rows r1 and r2 holds a value.
  bool ColumnHasValue(int32_t column, int32_t r1, int32_t r2) const;

 private:
  std::string name_;
  SheetKind kind_;
  int32_t maxRows_;
  int32_t maxColumns_;
  std::vector<Entry> cells_;
  std::vector<uint32_t> columnOrder_;
  CellBox valueBox_;
  CellBox usedBox_;
};

// A date cell's value: the serial rounded to the millisecond, as Excel keeps
// dates, so the same moment read from different formats compares equal.
com::Date CellDate(double serial);

// Whether a cell value counts as content: not Empty, and not an empty text.
bool HoldsValue(const com::Variant& value);

enum class FileFormat { Xlsx, Xls, Csv };

struct WorkbookData {
  FileFormat format = FileFormat::Xlsx;
  std::vector<SheetData> sheets;  // workbook order, chart sheets included
  int32_t activeSheet = 0;        // 0-based index into sheets
};

}  // namespace corvane::excel
