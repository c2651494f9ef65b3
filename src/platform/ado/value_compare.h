// How the recordset compares values: text without regard to case (the
// runtime's text compare, with a fast path for ASCII that orders the same),
// numbers, Booleans (True = -1) and dates by value, Null before every value
// in an ascending sort and matching no comparison in a filter. Filter, Find
// and Sort all go through here, so they agree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/column.h"
#include "platform/ado/criteria.h"

namespace corvane::ado {

// Text comparison without regard to case: <0, 0, >0.
int CompareText(std::string_view a, std::string_view b);
bool EqualText(std::string_view a, std::string_view b);
// The folded form of a text: comparing two keys byte by byte orders them as
// CompareText does, and equal keys are equal texts. Also the key of
// case-insensitive name lookups.
std::string FoldedKey(std::string_view text);

// A sort key of one stored value.
struct SortValue {
  bool isNull = true;
  double number = 0;
  std::string text;  // folded, for text columns
};
SortValue MakeSortValue(const Column& column, CellBytes cell);
int CompareSortValues(const SortValue& a, const SortValue& b, bool textColumn);

// Criteria bound to a schema: names resolved, literals converted to the
// columns' types. Compile raises 3265 for an unknown name and 3001 for a
// value the column's type cannot take.
class CompiledCriteria {
 public:
  CompiledCriteria() = default;
  CompiledCriteria(const Criteria& criteria, const std::vector<Column>& columns,
                   std::string_view source);

  bool Empty() const { return groups_.empty(); }
  bool Matches(const Row& row) const;

 private:
  enum class LikeShape { Exact, Prefix, Contains, Any };
  struct Test {
    size_t column = 0;
    const Column* info = nullptr;
    CompareOp op = CompareOp::Equal;
    bool textual = true;
    std::string text;  // the literal text (LIKE: without its wildcards)
    double number = 0;
    LikeShape like = LikeShape::Exact;
  };
  bool Holds(const Test& t, const Row& row) const;

  std::vector<std::vector<Test>> groups_;
};

// Index of the column named `name` (case-insensitive), or -1.
int FindColumn(const std::vector<Column>& columns, std::string_view name);

}  // namespace corvane::ado
