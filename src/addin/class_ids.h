// The class ids of the add-in's public classes. Both libraries register the
// same ProgIDs ("Corvane." + class name), each under class ids of its own,
// so that registering one library never takes over the other's classes:
// the ProgIDs name whichever library was registered last, and each class id
// keeps naming its own library. The type library that describes the classes
// has an id of its own in each library too.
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
inline constexpr const char* kOutAddInClsid = "{28996F02-1236-4059-8DC1-F310E9CE2682}";
inline constexpr const char* kButtonsClsid = "{9B276C7C-4B0C-4739-A24B-759CFA9B22D6}";
inline constexpr const char* kClsInspWrapClsid = "{6A7444E9-AE03-43C4-91A0-F3D5821F05A4}";
inline constexpr const char* kExplorerWrapClsid = "{D65E8069-56AC-40C2-9EB5-FE5CFF7F7992}";
inline constexpr const char* kDynamicMenuItemClsid = "{423F9019-2C1F-484E-B832-138903D08807}";
inline constexpr const char* kClsTemplatesClsid = "{CF97681B-0555-423E-8802-C68BDE68BB81}";
inline constexpr const char* kClsResourceClsid = "{850EFB9C-7C1B-48D0-8139-3B67A36301A4}";
inline constexpr const char* kTypeLibId = "{1470FBFB-B7DB-44F5-B99D-2E331CDA3AAB}";
#else
// Corvane_2007 (Outlook 2007 and later).
inline constexpr const char* kCrvConnectClsid = "{A3F0D7E1-6C25-4B89-9E4A-71D8C5B20F12}";
inline constexpr const char* kClsCaseClsid = "{E5C465FC-2DDC-46F5-B3FE-3275AAE77B8C}";
inline constexpr const char* kClsAdvFilterClsid = "{445EBB41-01A8-4980-A691-151B1E1B7800}";
inline constexpr const char* kClsDoNotSendListClsid = "{0D762842-1D25-461A-8AAD-9181698B7914}";
inline constexpr const char* kClsExternalFileInfoClsid = "{9C41E7A2-58B3-4F6D-A0E9-2B7C63D81F45}";
inline constexpr const char* kOutAddInClsid = "{05D7FF34-C58A-4CE2-80B4-FC433F7D8140}";
inline constexpr const char* kButtonsClsid = "{D92C21DE-9DD2-41CC-AD08-B3A60340CFFD}";
inline constexpr const char* kClsInspWrapClsid = "{7064F165-5CB3-4C66-94A0-72C37E1DF60E}";
inline constexpr const char* kExplorerWrapClsid = "{6FE8F4EF-DE0B-4A66-A44D-DDE52E21AC7C}";
inline constexpr const char* kDynamicMenuItemClsid = "{5A4DAB5C-1C77-4AF1-82A6-746EF4265518}";
inline constexpr const char* kClsTemplatesClsid = "{38FFE869-196D-4B5C-8994-71787381D4B3}";
inline constexpr const char* kClsResourceClsid = "{82E12480-5213-43B4-8941-B912DD96DB9E}";
inline constexpr const char* kTypeLibId = "{E74A927C-D6DF-42B5-82E7-37AAF09F6E46}";
#endif

}  // namespace corvane::addin
