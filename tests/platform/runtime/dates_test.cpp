// Dates: serials and fields, DateAdd/DateDiff across boundaries, Format with
// named formats and pictures, and date texts read back in both locales.
#include "platform/runtime/dates.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/clock.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/locale.h"
#include "support/error_of.h"

namespace corvane::runtime {
namespace {

using com::Date;
using com::Variant;
using test_support::ErrorOf;

// Each test gets a fresh fixture, so it begins in US English with the clock fixed at 21 December
// 2026, 10:00. Both members hold their setting for as long as they live. A test that needs German
// opens an inner ScopedLocale, and the US locale is back when that scope ends.
class DatesTest : public ::testing::Test {
 protected:
  ScopedLocale locale_{Locale::EnglishUS()};
  // Dates written without a year fall in the clock's year.
  ScopedClock clock_{std::make_shared<FixedClock>(DateTimeSerial(2026, 12, 21, 10, 0, 0))};
};

// A serial counts days from 30 December 1899, and its fraction is the time of day. Before that day
// the fraction still runs forward from midnight: -1.25 is day -1 plus a quarter of a day, so 29
// December at 6:00, not 28 December at 18:00.
TEST_F(DatesTest, SerialsAndFields) {
  struct Row {
    int y, mo, d, h, mi, s;
    double serial;
    int weekday;  // 1 = Sunday
  } rows[] = {
      {1899, 12, 30, 0, 0, 0, 0.0, 7},
      {1899, 12, 31, 0, 0, 0, 1.0, 1},
      {1900, 1, 1, 12, 0, 0, 2.5, 2},
      {1899, 12, 29, 6, 0, 0, -1.25, 6},
      {2025, 3, 5, 21, 30, 0, 45721.0 + 21.5 / 24, 4},
      {2024, 2, 29, 0, 0, 0, 45351.0, 5},
      {100, 1, 1, 0, 0, 0, -657434.0, 6},
      {9999, 12, 31, 23, 59, 59, 2958465.0 + 86399.0 / 86400, 6},
      {4501, 1, 1, 0, 0, 0, 949998.0, 7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.y) + "-" + std::to_string(r.mo) + "-" + std::to_string(r.d));
    const Date d = DateTimeSerial(r.y, r.mo, r.d, r.h, r.mi, r.s);
    // Fractions such as 21.5 / 24 have no exact binary form, so the serial is compared within 1e-9
    // of a day, about 0.09 milliseconds. That is far finer than the whole seconds the fields
    // report.
    EXPECT_NEAR(d.serial, r.serial, 1e-9);
    EXPECT_EQ(Year(d), r.y);
    EXPECT_EQ(Month(d), r.mo);
    EXPECT_EQ(Day(d), r.d);
    EXPECT_EQ(Hour(d), r.h);
    EXPECT_EQ(Minute(d), r.mi);
    EXPECT_EQ(Second(d), r.s);
    EXPECT_EQ(Weekday(d), r.weekday);
  }
}

// Months and days outside their usual range carry into the neighbouring month or year. February
// 2025 has 28 days, so 30 February is two days past its end and becomes 2 March. Month 0 is the
// previous December, and day 0 is the last day of the month before.
TEST_F(DatesTest, DateSerialRollsOverAndChecksRange) {
  EXPECT_EQ(DateSerial(2025, 2, 30), DateSerial(2025, 3, 2));
  EXPECT_EQ(DateSerial(2025, 13, 1), DateSerial(2026, 1, 1));
  EXPECT_EQ(DateSerial(2025, 0, 1), DateSerial(2024, 12, 1));
  EXPECT_EQ(DateSerial(2025, 3, 0), DateSerial(2025, 2, 28));
  // A two-digit year is placed in a century: 25 becomes 2025 but 30 becomes 1930. ParseDate is
  // held to the same split further down, with "3/7/25" and "3/7/30".
  EXPECT_EQ(DateSerial(25, 1, 1), DateSerial(2025, 1, 1));
  EXPECT_EQ(DateSerial(30, 1, 1), DateSerial(1930, 1, 1));
  // Hours past 24 carry into the day part instead of wrapping, so 25 hours is one day and one
  // hour. The comparison is exact, without a tolerance.
  EXPECT_EQ(TimeSerial(25, 0, 0).serial, 1.0 + 1.0 / 24);
  EXPECT_EQ(ErrorOf([] { DateSerial(10000, 1, 1); }), com::err::kInvalidProcedureCall);
  // Day 32 of December rolls over to 1 January 10000. The range therefore has to be checked on the
  // date after the rollover, not on the year passed in.
  EXPECT_EQ(ErrorOf([] { DateSerial(9999, 12, 32); }), com::err::kInvalidProcedureCall);
  // The second argument names the first day of the week from 1 to 7, and 8 is past the last one.
  EXPECT_EQ(ErrorOf([] { Weekday(Date{}, 8); }), com::err::kInvalidProcedureCall);
  EXPECT_EQ(Weekday(DateSerial(2025, 3, 5), 2), 3);  // Wednesday, weeks from Monday
}

// Rounding has to happen on the whole serial before it is split into fields. Here 86399.6 seconds
// round up to 86400, a full day, so the date moves from 5 to 6 March and the hour to 0. Rounding
// the seconds alone would leave the day and hour behind. In the other direction, 10.4 seconds
// round down to 10.
TEST_F(DatesTest, TimeFieldsRoundToTheNearestSecond) {
  const Date almostMidnight{45721.0 + 86399.6 / 86400};
  EXPECT_EQ(Day(almostMidnight), 6);
  EXPECT_EQ(Hour(almostMidnight), 0);
  EXPECT_EQ(Second(Date{45721.0 + 10.4 / 86400}), 10);
}

TEST_F(DatesTest, DateAdd) {
  // The base is the 31st, so month steps land in shorter months and must stop at their last day:
  // one month on gives 28 February, two back 30 November, and one quarter on 30 April. The time of
  // 9:30 has to survive each of these steps.
  const Date base = DateTimeSerial(2025, 1, 31, 9, 30, 0);
  // The intervals "d", "y" and "w" each add single days and "ww" adds seven. The number is a
  // double but its fraction is dropped, so 1.9 days add one. The row with "D" shows that the case
  // of the interval does not matter.
  struct Row {
    const char* interval;
    double number;
    Date from;
    Date expected;
  } rows[] = {
      {"d", 6, DateSerial(2025, 12, 28), DateSerial(2026, 1, 3)},
      {"d", -1, DateSerial(2025, 3, 1), DateSerial(2025, 2, 28)},
      {"d", 1.9, DateSerial(2025, 3, 1), DateSerial(2025, 3, 2)},  // whole intervals only
      {"y", 1, base, DateTimeSerial(2025, 2, 1, 9, 30, 0)},
      {"w", 1, base, DateTimeSerial(2025, 2, 1, 9, 30, 0)},
      {"ww", 2, base, DateTimeSerial(2025, 2, 14, 9, 30, 0)},
      {"m", 1, base, DateTimeSerial(2025, 2, 28, 9, 30, 0)},  // end of a shorter month
      {"m", 1, DateSerial(2024, 1, 31), DateSerial(2024, 2, 29)},
      {"m", -2, base, DateTimeSerial(2024, 11, 30, 9, 30, 0)},
      {"q", 1, base, DateTimeSerial(2025, 4, 30, 9, 30, 0)},
      {"yyyy", 1, DateSerial(2024, 2, 29), DateSerial(2025, 2, 28)},
      {"h", 15, base, DateTimeSerial(2025, 2, 1, 0, 30, 0)},
      {"n", 30, DateTimeSerial(2025, 3, 5, 23, 45, 0), DateTimeSerial(2025, 3, 6, 0, 15, 0)},
      {"n", -90, base, DateTimeSerial(2025, 1, 31, 8, 0, 0)},
      {"s", 1, DateTimeSerial(2025, 12, 31, 23, 59, 59), DateSerial(2026, 1, 1)},
      {"D", 1, DateSerial(2025, 3, 1), DateSerial(2025, 3, 2)},
      {"d", 1, DateTimeSerial(1899, 12, 29, 6, 0, 0), DateTimeSerial(1899, 12, 30, 6, 0, 0)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.interval) + " " + std::to_string(r.number) + " from " +
                 CStr(Variant(r.from)));
    // The text comparison makes a failure readable as a date, but it shows nothing finer than a
    // second. The serial check after it catches smaller drift.
    EXPECT_EQ(CStr(Variant(DateAdd(r.interval, r.number, r.from))), CStr(Variant(r.expected)));
    // The row that starts on 29 December 1899 depends on this check. Adding 1 straight to its
    // serial of -1.25 would give -0.25, while 30 December at 6:00 is 0.25, so the day and the time
    // have to be handled separately.
    EXPECT_NEAR(DateAdd(r.interval, r.number, r.from).serial, r.expected.serial, 1e-9);
  }
  EXPECT_EQ(ErrorOf([] { DateAdd("x", 1, Date{}); }), com::err::kInvalidProcedureCall);
  // One day after 31 December 9999 is outside the range, so the result of the addition is checked
  // as well as the arguments.
  EXPECT_EQ(ErrorOf([] { DateAdd("d", 1, DateSerial(9999, 12, 31)); }),
            com::err::kInvalidProcedureCall);
  // The sum is the year 25, which lies before the earliest year, 100. It has to fail; passed on to
  // DateSerial as a two-digit year it would quietly come back as 2025.
  EXPECT_EQ(ErrorOf([] { DateAdd("yyyy", -2000, DateSerial(2025, 1, 1)); }),
            com::err::kInvalidProcedureCall);
}

