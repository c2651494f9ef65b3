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
int Weekday(Date d);  // 1 = Sunday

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

}  // namespace corvane::runtime
