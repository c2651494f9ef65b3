// The month grid, the cell styles and the navigation of the date picker.
#include "merge/calendar_grid.h"

#include "platform/runtime/calendar.h"
#include "platform/runtime/dates.h"

namespace corvane::merge {

namespace {

// Computes what the date picker shows and where its controls lead, from arguments alone and
// without any state. A displayed month goes in as a value and the navigation functions return a
// new one, from which the grid is built again. Cells are dates at midnight, and this helper drops
// the time of day so that a selection or today's date with a time still matches its cell.
int64_t DayOf(com::Date d) {
  int64_t day = 0;
  int64_t seconds = 0;
  runtime::calendar::DaySeconds(d, day, seconds);
  return day;
}

}  // namespace

CalendarYears CalendarYearList(int currentYear) {
  return {currentYear - kCalendarYearsBefore, currentYear + kCalendarYearsAfter};
}

std::array<com::Date, kCalendarCells> CalendarGridDays(CalendarMonth shown) {
  const int64_t first = runtime::calendar::DaysFromCivil(shown.year, shown.month, 1);
  const int w = runtime::calendar::WeekdayOfDay(first);
  std::array<com::Date, kCalendarCells> days;
  // If the 1st is a Wednesday, w is 4: cell 1 is three days earlier, a Sunday, and cell 4 is the
  // 1st. Even with w at 7 the last cell is the 1st plus 35 days, so a month of 31 days fits.
  for (int n = 1; n <= kCalendarCells; ++n)
    days[static_cast<size_t>(n - 1)] = runtime::calendar::FromDaySeconds(first + (n - w), 0);
  return days;
}

CalendarCellTexts CalendarCellTextsOf(com::Date day) {
  return {std::to_string(runtime::Day(day)), runtime::FormatDate(day, "mmm d, yyyy"),
          runtime::ShortDate(day)};
}

CalendarCellStyle CalendarCellStyleOf(com::Date day, std::optional<com::Date> selection,
                                      com::Date today, CalendarMonth shown) {
  if (selection && DayOf(day) == DayOf(*selection))
    return CalendarCellStyle::Selected;
  if (DayOf(day) == DayOf(today))
    return CalendarCellStyle::Today;
  // Comparing the month without the year is enough, as 42 days cannot reach the same month of
  // another year.
  if (runtime::Month(day) != shown.month)
    return CalendarCellStyle::OtherMonth;
  return CalendarCellStyle::General;
}

std::array<std::string, 12> CalendarMonthNames() {
  std::array<std::string, 12> names;
  for (int m = 1; m <= 12; ++m)
    names[static_cast<size_t>(m - 1)] =
        runtime::FormatDate(runtime::DateSerial(2005, m, 15), "mmmm");
  return names;
}

CalendarMonth CalendarPreviousMonth(CalendarMonth shown) {
  if (shown.month == 1)
    return {shown.year - 1, 12};
  return {shown.year, shown.month - 1};
}

CalendarMonth CalendarNextMonth(CalendarMonth shown) {
  if (shown.month == 12)
    return {shown.year + 1, 1};
  return {shown.year, shown.month + 1};
}

CalendarMonth CalendarMonthSpun(CalendarMonth shown, int spinValue, CalendarYears years) {
  // With 2015 to 2055 listed, 12 from December 2055 gives January 2015, and -1 from January 2015
  // gives December 2055.
  if (spinValue >= 12)
    return {shown.year == years.last ? years.first : shown.year + 1, 1};
  if (spinValue <= -1)
    return {shown.year == years.first ? years.last : shown.year - 1, 12};
  // The spin counts months from 0, so 0 is January.
  return {shown.year, spinValue + 1};
}

int CalendarYearSpun(int spinValue, CalendarYears years) {
  if (spinValue <= years.first - 1)
    return years.last;
  if (spinValue >= years.last + 1)
    return years.first;
  return spinValue;
}

}  // namespace corvane::merge
