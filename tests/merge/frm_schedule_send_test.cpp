// The schedule dialog opened from the wizard's page 8, as a person uses
// it, on the sending profile's fixed clock (Monday 21 December 2026, 9:00
// in the morning) in en-US and de-DE: what it shows for the link's caption,
// the checks of the date and time boxes, the date picker's three results,
// what OK writes, and that every value it writes reads back as the moment
// its boxes showed.
#include "merge/frm_schedule_send.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "merge/frm_calendar.h"
#include "merge/sending_test_support.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/locale.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge {
namespace {

// Shown when the time box is left with text that is no time; the box then keeps the focus. The
// tests register these texts as message rules and compare them, so they have to match the dialog's
// wording to the letter.
constexpr const char* kBadTime = "Enter or select a valid time!";
constexpr const char* kBadDate = "Enter or select a valid date!";
// OK's own refusal, shown on top of any message the box gave when it was left.
constexpr const char* kBadDateAndTime = "Ensure that you have entered a valid date and time!";

// Each test follows one path: StartIn starts the profile and opens the wizard, the test may preset
// the link's caption, WithDialog runs the dialog, and the caption is checked again. That caption
// is the only place where the chosen moment is kept between two dialogs, so it serves as both
// input and result.
class ScheduleSendTest : public testing::SendingTest {
 protected:
  // Goes through StartIn instead of the base SetUp because the locale has to be in the JSON before
  // Start reads it.
  void SetUp() override { StartIn("en-US"); }
  void TearDown() override {
    // The wizard is unloaded before the base class takes down the profile it runs on.
    if (forms::HasDefault<wizard::frmWizard>())
      forms::Default<wizard::frmWizard>().Unload();
    testing::SendingTest::TearDown();
  }
  // The sending profile with its locale replaced, and the wizard open on page 8.
  void StartIn(const std::string& locale) {
    std::string json = common::testing::ReadFile(std::filesystem::path(CORVANE_FIXTURES_DIR) /
                                                 "merge" / "sending.json");
    // The fixture must hold this text exactly, with its single space: otherwise find returns npos
    // and replace throws std::out_of_range. Only the first occurrence is replaced, so for de-DE
    // the entry becomes "locale": "de-DE".
    const std::string key = "\"locale\": \"en-US\"";
    json.replace(json.find(key), key.size(), "\"locale\": \"" + locale + "\"");
    // SetUp has already opened an en-US wizard when a test calls StartIn again. Unloading it makes
    // the next Show load the form afresh, under the new locale and with the caption "Now".
    if (forms::HasDefault<wizard::frmWizard>())
      forms::Default<wizard::frmWizard>().Unload();
    Start("16.0.0.4266", json);
    auto& w = forms::Default<wizard::frmWizard>();
    w.Show();
    int16_t page = wizard::kPageSendingRule;
    w.setStep_WordEditor(page);
  }
  forms::Label& Link() { return forms::Default<wizard::frmWizard>().lblScheduleLink; }
  // Opens a fresh dialog, as the link does; `person` works it and must close it.
  void WithDialog(std::function<void(frmScheduleSend&)> person) {
    // The handler is registered before Show because the modal call returns only once the dialog is
    // closed. It runs inside that call, so the tests' lambdas can capture their locals by
    // reference.
    Ui().OnForm<frmScheduleSend>(std::move(person));
    // A new instance for each call, not the shared default one, so no box or option carries over
    // from an earlier dialog. The pointer also outlives the closing, which lets IsLoaded be asked
    // afterwards.
    const auto dialog = forms::New<frmScheduleSend>();
    dialog->Show(forms::vbModal);
    EXPECT_FALSE(dialog->IsLoaded()) << "the dialog is closed";
  }
  // Types over the combo's text, as a person deletes it and types.
  static void Retype(forms::ComboBox& box, const std::string& text) {
    // One backspace per byte of the present text, then the new text: over "9:00:00 AM" that is ten
    // backspaces. An empty text sends the backspaces alone and leaves the box empty. Counting
    // bytes fits here because the time texts are ASCII.
    box.Type(std::string(box.Text().size(), '\b') + text);
  }
};

TEST_F(ScheduleSendTest, OpensOnNowWithTheBoxesDisabledShowingTodayAndNow) {
  struct Row {
    const char* locale;
    const char* date;
    const char* time;
  } rows[] = {
      {"en-US", "21-Dec-2026", "9:00:00 AM"},
      {"de-DE", "21-Dez-2026", "09:00:00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.locale);
    StartIn(row.locale);
    // Asserted first, since the dialog takes its starting option from this caption.
    ASSERT_EQ(Link().Caption(), "Now");
    WithDialog([&](frmScheduleSend& d) {
      EXPECT_EQ(d.Caption(), "Schedule Send");
      EXPECT_TRUE(d.optNow.Value());
      EXPECT_FALSE(d.optLater.Value());
      EXPECT_EQ(d.txtDate.Text(), row.date);
      EXPECT_EQ(d.cboTime.Text(), row.time);
      // Joined with "or", so a single enabled control fails the check.
      EXPECT_FALSE(d.txtDate.Enabled() || d.cmdDate.Enabled() || d.cboTime.Enabled());
      // One entry for each half hour of the day, 24 * 2.
      EXPECT_EQ(d.cboTime.ListCount(), 48);
      // OK is not the form's default button, so Enter in a box does not press it.
      EXPECT_FALSE(d.cmdOk.Default());
      d.cmdOk.Click();
    });
    EXPECT_EQ(Link().Caption(), "Now");
  }
}

// Any caption other than exactly "Now" selects Later, even one that holds no date. The boxes take
// the caption's moment if it lies ahead of the clock and show the clock's own date and time if it
// is past or unreadable: 9:00:01 is kept, while 8:59:00 gives 9:00:00.
TEST_F(ScheduleSendTest, OpensOnALaterValueOnlyWhileItLiesAhead) {
  // The boxes show the long time of the locale whatever form the caption used: "3:15 PM" opens as
  // "3:15:00 PM", and "4:30 PM" under de-DE opens as "16:30:00".
  struct Row {
    const char* label;
    const char* locale;
    const char* caption;
    const char* date;
    const char* time;
  } rows[] = {
      {"tomorrow", "en-US", "Later at 22-Dec-2026 3:15 PM", "22-Dec-2026", "3:15:00 PM"},
      {"tomorrow", "de-DE", "Later at 22-Dez-2026 15:15", "22-Dez-2026", "15:15:00"},
      {"a list time in de-DE", "de-DE", "Later at 05-M\u00e4r-2027 4:30 PM", "05-M\u00e4r-2027",
       "16:30:00"},
      {"one second ahead", "en-US", "Later at 21-Dec-2026 9:00:01 AM", "21-Dec-2026", "9:00:01 AM"},
      {"one minute past", "en-US", "Later at 21-Dec-2026 8:59:00 AM", "21-Dec-2026", "9:00:00 AM"},
      {"one minute past", "de-DE", "Later at 21-Dez-2026 08:59:00", "21-Dez-2026", "09:00:00"},
      {"this very second", "en-US", "Later at 21-Dec-2026 9:00:00 AM", "21-Dec-2026", "9:00:00 AM"},
      {"not a date", "en-US", "Later at sometime", "21-Dec-2026", "9:00:00 AM"},
      {"too short to hold one", "en-US", "Later", "21-Dec-2026", "9:00:00 AM"},
      {"\"now\" is not \"Now\"", "en-US", "now", "21-Dec-2026", "9:00:00 AM"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.label) + " in " + row.locale);
    StartIn(row.locale);
    Link().SetCaption(row.caption);
    WithDialog([&](frmScheduleSend& d) {
      EXPECT_TRUE(d.optLater.Value());
      EXPECT_FALSE(d.optNow.Value());
      EXPECT_TRUE(d.txtDate.Enabled() && d.cmdDate.Enabled() && d.cboTime.Enabled());
      EXPECT_EQ(d.txtDate.Text(), row.date);
      EXPECT_EQ(d.cboTime.Text(), row.time);
      d.cmdCancel.Click();
    });
    // Cancel leaves even an unreadable caption as it was; opening the dialog does not tidy it.
    EXPECT_EQ(Link().Caption(), row.caption);
  }
}

// The two boxes are written differently. The date is read by the locale and rewritten as day,
// month name and year, so "3/7/2025" becomes 07-Mar-2025 in en-US and 03-Jul-2025 in de-DE. The
// time keeps the form it was given apart from upper case, so "4:30 PM" from the list stays so in
// de-DE.
TEST_F(ScheduleSendTest, OkWritesLaterAtTheDateAndTheTimeAsChosen) {
  struct Row {
    const char* label;
    const char* locale;
    std::function<void(frmScheduleSend&)> person;
    const char* caption;
  } rows[] = {
      {"4:30 PM from the list", "en-US", [](frmScheduleSend& d) { d.cboTime.Choose("4:30 PM"); },
       "Later at 21-Dec-2026 4:30 PM"},
      {"4:30 PM from the list", "de-DE", [](frmScheduleSend& d) { d.cboTime.Choose("4:30 PM"); },
       "Later at 21-Dez-2026 4:30 PM"},
      {"the time shown at load, with seconds", "de-DE", [](frmScheduleSend&) {},
       "Later at 21-Dez-2026 09:00:00"},
      {"9:30 pm typed", "en-US", [](frmScheduleSend& d) { Retype(d.cboTime, "9:30 pm"); },
       "Later at 21-Dec-2026 9:30 PM"},
      {"3/7/2025 typed as the date", "en-US",
       [](frmScheduleSend& d) { d.txtDate.Replace("3/7/2025"); },
       "Later at 07-Mar-2025 9:00:00 AM"},
      {"3/7/2025 typed as the date", "de-DE",
       [](frmScheduleSend& d) { d.txtDate.Replace("3/7/2025"); }, "Later at 03-Jul-2025 09:00:00"},
      {"a German date typed", "de-DE",
       [](frmScheduleSend& d) {
         d.txtDate.Replace("5.3.2027");
         Retype(d.cboTime, "21:30");
       },
       "Later at 05-M\u00e4r-2027 21:30"},
      {"a past time is taken", "en-US",
       [](frmScheduleSend& d) {
         // The day before the clock's 21 December: OK accepts a past moment without a message.
         d.txtDate.Replace("20-Dec-2026");
         d.cboTime.Choose("12:00 AM");
       },
       "Later at 20-Dec-2026 12:00 AM"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.label) + " in " + row.locale);
    StartIn(row.locale);
    WithDialog([&](frmScheduleSend& d) {
      // Later comes first, because the boxes are disabled while Now is selected.
      d.optLater.Click();
      row.person(d);
      d.cmdOk.Click();
    });
    EXPECT_EQ(Link().Caption(), row.caption);
    EXPECT_TRUE(Messages().empty()) << Ui().Report();
  }
}

