// The source kind options of page 1 and the source list of page 2: each
// option arranges page 1 for its kind and prepares the list; the list sorts
// by a clicked column, ticks on a double-click and, tagged "ONE_SHEET",
// lets one item be ticked at a time.
#include "wizard/frm_wizard.h"

#include <memory>
#include <string>

#include "common/app_globals.h"
#include "platform/forms/list_view.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"

namespace corvane::wizard {

namespace {

constexpr const char* kOneSheetTag = "ONE_SHEET";

}  // namespace

void frmWizard::SourceOptionsDesign() {
  optOutlookContacts.OnClick = [this] { optOutlookContacts_Click(); };
  optDistList.OnClick = [this] { optDistList_Click(); };
  optGAL.OnClick = [this] { optGAL_Click(); };
  optGALAddrBk.OnClick = [this] { optGALAddrBk_Click(); };
  optExcelFile.OnClick = [this] { optExcelFile_Click(); };
  optCSV.OnClick = [this] { optCSV_Click(); };
  optAccessFile.OnClick = [this] { optAccessFile_Click(); };
  lstViewSource.OnColumnClick = [this](forms::ColumnHeader& column) {
    lstViewSource_ColumnClick(column);
  };
  lstViewSource.OnDblClick = [this] { lstViewSource_DblClick(); };
  lstViewSource.OnItemCheck = [this](forms::ListItem& item) { lstViewSource_ItemCheck(item); };
  // At design "Outlook Contacts" is chosen: no file controls.
  SourceKindApply(false, true, true);
}

void frmWizard::SourceKindApply(bool fileKind, bool publicFolders, bool listEnabled) {
  cmdBrowseSource.SetVisible(fileKind);
  txtFilePath.SetVisible(fileKind);
  fraExFile.SetVisible(fileKind);
  chkPublicFolders.SetVisible(publicFolders);
  lstViewSource.SetEnabled(listEnabled);
  cmdSelectAll.SetEnabled(listEnabled);
  cmdUnSelectAll.SetEnabled(listEnabled);
  // A file kind rebuilds page 2 from its own file; the path typed stays.
  if (fileKind) {
    lstViewSource.ListItems().Clear();
    lstViewSource.ColumnHeaders().Clear();
  }
}

void frmWizard::optOutlookContacts_Click() {
  SourceKindApply(false, true, true);
}

void frmWizard::optDistList_Click() {
  SourceKindApply(false, true, true);
}

void frmWizard::optGAL_Click() {
  SourceKindApply(false, false, false);
}

void frmWizard::optGALAddrBk_Click() {
  SourceKindApply(false, false, false);
}

void frmWizard::optExcelFile_Click() {
  SourceKindApply(true, false, true);
}

void frmWizard::optCSV_Click() {
  SourceKindApply(true, false, false);
}

void frmWizard::optAccessFile_Click() {
  SourceKindApply(true, false, true);
}

void frmWizard::lstViewSource_ColumnClick(forms::ColumnHeader& column) {
  const int32_t key = column.SubItemIndex();
  const bool descending =
      lstViewSource.SortKey() == key && lstViewSource.SortOrder() == forms::lvwAscending;
  lstViewSource.SetSortOrder(descending ? forms::lvwDescending : forms::lvwAscending);
  lstViewSource.SetSortKey(key);
  lstViewSource.SetSorted(true);
  lstViewSource.Refresh();
}

void frmWizard::lstViewSource_DblClick() {
  if (lstViewSource.ListItems().Count() == 0)
    return;
  if (std::shared_ptr<forms::ListItem> item = lstViewSource.SelectedItem())
    item->Checked = !item->Checked;
}

void frmWizard::lstViewSource_ItemCheck(forms::ListItem& item) {
  if (lstViewSource.Tag() != kOneSheetTag)
    return;
  auto& items = lstViewSource.ListItems();
  for (int32_t i = 1; i <= items.Count(); ++i) {
    const std::shared_ptr<forms::ListItem>& other = items.Item(i);
    if (other->Text() != item.Text() && other->Checked) {
      forms::MsgBox(
          "You can only select one Sheet/Table.\r\nThey should have the same fields inorder to "
          "select multiple Sheets/Tables",
          forms::vbOKOnly, common::AppTitle());
      item.Checked = false;
    }
  }
}

}  // namespace corvane::wizard
