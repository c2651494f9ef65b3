// clsAutoUpdate (see cls_auto_update.h).
#include "settings/cls_auto_update.h"

#include <charconv>

#include "common/addin_version.h"
#include "common/app_globals.h"
#include "common/registry_access.h"
#include "common/trace.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/dates.h"
#include "settings/frm_checking_updates_timer.h"
#include "settings/frm_download.h"
#include "settings/web_talk.h"

namespace corvane::settings {

namespace {

// Keeps the update settings usable, asks the service for the newest release and decides whether to
// announce it. Making the object reads the stored values and writes defaults over unusable ones;
// the setters change member and store together. UpdateAvailable sends one request, keeps the reply
// text in reply_ and returns a version, "" or one of two marker texts. XmlDataGet reads that same
// reply, so it yields "" until a request has succeeded.
constexpr int16_t kDefaultDays = 30;

std::string Read(const char* name, const char* defaultValue = "") {
  return common::GetSettingValue(name, defaultValue);
}

bool IsZeroOrOne(const std::string& v) {
  return v == "0" || v == "1";
}

std::string DaysBeforeToday(int32_t days) {
  return runtime::ShortDate(runtime::DateAdd("d", -days, runtime::Today()));
}

// A stored day interval is usable when it is a number from 1 to 32767.
bool IsUsableInterval(const std::string& v) {
  const com::Variant value(v);
  // Text that is no number must be turned away before CDbl converts it. "30" passes, while "0" and
  // "32768" fail the range test below.
  if (v.empty() || !runtime::IsNumeric(value))
    return false;
  const double days = runtime::CDbl(value);
  return days >= 1 && days <= 32767;
}

}  // namespace

std::optional<std::array<int16_t, 3>> ParseVersion(const std::string& text) {
  std::array<int16_t, 3> parts{};
  size_t at = 0;
  for (size_t i = 0; i < 3; ++i) {
    const size_t end = i < 2 ? text.find('.', at) : text.size();
    if (end == std::string::npos || end == at)
      return std::nullopt;
    int32_t n = 0;
    const char* first = text.data() + at;
    const char* last = text.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || ptr != last || n < 0 || n > 32767)
      return std::nullopt;
    parts[i] = static_cast<int16_t>(n);
    at = end + 1;
  }
  return parts;
}

// Compares the parts as numbers, so going from "5.9.0" to "5.10.0" counts as newer, which a text
// comparison would miss. From "5.9.0" to "6.0.0" answers false, as does a text that does not
// parse.
bool IsNewerVersion(const std::string& current, const std::string& newest) {
  const auto c = ParseVersion(current);
  const auto n = ParseVersion(newest);
  if (!c || !n)
    return false;
  if ((*c)[0] != (*n)[0])
    return false;  // a new major release is never announced
  if ((*c)[1] != (*n)[1])
    return (*c)[1] < (*n)[1];
  return (*c)[2] < (*n)[2];
}

clsAutoUpdate::clsAutoUpdate() {
  common::WriteLog("clsAutoUpdate.Class_Initialize");
  programName_ = common::AppTitle();
  currentVersion_ = common::AddinVersionText();
  automatic_ = Read("blnAutomaticUpdate");
  if (automatic_.empty()) {
    SetAutoUpdate("1");
    SetNumDayUpdate("30");
    // Dating the last check 30 days back makes CheckDue true at once, since 30 days have passed
    // and the interval is 30.
    SetDateModified(DaysBeforeToday(kDefaultDays));
    SetNotNotify("1");
    SetVersionNotNotify(currentVersion_);
  } else if (!IsZeroOrOne(automatic_)) {
    SetAutoUpdate("1");
  }
  RepairValues(kDefaultDays, true);
}

