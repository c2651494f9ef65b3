// DataGrid: binding to a recordset, its columns and their formats.
#include "platform/forms/data_grid.h"

#include <algorithm>

#include "platform/ado/recordset.h"
#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::forms {

// Shows a recordset through columns built once per bind, while row counts, positions and bookmarks
// are asked of the source on each call. The shared state is the source, the columns and four
// positions (top row, left column, current row and column), which a bind puts back to 0. A column
// points back at its grid and reads the source and left column there, so a reference to it ends
// with the next bind or RestoreDesign. Code moves the view and current cell directly. A person's
// actions first pass RequirePersonCanUse, then fire events, and a drag or scroll is undone when
// its handler sets cancel.
DataGridColumn::DataGridColumn(DataGrid& grid, int32_t index, std::string dataField)
    : Caption(dataField), grid_(&grid), index_(index), dataField_(std::move(dataField)) {}

com::Variant DataGridColumn::CellValue(const com::Variant& bookmark) const {
  const auto& source = grid_->source_;
  if (!source)
    Raise(err::kInvalidProcedureCall, "DataGrid");
  // Read by bookmark, so the source's cursor stays where it is.
  return source->ValueAt(bookmark, dataField_);
}

// Sums widths between the left column and this one, counting hidden columns as 0. With widths
// 1000, 500 and 700 and column 1 leftmost, column 2 lies at 500 and column 0 at -1000.
int32_t DataGridColumn::Left() const {
  const DataGridColumns& columns = grid_->columns_;
  const int32_t from = grid_->leftCol_;
  int32_t left = 0;
  if (index_ >= from) {
    for (int32_t i = from; i < index_; ++i)
      left += columns.Item(i).Visible ? columns.Item(i).Width : 0;
  } else {
    for (int32_t i = index_; i < from; ++i)
      left -= columns.Item(i).Visible ? columns.Item(i).Width : 0;
  }
  return left;
}

std::string DataGridColumn::CellText(const com::Variant& bookmark) const {
  return FormatValue(CellValue(bookmark));
}

std::string DataGridColumn::FormatValue(const com::Variant& value) const {
  // Without a Boolean format the other three texts are ignored, and Null is shown as an empty text
  // instead of being passed to CStr.
  if (!DataFormat || DataFormat->Type != fmtBoolean)
    return value.IsNull() ? "" : runtime::CStr(value);
  if (value.IsNull() || value.IsEmpty())
    return DataFormat->NullValue;
  // Numbers are tested before the text comparison, because -1 or 1 as text would match neither
  // "True" nor "False" and would be shown as digits.
  if (value.IsNumber())
    return runtime::CBool(value) ? DataFormat->TrueValue : DataFormat->FalseValue;
  const std::string text = runtime::CStr(value);
  if (text.empty())
    return DataFormat->NullValue;
  if (runtime::EqualsText(text, "True"))
    return DataFormat->TrueValue;
  if (runtime::EqualsText(text, "False"))
    return DataFormat->FalseValue;
  return text;
}

DataGridColumn& DataGridColumns::Item(int32_t index) {
  if (index < 0 || index >= Count())
    Raise(err::kInvalidColumnIndex, "DataGrid");
  return *columns_[static_cast<size_t>(index)];
}

const DataGridColumn& DataGridColumns::Item(int32_t index) const {
  if (index < 0 || index >= Count())
    Raise(err::kInvalidColumnIndex, "DataGrid");
  return *columns_[static_cast<size_t>(index)];
}

DataGrid::DataGrid(Form& form, std::string name) : Control(form, std::move(name)) {}

std::shared_ptr<ado::Recordset> DataGrid::DataSource() const {
  Touch();
  return source_;
}

void DataGrid::SetDataSource(std::shared_ptr<ado::Recordset> source) {
  Touch();
  ++binds_;
  source_ = std::move(source);
  columns_.columns_.clear();
  firstRow_ = leftCol_ = row_ = col_ = 0;
  // A closed recordset is still kept as the source, but its fields are not read. Opening it later
  // brings no columns until it is set again.
  if (!source_ || source_->State() != ado::adStateOpen)
    return;
  const int32_t count = source_->Fields().Count();
  for (int32_t i = 0; i < count; ++i) {
    columns_.columns_.push_back(
        std::make_unique<DataGridColumn>(*this, i, source_->Fields(i).Name()));
  }
}

