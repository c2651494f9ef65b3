// The Windows line of the support e-mail: which Windows this is, its service
// pack and, from Windows XP on, whether it is the 64-bit edition.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::common {

// The Windows kind, 1 (Windows 95) to 9 (Windows 7 and every later NT 6.x);
// 0 when the version matches no row (an NT major version above 6, say).
int16_t OSKindGet();
// The kind's name (ending in a blank), the service pack, and for kinds 7 to
// 9 " (64-bit)" or " (32-bit)": "Windows 7 Service Pack 1 (64-bit)". Kind 0
// gives "Failed to get Operating System" alone. On an error, what was built
// so far.
std::string OSNameGet();
// The processor architecture is x64 or Itanium.
bool Is64BitWindows();
// The service-pack text, trailing blanks and zero characters removed. On an
// error a message box and "".
std::string getServicePack();

}  // namespace corvane::common
