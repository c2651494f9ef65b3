// DBEngine: choosing the reader for OpenDatabase.
#include "platform/dao/dbengine.h"

#include "platform/dao/excel_source.h"
#include "platform/dao/jet_file.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

namespace corvane::dao {

DBEngine::DBEngine() : faults_(std::make_shared<excel::FaultPlan>()) {}

DatabasePtr DBEngine::OpenDatabase(std::string_view name, const com::Variant& options,
                                   bool readOnly, std::string_view connect) {
  faults_->Check("DBEngine.OpenDatabase");
  const std::filesystem::path path{std::string(name)};
  RowSourcePtr source;
  if (runtime::EqualsText(runtime::Left(connect, 5), "Excel")) {
    source = ExcelSource::Open(path);
  } else {
    source = JetFile::Open(path);
  }
  auto db = std::make_shared<Database>(std::string(name), std::string(connect), std::move(source),
                                       faults_);
  // Options True (or dbDenyWrite/dbDenyRead bits) asks for the file alone.
  const bool exclusive = !options.IsEmpty() && !options.IsNull() && runtime::CLng(options) != 0;
  db->SetOpenMode(exclusive, readOnly);
  return db;
}

DBEnginePtr CreateDBEngine() {
  return std::make_shared<DBEngine>();
}

}  // namespace corvane::dao
