// frmScheduleSend: its design, the schedule value read when it opens and
// written on OK, the checks of the date and time boxes, and the picker.
#include "merge/frm_schedule_send.h"

#include <vector>

#include "common/app_globals.h"
#include "common/file_date_checks.h"
#include "merge/frm_calendar.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge {

namespace {

// Turns a choice of now or later into one caption string on the wizard's link, and turns that
// string back into a moment. The link is the only state that outlives the dialog: Form_Load fills
// the boxes from it and cmdOk_Click replaces it. ScheduleLaterCaption and ScheduleLaterTime are
// two halves of one format, so a change to the prefix, the date format or the start position has
// to be made in both.
constexpr const char* kDateFormat = "dd-mmm-yyyy";
// The caption's date and time start here (1-based), after "Later at ".
constexpr int64_t kScheduleTimeStart = 10;

void Warn(const std::string& text) {
  forms::MsgBox(text, forms::vbExclamation | forms::vbOKOnly, common::AppTitle());
}

void WarnDateAndTime() {
  Warn("Ensure that you have entered a valid date and time!");
}

forms::Label& ScheduleLink() {
  return forms::Default<wizard::frmWizard>().lblScheduleLink;
}

}  // namespace

// The second parse tries the text behind a date, because that is how it is joined in the caption;
// reading alone is not enough.
bool ScheduleTimeValid(const std::string& timeText) {
  if (!runtime::ParseDate(timeText))
    return false;
  return runtime::ParseDate(runtime::ShortDate(runtime::Today()) + " " + timeText).has_value();
}

std::vector<std::string> ScheduleTimeList() {
  std::vector<std::string> times;
  for (int half = 0; half < 48; ++half) {
    const int hour = half / 2;
    // Hours 0 and 12 both show as 12. Half 27 is hour 13 with an odd half, giving "1:30 PM"; half
    // 24 gives "12:00 PM".
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    times.push_back(std::to_string(shown) + (half % 2 ? ":30" : ":00") +
                    (hour < 12 ? " AM" : " PM"));
  }
  return times;
}

std::optional<std::string> ScheduleLaterCaption(const std::string& dateText,
                                                const std::string& timeText) {
  const std::optional<com::Date> date = runtime::ParseDate(dateText);
  if (!date || !ScheduleTimeValid(timeText))
    return std::nullopt;
  const std::string caption =
      kScheduleLaterPrefix + runtime::FormatDate(*date, kDateFormat) + " " + timeText;
  // What the time text says on that day, and what the value reads back as.
  const std::optional<com::Date> meant =
      runtime::ParseDate(runtime::ShortDate(*date) + " " + timeText);
  const std::optional<com::Date> readBack = ScheduleLaterTime(caption);
  // The two moments come from different date spellings, the short date and dd-mmm-yyyy. If the
  // locale reads them differently, the value is refused here rather than scheduling another day.
  if (!meant || !readBack || *meant != *readBack)
    return std::nullopt;
  return caption;
}

// Only the length is checked, not the prefix: "Later at 05-Mar-2024 9:30 AM" is cut to
// "05-Mar-2024 9:30 AM" and parsed.
std::optional<com::Date> ScheduleLaterTime(const std::string& caption) {
  if (caption == wizard::kScheduleNowCaption ||
      static_cast<int64_t>(caption.size()) < kScheduleTimeStart)
    return std::nullopt;
  return runtime::ParseDate(runtime::Mid(caption, kScheduleTimeStart));
}

