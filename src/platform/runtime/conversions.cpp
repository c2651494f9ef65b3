// CStr, CLng, CInt, CDbl, CBool, CDate, IsDate, IsNumeric, Val, Int, Fix and
// TypeName with VB's rules.
#include "platform/runtime/conversions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/com/com_error.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/locale.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/text.h"

namespace corvane::runtime {

namespace {

// Converts Variants to VB's basic types, raising a ComError when a value does not fit. NumberOf is
// the shared numeric step: CDbl returns its result as it is, CLng and CInt pass it on to
// RoundedWhole, and CBool and CDate turn to it after their own checks. CStr goes from each type to
// text. Val scans raw text itself and does not consult CurrentLocale, unlike NumberOf, CStr and
// IsNumeric.
[[noreturn]] void Raise(int32_t number) {
  throw com::ComError(number);
}

// The value of a variant as a number, as VB's numeric conversions see it.
double NumberOf(const Variant& v) {
  switch (v.Type()) {
    case com::VarType::Empty:
      return 0;
    case com::VarType::Null:
      // Raise is [[noreturn]], so control cannot run on into the next case.
      Raise(com::err::kInvalidUseOfNull);
    case com::VarType::Boolean:
      // VB's True is -1, so CLng of True gives -1, not 1.
      return *v.Get<bool>() ? -1 : 0;
    case com::VarType::Integer:
      return *v.Get<int16_t>();
    case com::VarType::Long:
      return *v.Get<int32_t>();
    case com::VarType::Byte:
      return *v.Get<uint8_t>();
    case com::VarType::Single:
      return *v.Get<float>();
    case com::VarType::Double:
      return *v.Get<double>();
    case com::VarType::Currency:
      // Currency is a count of ten-thousandths: scaled 12345 is 1.2345.
      return static_cast<double>(v.Get<com::Currency>()->scaled) / 10000.0;
    case com::VarType::Date:
      return v.Get<com::Date>()->serial;
    case com::VarType::String: {
      const auto n = numbers::Parse(*v.Get<std::string>(), CurrentLocale());
      if (!n)
        Raise(com::err::kTypeMismatch);
      return *n;
    }
    case com::VarType::Object:
      if (v.IsNothing())
        Raise(com::err::kObjectVariableNotSet);
      Raise(com::err::kTypeMismatch);
    default:
      Raise(com::err::kTypeMismatch);
  }
}

// Banker's rounding to a whole number within [low, high], else error 6.
double RoundedWhole(double x, double low, double high) {
  // NaN compares false with both bounds, so without this test it would pass the range check and
  // reach the integer cast.
  if (std::isnan(x))
    Raise(com::err::kOverflow);
  const double r = std::nearbyint(x);  // the default rounding mode: half to even
  // The range is checked after rounding: for CInt, 32767.4 becomes 32767 and passes, while 32767.5
  // becomes 32768 and raises.
  if (r < low || r > high)
    Raise(com::err::kOverflow);
  return r;
}

bool IsValSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

std::string CStr(const Variant& v) {
  const Locale& locale = CurrentLocale();
  switch (v.Type()) {
    case com::VarType::Empty:
      return {};
    case com::VarType::Null:
      Raise(com::err::kInvalidUseOfNull);
    case com::VarType::Boolean:
      return *v.Get<bool>() ? "True" : "False";
    case com::VarType::Integer:
      return std::to_string(*v.Get<int16_t>());
    case com::VarType::Long:
      return std::to_string(*v.Get<int32_t>());
    case com::VarType::Byte:
      return std::to_string(*v.Get<uint8_t>());
    case com::VarType::Single:
      return numbers::FormatDouble(*v.Get<float>(), 7, locale);
    case com::VarType::Double:
      return numbers::FormatDouble(*v.Get<double>(), 15, locale);
    case com::VarType::Currency: {
      const int64_t scaled = v.Get<com::Currency>()->scaled;
      // Negating as unsigned also works for the lowest int64_t, whose magnitude does not fit in
      // int64_t.
      const uint64_t magnitude =
          scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
      std::string out;
      if (scaled < 0)
        out.push_back('-');
      out.append(std::to_string(magnitude / 10000));
      // Adding 10000 keeps the leading zeros: scaled 10500 leaves 500, which becomes "10500", then
      // "0500", and "05" once trailing zeros go, so the result is 1.05 with a point as separator.
      std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
      while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
      if (!fraction.empty())
        out.append(locale.decimalSeparator).append(fraction);
      return out;
    }
    case com::VarType::Date:
      return GeneralDate(*v.Get<com::Date>());
    case com::VarType::String:
      return *v.Get<std::string>();
    case com::VarType::Error:
      return "Error " + std::to_string(v.Get<com::ErrorValue>()->scode);
    case com::VarType::Object:
      if (v.IsNothing())
        Raise(com::err::kObjectVariableNotSet);
      Raise(com::err::kTypeMismatch);
    default:
      Raise(com::err::kTypeMismatch);
  }
}

int32_t CLng(const Variant& v) {
  // A Long is returned as it stands, with no trip through double.
  if (const auto* i = v.Get<int32_t>())
    return *i;
  return static_cast<int32_t>(RoundedWhole(NumberOf(v), std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
}

int16_t CInt(const Variant& v) {
  return static_cast<int16_t>(RoundedWhole(NumberOf(v), std::numeric_limits<int16_t>::min(),
                                           std::numeric_limits<int16_t>::max()));
}

double CDbl(const Variant& v) {
  return NumberOf(v);
}

bool CBool(const Variant& v) {
  if (const auto* s = v.Get<std::string>()) {
    // The words are tried first, without surrounding blanks; other text must parse as a number or
    // NumberOf raises a type mismatch.
    const std::string t = Trim(*s);
    if (EqualsText(t, "True"))
      return true;
    if (EqualsText(t, "False"))
      return false;
  }
  return NumberOf(v) != 0;
}

com::Date CDate(const Variant& v) {
  if (const auto* d = v.Get<com::Date>())
    return *d;
  // Text is read by ParseDate alone; when that fails it is not tried again as a numeric serial.
  if (const auto* s = v.Get<std::string>()) {
    const auto parsed = ParseDate(*s);
    if (!parsed)
      Raise(com::err::kTypeMismatch);
    return *parsed;
  }
  const double serial = NumberOf(v);
  // The size tests must come before the cast, because converting a double that int64_t cannot hold
  // is undefined. The bound of 3e6 lies just above the last day of year 9999, and InRange then
  // applies the exact limits.
  if (!std::isfinite(serial) || std::fabs(serial) > 3e6 ||
      !calendar::InRange(static_cast<int64_t>(std::trunc(serial))))
    Raise(com::err::kOverflow);
  return com::Date{serial};
}

bool IsDate(const Variant& v) {
  if (v.Type() == com::VarType::Date)
    return true;
  if (const auto* s = v.Get<std::string>())
    return ParseDate(*s).has_value();
  return false;
}

bool IsNumeric(const Variant& v) {
  switch (v.Type()) {
    case com::VarType::Empty:
    case com::VarType::Boolean:
    case com::VarType::Integer:
    case com::VarType::Long:
    case com::VarType::Byte:
    case com::VarType::Single:
    case com::VarType::Double:
    case com::VarType::Currency:
      return true;
    case com::VarType::String:
      // Parse can raise as well as return no value; a yes-or-no question has to turn both into
      // false.
      try {
        return numbers::Parse(*v.Get<std::string>(), CurrentLocale()).has_value();
      } catch (const com::ComError&) {
        return false;  // too large for a Double or a Long literal
      }
    // A Date ends up here and gives false, although NumberOf accepts one.
    default:
      return false;
  }
}

double Val(std::string_view text) {
  // Blanks, tabs and line feeds are dropped wherever they stand.
  std::string s;
  // Digits on both sides of a blank therefore join: "12 34" reads as 1234.
  for (char c : text) {
    if (!IsValSpace(c))
      s += c;
  }
  if (s.size() >= 2 && s[0] == '&') {
    // Setting bit 0x20 lower-cases an ASCII letter, so "&H" and "&h" are treated alike.
    const char kind = static_cast<char>(s[1] | 0x20);
    const int radix = kind == 'h' ? 16 : kind == 'o' ? 8 : 0;
    if (radix == 0)
      return 0;
    size_t n = 2;
    auto isDigit = [radix](char c) {
      if (radix == 8)
        return c >= '0' && c <= '7';
      return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    };
    // The scan stops at the first character that is no digit of the radix, so "&H1FZ" hands on
    // just "1F".
    while (n < s.size() && isDigit(s[n]))
      ++n;
    return numbers::RadixValue(std::string_view(s).substr(2, n - 2), radix).value_or(0);
  }
  // Only recognised characters are copied for strtod, which would otherwise accept forms such as
  // "inf" or "0x10"; here "0x10" stops at the x and gives 0.
  std::string clean;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-'))
    clean += s[i++];
  // One digit on either side of the point is enough: ".5" is a number, while "-" and "." give 0.
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    clean += s[i++];
    digits = true;
  }
  if (i < s.size() && s[i] == '.') {
    clean += s[i++];
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      clean += s[i++];
      digits = true;
    }
  }
  if (!digits)
    return 0;
  if (i < s.size() && ((s[i] | 0x20) == 'e' || (s[i] | 0x20) == 'd')) {
    size_t j = i + 1;
    // VB's "d" exponent is rewritten as "e", the letter strtod knows, so "1D3" gives 1000.
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-'))
      exponent += s[j++];
    const size_t first = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9')
      exponent += s[j++];
    // An exponent without digits is dropped whole: "2e+" reads as 2.
    if (j > first)
      clean += exponent;
  }
  const double value = std::strtod(clean.c_str(), nullptr);
  // strtod returns infinity when the number is too large, so "1e999" raises the overflow error.
  if (!std::isfinite(value))
    Raise(com::err::kOverflow);
  return value;
}

// Rounds toward minus infinity, while Fix drops the fraction: for -2.5, Int gives -3 and Fix gives
// -2.
double Int(double x) {
  return std::floor(x);
}
double Fix(double x) {
  return std::trunc(x);
}

std::string TypeName(const Variant& v) {
  switch (v.Type()) {
    case com::VarType::Empty:
      return "Empty";
    case com::VarType::Null:
      return "Null";
    case com::VarType::Integer:
      return "Integer";
    case com::VarType::Long:
      return "Long";
    case com::VarType::Single:
      return "Single";
    case com::VarType::Double:
      return "Double";
    case com::VarType::Currency:
      return "Currency";
    case com::VarType::Date:
      return "Date";
    case com::VarType::String:
      return "String";
    case com::VarType::Boolean:
      return "Boolean";
    case com::VarType::Byte:
      return "Byte";
    case com::VarType::Error:
      return "Error";
    case com::VarType::Object: {
      const auto object = v.AsObject();
      // An object reports its own class name, so the answer depends on its TypeName override; a
      // null pointer reads as "Nothing".
      return object ? object->TypeName() : "Nothing";
    }
    case com::VarType::Array:
      return "Variant()";
  }
  return "Unknown";
}

}  // namespace corvane::runtime
