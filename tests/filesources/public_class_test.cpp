// The column map as a public creatable class of both add-in libraries:
// registered as "Corvane.clsExternalFileInfo" under each library's own
// class id, made by the library's class factory, and answering calls by
// name (a by-reference name and field lists coming back), as the wizard of
// another apartment calls it.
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

TEST(ColumnMapPublicClass, EachLibraryMakesOneThatAnswersCallsByName) {
  win::ScopedRegistry registry;
  std::set<std::string> classIds;
  for (const LibraryVariant& v : {k2007, kLegacy}) {
    SCOPED_TRACE(v.library);
    AddinLibrary library(v);
    ASSERT_TRUE(library.Loaded()) << dlerror();
    ASSERT_EQ(library.Register(), com::S_OK);
    auto getClassObject = library.Entry<com::DllGetClassObjectFn>(com::kDllGetClassObject);
    ASSERT_TRUE(getClassObject);
    com::CLSID clsid;
    ASSERT_EQ(com::CLSIDFromProgID("Corvane.clsExternalFileInfo", clsid), com::S_OK);
    EXPECT_TRUE(classIds.insert(clsid.ToString()).second) << "a class id of its own";
    com::ClassFactoryPtr factory;
    ASSERT_EQ(getClassObject(clsid, factory), com::S_OK);
    com::ObjectPtr map;
    ASSERT_EQ(factory->CreateInstance(map), com::S_OK);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->TypeName(), "clsExternalFileInfo");

    for (const char* header : {"Email", "EMAIL"}) {
      com::Variant name{std::string(header)};
      com::CallByName(map, "AddToRS", com::CallKind::Method, name, std::string("Sheet1"), 1, true);
      EXPECT_EQ(name, com::Variant(std::string(header) == "Email" ? "Email" : "EMAIL_Copy_1"));
    }
    EXPECT_EQ(com::CallByName(map, "FirstSheet_Count", com::CallKind::PropertyGet),
              com::Variant(2));
    com::CallByName(map, "Filter_mRS_AllSheets", com::CallKind::Method, std::string("Sheet1"));
    com::CallByName(map, "AllSheets_AbsolutePosition", com::CallKind::Method, 2);
    EXPECT_EQ(com::CallByName(map, "strFieldName", com::CallKind::PropertyGet),
              com::Variant("EMAIL_Copy_1"));
    EXPECT_EQ(com::CallByName(map, "lngFieldListIndex", com::CallKind::PropertyGet),
              com::Variant(1));
    com::Variant names, values;
    com::CallByName(map, "LoadFieldNamesIntoArray", com::CallKind::Method, names, values);
    ASSERT_TRUE(names.IsArray());
    EXPECT_EQ(names.AsArray().UBound(), 4);
    EXPECT_EQ(values.AsArray().UBound(), 4);
    EXPECT_EQ(library.Unregister(), com::S_OK);
  }
}

}  // namespace
}  // namespace corvane::addin::testing
