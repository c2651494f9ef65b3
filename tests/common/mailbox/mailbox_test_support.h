// Test support for the mailbox folders and the safe-item binding: the
// stand-in Outlook started on a profile (a fixture of tests/fixtures/mailbox
// or an inline description), the safe-item library installed, and the
// apartment's gOutlookApp and resource reader in place.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../common_test_support.h"
#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/product_info.h"
#include "platform/outlook/outlook.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/registration.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace corvane::common::testing {

// A profile of one personal-folders store "Personal Folders" whose folders
// are described by `folders` (a JSON list), on that Outlook version.
inline std::string PersonalProfile(const std::string& folders = "[]",
                                   const std::string& version = "16.0.0.4266",
                                   const std::string& user = R"({"name": "Ann Lee",
                                       "address": "ann@example.com"})") {
  return R"({"outlook_version": ")" + version + R"(", "user": )" + user + R"(,
    "clock": "2026-12-21 09:00:00",
    "stores": [{"name": "Personal Folders", "kind": "pst", "folders": )" +
         folders + "}]}";
}

class MailboxTest : public CommonTest {
 protected:
  void TearDown() override { Stop(); }

  void StartText(const std::string& json) {
    Stop();
    profile_ = sim::Profile::BuildFromText(scratch_.path() / ("profile-" + std::to_string(++made_)),
                                           json, "inline.json");
    Run();
  }
  void StartFixture(const std::string& name) {
    Stop();
    profile_ = sim::Profile::Build(scratch_.path() / ("profile-" + std::to_string(++made_)),
                                   std::filesystem::path(CORVANE_FIXTURES_DIR) / "mailbox" / name);
    Run();
  }
  void Stop() {
    AppGlobals& g = Globals();
    g.gOutlookApp = nullptr;
    g.gRDOSession = nullptr;
    g.clsRes = nullptr;
    library_.reset();
    app_.reset();
    profile_.reset();
  }

  // Puts the built resource library beside the add-in and loads it into
  // the shared reader; false when the library was not built.
  bool LoadResourceLibrary() {
    if (!std::filesystem::exists(BuiltResourceDll()))
      return false;
    std::filesystem::copy_file(BuiltResourceDll(), ResourceLibraryPath(),
                               std::filesystem::copy_options::overwrite_existing);
    Globals().clsRes->LibraryFilePath(ResourceLibraryPath().string());
    return Globals().clsRes->hLibrary() != 0;
  }

  outlook::NameSpacePtr Session() { return app_->GetNamespace("MAPI"); }
  sim::Faults& Faults() { return app_->Faults(); }
  outlook::FolderPtr Root() {
    return outlook::As<outlook::Folder>(
        Session()->GetDefaultFolder(outlook::OlDefaultFolders::olFolderInbox)->Parent());
  }
  // The folder at a "\"-separated path below `from` (the default store's
  // root when none); nullptr when a step is missing.
  outlook::FolderPtr FolderAt(const std::string& path, outlook::FolderPtr from = nullptr) {
    outlook::FolderPtr folder = from ? from : Root();
    for (const auto& name : runtime::Split(path, "\\")) {
      outlook::FolderPtr next;
      for (int32_t i = 1; i <= folder->Folders()->Count(); ++i)
        if (folder->Folders()->Item(i)->Name() == name)
          next = folder->Folders()->Item(i);
      if (!next)
        return nullptr;
      folder = next;
    }
    return folder;
  }
  // The names of a folder's sub-folders, in order.
  std::vector<std::string> SubFolderNames(const outlook::FolderPtr& folder) {
    std::vector<std::string> names;
    for (int32_t i = 1; i <= folder->Folders()->Count(); ++i)
      names.push_back(folder->Folders()->Item(i)->Name());
    return names;
  }
  bool HasSubFolder(const outlook::FolderPtr& folder, const std::string& name) {
    for (const auto& n : SubFolderNames(folder))
      if (n == name)
        return true;
    return false;
  }
  // The first item of the folder whose subject is `subject`.
  outlook::OutlookItemPtr ItemIn(const outlook::FolderPtr& folder, const std::string& subject) {
    for (int32_t i = 1; i <= folder->Items()->Count(); ++i) {
      auto item = folder->Items()->Item(i);
      if (item->Subject() == subject)
        return item;
    }
    return nullptr;
  }
  outlook::OutlookItemPtr Default(outlook::OlDefaultFolders folder, const std::string& subject) {
    return ItemIn(Session()->GetDefaultFolder(folder), subject);
  }
  // A new e-mail saved in Drafts.
  outlook::MailItemPtr SavedMail(const std::string& subject) {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->Save();
    return mail;
  }
  void UninstallLibrary(const std::string& className) { library_->Unregister(className); }
  void UninstallLibrary() {
    for (const auto& name : safeitems::ClassNames())
      library_->Unregister(name);
  }

  std::shared_ptr<sim::Profile> profile_;
  std::shared_ptr<sim::SimApplication> app_;
  std::optional<safeitems::Registration> library_;

 private:
  void Run() {
    app_ = sim::SimApplication::Start(profile_);
    library_.emplace();
    Globals().gOutlookApp = app_;
    Globals().clsRes = std::make_shared<clsResource>();
  }
  int made_ = 0;
};

}  // namespace corvane::common::testing
