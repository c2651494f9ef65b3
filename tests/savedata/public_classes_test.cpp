// The saved-table classes as public creatable classes of both add-in
// libraries: registered under "Corvane." + the class name, each library
// under class ids of its own, and made by the library's class factory.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "addin/addin_library.h"
#include "platform/com/activation.h"
#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/win/machine_registry.h"

namespace corvane::addin::testing {
namespace {

// Registers each add-in library in a scoped registry and makes its saved-table classes the way a
// COM client would: ProgID to class id, class id to factory, factory to object. The first test
// follows that path for both libraries and compares the registry entries; the second calls members
// by name on objects that have loaded nothing. Register must come before any ProgID lookup, and
// each library is unregistered at the end of its turn.
constexpr const char* kClasses[] = {"clsCASE", "clsAdvFilter", "clsDoNotSendList", "clsTemplates"};

TEST(SavedTablePublicClasses, EachLibraryRegistersAndMakesThemUnderItsOwnClassIds) {
  win::ScopedRegistry registry;
  // Kept outside the loop so that ids are compared across both libraries: 2 libraries with 4
  // classes must give 8 different ids, and insert reports false for a repeated one.
  std::set<std::string> classIds;
  for (const LibraryVariant& v : {k2007, kLegacy}) {
    SCOPED_TRACE(v.library);
    AddinLibrary library(v);
    ASSERT_TRUE(library.Loaded()) << dlerror();
    ASSERT_EQ(library.Register(), com::S_OK);
    auto getClassObject = library.Entry<com::DllGetClassObjectFn>(com::kDllGetClassObject);
    ASSERT_TRUE(getClassObject);
    for (const char* name : kClasses) {
      SCOPED_TRACE(name);
      com::CLSID clsid;
      // Both libraries use the same ProgIDs, so the lookup gives the id of the one registered now.
      // The InprocServer32 check below confirms that it leads to this library's file.
      ASSERT_EQ(com::CLSIDFromProgID(std::string("Corvane.") + name, clsid), com::S_OK);
      const std::string key = "CLSID\\" + clsid.ToString();
      EXPECT_EQ(RegText(win::HKEY_CLASSES_ROOT, key + "\\ProgID"), std::string("Corvane.") + name);
      EXPECT_EQ(RegText(win::HKEY_CLASSES_ROOT, key + "\\InprocServer32"), library.Path().string());
      EXPECT_TRUE(classIds.insert(clsid.ToString()).second) << "a class id of its own";
      com::ClassFactoryPtr factory;
      ASSERT_EQ(getClassObject(clsid, factory), com::S_OK);
      com::ObjectPtr object;
      ASSERT_EQ(factory->CreateInstance(object), com::S_OK);
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->TypeName(), name);
    }
    EXPECT_EQ(library.Unregister(), com::S_OK);
  }
}

TEST(SavedTablePublicClasses, ANewObjectAnswersCallsByNameBeforeAnyLoad) {
  win::ScopedRegistry registry;
  AddinLibrary library(k2007);
  ASSERT_TRUE(library.Loaded()) << dlerror();
  ASSERT_EQ(library.Register(), com::S_OK);
  auto getClassObject = library.Entry<com::DllGetClassObjectFn>(com::kDllGetClassObject);
  // Gives null when the ProgID or the factory cannot be had, so callers assert the object before
  // they use it.
  auto make = [&](const char* name) {
    com::CLSID clsid;
    com::ObjectPtr object;
    com::ClassFactoryPtr factory;
    if (com::Succeeded(com::CLSIDFromProgID(std::string("Corvane.") + name, clsid)) &&
        com::Succeeded(getClassObject(clsid, factory)))
      factory->CreateInstance(object);
    return object;
  };
  for (const char* name : {"clsCASE", "clsAdvFilter"}) {
    SCOPED_TRACE(name);
    com::ObjectPtr table = make(name);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(com::CallByName(table, "Count", com::CallKind::PropertyGet), com::Variant(0));
    EXPECT_TRUE(com::CallByName(table, "ErrorReport", com::CallKind::PropertyGet) ==
                com::Variant(""));
  }
  com::ObjectPtr list = make("clsDoNotSendList");
  ASSERT_NE(list, nullptr);
  // The list gets its record set by this call, made before the count is asked for. RecordCount is
  // expected as a 16-bit zero, while Count above is compared with a plain int.
  com::CallByName(list, "InitialiseRS", com::CallKind::Method);
  EXPECT_EQ(com::CallByName(list, "RecordCount", com::CallKind::Method), com::Variant(int16_t{0}));
  library.Unregister();
}

}  // namespace
}  // namespace corvane::addin::testing
