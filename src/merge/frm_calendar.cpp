// frmCalendar: its design, the grid fill and styles, the navigation, and
// CalendarDateGet.
#include "merge/frm_calendar.h"

#include <algorithm>
#include <optional>

#include "platform/forms/constants.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/dates.h"
#include "platform/win/system_colors.h"

namespace corvane::merge {

namespace {

// Builds a month picker and runs it modally, giving the outcome back as a variant. Clicks and
// spins change shown_ or selectedDate_, then the 42 cells are filled with dates and styled from
// four template labels. The form's Tag is shared state: a non-empty Tag makes the spin handlers
// return at once, and a cancel mark in it tells CalendarDateGet how the picker closed. A cell's
// own Tag carries its date from the fill to the styling and to the click, so filling must come
// before styling.
constexpr int32_t kTwipsPerPoint = 20;
// The cast drops any fraction of a twip; negative positions work too, so -60 points gives -1200.
constexpr int32_t Pt(double points) {
  return static_cast<int32_t>(points * kTwipsPerPoint);
}
constexpr double kFontSize = 8.25;
constexpr int kCellPoints = 18;
constexpr const char* kTahoma = "Tahoma";
constexpr std::array<const char*, 7> kDayHeadings = {"Sun", "Mon", "Tue", "Wed",
                                                     "Thu", "Fri", "Sat"};

std::string CellName(int n) {
  return std::string("lbl_Cal") + (n < 10 ? "0" : "") + std::to_string(n);
}

void Place(forms::Control& c, double x, double y, double w, double h) {
  c.Move(Pt(x), Pt(y), Pt(w), Pt(h));
}

void SetCellFont(forms::Control& c, const char* name, bool bold) {
  c.SetFontName(name);
  c.SetFontSize(kFontSize);
  c.SetFontBold(bold);
}

void SetLook(forms::Label& l, uint32_t back, uint32_t fore, int32_t effect) {
  l.SetBackColor(back);
  l.SetForeColor(fore);
  l.SetSpecialEffect(effect);
}

// Sets a mark in the form's Tag while the picker is idle, and clears it
// again when the work it guards is done.
class BusyMark {
 public:
  // Marks nest: an inner one finds the Tag taken, leaves it alone and does not clear it, so the
  // picker stays busy until the outermost mark ends.
  BusyMark(forms::Form& form, const char* mark) : form_(form), set_(form.Tag().empty()) {
    if (set_)
      form_.SetTag(mark);
  }
  ~BusyMark() {
    if (set_)
      form_.SetTag("");
  }
  BusyMark(const BusyMark&) = delete;
  BusyMark& operator=(const BusyMark&) = delete;

