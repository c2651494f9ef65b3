// Comparison of stored values with each other and with criteria literals.
#include "platform/ado/value_compare.h"

#include <cstdlib>
#include <cstring>

#include "platform/ado/ado_errors.h"
#include "platform/com/com_error.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/runtime/value_compare.h"

namespace corvane::ado {

namespace {

// Compares stored cells with each other for sorting and with criteria literals for filtering. Both
// paths turn non-text cells into doubles through NumberOf, so values of different types order on
// one scale; text is compared without regard to case, by a byte loop when it is all ASCII and by
// the runtime otherwise. CompiledCriteria resolves column names and converts literals once, in its
// constructor, so that Matches only has to test cells row by row. Bad names and literals therefore
// raise an error before a row is looked at.
bool IsAscii(std::string_view s) {
  // The bytes must be unsigned here: where char is signed, a byte from 0x80 up would be negative
  // and pass as ASCII.
  for (unsigned char c : s) {
    if (c >= 0x80)
      return false;
  }
  return true;
}

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

double NumberOf(const Column& column, std::string_view b) {
  const com::Variant v = FromStorage(column, b);
  if (const auto* d = v.Get<com::Date>())
    return d->serial;
  // Currency is held as an integer scaled by 10000, so 12500 becomes 1.25 and compares directly
  // with a literal 1.25.
  if (const auto* c = v.Get<com::Currency>())
    return static_cast<double>(c->scaled) / 10000.0;
  // Booleans order as VB's values: True (-1) before False (0).
  if (const auto* x = v.Get<bool>())
    return *x ? -1.0 : 0.0;
  if (const auto* x = v.Get<uint8_t>())
    return *x;
  if (const auto* x = v.Get<int16_t>())
    return *x;
  if (const auto* x = v.Get<int32_t>())
    return *x;
  if (const auto* x = v.Get<float>())
    return *x;
  if (const auto* x = v.Get<double>())
    return *x;
  return 0;
}

// Whether `text` starts with / contains / equals `literal`, without regard to case.
bool StartsWithText(std::string_view text, std::string_view literal) {
  // Cutting by bytes is right only because each ASCII character is one byte. Other text is cut by
  // characters with Left, so that a multi-byte character is not split.
  if (IsAscii(text) && IsAscii(literal)) {
    if (literal.size() > text.size())
      return false;
    return EqualText(text.substr(0, literal.size()), literal);
  }
  return EqualText(runtime::Left(text, runtime::Len(literal)), literal);
}

bool ContainsText(std::string_view text, std::string_view literal) {
  if (literal.empty())
    return true;
  return runtime::InStr(text, literal, runtime::Compare::Text) > 0;
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      const char x = UpperAscii(a[i]);
      const char y = UpperAscii(b[i]);
      if (x != y)
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    // When one text begins with the other, the shorter comes first: "AB" sorts before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  }
  return runtime::CompareText(a, b, runtime::Compare::Text);
}

bool EqualText(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) {
    if (a.size() != b.size())
      return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (UpperAscii(a[i]) != UpperAscii(b[i]))
        return false;
    }
    return true;
  }
  return runtime::EqualsText(a, b);
}

std::string FoldedKey(std::string_view text) {
  if (IsAscii(text)) {
    std::string out(text);
    for (char& c : out)
      c = UpperAscii(c);
    return out;
  }
  return runtime::UCase(text);
}

SortValue MakeSortValue(const Column& column, CellBytes cell) {
  SortValue v;
  if (!cell)
    return v;
  v.isNull = false;
  if (IsTextType(column.type)) {
    v.text = FoldedKey(*cell);
  } else {
    v.number = NumberOf(column, *cell);
  }
  return v;
}

