// Registering and unregistering the two add-in libraries, as regsvr32 does,
// into a fresh registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "addin/addin_library.h"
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
