// The machine's system data, one copy per process, replaced by the profile
// or for a test's scope.
#include "platform/win/system_info.h"

namespace corvane::win {
namespace {
SystemInfo& Current() {
  static SystemInfo info;
  return info;
}
}  // namespace

OsVersionInfo GetVersionEx() {
  return Current().version;
}
uint16_t GetNativeSystemInfo() {
  return Current().processorArchitecture;
}
bool UserIsAdministrator() {
  return Current().userIsAdministrator;
}
std::string GetComputerName() {
  return Current().computerName;
}
std::string GetUserName() {
  return Current().userName;
}

SystemInfo CurrentSystemInfo() {
  return Current();
}
void SetSystemInfo(const SystemInfo& info) {
  Current() = info;
}

ScopedSystemInfo::ScopedSystemInfo(SystemInfo info) : previous_(Current()) {
  Current() = std::move(info);
}
ScopedSystemInfo::~ScopedSystemInfo() {
  Current() = std::move(previous_);
}

}  // namespace corvane::win
