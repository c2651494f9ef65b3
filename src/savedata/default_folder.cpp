// The settings-folder tests of the table classes (see default_folder.h).
#include "savedata/default_folder.h"

#include <memory>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/error_report.h"
#include "common/mailbox_folders.h"
#include "common/outlook_version.h"
#include "common/product_info.h"
#include "common/registry_access.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/namespace.h"
#include "savedata/data_email.h"

namespace corvane::savedata {
namespace {

// Answers whether the settings folder is there and whether its stored ids still lead to it, and
// makes the folder with its first data e-mail. Both tests reach Outlook through MapiNamespace and
// count an error as False, while the making step takes its own test and maker from the caller and
// reports errors in a message box.
constexpr int16_t kResSettingsParent = 521;
constexpr int16_t kResSettingsFolder = 522;

// A resource string of the shared reader, else the built-in text.
std::string ResourceText(int16_t id, const char* builtIn) {
  std::string text;
  const std::shared_ptr<common::clsResource>& res = common::Globals().clsRes;
  // No reader and a failed read both end at the built-in text, so the caller gets a name either
  // way.
  if (res && res->DLL_LoadString(id, text, common::kResourceStringBuffer))
    return text;
  return builtIn;
}

outlook::NameSpacePtr MapiNamespace() {
  auto app = outlook::As<outlook::Application>(common::OutlookAppEnsure());
  if (!app)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return app->GetNamespace("MAPI");
}

outlook::FolderPtr StoreRoot() {
  // The Inbox's parent is the root of the default store, so the search for the folder looks there
  // and not in other stores.
  auto root = outlook::As<outlook::Folder>(
      MapiNamespace()->GetDefaultFolder(outlook::OlDefaultFolders::olFolderInbox)->Parent());
  if (!root)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return root;
}

}  // namespace

bool SettingsFolderExists() {
  try {
    const std::string parent = ResourceText(kResSettingsParent, "Pellmoor Settings");
    const std::string name = ResourceText(kResSettingsFolder, "Corvane");
    if (StoreRoot()->Folders()->Item(parent)->Folders()->Item(name))
      return true;
  } catch (...) {
  }
  // A try of its own: a missing folder may raise in the lookup above, and the older name still has
  // to be tried.
  try {
    if (StoreRoot()->Folders()->Item(common::kOldSettingsFolderName))
      return true;
  } catch (...) {
  }
  return false;
}

bool StoredSettingsFolderMatches() {
  try {
    const std::string entryId = common::GetSettingValue("FolderEntryid", "");
    const std::string storeId = common::GetSettingValue("FolderStoreid", "");
    outlook::FolderPtr folder = MapiNamespace()->GetFolderFromID(entryId, storeId);
    // The ids alone do not suffice: a folder that was renamed can still be found by its id, but
    // its path no longer equals the setting.
    return folder && common::FolderPathGet(folder) == common::GetSettingValue("FolderPath", "");
  } catch (...) {
    return false;
  }
}

void CreateSettingsFolderWithMail(
    const DataEmailKind& kind, const std::function<bool()>& exists,
    const std::function<outlook::MailItemPtr(outlook::FolderPtr&)>& make,
    const std::string& titleEnd) {
  try {
    common::GetSettingsFolder();
    if (exists())
      return;
    outlook::FolderPtr folder = common::GetSettingsFolder();
    // A folder that already holds the data e-mail gets no second one, which
    // no lookup would ever read.
    if (folder && !FindDataMail(folder, kind.subject))
      make(folder);
  } catch (...) {
    const com::ComError error = common::CurrentError("CreateCorvaneFolder");
    forms::MsgBox(std::to_string(error.Number()) + error.Description() +
                  "Folder already exists - " + titleEnd);
  }
}

}  // namespace corvane::savedata
