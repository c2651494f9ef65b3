// Filter, Find and Sort criteria: their structured form and the parser of
// ADO's criteria strings.
//
// A criteria string is clauses "name op value" joined by AND and OR, with
// parentheses. Names are bare or in square brackets (needed for blanks);
// operators are =, <>, <, >, <=, >= and LIKE; values are 'text' (an
// apostrophe inside doubled), #date# or a number. As ADO allows, the whole is
// an OR of AND-groups: a group joined by OR cannot be joined to another
// clause by AND. LIKE patterns may have a wildcard (* or %) at the end or at
// both ends only. Keywords and names compare without regard to case.
//
// Callers that build criteria from user text or file headers use the
// structured form (Condition, Criteria, SortKey) directly, so that nothing in
// the text can change what the criterion means.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::ado {

enum class CompareOp { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, Like };

// "=", "<>", ..., "LIKE".
std::string_view CompareOpText(CompareOp op);

struct Literal {
  enum class Kind { Text, Number, Date };
  Kind kind = Kind::Text;
  std::string text;  // the text, the number as written, or the date between the #s

  static Literal Of(std::string text) { return {Kind::Text, std::move(text)}; }
  friend bool operator==(const Literal&, const Literal&) = default;
};

struct Condition {
  std::string column;
  CompareOp op = CompareOp::Equal;
  Literal value;
  friend bool operator==(const Condition&, const Condition&) = default;
};

// An OR of groups; each group is an AND of conditions. No groups: no filter.
struct Criteria {
  std::vector<std::vector<Condition>> anyOf;

  bool Empty() const { return anyOf.empty(); }
  // One condition.
  static Criteria Where(Condition c) { return Criteria{{{std::move(c)}}}; }
  // All of the conditions.
  static Criteria AllOf(std::vector<Condition> cs) { return Criteria{{std::move(cs)}}; }
  friend bool operator==(const Criteria&, const Criteria&) = default;
};

struct SortKey {
  std::string column;
  bool descending = false;
  friend bool operator==(const SortKey&, const SortKey&) = default;
};

// A criteria or sort string that cannot be read; `position` is the 1-based
// character where reading stopped.
class CriteriaError : public std::runtime_error {
 public:
  CriteriaError(const std::string& message, size_t position)
      : std::runtime_error(message), position_(position) {}
  size_t Position() const { return position_; }

 private:
  size_t position_;
};

// True when a LIKE pattern has its wildcards (* or %) only where the
// recordset can search with them: at its end, or at both ends. A pattern
// with a wildcard anywhere else cannot be searched; a criterion holding one
// raises 3001, in text and in structured form alike.
bool LikePatternSupported(std::string_view pattern);

// Parses a Filter or Find string. "" (or blanks only) gives empty criteria.
Criteria ParseCriteria(std::string_view text);
// Parses a Sort string ("a, [b c] DESC"). "" gives no keys.
std::vector<SortKey> ParseSort(std::string_view text);

// The criteria written back as a string that ParseCriteria reads as the same
// criteria (names bracketed, apostrophes doubled).
std::string FormatCriteria(const Criteria& criteria);
std::string FormatSort(const std::vector<SortKey>& keys);

}  // namespace corvane::ado
