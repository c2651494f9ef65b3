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
// Scrolling, the visible rows and the mouse wheel are not modelled yet.
#pragma once

#include <cstdint>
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

 protected:
  // A load starts detached, as the form's design has no data source.
  void RestoreDesign() override;
  std::string DescribeValue() const override;

 private:
  friend class DataGridColumn;
  std::shared_ptr<ado::Recordset> source_;
  DataGridColumns columns_;
  int32_t binds_ = 0;
};

}  // namespace corvane::forms
