// clsAutoUpdate: the update check's values and its one request.
//
// The object keeps six per-user values of the settings store (all texts:
// "blnAutomaticUpdate", "intNumDayUpdate", "dtmLastUpdateDate",
// "blnNotNotify", "strVersionNotNotify", "strRegistryInitialise"), repairs
// them whenever one is made, asks the update service whether a newer release
// exists (UpdateAvailable) and reads the tagged elements of its reply
// (XmlDataGet). The members of the automatic check (AutomaticUpdate,
// CheckDue, Initialise) exist, but nothing in the add-in calls them.
//
// Where it is stricter than the service's plain tag format would need:
// - the reply is decoded once (UTF-8, else Windows-1252); positions are not
//   limited to 16 bits;
// - an element whose closing tag stands before its opening tag reads as "";
// - a reply that cannot be used is told apart from no reply: an answer
//   without a "SOFTWARELIST" element, or whose "FREEVERSION" is not three
//   whole numbers from 0 to 32767, gives kUnreadableReply (an empty
//   "SOFTWARELIST", or none "FREEVERSION", still means "nothing newer");
// - a day interval outside 1 to 32767 is repaired to "30".
//
// The service address is the setting "UpdateServiceAddress" (default the
// maker's web server); only an http or https address is ever requested.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/com/object.h"
#include "platform/com/variant.h"

namespace corvane::settings {

inline constexpr const char* kDefaultUpdateServiceAddress = "http://corvane.orvath.example";
inline constexpr const char* kUpdatePath = "/services/uploadversion.asp";
inline constexpr const char* kNoNetConnection = "NoNetConnection";
inline constexpr const char* kUnreadableReply = "UnreadableReply";

// The version rule: whether `newest` is a newer release than `current`
// (both "major.minor.revision"). A different major is never newer.
bool IsNewerVersion(const std::string& current, const std::string& newest);
// The three parts of a version text when it is exactly three whole numbers
// from 0 to 32767 separated by "."; nothing otherwise.
std::optional<std::array<int16_t, 3>> ParseVersion(const std::string& text);

class clsAutoUpdate : public com::Object {
 public:
  // Step A: program name, version text, and the repair of the stored values.
  clsAutoUpdate();
  std::string TypeName() const override { return "clsAutoUpdate"; }

  void Initialise(bool checkAtStart, int16_t days);

  void SetAutoUpdate(const std::string& v);
  void setAutomaticUpdate(const std::string& v) { SetAutoUpdate(v); }
  void SetNumDayUpdate(const std::string& v);
  void setNumDayUpdate(int16_t days) { SetNumDayUpdate(std::to_string(days)); }
  void SetDateModified(const std::string& v);
  void setdate(com::Date d);
  void SetVersionNotNotify(const std::string& v);
  void setVersionNotNotify(const std::string& v) { SetVersionNotNotify(v); }
  void SetNotNotify(const std::string& v);
  void setNotNotify(const std::string& v) { SetNotNotify(v); }

  const std::string& AutoUpdate() const { return automatic_; }
  const std::string& NumDayUpdate() const { return numDays_; }
  const std::string& DateModified() const { return lastDate_; }
  const std::string& VersionNotNotify() const { return versionNotNotify_; }
  const std::string& NotNotify() const { return notNotify_; }
  std::string NumDay() const { return "30"; }
  std::string CheckAtFirst() const { return "1"; }

  void AutomaticUpdate();
  // The newer version text; "" when there is none; kNoNetConnection without
  // an answer; kUnreadableReply for an answer that cannot be used.
  std::string UpdateAvailable();
  bool CheckDue() const;
  std::string XmlDataGet(const std::string& tag) const;

  const std::string& ProgramName() const { return programName_; }
  const std::string& CurrentVersion() const { return currentVersion_; }
  const std::string& LastReply() const { return reply_; }
  // The address UpdateAvailable requests.
  std::string RequestAddress() const;

 private:
  // The element's content, or nothing when its opening or closing tag is missing.
  std::optional<std::string> Element(const std::string& tag) const;
  void RepairValues(int16_t days, bool rewriteVersionWithNotify);

  std::string automatic_, numDays_, lastDate_, notNotify_, versionNotNotify_, marker_;
  std::string programName_, currentVersion_, reply_;
};

}  // namespace corvane::settings
