// Database, TableDefs/TableDef and QueryDefs/QueryDef: a database opened by
// DBEngine.OpenDatabase or by Access's OpenCurrentDatabase, read-only.
//
// TableDefs and QueryDefs are 0-based and in name order, as DAO lists them;
// an item by name is found without regard to case, a missing one raises
// 3265. OpenRecordset takes the name of a table or query and nothing else:
// the name is looked up among the database's objects and is never run as
// SQL; a name that is neither raises 3078. After Close every member raises
// 3420.
//
// Failure injection: "Database.OpenRecordset" and "Database.Close".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/object.h"
#include "platform/dao/recordset.h"
#include "platform/dao/row_source.h"
#include "platform/excel/fault_plan.h"

namespace corvane::dao {

struct DatabaseState;

class TableDef : public com::Object {
 public:
  explicit TableDef(TableInfo info) : info_(std::move(info)) {}
  std::string TypeName() const override { return "TableDef"; }
  const std::string& Name() const { return info_.name; }
  int32_t Attributes() const { return info_.attributes; }

 private:
  TableInfo info_;
};

class QueryDef : public com::Object {
 public:
  explicit QueryDef(QueryInfo info) : info_(std::move(info)) {}
  std::string TypeName() const override { return "QueryDef"; }
  const std::string& Name() const { return info_.name; }
  int32_t Type() const { return info_.type; }

 private:
  QueryInfo info_;
};

class TableDefs : public com::Object {
 public:
  explicit TableDefs(std::vector<TableInfo> items) : items_(std::move(items)) {}
  std::string TypeName() const override { return "TableDefs"; }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  std::shared_ptr<TableDef> Item(int32_t index) const;
  std::shared_ptr<TableDef> Item(std::string_view name) const;

 private:
  std::vector<TableInfo> items_;
};

class QueryDefs : public com::Object {
 public:
  explicit QueryDefs(std::vector<QueryInfo> items) : items_(std::move(items)) {}
  std::string TypeName() const override { return "QueryDefs"; }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  std::shared_ptr<QueryDef> Item(int32_t index) const;
  std::shared_ptr<QueryDef> Item(std::string_view name) const;

 private:
  std::vector<QueryInfo> items_;
};

class Database : public com::Object {
 public:
  Database(std::string name, std::string connect, RowSourcePtr source, excel::FaultPlanPtr faults);
  std::string TypeName() const override { return "Database"; }

  std::string Name() const;  // the path as opened
  std::string Connect() const;
  bool Updatable() const { return false; }
  // How the opener asked for the file (nothing is locked or written either
  // way): exclusively, and for reading only.
  bool OpenedExclusive() const;
  bool OpenedReadOnly() const;
  void SetOpenMode(bool exclusive, bool readOnly);
  std::shared_ptr<dao::TableDefs> TableDefs() const;
  std::shared_ptr<dao::QueryDefs> QueryDefs() const;
  RecordsetPtr OpenRecordset(std::string_view name);
  void Close();
  bool IsClosed() const;

 private:
  std::shared_ptr<DatabaseState> state_;
};

using DatabasePtr = std::shared_ptr<Database>;

}  // namespace corvane::dao
