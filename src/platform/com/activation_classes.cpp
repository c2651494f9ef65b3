// The process's class table (factories registered in the process), its
// running-object table, and the in-process server libraries it has loaded.
#include "platform/com/activation.h"

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/com/apartment.h"
#include "platform/com/class_keys.h"
#include "platform/com/server_exports.h"

namespace corvane::com {
namespace {

struct ClassEntry {
  uint64_t cookie;
  CLSID clsid;
  ClassFactoryPtr factory;
  CreateIn where;
  std::weak_ptr<Apartment> registrant;
};

struct RunningEntry {
  uint64_t cookie;
  CLSID clsid;
  ObjectPtr object;
  std::weak_ptr<Apartment> owner;
};

struct LoadedLibrary {
  std::string path;
  void* handle;  // never closed: loaded libraries stay for the process
  DllGetClassObjectFn getClassObject;
};

// The process-wide state of activation, as COM keeps it per process.
struct State {
  std::mutex mutex;
  uint64_t nextCookie = 1;
  std::vector<ClassEntry> classes;    // in registration order; the newest wins
  std::vector<RunningEntry> running;  // likewise
  std::vector<LoadedLibrary> libraries;
};

State& TheState() {
  static State state;
  return state;
}

// A factory registered by a running application: it makes objects in the
// registering apartment and hands the caller a proxy.
class ApartmentBoundFactory final : public ClassFactory {
 public:
  ApartmentBoundFactory(ClassFactoryPtr inner, std::weak_ptr<Apartment> home)
      : inner_(std::move(inner)), home_(std::move(home)) {}

  HRESULT CreateInstance(ObjectPtr& object) override {
    object.reset();
    std::shared_ptr<Apartment> home = home_.lock();
    if (!home)
      return RPC_E_DISCONNECTED;
    Apartment& caller = Apartment::Current();
    ObjectPtr made;
    HRESULT hr;
    {
      ApartmentScope inHome(*home);
      hr = inner_->CreateInstance(made);
    }
    if (Failed(hr))
      return hr;
    object = Marshal(made, *home, caller);
    return object ? hr : E_UNEXPECTED;
  }

