// DataGrid: the data-bound grid that shows the rows of an ADO recordset,
// one column per field, as the wizard's recipient grid uses it.
//
// DataSource is a recordset or nothing. Setting it (also to the same
// recordset again) rebinds: the columns are made afresh from the
// recordset's fields, in field order, each with the field's name as caption
// and the default look, so a caller formats them again after every bind.
// Detaching (nothing) leaves no columns. The grid shows the rows the
// recordset lets through its current filter, in its order; ApproxCount says
// how many. It reads the rows without moving the recordset's cursor.
//
// A column's DataFormat decides how CellText shows a value. A Boolean
// format (fmtBoolean) shows TrueValue for a value that reads as True
// ("True", or a number other than 0), FalseValue for one that reads as
// False ("False", 0) and NullValue for Null or an empty text; it is accepted
// on a text column, whose other texts show as they are.
//
// Geometry (twips, relative to the grid's own top left corner; no record
// selectors, no border): a header row of kHeaderHeight, then rows of
// RowHeight each (240 by default). The grid has room for
// (Height - kHeaderHeight) / RowHeight whole rows; VisibleRows is that room
// or the rows left from FirstRow, whichever is fewer. Row i of the view
// (0 at the top) has RowTop(i) = kHeaderHeight + i * RowHeight and the
// bookmark of the source's row at position FirstRow + i + 1. LeftCol is the
// leftmost column in view; a column's Left is the sum of the widths of the
// visible columns from LeftCol up to it (negative for a column left of
// LeftCol); VisibleCols counts the visible columns from LeftCol whose Left
// lies within the grid's Width. Every bind starts at row 0 and column 0.
//
// Rows are read from the source's view when asked for, so a new Sort or
// Filter shows without rebinding; the grid keeps no copy of the rows.
//
// Code moves the view with Scroll (no event) and the current cell with Row
// and Col (RowColChange when either changes). What a person does raises the
// grid's events: a header click (HeadClick), a column border dragged
// (ColResize, cancellable: Cancel <> 0 puts the width back), a row border
// dragged (RowResize, cancellable), scrolling (the view moves, then Scroll;
// Cancel <> 0 moves it back), a cell clicked (RowColChange, Click).
// The mouse wheel is not handled by the grid itself (its window procedure
// ignores it).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "platform/forms/control.h"

namespace corvane::ado {
class Recordset;
}

namespace corvane::forms {

// StdDataFormat's Type values.
inline constexpr int32_t fmtGeneral = 0;
inline constexpr int32_t fmtCustom = 1;
inline constexpr int32_t fmtPicture = 2;
inline constexpr int32_t fmtObject = 3;
inline constexpr int32_t fmtCheckbox = 4;
inline constexpr int32_t fmtBoolean = 5;
inline constexpr int32_t fmtBytes = 6;

// A data grid column's Alignment.
inline constexpr int32_t dbgLeft = 0;
inline constexpr int32_t dbgRight = 1;
inline constexpr int32_t dbgCenter = 2;
inline constexpr int32_t dbgGeneral = 3;

// The standard data format object (StdFormat.StdDataFormat).
struct StdDataFormat {
  int32_t Type = fmtGeneral;
  std::string Format;
  std::string TrueValue;
  std::string FalseValue;
  std::string NullValue;
};
using StdDataFormatPtr = std::shared_ptr<StdDataFormat>;

class DataGrid;

class DataGridColumn {
 public:
  DataGridColumn(DataGrid& grid, int32_t index, std::string dataField);

  // 0-based place in the grid.
  int32_t ColIndex() const { return index_; }
  // The recordset field the column shows.
  const std::string& DataField() const { return dataField_; }

  // In twips from the grid's left edge; see the geometry above.
  int32_t Left() const;

  std::string Caption;
  int32_t Width = 1440;  // twips
  int32_t Alignment = dbgGeneral;
  bool Locked = false;
  bool Visible = true;
  // nullptr: the general format (values shown as their text).
  StdDataFormatPtr DataFormat;

