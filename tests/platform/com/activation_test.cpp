// Creation by class: CreateObject of a factory registered in the process, of
// ProgIDs that are not (or no longer) registered, and of a server library
// loaded by its registered path; GetObject through the running-object
// table; objects made in another apartment. Each test has a registry of its
// own in memory.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/com/server_exports.h"
#include "platform/com/test_com_server.h"
#include "platform/win/machine_registry.h"
#include "platform/win/registry.h"
#include "platform/win/system_info.h"

namespace corvane::com {
namespace {

// Returns an error numbered 0 if nothing is thrown, so a test expecting a real number fails
// instead of passing unseen. Exceptions of other types go through to the test framework.
template <class F>
ComError ErrorOf(F&& f) {
  try {
    f();
  } catch (const ComError& e) {
    return e;
  }
  return ComError(0, "no error", "");
}

class Widget final : public DispatchObject {
 public:
  explicit Widget(std::string tag = "w") : tag_(std::move(tag)) {
    // The Tag getter captures this, so it is valid only as long as the widget lives. Where
    // captures nothing and names the apartment current at the time of the call, which shows where
    // a call really runs.
    Members()
        .Property("Tag", [this] { return Variant(tag_); })
        .Method("Where", 0,
                [](std::span<Variant>) { return Variant(Apartment::Current().Name()); });
  }
  std::string TypeName() const override { return "Widget"; }

 private:
  std::string tag_;
};

const CLSID kWidgetClsid = *GUID::Parse("{1F2E3D4C-5B6A-4978-8695-A4B3C2D1E0F9}");

class ActivationTest : public ::testing::Test {
 protected:
  // As a fixture member it outlives the locals of the test body, so the class registrations made
  // there are revoked while the registry still exists.
  win::ScopedRegistry registry_;
};

TEST_F(ActivationTest, CreatesARegisteredFactorysObjectByProgIdOnTheLocalMachine) {
  ASSERT_EQ(RegisterProgID("Corvane.Widget", kWidgetClsid), S_OK);
  // The ProgID leads to the class id through the registry, and the class id to this factory in the
  // process; creation here needs both. The registration object must stay in scope, since
  // destroying it revokes the factory.
  ClassRegistration registration = RegisterClassFactory(
      kWidgetClsid, MakeClassFactory([] { return std::make_shared<Widget>(); }));
  ASSERT_TRUE(registration.IsActive());

  // An empty name, localhost in any case and the machine's own name all count as local. Any other
  // server fails, as the FILESERVER case in the next test shows.
  for (std::string server : {std::string(), std::string("localhost"), std::string("LOCALHOST"),
                             win::GetComputerName()}) {
    SCOPED_TRACE(server);
    ObjectPtr object = CreateObject("corvane.WIDGET", server);  // ProgIDs ignore case
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->TypeName(), "Widget");
    // Creator and object are in the same apartment, so the object itself is handed out and not a
    // proxy.
    EXPECT_EQ(AsProxy(object), nullptr);
  }
  EXPECT_NE(CreateObject("Corvane.Widget"), CreateObject("Corvane.Widget"));  // a new one each time

