// DBEngine: DAO's engine, the way into a database file.
//
// OpenDatabase(name, options, readOnly, connect) opens read-only whatever
// it is asked: the exclusive and read-only arguments are accepted as DAO
// takes them but nothing is ever locked or written, so a file already open
// elsewhere can still be read. A connect that starts with "Excel" opens a
// workbook (excel_source.h); anything else an Access database (jet_file.h).
// Raises 3024 (no file), 3044 (no such folder), 3031 (password), 3343 (not
// a database or cut off), 3161/3274 for workbooks.
//
// Failure injection: Faults() governs "DBEngine.OpenDatabase" and is shared
// with every database and recordset the engine opens.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/dao/database.h"
#include "platform/excel/fault_plan.h"

namespace corvane::dao {

class DBEngine : public com::Object {
 public:
  DBEngine();
  std::string TypeName() const override { return "DBEngine"; }

  DatabasePtr OpenDatabase(std::string_view name, const com::Variant& options = {},
                           bool readOnly = false, std::string_view connect = {});
  std::string Version() const { return "12.0"; }

  excel::FaultPlan& Faults() { return *faults_; }
  const excel::FaultPlanPtr& SharedFaults() const { return faults_; }

 private:
  excel::FaultPlanPtr faults_;
};

using DBEnginePtr = std::shared_ptr<DBEngine>;

// What CreateObject("DAO.DBEngine.36") or ("DAO.DBEngine.120") gives.
DBEnginePtr CreateDBEngine();

}  // namespace corvane::dao
