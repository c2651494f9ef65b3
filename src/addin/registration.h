// What the library's registration writes and removes, as regsvr32 has a
// server do on Windows:
//
//   HKCR\Corvane.<class>\CLSID            = this library's class id (each
//                                           public class; the ProgIDs name
//                                           the library registered last)
//   HKCR\CLSID\{...}\ProgID               = "Corvane.<class>"
//   HKCR\CLSID\{...}\InprocServer32       = this library's path
//                                           (ThreadingModel "Apartment")
//   HKCR\CLSID\{...}\TypeLib              = this library's type library id
//   HKCR\TypeLib\{...}\3.0                 = "Corvane"; \0\win32 = the path
//   HKCU\Software\Microsoft\Office\Outlook\Addins\Corvane.crvConnect
//       LoadBehavior (REG_DWORD 3: load at start-up), FriendlyName,
//       Description                       Outlook's list of add-ins
//
// Unregistering removes exactly that: its own class and type library keys, the ProgIDs that
// still name its class ids (one now naming the other library's class is
// left), and the add-in key's three values (the key itself when nothing
// else is left in it) while the connection class's ProgID named this
// library. A registration that fails part-way takes back what it wrote and
// puts back the ProgIDs it had changed, so nothing half-registered remains.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/com/hresult.h"

namespace corvane::addin {

// The add-in key of Outlook under HKEY_CURRENT_USER, and what it holds.
inline constexpr const char* kOutlookAddinsKey = "Software\\Microsoft\\Office\\Outlook\\Addins";
inline constexpr const char* kConnectClassName = "crvConnect";
inline constexpr const char* kFriendlyName = "Corvane";
inline constexpr const char* kDescription = "Corvane: personalised mail merge in Outlook";
inline constexpr uint32_t kLoadAtStartup = 3;
// The type library's version: the release's major and minor number.
inline constexpr const char* kTypeLibVersion = "3.0";

// Registers every public class with this library at libraryPath.
// S_OK, or SELFREG_E_CLASS with the registry as it was before.
com::HRESULT RegisterServer(std::string_view libraryPath);
// Removes what RegisterServer wrote; S_OK also when nothing was
// registered, SELFREG_E_CLASS when a key could not be removed.
com::HRESULT UnregisterServer();

}  // namespace corvane::addin
