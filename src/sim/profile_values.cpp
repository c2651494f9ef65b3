// Checks of a profile description's values.
#include "sim/profile_values.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "platform/runtime/dates.h"

namespace corvane::sim {
namespace {

// `count` digits at `at` as a number; nullopt unless they are all digits.
std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
  // The length is checked before any character is read, so a text that is too short gives nullopt
  // instead of a read past its end.
  if (at + count > text.size())
    return std::nullopt;
  int n = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9')
      return std::nullopt;
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

// Century years are leap only when 400 divides them: 2000 is, 1900 is not.
bool IsLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table, so it must already be known to lie in 1 to 12.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::optional<double> ParseIsoDate(std::string_view s) {
  // yyyy-mm-dd, then optionally [ T]hh:mm, then optionally :ss.
  if (s.size() != 10 && s.size() != 16 && s.size() != 19)
    return std::nullopt;
  auto y = Digits(s, 0, 4), mo = Digits(s, 5, 2), d = Digits(s, 8, 2);
  if (!y || !mo || !d || s[4] != '-' || s[7] != '-')
    return std::nullopt;
  int h = 0, mi = 0, se = 0;
  // Length alone tells which parts are present: 16 characters add hours and minutes, 19 add
  // seconds as well. Parts left out stay 0, so a bare date means midnight.
  if (s.size() >= 16) {
    auto hh = Digits(s, 11, 2), mm = Digits(s, 14, 2);
    if ((s[10] != ' ' && s[10] != 'T') || !hh || !mm || s[13] != ':')
      return std::nullopt;
    h = *hh;
    mi = *mm;
  }
  if (s.size() == 19) {
    auto ss = Digits(s, 17, 2);
    if (s[16] != ':' || !ss)
      return std::nullopt;
    se = *ss;
  }
  // The month's range is tested before DaysInMonth uses it, and the short-circuit keeps that
  // order. 2024-02-29 passes, 2023-02-29 does not. Hours, minutes and seconds need no lower bound
  // because Digits cannot return a negative number.
  if (*y < kFirstYear || *y > kLastYear || *mo < 1 || *mo > 12 || *d < 1 ||
      *d > DaysInMonth(*y, *mo) || h > 23 || mi > 59 || se > 59)
    return std::nullopt;
  return runtime::DateTimeSerial(*y, *mo, *d, h, mi, se).serial;
}

// Each point must close a run of digits, and the text must end in one. "11.0" passes; "11" has no
// point, "11." ends without digits, and "11..0" meets its second point with no digits counted.
bool IsOutlookVersion(std::string_view text) {
  int parts = 0;
  size_t digits = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
      continue;
    }
    if (c != '.' || digits == 0)
      return false;
    ++parts;
    digits = 0;
  }
  return digits > 0 && parts >= 1;
}

std::optional<int32_t> Int32Of(const nlohmann::json& value) {
  if (!value.is_number_integer())
    return std::nullopt;
  // Unsigned values are compared as unsigned, since one above the int64 range would turn negative
  // if read as int64 and could slip past the upper bound.
  if (value.is_number_unsigned()) {
    const auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return std::nullopt;
    return static_cast<int32_t>(u);
  }
  const auto n = value.get<int64_t>();
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(n);
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

bool HasControlCharacter(std::string_view text) {
  for (char c : text) {
    // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would count as
    // below 0x20 without this cast.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F)
      return true;
  }
  return false;
}

}  // namespace corvane::sim
