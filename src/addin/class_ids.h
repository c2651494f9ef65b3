// The class ids of the add-in's public classes. Both libraries register the
// same ProgIDs ("Corvane." + class name), each under class ids of its own,
// so that registering one library never takes over the other's classes:
// the ProgIDs name whichever library was registered last, and each class id
// keeps naming its own library.
#pragma once

#include "platform/com/guid.h"

namespace corvane::addin {

#ifdef CORVANE_LEGACY
// Corvane (Outlook 2000 to 2003).
inline constexpr const char* kCrvConnectClsid = "{5B1E7C42-93D0-4A6E-B8F1-0C2D64A9E301}";
#else
// Corvane_2007 (Outlook 2007 and later).
inline constexpr const char* kCrvConnectClsid = "{A3F0D7E1-6C25-4B89-9E4A-71D8C5B20F12}";
#endif

}  // namespace corvane::addin
