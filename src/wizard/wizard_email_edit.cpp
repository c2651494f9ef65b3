// Suspending the wizard while its e-mail is edited: the e-mail opened in a
// compose window with the placeholder recipient, the wizard hidden and the
// e-mail recorded as the one the suspended wizard belongs to.
#include <memory>
#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "common/placeholder_recipient.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/item.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/pump.h"
#include "savedata/cls_templates.h"
#include "settings/tips.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr const char* kEmailOpenForEdit = "frmWizard.EmailOpenForEdit";
constexpr int16_t kEditTip = 3;

std::shared_ptr<outlook::Application> OutlookApp() {
  auto app = outlook::As<outlook::Application>(common::OutlookAppEnsure());
  if (!app)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return app;
}

// The e-mail of Outlook's active compose window; raises 91 when there is
// no compose window.
outlook::OutlookItemPtr ActiveInspectorItem(outlook::Application& app) {
  std::shared_ptr<outlook::Inspector> inspector = app.ActiveInspector();
  if (!inspector)
    throw com::ComError(com::err::kObjectVariableNotSet);
  outlook::OutlookItemPtr item = inspector->CurrentItem();
  if (!item)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return item;
}

}  // namespace

outlook::OutlookItemPtr frmWizard::EmailForEditMake(outlook::Application& app) {
  const int32_t row = lstTemplates.ListIndex();
  if (row <= 0) {
    // A new e-mail, saved: it is kept in Drafts.
    outlook::OutlookItemPtr mail = app.CreateItem(outlook::OlItemType::olMailItem);
    mail->Save();
    return mail;
  }
  auto templates = std::dynamic_pointer_cast<savedata::clsTemplates>(oclsTemplates);
  if (!templates)
    throw com::ComError(com::err::kObjectVariableNotSet);
  templates->AbsolutePosition(row);
  std::shared_ptr<outlook::NameSpace> session = app.GetNamespace("MAPI");
  outlook::OutlookItemPtr original = session->GetItemFromID(templates->strTemplateEntryID());
  // The template stays as it is: the copy, moved to Drafts, is edited.
  outlook::OutlookItemPtr copy = original->Copy();
  try {
    return copy->Move(session->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDrafts));
  } catch (...) {
    // The copy landed beside the template: it must not stay there as a
    // second template.
    try {
      copy->Delete();
    } catch (...) {
      // The move's error is the one told.
    }
    throw;
  }
}

void frmWizard::EmailOpenForEdit(int16_t& /*flag*/) {
  common::AppGlobals& g = common::Globals();
  settings::DisplayTip(kEditTip);
  const bool wasShown = IsShown();
  Hide();
  g.gWizardLoaded = true;
  // Set once an e-mail stands open for the wizard: a failure after that
  // leaves a merge the e-mail can resume.
  bool emailOpen = false;
  try {
    std::shared_ptr<outlook::Application> app = OutlookApp();
    if (RunsOnOpenEmail()) {
      g.gblnLoadFromOutlookSession_frmWizard_4Word = false;
      outlook::OutlookItemPtr current = ActiveInspectorItem(*app);
      emailOpen = true;
      common::PlaceholderRecipientSet(current, true);
    } else {
      // Before Outlook 2007 the e-mail may be edited in Word, whose
      // apartment rebuilds the wizard from this state (saved first, so a
      // failure leaves no e-mail made for nothing).
      if (common::GetOutlookVersionNumber() < 12)
        SetVaribles_4Word();
      outlook::OutlookItemPtr mail = EmailForEditMake(*app);
      mail->Display(false);
      emailOpen = true;
      common::PlaceholderRecipientSet(mail, true);
      std::shared_ptr<outlook::Inspector> inspector = mail->GetInspector();
      const bool wordMail = inspector->IsWordMail();
      const int32_t editor = inspector->EditorType();
      g.gblnLoadFromOutlookSession_frmWizard_4Word = common::GetOutlookVersionNumber() < 12 &&
                                                     editor == outlook::olEditorWord && wordMail &&
                                                     g.gblnWizardInitiatedAtExplorer;
      mail.reset();
      blnMailInspOpen = true;
    }
    if (blnMailInspOpen)
      ActiveInspectorItem(*app)->Save();
    g.gWizardLoadedOnInsptEID = ActiveInspectorItem(*app)->EntryID();
  } catch (...) {
    // Nothing may leave a hidden wizard that no e-mail resumes: the error is
    // told, and the wizard comes back on its page.
    common::ReportError(kEmailOpenForEdit, common::CurrentError(kEmailOpenForEdit));
    if (!emailOpen)
      g.gWizardLoaded = false;
    if (wasShown && IsLoaded())
      Show(forms::vbModal);
    return;
  }
  runtime::DoEvents();
  SetFieldNamesOnInspector(false, false);
}

}  // namespace corvane::wizard
