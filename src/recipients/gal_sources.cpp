// The address-book sources of page 2: the Global Address List as the single
// ticked source item, and the names picked in Outlook's Select Names
// dialog, which is kept in the apartment's SelectNamesDialog so that a
// second choice starts from the first picks.
#include "common/app_globals.h"
#include "common/outlook_version.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/address_book.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/select_names_dialog.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr const char* kGalName = "Global Address List";
// Where the wizard waits while Outlook's dialog shows.
constexpr int32_t kOutOfSightTop = -10000;

outlook::ApplicationPtr OutlookApp() {
  return outlook::As<outlook::Application>(common::OutlookAppEnsure());
}

// The seven source options and the navigation buttons Help to Next.
void SetChoiceControlsEnabled(frmWizard& wizard, bool enabled) {
  for (forms::OptionButton* option :
       {&wizard.optOutlookContacts, &wizard.optDistList, &wizard.optGAL, &wizard.optGALAddrBk,
        &wizard.optAccessFile, &wizard.optExcelFile, &wizard.optCSV})
    option->SetEnabled(enabled);
  for (int32_t button = kNavHelp; button <= kNavNext; ++button)
    wizard.cmdNav(button).SetEnabled(enabled);
}

}  // namespace

void frmWizard::ShowSingleGalItem(const std::string& text) {
  lstViewSource.ListItems().Clear();
  lstViewSource.ColumnHeaders().Clear();
  lstViewSource.ColumnHeaders().Add(0, "", kGalName, lstViewSource.Width() - 100);
  lstViewSource.ListItems().Add(0, "", text);
  lstViewSource.ListItems().Item(1)->Checked = true;
}

void frmWizard::ListGAL() {
  try {
    const outlook::ApplicationPtr app = OutlookApp();
    const outlook::NameSpacePtr mapi = app->GetNamespace("MAPI");
    // By that name only: a global list shown under another name is not found.
    const outlook::AddressListsPtr lists = common::GetOutlookVersionNumber() < 12
                                               ? mapi->AddressLists()
                                               : app->Session()->AddressLists();
    const outlook::AddressListPtr gal = lists->Item(kGalName);
    ShowSingleGalItem(gal->Name());
  } catch (...) {
    forms::MsgBox("No Global List was found.\r\nPlease select the correct source",
                  forms::vbInformation | forms::vbOKOnly, "No Global List - " + common::AppTitle());
    lstViewSource.ListItems().Clear();
    lstViewSource.ColumnHeaders().Clear();
  }
}

void frmWizard::RestoreAfterSelectNames(int32_t top) {
  SetTop(top);
  SetChoiceControlsEnabled(*this, true);
}

void frmWizard::ListGALAddrBk() {
  const int32_t top = Top();
  try {
    const outlook::ApplicationPtr app = OutlookApp();
    com::ObjectPtr& kept = common::Globals().SelectNamesDialog;
    if (!kept)
      kept = app->Session()->GetSelectNamesDialog();
    const auto dialog = outlook::As<outlook::SelectNamesDialog>(kept);
    SetTop(kOutOfSightTop);
    SetChoiceControlsEnabled(*this, false);
    dialog->SetInitialAddressList(app->Session()->GetGlobalAddressList());
    dialog->SetShowOnlyInitialAddressList(true);
    dialog->SetDefaultDisplayMode(outlook::OlDefaultSelectNamesDisplayMode::olDefaultSingleName);
    dialog->SetCaption(common::AppTitle());
    // Whether the person confirmed or cancelled, the picks decide.
    dialog->Display();
    RestoreAfterSelectNames(top);
    ShowSingleGalItem(kGalName);
  } catch (...) {
    // Shown while the wizard may still be out of sight, then all put back;
    // the earlier picks stay in the dialog.
    forms::MsgBox("No Global Address List was found.\r\nPlease select the correct source",
                  forms::vbInformation | forms::vbOKOnly,
                  "No Global Address List - " + common::AppTitle());
    lstViewSource.ListItems().Clear();
    lstViewSource.ColumnHeaders().Clear();
    RestoreAfterSelectNames(top);
  }
}

}  // namespace corvane::wizard
