// A small in-process server library for the activation tests: it exports the
// four server entry points and makes one class, Greeter, whose members are
// called by name (one takes a by-reference argument).
#include <dlfcn.h>

#include <atomic>

#include "platform/com/activation.h"
#include "platform/com/dispatch.h"
#include "platform/com/server_exports.h"
#include "platform/com/test_com_server.h"

namespace corvane::com::testing {
namespace {

std::atomic<int> g_liveObjects{0};

class Greeter final : public DispatchObject {
 public:
  Greeter() {
    ++g_liveObjects;
    // Greet(name): "Hello, <name>"; the argument is changed to its upper-case
    // form by reference, so the test sees a by-reference result cross the
    // library boundary.
    Members().Method("Greet", 1, [](std::span<Variant> args) {
      std::string name = args[0].IsString() ? *args[0].Get<std::string>() : std::string();
      std::string upper = name;
      for (char& c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
      args[0] = upper;
      return Variant("Hello, " + name);
    });
  }
  ~Greeter() override { --g_liveObjects; }
  std::string TypeName() const override { return "Greeter"; }
};

// The path of this library, as regsvr32 would write it.
std::string OwnPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OwnPath), &info) == 0 || !info.dli_fname)
    return {};
  return info.dli_fname;
}

}  // namespace
}  // namespace corvane::com::testing

using namespace corvane::com;

CORVANE_SERVER_EXPORT HRESULT DllGetClassObject(const CLSID& clsid, ClassFactoryPtr& factory) {
  factory.reset();
  if (clsid != testing::kGreeterClsid)
    return CLASS_E_CLASSNOTAVAILABLE;
  factory = MakeClassFactory([] { return std::make_shared<testing::Greeter>(); });
  return S_OK;
}

CORVANE_SERVER_EXPORT HRESULT DllCanUnloadNow() {
  return testing::g_liveObjects.load() == 0 ? S_OK : S_FALSE;
}

CORVANE_SERVER_EXPORT HRESULT DllRegisterServer() {
  std::string path = testing::OwnPath();
  if (path.empty())
    return SELFREG_E_CLASS;
  HRESULT hr = RegisterProgID(testing::kGreeterProgId, testing::kGreeterClsid, path);
  return Succeeded(hr) ? S_OK : SELFREG_E_CLASS;
}

CORVANE_SERVER_EXPORT HRESULT DllUnregisterServer() {
  return Failed(UnregisterProgID(testing::kGreeterProgId)) ? SELFREG_E_CLASS : S_OK;
}
