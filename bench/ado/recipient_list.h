// The recipient list at its largest, for the recordset benchmarks: 100,000
// rows of 64 text columns (61 contact fields and the three flags), with
// short texts like a contact's.
#pragma once

#include <string>
#include <vector>

#include "platform/ado/recordset.h"

namespace corvane::ado::bench {

inline constexpr int kRows = 100000;
inline constexpr int kFields = 61;

inline std::vector<std::string> ColumnNames() {
  std::vector<std::string> names;
  names.push_back("strName");
  names.push_back("EMail1Address");
  for (int i = 2; i < kFields; ++i)
    names.push_back("Field" + std::to_string(i));
  names.push_back("Orvath_CRV_Duplicates");
  names.push_back("Orvath_CRV_DoNotSendTo");
  names.push_back("Orvath_CRV_Ticked");
  return names;
}

// The values of row r: short texts like a contact's, every 50th address
// shared with another row, the flags "True" or "False".
inline std::vector<com::Variant> RowValues(int r, size_t& textBytes) {
  std::vector<com::Variant> v;
  v.reserve(kFields + 3);
  auto add = [&](std::string s) {
    textBytes += s.size();
    v.emplace_back(std::move(s));
  };
  add("Name " + std::to_string((r * 7919) % kRows));
  add("user" + std::to_string(r % 50 == 0 ? r / 50 : r) + "@example.com");
  for (int i = 2; i < kFields; ++i)
    add("v" + std::to_string(i) + "-" + std::to_string(r % 1000));
  add(r % 50 == 1 ? "True" : "False");
  add(r % 10 == 0 ? "True" : "False");
  add(r % 3 == 0 ? "False" : "True");
  return v;
}

inline RecordsetPtr EmptyList() {
  auto rs = Recordset::Create();
  for (const auto& n : ColumnNames())
    rs->Fields().Append(n, DataType::adVarChar, 1000);
  rs->Open();
  return rs;
}

// The whole list, built row by row.
inline RecordsetPtr FullList() {
  auto rs = EmptyList();
  const auto names = ColumnNames();
  size_t textBytes = 0;
  for (int r = 0; r < kRows; ++r)
    rs->AddNew(names, RowValues(r, textBytes));
  return rs;
}

}  // namespace corvane::ado::bench
