// The date picker's month grid without its form: the 42 days a month
// shows, the texts and the style of each cell, the locale's month names,
// the year list, and where "<", ">" and the two spins lead.
//
// The grid always holds 42 consecutive days in six rows of seven, Sunday
// first: the 1st of the month stands in the first row under its weekday,
// the days before it are the end of the previous month and the days after
// the month's last run into the next one.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/com/variant.h"

namespace corvane::merge {

inline constexpr int kCalendarCells = 42;
// The year list runs from ten years before the current year to thirty after.
inline constexpr int kCalendarYearsBefore = 10;
inline constexpr int kCalendarYearsAfter = 30;

// A displayed month: month 1 to 12 of a year.
struct CalendarMonth {
  int year = 0;
  int month = 1;
  friend bool operator==(const CalendarMonth&, const CalendarMonth&) = default;
};

// The listed years, first to last, ascending.
struct CalendarYears {
  int first = 0;
  int last = 0;
  bool Contains(int year) const { return year >= first && year <= last; }
};

CalendarYears CalendarYearList(int currentYear);

// Cell n (1 to 42) at index n - 1: the 1st of the month plus (n - w) days,
// w the weekday of the 1st with Sunday as 1.
std::array<com::Date, kCalendarCells> CalendarGridDays(CalendarMonth shown);

// What a cell shows and keeps: the day of the month without a leading zero,
// its tooltip ("mmm d, yyyy") and its Tag (the locale's short date).
struct CalendarCellTexts {
  std::string caption;
  std::string toolTip;
  std::string tag;
};
CalendarCellTexts CalendarCellTextsOf(com::Date day);

// The four cell styles, in the order they win.
enum class CalendarCellStyle { Selected, Today, OtherMonth, General };

// The first style that matches a cell's day: the selection, today, a day
// outside the displayed month, any other day. Days are compared by
// calendar day; no selection selects no cell.
CalendarCellStyle CalendarCellStyleOf(com::Date day, std::optional<com::Date> selection,
                                      com::Date today, CalendarMonth shown);

// The twelve month names of the current locale, January first: the 15th of
// each month of 2005 formatted "mmmm".
std::array<std::string, 12> CalendarMonthNames();

// "<" and ">": one month back or on, across the turn of the year, whether
// or not the year is listed.
CalendarMonth CalendarPreviousMonth(CalendarMonth shown);
CalendarMonth CalendarNextMonth(CalendarMonth shown);

// The month spin (-1 to 12, one step beyond each end of the month indexes
// 0 to 11) moved to `spinValue` from `shown`. Past December it wraps to
// January of the next listed year, or of the first listed year from the
// last; below January to December of the previous listed year, or of the
// last listed year from the first. A year outside the list steps by one.
CalendarMonth CalendarMonthSpun(CalendarMonth shown, int spinValue, CalendarYears years);

// The year the hidden year spin gives at `spinValue`: its Min (one before
// the list) wraps to the last listed year, its Max (one after) to the first.
int CalendarYearSpun(int spinValue, CalendarYears years);

}  // namespace corvane::merge
