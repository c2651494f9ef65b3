// Activation: how objects are found and made by class: class factories
// registered in the process, class ids and ProgIDs in HKEY_CLASSES_ROOT,
// in-process server libraries loaded by path, the running-object table, and
// VB's CreateObject and GetObject over them.
//
// Lookups, as COM makes them:
//   ProgID -> class id   HKCR\<ProgID>\CLSID, default value "{...}"
//   class id -> factory  a factory registered in the process (the newest
//                        registration of that class id wins), else the
//                        library named by HKCR\CLSID\{...}\InprocServer32
//                        (default value: a shared-library path), loaded
//                        once and kept loaded for the process, whose
//                        DllGetClassObject gives the factory.
// ProgIDs compare without regard to case (registry names do).
//
// Apartments: an object from a loaded library is made in the caller's
// apartment. A factory registered in the process makes its objects in the
// caller's apartment too, or, registered with CreateIn::RegisteringApartment
// (a running application's class, as Outlook's), in the apartment that
// registered it, and the caller receives a proxy. A running object belongs
// to the apartment that registered it.
//
// Error style: the Co*/registration functions return HRESULTs and never
// throw; CreateObject and GetObject raise ComError as VB does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/object.h"

namespace corvane::com {

// ---- Class factories registered in the process -------------------------------

enum class CreateIn { CallersApartment, RegisteringApartment };

// A registration that lasts until Revoke or destruction (CoRevokeClassObject).
class ClassRegistration {
 public:
  ClassRegistration() = default;
  explicit ClassRegistration(uint64_t cookie) : cookie_(cookie) {}
  ClassRegistration(ClassRegistration&& other) noexcept : cookie_(other.cookie_) {
    other.cookie_ = 0;
  }
  ClassRegistration& operator=(ClassRegistration&& other) noexcept;
  ~ClassRegistration() { Revoke(); }

  void Revoke();
  bool IsActive() const { return cookie_ != 0; }

 private:
  uint64_t cookie_ = 0;
};

// Registers `factory` for `clsid` (CoRegisterClassObject). A null factory or
// a null class id gives an inactive registration.
[[nodiscard]] ClassRegistration RegisterClassFactory(const CLSID& clsid, ClassFactoryPtr factory,
                                                     CreateIn where = CreateIn::CallersApartment);

// ---- The running-object table ------------------------------------------------

class ActiveObjectRegistration {
 public:
  ActiveObjectRegistration() = default;
  explicit ActiveObjectRegistration(uint64_t cookie) : cookie_(cookie) {}
  ActiveObjectRegistration(ActiveObjectRegistration&& other) noexcept : cookie_(other.cookie_) {
    other.cookie_ = 0;
  }
  ActiveObjectRegistration& operator=(ActiveObjectRegistration&& other) noexcept;
  ~ActiveObjectRegistration() { Revoke(); }

  void Revoke();  // RevokeActiveObject
  bool IsActive() const { return cookie_ != 0; }

 private:
  uint64_t cookie_ = 0;
};

// Makes `object` the running object of its class (RegisterActiveObject),
// owned by the current apartment. The newest registration of a class wins.
[[nodiscard]] ActiveObjectRegistration RegisterActiveObject(ObjectPtr object, const CLSID& clsid);

// The running object of a class, marshalled to the current apartment;
// MK_E_UNAVAILABLE when none is running.
HRESULT GetActiveObject(const CLSID& clsid, ObjectPtr& object);

// ---- HKEY_CLASSES_ROOT -------------------------------------------------------

// The class id of a ProgID; CO_E_CLASSSTRING when it is not registered (or
// its CLSID value is no class id).
HRESULT CLSIDFromProgID(std::string_view progId, CLSID& clsid);
// The ProgID a class id names (HKCR\CLSID\{...}\ProgID); REGDB_E_CLASSNOTREG
// when it names none.
HRESULT ProgIDFromCLSID(const CLSID& clsid, std::string& progId);

// Writes what a server's registration writes: HKCR\<ProgID>\CLSID and
// HKCR\CLSID\{...}\ProgID, and, when libraryPath is given,
// HKCR\CLSID\{...}\InprocServer32 (the path, ThreadingModel "Apartment").
HRESULT RegisterProgID(std::string_view progId, const CLSID& clsid,
                       std::string_view libraryPath = {});
// Removes HKCR\<ProgID>, and the class's key when it names this ProgID:
// afterwards CreateObject of it raises 429, as for a library not installed.
// S_FALSE when the ProgID was not registered.
HRESULT UnregisterProgID(std::string_view progId);

// ---- Creation ----------------------------------------------------------------

// The factory of a class (CoGetClassObject, in-process only); the object it
// makes belongs to the current apartment. REGDB_E_CLASSNOTREG when the class
// is neither registered in the process nor has an InprocServer32;
// CO_E_DLLNOTFOUND when the library does not load; CO_E_ERRORINDLL when it
// has no DllGetClassObject; the library's own failure code otherwise.
HRESULT CoGetClassObject(const CLSID& clsid, ClassFactoryPtr& factory);
// A new instance of a class (CoCreateInstance), usable in the current apartment.
HRESULT CoCreateInstance(const CLSID& clsid, ObjectPtr& object);

// VB's CreateObject: a new object of the class registered under progId.
// serverName "" , "localhost" or this machine's name (GetComputerName)
// creates locally; any other server, a ProgID not registered, or a class
// that cannot be made raise 429 "ActiveX component can't create object".
// A failure that the class's own factory reports is raised as its error.
ObjectPtr CreateObject(std::string_view progId, std::string_view serverName = {});

// VB's GetObject("", progId) (and GetObject(, progId)): the running object of
// the class; 429 when the ProgID is not registered or none is running. A
// path (binding to a file) is not supported here and raises 432; neither
// path nor ProgID raises 5.
ObjectPtr GetObject(std::string_view pathName, std::string_view progId);

// The server libraries loaded so far (their registered paths, in load order).
std::vector<std::string> LoadedServerLibraries();

}  // namespace corvane::com