// Reads the values back from the store, so defaults written just before must already be saved. The
// automatic_ flag is not handled here; both callers settle it first.
void clsAutoUpdate::RepairValues(int16_t days, bool rewriteVersionWithNotify) {
  numDays_ = Read("intNumDayUpdate");
  lastDate_ = Read("dtmLastUpdateDate");
  notNotify_ = Read("blnNotNotify");
  versionNotNotify_ = Read("strVersionNotNotify", "False");
  if (!IsUsableInterval(numDays_))
    SetNumDayUpdate(std::to_string(days));
  // An unusable date becomes today, so a full interval passes before CheckDue answers true.
  if (lastDate_.empty() || !runtime::IsDate(com::Variant(lastDate_)))
    SetDateModified(runtime::ShortDate(runtime::Today()));
  if (!IsZeroOrOne(notNotify_)) {
    SetNotNotify("1");
    if (rewriteVersionWithNotify)
      SetVersionNotNotify(currentVersion_);
  }
  if (versionNotNotify_.empty())
    SetVersionNotNotify(currentVersion_);
}

// Seeds the stored values once per user, with the marker setting recording that this has happened.
// Later calls keep the user's choices and repair just what is unusable. A days value below 1 falls
// back to 30.
void clsAutoUpdate::Initialise(bool checkAtStart, int16_t days) {
  common::WriteLog("clsAutoUpdate.Initialise");
  const int16_t interval = days >= 1 ? days : kDefaultDays;
  programName_ = common::AppTitle();
  currentVersion_ = common::AddinVersionText();
  automatic_ = Read("blnAutomaticUpdate");
  marker_ = Read("strRegistryInitialise");
  // An absent or unknown marker counts as not initialised, which leads into the seeding below.
  if (marker_ != "ProgrammerInitialised" && marker_ != "ProgrammerNotInitialised") {
    marker_ = "ProgrammerNotInitialised";
    common::SaveSettingValue("strRegistryInitialise", marker_);
  }
  if (marker_ == "ProgrammerNotInitialised") {
    SetAutoUpdate(checkAtStart ? "1" : "0");
    SetNumDayUpdate(std::to_string(interval));
    // With days 14, checkAtStart stores a date 14 days back and a check is due immediately;
    // otherwise today is stored and it is due in 14 days.
    SetDateModified(checkAtStart ? DaysBeforeToday(interval)
                                 : runtime::ShortDate(runtime::Today()));
    SetNotNotify("1");
    SetVersionNotNotify(currentVersion_);
    // The marker changes after the values are saved, so a run that breaks off earlier seeds them
    // again next time.
    marker_ = "ProgrammerInitialised";
    common::SaveSettingValue("strRegistryInitialise", marker_);
  } else if (!IsZeroOrOne(automatic_)) {
    SetAutoUpdate("1");
  }
  RepairValues(interval, false);
}

// Like the setters below, updates the member and the store in one step, so later reads of either
// agree.
void clsAutoUpdate::SetAutoUpdate(const std::string& v) {
  automatic_ = v;
  common::SaveSettingValue("blnAutomaticUpdate", v);
}
void clsAutoUpdate::SetNumDayUpdate(const std::string& v) {
  numDays_ = v;
  common::SaveSettingValue("intNumDayUpdate", v);
}
void clsAutoUpdate::SetDateModified(const std::string& v) {
  lastDate_ = v;
  common::SaveSettingValue("dtmLastUpdateDate", v);
}
void clsAutoUpdate::setdate(com::Date d) {
  SetDateModified(runtime::ShortDate(d));
}
void clsAutoUpdate::SetVersionNotNotify(const std::string& v) {
  versionNotNotify_ = v;
  common::SaveSettingValue("strVersionNotNotify", v);
}
void clsAutoUpdate::SetNotNotify(const std::string& v) {
  notNotify_ = v;
  common::SaveSettingValue("blnNotNotify", v);
}

std::string clsAutoUpdate::RequestAddress() const {
  std::string base = common::GetSettingValue("UpdateServiceAddress", kDefaultUpdateServiceAddress);
  // kUpdatePath begins with a slash, so trailing ones are dropped from the base to avoid doubling
  // it.
  while (!base.empty() && base.back() == '/')
    base.pop_back();
  return base + kUpdatePath + "?program=" + programName_ + "PRO&version=" + currentVersion_;
}