DataGridColumns& DataGrid::Columns() {
  Touch();
  return columns_;
}

int32_t DataGrid::ApproxCount() const {
  Touch();
  if (!source_ || source_->State() != ado::adStateOpen)
    return 0;
  return source_->RecordCount();
}

void DataGrid::SetRowHeight(int32_t v) {
  Touch();
  if (v < 1)
    Raise(err::kInvalidPropertyValue, "DataGrid");
  rowHeight_ = v;
}

// Counts whole rows only: a height of 1500 gives (1500 - 285) / 240 = 5. A grid lower than its
// header has room for 0. SetRowHeight and DragRowBorder hold rowHeight_ at 1 or more, so the
// division never meets zero.
int32_t DataGrid::RowRoom() const {
  return std::max(0, (Height() - kHeaderHeight) / rowHeight_);
}

// The last top row that still fills the view: 20 rows with room for 5 give 15. When all rows fit
// it is 0.
int32_t DataGrid::MaxFirstRow() const {
  return std::max(0, ApproxCount() - RowRoom());
}

int32_t DataGrid::FirstRow() const {
  Touch();
  // The stored row can be stale after a filter shortens the source, so it is limited on each read.
  // The field itself keeps its value until Refresh or a scroll writes it.
  return std::min(firstRow_, MaxFirstRow());
}

int32_t DataGrid::VisibleRows() const {
  return std::clamp(ApproxCount() - FirstRow(), 0, RowRoom());
}

int32_t DataGrid::VisibleCols() const {
  Touch();
  int32_t count = 0;
  int32_t left = 0;
  // The left edge is tested before the width is added, so a column cut off at the right still
  // counts. Three columns of 1440 in a width of 3000 start at 0, 1440 and 2880 and all count.
  for (int32_t i = leftCol_; i < columns_.Count() && left < Width(); ++i) {
    const DataGridColumn& column = columns_.Item(i);
    if (!column.Visible)
      continue;
    ++count;
    left += column.Width;
  }
  return count;
}

int32_t DataGrid::RowTop(int32_t i) const {
  if (i < 0 || i >= VisibleRows())
    Raise(err::kInvalidColumnIndex, "DataGrid");
  return kHeaderHeight + i * rowHeight_;
}

com::Variant DataGrid::RowBookmark(int32_t i) const {
  // This check also covers a detached grid: VisibleRows is 0 then, so source_ is not used while
  // null.
  if (i < 0 || i >= VisibleRows())
    Raise(err::kInvalidColumnIndex, "DataGrid");
  return source_->BookmarkAt(FirstRow() + i + 1);
}

int32_t DataGrid::LeftCol() const {
  Touch();
  return leftCol_;
}

void DataGrid::SetLeftCol(int32_t col) {
  Touch();
  if (col < 0 || col >= columns_.Count())
    Raise(err::kInvalidColumnIndex, "DataGrid");
  leftCol_ = col;
}

void DataGrid::Scroll(int32_t cols, int32_t rows) {
  Touch();
  // Without columns the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (columns_.Count() > 0)
    leftCol_ = std::clamp(leftCol_ + cols, 0, columns_.Count() - 1);
  // Starts from FirstRow(), not the stored field. If 12 is stored but 3 is now the limit,
  // scrolling up by one gives 2 at once.
  firstRow_ = std::clamp(FirstRow() + rows, 0, MaxFirstRow());
}

int32_t DataGrid::Row() const {
  Touch();
  return row_;
}

int32_t DataGrid::Col() const {
  Touch();
  return col_;
}

