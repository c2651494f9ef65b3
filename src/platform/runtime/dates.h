// Date arithmetic and formatting as VB does it: DateSerial, DateAdd,
// DateDiff, Weekday, and Format with VB's date pictures and named formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/variant.h"

namespace corvane::runtime {

using com::Date;

Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);
Date DateTimeSerial(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
// 1 = the first day of the week (vbSunday = 1 ... vbSaturday = 7; 0 means
// Sunday as well); error 5 for any other first day.
int Weekday(Date d, int firstDayOfWeek = 1);

// interval: "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s"
// (error 5 for any other).
Date DateAdd(std::string_view interval, double number, Date d);
// Counts interval boundaries crossed from a to b ("d": calendar days,
// "s": seconds), as VB does.
int64_t DateDiff(std::string_view interval, Date a, Date b);

// VB's Format of a date: named formats ("General Date", "Short Date",
// "Long Date", "Short Time", "Long Time", "Medium Date") in the current
// locale, or a picture such as "dd-mmm-yyyy", "mmmm", "mmm d, yyyy",
// "yyyy-mm-dd hh:nn:ss", "h:nn AM/PM".
std::string FormatDate(Date d, std::string_view format);
// VB's general date text: the short date, plus the long time when the time is
// not midnight; only the time when the date part is zero.
std::string GeneralDate(Date d);
std::string ShortDate(Date d);
std::string LongDate(Date d);
std::string LongTime(Date d);

// A Windows date/time picture of the locale ("M/d/yyyy", "dddd, MMMM d, yyyy",
// "h:mm:ss tt", "HH:mm") applied to d in the current locale.
std::string FormatWindowsPicture(Date d, std::string_view picture);

}  // namespace corvane::runtime
