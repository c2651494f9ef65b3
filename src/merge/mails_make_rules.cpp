// The merge run's delivery times, address test and recipient text.
#include "merge/mails_make.h"

#include <vector>

#include "common/address_checks.h"
#include "merge/frm_schedule_send.h"
#include "merge/quick_merge.h"
#include "platform/com/com_error.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge {

namespace {

// The whole part of a word of the rule caption read as a number.
double WholeNumber(const std::vector<std::string>& words, size_t at) {
  if (at >= words.size() || !runtime::IsNumeric(com::Variant(words[at])))
    throw com::ComError(com::err::kTypeMismatch);
  // Fix cuts towards zero, so 2.7 gives 2 and the later CLng and CInt have no fraction left to
  // round.
  return runtime::Fix(runtime::CDbl(com::Variant(words[at])));
}

com::Date ThroughGeneralDate(com::Date moment) {
  return runtime::CDate(com::Variant(runtime::GeneralDate(moment)));
}

}  // namespace

DeliverySchedule::DeliverySchedule(const std::string& ruleCaption, bool ruleApplies, com::Date base)
    : active_(ruleApplies && ruleCaption != wizard::kRuleAllAtOnceCaption), time_(base) {
  if (!active_)
    return;
  const std::vector<std::string> words = runtime::Split(ruleCaption, " ");
  n_ = runtime::CLng(com::Variant(WholeNumber(words, 1)));
  m_ = runtime::CInt(com::Variant(WholeNumber(words, 4)));
  // Starts one interval early because Step adds m at row 1. With n 3, m 10 and base 9:00 it starts
  // at 8:50; row 1 makes it 9:00, rows 2 and 3 keep that, and row 4 makes it 9:10.
  time_ = runtime::DateAdd("n", -m_, base);
}

// The time builds up from call to call, so this must be called once for each row, in rising order
// from 1, skipped rows included.
void DeliverySchedule::Step(int32_t position) {
  if (!active_)
    return;
  if (n_ == 0)
    throw com::ComError(com::err::kDivisionByZero);
  if (position % n_ == 1)
    time_ = runtime::DateAdd("n", m_, time_);
  // A remainder by 1 is 0, so the test above never holds for batches of one; here each row moves
  // the time on.
  if (n_ == 1)
    time_ = runtime::DateAdd("n", m_, time_);
}

com::Date ScheduleBase(const std::string& scheduleCaption) {
  if (scheduleCaption == wizard::kScheduleNowCaption)
    return ThroughGeneralDate(runtime::Now());
  const std::optional<com::Date> later = ScheduleLaterTime(scheduleCaption);
  if (!later)
    throw com::ComError(com::err::kTypeMismatch);
  return ThroughGeneralDate(*later);
}

bool IsUsableAddress(const std::string& value) {
  const std::string address = runtime::Trim(value);
  if (address.empty() || !common::IsEmailAddressLike(address))
    return false;
  return address.find_first_of(";,<>\" \t\r\n") == std::string::npos;
}

std::string MergeRecipientText(const std::string& displayName, const std::string& address) {
  // Only the "@" case is settled here; RecipientText deals with the empty name and the quoting.
  if (displayName.find('@') != std::string::npos)
    return address;
  return RecipientText(displayName, address);
}

}  // namespace corvane::merge
