// Reading and writing numbers in text, as VB's conversions do.
#include "platform/runtime/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/com/com_error.h"

namespace corvane::runtime::numbers {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Covers hex digits in either case; RadixValue and Parse narrow the result to their own base.
int DigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  // Larger than either radix in use, so RadixValue's one test `d >= radix` rejects non-digits as
  // well as digits too big for the base, such as 8 in octal.
  return 99;
}

// An empty separator must never match, or Parse would take one at every position. i may equal
// s.size() but not exceed it, since substr throws beyond the end.
bool StartsWith(std::string_view s, size_t i, std::string_view prefix) {
  return !prefix.empty() && s.substr(i, prefix.size()) == prefix;
}

}  // namespace

std::optional<double> RadixValue(std::string_view digits, int radix) {
  if (digits.empty())
    return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    const int d = DigitValue(c);
    if (d >= radix)
      return std::nullopt;
    value = value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
    // Checked after each digit, so value stays far below 64 bits and cannot wrap, however long the
    // literal is.
    if (value > 0xFFFFFFFFull)
      throw com::ComError(com::err::kOverflow);
  }
  // The value decides the width, not the number of digits: 8000 hex gives -32768, 0000FFFF gives
  // -1 and 10000 gives 65536.
  if (value <= 0xFFFF)
    return static_cast<double>(static_cast<int16_t>(value));
  return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

std::optional<double> Parse(std::string_view text, const Locale& locale) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsSpace(text[begin]))
    ++begin;
  while (end > begin && IsSpace(text[end - 1]))
    --end;
  const std::string_view s = text.substr(begin, end - begin);
  if (s.empty())
    return std::nullopt;

  if (s[0] == '&' && s.size() > 1) {
    const char kind = static_cast<char>(s[1] | 0x20);
    if (kind == 'h')
      return RadixValue(s.substr(2), 16);
    if (kind == 'o')
      return RadixValue(s.substr(2), 8);
    return std::nullopt;
  }

  std::string clean;  // the number in the C locale, for strtod
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-')
    clean += s[i++];
  bool digits = false;
  while (i < s.size()) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      clean += c;
      digits = true;
      ++i;
    } else if (digits && StartsWith(s, i, locale.thousandSeparator) &&
               i + locale.thousandSeparator.size() < s.size() &&
               DigitValue(s[i + locale.thousandSeparator.size()]) < 10) {
      // Group sizes are not checked: in en-US "1,2,3" reads as 123. A separator with no digit
      // after it ends the loop.
      i += locale.thousandSeparator.size();  // grouping between digits
    } else {
      break;
    }
  }
  if (StartsWith(s, i, locale.decimalSeparator)) {
    clean += '.';
    i += locale.decimalSeparator.size();
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      clean += s[i++];
      digits = true;
    }
  }
  // Digits on either side of the decimal separator are enough: "5." and ".5" pass, "." alone does
  // not.
  if (!digits)
    return std::nullopt;
  // VB also writes exponents with D, which strtod does not know, so "1D3" is passed on as "1e3".
  if (i < s.size() && ((s[i] | 0x20) == 'e' || (s[i] | 0x20) == 'd')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-'))
      exponent += s[j++];
    bool expDigits = false;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
      exponent += s[j++];
      expDigits = true;
    }
    if (!expDigits)
      return std::nullopt;
    clean += exponent;
    i = j;
  }
  if (i != s.size())
    return std::nullopt;
  const double value = std::strtod(clean.c_str(), nullptr);
  // strtod returns infinity for text such as "1e999".
  if (!std::isfinite(value))
    throw com::ComError(com::err::kOverflow);
  return value;
}

std::string FormatDouble(double value, int significantDigits, const Locale& locale) {
  if (value == 0)
    return "0";  // also for -0
  char buffer[64];
  // %G drops trailing zeros and switches to an exponent below 1E-4 or once the digits run out:
  // with 15 digits, 1e15 becomes "1E+15".
  std::snprintf(buffer, sizeof buffer, "%.*G", significantDigits, value);
  std::string out;
  for (const char* p = buffer; *p; ++p) {
    if (*p == '.')
      out += locale.decimalSeparator;
    else
      out += *p;
  }
  return out;
}

}  // namespace corvane::runtime::numbers
