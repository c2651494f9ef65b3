// DataGrid: binding to a recordset, its columns and their formats.
#include "platform/forms/data_grid.h"

#include "platform/ado/recordset.h"
#include "platform/forms/errors.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::forms {

DataGridColumn::DataGridColumn(DataGrid& grid, int32_t index, std::string dataField)
    : Caption(dataField), grid_(&grid), index_(index), dataField_(std::move(dataField)) {}

com::Variant DataGridColumn::CellValue(const com::Variant& bookmark) const {
  const auto& source = grid_->source_;
  if (!source)
    Raise(err::kInvalidProcedureCall, "DataGrid");
  // A clone reads the row, so the source's cursor stays where it is.
  auto reader = source->Clone();
  reader->SetBookmark(bookmark);
  return reader->Fields(dataField_).Value();
}

std::string DataGridColumn::CellText(const com::Variant& bookmark) const {
  return FormatValue(CellValue(bookmark));
}

std::string DataGridColumn::FormatValue(const com::Variant& value) const {
  if (!DataFormat || DataFormat->Type != fmtBoolean)
    return value.IsNull() ? "" : runtime::CStr(value);
  if (value.IsNull() || value.IsEmpty())
    return DataFormat->NullValue;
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

void DataGrid::RestoreDesign() {
  Control::RestoreDesign();
  source_ = nullptr;
  columns_.columns_.clear();
}

std::string DataGrid::DescribeValue() const {
  if (!source_)
    return "(no data source)";
  return std::to_string(columns_.Count()) + " column(s)";
}

}  // namespace corvane::forms
