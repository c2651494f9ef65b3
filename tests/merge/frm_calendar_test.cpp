// The date picker as a person uses it, under a fixed clock (Monday 21
// December 2026): what it opens on, the cell styles taken from its
// templates, "<" and ">" beyond the year list, the month spin's wraps, the
// Today button, and the three kinds of result CalendarDateGet gives.
#include "merge/frm_calendar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "../common/common_test_support.h"
#include "platform/forms/basic_controls.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/locale.h"
#include "platform/win/system_colors.h"

namespace corvane::merge {
namespace {

// December 2026 begins on a Tuesday: the 1st is cell 3, the 21st cell 23.
constexpr int kFirstOfDecember = 3;
// Cells count from 1, row by row from Sunday, so day d of December 2026 is cell d + 2: 21 gives 23
// and 31 gives 33.
constexpr int kToday = 23;

// The look of a cell: background, text colour and relief.
struct Look {
  uint32_t back, fore;
  int32_t effect;
  bool operator==(const Look&) const = default;
};

// googletest finds this by argument lookup, so it has to stay in the namespace of Look. Colours
// print in hex; the stream goes back to decimal before the effect and is left that way.
void PrintTo(const Look& l, std::ostream* os) {
  *os << std::hex << "back " << l.back << ", fore " << l.fore << std::dec << ", effect "
      << l.effect;
}

Look LookOf(const forms::Label& l) {
  return {l.BackColor(), l.ForeColor(), l.SpecialEffect()};
}

class CalendarTest : public common::testing::CommonTest {
 protected:
  // The person's actions are registered first because CalendarDateGet is what opens the picker;
  // its return value is the result of that visit.
  com::Variant Pick(std::function<void(frmCalendar&)> person) {
    Ui().OnForm<frmCalendar>(std::move(person));
    return CalendarDateGet();
  }
  static void ClickTimes(forms::Label& arrow, int times) {
    for (int i = 0; i < times; ++i)
      arrow.Click();
  }

