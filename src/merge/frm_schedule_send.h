// frmScheduleSend: the modal dialog "Schedule Send", opened from the
// wizard's schedule link, in which the person chooses to send the merged
// e-mails now or later at a date and time.
//
// Its only output is the caption of frmWizard.lblScheduleLink, the schedule
// value: "Now", or "Later at " + the date as dd-mmm-yyyy (the locale's
// abbreviated month) + " " + the time text as the person left it. The date
// and time are read back from character 10 of the caption with the locale's
// date conversion, by the dialog itself when it opens and by the merge run
// when it gives each message its delivery time (ScheduleLaterTime). OK
// writes a Later value only when it reads back as the date and time the
// boxes show, so every value written can be read. A past time is taken.
// Cancel, Escape and the close box change nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/text_box.h"

namespace corvane::merge {

inline constexpr const char* kScheduleLaterPrefix = "Later at ";

// True when the text reads as a time of day and today's short date, a
// blank and the text read as a date and time. Shows nothing.
bool ScheduleTimeValid(const std::string& timeText);

// The 48 half hours of the time list, "12:00 AM", "12:30 AM", ... "11:30 PM".
std::vector<std::string> ScheduleTimeList();

// The schedule value for a date text and a time text: "Later at " + the
// date as dd-mmm-yyyy + " " + the time text; nullopt when the date text is
// no date, the time text fails ScheduleTimeValid, or the value would not
// read back as that date at that time.
std::optional<std::string> ScheduleLaterCaption(const std::string& dateText,
                                                const std::string& timeText);

// The moment of a Later schedule value (the caption from character 10 read
// in the locale); nullopt for "Now" and for a value that does not read as a
// date and time.
std::optional<com::Date> ScheduleLaterTime(const std::string& caption);

class frmScheduleSend : public forms::Form {
 public:
  frmScheduleSend();

  forms::Frame fraSend{*this, "fraSend"};
  forms::OptionButton optNow{*this, "optNow"};
  forms::OptionButton optLater{*this, "optLater"};
  forms::TextBox txtDate{*this, "txtDate"};
  forms::CommandButton cmdDate{*this, "cmdDate"};
  forms::ComboBox cboTime{*this, "cboTime"};
  forms::CommandButton cmdOk{*this, "cmdOk"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 protected:
  void Form_Load() override;

 private:
  void SetTimeControlsEnabled(bool enabled);
  void cmdDate_Click();
  void cmdOk_Click();
};

}  // namespace corvane::merge