int CompareSortValues(const SortValue& a, const SortValue& b, bool textColumn) {
  // Two Nulls are equal, which a consistent sort order needs; a single Null comes first.
  if (a.isNull || b.isNull)
    return a.isNull == b.isNull ? 0 : (a.isNull ? -1 : 1);
  if (textColumn) {
    // textColumn must agree with the column type given to MakeSortValue, since that filled only
    // one of text and number. The keys are already folded, so a plain byte compare is enough.
    const int c = a.text.compare(b.text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
}

int FindColumn(const std::vector<Column>& columns, std::string_view name) {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (EqualText(columns[i].name, name))
      return static_cast<int>(i);
  }
  return -1;
}

CompiledCriteria::CompiledCriteria(const Criteria& criteria, const std::vector<Column>& columns,
                                   std::string_view source) {
  for (const auto& group : criteria.anyOf) {
    std::vector<Test> tests;
    for (const auto& c : group) {
      const int index = FindColumn(columns, c.column);
      if (index < 0)
        RaiseAdo(adoerr::kItemNotFound, source, "(field '" + c.column + "')");
      Test t;
      t.column = static_cast<size_t>(index);
      // Points into the caller's vector, so the columns must outlive these criteria and must not
      // be moved or reallocated.
      t.info = &columns[t.column];
      t.op = c.op;
      t.textual = IsTextType(t.info->type) || c.op == CompareOp::Like;
      if (t.textual) {
        t.text = c.value.text;
        if (c.op == CompareOp::Like) {
          if (!LikePatternSupported(c.value.text)) {
            RaiseAdo(adoerr::kArgumentsWrongType, source,
                     "(a LIKE pattern may have a wildcard only at its end or at both ends: '" +
                         c.value.text + "')");
          }
          std::string p = c.value.text;
          const auto wild = [](char ch) { return ch == '*' || ch == '%'; };
          const bool tail = !p.empty() && wild(p.back());
          if (tail)
            p.pop_back();
          // A leading wildcard counts only together with a trailing one. "ab*" becomes Prefix
          // "ab", "*ab*" becomes Contains "ab", and "ab" stays Exact. Both "*" and "**" leave
          // nothing after stripping and become Any.
          const bool head = tail && !p.empty() && wild(p.front());
          if (head)
            p.erase(0, 1);
          t.like = head ? LikeShape::Contains : (tail ? LikeShape::Prefix : LikeShape::Exact);
          if (tail && p.empty())
            t.like = LikeShape::Any;
          t.text = p;
        }
      } else {
        try {
          switch (c.value.kind) {
            case Literal::Kind::Number:
              t.number = std::strtod(c.value.text.c_str(), nullptr);
              break;
            case Literal::Kind::Date: {
              const auto d = runtime::ParseDate(c.value.text);
              if (!d) {
                RaiseAdo(adoerr::kArgumentsWrongType, source,
                         "(#" + c.value.text + "# is not a date)");
              }
              t.number = d->serial;
              break;
            }
            case Literal::Kind::Text: {
              Column probe = *t.info;
              // Converts the text to the column's storage form and reads it back with NumberOf,
              // the same way cells are read, so that both sides of the comparison are on the same
              // scale.
              const auto stored = ToStorage(probe, com::Variant(c.value.text));
              t.number = stored ? NumberOf(probe, *stored) : 0;
              break;
            }
          }
        } catch (const com::ComError& e) {
          // Errors that already carry this number, such as the one for a bad date, keep their own
          // message. Other conversion errors are replaced by one that names the value and the
          // field.
          if (e.Number() == adoerr::kArgumentsWrongType)
            throw;
          RaiseAdo(adoerr::kArgumentsWrongType, source,
                   "(the value '" + c.value.text + "' does not suit field '" + t.info->name + "')");
        }
      }
      tests.push_back(std::move(t));
    }
    groups_.push_back(std::move(tests));
  }
}

bool CompiledCriteria::Holds(const Test& t, const Row& row) const {
  const CellBytes cell = row.Cell(t.column);
  // Null fails every test, NotEqual and LIKE "*" included, so this must come before the operators
  // are looked at.
  if (!cell)
    return false;
  int c = 0;
  if (t.textual) {
    const bool isText = IsTextType(t.info->type);
    std::string converted;
    std::string_view text = *cell;
    if (!isText) {
      // LIKE on a number or date column works on the value's text form, which is built anew for
      // each row.
      converted = StorageText(*t.info, *cell);
      text = converted;
    }
    if (t.op == CompareOp::Like) {
      switch (t.like) {
        case LikeShape::Any:
          return true;
        case LikeShape::Exact:
          return EqualText(text, t.text);
        case LikeShape::Prefix:
          return StartsWithText(text, t.text);
        case LikeShape::Contains:
          return ContainsText(text, t.text);
      }
    }
    if (t.op == CompareOp::Equal)
      return EqualText(text, t.text);
    if (t.op == CompareOp::NotEqual)
      return !EqualText(text, t.text);
    c = CompareText(text, t.text);
  } else {
    const double v = NumberOf(*t.info, *cell);
    c = v < t.number ? -1 : (v > t.number ? 1 : 0);
  }
  switch (t.op) {
    case CompareOp::Equal:
      return c == 0;
    case CompareOp::NotEqual:
      return c != 0;
    case CompareOp::Less:
      return c < 0;
    case CompareOp::Greater:
      return c > 0;
    case CompareOp::LessOrEqual:
      return c <= 0;
    case CompareOp::GreaterOrEqual:
      return c >= 0;
    case CompareOp::Like:
      return false;
  }
  return false;
}

bool CompiledCriteria::Matches(const Row& row) const {
  for (const auto& group : groups_) {
    bool all = true;
    for (const auto& t : group) {
      if (!Holds(t, row)) {
        all = false;
        break;
      }
    }
    if (all)
      return true;
  }
  // A row matches when all tests of at least one group hold. Without groups there is no condition,
  // so every row matches; with groups, coming here means that none held.
  return groups_.empty();
}

}  // namespace corvane::ado