  // The value of this column in the row with that bookmark, and the text the
  // grid shows for it. A bookmark that names no row of the source raises.
  com::Variant CellValue(const com::Variant& bookmark) const;
  std::string CellText(const com::Variant& bookmark) const;
  // The text shown for a value under the column's format.
  std::string FormatValue(const com::Variant& value) const;

 private:
  DataGrid* grid_;
  int32_t index_;
  std::string dataField_;
};

class DataGridColumns {
 public:
  int32_t Count() const { return static_cast<int32_t>(columns_.size()); }
  // 0-based; outside 0 .. Count - 1 raises 6148 "Invalid column index".
  DataGridColumn& Item(int32_t index);
  const DataGridColumn& Item(int32_t index) const;
  DataGridColumn& operator()(int32_t index) { return Item(index); }

 private:
  friend class DataGrid;
  std::vector<std::unique_ptr<DataGridColumn>> columns_;
};

class DataGrid : public Control {
 public:
  DataGrid(Form& form, std::string name);
  std::string TypeName() const override { return "DataGrid"; }
  bool CanHaveFocus() const override { return true; }

  std::shared_ptr<ado::Recordset> DataSource() const;
  // nullptr detaches. A recordset that is not open binds with no columns.
  void SetDataSource(std::shared_ptr<ado::Recordset> source);
  // How many times a data source (or nothing) was set.
  int32_t BindCount() const { return binds_; }

  DataGridColumns& Columns();
  DataGridColumn& Columns(int32_t index) { return Columns().Item(index); }

  // The number of rows the grid shows: the source's rows under its filter;
  // 0 when detached or the source is closed.
  int32_t ApproxCount() const;

  // --- geometry and view
  static constexpr int32_t kHeaderHeight = 285;
  int32_t RowHeight() const { return rowHeight_; }
  // Values below 1 raise 380.
  void SetRowHeight(int32_t v);
  // The 0-based view position of the top row in view.
  int32_t FirstRow() const;
  int32_t VisibleRows() const;
  int32_t VisibleCols() const;
  // Row i of the view, 0 to VisibleRows - 1; others raise 6148.
  int32_t RowTop(int32_t i) const;
  com::Variant RowBookmark(int32_t i) const;
  int32_t LeftCol() const;
  // 0 to the column count - 1; others raise 6148.
  void SetLeftCol(int32_t col);
  // Moves the view by whole columns and rows (positive: right and down),
  // held within the columns and rows there are.
  void Scroll(int32_t cols, int32_t rows);
  // The current cell: a row of the view and a column index.
  int32_t Row() const;
  void SetRow(int32_t row);
  int32_t Col() const;
  void SetCol(int32_t col);
  // Set True: scrolls the current cell into view.
  bool CurrentCellVisible() const;
  void SetCurrentCellVisible(bool v);
  // Redraws: the view is held within the rows the source now has.
  void Refresh();

  // --- events
  std::function<void(int32_t colIndex)> OnHeadClick;
  std::function<void(int32_t colIndex, int32_t& cancel)> OnColResize;
  std::function<void(const com::Variant& lastRow, int32_t lastCol)> OnRowColChange;
  std::function<void(int32_t& cancel)> OnRowResize;
  std::function<void(int32_t& cancel)> OnScroll;

  // --- what a person does
  void ClickHeader(int32_t colIndex);
  void DragColumnBorder(int32_t colIndex, int32_t newWidth);
  void DragRowBorder(int32_t newHeight);
  void ScrollBy(int32_t cols, int32_t rows);
  void ClickCell(int32_t row, int32_t col);

 protected:
  // A load starts detached, as the form's design has no data source.
  void RestoreDesign() override;
  std::string DescribeValue() const override;

 private:
  friend class DataGridColumn;
  std::shared_ptr<ado::Recordset> source_;
  DataGridColumns columns_;
  int32_t binds_ = 0;
  int32_t rowHeight_ = 240;
  int32_t firstRow_ = 0;
  int32_t leftCol_ = 0;
  int32_t row_ = 0;
  int32_t col_ = 0;
  int32_t RowRoom() const;
  int32_t MaxFirstRow() const;
  void MoveCurrent(int32_t row, int32_t col);
};

}  // namespace corvane::forms
