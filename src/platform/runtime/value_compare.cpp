// CompareValues: VB's comparison rules between Variants.
#include "platform/runtime/value_compare.h"

#include <string>

#include "platform/com/com_error.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/locale.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/utf8.h"

namespace corvane::runtime {

namespace {

enum class Kind { Null, Empty, Number, Boolean, Date, Text };

// CompareValues sorts both sides with this before it looks at their values, so an object beside
// Null raises a type mismatch and does not yield Null.
Kind KindOf(const com::Variant& v) {
  switch (v.Type()) {
    case com::VarType::Null:
      return Kind::Null;
    case com::VarType::Empty:
      return Kind::Empty;
    case com::VarType::Boolean:
      return Kind::Boolean;
    case com::VarType::Date:
      return Kind::Date;
    case com::VarType::String:
      return Kind::Text;
    case com::VarType::Integer:
    case com::VarType::Long:
    case com::VarType::Single:
    case com::VarType::Double:
    case com::VarType::Currency:
    case com::VarType::Byte:
      return Kind::Number;
    default:
      throw com::ComError(com::err::kTypeMismatch);
  }
}

int Sign(double d) {
  return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// A number for ordering: dates by their continuous day count, so that dates
// before 1899-12-30 with a time still order correctly.
double OrderValue(const com::Variant& v) {
  if (const auto* d = v.Get<com::Date>())
    return calendar::Linear(*d);
  // A Boolean comes through here as -1 or 0, the same numbers TextAs gives for "True" and "False".
  return CDbl(v);
}

// A text read in the type of the value beside it; nullopt when it cannot be.
std::optional<double> TextAs(Kind kind, const std::string& text) {
  // Beside a date, a text is read as a date or not at all; it does not fall through to the number
  // reading.
  if (kind == Kind::Date) {
    const auto d = ParseDate(text);
    if (d)
      return calendar::Linear(*d);
    return std::nullopt;
  }
  // The two words are tried first, ignoring case and outer blanks. Other text goes on to be read
  // as a number.
  if (kind == Kind::Boolean) {
    const std::string t = Trim(text);
    if (EqualsText(t, "True"))
      return -1.0;
    if (EqualsText(t, "False"))
      return 0.0;
  }
  // A text the parser rejects with an error counts as unreadable, so comparing it gives an order
  // and raises nothing.
  try {
    const auto n = numbers::Parse(text, CurrentLocale());
    // Any nonzero number stands for True: "5" beside True becomes -1 and is equal to it.
    if (n && kind == Kind::Boolean)
      return *n != 0 ? -1.0 : 0.0;
    return n;
  } catch (const com::ComError&) {
    return std::nullopt;
  }
}

}  // namespace

int CompareText(std::string_view a, std::string_view b, Compare compare) {
  if (compare == Compare::Binary) {
    // UTF-8 byte order is code point order.
    const int c = a.compare(b);
    // compare() promises only a sign, so the result is brought to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  const auto ca = utf8::Decode(a).codes;
  const auto cb = utf8::Decode(b).codes;
  const size_t n = std::min(ca.size(), cb.size());
  for (size_t i = 0; i < n; ++i) {
    // Folding goes to upper case, which also decides the order against signs between the cases:
    // "a" folds to 0x41 and sorts before "_" (0x5F), while in binary compare it sorts after.
    const char32_t x = utf8::Fold(ca[i]);
    const char32_t y = utf8::Fold(cb[i]);
    if (x != y)
      return x < y ? -1 : 1;
  }
  // When one text begins with the other, the shorter sorts first: "ab" before "ABC".
  return ca.size() < cb.size() ? -1 : (ca.size() > cb.size() ? 1 : 0);
}

std::optional<int> CompareValues(const com::Variant& a, const com::Variant& b, Compare compare) {
  const Kind ka = KindOf(a);
  const Kind kb = KindOf(b);
  if (ka == Kind::Null || kb == Kind::Null)
    return std::nullopt;
  if (ka == Kind::Empty && kb == Kind::Empty)
    return 0;
  // Two texts are never read as numbers, so "10" sorts before "9".
  if (ka == Kind::Text && kb == Kind::Text)
    return CompareText(*a.Get<std::string>(), *b.Get<std::string>(), compare);
  if (ka == Kind::Text || kb == Kind::Text) {
    // The comparison is worked out as text against other value and negated when the text came
    // second. For 5 and "12", 12 - 5 gives 1, which is returned as -1.
    const bool textFirst = ka == Kind::Text;
    const com::Variant& text = textFirst ? a : b;
    const com::Variant& other = textFirst ? b : a;
    const Kind otherKind = textFirst ? kb : ka;
    if (otherKind == Kind::Empty) {
      const int c = CompareText(*text.Get<std::string>(), "", compare);
      return textFirst ? c : -c;
    }
    const auto read = TextAs(otherKind, *text.Get<std::string>());
    // A text that is no value of the other's type sorts after it.
    const int c = read ? Sign(*read - OrderValue(other)) : 1;
    return textFirst ? c : -c;
  }
  // What remains are numbers, Booleans, dates and Empty, all compared on one number scale, so
  // Empty equals both 0 and False.
  const double x = ka == Kind::Empty ? 0.0 : OrderValue(a);
  const double y = kb == Kind::Empty ? 0.0 : OrderValue(b);
  // There is no tolerance: the Doubles 0.1 + 0.2 and 0.3 differ, and the sum sorts after.
  return Sign(x - y);
}

// A false result does not prove two different values, since either may be Null.
bool ValuesEqual(const com::Variant& a, const com::Variant& b, Compare compare) {
  const auto c = CompareValues(a, b, compare);
  return c.has_value() && *c == 0;
}

}  // namespace corvane::runtime
