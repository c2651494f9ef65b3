// Fuzzes the saved-query runner with any text as a query's criteria (and,
// from the first line, its first output field) over a small fixed table;
// the only acceptable failure is the DAO error it raises.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/com/com_error.h"
#include "platform/dao/query_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using corvane::com::Variant;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t newline = text.find('\n');
  const std::string column = newline == std::string::npos ? "T.Name" : text.substr(0, newline);
  const std::string where = newline == std::string::npos ? text : text.substr(newline + 1);
  corvane::dao::RowSet table;
  table.fieldNames = {"Name", "Age", "Active"};
  table.rows = {{Variant("Ann"), Variant(int32_t{30}), Variant(true)},
                {Variant::Null(), Variant(2.5), Variant(false)},
                {Variant("bob"), Variant::Null(), Variant(true)}};
  const std::vector<corvane::dao::QueryDefinitionRow> definition = {
      {1, 1, "", "", ""},    {5, 0, "T", "A", ""},    {6, 0, "", "", column},
      {8, 0, "", "", where}, {11, 0, "D", "", "Age"},
  };
  try {
    (void)corvane::dao::RunSavedQuery("fuzz", definition, [&](std::string_view) { return table; });
  } catch (const corvane::com::ComError&) {
  }
  return 0;
}