 private:
  ClassFactoryPtr inner_;
  std::weak_ptr<Apartment> home_;
};

// The factory registered in the process for a class, or null.
ClassFactoryPtr RegisteredFactory(const CLSID& clsid) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  for (auto it = s.classes.rbegin(); it != s.classes.rend(); ++it) {
    if (it->clsid != clsid)
      continue;
    if (it->where == CreateIn::CallersApartment)
      return it->factory;
    return std::make_shared<ApartmentBoundFactory>(it->factory, it->registrant);
  }
  return nullptr;
}

// DllGetClassObject of the library at `path`, loading it on first use.
HRESULT LibraryEntryPoint(const std::string& path, DllGetClassObjectFn& entry) {
  entry = nullptr;
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  for (const LoadedLibrary& library : s.libraries) {
    if (library.path == path) {
      entry = library.getClassObject;
      return S_OK;
    }
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    return CO_E_DLLNOTFOUND;
  void* symbol = dlsym(handle, kDllGetClassObject);
  if (!symbol) {
    // Not a server: nothing of it is in use, so it need not stay.
    dlclose(handle);
    return CO_E_ERRORINDLL;
  }
  entry = reinterpret_cast<DllGetClassObjectFn>(symbol);
  s.libraries.push_back(LoadedLibrary{path, handle, entry});
  return S_OK;
}

template <class Entry>
void RevokeCookie(std::vector<Entry>& entries, uint64_t cookie) {
  // The revoked entry is destroyed outside the lock: its factory or object
  // may do anything in its destructor, even register again.
  Entry removed{};
  {
    std::lock_guard lock(TheState().mutex);
    auto it = std::find_if(entries.begin(), entries.end(),
                           [cookie](const Entry& e) { return e.cookie == cookie; });
    if (it == entries.end())
      return;
    removed = std::move(*it);
    entries.erase(it);
  }
}

}  // namespace

// ---- Class registrations ---------------------------------------------------

ClassRegistration& ClassRegistration::operator=(ClassRegistration&& other) noexcept {
  if (this != &other) {
    Revoke();
    cookie_ = other.cookie_;
    other.cookie_ = 0;
  }
  return *this;
}

void ClassRegistration::Revoke() {
  if (cookie_ == 0)
    return;
  RevokeCookie(TheState().classes, cookie_);
  cookie_ = 0;
}

ClassRegistration RegisterClassFactory(const CLSID& clsid, ClassFactoryPtr factory,
                                       CreateIn where) {
  if (!factory || clsid.IsNull())
    return ClassRegistration();
  std::weak_ptr<Apartment> registrant = Apartment::Current().weak_from_this();
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  uint64_t cookie = s.nextCookie++;
  s.classes.push_back(ClassEntry{cookie, clsid, std::move(factory), where, std::move(registrant)});
  return ClassRegistration(cookie);
}

// ---- Running objects -------------------------------------------------------

ActiveObjectRegistration& ActiveObjectRegistration::operator=(
    ActiveObjectRegistration&& other) noexcept {
  if (this != &other) {
    Revoke();
    cookie_ = other.cookie_;
    other.cookie_ = 0;
  }
  return *this;
}

void ActiveObjectRegistration::Revoke() {
  if (cookie_ == 0)
    return;
  RevokeCookie(TheState().running, cookie_);
  cookie_ = 0;
}

ActiveObjectRegistration RegisterActiveObject(ObjectPtr object, const CLSID& clsid) {
  if (!object || clsid.IsNull())
    return ActiveObjectRegistration();
  std::weak_ptr<Apartment> owner = Apartment::Current().weak_from_this();
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  uint64_t cookie = s.nextCookie++;
  s.running.push_back(RunningEntry{cookie, clsid, std::move(object), std::move(owner)});
  return ActiveObjectRegistration(cookie);
}

HRESULT GetActiveObject(const CLSID& clsid, ObjectPtr& object) {
  object.reset();
  ObjectPtr found;
  std::shared_ptr<Apartment> owner;
  {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    for (auto it = s.running.rbegin(); it != s.running.rend(); ++it) {
      if (it->clsid == clsid) {
        found = it->object;
        owner = it->owner.lock();
        break;
      }
    }
  }
  if (!found)
    return MK_E_UNAVAILABLE;
  if (!owner)
    return RPC_E_DISCONNECTED;
  object = Marshal(found, *owner, Apartment::Current());
  return S_OK;
}

// ---- Class objects and instances -------------------------------------------

HRESULT CoGetClassObject(const CLSID& clsid, ClassFactoryPtr& factory) {
  factory.reset();
  if (ClassFactoryPtr registered = RegisteredFactory(clsid)) {
    factory = std::move(registered);
    return S_OK;
  }
  std::string path;
  HRESULT hr = detail::InprocServerPath(clsid, path);
  if (Failed(hr))
    return hr;
  DllGetClassObjectFn entry = nullptr;
  hr = LibraryEntryPoint(path, entry);
  if (Failed(hr))
    return hr;
  ClassFactoryPtr made;
  try {
    hr = entry(clsid, made);
  } catch (...) {
    return E_UNEXPECTED;  // nothing may escape a library's entry point
  }
  if (Failed(hr))
    return hr;
  if (!made)
    return E_UNEXPECTED;
  factory = std::move(made);
  return S_OK;
}

HRESULT CoCreateInstance(const CLSID& clsid, ObjectPtr& object) {
  object.reset();
  ClassFactoryPtr factory;
  HRESULT hr = CoGetClassObject(clsid, factory);
  if (Failed(hr))
    return hr;
  ObjectPtr made;
  try {
    hr = factory->CreateInstance(made);
  } catch (...) {
    return E_UNEXPECTED;
  }
  if (Failed(hr))
    return hr;
  if (!made)
    return E_UNEXPECTED;
  object = std::move(made);
  return S_OK;
}

std::vector<std::string> LoadedServerLibraries() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> paths;
  for (const LoadedLibrary& library : s.libraries)
    paths.push_back(library.path);
  return paths;
}

}  // namespace corvane::com
