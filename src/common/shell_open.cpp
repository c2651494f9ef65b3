// The shell's "Open" verb, plain and checked.
#include "common/shell_open.h"

#include <string>

#include "common/trace.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/win/desktop.h"

namespace corvane::common {

namespace {
// Shared last step of both public functions. It checks nothing itself, so a target from outside
// has to come through ShellOpenChecked.
void Open(const std::string& target) {
  win::ShellExecute(win::GetForegroundWindow(), "Open", target, "", "", win::SW_SHOWNORMAL);
}
}  // namespace

void ShellOpen(const com::Variant& target) {
  WriteLog("ShellOpen");
  Open(runtime::CStr(target));
}

bool IsWebOrMailTarget(std::string_view target) {
  std::string t = runtime::Trim(target);
  // The cast matters where char is signed: bytes from 0x80 up would be negative there and fail the
  // test as if they were control characters.
  for (char c : t)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return false;
  for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
    // The strict size test demands something after the scheme: "mailto:" has 7 characters and
    // fails, "mailto:a" has 8 and passes.
    if (t.size() > scheme.size() && runtime::EqualsText(t.substr(0, scheme.size()), scheme))
      return true;
  }
  return false;
}

bool ShellOpenChecked(std::string_view target) {
  WriteLog("ShellOpenChecked");
  if (!IsWebOrMailTarget(target))
    return false;
  // Trimmed again so that the shell gets the same text that was checked.
  Open(runtime::Trim(target));
  return true;
}

}  // namespace corvane::common
