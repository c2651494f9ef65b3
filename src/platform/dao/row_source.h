// RowSource: what a DAO database is read from, behind the object model:
// the Jet reader (jet_file.h) for .mdb and .accdb files, the workbook reader
// for the "Excel 5.0" connect. A source lists its tables and queries and
// hands out the rows of one by name; it never runs anything but a read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/variant.h"

namespace corvane::dao {

// TableDef.Attributes bits.
inline constexpr int32_t dbSystemObject = static_cast<int32_t>(0x80000002);
inline constexpr int32_t dbHiddenObject = 1;
inline constexpr int32_t dbAttachedTable = 0x40000000;
inline constexpr int32_t dbAttachedODBC = 0x20000000;

// QueryDef.Type values.
inline constexpr int32_t dbQSelect = 0;
inline constexpr int32_t dbQCrosstab = 16;
inline constexpr int32_t dbQDelete = 32;
inline constexpr int32_t dbQUpdate = 48;
inline constexpr int32_t dbQAppend = 64;
inline constexpr int32_t dbQMakeTable = 80;
inline constexpr int32_t dbQDDL = 96;
inline constexpr int32_t dbQSQLPassThrough = 112;
inline constexpr int32_t dbQSetOperation = 128;

struct TableInfo {
  std::string name;
  int32_t attributes = 0;
};

struct QueryInfo {
  std::string name;
  int32_t type = dbQSelect;
};

struct RowSet {
  std::vector<std::string> fieldNames;
  std::vector<std::vector<com::Variant>> rows;
};

class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual std::vector<TableInfo> Tables() = 0;
  virtual std::vector<QueryInfo> Queries() = 0;
  // The rows of the table or query of that exact name (compared without
  // regard to case); raises the DAO error when it cannot be opened as rows.
  virtual RowSet OpenRows(std::string_view name) = 0;
};

using RowSourcePtr = std::shared_ptr<RowSource>;

}  // namespace corvane::dao
