// Table: a folder's items as rows of chosen columns (Folder.GetTable), the
// fast way to read many items without opening each one.
//
// Columns are added by property name: an object-model name ("FirstName",
// "EntryID", "MessageClass"), matched without regard to case, or a DASL
// schema name. A row's value is read by the column's name as it was added
// (again without regard to case); a property the item does not have reads
// as Empty. Reading a column the table does not have raises.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/com/variant.h"

namespace corvane::outlook {

class Column : public com::Object {
 public:
  std::string TypeName() const override { return "Column"; }
  virtual std::string Name() const = 0;
};

class Columns : public com::Object {
 public:
  std::string TypeName() const override { return "Columns"; }
  virtual int32_t Count() = 0;
  virtual std::shared_ptr<Column> Item(int32_t index) = 0;  // 1-based
  virtual std::shared_ptr<Column> Add(std::string_view name) = 0;
  virtual void Remove(std::string_view name) = 0;
  virtual void RemoveAll() = 0;
};

class Row : public com::Object {
 public:
  std::string TypeName() const override { return "Row"; }
  // The value of the column of that name (Row("FirstName")).
  virtual com::Variant Value(std::string_view columnName) = 0;
  // The value of the 1-based column.
  virtual com::Variant Item(int32_t index) = 0;
};

class Table : public com::Object {
 public:
  std::string TypeName() const override { return "Table"; }
  virtual std::shared_ptr<outlook::Columns> Columns() = 0;
  virtual bool EndOfTable() = 0;
  // The next row, or nullptr past the end.
  virtual std::shared_ptr<outlook::Row> GetNextRow() = 0;
  virtual int32_t GetRowCount() = 0;
  virtual void MoveToStart() = 0;
};

using ColumnPtr = std::shared_ptr<Column>;
using ColumnsPtr = std::shared_ptr<Columns>;
using RowPtr = std::shared_ptr<Row>;
using TablePtr = std::shared_ptr<Table>;

}  // namespace corvane::outlook
