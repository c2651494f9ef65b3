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
inline constexpr const char* kClsCaseClsid = "{6CD59074-21D4-45AB-9193-7BD490E897B8}";
inline constexpr const char* kClsAdvFilterClsid = "{4778AE9C-4D46-4D41-975B-9D15C50F5BE7}";
inline constexpr const char* kClsDoNotSendListClsid = "{620C1F73-52D8-439F-A9BD-F2FDA82B5D45}";
inline constexpr const char* kClsExternalFileInfoClsid = "{3F8B2C61-7A4D-4E15-9C0B-5D2E8A7F4B19}";
inline constexpr const char* kClsTemplatesClsid = "{CF97681B-0555-423E-8802-C68BDE68BB81}";
#else
// Corvane_2007 (Outlook 2007 and later).
inline constexpr const char* kCrvConnectClsid = "{A3F0D7E1-6C25-4B89-9E4A-71D8C5B20F12}";
inline constexpr const char* kClsCaseClsid = "{E5C465FC-2DDC-46F5-B3FE-3275AAE77B8C}";
inline constexpr const char* kClsAdvFilterClsid = "{445EBB41-01A8-4980-A691-151B1E1B7800}";
inline constexpr const char* kClsDoNotSendListClsid = "{0D762842-1D25-461A-8AAD-9181698B7914}";
inline constexpr const char* kClsExternalFileInfoClsid = "{9C41E7A2-58B3-4F6D-A0E9-2B7C63D81F45}";
inline constexpr const char* kClsTemplatesClsid = "{38FFE869-196D-4B5C-8994-71787381D4B3}";
#endif

}  // namespace corvane::addin
