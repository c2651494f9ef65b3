// The proleptic Gregorian calendar under OLE automation dates: serials to
// calendar fields and back, rounded to whole seconds as VB does.
//
// A serial's whole part counts days from 1899-12-30 and its fraction is the
// time of day; before that day the whole part is negative and the fraction
// still counts forward from midnight (-1.25 is 1899-12-29 06:00).
#pragma once

#include <cstdint>

#include "platform/com/variant.h"

namespace corvane::runtime::calendar {

inline constexpr int kMinYear = 100;
inline constexpr int kMaxYear = 9999;
inline constexpr int64_t kSecondsPerDay = 86400;

struct Fields {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
};

int64_t DaysFromCivil(int year, int month, int day);  // days since 1899-12-30
void CivilFromDays(int64_t days, int& year, int& month, int& day);
int DaysInMonth(int year, int month);

// Calendar day and second of the day of a serial, rounded to the second.
void DaySeconds(com::Date d, int64_t& day, int64_t& seconds);
Fields Split(com::Date d);
// A serial from a calendar day and seconds (any value; carried into days).
// Raises error 5 when the result falls outside the years 100 to 9999.
com::Date FromDaySeconds(int64_t day, int64_t seconds);
bool InRange(int64_t day);

// A serial as a continuous count of days (days before 1899-12-30 keep their
// time counting forward), so that moving by a time span is an addition; and back.
double Linear(com::Date d);
com::Date FromLinear(double days);

// 1 = Sunday.
int WeekdayOfDay(int64_t day);

}  // namespace corvane::runtime::calendar