 private:
  forms::Form& form_;
  bool set_;
};

}  // namespace

com::Variant CalendarDateGet() {
  const std::shared_ptr<frmCalendar> picker = forms::New<frmCalendar>();
  picker->Show(forms::vbModal);
  // Hiding leaves the form loaded and its fields readable, while Escape unloads it, so this test
  // comes before the Tag and the selection are read.
  if (!picker->IsLoaded())
    return com::Variant::Null();  // discarded by Escape: no marks, no date
  com::Variant result = com::Variant::Null();
  const std::string mark = picker->Tag();
  if (mark == kCalendarCanceled || mark == kCalendarCancel) {
    result = com::Variant();
  } else if (!picker->SelectedDate().empty()) {
    // A selection that does not parse leaves the result Null, the same as no selection.
    if (const std::optional<com::Date> day = runtime::ParseDate(picker->SelectedDate()))
      result = runtime::FormatDate(*day, "dd-mmm-yyyy");
  }
  // The Tag and the selection have been read by now. This unload passes Form_QueryUnload, which
  // holds back only the close box.
  picker->Unload();
  return result;
}

frmCalendar::frmCalendar() : forms::Form("frmCalendar") {
  SetCaption("Select Date");
  // The client area is 139 x 165 points; the form adds its borders and title bar.
  SetWidth(Pt(139) + 120);
  SetHeight(Pt(165) + 480);

  const uint32_t bar = forms::RGB(128, 128, 255);
  for (forms::Label* l : {&lblPreviousMonth, &lblMthYr, &cmdNextMonth}) {
    l->SetBackColor(bar);
    l->SetForeColor(forms::vbWhite);
    l->SetAlignment(2);
    SetCellFont(*l, kTahoma, true);
  }
  lblPreviousMonth.SetCaption("<");
  // Replaces the Tahoma set in the loop above, so it has to follow that loop.
  lblPreviousMonth.SetFontName("Microsoft Sans Serif");
  Place(lblPreviousMonth, 6, 6, 18, 12);
  lblMthYr.SetCaption("MONTH/YEAR");
  Place(lblMthYr, 24, 6, 90, 12);
  cmdNextMonth.SetCaption(">");
  cmdNextMonth.SetFontName("Microsoft Sans Serif");
  Place(cmdNextMonth, 114, 6, 18, 12);

  for (int c = 0; c < 7; ++c) {
    // The vector holds pointers, so a label stays at its address when the vector grows.
    auto& heading = *headings_.emplace_back(
        std::make_unique<forms::Label>(*this, std::string("lblDay") + kDayHeadings[c]));
    heading.SetCaption(kDayHeadings[c]);
    heading.SetForeColor(forms::RGB(255, 0, 0));
    heading.SetAlignment(2);
    heading.SetBorderStyle(1);
    SetCellFont(heading, kTahoma, false);
    Place(heading, 6 + kCellPoints * c, 18, kCellPoints, 14);
  }

  // The month spin lies under the grid: the cells cover it, Tab still reaches it.
  Place(spb_Month, 6, 36, 18, 36);
  // The value is the month less one, 0 to 11. One extra step at each end lets a spin past January
  // or December register as -1 or 12.
  spb_Month.SetMin(-1);
  spb_Month.SetMax(12);

  for (int n = 1; n <= kCalendarCells; ++n) {
    auto& cell = *cells_.emplace_back(std::make_unique<forms::Label>(*this, CellName(n)));
    cell.SetCaption("");
    cell.SetAlignment(2);
    SetCellFont(cell, kTahoma, false);
    // Seven cells to a row: cell 8 gives column 0, row 1, at 6 and 54 points; cell 42 ends at 144
    // points, where the Today button starts.
    Place(cell, 6 + kCellPoints * ((n - 1) % 7), 36 + kCellPoints * ((n - 1) / 7), kCellPoints,
          kCellPoints);
    cell.ZOrder(0);
    SetLook(cell, win::GetSysColor(win::COLOR_BTNFACE), win::GetSysColor(win::COLOR_HIGHLIGHT),
            forms::fmSpecialEffectRaised);
    // The handler keeps the cell's number, not its date, so it stays right when the grid is
    // refilled for another month.
    cell.OnClick = [this, n] { DayCellClick(n); };
  }

  cmd_GotoToday.SetCaption("Today");
  SetCellFont(cmd_GotoToday, kTahoma, false);
  Place(cmd_GotoToday, 42, 144, 54, 18);
  cmd_GotoToday.SetTabIndex(0);
  spb_Month.SetTabIndex(1);

  spb_Year.SetVisible(false);
  cmd_Save.SetCaption("OK");
  cmd_Save.SetVisible(false);
  cmd_Close.SetCaption("Cancel");
  cmd_Close.SetVisible(false);
  // Escape presses it; it stands left of the form's edge, out of sight.
  cmdEsc.SetCaption("");
  cmdEsc.SetCancel(true);
  Place(cmdEsc, -60, 150, 18, 12);

  // The templates lie below the visible area, one per cell style.
  const uint32_t face = win::GetSysColor(win::COLOR_BTNFACE);
  const uint32_t highlight = win::GetSysColor(win::COLOR_HIGHLIGHT);
  SetLook(lbl_SelDte, forms::RGB(255, 0, 0), highlight, forms::fmSpecialEffectSunken);
  SetLook(lbl_CrntDteTme, forms::RGB(0, 128, 0), highlight, forms::fmSpecialEffectRaised);
  SetLook(lbl_OtherMonthDte, face, win::GetSysColor(win::COLOR_BTNSHADOW),
          forms::fmSpecialEffectRaised);
  SetLook(lbl_ThisMonthGeneral, face, highlight, forms::fmSpecialEffectRaised);
  int template_ = 0;
  for (forms::Label* l : {&lbl_SelDte, &lbl_CrntDteTme, &lbl_OtherMonthDte, &lbl_ThisMonthGeneral})
    Place(*l, 6 + kCellPoints * template_++, 175, kCellPoints, kCellPoints);

  lblPreviousMonth.OnClick = [this] { ChangeMonth(CalendarPreviousMonth(shown_)); };
  cmdNextMonth.OnClick = [this] { ChangeMonth(CalendarNextMonth(shown_)); };
  spb_Month.OnSpinUp = [this] { spb_Month_Spin(); };
  spb_Month.OnSpinDown = [this] { spb_Month_Spin(); };
  spb_Year.OnChange = [this] { spb_Year_Change(); };
  cmd_GotoToday.OnClick = [this] { cmd_GotoToday_Click(); };
  cmd_Save.OnClick = [this] { Hide(); };
  cmd_Close.OnClick = [this] {
    // The mark is set before hiding because CalendarDateGet reads it once Show returns.
    SetTag(kCalendarCancel);
    Hide();
  };
  cmdEsc.OnClick = [this] { Unload(); };
}

void frmCalendar::Form_Load() {
  UserForm_Initialize();
}

void frmCalendar::UserForm_Initialize() {
  // Setting the spins' limits and values below can raise their change events; this mark keeps
  // those handlers from acting on a half-prepared form.
  SetTag(kCalendarLoading);
  monthNames_ = CalendarMonthNames();
  years_ = CalendarYearList(runtime::Year(runtime::Today()));
  // The limits reach one year past the list on both sides, and must be set before
  // cmd_GotoToday_Click, whose FollowSpins clamps to them.
  spb_Year.SetMax(years_.last + 1);
  spb_Year.SetMin(years_.first - 1);
  cmd_GotoToday_Click();
  SetTag("");
  Redraw();
}

void frmCalendar::Form_QueryUnload(bool& cancel, int32_t unloadMode) {
  if (unloadMode != forms::vbFormControlMenu)
    return;
  // The unload is refused and the form only hidden, so the mark survives for CalendarDateGet.
  cancel = true;
  SetTag(kCalendarCanceled);
  Hide();
}

void frmCalendar::UpdateCalendarDisplay() {
  const std::array<com::Date, kCalendarCells> days = CalendarGridDays(shown_);
  for (int n = 1; n <= kCalendarCells; ++n) {
    const CalendarCellTexts texts = CalendarCellTextsOf(days[static_cast<size_t>(n - 1)]);
    forms::Label& cell = lbl_Cal(n);
    cell.SetCaption(texts.caption);
    cell.SetToolTipText(texts.toolTip);
    cell.SetTag(texts.tag);
  }
}

void frmCalendar::ReFormat_DateLabels() {
  std::optional<com::Date> selection;
  if (!selectedDate_.empty()) {
    selection = runtime::ParseDate(selectedDate_);
    if (selection) {
      const CalendarMonth of{runtime::Year(*selection), runtime::Month(*selection)};
      // A click on a neighbouring month's day lands here: with March in view and 1 April chosen,
      // shown_ becomes April and the cells are refilled before they are styled.
      if (of != shown_) {
        shown_ = of;
        UpdateCalendarDisplay();
      }
    }
  }
  const com::Date today = runtime::Today();
  for (int n = 1; n <= kCalendarCells; ++n) {
    forms::Label& cell = lbl_Cal(n);
    const std::optional<com::Date> day = runtime::ParseDate(cell.Tag());
    // A cell without a readable date keeps the look it had.
    if (!day)
      continue;
    const forms::Label* look = &lbl_ThisMonthGeneral;
    switch (CalendarCellStyleOf(*day, selection, today, shown_)) {
      case CalendarCellStyle::Selected:
        look = &lbl_SelDte;
        break;
      case CalendarCellStyle::Today:
        look = &lbl_CrntDteTme;
        break;
      case CalendarCellStyle::OtherMonth:
        look = &lbl_OtherMonthDte;
        break;
      case CalendarCellStyle::General:
        break;
    }
    SetLook(cell, look->BackColor(), look->ForeColor(), look->SpecialEffect());
  }
  // Needs shown_.month within 1 to 12, as the names are indexed from 0.
  lblMthYr.SetCaption(monthNames_[static_cast<size_t>(shown_.month - 1)] + " " +
                      std::to_string(shown_.year));
}

void frmCalendar::Redraw() {
  UpdateCalendarDisplay();
  ReFormat_DateLabels();
}

void frmCalendar::ChangeMonth(CalendarMonth month) {
  // Recorded even while the picker is busy; only the spin and the redraw are skipped then.
  shown_ = month;
  if (!Idle())
    return;
  BusyMark busy(*this, kCalendarUpdating);
  // The year spin is not moved here, even when the year changes. The month spin's handler starts
  // from shown_, and its FollowSpins call brings the year spin along.
  spb_Month.SetValue(shown_.month - 1);
  Redraw();
}

void frmCalendar::FollowSpins() {
  // Does nothing when a spin handler already holds a mark; called from the Today button, it is
  // what stops spb_Year_Change from reacting to the values set here.
  BusyMark busy(*this, kCalendarSpinUpdate);
  spb_Month.SetValue(shown_.month - 1);
  // A year beyond the list (after "<" or ">") leaves the hidden spin at its limit.
  spb_Year.SetValue(std::clamp(shown_.year, spb_Year.Min(), spb_Year.Max()));
}

void frmCalendar::spb_Month_Spin() {
  if (!Idle())
    return;
  BusyMark busy(*this, kCalendarSpinUpdate);
  // Both spin directions arrive here, and the value alone tells them apart: up from December gives
  // 12. FollowSpins then puts the value back to the resulting month less one.
  shown_ = CalendarMonthSpun(shown_, spb_Month.Value(), years_);
  FollowSpins();
  Redraw();
}

void frmCalendar::spb_Year_Change() {
  if (!Idle())
    return;
  BusyMark busy(*this, kCalendarSpinUpdate);
  shown_.year = CalendarYearSpun(spb_Year.Value(), years_);
  FollowSpins();
  Redraw();
}

void frmCalendar::cmd_GotoToday_Click() {
  const com::Date today = runtime::Today();
  shown_ = {runtime::Year(today), runtime::Month(today)};
  FollowSpins();
  // Must precede the redraw: ReFormat_DateLabels would otherwise switch back to the selected day's
  // month.
  selectedDate_.clear();
  // The picker stays open on today's month: no property of the form changes.
  Redraw();
}

void frmCalendar::DayCellClick(int n) {
  // The Tag stays empty on this path, so CalendarDateGet goes on to read the selection after Hide
  // ends the modal wait.
  selectedDate_ = lbl_Cal(n).Tag();
  ReFormat_DateLabels();
  Hide();
}

}  // namespace corvane::merge