// The result is the number of interval boundaries between the two dates, negative when the second
// is earlier, and not the time elapsed. From 9:59:59 to 10:00:00 is one hour, while 9:00:00 to
// 9:59:59 is none.
TEST_F(DatesTest, DateDiffCountsBoundaries) {
  // The two week intervals differ. "w" counts full spans of seven days, so the 13 days from 1 to
  // 14 March give 1. "ww" counts the Sundays passed, so Saturday to Sunday already gives 1. The
  // last row crosses serial zero: the day part of -1.25 is -1, and rounding it down to -2 would
  // count two days instead of one.
  struct Row {
    const char* interval;
    Date a, b;
    int64_t expected;
  } rows[] = {
      // One second across midnight is one calendar day.
      {"d", DateTimeSerial(2025, 3, 5, 23, 59, 59), DateSerial(2025, 3, 6), 1},
      {"d", DateSerial(2025, 3, 6), DateTimeSerial(2025, 3, 6, 23, 59, 59), 0},
      {"d", DateTimeSerial(2025, 3, 6, 23, 0, 0), DateTimeSerial(2025, 3, 5, 1, 0, 0), -1},
      {"d", DateSerial(2024, 1, 1), DateSerial(2025, 1, 1), 366},
      {"y", DateSerial(2025, 1, 1), DateSerial(2025, 1, 2), 1},
      {"s", DateTimeSerial(2025, 3, 5, 23, 59, 59), DateSerial(2025, 3, 6), 1},
      {"s", DateTimeSerial(2025, 3, 5, 12, 0, 0), DateTimeSerial(2025, 3, 5, 12, 0, 0), 0},
      {"s", DateSerial(2025, 3, 6), DateSerial(2025, 3, 5), -86400},
      {"n", DateTimeSerial(2025, 3, 5, 9, 59, 59), DateTimeSerial(2025, 3, 5, 10, 0, 0), 1},
      {"h", DateTimeSerial(2025, 3, 5, 9, 59, 59), DateTimeSerial(2025, 3, 5, 10, 0, 0), 1},
      {"h", DateTimeSerial(2025, 3, 5, 9, 0, 0), DateTimeSerial(2025, 3, 5, 9, 59, 59), 0},
      {"m", DateSerial(2025, 1, 31), DateSerial(2025, 2, 1), 1},
      {"q", DateSerial(2025, 3, 31), DateSerial(2025, 4, 1), 1},
      {"yyyy", DateSerial(2025, 12, 31), DateSerial(2026, 1, 1), 1},
      {"yyyy", DateSerial(2025, 1, 1), DateSerial(2025, 12, 31), 0},
      {"w", DateSerial(2025, 3, 1), DateSerial(2025, 3, 14), 1},
      {"ww", DateSerial(2025, 3, 8), DateSerial(2025, 3, 9), 1},  // Saturday to Sunday
      {"ww", DateSerial(2025, 3, 9), DateSerial(2025, 3, 15), 0},
      {"d", DateTimeSerial(1899, 12, 29, 6, 0, 0), DateTimeSerial(1899, 12, 30, 1, 0, 0), 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.interval) + " " + CStr(Variant(r.a)) + " .. " + CStr(Variant(r.b)));
    EXPECT_EQ(DateDiff(r.interval, r.a, r.b), r.expected);
  }
  // The interval must match a code as a whole. "days" begins with the valid "d" and is still
  // refused.
  EXPECT_EQ(ErrorOf([] { DateDiff("days", Date{}, Date{}); }), com::err::kInvalidProcedureCall);
}

