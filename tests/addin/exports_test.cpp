// The class-object and unload exports of both libraries.
#include <gtest/gtest.h>

#include <string_view>

#include "addin/addin_library.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace corvane::addin::testing {
namespace {

// Calls each add-in library through its raw DLL entry points: the other library's class id is
// refused, its own yields a factory, and the unload answer follows the life of the object that
// factory makes.
TEST(AddinExports, EachLibraryMakesItsOwnClassAndKnowsWhenItCanUnload) {
  for (const LibraryVariant& v : {k2007, kLegacy}) {
    SCOPED_TRACE(v.library);
    AddinLibrary library(v);
    ASSERT_TRUE(library.Loaded()) << dlerror();
    auto getClassObject = library.Entry<com::DllGetClassObjectFn>(com::kDllGetClassObject);
    auto canUnloadNow = library.Entry<com::DllCanUnloadNowFn>(com::kDllCanUnloadNow);
    ASSERT_TRUE(getClassObject && canUnloadNow);

    // The other library's class id is not one of this library's classes.
    const LibraryVariant& other = std::string_view(v.library) == k2007.library ? kLegacy : k2007;
    // Starts out non-null, so the null check after the refused call shows that the library cleared
    // the out parameter rather than left it untouched.
    com::ClassFactoryPtr factory = com::MakeClassFactory([] { return nullptr; });
    EXPECT_EQ(getClassObject(*com::GUID::Parse(other.clsid), factory),
              com::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(factory, nullptr);

    ASSERT_EQ(getClassObject(*com::GUID::Parse(v.clsid), factory), com::S_OK);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(canUnloadNow(), com::S_OK) << "a factory alone keeps nothing alive";
    com::ObjectPtr connect;
    ASSERT_EQ(factory->CreateInstance(connect), com::S_OK);
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->TypeName(), "crvConnect");
    EXPECT_EQ(canUnloadNow(), com::S_FALSE);
    // The factory is still held here, so the return to S_OK depends on the object alone.
    connect.reset();
    EXPECT_EQ(canUnloadNow(), com::S_OK);
  }
}

}  // namespace
}  // namespace corvane::addin::testing
