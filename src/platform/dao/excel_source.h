// ExcelSource: a workbook opened through DAO with an "Excel ..." connect
// ("Excel 5.0;", "Excel 8.0;HDR=YES"), as a RowSource. Its tables are the
// worksheets, named as Jet names them ("Sheet1$"); a table's fields are the
// first row of the sheet's used block (an empty header cell becomes "F1",
// "F2", ... by position) and its rows the rows below. A workbook with a
// password raises 3161, a missing file 3024, a file in no workbook format
// 3274.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/dao/row_source.h"
#include "platform/excel/sheet_data.h"

namespace corvane::dao {

class ExcelSource : public RowSource {
 public:
  static std::shared_ptr<ExcelSource> Open(const std::filesystem::path& path);

  std::vector<TableInfo> Tables() override;
  std::vector<QueryInfo> Queries() override { return {}; }
  RowSet OpenRows(std::string_view name) override;

 private:
  explicit ExcelSource(excel::WorkbookData book) : book_(std::move(book)) {}
  excel::WorkbookData book_;
};

}  // namespace corvane::dao