  std::shared_ptr<runtime::FixedClock> clock_ =
      std::make_shared<runtime::FixedClock>(runtime::DateTimeSerial(2026, 12, 21, 9, 0, 0));
  // Must stay declared after clock_: members are initialised in declaration order, and this one
  // takes the pointer.
  runtime::ScopedClock useClock_{clock_};
  runtime::ScopedLocale locale_{runtime::Locale::EnglishUS()};
};

TEST_F(CalendarTest, OpensOnTheCurrentMonthWithTodayMarkedAndNothingSelected) {
  const uint32_t face = win::GetSysColor(win::COLOR_BTNFACE);
  const uint32_t highlight = win::GetSysColor(win::COLOR_HIGHLIGHT);
  // Today differs from an ordinary day of the month only in its background, and a day of another
  // month only in its text colour. The system colours are read here, not written as numbers, so
  // the test holds under any colour scheme.
  const Look today{forms::RGB(0, 128, 0), highlight, forms::fmSpecialEffectRaised};
  const Look other{face, win::GetSysColor(win::COLOR_BTNSHADOW), forms::fmSpecialEffectRaised};
  const Look general{face, highlight, forms::fmSpecialEffectRaised};
  Pick([&](frmCalendar& d) {
    EXPECT_EQ(d.Caption(), "Select Date");
    EXPECT_EQ(d.lblMthYr.Caption(), "December 2026");
    EXPECT_EQ(d.Tag(), "") << "idle";
    EXPECT_EQ(d.SelectedDate(), "");
    EXPECT_EQ(d.ActiveControl(), &d.cmd_GotoToday);
    // The month spin counts from 0, so December is 11.
    EXPECT_EQ(d.spb_Month.Value(), 11);
    // The year spin reaches one year further on each side than the list the month spin wraps
    // through, which runs from 2016 to 2056.
    EXPECT_EQ(d.spb_Year.Min(), 2015);
    EXPECT_EQ(d.spb_Year.Max(), 2057);
    const char* headings[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int c = 0; c < 7; ++c)
      EXPECT_EQ(d.DayHeading(c).Caption(), headings[c]);
    // The rows take both corners of the grid, the first and last day of the month, and today, so
    // each of the three looks is checked.
    struct Row {
      int cell;
      const char* caption;
      const char* toolTip;
      const char* tag;
      Look look;
    } rows[] = {
        {1, "29", "Nov 29, 2026", "11/29/2026", other},
        {kFirstOfDecember, "1", "Dec 1, 2026", "12/1/2026", general},
        {kToday, "21", "Dec 21, 2026", "12/21/2026", today},
        {33, "31", "Dec 31, 2026", "12/31/2026", general},
        {42, "9", "Jan 9, 2027", "1/9/2027", other},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.cell);
      const forms::Label& cell = d.lbl_Cal(row.cell);
      EXPECT_EQ(cell.Caption(), row.caption);
      EXPECT_EQ(cell.ToolTipText(), row.toolTip);
      EXPECT_EQ(cell.Tag(), row.tag);
      EXPECT_EQ(LookOf(cell), row.look);
      // Seven cells to a row, 360 apart both ways. Cell 23 has (23 - 1) % 7 = 1 and (23 - 1) / 7 =
      // 3, so it sits at left 480 and top 1800.
      EXPECT_EQ(cell.Left(), 120 + 360 * ((row.cell - 1) % 7));
      EXPECT_EQ(cell.Top(), 720 + 360 * ((row.cell - 1) / 7));
    }
    d.CloseBox();
  });
}

TEST_F(CalendarTest, ADayGivesItsDateTheCloseBoxEmptyAndEscapeNull) {
  struct Row {
    const char* label;
    const char* locale;
    std::function<void(frmCalendar&)> person;
    // A default Variant is Empty and differs from Null, so the rows tell the close box from
    // Escape. A chosen day comes back as text with a two-digit day and the month's short name in
    // the row's locale.
    com::Variant result;
  } rows[] = {
      {"a day of the month", "en-US", [](frmCalendar& d) { d.lbl_Cal(10).Click(); },
       com::Variant("08-Dec-2026")},
      {"a grey day of the next month", "en-US", [](frmCalendar& d) { d.lbl_Cal(42).Click(); },
       com::Variant("09-Jan-2027")},
      {"a grey day of the previous month", "en-US", [](frmCalendar& d) { d.lbl_Cal(1).Click(); },
       com::Variant("29-Nov-2026")},
      {"a day of March in de-DE", "de-DE",
       [](frmCalendar& d) {
         ClickTimes(d.cmdNextMonth, 3);
         EXPECT_EQ(d.lblMthYr.Caption(), "M\u00e4rz 2027");
         d.lbl_Cal(5).Click();  // March 2027 begins on a Monday
       },
       com::Variant("04-M\u00e4r-2027")},
      {"the close box", "en-US", [](frmCalendar& d) { d.CloseBox(); }, com::Variant()},
      {"Escape", "en-US", [](frmCalendar& d) { d.PressEscape(); }, com::Variant::Null()},
      {"the hidden Cancel button, pressed by code", "en-US",
       [](frmCalendar& d) { d.cmd_Close.SetValue(true); }, com::Variant()},
      {"the hidden OK button, pressed by code", "en-US",
       [](frmCalendar& d) { d.cmd_Save.SetValue(true); }, com::Variant::Null()},
      {"Escape after moving on a month", "en-US",
       [](frmCalendar& d) {
         d.cmdNextMonth.Click();
         d.PressEscape();
       },
       com::Variant::Null()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Overrides the fixture's US English for this pass only, and has to be in place before the
    // picker opens and writes its captions.
    runtime::ScopedLocale locale(runtime::Locale::ByName(row.locale));
    const com::Variant got = Pick(row.person);
    EXPECT_EQ(got, row.result) << got.DebugString();
  }
  // Proves that the picker opened for every row. Without it, a call that returned Empty and showed
  // nothing would pass as the close box.
  EXPECT_TRUE(Ui().UnusedRules().empty());
}

TEST_F(CalendarTest, AChosenDayOfTheNextMonthIsShownSelectedInItsOwnMonth) {
  const Look selected{forms::RGB(255, 0, 0), win::GetSysColor(win::COLOR_HIGHLIGHT),
                      forms::fmSpecialEffectSunken};
  Pick([&](frmCalendar& d) {
    // December's 31st is cell 33, so cell 42 is 9 January.
    d.lbl_Cal(42).Click();
    EXPECT_FALSE(d.IsShown()) << "a day closes the picker";
    EXPECT_EQ(d.lblMthYr.Caption(), "January 2027");
    // January 2027 begins on a Friday: the 9th is cell 14.
    EXPECT_EQ(d.lbl_Cal(14).Caption(), "9");
    EXPECT_EQ(LookOf(d.lbl_Cal(14)), selected);
    // The neighbouring cell shows that the selected look goes to the chosen day and not to the
    // whole month.
    EXPECT_NE(LookOf(d.lbl_Cal(15)), selected);
  });
}

TEST_F(CalendarTest, TodayInACellOfTheNextMonthKeepsTheTodayStyle) {
  // Has to come before the picker opens, so that it starts on January 2027 and one step back shows
  // December.
  clock_->Set(runtime::DateTimeSerial(2027, 1, 2, 8, 0, 0));
  Pick([](frmCalendar& d) {
    d.lblPreviousMonth.Click();
    EXPECT_EQ(d.lblMthYr.Caption(), "December 2026");
    // The 2nd of January 2027 is cell 35 of December's grid.
    EXPECT_EQ(d.lbl_Cal(35).ToolTipText(), "Jan 2, 2027");
    // Cell 35 is both today and a day of another month; the today background wins. Cell 36, the
    // day after, keeps the grey look.
    EXPECT_EQ(d.lbl_Cal(35).BackColor(), forms::RGB(0, 128, 0));
    EXPECT_EQ(d.lbl_Cal(36).BackColor(), win::GetSysColor(win::COLOR_BTNFACE));
    EXPECT_EQ(d.lbl_Cal(36).ForeColor(), win::GetSysColor(win::COLOR_BTNSHADOW));
    d.CloseBox();
  });
}

TEST_F(CalendarTest, ArrowsGoBeyondTheYearListAndTheMonthSpinWrapsThroughIt) {
  Pick([](frmCalendar& d) {
    // 360 months are 30 years, from December 2026 to December 2056.
    ClickTimes(d.cmdNextMonth, 12 * 30);
    EXPECT_EQ(d.lblMthYr.Caption(), "December 2056") << "the last listed year";
    EXPECT_EQ(d.spb_Month.Value(), 11);
    d.spb_Month.SpinUp();
    EXPECT_EQ(d.lblMthYr.Caption(), "January 2016") << "the spin wraps to the first listed year";
    EXPECT_EQ(d.spb_Month.Value(), 0);
    EXPECT_EQ(d.spb_Year.Value(), 2016) << "the year spin follows";
    d.spb_Month.SpinDown();
    EXPECT_EQ(d.lblMthYr.Caption(), "December 2056") << "and back to the last";

    d.cmdNextMonth.Click();
    EXPECT_EQ(d.lblMthYr.Caption(), "January 2057") << "> passes the end of the list";
    d.spb_Month.SpinDown();
    EXPECT_EQ(d.lblMthYr.Caption(), "December 2056") << "outside the list the year steps by one";
    // Twelve steps from December 2056 reach December 2057, outside the list, so the spin goes on
    // to January 2058 and does not wrap to 2016.
    ClickTimes(d.cmdNextMonth, 12);
    d.spb_Month.SpinUp();
    EXPECT_EQ(d.lblMthYr.Caption(), "January 2058");

    d.cmd_GotoToday.Click();
    // Eleven steps go from December to January 2026 and 120 more to January 2016.
    ClickTimes(d.lblPreviousMonth, 11 + 12 * 10);
    EXPECT_EQ(d.lblMthYr.Caption(), "January 2016") << "the first listed year";
    d.lblPreviousMonth.Click();
    EXPECT_EQ(d.lblMthYr.Caption(), "December 2015") << "< passes the start of the list";
    d.spb_Month.SpinUp();
    EXPECT_EQ(d.lblMthYr.Caption(), "January 2016");
    EXPECT_EQ(d.Tag(), "") << "idle after every change";
    d.CloseBox();
  });
}

TEST_F(CalendarTest, TheMonthSpinTakesTheFocusWithTabAndItsArrowKeysStepTheMonth) {
  Pick([](frmCalendar& d) {
    d.PressTab();
    // An assertion that stops the test, because the key presses below go to whichever control has
    // the focus.
    ASSERT_EQ(d.ActiveControl(), &d.spb_Month);
    d.PressKey(forms::vbKeyUp);
    EXPECT_EQ(d.lblMthYr.Caption(), "January 2027");
    d.PressKey(forms::vbKeyDown);
    d.PressKey(forms::vbKeyDown);
    EXPECT_EQ(d.lblMthYr.Caption(), "November 2026");
    d.CloseBox();
  });
}

TEST_F(CalendarTest, TodayBringsBackTheCurrentMonthAndLeavesThePickerOpen) {
  const com::Variant got = Pick([](frmCalendar& d) {
    ClickTimes(d.cmdNextMonth, 14);
    EXPECT_EQ(d.lblMthYr.Caption(), "February 2028");
    d.cmd_GotoToday.Click();
    EXPECT_TRUE(d.IsShown());
    EXPECT_EQ(d.lblMthYr.Caption(), "December 2026");
    EXPECT_EQ(d.spb_Month.Value(), 11);
    EXPECT_EQ(d.spb_Year.Value(), 2026);
    // The Today button only moves the view. The date comes from the click on today's cell at the
    // end, which also closes the picker.
    EXPECT_EQ(d.SelectedDate(), "");
    EXPECT_EQ(d.lbl_Cal(kToday).BackColor(), forms::RGB(0, 128, 0));
    d.lbl_Cal(kToday).Click();
  });
  EXPECT_EQ(got, com::Variant("21-Dec-2026"));
}

}  // namespace
}  // namespace corvane::merge
