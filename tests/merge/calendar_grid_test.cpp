// The date picker's grid and styles as plain functions: every month from
// 1900 to 2100 against std::chrono's calendar, the months the grid must get
// right at its edges, the style precedence, the month names of two locales,
// and where "<", ">" and the spins lead.
#include "merge/calendar_grid.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "platform/runtime/dates.h"
#include "platform/runtime/locale.h"

namespace corvane::merge {

// gtest finds this overload by argument-dependent lookup, so it stands in the enclosing namespace:
// in the unnamed one below, that lookup would miss it.
void PrintTo(const CalendarMonth& m, std::ostream* os) {
  *os << m.year << "-" << m.month;
}

namespace {

namespace chr = std::chrono;

// Goes through year, month and day, so a time of day in the serial is dropped and the comparison
// is between whole days.
chr::sys_days AsSysDays(com::Date d) {
  return chr::sys_days(chr::year(runtime::Year(d)) / runtime::Month(d) / runtime::Day(d));
}

com::Date Ymd(int y, int m, int d) {
  return runtime::DateSerial(y, m, d);
}

TEST(CalendarGridTest, EveryMonthFrom1900To2100Shows42DaysFromTheSundayOnOrBeforeThe1st) {
  // The range takes in both century rules: 1900 and 2100 are common years, 2000 is a leap year. A
  // leap-day slip in any of them moves the cells that follow it.
  for (int y = 1900; y <= 2100; ++y) {
    for (int m = 1; m <= 12; ++m) {
      const chr::sys_days first = chr::year(y) / m / 1;
      // Sunday has encoding 0: the grid starts that many days before the 1st.
      const chr::sys_days start = first - chr::days(chr::weekday(first).c_encoding());
      const auto days = CalendarGridDays({y, m});
      for (int i = 0; i < kCalendarCells; ++i) {
        // Both sides count from 0, while the failure text adds 1 to give the cell's number on the
        // form.
        if (AsSysDays(days[static_cast<size_t>(i)]) != start + chr::days(i)) {
          ADD_FAILURE() << y << "-" << m << " cell " << i + 1;
          // Stops at the first wrong cell; a systematic slip would otherwise report most of the
          // 2412 months times 42 cells.
          return;
        }
      }
    }
  }
}

// Cells are 1-based as the form names them.
struct EdgeRow {
  const char* label;
  CalendarMonth month;
  // 1 to 42, row by row with seven cells each; the lookup below subtracts 1 for the array index.
  int cell;
  com::Date day;
};

// Expected days are written out here instead of computed, so they also check the calendar
// arithmetic of the sweep above. March 2026 shows the count: its 1st is cell 1, its 31 days fill
// cells 1 to 31, and the 11 cells left run to 11 April.
TEST(CalendarGridTest, MonthsStartingOnSundayOrSaturdayAndAShortFebruary) {
  const EdgeRow rows[] = {
      {"March 2026 begins on a Sunday: cell 1", {2026, 3}, 1, Ymd(2026, 3, 1)},
      {"after 31 days it runs to the 11th of April", {2026, 3}, 42, Ymd(2026, 4, 11)},
      {"August 2026 begins on a Saturday: cell 1", {2026, 8}, 1, Ymd(2026, 7, 26)},
      {"cell 6 the last of July", {2026, 8}, 6, Ymd(2026, 7, 31)},
      {"cell 7 the 1st", {2026, 8}, 7, Ymd(2026, 8, 1)},
      {"February 2026 (common year) from a Sunday: cell 28", {2026, 2}, 28, Ymd(2026, 2, 28)},
      {"row 5 begins with the 1st of March", {2026, 2}, 29, Ymd(2026, 3, 1)},
      {"row 6 ends with the 14th of March", {2026, 2}, 42, Ymd(2026, 3, 14)},
      {"January 1900 (a Monday) starts in December 1899", {1900, 1}, 1, Ymd(1899, 12, 31)},
  };
  for (const EdgeRow& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(CalendarGridDays(row.month)[static_cast<size_t>(row.cell - 1)], row.day);
  }
  // February 2026: rows 5 and 6 hold only days of March.
  const auto february = CalendarGridDays({2026, 2});
  // February's 28 days from a Sunday fill exactly four rows. The grid still has its six rows, so
  // the last 14 cells are 1 to 14 March.
  for (int n = 29; n <= 42; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(runtime::Month(february[static_cast<size_t>(n - 1)]), 3);
  }
}

// Most rows make more than one style possible, so the expected one shows which wins. 2 March 2026
// is both today and outside February, for example, and must come out as Today.
TEST(CalendarGridTest, StylesWinInTheOrderSelectedTodayOtherMonthGeneral) {
  const CalendarMonth february{2026, 2};
  const com::Date today = Ymd(2026, 3, 2);  // in row 5 of February's grid
  struct Row {
    const char* label;
    com::Date day;
    // No value means that no day is selected, which must not be taken for a match with any cell.
    std::optional<com::Date> selection;
    CalendarCellStyle style;
  } rows[] = {
      {"the selected day that is also today", today, today, CalendarCellStyle::Selected},
      {"a selected day of the next month", Ymd(2026, 3, 5), Ymd(2026, 3, 5),
       CalendarCellStyle::Selected},
      {"today in a cell of the next month", today, Ymd(2026, 2, 10), CalendarCellStyle::Today},
      {"today with no selection", today, std::nullopt, CalendarCellStyle::Today},
      {"a day of the previous month", Ymd(2026, 1, 31), std::nullopt,
       CalendarCellStyle::OtherMonth},
      {"a day of the next month", Ymd(2026, 3, 3), std::nullopt, CalendarCellStyle::OtherMonth},
      {"a day of the month", Ymd(2026, 2, 10), std::nullopt, CalendarCellStyle::General},
      {"a day of the month, another selected", Ymd(2026, 2, 10), Ymd(2026, 2, 11),
       CalendarCellStyle::General},
      {"the selection is compared by day, not by time", Ymd(2026, 2, 11),
       com::Date{Ymd(2026, 2, 11).serial + 0.75}, CalendarCellStyle::Selected},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // The month passed is the one the grid shows, not the month of the day; OtherMonth depends on
    // that difference. In the last row the selection's serial has 0.75 added, which is 18:00 of
    // the same day, and still matches.
    EXPECT_EQ(CalendarCellStyleOf(row.day, row.selection, today, february), row.style);
  }
}

TEST(CalendarGridTest, CellTextsAndMonthNamesFollowTheLocale) {
  struct Row {
    const char* locale;
    const char* march;
    const char* toolTip;
    const char* tag;
  } rows[] = {
      {"en-US", "March", "Mar 5, 2025", "3/5/2025"},
      {"de-DE", "M\u00e4rz", "M\u00e4r 5, 2025", "05.03.2025"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.locale);
    // Must be in place before the names and texts are made, since both are read from the current
    // locale; it lasts for one row of the table.
    runtime::ScopedLocale locale(runtime::Locale::ByName(row.locale));
    const auto names = CalendarMonthNames();
    EXPECT_EQ(names[2], row.march);
    // The first and last names are held against the locale's own table, so a list shifted by one
    // month fails at an end as well as at March, index 2.
    EXPECT_EQ(names[0], runtime::CurrentLocale().monthNames[0]);
    EXPECT_EQ(names[11], runtime::CurrentLocale().monthNames[11]);
    const CalendarCellTexts texts = CalendarCellTextsOf(Ymd(2025, 3, 5));
    EXPECT_EQ(texts.caption, "5");
    // The tooltip keeps the order month, day, year in German and changes only the month's short
    // name, while the tag takes the locale's whole short date form, 05.03.2025.
    EXPECT_EQ(texts.toolTip, row.toolTip);
    EXPECT_EQ(texts.tag, row.tag);
  }
}

TEST(CalendarGridTest, ArrowsAndSpinsStepTheMonthAndWrapThroughTheListedYears) {
  // The list runs from 10 years before the given year to 30 years after it.
  const CalendarYears years = CalendarYearList(2026);
  EXPECT_EQ(years.first, 2016);
  EXPECT_EQ(years.last, 2056);
  // The month spin's value is a month index from 0 to 11, so 5 gives June; 12 and -1 are one step
  // beyond either end and carry into the next or previous year. Only from the list's own last
  // December or first January does that carry wrap. The arrows take no list and can leave it, and
  // a spin from 2057 or 2015 then goes on to 2058 or 2014.
  struct Row {
    const char* label;
    CalendarMonth got;
    CalendarMonth expected;
  } rows[] = {
      {"> from December of the last listed year", CalendarNextMonth({2056, 12}), {2057, 1}},
      {"> within a year", CalendarNextMonth({2026, 4}), {2026, 5}},
      {"< below the first listed year", CalendarPreviousMonth({2016, 1}), {2015, 12}},
      {"< within a year", CalendarPreviousMonth({2026, 4}), {2026, 3}},
      {"spin up to 12 from December of the last listed year",
       CalendarMonthSpun({2056, 12}, 12, years),
       {2016, 1}},
      {"spin up to 12 inside the list", CalendarMonthSpun({2030, 12}, 12, years), {2031, 1}},
      {"spin down to -1 from January of the first listed year",
       CalendarMonthSpun({2016, 1}, -1, years),
       {2056, 12}},
      {"spin down to -1 inside the list", CalendarMonthSpun({2030, 1}, -1, years), {2029, 12}},
      {"spin to a month index", CalendarMonthSpun({2030, 5}, 5, years), {2030, 6}},
      {"spin up past the list's end", CalendarMonthSpun({2057, 12}, 12, years), {2058, 1}},
      {"spin down below the list's start", CalendarMonthSpun({2015, 1}, -1, years), {2014, 12}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(row.got, row.expected);
  }
  // 2015 and 2057 lie one year outside the list on either side; a listed year is returned as it
  // is.
  EXPECT_EQ(CalendarYearSpun(2015, years), 2056) << "Min wraps to the last listed year";
  EXPECT_EQ(CalendarYearSpun(2057, years), 2016) << "Max wraps to the first listed year";
  EXPECT_EQ(CalendarYearSpun(2030, years), 2030);
}

}  // namespace
}  // namespace corvane::merge
