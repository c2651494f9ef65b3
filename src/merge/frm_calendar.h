// frmCalendar: the date picker, a small modal month calendar ("Select
// Date"), and CalendarDateGet, which shows a fresh one and tells what the
// person did with it.
//
// It opens on the current month with today's cell marked and nothing
// selected. "<" and ">" turn the month without bound; the month spin (under
// the grid, reached with Tab and stepped with the arrow keys) wraps through
// the listed years; Today brings the current month back into view, clears
// the selection and leaves the picker open. A day cell, of this month or of
// a neighbouring one, is the choice. The close box cancels; Escape closes
// without a date.
//
// The displayed month, the year and the selection are plain fields of the
// form; the form's Tag holds the busy mark while a change redraws (the
// spins' handlers do nothing then) and the cancel mark that the close box
// leaves for CalendarDateGet. The grid and its styles are computed by
// calendar_grid.h.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "merge/calendar_grid.h"
#include "platform/com/variant.h"
#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/spin_button.h"

namespace corvane::merge {

// The form's Tag: busy while loading or redrawing, cancelled by the close
// box or the hidden Cancel button.
inline constexpr const char* kCalendarLoading = "Loading";
inline constexpr const char* kCalendarUpdating = "Updating";
inline constexpr const char* kCalendarSpinUpdate = "SpinButtonUpdate";
inline constexpr const char* kCalendarCanceled = "Canceled";
inline constexpr const char* kCalendarCancel = "Cancel";

// Shows a fresh picker modally and discards it. Empty: cancelled (the close
// box); Null: closed without a date (Escape); otherwise the chosen day as
// "dd-mmm-yyyy" in the current locale.
com::Variant CalendarDateGet();

class frmCalendar : public forms::Form {
 public:
  frmCalendar();

  forms::Label lblPreviousMonth{*this, "lblPreviousMonth"};
  forms::Label lblMthYr{*this, "lblMthYr"};
  forms::Label cmdNextMonth{*this, "cmdNextMonth"};
  forms::CommandButton cmd_GotoToday{*this, "cmd_GotoToday"};
  forms::SpinButton spb_Month{*this, "spb_Month"};
  forms::SpinButton spb_Year{*this, "spb_Year"};
  forms::CommandButton cmd_Save{*this, "cmd_Save"};
  forms::CommandButton cmd_Close{*this, "cmd_Close"};
  forms::CommandButton cmdEsc{*this, "cmdEsc"};
  // The style templates, below the visible area.
  forms::Label lbl_SelDte{*this, "lbl_SelDte"};
  forms::Label lbl_CrntDteTme{*this, "lbl_CrntDteTme"};
  forms::Label lbl_OtherMonthDte{*this, "lbl_OtherMonthDte"};
  forms::Label lbl_ThisMonthGeneral{*this, "lbl_ThisMonthGeneral"};

  // Day cell n, 1 to 42 ("lbl_Cal01" ... "lbl_Cal42"), and the heading of
  // column c, 0 (Sunday) to 6.
  forms::Label& lbl_Cal(int n) { return *cells_.at(static_cast<size_t>(n - 1)); }
  forms::Label& DayHeading(int c) { return *headings_.at(static_cast<size_t>(c)); }

  // The month in view, the listed years and the selection ("" for none: the
  // Tag of the chosen cell).
  CalendarMonth Shown() const { return shown_; }
  CalendarYears Years() const { return years_; }
  const std::string& SelectedDate() const { return selectedDate_; }

 protected:
  void Form_Load() override;
  void Form_QueryUnload(bool& cancel, int32_t unloadMode) override;

 private:
  void UserForm_Initialize();
  // Fills the 42 cells for the month in view.
  void UpdateCalendarDisplay();
  // Styles the cells (bringing the selection's month into view) and sets the title.
  void ReFormat_DateLabels();
  void Redraw();
  // Shows another month, with the month spin following, as a change of the
  // month or year does.
  void ChangeMonth(CalendarMonth month);
  void FollowSpins();
  void spb_Month_Spin();
  void spb_Year_Change();
  void cmd_GotoToday_Click();
  void DayCellClick(int n);
  bool Idle() const { return Tag().empty(); }

  std::vector<std::unique_ptr<forms::Label>> cells_;
  std::vector<std::unique_ptr<forms::Label>> headings_;
  std::array<std::string, 12> monthNames_;
  CalendarYears years_;
  CalendarMonth shown_;
  std::string selectedDate_;
};

}  // namespace corvane::merge
