// Helpers of the recordset tests: tables built from literal rows, and the
// values of one column read along a recordset's view.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"
#include "support/error_of.h"

namespace corvane::ado::testing {

using Cells = std::vector<std::optional<std::string>>;
inline constexpr std::nullopt_t kNull = std::nullopt;

// An open recordset of adVarChar columns holding the rows (nullopt: Null).
inline RecordsetPtr MakeTable(const std::vector<std::string>& columns,
                              const std::vector<Cells>& rows, int32_t size = 1000) {
  auto rs = Recordset::Create();
  for (const auto& c : columns)
    rs->Fields().Append(c, DataType::adVarChar, size);
  rs->Open();
  for (const auto& row : rows) {
    std::vector<std::string> names;
    std::vector<com::Variant> values;
    for (size_t i = 0; i < row.size(); ++i) {
      names.push_back(columns[i]);
      values.push_back(row[i] ? com::Variant(*row[i]) : com::Variant::Null());
    }
    rs->AddNew(names, values);
  }
  if (!rows.empty())
    rs->MoveFirst();
  return rs;
}

// The column's values along the view from its first row ("<null>" for Null).
inline std::vector<std::string> ColumnValues(Recordset& rs, const std::string& column) {
  std::vector<std::string> out;
  if (rs.RecordCount() == 0)
    return out;
  rs.MoveFirst();
  while (!rs.IsEOF()) {
    const com::Variant v = rs.Fields(column).Value();
    out.push_back(v.IsNull() ? "<null>" : *v.Get<std::string>());
    rs.MoveNext();
  }
  return out;
}

using test_support::ErrorOf;

// Every value of every row, in view order ("<null>" for Null).
inline std::vector<std::vector<std::string>> AllValues(Recordset& rs) {
  std::vector<std::vector<std::string>> rows;
  if (rs.RecordCount() == 0)
    return rows;
  rs.MoveFirst();
  while (!rs.IsEOF()) {
    std::vector<std::string> row;
    for (int32_t i = 0; i < rs.Fields().Count(); ++i) {
      const com::Variant v = rs.Fields(i).Value();
      row.push_back(v.IsNull() ? "<null>" : v.DebugString());
    }
    rows.push_back(row);
    rs.MoveNext();
  }
  return rows;
}

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(CORVANE_FIXTURES_DIR) / "ado" / name;
}

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace corvane::ado::testing