frmScheduleSend::frmScheduleSend() : forms::Form("frmScheduleSend") {
  SetCaption("Schedule Send");
  SetWidth(5400);
  SetHeight(2520);
  fraSend.SetCaption("When do you want to send e-mails");
  fraSend.Move(120, 120, 5040, 1320);
  optNow.SetCaption("Now");
  optNow.Move(240, 360, 1200, 255);
  optLater.SetCaption("Later");
  optLater.Move(240, 840, 840, 255);
  txtDate.SetText("");
  txtDate.Move(1140, 810, 1500, 315);
  cmdDate.SetCaption("(...)");
  cmdDate.Move(2700, 810, 480, 315);
  cboTime.SetText("Combo1");
  cboTime.Move(3300, 810, 1560, 315);
  for (const std::string& time : ScheduleTimeList())
    cboTime.AddItem(time);
  for (forms::Control* c :
       std::vector<forms::Control*>{&optNow, &optLater, &txtDate, &cmdDate, &cboTime})
    c->SetContainer(&fraSend);
  // Set before the click handlers are attached, so it does not disable the date and time boxes;
  // Form_Load does that when the link says Now.
  optNow.SetValue(true);
  cmdOk.SetCaption("&OK");
  cmdOk.Move(2760, 1560, 1155, 375);
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.Move(4005, 1560, 1155, 375);
  cmdCancel.SetCancel(true);
  // Cancel must close the dialog even while the time box holds a bad time.
  cmdCancel.SetCausesValidation(false);

  optNow.OnClick = [this] { SetTimeControlsEnabled(false); };
  optLater.OnClick = [this] { SetTimeControlsEnabled(true); };
  // A bad date only warns and leaves the cancel argument alone, so the focus may move on;
  // cmdOk_Click checks the date again through ScheduleLaterCaption.
  txtDate.OnValidate = [this](bool&) {
    if (!runtime::ParseDate(txtDate.Text()))
      Warn("Enter or select a valid date!");
  };
  // Unlike the date, a bad time cancels the focus change. An accepted one is put in capitals, so
  // "9:30 am" becomes "9:30 AM" and matches the style of the list.
  cboTime.OnValidate = [this](bool& cancel) {
    if (!ScheduleTimeValid(cboTime.Text())) {
      Warn("Enter or select a valid time!");
      cancel = true;
      return;
    }
    cboTime.SetText(runtime::UCase(cboTime.Text()));
  };
  cmdDate.OnClick = [this] { cmdDate_Click(); };
  cmdOk.OnClick = [this] { cmdOk_Click(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmScheduleSend::Form_Load() {
  txtDate.SetText(runtime::FormatDate(runtime::Today(), kDateFormat));
  cboTime.SetText(runtime::LongTime(runtime::Now()));
  const std::string caption = ScheduleLink().Caption();
  if (caption == wizard::kScheduleNowCaption) {
    SetTimeControlsEnabled(false);
    return;
  }
  optLater.SetValue(true);
  // A time that has passed, or one that does not read, leaves today and now.
  const std::optional<com::Date> later = ScheduleLaterTime(caption);
  if (later && common::CompareDateTime(runtime::Now(), *later)) {
    txtDate.SetText(runtime::FormatDate(*later, kDateFormat));
    cboTime.SetText(runtime::LongTime(*later));
  }
}

void frmScheduleSend::SetTimeControlsEnabled(bool enabled) {
  txtDate.SetEnabled(enabled);
  cmdDate.SetEnabled(enabled);
  cboTime.SetEnabled(enabled);
}

void frmScheduleSend::cmdDate_Click() {
  const com::Variant picked = CalendarDateGet();
  if (picked.IsEmpty())
    return;  // the picker's close box: the date stays
  // Null and Empty are different answers from the picker: Null sets the box to today, Empty leaves
  // it. A picked text that does not parse also leaves the box as it was.
  if (picked.IsNull()) {
    txtDate.SetText(runtime::FormatDate(runtime::Today(), kDateFormat));
    return;
  }
  if (const std::optional<com::Date> day = runtime::ParseDate(*picked.Get<std::string>()))
    txtDate.SetText(runtime::FormatDate(*day, kDateFormat));
}

void frmScheduleSend::cmdOk_Click() {
  // Now wins without looking at the boxes, so a half-typed date can't block it. On the Later path
  // a refusal returns before the link is written, and the dialog stays open for a correction.
  if (optNow.Value()) {
    ScheduleLink().SetCaption(wizard::kScheduleNowCaption);
    Unload();
    return;
  }
  if (!optLater.Value()) {
    WarnDateAndTime();
    return;
  }
  const std::optional<std::string> caption = ScheduleLaterCaption(txtDate.Text(), cboTime.Text());
  if (!caption) {
    WarnDateAndTime();
    return;
  }
  ScheduleLink().SetCaption(*caption);
  Unload();
}

}  // namespace corvane::merge
