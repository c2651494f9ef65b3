// Reading and writing the unsubscribe key words.
#include "common/unsubscribe_keywords.h"

#include "common/registry_access.h"
#include "common/trace.h"
#include "platform/runtime/text.h"

namespace corvane::common {

namespace {
// The read's default, marking the value as absent.
constexpr const char* kNotInStore = "KeyNotInReg";
}  // namespace

com::Variant UnsubscribeKeyWordsSave(const std::string& words) {
  WriteLog("UnsubscribeKeyWordsSave");
  SaveSettingValue(kUnsubscribeKeyWordsName, runtime::Trim(words));
  return {};
}

std::string UnsubscribeKeyWordsGet() {
  WriteLog("UnsubscribeKeyWordsGet");
  std::string words = runtime::Trim(GetSettingValue(kUnsubscribeKeyWordsName, kNotInStore));
  if (words == kNotInStore)
    return std::string("unsubscribe") + kKeyWordSeparator + "undeliver";
  return words;
}

}  // namespace corvane::common
