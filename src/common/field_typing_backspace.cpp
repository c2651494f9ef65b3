// The single Backspace press that takes back typed text, and the Windows
// Vista test that chooses how it is sent. Only the ribbon uses them, so they
// are in the library for Outlook 2007 and later alone.
#include "common/field_typing.h"

#include <cstdint>

#include "platform/win/key_layout.h"
#include "platform/win/keyboard.h"
#include "platform/win/system_info.h"

namespace corvane::common {

void SendBackspaceKey() {
  if (IsWindowsVista()) {
    const auto scanCode =
        static_cast<uint8_t>(win::MapVirtualKey(win::VK_BACK, win::MAPVK_VK_TO_VSC));
    win::keybd_event(win::VK_BACK, scanCode, 0, 0);
    win::keybd_event(win::VK_BACK, scanCode, win::KEYEVENTF_KEYUP, 0);
    return;
  }
  win::SendKeys("{BACKSPACE}", true);
}

bool IsWindowsVista() {
  const win::OsVersionInfo info = win::GetVersionEx();
  return info.dwMajorVersion == 6 && info.dwMinorVersion == 0 &&
         info.dwPlatformId == win::VER_PLATFORM_WIN32_NT;
}

}  // namespace corvane::common
