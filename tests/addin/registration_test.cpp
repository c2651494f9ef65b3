// Registering and unregistering the two add-in libraries, as regsvr32 does,
// into a fresh registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "addin/addin_library.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/win/machine_registry.h"

namespace corvane::addin::testing {
namespace {

using win::HKEY_CLASSES_ROOT;
using win::HKEY_CURRENT_USER;

class RegistrationTest : public ::testing::Test {
 protected:
  win::ScopedRegistry registry;
  AddinLibrary modern{k2007};
  AddinLibrary legacy{kLegacy};

  void SetUp() override {
    ASSERT_TRUE(modern.Loaded()) << dlerror();
    ASSERT_TRUE(legacy.Loaded()) << dlerror();
  }

  static std::string ClassKey(const LibraryVariant& v) { return std::string("CLSID\\") + v.clsid; }

  // The keys one library's registration writes, all present.
  void ExpectClassRegistered(const LibraryVariant& v, const AddinLibrary& lib) {
    EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, ClassKey(v) + "\\InprocServer32"), lib.Path().string());
    EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, ClassKey(v) + "\\InprocServer32", "ThreadingModel"),
              "Apartment");
    EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, ClassKey(v) + "\\ProgID"), "Corvane.crvConnect");
  }

  void ExpectAddinKey() {
    win::RegValue behavior;
    ASSERT_EQ(win::RegGetValue(HKEY_CURRENT_USER, kAddinKey, "LoadBehavior", behavior),
              win::ERROR_SUCCESS);
    EXPECT_EQ(behavior.type, win::REG_DWORD);
    EXPECT_EQ(behavior.Number(), 3u);
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, kAddinKey, "FriendlyName"), "Corvane");
    EXPECT_FALSE(RegText(HKEY_CURRENT_USER, kAddinKey, "Description").value_or("").empty());
  }
};

TEST_F(RegistrationTest, EachLibraryRegistersItsOwnClassAndTheProgIdNamesTheLastOne) {
  ASSERT_EQ(modern.Register(), com::S_OK);
  EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, "Corvane.crvConnect\\CLSID"), k2007.clsid);
  ExpectClassRegistered(k2007, modern);
  ExpectAddinKey();

  ASSERT_EQ(legacy.Register(), com::S_OK);
  EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, "Corvane.crvConnect\\CLSID"), kLegacy.clsid);
  ExpectClassRegistered(kLegacy, legacy);
  ExpectClassRegistered(k2007, modern);  // the first library's class id still names it
  ExpectAddinKey();
}

// Unregistering removes what that library wrote; what now names the other
// library stays, whichever order they go in.
TEST_F(RegistrationTest, UnregisteringRemovesExactlyWhatItWrote) {
  struct Case {
    const char* name;
    bool olderFirst;  // unregister the library registered first, first
  };
  for (const Case& c : {Case{"older library first", true}, Case{"newer library first", false}}) {
    SCOPED_TRACE(c.name);
    win::ScopedRegistry fresh;
    ASSERT_EQ(modern.Register(), com::S_OK);
    ASSERT_EQ(legacy.Register(), com::S_OK);

    if (c.olderFirst) {
      ASSERT_EQ(modern.Unregister(), com::S_OK);
      EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, ClassKey(k2007)));
      EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, "Corvane.crvConnect\\CLSID"), kLegacy.clsid);
      ExpectClassRegistered(kLegacy, legacy);
      ExpectAddinKey();  // it is the legacy library's entry now
      ASSERT_EQ(legacy.Unregister(), com::S_OK);
    } else {
      ASSERT_EQ(legacy.Unregister(), com::S_OK);
      EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, ClassKey(kLegacy)));
      EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "Corvane.crvConnect"));
      EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kAddinKey));
      ExpectClassRegistered(k2007, modern);  // its class id is its own
      ASSERT_EQ(modern.Unregister(), com::S_OK);
    }
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "Corvane.crvConnect"));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, ClassKey(k2007)));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, ClassKey(kLegacy)));
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kAddinKey));
  }
}

