// Calendar arithmetic on day counts (civil-from-days after H. Hinnant's
// public-domain algorithms), shifted to the OLE epoch 1899-12-30.
#include "platform/runtime/calendar.h"

#include <cmath>

#include "platform/com/com_error.h"

namespace corvane::runtime::calendar {

namespace {

// Days from 1970-01-01 to 1899-12-30.
constexpr int64_t kOleEpochFromUnix = -25569;

// Converts between calendar dates, day counts and date serials. The two civil functions work in
// 400-year eras of 146097 days. Split takes a serial through DaySeconds and CivilFromDays to its
// fields; FromDaySeconds builds a serial from a day and seconds after carrying and a range check.
// Linear and FromLinear are inverses for callers that add time spans.
int64_t UnixDaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, which puts the leap day last:
  // 2000-02-29 becomes year 1999, doy 365.
  y -= m <= 2;
  // Division truncates toward zero, so the shift by 399 makes it round down: year -1 lands in era
  // -1 with yoe 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

int64_t DaysFromCivil(int year, int month, int day) {
  return UnixDaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
         kOleEpochFromUnix;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  int64_t z = days + kOleEpochFromUnix + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days so that the era's last day stays in its last year: for doe
  // 146096, (146096 - 100 + 4 - 1) / 365 is 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts from March, so 10 and 11 are January and February, which the next line moves into
  // the following year.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
  }
  // The month indexes the table directly, so callers must pass 1 to 12.
  return kDays[month - 1];
}

void DaySeconds(com::Date d, int64_t& day, int64_t& seconds) {
  const double whole = std::trunc(d.serial);
  const double fraction = std::fabs(d.serial - whole);
  day = static_cast<int64_t>(whole);
  seconds = static_cast<int64_t>(std::llround(fraction * kSecondsPerDay));
  // A fraction within half a second of midnight rounds up to 86400, which becomes second 0 of the
  // next day.
  if (seconds >= kSecondsPerDay) {
    seconds -= kSecondsPerDay;
    day += 1;
  }
  // -0.5 is 1899-12-30 12:00 as well as 0.5: the whole part "-0" is day 0.
}

Fields Split(com::Date d) {
  int64_t day = 0, seconds = 0;
  DaySeconds(d, day, seconds);
  Fields f;
  CivilFromDays(day, f.year, f.month, f.day);
  f.hour = static_cast<int>(seconds / 3600);
  f.minute = static_cast<int>(seconds / 60 % 60);
  f.second = static_cast<int>(seconds % 60);
  return f;
}

bool InRange(int64_t day) {
  static const int64_t kFirst = DaysFromCivil(kMinYear, 1, 1);
  static const int64_t kLast = DaysFromCivil(kMaxYear, 12, 31);
  return day >= kFirst && day <= kLast;
}

com::Date FromDaySeconds(int64_t day, int64_t seconds) {
  day += seconds / kSecondsPerDay;
  seconds %= kSecondsPerDay;
  // The remainder keeps the sign of its operand: day 5 with -1 seconds becomes day 4, second
  // 86399.
  if (seconds < 0) {
    seconds += kSecondsPerDay;
    day -= 1;
  }
  if (!InRange(day))
    throw com::ComError(com::err::kInvalidProcedureCall);
  const double time = static_cast<double>(seconds) / kSecondsPerDay;
  const auto whole = static_cast<double>(day);
  // Below day 0 the time is subtracted: day -1 with 21600 seconds gives -1.25.
  return com::Date{day >= 0 ? whole + time : whole - time};
}

// The serial -1.25 becomes -0.75, and FromLinear turns -0.75 back into -1.25.
double Linear(com::Date d) {
  const double whole = std::trunc(d.serial);
  return whole + std::fabs(d.serial - whole);
}

com::Date FromLinear(double days) {
  const double whole = std::floor(days);
  const double fraction = days - whole;
  return com::Date{whole >= 0 ? whole + fraction : whole - fraction};
}

// Adding 7 lifts a negative remainder: day -7 gives -1, then 6, and so returns 7.
int WeekdayOfDay(int64_t day) {
  // Day 0 (1899-12-30) was a Saturday.
  return static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
}

}  // namespace corvane::runtime::calendar
