// The merge run's own rules, apart from the form: the delivery times that
// the sending rule and the schedule give each row, the address test of a
// row's e-mail, CC and BCC values, and the recipient text of one address.
// frmWizard::MailsMake (mails_make.cpp) puts them to work.
//
// Error style: these raise com::ComError as the run's steps would (a rule
// caption that is no rule), and the run reports at its boundary.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/variant.h"

namespace corvane::merge {

// The delivery time of each row. The rule is active when its caption is not
// "Send all e-mails at once" and the run sends from the Outbox on the last
// page; its n (e-mails per batch) and m (minutes between batches) are words
// 1 and 4 of the caption. Rows 1 to n get the base, n+1 to 2n the base plus
// m minutes, and so on; a skipped row keeps its place in its batch.
class DeliverySchedule {
 public:
  // `base` is the schedule's moment: now for "Now", else the Later time.
  // Raises 13 when the rule caption's words 1 or 4 are no numbers.
  DeliverySchedule(const std::string& ruleCaption, bool ruleApplies, com::Date base);

  // The step of row `position` (1 = the first ticked row), taken before its
  // address test. Raises 11 when the rule's n is 0.
  void Step(int32_t position);
  com::Date Time() const { return time_; }
  bool RuleActive() const { return active_; }

 private:
  bool active_ = false;
  int32_t n_ = 0;
  int16_t m_ = 0;
  com::Date time_{};
};

// The schedule's moment: now for "Now", else the time of the "Later at "
// caption, read back through the general date format. Raises 13 for a
// caption that is neither.
com::Date ScheduleBase(const std::string& scheduleCaption);

// A value usable as one recipient's address: not empty once trimmed,
// address-like, and free of what separates or frames addresses (";", ",",
// "<", ">", a blank, a double quote).
bool IsUsableAddress(const std::string& value);

// One recipient's text: the display name in double quotes (its own quotes,
// backslashes and line breaks dropped) and the address in angle brackets;
// the address alone when the name is empty or holds "@".
std::string MergeRecipientText(const std::string& displayName, const std::string& address);

}  // namespace corvane::merge