void DataGrid::MoveCurrent(int32_t row, int32_t col) {
  if (row == row_ && col == col_)
    return;
  // The old row's bookmark must be taken before row_ changes. It stays an empty Variant when the
  // old row is no longer in view.
  const com::Variant lastRow =
      row_ >= 0 && row_ < VisibleRows() ? RowBookmark(row_) : com::Variant();
  const int32_t lastCol = col_;
  row_ = row;
  col_ = col;
  Fire(OnRowColChange, lastRow, lastCol);
}

void DataGrid::SetRow(int32_t row) {
  Touch();
  // Row 0 is accepted even in an empty grid, since that is where a bind leaves the current cell.
  if (row < 0 || row >= std::max(1, VisibleRows()))
    Raise(err::kInvalidPropertyValue, "DataGrid");
  MoveCurrent(row, col_);
}

void DataGrid::SetCol(int32_t col) {
  Touch();
  if (col < 0 || col >= columns_.Count())
    Raise(err::kInvalidColumnIndex, "DataGrid");
  MoveCurrent(row_, col);
}

bool DataGrid::CurrentCellVisible() const {
  Touch();
  if (col_ < leftCol_)
    return false;
  // Holds only when there are no columns, as col_ is checked wherever it is set; nothing needs
  // scrolling then.
  if (col_ >= columns_.Count())
    return true;
  return columns_.Item(col_).Left() < Width();
}

void DataGrid::SetCurrentCellVisible(bool v) {
  Touch();
  if (!v || CurrentCellVisible())
    return;
  leftCol_ = std::clamp(col_, 0, std::max(0, columns_.Count() - 1));
}

void DataGrid::Refresh() {
  Control::Refresh();
  firstRow_ = std::min(firstRow_, MaxFirstRow());
}

void DataGrid::ClickHeader(int32_t colIndex) {
  RequirePersonCanUse("click a header of");
  // Called for its range check alone, so a bad index raises before the event fires.
  columns_.Item(colIndex);
  Fire(OnHeadClick, colIndex);
}

void DataGrid::DragColumnBorder(int32_t colIndex, int32_t newWidth) {
  RequirePersonCanUse("resize a column of");
  DataGridColumn& column = columns_.Item(colIndex);
  const int32_t before = column.Width;
  column.Width = std::max(0, newWidth);
  int32_t cancel = 0;
  // Holds a reference to the form while the handler runs, since the code after Fire still uses the
  // grid.
  Form::EventScope keep(Parent());
  Fire(OnColResize, colIndex, cancel);
  if (cancel != 0)
    column.Width = before;
}

void DataGrid::DragRowBorder(int32_t newHeight) {
  RequirePersonCanUse("resize the rows of");
  const int32_t before = rowHeight_;
  rowHeight_ = std::max(1, newHeight);
  int32_t cancel = 0;
  Form::EventScope keep(Parent());
  Fire(OnRowResize, cancel);
  if (cancel != 0)
    rowHeight_ = before;
}

void DataGrid::ScrollBy(int32_t cols, int32_t rows) {
  RequirePersonCanUse("scroll");
  const int32_t firstBefore = FirstRow();
  const int32_t leftBefore = leftCol_;
  Scroll(cols, rows);
  int32_t cancel = 0;
  Form::EventScope keep(Parent());
  Fire(OnScroll, cancel);
  if (cancel != 0) {
    firstRow_ = firstBefore;
    leftCol_ = leftBefore;
  }
}

void DataGrid::ClickCell(int32_t row, int32_t col) {
  RequirePersonCanUse("click a cell of");
  if (row < 0 || row >= VisibleRows())
    Raise(err::kInvalidPropertyValue, "DataGrid");
  // Both indexes are checked before Focus, so a bad one raises without moving the focus or firing
  // events.
  columns_.Item(col);
  Focus();
  MoveCurrent(row, col);
  Fire(OnClick);
}

void DataGrid::RestoreDesign() {
  Control::RestoreDesign();
  source_ = nullptr;
  columns_.columns_.clear();
  firstRow_ = leftCol_ = row_ = col_ = 0;
  rowHeight_ = 240;
}

std::string DataGrid::DescribeValue() const {
  if (!source_)
    return "(no data source)";
  return std::to_string(columns_.Count()) + " column(s)";
}

}  // namespace corvane::forms
