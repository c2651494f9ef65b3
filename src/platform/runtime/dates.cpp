// DateSerial, DateAdd, DateDiff and the calendar fields of a date.
#include "platform/runtime/dates.h"

#include <cmath>

#include "platform/com/com_error.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/text.h"

namespace corvane::runtime {

namespace {

[[noreturn]] void InvalidCall() {
  throw com::ComError(com::err::kInvalidProcedureCall);
}

// Rounds toward minus infinity, where C++ division rounds toward zero: FloorDiv(-1, 12) is -1, not
// 0. Month arithmetic needs this to step back into the previous year.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0)))
    --q;
  return q;
}

// VB's window for two-digit years.
int64_t WindowYear(int64_t year) {
  // This window is fixed: 29 becomes 2029 and 30 becomes 1930. ParseDate uses the locale's limit
  // instead, so the two can disagree.
  if (year >= 0 && year <= 29)
    return year + 2000;
  if (year >= 30 && year <= 99)
    return year + 1900;
  return year;
}

// Months outside 1 to 12 carry into the year: month 14 of 2025 is February 2026, and month 0 is
// December 2024. The day is added as an offset from the first of the month, so day 0 of March 2025
// is February 28.
int64_t DayOf(int64_t year, int64_t month, int64_t day) {
  year += FloorDiv(month - 1, 12);
  month = month - 1 - FloorDiv(month - 1, 12) * 12 + 1;
  if (year < calendar::kMinYear || year > calendar::kMaxYear)
    InvalidCall();
  return calendar::DaysFromCivil(static_cast<int>(year), static_cast<int>(month), 1) + day - 1;
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Case does not matter. "m" is the month and "n" the minute; an unknown name raises the invalid
// call error.
Interval ParseInterval(std::string_view text) {
  const std::string i = LCase(text);
  if (i == "yyyy")
    return Interval::Year;
  if (i == "q")
    return Interval::Quarter;
  if (i == "m")
    return Interval::Month;
  if (i == "y")
    return Interval::DayOfYear;
  if (i == "d")
    return Interval::Day;
  if (i == "w")
    return Interval::Weekday;
  if (i == "ww")
    return Interval::Week;
  if (i == "h")
    return Interval::Hour;
  if (i == "n")
    return Interval::Minute;
  if (i == "s")
    return Interval::Second;
  InvalidCall();
}

// Counts months from year 0, so a negative step borrows from the year correctly. A day the target
// month lacks is cut to its last one: January 31, 2025 plus one month is February 28. The time of
// day is kept.
Date AddMonths(Date d, int64_t months) {
  int64_t day = 0, seconds = 0;
  calendar::DaySeconds(d, day, seconds);
  const calendar::Fields f = calendar::Split(d);
  const int64_t total = static_cast<int64_t>(f.year) * 12 + (f.month - 1) + months;
  const int64_t year = FloorDiv(total, 12);
  const int month = static_cast<int>(total - year * 12 + 1);
  if (year < calendar::kMinYear || year > calendar::kMaxYear)
    InvalidCall();
  const int dayOfMonth = std::min(f.day, calendar::DaysInMonth(static_cast<int>(year), month));
  return calendar::FromDaySeconds(
      calendar::DaysFromCivil(static_cast<int>(year), month, dayOfMonth), seconds);
}

}  // namespace

Date DateSerial(int year, int month, int day) {
  return calendar::FromDaySeconds(DayOf(WindowYear(year), month, day), 0);
}

Date TimeSerial(int hour, int minute, int second) {
  // Widened before multiplying so that large arguments cannot overflow an int. The sum is not
  // reduced to one day: hour 25 passes on 90000 seconds.
  const int64_t total = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
  return calendar::FromDaySeconds(0, total);
}

Date DateTimeSerial(int year, int month, int day, int hour, int minute, int second) {
  const int64_t total = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
  return calendar::FromDaySeconds(DayOf(WindowYear(year), month, day), total);
}

int Year(Date d) {
  return calendar::Split(d).year;
}
int Month(Date d) {
  return calendar::Split(d).month;
}
int Day(Date d) {
  return calendar::Split(d).day;
}
int Hour(Date d) {
  return calendar::Split(d).hour;
}
int Minute(Date d) {
  return calendar::Split(d).minute;
}
int Second(Date d) {
  return calendar::Split(d).second;
}

int Weekday(Date d, int firstDayOfWeek) {
  if (firstDayOfWeek < 0 || firstDayOfWeek > 7)
    InvalidCall();
  if (firstDayOfWeek == 0)
    firstDayOfWeek = 1;
  int64_t day = 0, seconds = 0;
  calendar::DaySeconds(d, day, seconds);
  // Adding 7 keeps the dividend positive. For a Wednesday (4) in weeks that begin on Monday (2),
  // (4 - 2 + 7) % 7 + 1 gives 3.
  return (calendar::WeekdayOfDay(day) - firstDayOfWeek + 7) % 7 + 1;
}

Date DateAdd(std::string_view interval, double number, Date d) {
  const Interval which = ParseInterval(interval);
  // The limit keeps the cast to int64_t defined and leaves room for the multiplications below, of
  // which the largest is by 3600.
  if (!std::isfinite(number) || std::fabs(number) > 1e12)
    InvalidCall();
  // Drops the fraction toward zero: 1.9 adds 1 and -1.9 subtracts 1.
  const auto n = static_cast<int64_t>(std::trunc(number));
  int64_t day = 0, seconds = 0;
  calendar::DaySeconds(d, day, seconds);
  switch (which) {
    case Interval::Year:
      return AddMonths(d, n * 12);
    case Interval::Quarter:
      return AddMonths(d, n * 3);
    case Interval::Month:
      return AddMonths(d, n);
    case Interval::DayOfYear:
    case Interval::Day:
    // "w" adds plain calendar days, the same as "d" and "y".
    case Interval::Weekday:
      return calendar::FromDaySeconds(day + n, seconds);
    case Interval::Week:
      return calendar::FromDaySeconds(day + n * 7, seconds);
    case Interval::Hour:
      return calendar::FromDaySeconds(day, seconds + n * 3600);
    case Interval::Minute:
      return calendar::FromDaySeconds(day, seconds + n * 60);
    case Interval::Second:
      return calendar::FromDaySeconds(day, seconds + n);
  }
  InvalidCall();
}

// Positive when b is the later date. Apart from "w", it counts the calendar or clock boundaries
// crossed, not the time elapsed: December 31 to January 1 is one year by "yyyy".
int64_t DateDiff(std::string_view interval, Date a, Date b) {
  const Interval which = ParseInterval(interval);
  int64_t dayA = 0, secA = 0, dayB = 0, secB = 0;
  calendar::DaySeconds(a, dayA, secA);
  calendar::DaySeconds(b, dayB, secB);
  const calendar::Fields fa = calendar::Split(a);
  const calendar::Fields fb = calendar::Split(b);
  switch (which) {
    case Interval::Year:
      return fb.year - fa.year;
    case Interval::Quarter:
      return (int64_t{fb.year} * 4 + (fb.month - 1) / 3) -
             (int64_t{fa.year} * 4 + (fa.month - 1) / 3);
    case Interval::Month:
      return (int64_t{fb.year} * 12 + fb.month) - (int64_t{fa.year} * 12 + fa.month);
    case Interval::DayOfYear:
    case Interval::Day:
      return dayB - dayA;
    case Interval::Weekday:
      // Counts full spans of seven days, so Wednesday to the next Monday gives 0 here but 1 for
      // "ww", because a Sunday lies between.
      return (dayB - dayA) / 7;
    case Interval::Week: {
      // Sundays crossed: compare the Sundays that begin each date's week.
      const int64_t weekA = dayA - (calendar::WeekdayOfDay(dayA) - 1);
      const int64_t weekB = dayB - (calendar::WeekdayOfDay(dayB) - 1);
      return (weekB - weekA) / 7;
    }
    case Interval::Hour:
      // Each side is cut to its whole hour before subtracting, so 9:59 to 10:01 counts as one
      // hour.
      return (dayB * 24 + secB / 3600) - (dayA * 24 + secA / 3600);
    case Interval::Minute:
      return (dayB * 1440 + secB / 60) - (dayA * 1440 + secA / 60);
    case Interval::Second:
      return (dayB * 86400 + secB) - (dayA * 86400 + secA);
  }
  InvalidCall();
}

}  // namespace corvane::runtime
