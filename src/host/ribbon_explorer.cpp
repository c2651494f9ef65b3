// The main window's ribbon callbacks.
#include "host/ribbon_explorer.h"

#include "common/app_globals.h"
#include "common/drafts_send.h"
#include "common/form_helpers.h"
#include "common/help.h"
#include "common/merge_start.h"
#include "common/support_email.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/windows.h"
#include "settings/check_updates.h"
#include "settings/frm_about.h"
#include "settings/frm_settings.h"

namespace corvane::host {

// Answers the main window's ribbon: the load callback keeps the ribbon object for later redraws,
// the get callbacks supply texts and visibility, and the click callbacks pass straight on to the
// procedures that do the work. The control argument is ignored throughout, so state comes from the
// globals and from Outlook's active window. Only the drafts Send button depends on that state, and
// both its visibility and its click go through ActiveExplorerShowsDefaultDrafts.
void ERibbon_OnLoad(const com::ObjectPtr& ribbon) {
  common::Globals().gRibbonExplorer = ribbon;
}

bool ActiveExplorerShowsDefaultDrafts() {
  auto app = outlook::As<outlook::Application>(common::Globals().gOutlookApp);
  // Error 91 is the Visual Basic "object variable not set" error. Raising it keeps "cannot tell"
  // apart from a plain false, which means another folder is shown.
  if (!app)
    throw com::ComError(91);
  outlook::ExplorerPtr explorer = app->ActiveExplorer();
  // Outlook has no active Explorer when, for example, only a message window is open.
  if (!explorer)
    throw com::ComError(91);
  outlook::FolderPtr current = explorer->CurrentFolder();
  // "MAPI" is the only namespace name Outlook supports.
  outlook::NameSpacePtr ns = app->GetNamespace("MAPI");
  if (!current || !ns)
    throw com::ComError(91);
  // This is the Drafts folder of the default store. The Drafts folder of a further mailbox has
  // another EntryID, so the function returns false there.
  outlook::FolderPtr drafts = ns->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDrafts);
  if (!drafts)
    throw com::ComError(91);
  // Compares identifiers and not folder names, which differ by language and can repeat across
  // stores.
  return current->EntryID() == drafts->EntryID();
}

std::string cbbECrvDropDown_GetLabel(const com::ObjectPtr&) {
  return "Corvane";
}
std::string cbbWizard_GetLabel(const com::ObjectPtr&) {
  return "Start Corvane Wizard";
}
std::string cbbDoNotSendListViewedit_GetLabel(const com::ObjectPtr&) {
  return "Do not Send List";
}
std::string cbbTemplateManager_GetLabel(const com::ObjectPtr&) {
  return "Template Manager";
}
std::string cbbCRVAboutCorvane_GetLabel(const com::ObjectPtr&) {
  return "About " + common::AppTitle();
}
bool cbbDoNotSendListViewedit_GetVisible(const com::ObjectPtr&) {
  return true;
}
bool cmdDraftSend_GetVisible(const com::ObjectPtr&) {
  // Office keeps this answer until the ribbon is redrawn, so a folder switch has to be followed by
  // RibbonsInvalidate for the button to appear or disappear.
  return ActiveExplorerShowsDefaultDrafts();
}
std::string cmdDraftSend_GetSupertip(const com::ObjectPtr&) {
  return "Send selected e-mail(s).";
}

void cbbWizard_Click(const com::ObjectPtr&) {
  common::ExplorerWizardClick();
}
void cbbDoNotSendListViewedit_Click(const com::ObjectPtr&) {
  common::DoNotSendListShow();
}
void cbbTemplateManager_Click(const com::ObjectPtr&) {
  common::TemplateListShow();
}
void cbbCRVSettings_Click(const com::ObjectPtr&) {
  settings::SettingsDialogShow();
}
// Reached from the small launcher in the group's corner; it opens the same dialog as the menu
// entry.
void cbbCRVSettings2_Click(const com::ObjectPtr&) {
  settings::SettingsDialogShow();
}
void cbbCRVCheckUpdates_Click(const com::ObjectPtr&) {
  settings::CheckUpdatesClick();
}
void cbbCRVContactSupport_Click(const com::ObjectPtr&) {
  common::ContactSupportClick();
}
void cmdCRVHelp_Click(const com::ObjectPtr&) {
  common::HelpShow(0);
}
void cbbCRVAboutCorvane_Click(const com::ObjectPtr&) {
  settings::AboutBoxShow();
}

void cmdDraftSend_Click(const com::ObjectPtr&) {
  // Checked again at the click because the button's visibility may date from before a folder
  // switch. In another folder nothing is sent and the user is told why.
  if (ActiveExplorerShowsDefaultDrafts()) {
    common::DraftsSend();
    return;
  }
  forms::MsgBox("This button only works from your default Drafts folder.", forms::vbInformation,
                "Not your default Drafts folder - " + common::AppTitle());
}

}  // namespace corvane::host
