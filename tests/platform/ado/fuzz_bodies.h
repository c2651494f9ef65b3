// The checks the fuzz targets run on each input, shared with the test that
// replays the inputs the fuzzers once found failing. Each returns normally
// for an input handled well (read, or refused with a clear error) and
// aborts when a property is broken.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ado/charsets.h"
#include "platform/ado/criteria.h"
#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"

namespace corvane::ado::fuzz {

[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

inline std::string Snapshot(Recordset& rs) {
  std::string out;
  for (int32_t i = 0; i < rs.Fields().Count(); ++i)
    out += rs.Fields(i).Name() + "|";
  if (rs.RecordCount() == 0)
    return out;
  rs.MoveFirst();
  while (!rs.IsEOF()) {
    for (int32_t i = 0; i < rs.Fields().Count(); ++i)
      out += rs.Fields(i).Value().DebugString() + "|";
    out += "\n";
    rs.MoveNext();
  }
  return out;
}

// The XML reader: a document either opens or raises ComError leaving the
// recordset closed; what opens saves and reopens to the same table.
// The fast row reader agrees with the parser: both refuse, or both read
// the same table.
inline void CheckFastRowsAgree(const std::string& text) {
  std::optional<std::string> parsed;
  {
    ScopedFastRows parserOnly(false);
    auto rs = Recordset::Create();
    try {
      rs->OpenXml(text);
      parsed = Snapshot(*rs);
    } catch (const com::ComError&) {
    }
  }
  std::optional<std::string> fast;
  auto rs = Recordset::Create();
  try {
    rs->OpenXml(text);
    fast = Snapshot(*rs);
  } catch (const com::ComError&) {
  }
  if (parsed != fast)
    Broken(parsed ? (fast ? "the fast row reader read another table"
                          : "the fast row reader refused a document")
                  : "the fast row reader read a document the parser refuses");
}

inline void CheckXml(std::string_view bytes) {
  const auto text = DecodeXmlBytes(bytes);
  if (!text)
    return;
  CheckFastRowsAgree(*text);
  auto rs = Recordset::Create();
  try {
    rs->OpenXml(*text);
  } catch (const com::ComError&) {
    if (rs->State() != adStateClosed)
      Broken("a refused document left the recordset open");
    return;
  }
  const std::string first = Snapshot(*rs);
  const std::string saved = rs->SaveXml();
  auto back = Recordset::Create();
  try {
    back->OpenXml(saved);
  } catch (const com::ComError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    Broken("what we wrote does not open");
  }
  if (Snapshot(*back) != first)
    Broken("the round trip changed the table");
}

// The criteria parser: a string either parses or raises CriteriaError;
// what parses prints back to the same criteria; applying it to a recordset
// raises only ComError.
inline void CheckCriteria(std::string_view text) {
  Criteria parsed;
  try {
    parsed = ParseCriteria(text);
  } catch (const CriteriaError&) {
    parsed = {};
  }
  if (!parsed.Empty()) {
    Criteria again;
    try {
      again = ParseCriteria(FormatCriteria(parsed));
    } catch (const CriteriaError&) {
      Broken("printed criteria do not parse");
    }
    if (!(again == parsed))
      Broken("printed criteria parse differently");
  }
  try {
    ParseSort(text);
  } catch (const CriteriaError&) {
  }
  auto rs = Recordset::Create();
  rs->Fields().Append("a", DataType::adVarChar, 20);
  rs->Fields().Append("n", DataType::adInteger, 4);
  rs->Fields().Append("b", DataType::adBoolean, 2);
  rs->Fields().Append("d", DataType::adDate, 8);
  rs->Open();
  rs->AddNew(com::Variant("a"), com::Variant("x"));
  rs->AddNew(com::Variant("n"), com::Variant(int32_t{7}));
  const std::string s(text);
  try {
    rs->SetFilter(s);
  } catch (const com::ComError&) {
  }
  try {
    rs->SetSort(s);
  } catch (const com::ComError&) {
  }
  try {
    rs->Find(s);
  } catch (const com::ComError&) {
  }
}

}  // namespace corvane::ado::fuzz
