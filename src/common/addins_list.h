// The add-in list of the support e-mail: the Outlook add-ins registered for
// the current user and for the machine, each with its friendly name and its
// load behaviour as the registry holds them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/registry.h"

namespace corvane::common {

inline constexpr const char* kUserAddinsKey = "Software\\Microsoft\\Office\\Outlook\\Addins";
inline constexpr const char* kMachineAddinsKey = "SOFTWARE\\Microsoft\\Office\\Outlook\\Addins";

// The names of the key's direct subkeys, in the registry's order. A key that
// cannot be opened shows "Unable to open a subkey" and gives none. The key
// is opened for reading only (KEY_READ), so a standard user can list the
// machine's add-ins.
std::vector<std::string> SubKeysList(const win::HKEY& hive, std::string_view keyPath);

// The two sections ("List of Current User Add-ins:", "List of Local Machine
// Add-ins:"), each only when its key has subkeys; "" when neither has.
std::string AddinsListGet();

}  // namespace corvane::common
