// Field and Fields: the columns of a recordset and the values of its
// current row.
#include "platform/ado/ado_errors.h"
#include "platform/ado/recordset.h"
#include "platform/ado/row_store.h"
#include "platform/ado/value_compare.h"
#include "platform/com/com_error.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::ado {

// Reads and writes cells through the recordset's cursor and finds columns by name or ordinal. A
// Field holds its recordset and a column index but no row, so the same Field follows the cursor,
// and reading its value or size raises when there is no current row. Fields looks names up in the
// store when there is one and in the pending columns otherwise. Append adds to the pending
// columns, from which Open builds the store, so it must come before Open.
const std::string& Field::Name() const {
  return rs_->Columns()[index_].name;
}
DataType Field::Type() const {
  return rs_->Columns()[index_].type;
}
int32_t Field::DefinedSize() const {
  return rs_->Columns()[index_].definedSize;
}
int32_t Field::Attributes() const {
  return rs_->Columns()[index_].attributes;
}

com::Variant Field::Value() const {
  const size_t row = rs_->CurrentRow();
  return FromStorage(rs_->store_->columns[index_], rs_->store_->rows[row].Cell(index_));
}

// The current row is looked up before the planned-failure count, so a write with no current row
// does not use up a planned failure. The value is converted before WriteCell, so a refused value
// leaves the cell as it was.
void Field::SetValue(const com::Variant& value) {
  const size_t row = rs_->CurrentRow();
  rs_->failures_.Check(Operation::FieldWrite, kFieldSource);
  auto stored = ToStorage(rs_->store_->columns[index_], value);
  rs_->WriteCell(row, index_, std::move(stored));
  // A write outside AddNew is committed at once and reported as an update.
  if (rs_->editMode_ == EditMode::adEditNone)
    rs_->RaiseChange(EventReason::adRsnUpdate);
}

// Reads a cell of any live row without moving the cursor or committing a pending AddNew. A
// bookmark that is not a number ends in the same error as one that names no row.
com::Variant Recordset::ValueAt(const com::Variant& bookmark, std::string_view field) const {
  RequireOpen();
  const int index = store_->Find(field);
  if (index < 0)
    RaiseAdo(adoerr::kItemNotFound, kFieldsSource, "(field '" + std::string(field) + "')");
  const int64_t row = bookmark.IsNumber() ? RowOfBookmark(runtime::CDbl(bookmark)) : -1;
  if (row < 0)
    RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource, "(the bookmark names no row)");
  const auto column = static_cast<size_t>(index);
  return FromStorage(store_->columns[column], store_->rows[static_cast<size_t>(row)].Cell(column));
}

int64_t Field::ActualSize() const {
  const size_t row = rs_->CurrentRow();
  const auto cell = rs_->store_->rows[row].Cell(index_);
  if (!cell)
    return 0;
  const Column& c = rs_->store_->columns[index_];
  // Text is measured by runtime::Len, other types by the bytes of their stored form; Null has
  // already given 0.
  return IsTextType(c.type) ? runtime::Len(*cell) : static_cast<int64_t>(cell->size());
}

int32_t Fields::Count() const {
  return static_cast<int32_t>(rs_->Columns().size());
}

Field Fields::Item(std::string_view name) const {
  int index = -1;
  if (rs_->store_) {
    index = rs_->store_->Find(name);
  } else {
    index = FindColumn(rs_->pendingColumns_, name);
  }
  if (index < 0)
    RaiseAdo(adoerr::kItemNotFound, kFieldsSource, "(field '" + std::string(name) + "')");
  return Field(*rs_, static_cast<size_t>(index));
}

Field Fields::Item(int32_t index) const {
  if (index < 0 || index >= Count()) {
    RaiseAdo(adoerr::kItemNotFound, kFieldsSource, "(ordinal " + std::to_string(index) + ")");
  }
  return Field(*rs_, static_cast<size_t>(index));
}

// A string is taken as a name even when it holds digits, so "2" looks for a column called 2, not
// the third column.
Field Fields::Item(const com::Variant& nameOrIndex) const {
  if (nameOrIndex.IsString())
    return Item(std::string_view(*nameOrIndex.Get<std::string>()));
  if (nameOrIndex.IsNumber())
    return Item(runtime::CLng(nameOrIndex));
  RaiseAdo(adoerr::kItemNotFound, kFieldsSource);
}

void Fields::Append(std::string_view name, DataType type, int32_t definedSize, int32_t attributes) {
  if (rs_->open_)
    RaiseAdo(adoerr::kNotAllowedInContext, kFieldsSource,
             "(fields can be appended only while the recordset is closed)");
  if (name.empty())
    RaiseAdo(adoerr::kArgumentsWrongType, kFieldsSource, "(a field needs a name)");
  if (!IsSupportedType(static_cast<int32_t>(type))) {
    RaiseAdo(adoerr::kArgumentsWrongType, kFieldsSource,
             "(field '" + std::string(name) + "': data type " +
                 std::to_string(static_cast<int32_t>(type)) + " is not supported)");
  }
  if (definedSize < 0)
    RaiseAdo(adoerr::kArgumentsWrongType, kFieldsSource, "(negative defined size)");
  if (FindColumn(rs_->pendingColumns_, name) >= 0) {
    RaiseAdo(adoerr::kAlreadyInCollection, kFieldsSource, "(field '" + std::string(name) + "')");
  }
  Column c;
  c.name = std::string(name);
  c.type = type;
  // Attributes given by the caller decide whether Null is allowed, but the updatable flag is added
  // to them in any case.
  c.definedSize = definedSize;
  // Unspecified: an updatable field that may hold Null.
  c.attributes = attributes == attr::adFldUnspecified
                     ? (attr::adFldUpdatable | attr::adFldIsNullable | attr::adFldMayBeNull)
                     : (attributes | attr::adFldUpdatable);
  if (type == DataType::adLongVarChar || type == DataType::adLongVarWChar)
    c.attributes |= attr::adFldLong;
  // Types that are not text are marked fixed too; the remaining text types get no fixed flag here.
  if (type == DataType::adChar || type == DataType::adWChar || !IsTextType(type))
    c.attributes |= attr::adFldFixed;
  rs_->pendingColumns_.push_back(std::move(c));
}

}  // namespace corvane::ado