TEST_F(DatesTest, FormatInBothLocales) {
  // The two times show different things: 21:30 tells a 12-hour clock from a 24-hour one, and
  // 9:05:07 shows where single digits are padded with a zero.
  const Date evening = DateTimeSerial(2025, 3, 5, 21, 30, 0);
  const Date morning = DateTimeSerial(2025, 3, 5, 9, 5, 7);
  // Each picture has its US and its German text. The slash stands for the locale's date separator,
  // so "mm/dd/yy" gives "03.05.25" in German with month and day still in picture order, while a
  // hyphen is copied as it is. AM/PM is written in both locales, but AMPM takes the locale's own
  // designators. In the row "q y w ww", 5 March is day 31 + 28 + 5 = 64 and falls in week 10,
  // counted from Sunday with 1 January in week 1.
  struct Row {
    Date d;
    const char* format;
    const char* us;
    const char* de;
  } rows[] = {
      {evening, "dd-mmm-yyyy", "05-Mar-2025", "05-M\u00e4r-2025"},
      {evening, "mmmm", "March", "M\u00e4rz"},
      {evening, "mmm d, yyyy", "Mar 5, 2025", "M\u00e4r 5, 2025"},
      {evening, "General Date", "3/5/2025 9:30:00 PM", "05.03.2025 21:30:00"},
      {DateSerial(2025, 3, 5), "General Date", "3/5/2025", "05.03.2025"},
      {evening, "Short Date", "3/5/2025", "05.03.2025"},
      {evening, "Long Date", "Wednesday, March 5, 2025", "Mittwoch, 5. M\u00e4rz 2025"},
      {evening, "Medium Date", "05-Mar-25", "05-M\u00e4r-25"},
      {evening, "Long Time", "9:30:00 PM", "21:30:00"},
      {morning, "Long Time", "9:05:07 AM", "09:05:07"},
      {evening, "Short Time", "21:30", "21:30"},
      {evening, "short date", "3/5/2025", "05.03.2025"},
      {evening, "yyyy-mm-dd hh:nn:ss", "2025-03-05 21:30:00", "2025-03-05 21:30:00"},
      {evening, "h:nn AM/PM", "9:30 PM", "9:30 PM"},
      {morning, "h:nn am/pm", "9:05 am", "9:05 am"},
      {DateTimeSerial(2025, 3, 5, 0, 15, 0), "hh:nn A/P", "12:15 A", "12:15 A"},
      {DateTimeSerial(2025, 3, 5, 12, 15, 0), "h:nn AMPM", "12:15 PM", "12:15 "},  // no designators
      {morning, "h:mm:ss", "9:05:07", "9:05:07"},  // m after h is the minute
      {morning, "mm/dd/yy", "03/05/25", "03.05.25"},
      {morning, "dddd ddd d", "Wednesday Wed 5", "Mittwoch Mi 5"},
      {morning, "\"Day\" d \\of yyyy", "Day 5 of 2025", "Day 5 of 2025"},
      {morning, "q y w ww", "1 64 4 10", "1 64 4 10"},
      {morning, "ddddd ttttt", "3/5/2025 9:05:07 AM", "05.03.2025 09:05:07"},
      {morning, "c", "3/5/2025 9:05:07 AM", "05.03.2025 09:05:07"},
      {DateSerial(4501, 1, 1), "Short Date", "1/1/4501", "01.01.4501"},
      {DateSerial(9999, 12, 31), "dd-mmm-yyyy", "31-Dec-9999", "31-Dez-9999"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.format);
    // The US text is checked first, under the fixture's locale. The German scope opened next ends
    // with the loop body, so the following row starts in US English again.
    EXPECT_EQ(FormatDate(r.d, r.format), r.us);
    ScopedLocale de(Locale::GermanGermany());
    EXPECT_EQ(FormatDate(r.d, r.format), r.de);
  }
}

