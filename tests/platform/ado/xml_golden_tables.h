// The recordsets whose saved bytes are pinned by their FNV-1a hashes (see
// xml_stream_test.cpp): built from fixed seeds, so every build makes the
// same ones.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/recordset.h"

namespace corvane::ado::golden {

inline uint64_t Fnv1a(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// Values that test the escaping: every XML special character, line breaks,
// tabs, blanks at the ends, control characters, non-ASCII text.
inline std::string Tricky(std::mt19937& gen) {
  static const std::vector<std::string> pieces = {
      "a",      "Z",    " ",     "'",  "''",  "\"", "&", "&amp;", "<", ">", "]]>",
      "\r\n",   "\n",   "\r",    "\t", "é",   "ß",  "€", "日",    "😀", "=", "\xEF\xA3\xBF",
      "&#x27;", "\x01", "z:row", "/>", "\x1F"};
  std::uniform_int_distribution<size_t> len(0, 8), pick(0, pieces.size() - 1);
  std::string v;
  for (size_t n = len(gen); n > 0; --n)
    v += pieces[pick(gen)];
  return v;
}

// 64 text columns (odd header names among them), `rows` rows of tricky
// values, some Null.
inline RecordsetPtr TrickyTable(int rows) {
  std::mt19937 gen(11);
  std::vector<std::string> columns;
  for (int i = 0; i < 58; ++i)
    columns.push_back("Field" + std::to_string(i));
  for (const char* odd : {"First Name", "O'Brien & Co <x>", "Größe", "c0", "c59", "1st"})
    columns.push_back(odd);
  auto rs = Recordset::Create();
  for (const auto& c : columns)
    rs->Fields().Append(c, DataType::adVarChar, 1000);
  rs->Open();
  std::vector<com::Variant> values(columns.size());
  for (int r = 0; r < rows; ++r) {
    for (size_t c = 0; c < columns.size(); ++c)
      values[c] = (r + c) % 17 == 0 ? com::Variant::Null() : com::Variant(Tricky(gen));
    rs->AddNew(columns, values);
  }
  return rs;
}

}  // namespace corvane::ado::golden
