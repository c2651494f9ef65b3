// The stand-in Outlook loading the add-in libraries through the registry, as
// Outlook does at start-up, and the add-in's side of the connection as its
// own application globals show it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "addin/addin_library.h"
#include "common/app_globals.h"
#include "platform/com/apartment.h"
#include "platform/office/addin_connection.h"
#include "platform/win/system_info.h"
#include "sim/addin_loader.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace corvane::addin::testing {
namespace {

// Runs the add-in loader in a simulated Outlook built on a throwaway profile folder, then checks
// its results and the state left behind. Both tests start Outlook first, because registrations go
// into the registry of its profile, and they write their entries before LoadAtStartup reads them.
// One test loads the real libraries and follows the add-in's globals through connection and
// shutdown; the other lists ProgIDs that no library registers and reads back their LoadBehavior.
class TempFolder {
 public:
  // The process id keeps concurrent runs apart and the counter keeps folders within one run apart,
  // as in corvane-addin-4242-1 and then -2. A leftover of the same name is deleted first.
  TempFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("corvane-addin-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
  }
  // Takes the error_code overload because a destructor must not throw; a failed delete just leaves
  // the folder behind.
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The version goes into the JSON unescaped, so it must hold no quote or backslash.
std::shared_ptr<sim::SimApplication> StartOutlook(const TempFolder& folder, const char* version) {
  const std::string json = std::string(R"({"outlook_version": ")") + version +
                           R"(", "clock": "2026-12-21 09:00:00",
      "stores": [{"name": "Personal Folders", "kind": "pst"}]})";
  return sim::SimApplication::Start(
      sim::Profile::BuildFromText(folder.Path() / "profile", json, "profile.json"));
}

// The add-in's globals of Outlook's apartment, as the library keeps them.
common::AppGlobals* AddinGlobals() {
  return com::Apartment::Main().FindSlot<common::AppGlobals>();
}

TEST(AddinLoading, OutlookConnectsEachLibraryWithItsProgIdAndReleasesItAtShutdown) {
  for (const LibraryVariant& v : {k2007, kLegacy}) {
    SCOPED_TRACE(v.library);
    // Folder, profile and loader are new in each pass, so the second library meets a registry
    // without the first one's entry, and one result is expected both times.
    TempFolder folder;
    auto app = StartOutlook(folder, v.outlookVersion);
    AddinLibrary library(v);
    ASSERT_TRUE(library.Loaded()) << dlerror();
    ASSERT_EQ(library.Register(), com::S_OK);  // into the profile's registry

    sim::AddinLoader loader(app);
    const auto& results = loader.LoadAtStartup();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].progId, "Corvane.crvConnect");
    EXPECT_TRUE(results[0].loaded) << results[0].reason;
    EXPECT_EQ(results[0].library, library.Path().string());
    EXPECT_TRUE(loader.Host().IsLoaded("Corvane.crvConnect"));

    common::AppGlobals* globals = AddinGlobals();
    ASSERT_NE(globals, nullptr) << "OnConnection never ran in Outlook's apartment";
    EXPECT_EQ(globals->gProgID, "Corvane.crvConnect");
    EXPECT_EQ(globals->gOutlookApp, com::ObjectPtr(app));

    // The globals pointer fetched before the shutdown is read again after it: disconnecting
    // empties the fields but must leave the slot itself in place.
    loader.Shutdown();
    EXPECT_EQ(globals->gOutlookApp, nullptr);
    EXPECT_EQ(globals->gProgID, "");
    EXPECT_FALSE(loader.Host().IsLoaded("Corvane.crvConnect"));
    EXPECT_EQ(library.Unregister(), com::S_OK);
  }
}

// Entries the registry lists that do not load, and what Outlook records.
TEST(AddinLoading, EntriesThatDoNotLoadAreRecordedAndDisabled) {
  TempFolder folder;
  auto app = StartOutlook(folder, "16.0.0.4266");
  struct Entry {
    win::HKEY root;
    const char* progId;
    uint32_t loadBehavior;
    bool attempted;
    uint32_t behaviorAfter;  // the user's entry is disabled; the machine's is left
  };
  // Only a LoadBehavior of 3 is attempted here. After the failure the user's 3 becomes 2 while the
  // machine's stays 3; the entries with 2 and 0 are skipped and keep their numbers.
  const Entry entries[] = {
      {win::HKEY_CURRENT_USER, "Missing.NotRegistered", 3, true, 2},
      {win::HKEY_CURRENT_USER, "Sleeping.Addin", 2, false, 2},
      {win::HKEY_CURRENT_USER, "Manual.Addin", 0, false, 0},
      {win::HKEY_LOCAL_MACHINE, "Machine.NotRegistered", 3, true, 3},
  };
  for (const Entry& e : entries) {
    // The machine's entry is an administrator's set-up.
    win::SystemInfo admin = win::CurrentSystemInfo();
    admin.userIsAdministrator = true;
    // Lasts for one pass of the loop, so the loader below runs without the administrator override.
    win::ScopedSystemInfo asAdministrator(admin);
    win::HKEY key;
    ASSERT_EQ(win::RegCreateKeyEx(e.root, std::string(sim::kOutlookAddinsKey) + "\\" + e.progId, 0,
                                  win::KEY_ALL_ACCESS, key),
              win::ERROR_SUCCESS);
    win::RegSetValueEx(key, "LoadBehavior", win::RegValue::Dword(e.loadBehavior));
    win::RegCloseKey(key);
  }
  sim::AddinLoader loader(app);
  const auto& results = loader.LoadAtStartup();
  // Results are paired with the table by index, so the loader must report the user's entries
  // before the machine's, in this order.
  ASSERT_EQ(results.size(), std::size(entries));
  for (size_t i = 0; i < results.size(); ++i) {
    const Entry& e = entries[i];
    SCOPED_TRACE(e.progId);
    EXPECT_EQ(results[i].progId, e.progId);
    EXPECT_EQ(results[i].attempted, e.attempted);
    EXPECT_FALSE(results[i].loaded);
    win::RegValue behavior;
    ASSERT_EQ(win::RegGetValue(e.root, std::string(sim::kOutlookAddinsKey) + "\\" + e.progId,
                               "LoadBehavior", behavior),
              win::ERROR_SUCCESS);
    EXPECT_EQ(behavior.Number(), e.behaviorAfter);
    if (e.attempted) {
      EXPECT_NE(results[i].reason.find("not registered"), std::string::npos) << results[i].reason;
      // An add-in that failed to load is still listed, but unconnected and with an error status.
      office::COMAddInPtr instance = loader.Host().COMAddIns()->Find(e.progId);
      ASSERT_NE(instance, nullptr);
      EXPECT_FALSE(instance->Connect());
      EXPECT_EQ(instance->Status(), office::kStatusRuntimeError);
    }
  }
  // The two attempted entries; those skipped for their LoadBehavior do not count as failures.
  EXPECT_EQ(loader.LoadFailures().size(), 2u);
}

}  // namespace
}  // namespace corvane::addin::testing