// Leaves at the first step that settles the answer: no reply, unusable reply, nothing offered, or
// not newer. Only a newer version gets as far as filling the download prompt.
std::string clsAutoUpdate::UpdateAvailable() {
  common::WriteLog("clsAutoUpdate.UpdateAvailable");
  // Replaces the application title taken by the constructor, so the request carries "CorvanePRO"
  // whatever the title is; ProgramName returns this value from now on.
  programName_ = "Corvane";
  // Emptied before the request so that after a failure XmlDataGet cannot return elements of an
  // earlier reply.
  reply_.clear();
  WebReply reply = WebTextGet(RequestAddress());
  if (reply.kind == WebReplyKind::NoAnswer)
    return kNoNetConnection;
  if (reply.kind == WebReplyKind::Unreadable)
    return kUnreadableReply;
  reply_ = std::move(reply.text);
  const std::optional<std::string> list = Element("SOFTWARELIST");
  if (!list)
    return kUnreadableReply;
  if (list->empty())
    return "";
  const std::optional<std::string> free = Element("FREEVERSION");
  if (!free)
    return "";
  std::string newest = *free;
  // The service may write the separators as "a": "5a2a0" becomes "5.2.0", the form ParseVersion
  // accepts.
  for (char& c : newest) {
    if (c == 'a')
      c = '.';
  }
  if (newest.empty())
    return "";
  if (!ParseVersion(newest))
    return kUnreadableReply;
  if (!IsNewerVersion(currentVersion_, newest))
    return "";
  frmDownload& prompt = forms::Default<frmDownload>();
  prompt.strDownload = XmlDataGet("FREEDOWNLOAD");
  prompt.strUpdatedMessage = XmlDataGet("MSG");
  return newest;
}

// Counts whole days since the stored date: 10 days with an interval of 30 is not due, 30 days is.
// A date that cannot be read counts as due.
bool clsAutoUpdate::CheckDue() const {
  const com::Variant last(lastDate_);
  if (!runtime::IsDate(last))
    return true;
  const com::Variant days(numDays_);
  const int64_t interval = runtime::IsNumeric(days) ? runtime::CLng(days) : kDefaultDays;
  return runtime::DateDiff("d", runtime::CDate(last), runtime::Today()) >= interval;
}

void clsAutoUpdate::AutomaticUpdate() {
  common::WriteLog("clsAutoUpdate.AutomaticUpdate");
  if (automatic_ != "1" || !CheckDue())
    return;
  // Stored before the request, so a check that gets no answer also waits a full interval before
  // the next one.
  SetDateModified(runtime::ShortDate(runtime::Today()));
  const std::string v = UpdateAvailable();
  if (v.empty() || v == kNoNetConnection || v == kUnreadableReply)
    return;
  // Stays silent for the one version the user asked not to hear about; any other newer version is
  // still shown.
  if (notNotify_ == "1" && v == versionNotNotify_)
    return;
  forms::Default<frmDownload>().strVersion = v;
  forms::Default<frmCheckingUpdatesTimer>().strCancelConnection = "";
  forms::Default<frmDownload>().Show(forms::vbModal);
}

// Returns the text between the first opening and the first closing tag, matched exactly. In
// "<MSG>hi</MSG>" the content starts at 5 and the closing tag at 7, giving "hi". An empty element
// gives "" rather than nothing, a difference UpdateAvailable relies on for SOFTWARELIST.
std::optional<std::string> clsAutoUpdate::Element(const std::string& tag) const {
  if (reply_.empty())
    return std::nullopt;
  const std::string open = "<" + tag + ">";
  const std::string close = "</" + tag + ">";
  const size_t a = reply_.find(open);
  if (a == std::string::npos)
    return std::nullopt;
  const size_t start = a + open.size();
  const size_t e = reply_.find(close);
  if (e == std::string::npos || e < start)
    return std::nullopt;
  return reply_.substr(start, e - start);
}

std::string clsAutoUpdate::XmlDataGet(const std::string& tag) const {
  return Element(tag).value_or("");
}

}  // namespace corvane::settings
