// IsWordEditorPreferred: Outlook's EditorPreference read from the per-user
// registry of the running Outlook version.
#include "common/word_editor.h"

#include <cstdint>
#include <limits>

#include "common/outlook_version.h"
#include "common/registry_access.h"
#include "common/trace.h"
#include "platform/runtime/conversions.h"
#include "platform/win/registry.h"

namespace corvane::common {

std::string EditorPreferenceKeyPath(const std::string& majorVersion) {
  if (majorVersion == "9" || majorVersion == "10" || majorVersion == "11")
    return "Software\\Microsoft\\Office\\" + majorVersion + ".0\\Outlook\\Options\\Mail\\";
  return "";
}

bool IsWordEditorPreferred() {
  WriteLog("IsWordEditorPreferred");
  try {
    const std::string text = RegistryValueRead(
        win::HKEY_CURRENT_USER, EditorPreferenceKeyPath(GetOutlookVersion()), "EditorPreference");
    if (!runtime::IsNumeric(com::Variant(text)))
      return false;
    const double number = runtime::CDbl(com::Variant(text));
    if (number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max())
      return false;
    return runtime::CLng(com::Variant(text)) % 2 == 1;
  } catch (...) {
    return false;
  }
}

}  // namespace corvane::common