TEST_F(DatesTest, MonthNamesOfEveryMonth) {
  // The month-name list is built from the 15th of each month of 2005.
  const char* us[] = {"January", "February", "March",     "April",   "May",      "June",
                      "July",    "August",   "September", "October", "November", "December"};
  for (int m = 1; m <= 12; ++m) {
    // Months count from 1 and the array from 0, hence m - 1.
    EXPECT_EQ(FormatDate(DateSerial(2005, m, 15), "mmmm"), us[m - 1]);
  }
}

// A numeric date is read in the order of the locale, so "3/7/2025" is 7 March in US English and 3
// July in German. If that order gives no valid date the other is tried: "13/1/2025" is 13 January
// in both, while "2/30/2025" fails either way. English month names are read in both locales,
// German ones only in German. A bare number such as "2025" is no date.
TEST_F(DatesTest, ParseTextsInBothLocales) {
  // The marker has to lie outside the range of dates, whose lowest serial is -657434. Serial 0
  // would not do, because "12:00 AM" is a valid text with exactly that value.
  const Date none{-1e9};  // the text is no date
  struct Row {
    const char* text;
    Date us;
    Date de;
  } rows[] = {
      {"3/7/2025", DateSerial(2025, 3, 7), DateSerial(2025, 7, 3)},
      {"07.03.2025", DateSerial(2025, 7, 3), DateSerial(2025, 3, 7)},
      {"07.03.2025 21:30", DateTimeSerial(2025, 7, 3, 21, 30, 0),
       DateTimeSerial(2025, 3, 7, 21, 30, 0)},
      {"05-Mar-2025 9:30:00 PM", DateTimeSerial(2025, 3, 5, 21, 30, 0),
       DateTimeSerial(2025, 3, 5, 21, 30, 0)},
      {"05-M\u00e4r-2025", none, DateSerial(2025, 3, 5)},
      {"March 5, 2025", DateSerial(2025, 3, 5), DateSerial(2025, 3, 5)},
      {"5 March 2025", DateSerial(2025, 3, 5), DateSerial(2025, 3, 5)},
      {"5. M\u00e4rz 2025", none, DateSerial(2025, 3, 5)},
      {"Wednesday, March 5, 2025", DateSerial(2025, 3, 5), DateSerial(2025, 3, 5)},
      {"Mittwoch, 5. M\u00e4rz 2025", none, DateSerial(2025, 3, 5)},
      {"mar 5 2025", DateSerial(2025, 3, 5), DateSerial(2025, 3, 5)},
      {"2025-03-05", DateSerial(2025, 3, 5), DateSerial(2025, 3, 5)},
      {"2025-03-05 21:30:15", DateTimeSerial(2025, 3, 5, 21, 30, 15),
       DateTimeSerial(2025, 3, 5, 21, 30, 15)},
      {"1/1/4501", DateSerial(4501, 1, 1), DateSerial(4501, 1, 1)},
      {"12/31/9999", DateSerial(9999, 12, 31), DateSerial(9999, 12, 31)},
      {"31.12.9999", DateSerial(9999, 12, 31), DateSerial(9999, 12, 31)},
      {"31-12-9999", DateSerial(9999, 12, 31), DateSerial(9999, 12, 31)},
      {"1/1/10000", none, none},
      {"13/1/2025", DateSerial(2025, 1, 13), DateSerial(2025, 1, 13)},  // day and month swapped
      {"2/30/2025", none, none},
      {"2/29/2024", DateSerial(2024, 2, 29), DateSerial(2024, 2, 29)},
      {"29/2/2025", none, none},
      {"3/7/25", DateSerial(2025, 3, 7), DateSerial(2025, 7, 3)},
      {"3/7/30", DateSerial(1930, 3, 7), DateSerial(1930, 7, 3)},
      {"3/7", DateSerial(2026, 3, 7), DateSerial(2026, 7, 3)},  // the clock's year
      {"March 2025", DateSerial(2025, 3, 1), DateSerial(2025, 3, 1)},
      {"9:30:00 PM", TimeSerial(21, 30, 0), TimeSerial(21, 30, 0)},
      {"21:30", TimeSerial(21, 30, 0), TimeSerial(21, 30, 0)},
      {"12:00 AM", Date{0}, Date{0}},
      {"12:30 PM", TimeSerial(12, 30, 0), TimeSerial(12, 30, 0)},
      {"9 PM", TimeSerial(21, 0, 0), TimeSerial(21, 0, 0)},
      {"  3/7/2025  ", DateSerial(2025, 3, 7), DateSerial(2025, 7, 3)},
      {"3/7/2025 25:00", none, none},
      {"3/7/2025 13:00 PM", none, none},
      {"", none, none},
      {"2025", none, none},
      {"45000", none, none},
      {"abc", none, none},
      {"3//7/2025", none, none},
      {"3/7/2025 x", none, none},
      {"1/2/3/4", none, none},
      {"Smarch 5, 2025", none, none},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    for (bool german : {false, true}) {
      SCOPED_TRACE(german ? "de-DE" : "en-US");
      // The scope covers one pass of the inner loop, so the parsing and conversion calls below it
      // all run in the same locale.
      ScopedLocale scope(german ? Locale::GermanGermany() : Locale::EnglishUS());
      const Date expected = german ? r.de : r.us;
      const auto parsed = ParseDate(r.text);
      // IsDate, ParseDate and CDate have to agree on each text: either all accept it, or IsDate is
      // false, ParseDate is empty and CDate raises a type mismatch.
      EXPECT_EQ(IsDate(Variant(r.text)), expected != none);
      if (expected == none) {
        // The streamed serial is evaluated only when the check fails, which is when there is a
        // value to read.
        EXPECT_FALSE(parsed.has_value()) << parsed->serial;
        EXPECT_EQ(ErrorOf([&] { CDate(Variant(r.text)); }), com::err::kTypeMismatch);
      } else {
        // An ASSERT leaves the test at once, so the line below does not read an empty optional.
        // The remaining rows are then not run.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_NEAR(parsed->serial, expected.serial, 1e-9);
      }
    }
  }
}

// The text is written and read back under one locale. The dates include times one second from
// midnight on either side, a time without a date, and a moment with a negative serial.
TEST_F(DatesTest, TextRoundTripsThroughCStrAndCDate) {
  const Date dates[] = {DateSerial(2025, 3, 5),
                        DateTimeSerial(2025, 12, 31, 23, 59, 59),
                        DateTimeSerial(2025, 1, 2, 0, 0, 1),
                        TimeSerial(13, 14, 15),
                        DateSerial(4501, 1, 1),
                        DateTimeSerial(1899, 12, 29, 6, 0, 0)};
  for (const char* name : {"en-US", "de-DE"}) {
    ScopedLocale scope(Locale::ByName(name));
    for (const Date d : dates) {
      const std::string text = CStr(Variant(d));
      SCOPED_TRACE(std::string(name) + " " + text);
      EXPECT_NEAR(CDate(Variant(text)).serial, d.serial, 1e-9);
      EXPECT_NEAR(CDate(Variant(FormatDate(d, "dd-mmm-yyyy hh:nn:ss"))).serial, d.serial, 1e-9);
    }
  }
}

}  // namespace
}  // namespace corvane::runtime