  CLSID found;
  EXPECT_EQ(CLSIDFromProgID("Corvane.Widget", found), S_OK);
  EXPECT_EQ(found, kWidgetClsid);
  std::string progId;
  EXPECT_EQ(ProgIDFromCLSID(kWidgetClsid, progId), S_OK);
  // The ProgID comes back in the case it was registered with, though the lookup by name ignores
  // case.
  EXPECT_EQ(progId, "Corvane.Widget");
}

TEST_F(ActivationTest, WhatCannotBeCreatedRaises429) {
  ASSERT_EQ(RegisterProgID("Corvane.Widget", kWidgetClsid), S_OK);
  // A fresh class id for each entry ensures that no factory or server answers for it by chance.
  const CLSID noFile = GUID::New();
  ASSERT_EQ(RegisterProgID("Test.MissingFile", noFile, "/nonexistent/libnothing.so"), S_OK);
  const CLSID notServer = GUID::New();
  // The maths library loads without trouble but exports no DllGetClassObject, so this fails one
  // step later than a missing file.
  ASSERT_EQ(RegisterProgID("Test.NotAServer", notServer, "libm.so.6"), S_OK);
  const CLSID otherClass = GUID::New();
  // Here the library is a real server, but it is asked for a class id it does not know.
  ASSERT_EQ(RegisterProgID("Test.OtherClass", otherClass, TEST_COM_SERVER_PATH), S_OK);
  // Written through the registry functions because RegisterProgID takes a parsed CLSID and so
  // cannot store a malformed one.
  win::HKEY key;
  ASSERT_EQ(
      win::RegCreateKeyEx(win::HKEY_CLASSES_ROOT, "Test.BadClsid\\CLSID", 0, win::KEY_WRITE, key),
      win::ERROR_SUCCESS);
  ASSERT_EQ(win::RegSetValueEx(key, "", win::RegValue::String("not a class id")),
            win::ERROR_SUCCESS);
  win::RegCloseKey(key);

  struct Case {
    const char* what;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"never registered", [] { CreateObject("Nobody.Home"); }},
      {"registered ProgID, no factory, no server", [] { CreateObject("Corvane.Widget"); }},
      {"server library missing", [] { CreateObject("Test.MissingFile"); }},
      {"library without DllGetClassObject", [] { CreateObject("Test.NotAServer"); }},
      {"server that does not make this class", [] { CreateObject("Test.OtherClass"); }},
      {"CLSID value is no class id", [] { CreateObject("Test.BadClsid"); }},
      {"ProgID reaching into sub-keys", [] { CreateObject("Corvane.Widget\\CLSID"); }},
      {"empty ProgID", [] { CreateObject(""); }},
      {"remote server", [] { CreateObject("Corvane.Widget", "FILESERVER"); }},
  };
  ClassRegistration registration;  // none: the widget class has no factory
  for (const Case& c : cases) {
    // Every cause, from a missing ProgID to a remote server, must give the same number and text;
    // the label tells which case failed.
    ComError e = ErrorOf(c.call);
    EXPECT_EQ(e.Number(), err::kCantCreateObject) << c.what;
    EXPECT_EQ(e.Description(), "ActiveX component can't create object") << c.what;
  }
}

TEST_F(ActivationTest, RevokedFactoriesAndUnregisteredProgIdsNoLongerCreate) {
  ASSERT_EQ(RegisterProgID("Corvane.Widget", kWidgetClsid), S_OK);
  {
    ClassRegistration older = RegisterClassFactory(
        kWidgetClsid, MakeClassFactory([] { return std::make_shared<Widget>("older"); }));
    {
      // While both registrations live, the later one answers. The inner block ends it, and the
      // older factory takes over again.
      ClassRegistration newer = RegisterClassFactory(
          kWidgetClsid, MakeClassFactory([] { return std::make_shared<Widget>("newer"); }));
      EXPECT_EQ(CallByName(CreateObject("Corvane.Widget"), "Tag", CallKind::PropertyGet),
                Variant("newer"));
    }
    EXPECT_EQ(CallByName(CreateObject("Corvane.Widget"), "Tag", CallKind::PropertyGet),
              Variant("older"));
    // Unregistering the ProgID: "library not installed".
    EXPECT_EQ(UnregisterProgID("CORVANE.Widget"), S_OK);
    // The older factory is still registered here, so this failure comes from the missing ProgID
    // alone.
    EXPECT_EQ(ErrorOf([] { CreateObject("Corvane.Widget"); }).Number(), err::kCantCreateObject);
    // The first call found the key despite its different case; now nothing is left to remove,
    // which is reported as S_FALSE and not as an error.
    EXPECT_EQ(UnregisterProgID("Corvane.Widget"), S_FALSE);
    std::string progId;
    // Unregistering also removes the way back from the class id to the ProgID.
    EXPECT_EQ(ProgIDFromCLSID(kWidgetClsid, progId), REGDB_E_CLASSNOTREG);
    // The factory was never revoked, so restoring the ProgID is enough to create again.
    ASSERT_EQ(RegisterProgID("Corvane.Widget", kWidgetClsid), S_OK);
    EXPECT_NE(CreateObject("Corvane.Widget"), nullptr);
  }
  // Now the ProgID is still there and both factories are gone, the reverse of the case above.
  EXPECT_EQ(ErrorOf([] { CreateObject("Corvane.Widget"); }).Number(), err::kCantCreateObject);
}

