// The library's four exported entry points. Nothing thrown inside crosses
// them: a failure is a result code, as a server library's exports return.
#include "platform/com/server_exports.h"

#include "addin/library_path.h"
#include "addin/live_objects.h"
#include "addin/public_classes.h"
#include "addin/registration.h"

using corvane::com::ClassFactoryPtr;
using corvane::com::CLSID;
using corvane::com::HRESULT;
using corvane::com::ObjectPtr;

// Answers the host's calls from the class table, the object tracker and the registration code. A
// factory obtained here makes instances through its table entry and has each one tracked, which
// the unload question later consults.
CORVANE_SERVER_EXPORT HRESULT DllGetClassObject(const CLSID& clsid, ClassFactoryPtr& factory) {
  factory.reset();
  try {
    const corvane::addin::PublicClass* c = corvane::addin::FindPublicClass(clsid);
    if (!c)
      return corvane::com::CLASS_E_CLASSNOTAVAILABLE;
    // Capturing the bare pointer works because the table entry is static and outlives this call.
    factory = corvane::com::MakeClassFactory([c]() -> ObjectPtr {
      ObjectPtr made = c->make();
      corvane::addin::TrackObject(made);
      return made;
    });
    return corvane::com::S_OK;
  } catch (...) {
    factory.reset();
    return corvane::com::E_UNEXPECTED;
  }
}

CORVANE_SERVER_EXPORT HRESULT DllCanUnloadNow() {
  try {
    return corvane::addin::AnyObjectAlive() ? corvane::com::S_FALSE : corvane::com::S_OK;
  } catch (...) {
    // With no answer to be had, the library stays loaded: unloading under a live object would pull
    // its code away.
    return corvane::com::S_FALSE;
  }
}

CORVANE_SERVER_EXPORT HRESULT DllRegisterServer() {
  try {
    // An unknown path arrives as empty text, which RegisterServer refuses before it touches the
    // registry.
    return corvane::addin::RegisterServer(corvane::addin::ThisLibraryPath().string());
  } catch (...) {
    return corvane::com::SELFREG_E_CLASS;
  }
}

CORVANE_SERVER_EXPORT HRESULT DllUnregisterServer() {
  try {
    return corvane::addin::UnregisterServer();
  } catch (...) {
    return corvane::com::SELFREG_E_CLASS;
  }
}
