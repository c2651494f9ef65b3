// Page 2's Outlook source lists: every contact folder or every distribution
// list of the profile's stores in lstViewSource, each item with its
// SelectedLists record; the page's progress bar, its select buttons and the
// warning of Next with nothing ticked.
//
// An item and its record are added together or not at all, so record k
// always stands behind the item keyed "A" + k and ListsLoad loads exactly
// the folders the user ticked.
#include <algorithm>
#include <cmath>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "common/outlook_version.h"
#include "common/safe_item_stores.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/contact_item.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/store.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

// The width the bar never passes: its track less this (twips).
constexpr int32_t kBarMargin = 80;

outlook::NameSpacePtr MapiNamespace() {
  return outlook::As<outlook::Application>(common::OutlookAppEnsure())->GetNamespace("MAPI");
}

}  // namespace

void frmWizard::AddSourceItem(const std::string& text, const std::string& path,
                              const SelectedListEntry& record) {
  forms::ListItems& items = lstViewSource.ListItems();
  const int32_t position = items.Count() + 1;
  SelectedLists.resize(static_cast<size_t>(position));
  SelectedLists.push_back(record);
  std::shared_ptr<forms::ListItem> item;
  try {
    item = items.Add(0, "A" + std::to_string(position), text);
    item->SetSubItems(1, path);
  } catch (...) {
    if (item)
      items.Remove(item->Index());
    SelectedLists.pop_back();
    throw;
  }
}

std::string frmWizard::SourceFolderPath(const std::shared_ptr<outlook::Folder>& folder,
                                        const std::string& storeName) {
  if (common::GetOutlookVersionNumber() > 12)
    return common::FolderPathDisplay(folder, storeName);
  return common::FolderPathGet(folder);
}

void frmWizard::LoadAllContactsFoldrs(bool& DistList) {
  // 1.
  SelectedLists.assign(1, SelectedListEntry{});
  // 2.
  const outlook::NameSpacePtr mapi = MapiNamespace();
  // 3.
  lstViewSource.ListItems().Clear();
  lstViewSource.ColumnHeaders().Clear();
  // 4. The caption and the columns of the chosen kind.
  const double third = lstViewSource.Width() / 3.0;
  const auto columns = [&](const char* first, const char* second) {
    lstViewSource.ColumnHeaders().Add(0, "", first, static_cast<int32_t>(std::lround(third)));
    lstViewSource.ColumnHeaders().Add(0, "", second,
                                      static_cast<int32_t>(std::lround(2 * third - 320)));
  };
  if (optOutlookContacts.Value()) {
    lblStypeInst.SetCaption("Choose Contact folder(s) you want to use");
    columns("Folder", "Path");
  } else if (optDistList.Value()) {
    lblStypeInst.SetCaption("Choose Distribution List(s) you want to use");
    columns("Distribution List", "Folder Path");
  } else if (optGAL.Value()) {
    lblStypeInst.SetCaption("Choose Global Address List(s) you want to use");
  } else if (optCSV.Value()) {
    lblStypeInst.SetCaption("Choose CSV Sheet you want to use");
  } else if (optExcelFile.Value()) {
    lblStypeInst.SetCaption("Choose Excel Sheet(s) you want to use");
    lstViewSource.ListItems().Clear();
  } else if (optAccessFile.Value()) {
    lblStypeInst.SetCaption("Choose Access Table/Query you want to use");
    lstViewSource.ListItems().Clear();
  }
  // 5. The steps of the bar: the direct sub-folders of every store's top
  // folder, a store whose count cannot be read adding nothing.
  const outlook::FoldersPtr roots = mapi->Folders();
  const int32_t rootCount = roots->Count();
  lngProgressTotal = 0;
  for (int32_t i = 1; i <= rootCount; ++i) {
    try {
      lngProgressTotal += roots->Item(i)->Folders()->Count();
    } catch (...) {
    }
  }
  // 6.
  const std::string excluded = common::FileSiteConnectedList();
  // 7. The walk.
  const int16_t version = common::GetOutlookVersionNumber();
  const bool publicTicked = chkPublicFolders.Value() == forms::vbChecked;
  for (int32_t i = 1; i <= rootCount; ++i) {
    outlook::FolderPtr root;
    try {
      root = roots->Item(i);
    } catch (...) {
      continue;  // a store that cannot be opened: not alive
    }
    // Liveness first: the name of a store that cannot be read is not asked.
    if (!common::IsObjectAlive(root))
      continue;
    std::string storeName = version > 12 ? root->Name() : std::string();
    if (excluded.find("," + root->StoreID() + ",") != std::string::npos)
      continue;
    if (!publicTicked) {
      const bool publicStore = version >= 12
                                   ? root->Store()->ExchangeStoreType() ==
                                         outlook::OlExchangeStoreType::olExchangePublicFolder
                                   : root->Name() == "Public Folders";
      if (publicStore)
        continue;
    }
    bool progressBar = true;
    FindContactFolders(root, DistList, progressBar, storeName);
  }
  // 8.
  forms::ListItems& items = lstViewSource.ListItems();
  if (items.Count() == 0) {
    fra1progress.SetVisible(false);
    if (DistList)
      forms::MsgBox("There is no Distribution List available.\r\nPlease select the correct source",
                    forms::vbInformation | forms::vbOKOnly,
                    "No Distribution List - " + common::AppTitle());
    else
      forms::MsgBox("There is no Outlook Contact Folders.\r\nPlease select the correct source",
                    forms::vbInformation | forms::vbOKOnly,
                    "No Contacts Folders - " + common::AppTitle());
    return;
  }
  if (DistList)
    return;
  for (int32_t i = 1; i <= items.Count(); ++i) {
    const std::shared_ptr<forms::ListItem>& item = items.Item(i);
    if (item->Text().find("(Default)") != std::string::npos) {
      item->SetSelected(true);
      item->Checked = true;
      lstViewSource.Refresh();
      break;
    }
  }
}