// Every public class, as each library registers it: its own class id per
// class and library (the two libraries share none), the same ProgIDs naming
// the library registered last, and a type library of its own. Unregistering
// the last one leaves the other's class ids and type library in place.
TEST_F(RegistrationTest, EveryPublicClassHasAClassIdOfEachLibrary) {
  const char* const classes[] = {
      "crvConnect",  "OutAddIn",     "clsInspWrap",  "ExplorerWrap",     "DynamicMenuItem",
      "clsCASE",     "clsAdvFilter", "clsTemplates", "clsDoNotSendList", "clsExternalFileInfo",
      "clsResource", "Buttons",
  };
  struct Registered {
    std::map<std::string, std::string> clsid;  // by class name
    std::string typeLib;
  };
  // What the ProgIDs name now, each class checked against the library.
  const auto read = [&](const AddinLibrary& lib) {
    Registered r;
    for (const char* name : classes) {
      SCOPED_TRACE(name);
      const std::string progId = std::string("Corvane.") + name;
      const std::string clsid = RegText(HKEY_CLASSES_ROOT, progId + "\\CLSID").value_or("");
      EXPECT_FALSE(clsid.empty());
      const std::string key = "CLSID\\" + clsid;
      EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, key + "\\ProgID"), progId);
      EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, key + "\\InprocServer32"), lib.Path().string());
      const std::string typeLib = RegText(HKEY_CLASSES_ROOT, key + "\\TypeLib").value_or("");
      if (r.typeLib.empty())
        r.typeLib = typeLib;
      EXPECT_EQ(typeLib, r.typeLib) << "one type library per library";
      r.clsid[name] = clsid;

      // The library makes the class by that id.
      auto getClassObject = lib.Entry<com::DllGetClassObjectFn>(com::kDllGetClassObject);
      com::ClassFactoryPtr factory;
      com::ObjectPtr object;
      const auto parsed = com::GUID::Parse(clsid);
      if (!parsed || getClassObject(*parsed, factory) != com::S_OK ||
          factory->CreateInstance(object) != com::S_OK || !object) {
        ADD_FAILURE() << "the library does not make it";
        continue;
      }
      EXPECT_EQ(object->TypeName(), name);
    }
    EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, "TypeLib\\" + r.typeLib + "\\3.0\\0\\win32"),
              lib.Path().string());
    return r;
  };

  ASSERT_EQ(modern.Register(), com::S_OK);
  const Registered first = read(modern);
  ASSERT_EQ(legacy.Register(), com::S_OK);
  const Registered last = read(legacy);

  std::set<std::string> ids{first.typeLib, last.typeLib};
  for (const char* name : classes) {
    ids.insert(first.clsid.at(name));
    ids.insert(last.clsid.at(name));
    // The first library's class keys still name it.
    const std::string key = "CLSID\\" + first.clsid.at(name);
    EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, key + "\\InprocServer32"), modern.Path().string());
  }
  EXPECT_EQ(ids.size(), 2 * std::size(classes) + 2) << "no id is shared";

  ASSERT_EQ(legacy.Unregister(), com::S_OK);
  for (const char* name : classes) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "CLSID\\" + last.clsid.at(name)));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, std::string("Corvane.") + name));
    const std::string key = "CLSID\\" + first.clsid.at(name);
    EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, key + "\\InprocServer32"), modern.Path().string());
    EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, key + "\\TypeLib"), first.typeLib);
  }
  EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "TypeLib\\" + last.typeLib));
  EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, "TypeLib\\" + first.typeLib + "\\3.0\\0\\win32"),
            modern.Path().string());
}

TEST_F(RegistrationTest, AnotherValueInTheAddinKeyKeepsTheKey) {
  ASSERT_EQ(modern.Register(), com::S_OK);
  win::HKEY key;
  ASSERT_EQ(win::RegOpenKeyEx(HKEY_CURRENT_USER, kAddinKey, 0, win::KEY_SET_VALUE, key),
            win::ERROR_SUCCESS);
  ASSERT_EQ(win::RegSetValueEx(key, "CommandLineSafe", win::RegValue::Dword(0)),
            win::ERROR_SUCCESS);
  win::RegCloseKey(key);
  ASSERT_EQ(modern.Unregister(), com::S_OK);
  EXPECT_EQ(RegText(HKEY_CURRENT_USER, kAddinKey, "CommandLineSafe"), "0");
  EXPECT_EQ(RegText(HKEY_CURRENT_USER, kAddinKey, "LoadBehavior"), std::nullopt);
  EXPECT_EQ(RegText(HKEY_CURRENT_USER, kAddinKey, "FriendlyName"), std::nullopt);
}

// A registration whose registry write fails part-way (a full disk) takes
// back what it wrote: the ProgID still names the library registered before,
// and nothing of the failed library remains. Every write position is tried.
TEST(RegistrationFailure, APartWayFailureLeavesTheRegistryAsItWas) {
  AddinLibrary modern{k2007};
  AddinLibrary legacy{kLegacy};
  ASSERT_TRUE(modern.Loaded() && legacy.Loaded());
  int failedAt = 0;
  for (int nth = 1; nth < 40; ++nth) {
    SCOPED_TRACE("write " + std::to_string(nth) + " fails");
    const auto folder = std::filesystem::temp_directory_path() /
                        ("corvane-addin-reg-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
      win::ScopedRegistry scoped(std::make_shared<win::Registry>(folder));
      ASSERT_EQ(legacy.Register(), com::S_OK);
      const uint64_t before = scoped.Get().SaveFailures().Calls();
      scoped.Get().SaveFailures().FailNth(static_cast<uint64_t>(nth));
      const com::HRESULT hr = modern.Register();
      const bool failed =
          scoped.Get().SaveFailures().Calls() - before >= static_cast<uint64_t>(nth);
      scoped.Get().SaveFailures().Clear();
      if (!failed) {
        EXPECT_EQ(hr, com::S_OK);
        break;  // past the last write
      }
      failedAt = nth;
      EXPECT_EQ(hr, com::SELFREG_E_CLASS);
      EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, "Corvane.crvConnect\\CLSID"), kLegacy.clsid);
      EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, std::string("CLSID\\") + k2007.clsid));
      EXPECT_EQ(RegText(HKEY_CURRENT_USER, kAddinKey, "LoadBehavior"), "3");
    }
    // What reached the disk agrees: the hives read back hold the same.
    win::ScopedRegistry reread(std::make_shared<win::Registry>(folder));
    EXPECT_EQ(RegText(HKEY_CLASSES_ROOT, "Corvane.crvConnect\\CLSID"), kLegacy.clsid);
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, std::string("CLSID\\") + k2007.clsid));
    std::filesystem::remove_all(folder);
  }
  EXPECT_GT(failedAt, 4) << "the registration makes several writes";
}

}  // namespace
}  // namespace corvane::addin::testing