// A good time is only upper-cased, never reformatted, so "21:30" stays as typed. A bad one is left
// untouched for correction; a date without a time, such as "3/7/2025", counts as bad.
TEST_F(ScheduleSendTest, LeavingTheTimeBoxChecksItKeepsTheFocusOnABadTimeAndUpperCasesAGoodOne) {
  struct Row {
    const char* typed;
    bool valid;
    const char* after;
  } rows[] = {
      {"9:30 pm", true, "9:30 PM"},
      {"12:15 am", true, "12:15 AM"},
      {"21:30", true, "21:30"},
      {"25:00", false, "25:00"},
      {"", false, ""},
      {"3/7/2025", false, "3/7/2025"},
      {"half past nine", false, "half past nine"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("\"") + row.typed + "\"");
    if (!row.valid)
      Ui().OnMessage(kBadTime, forms::vbOK);
    // The messages add up over the rows, as this loop does not restart the profile. Each row is
    // therefore judged by the increase: the first bad row goes from 0 to 1, the last from 3 to 4.
    const size_t shownBefore = Messages().size();
    WithDialog([&](frmScheduleSend& d) {
      d.optLater.Click();
      Retype(d.cboTime, row.typed);
      // Focus reports whether the move succeeded: the time box's check can hold it back, and the
      // active control is then still the combo.
      EXPECT_EQ(d.txtDate.Focus(), row.valid) << "leaving the box";
      EXPECT_EQ(d.ActiveControl(), row.valid ? static_cast<forms::Control*>(&d.txtDate)
                                             : static_cast<forms::Control*>(&d.cboTime));
      EXPECT_EQ(d.cboTime.Text(), row.after);
      // Cancel must close the dialog with the bad time still in the box and without a second
      // message, since the count below allows just one.
      d.cmdCancel.Click();
    });
    const std::vector<forms::UiRecord> shown = Messages();
    ASSERT_EQ(shown.size(), shownBefore + (row.valid ? 0 : 1));
    if (!row.valid) {
      EXPECT_EQ(shown.back().style, forms::vbExclamation);
      EXPECT_EQ(shown.back().title, "Corvane");
    }
  }
  EXPECT_EQ(Link().Caption(), "Now") << "Cancel wrote nothing";
}