void frmWizard::FindContactFolders(std::shared_ptr<outlook::Folder>& Folder, bool& DistList,
                                   bool& ProgressBar, std::string& StoreName) {
  // An error ends this level's remaining sub-folders; the caller goes on.
  try {
    const outlook::FoldersPtr folders = Folder->Folders();
    for (outlook::FolderPtr sub = folders->GetFirst(); sub; sub = folders->GetNext()) {
      if (ProgressBar)
        UpdateProgBar();
      if (sub->DefaultItemType() == outlook::OlItemType::olContactItem) {
        if (DistList) {
          ListDistrbutionLists(sub, StoreName);
        } else {
          const std::string defaultId =
              MapiNamespace()
                  ->GetDefaultFolder(outlook::OlDefaultFolders::olFolderContacts)
                  ->EntryID();
          const std::string entryId = sub->EntryID();
          const std::string text = sub->Name() + (entryId == defaultId ? " (Default)" : "");
          AddSourceItem(text, SourceFolderPath(sub, StoreName),
                        SelectedListEntry{sub->StoreID(), entryId, std::string()});
        }
      }
      bool deeper = false;
      FindContactFolders(sub, DistList, deeper, StoreName);
    }
  } catch (...) {
  }
}

void frmWizard::ListDistrbutionLists(std::shared_ptr<outlook::Folder>& ContactFolder,
                                     std::string& StoreName) {
  // An error ends the scan of this folder; the lists found so far stay.
  try {
    const outlook::ItemsPtr items = ContactFolder->Items();
    const int32_t count = items->Count();
    for (int32_t i = 1; i <= count; ++i) {
      const outlook::OutlookItemPtr item = items->Item(i);
      if (item->Class() != outlook::OlObjectClass::olDistributionList)
        continue;
      // The list's default property, its name, is the item's text.
      const std::string text = outlook::As<outlook::DistListItem>(item)->DLName();
      AddSourceItem(
          text, SourceFolderPath(ContactFolder, StoreName),
          SelectedListEntry{ContactFolder->StoreID(), ContactFolder->EntryID(), item->EntryID()});
    }
  } catch (...) {
  }
}

// A total of 0 or less (nothing counted, or the count unreadable) leaves the
// bar as it is: it stands for no steps.
void frmWizard::UpdateProgBar() {
  const int32_t count = ++common::Globals().glngProgressCount;
  if (lngProgressTotal <= 0)
    return;
  const double track = std::max(0, lbl1bar.Width() - kBarMargin);
  const double width =
      std::clamp(static_cast<double>(count) / lngProgressTotal * track, 0.0, track);
  lbl1progressbar.SetWidth(static_cast<int32_t>(std::lround(width)));
}

void frmWizard::cmdSelectAll_Click() {
  forms::ListItems& items = lstViewSource.ListItems();
  for (int32_t i = 1; i <= items.Count(); ++i)
    items.Item(i)->Checked = true;
}

void frmWizard::cmdUnSelectAll_Click() {
  forms::ListItems& items = lstViewSource.ListItems();
  for (int32_t i = 1; i <= items.Count(); ++i)
    items.Item(i)->Checked = false;
}

void frmWizard::MsgNoSourceSelected() {
  struct Warning {
    const forms::OptionButton* option;
    const char* first;
    const char* second;
  };
  const Warning warnings[] = {
      {&optOutlookContacts, "There is no Contacts Folder(s) selected",
       "Please select at least one Folder"},
      {&optDistList, "There is no Distribution List(s) selected",
       "Please select at least one Distribution List"},
      {&optGAL, "There is no Global Address List selected",
       "Please select the Global Address List"},
      {&optExcelFile, "There is no Sheet(s) selected", "Please select at least one Sheet"},
      {&optAccessFile, "There is no Table(s) selected", "Please select at least one Table"},
  };
  for (const Warning& w : warnings) {
    if (!w.option->Value())
      continue;
    forms::MsgBox(std::string(w.first) + "\r\n\r\n" + w.second,
                  forms::vbExclamation | forms::vbOKOnly,
                  "No Source selected - " + common::AppTitle());
    return;
  }
}

}  // namespace corvane::wizard
