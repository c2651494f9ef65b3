// Recordset, Fields and Field: the rows of a table or query, read-only.
//
// Fields are 0-based, by position or by name (without regard to case; a
// missing one raises 3265). Reading a field, MoveFirst or MoveNext without a
// current row raises 3021 "No current record."; MoveFirst on no rows too.
// RecordCount is the number of rows (the rows are read when the recordset
// opens). After Close every member raises 3420.
//
// Failure injection, through the engine's FaultPlan: "Recordset.MoveNext" and
// "Field.Value".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/dao/row_source.h"
#include "platform/excel/fault_plan.h"

namespace corvane::dao {

struct RecordsetState;

class Field : public com::Object {
 public:
  Field(std::shared_ptr<RecordsetState> state, size_t index);
  std::string TypeName() const override { return "Field"; }
  std::string Name() const;
  // The current row's value; Null for a field that holds nothing.
  com::Variant Value() const;

 private:
  std::shared_ptr<RecordsetState> state_;
  size_t index_;
};

class Fields : public com::Object {
 public:
  explicit Fields(std::shared_ptr<RecordsetState> state) : state_(std::move(state)) {}
  std::string TypeName() const override { return "Fields"; }
  int32_t Count() const;
  std::shared_ptr<Field> Item(int32_t index) const;
  std::shared_ptr<Field> Item(std::string_view name) const;

 private:
  std::shared_ptr<RecordsetState> state_;
};

class Recordset : public com::Object {
 public:
  Recordset(RowSet rows, excel::FaultPlanPtr faults);
  std::string TypeName() const override { return "Recordset"; }

  std::shared_ptr<dao::Fields> Fields() const;
  bool Eof() const;  // DAO's EOF (EOF itself is a C macro)
  bool Bof() const;
  int32_t RecordCount() const;
  void MoveFirst();
  void MoveNext();
  void MoveLast();
  void MovePrevious();
  void Close();

 private:
  std::shared_ptr<RecordsetState> state_;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

}  // namespace corvane::dao