// Unlike a bad time, a bad date does not hold the focus: leaving the box only reports it, and OK
// is what stops it from being written.
TEST_F(ScheduleSendTest, ABadDateIsReportedOnLeavingAndRefusedByOk) {
  Ui().OnMessage(kBadDate, forms::vbOK);
  Ui().OnMessage(kBadDateAndTime, forms::vbOK);
  WithDialog([&](frmScheduleSend& d) {
    d.optLater.Click();
    d.txtDate.Replace("31-Feb-2027");
    EXPECT_TRUE(d.cboTime.Focus()) << "the focus goes on";
    EXPECT_EQ(d.txtDate.Text(), "31-Feb-2027");
    d.cmdOk.Click();
    EXPECT_TRUE(d.IsShown()) << "the dialog stays open";
    // The refused OK left the dialog open, so it has to be closed here before WithDialog can
    // finish.
    d.cmdCancel.Click();
  });
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0].text, kBadDate);
  EXPECT_EQ(Messages()[1].text, kBadDateAndTime);
  EXPECT_EQ(Messages()[1].style, forms::vbExclamation);
  EXPECT_EQ(Link().Caption(), "Now");
}

// Escape and the close box differ in the picker: Escape puts in today's date, the close box leaves
// the text alone.
TEST_F(ScheduleSendTest, ThePickerSetsTheDateTodayOrNothing) {
  // Counting back 41 days from cell 42, 09-Jan-2027, gives 29-Nov-2026, the Sunday of the week
  // that holds 1 December. The grid is thus the clock's month, not the February typed into the
  // box.
  struct Row {
    const char* label;
    std::function<void(frmCalendar&)> picker;
    const char* date;
  } rows[] = {
      {"a day of the next month", [](frmCalendar& c) { c.lbl_Cal(42).Click(); }, "09-Jan-2027"},
      {"Escape: today", [](frmCalendar& c) { c.PressEscape(); }, "21-Dec-2026"},
      {"the close box: unchanged", [](frmCalendar& c) { c.CloseBox(); }, "01-Feb-2027"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Ui().OnForm<frmCalendar>(row.picker);
    WithDialog([&](frmScheduleSend& d) {
      d.optLater.Click();
      // Differs from both today and the picked day, so an unchanged box can be told from a changed
      // one.
      d.txtDate.Replace("01-Feb-2027");
      d.cmdDate.Click();
      EXPECT_EQ(d.txtDate.Text(), row.date);
      d.cmdCancel.Click();
    });
  }
}

TEST_F(ScheduleSendTest, CancelEscapeAndTheCloseBoxLeaveTheValue) {
  const char* before = "Later at 22-Dec-2026 3:15 PM";
  const std::function<void(frmScheduleSend&)> closes[] = {
      [](frmScheduleSend& d) { d.cmdCancel.Click(); },
      [](frmScheduleSend& d) { d.PressEscape(); },
      [](frmScheduleSend& d) { d.CloseBox(); },
  };
  for (const auto& close : closes) {
    Link().SetCaption(before);
    WithDialog([&](frmScheduleSend& d) {
      // The boxes can be used at once because the preset caption opens the dialog on Later. Now is
      // clicked last, as it disables them.
      d.txtDate.Replace("01-Jan-2027");
      d.cboTime.Choose("4:30 PM");
      d.optNow.Click();
      close(d);
    });
    EXPECT_EQ(Link().Caption(), before);
  }
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

// Each value OK writes, with every list time (AM and PM in either locale),
// a typed time and the long time the dialog shows, read back from
// character 10 gives the day of the date box at that time.
TEST_F(ScheduleSendTest, EveryValueWrittenReadsBackAsTheMomentItShows) {
  // Pairs of the text to enter and the time of day it stands for.
  std::vector<std::pair<std::string, com::Date>> times;
  const std::vector<std::string> list = ScheduleTimeList();
  // Asserted because the loop below indexes all 48 entries.
  ASSERT_EQ(list.size(), 48u);
  EXPECT_EQ(list.front(), "12:00 AM");
  EXPECT_EQ(list[1], "12:30 AM");
  EXPECT_EQ(list[2], "1:00 AM");
  EXPECT_EQ(list[24], "12:00 PM");
  EXPECT_EQ(list.back(), "11:30 PM");
  for (int half = 0; half < 48; ++half)
    times.emplace_back(list[static_cast<size_t>(half)],
                       runtime::TimeSerial(half / 2, half % 2 ? 30 : 0, 0));
  for (const char* locale : {"en-US", "de-DE"}) {
    SCOPED_TRACE(locale);
    StartIn(locale);
    // March is spelled differently in the two locales, so the date text is formatted after
    // StartIn, once the locale is in force.
    const com::Date day = runtime::DateSerial(2027, 3, 5);
    const std::string dateText = runtime::FormatDate(day, "dd-mmm-yyyy");
    std::vector<std::pair<std::string, com::Date>> rows = times;
    // The long time follows the locale, so this row is built inside the loop: "9:05:09 PM" or
    // "21:05:09".
    rows.emplace_back(runtime::LongTime(runtime::TimeSerial(21, 5, 9)),
                      runtime::TimeSerial(21, 5, 9));
    rows.emplace_back("9:30 pm", runtime::TimeSerial(21, 30, 0));
    for (const auto& [time, moment] : rows) {
      SCOPED_TRACE(time);
      WithDialog([&](frmScheduleSend& d) {
        d.optLater.Click();
        d.txtDate.Replace(dateText);
        Retype(d.cboTime, time);
        d.cmdOk.Click();
      });
      const std::optional<com::Date> back = ScheduleLaterTime(Link().Caption());
      ASSERT_TRUE(back) << Link().Caption();
      // A date serial counts days in its whole part and the time as a fraction, so adding the two
      // gives the full moment: 12:00 PM adds 0.5. "Later at " is nine characters long, which is
      // why the date starts at character 10.
      EXPECT_EQ(*back, com::Date{day.serial + moment.serial}) << Link().Caption();
      // VB's own conversion of the text from character 10 agrees.
      EXPECT_EQ(runtime::CDate(com::Variant(runtime::Mid(Link().Caption(), 10))), *back);
    }
  }
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

}  // namespace
}  // namespace corvane::merge
