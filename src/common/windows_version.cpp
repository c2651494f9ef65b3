// The Windows line of the support e-mail (see windows_version.h).
#include "common/windows_version.h"

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/trace.h"
#include "platform/win/system_info.h"

namespace corvane::common {

namespace {

// The names end in a blank because OSNameGet appends the service pack directly. The default text
// has none: it is returned alone for kind 0.
const char* KindName(int16_t kind) {
  switch (kind) {
    case 1:
      return "Microsoft Windows 95 ";
    case 2:
      return "Microsoft Windows 98 ";
    case 3:
      return "Microsoft Windows Millennium ";
    case 4:
      return "Windows NT 3.51 ";
    case 5:
      return "Windows NT 4.0 ";
    case 6:
      return "Windows 2000 ";
    case 7:
      return "Windows XP ";
    case 8:
      return "Windows Vista ";
    case 9:
      return "Windows 7 ";
    default:
      return "Failed to get Operating System";
  }
}

}  // namespace

int16_t OSKindGet() {
  WriteLog("basWindowsVersion.OSKindGet");
  const win::OsVersionInfo v = win::GetVersionEx();
  if (v.dwPlatformId == win::VER_PLATFORM_WIN32_WINDOWS) {
    // The Windows 95 family is told apart by its minor version alone: 0, 10 or 90.
    if (v.dwMinorVersion == 0)
      return 1;
    if (v.dwMinorVersion == 10)
      return 2;
    if (v.dwMinorVersion == 90)
      return 3;
    return 0;
  }
  if (v.dwPlatformId != win::VER_PLATFORM_WIN32_NT)
    return 0;
  switch (v.dwMajorVersion) {
    case 3:
      return 4;
    case 4:
      return 5;
    case 5:
      // Every 5.x above 5.0 counts as Windows XP, so 5.2 gives kind 7 as well. In the same way
      // 6.1, 6.2 and 6.3 all give kind 9.
      return v.dwMinorVersion == 0 ? 6 : 7;
    case 6:
      return v.dwMinorVersion == 0 ? 8 : 9;
    default:
      return 0;
  }
}

bool Is64BitWindows() {
  // The native query reports the machine's real architecture even to a 32-bit process on 64-bit
  // Windows, where the plain query would describe the emulated one.
  const uint16_t architecture = win::GetNativeSystemInfo();
  return architecture == win::PROCESSOR_ARCHITECTURE_AMD64 ||
         architecture == win::PROCESSOR_ARCHITECTURE_IA64;
}

std::string getServicePack() {
  WriteLog("basWindowsVersion.getServicePack");
  std::string pack;
  // ReportErrors runs the step and returns false when it failed; pack may be half treated then, so
  // "" is returned instead.
  if (!ReportErrors("basWindowsVersion.getServicePack", [&] {
        pack = win::GetVersionEx().szCSDVersion;
        while (!pack.empty() && pack.back() == ' ')
          pack.pop_back();
        // Removes zero characters anywhere in the text, not just at its end.
        std::erase(pack, '\0');
      }))
    return "";
  return pack;
}

std::string OSNameGet() {
  WriteLog("basWindowsVersion.OSNameGet");
  std::string name;
  try {
    const int16_t kind = OSKindGet();
    name = KindName(kind);
    // An unknown version gets neither service pack nor edition.
    if (kind == 0)
      return name;
    name += getServicePack();
    // Kind 7 with "Service Pack 3" on a 32-bit system gives "Windows XP Service Pack 3 (32-bit)".
    // If the edition query fails, the name and service pack already joined are kept.
    if (kind >= 7)
      name += Is64BitWindows() ? " (64-bit)" : " (32-bit)";
  } catch (const std::exception&) {
    // What was built so far stands.
  }
  return name;
}

}  // namespace corvane::common
