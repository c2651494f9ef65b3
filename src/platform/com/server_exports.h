// The four entry points that an in-process server library exports, as a
// registered server's library does for regsvr32 and for CreateObject:
//
//   DllGetClassObject    the class factory of one of its classes
//   DllCanUnloadNow      S_OK when no object of the library is alive
//   DllRegisterServer    writes its ProgIDs and class ids into HKEY_CLASSES_ROOT
//   DllUnregisterServer  removes them again
//
// They have C linkage, so they are found by these names in the library
// (dlsym). A server library defines them with CORVANE_SERVER_EXPORT; the
// pointer types are what the loader casts the found symbols to.
#pragma once

#include "platform/com/class_factory.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

#define CORVANE_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

namespace corvane::com {

// Sets `factory` (cleared first) to the factory of the class `clsid`; on
// failure returns CLASS_E_CLASSNOTAVAILABLE (not a class of this library) or
// another failure code, with `factory` empty.
using DllGetClassObjectFn = HRESULT (*)(const CLSID& clsid, ClassFactoryPtr& factory);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

inline constexpr const char* kDllGetClassObject = "DllGetClassObject";
inline constexpr const char* kDllCanUnloadNow = "DllCanUnloadNow";
inline constexpr const char* kDllRegisterServer = "DllRegisterServer";
inline constexpr const char* kDllUnregisterServer = "DllUnregisterServer";

}  // namespace corvane::com

// The declarations a server library's definitions must match.
CORVANE_SERVER_EXPORT corvane::com::HRESULT DllGetClassObject(
    const corvane::com::CLSID& clsid, corvane::com::ClassFactoryPtr& factory);
CORVANE_SERVER_EXPORT corvane::com::HRESULT DllCanUnloadNow();
CORVANE_SERVER_EXPORT corvane::com::HRESULT DllRegisterServer();
CORVANE_SERVER_EXPORT corvane::com::HRESULT DllUnregisterServer();