TEST_F(ActivationTest, AFactorysOwnFailureIsRaisedAsItsError) {
  ASSERT_EQ(RegisterProgID("Corvane.Widget", kWidgetClsid), S_OK);
  ClassRegistration registration = RegisterClassFactory(
      kWidgetClsid,
      MakeClassFactory([]() -> ObjectPtr { throw ComError(err::kFileNotFound, "Widget"); }));
  // The factory's own number reaches the caller and is not replaced by the general one for failed
  // creation.
  EXPECT_EQ(ErrorOf([] { CreateObject("Corvane.Widget"); }).Number(), err::kFileNotFound);
}

TEST_F(ActivationTest, CreatesAnObjectOfALoadedServerLibraryByProgId) {
  using testing::kGreeterClsid;
  using testing::kGreeterProgId;
  ASSERT_EQ(RegisterProgID(kGreeterProgId, kGreeterClsid, TEST_COM_SERVER_PATH), S_OK);

  ObjectPtr greeter = CreateObject(kGreeterProgId);
  ASSERT_NE(greeter, nullptr);
  EXPECT_EQ(greeter->TypeName(), "Greeter");
  // Passed as a variable so that the server can write to it: the result is built from "ada", and
  // the argument comes back as "ADA".
  Variant name("ada");
  EXPECT_EQ(CallByName(greeter, "greet", CallKind::Method, name), Variant("Hello, ada"));
  EXPECT_EQ(name, Variant("ADA"));  // by reference, across the library boundary

  ObjectPtr second = CreateObject(kGreeterProgId);
  std::vector<std::string> loaded = LoadedServerLibraries();
  // The second creation uses the library already loaded, so its path is listed once.
  EXPECT_EQ(std::count(loaded.begin(), loaded.end(), std::string(TEST_COM_SERVER_PATH)), 1);

  // The library's own entry points, as regsvr32 and COM call them.
  void* library = dlopen(TEST_COM_SERVER_PATH, RTLD_NOW | RTLD_LOCAL);
  // Opening a library that is already loaded gives the same module with a higher count, so the
  // functions looked up below see the objects created above.
  ASSERT_NE(library, nullptr);
  auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(dlsym(library, kDllCanUnloadNow));
  auto unregister = reinterpret_cast<DllUnregisterServerFn>(dlsym(library, kDllUnregisterServer));
  auto registerServer = reinterpret_cast<DllRegisterServerFn>(dlsym(library, kDllRegisterServer));
  // All three must be found before any is called through its pointer.
  ASSERT_TRUE(canUnload && unregister && registerServer);
  EXPECT_EQ(canUnload(), S_FALSE);  // two greeters alive
  greeter.reset();
  second.reset();
  EXPECT_EQ(canUnload(), S_OK);

  EXPECT_EQ(unregister(), S_OK);
  // The library is still loaded at this point, so the failure shows that creation goes through the
  // registry each time.
  EXPECT_EQ(ErrorOf([] { CreateObject(testing::kGreeterProgId); }).Number(),
            err::kCantCreateObject);
  EXPECT_EQ(registerServer(), S_OK);  // writes its own path
  win::RegValue path;
  ASSERT_EQ(win::RegGetValue(win::HKEY_CLASSES_ROOT,
                             "CLSID\\" + kGreeterClsid.ToString() + "\\InprocServer32", "", path),
            win::ERROR_SUCCESS);
  // The library works out its own path, so only the file's name is checked and not the exact
  // spelling used at the start.
  EXPECT_NE(path.Text().find("test_com_server"), std::string::npos);
  EXPECT_NE(CreateObject(kGreeterProgId), nullptr);
  // Gives back only the handle opened in this test.
  dlclose(library);
}

