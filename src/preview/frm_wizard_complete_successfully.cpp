// frmWizardCompleteSuccessfully: its design and what OK does with the
// composed e-mail.
#include "preview/frm_wizard_complete_successfully.h"

#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/mailbox_folders.h"
#include "common/message_box.h"
#include "platform/com/dispatch.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::preview {

namespace {

const std::string kCrLf2 = std::string(runtime::vbCrLf) + std::string(runtime::vbCrLf);

// The "MAPI" namespace of the apartment's Outlook.
outlook::NameSpacePtr MapiNamespace() {
  const com::ObjectPtr& app = common::Globals().gOutlookApp;
  if (!app)
    throw com::ComError(com::err::kObjectVariableNotSet);
  if (auto typed = std::dynamic_pointer_cast<outlook::Application>(app))
    return typed->GetNamespace("MAPI");
  return outlook::As<outlook::NameSpace>(
      com::CallByName(app, "GetNamespace", com::CallKind::Method, com::Variant("MAPI")).AsObject());
}

// The e-mail the wizard ran on: the one the loaded wizard holds (the open
// e-mail it was started on, or the one handed over by its entry id), else
// the one of the recorded entry id; nullptr when there is none or it can no
// longer be reached (closed unsaved, deleted).
outlook::OutlookItemPtr MergedEmail() {
  outlook::OutlookItemPtr item;
  common::ResumeNext steps("frmWizardCompleteSuccessfully.MergedEmail");
  if (forms::HasDefault<wizard::frmWizard>() && forms::Default<wizard::frmWizard>().IsLoaded()) {
    wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
    if (wizard.RunsOnOpenEmail())
      steps.Step([&] { item = wizard.ComposedEmail(); });
  } else if (const std::string entryId = common::Globals().gWizardLoadedOnInsptEID;
             !entryId.empty()) {
    steps.Step([&] { item = MapiNamespace()->GetItemFromID(entryId); });
  }
  // A moved or deleted item's object raises on every member.
  if (item && !steps.Step([&] { (void)item->EntryID(); }))
    item.reset();
  return item;
}

void HideWizard() {
  if (forms::HasDefault<wizard::frmWizard>() && forms::Default<wizard::frmWizard>().IsLoaded())
    forms::Default<wizard::frmWizard>().Hide();
}

}  // namespace

std::string MergedCountText(long count) {
  return "Corvane  successfully merged " + std::to_string(count) + " emails.";
}

frmWizardCompleteSuccessfully::frmWizardCompleteSuccessfully()
    : forms::Form("frmWizardCompleteSuccessfully") {
  lblxEmailsMerged.SetCaption("Corvane  successfully merged x emails.");
  Label1.SetCaption("What would you like to do with the email that was used to Corvane from?");
  Label1.SetFontBold(true);
  optSave.SetCaption("Save as new template");
  optCloseNDelete.SetCaption("Close and Delete");
  optCloseNDelete.SetValue(true);
  optNothing.SetCaption("Do Nothing (leave open)");
  cmdOk.SetCaption("&OK");
  cmdOk.SetDefault(true);
  cmdOk.SetCancel(true);

  cmdOk.OnClick = [this] { cmdOk_Click(); };
}

void frmWizardCompleteSuccessfully::Form_Load() {
  SetCaption("Wizard Complete! - " + common::AppTitle());
}

void frmWizardCompleteSuccessfully::cmdOk_Click() {
  if (!optNothing.Value()) {
    const bool save = optSave.Value();
    Hide();
    HideWizard();
    // From here every failure is passed over and the next step runs;
    // MailItemMove reports its own.
    common::ResumeNext steps("frmWizardCompleteSuccessfully.cmdOk_Click");
    outlook::OutlookItemPtr mail = MergedEmail();
    if (!mail) {
      common::MsgBoxTop("The email that was used to Corvane from could not be found." + kCrLf2 +
                            (save ? "It was not saved to the Templates Folder."
                                  : "It was not moved to the Deleted Items folder."),
                        forms::vbInformation, "Email could not be found - " + common::AppTitle());
    } else if (save) {
      outlook::FolderPtr templates;
      steps.Step([&] { templates = common::GetTemplatesFolder(); });
      if (!templates) {
        common::MsgBoxTop("Could not find Templates folder." + kCrLf2 +
                              "The email could not be saved to the Templates Folder.",
                          forms::vbInformation,
                          "Templates folder could not be found - " + common::AppTitle());
      } else {
        std::string folderId;
        steps.Step([&] { folderId = templates->EntryID(); });
        steps.Step([&] { common::MailItemMove(mail, folderId, false); });
      }
    } else {
      std::string folderId;
      steps.Step([&] {
        folderId = MapiNamespace()
                       ->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDeletedItems)
                       ->EntryID();
      });
      steps.Step([&] { common::MailItemMove(mail, folderId, false); });
    }
  }
  Unload();
}

}  // namespace corvane::preview
