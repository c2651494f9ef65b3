// A recordset's column (what a Field describes) and the compact storage of a
// row's values.
//
// A row is one heap block: for each column in order, a length marker
// (a variable-length number: 0 for Null, n + 1 for n bytes) followed by the
// value's bytes. Text is stored as its UTF-8 bytes; Boolean as one byte;
// numbers and dates in their binary form. A row of short texts therefore costs
// little more than the text it holds, whatever the columns' defined sizes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/ado_types.h"
#include "platform/com/variant.h"

namespace corvane::ado {

struct Column {
  std::string name;
  DataType type = DataType::adVarWChar;
  int32_t definedSize = 0;
  int32_t attributes = 0;  // FieldAttributeEnum bits
  // Kept from a persisted schema so a save writes them back.
  std::string baseTable;
  std::string baseColumn;

  bool Nullable() const {
    return (attributes & (attr::adFldIsNullable | attr::adFldMayBeNull)) != 0;
  }
};

// A stored value: nullopt is Null, otherwise the value's bytes in the
// column's storage form.
using CellBytes = std::optional<std::string_view>;

class Row {
 public:
  Row() = default;
  // Builds a row from one value per column.
  explicit Row(const std::vector<std::optional<std::string>>& cells);
  explicit Row(const std::vector<CellBytes>& cells);

  // The stored value of column `index` (0-based). The view is valid until
  // the row changes.
  CellBytes Cell(size_t index) const;
  // All cells, in column order, as views into this row.
  std::vector<CellBytes> Cells(size_t columnCount) const;
  // Replaces one cell (rebuilds the block).
  void SetCell(size_t columnCount, size_t index, CellBytes value);

  size_t ByteSize() const { return size_; }

 private:
  void Build(const std::vector<CellBytes>& cells);

  std::unique_ptr<uint8_t[]> data_;
  uint32_t size_ = 0;
};

// Converts a value to the column's storage form, with ADO's checks: a text
// longer than the defined size or a value the type cannot take raises
// 0x80040E21 (multiple-step operation). Empty and Null are stored as Null.
std::optional<std::string> ToStorage(const Column& column, const com::Variant& value);

// As ToStorage, but a text value held by `value` is not copied: the result
// views it (or `scratch`, which holds any converted form).
CellBytes ToStorageView(const Column& column, const com::Variant& value, std::string& scratch);

// The Variant a stored value reads as (Null for Null).
com::Variant FromStorage(const Column& column, CellBytes cell);

// The text of a stored value, as CStr would give it ("" for Null): what the
// XML form writes and what LIKE and text comparisons see.
std::string StorageText(const Column& column, std::string_view bytes);

}  // namespace corvane::ado