TEST_F(ActivationTest, GetObjectFindsOnlyRunningObjects) {
  ASSERT_EQ(RegisterProgID("Corvane.Widget", kWidgetClsid), S_OK);
  // Four refusals: a registered class with no running object and an unknown class raise the
  // creation error, a path brings the file or class name error, and two empty arguments count as
  // an invalid call.
  EXPECT_EQ(ErrorOf([] { GetObject("", "Corvane.Widget"); }).Number(), err::kCantCreateObject);
  EXPECT_EQ(ErrorOf([] { GetObject("", "Nobody.Home"); }).Number(), err::kCantCreateObject);
  EXPECT_EQ(ErrorOf([] { GetObject("C:\\file.doc", "Corvane.Widget"); }).Number(),
            err::kFileOrClassNameNotFound);
  EXPECT_EQ(ErrorOf([] { GetObject("", ""); }).Number(), err::kInvalidProcedureCall);

  auto running = std::make_shared<Widget>();
  {
    ActiveObjectRegistration registration = RegisterActiveObject(running, kWidgetClsid);
    // The result is the very object registered, found by its ProgID in any case.
    EXPECT_EQ(GetObject("", "corvane.widget"), running);
    // Running objects are not created: CreateObject still needs a factory.
    EXPECT_EQ(ErrorOf([] { CreateObject("Corvane.Widget"); }).Number(), err::kCantCreateObject);
  }
  // The registration ended with the block, so the object is no longer found although the test
  // still holds it.
  EXPECT_EQ(ErrorOf([] { GetObject("", "Corvane.Widget"); }).Number(), err::kCantCreateObject);
}

TEST_F(ActivationTest, ARunningApplicationsObjectsAreMadeAndUsedInItsApartment) {
  ASSERT_EQ(RegisterProgID("Corvane.Widget", kWidgetClsid), S_OK);
  auto word = Apartment::Create("Word");
  // RegisteringApartment ties the factory to the apartment current at this moment, so the
  // registration must come before the switch to Word below.
  ClassRegistration registration = RegisterClassFactory(  // registered from Main
      kWidgetClsid, MakeClassFactory([] { return std::make_shared<Widget>(); }),
      CreateIn::RegisteringApartment);
  auto running = std::make_shared<Widget>();
  ActiveObjectRegistration active = RegisterActiveObject(running, kWidgetClsid);

  // From here to the end of the test the caller is in Word, while the factory and the running
  // object belong to Main.
  ApartmentScope inWord(*word);
  ObjectPtr made = CreateObject("Corvane.Widget");
  ASSERT_NE(AsProxy(made), nullptr);
  // Called from Word, the method still reports Main: the proxy carries the call to the apartment
  // that owns the object.
  EXPECT_EQ(CallByName(made, "Where", CallKind::Method), Variant("Main"));
  ObjectPtr got = GetObject("", "Corvane.Widget");
  ASSERT_NE(AsProxy(got), nullptr);
  // Behind the proxy stands the registered object itself, not a copy.
  EXPECT_EQ(AsProxy(got)->Target(), running);
  // Calls through the proxies must leave the caller in its own apartment afterwards.
  EXPECT_EQ(Apartment::Current().Name(), "Word");
}

}  // namespace
}  // namespace corvane::com
