// What the add-in asks Windows about the machine: the version data of
// GetVersionEx, the processor architecture of GetNativeSystemInfo, whether
// the user is an administrator (HKEY_LOCAL_MACHINE refuses write access to
// one who is not), the machine name and the user name.
//
// Per machine: the profile sets it; ScopedSystemInfo replaces it for a test.
// The default is Windows 7 Service Pack 1 on x64, a user who is not an
// administrator.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::win {

// GetVersionEx's platform ids.
inline constexpr uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;  // Windows 9x
inline constexpr uint32_t VER_PLATFORM_WIN32_NT = 2;

// GetNativeSystemInfo's processor architectures.
inline constexpr uint16_t PROCESSOR_ARCHITECTURE_INTEL = 0;
inline constexpr uint16_t PROCESSOR_ARCHITECTURE_IA64 = 6;
inline constexpr uint16_t PROCESSOR_ARCHITECTURE_AMD64 = 9;

// OSVERSIONINFO's fields.
struct OsVersionInfo {
  uint32_t dwMajorVersion = 6;
  uint32_t dwMinorVersion = 1;
  uint32_t dwBuildNumber = 7601;
  uint32_t dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::string szCSDVersion = "Service Pack 1";  // at most 127 characters, as Windows keeps it

  friend bool operator==(const OsVersionInfo&, const OsVersionInfo&) = default;
};

struct SystemInfo {
  OsVersionInfo version;
  uint16_t processorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
  bool userIsAdministrator = false;
  std::string computerName = "WORKSTATION";
  std::string userName = "User";
};

OsVersionInfo GetVersionEx();
uint16_t GetNativeSystemInfo();  // wProcessorArchitecture
bool UserIsAdministrator();
std::string GetComputerName();
std::string GetUserName();

// The machine's data (a copy of the current settings) and how to replace it.
SystemInfo CurrentSystemInfo();
void SetSystemInfo(const SystemInfo& info);

// Installs system data until destroyed, then puts the previous back.
class ScopedSystemInfo {
 public:
  explicit ScopedSystemInfo(SystemInfo info);
  ~ScopedSystemInfo();
  ScopedSystemInfo(const ScopedSystemInfo&) = delete;
  ScopedSystemInfo& operator=(const ScopedSystemInfo&) = delete;

 private:
  SystemInfo previous_;
};

}  // namespace corvane::win
