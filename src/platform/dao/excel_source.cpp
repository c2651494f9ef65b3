// ExcelSource: worksheets as tables.
#include "platform/dao/excel_source.h"

#include "platform/dao/dao_errors.h"
#include "platform/excel/cell_text.h"
#include "platform/excel/file_error.h"
#include "platform/excel/workbook_file.h"
#include "platform/runtime/text.h"

namespace corvane::dao {

std::shared_ptr<ExcelSource> ExcelSource::Open(const std::filesystem::path& path) {
  std::error_code ec;
  if (!path.parent_path().empty() && !std::filesystem::is_directory(path.parent_path(), ec)) {
    throw DaoError(err::kNotAValidPath, path.string());
  }
  try {
    return std::shared_ptr<ExcelSource>(new ExcelSource(excel::ReadWorkbookFile(path)));
  } catch (const excel::FileError& e) {
    switch (e.Problem()) {
      case excel::FileProblem::NotFound:
        throw DaoError(err::kFileNotFound, path.string());
      case excel::FileProblem::PasswordProtected:
        throw DaoError(err::kCouldNotDecrypt);
      default:
        throw DaoError(err::kExternalFormat);
    }
  }
}

std::vector<TableInfo> ExcelSource::Tables() {
  std::vector<TableInfo> tables;
  for (const auto& sheet : book_.sheets) {
    if (sheet.Kind() == excel::SheetKind::Worksheet) {
      tables.push_back(TableInfo{sheet.Name() + "$", 0});
    }
  }
  return tables;
}

RowSet ExcelSource::OpenRows(std::string_view name) {
  std::string_view wanted = name;
  if (!wanted.empty() && wanted.back() == '$') {
    wanted.remove_suffix(1);
  }
  for (const auto& sheet : book_.sheets) {
    if (sheet.Kind() != excel::SheetKind::Worksheet || !runtime::EqualsText(sheet.Name(), wanted)) {
      continue;
    }
    RowSet rows;
    const excel::CellBox box = sheet.ValueBox();
    if (box.IsEmpty()) {
      rows.fieldNames.push_back("F1");
      return rows;
    }
    for (int32_t c = box.left; c <= box.right; ++c) {
      const std::string header = excel::CellText(sheet.At(box.top, c));
      // Jet names a field without a header by its position: F1, F2, ...
      std::string field = header;
      if (field.empty()) {
        field.push_back('F');
        field.append(std::to_string(c - box.left + 1));
      }
      rows.fieldNames.push_back(std::move(field));
    }
    for (int32_t r = box.top + 1; r <= box.bottom; ++r) {
      std::vector<com::Variant> row;
      for (int32_t c = box.left; c <= box.right; ++c) {
        const com::Variant& v = sheet.At(r, c);
        row.push_back(excel::HoldsValue(v) ? v : com::Variant::Null());
      }
      rows.rows.push_back(std::move(row));
    }
    return rows;
  }
  throw DaoError(err::kObjectNotFound, name);
}

}  // namespace corvane::dao
