// Finish: the confirmations, the merge, the saved cases rewritten from the
// case list, the completion report and the end of the run.
//
// Every question is asked before anything is changed: the category is
// written on the contacts only once the To line's replacement is agreed,
// and each early stop hides the progress frame again and leaves page 9 as
// it was.
#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/outlook_version.h"
#include "common/placeholder_recipient.h"
#include "common/safe_item_binding.h"
#include "common/safe_item_session.h"
#include "merge/body_plan.h"
#include "merge/frm_confirm.h"
#include "merge/gal_addr_bk.h"
#include "merge/send_using_pref_acct.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/recipient.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/safe_items.h"
#include "preview/frm_wizard_complete_successfully.h"
#include "savedata/cls_case.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

// The sub-items of a case list row.
constexpr int32_t kCaseField = 1;
constexpr int32_t kCaseCondition = 2;
constexpr int32_t kCaseValue = 3;
// CasesRewrite reads sub-items 1, 2, 3 and 5 of a row; sub-item 4 is not copied into the saved
// case.
constexpr int32_t kCaseInserted = 5;

// blnSendingEmails for the time of the merge, cleared whatever happens.
class SendingFlag {
 public:
  // Holds a reference, so the flag must outlive this object. The destructor writes false rather
  // than the earlier value, so a second guard nested on the same flag would clear it too early.
  explicit SendingFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~SendingFlag() { flag_ = false; }
  SendingFlag(const SendingFlag&) = delete;
  SendingFlag& operator=(const SendingFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void frmWizard::NavFinish() {
  // 1.
  if (forms::MsgBox("The Wizard is about to start your Corvane.\r\n\r\n"
                    "Click OK to continue or Cancel to stop the operation and return to the "
                    "Wizard screen.",
                    forms::vbInformation | forms::vbOKCancel,
                    "Complete Wizard? - " + common::AppTitle()) != forms::vbOK)
    return;
  // 2.
  fraProgress.SetVisible(true);
  // Both the count and the bar's width go back to zero, so a run begun after an earlier stop does
  // not show old progress.
  common::Globals().glngProgressCount = 0;
  txtProgressBar.SetWidth(0);
  // 3 to 5; an error there stops early as well.
  bool confirmed = false;
  try {
    // False means the user has declined or been told why the run stops, so the frame is just
    // hidden. An error hides it too and is then passed on to the caller.
    confirmed = FinishConfirmed();
  } catch (...) {
    fraProgress.SetVisible(false);
    throw;
  }
  if (!confirmed) {
    fraProgress.SetVisible(false);
    return;
  }
  // 6, 7.
  SendingEmailMode(true);
  // Zeroed before the merge because CompletionReport clears the count only on its last path; its
  // two early returns leave it standing.
  lngXEmailsMerged = 0;
  {
    // The inner block ends the flag right after the merge, so it is already false while the cases
    // are saved and the report is on screen.
    SendingFlag sending(blnSendingEmails);
    // The library for the older Outlook has an empty address-book merge
    // (its load disables that source).
    if (optGALAddrBk.Value()) {
      bool merge = true;
      bool second = true;
      // A copy of the step: a change made through this argument would not reach intCurrentStep.
      int16_t page = intCurrentStep;
      merge::GALAddrBkMailsMake(*this, merge, second, page);
    } else {
      MailsMake(true);
    }
  }
  // 8.
  if (chkSaveReplaceFields.Value() == forms::vbChecked)
    CasesRewrite();
  // 9.
  CompletionReport();
  // 10.
  blnWizardFinished = true;
  Hide();
  // Undoes what EmailOpenForEdit set up when it suspended the wizard: that sets gWizardLoaded and
  // calls SetFieldNamesOnInspector with false, false. Unload comes last, after the members are
  // done with.
  common::Globals().gWizardLoaded = false;
  SetFieldNamesOnInspector(true, true);
  Unload();
}

bool frmWizard::FinishConfirmed() {
  // Row 0 and -1 (nothing selected) both mean no category action. With row 1 chosen and a name of
  // only blanks, Trim leaves an empty text and the run stops here.
  const bool categoryAction = cboCategorySave.ListIndex() > 0;
  if (categoryAction && runtime::Trim(cboSaveDeleteCat.Text()).empty()) {
    forms::MsgBox("Please enter or select a Category name", forms::vbExclamation,
                  "Category name missing - " + common::AppTitle());
    return false;
  }
  // Missing is the starting value, so a state left unset stops the run. A null mail with any other
  // state passes, and only the recipient question is skipped.
  ComposedEmailState state = ComposedEmailState::Missing;
  outlook::OutlookItemPtr mail = ComposedEmail(&state);
  if (state == ComposedEmailState::Missing) {
    forms::MsgBox(
        "The e-mail to merge could not be found.\r\n\r\n"
        "It may have been closed without saving, moved or deleted. Please open the "
        "e-mail again and start the Wizard from it.",
        forms::vbExclamation, "No e-mail to merge - " + common::AppTitle());
    return false;
  }
  if (mail) {
    common::RedemptionCleanup();
    std::shared_ptr<safeitems::SafeMailItem> safe = common::NewSafeMailItem(mail);
    safe->Save();
    const std::string to = safe->To();
    // A filled To line alone proves nothing, since EmailOpenForEdit puts the placeholder recipient
    // there itself. The question is asked only when To holds something other than that
    // placeholder.
    if (!to.empty() && !common::IsPlaceholderOnlyRecipient(safe)) {
      const int32_t answer = forms::MsgBox(
          "You have already added some recipients in the TO field.\r\n"
          "These recipients will be replaced with the recipients you choose with "
          "this Wizard when the merge is carried out.\r\nContinue?",
          forms::vbQuestion | forms::vbYesNo, "Existing Recipients - " + common::AppTitle());
      if (answer != forms::vbYes) {
        // Both references are dropped before the cleanup. On the other path the wrapper ends with
        // its block and the mail is reset just below it.
        safe.reset();
        mail.reset();
        common::RedemptionCleanup();
        SendingEmailMode(false);
        return false;
      }
    }
  }
  mail.reset();
  common::RedemptionCleanup();
  if (!OnBehalfMailboxResolves())
    return false;
  // Everything is agreed: the listed contacts get the category.
  if (categoryAction)
    SaveCategory();
  return true;
}

// True when there is nothing to check or the mailbox resolves; SaveCategory runs only after that.
bool frmWizard::OnBehalfMailboxResolves() {
  if (!optSendNSave.Value() || cboAccounts.Text() != merge::kSendOnBehalfEntry)
    return true;
  if (merge::RefuseEmptyOnBehalf(*this))
    return false;
  const std::string name = runtime::Trim(txtOtherAccName.Text());
  bool resolved = false;
  // No Outlook, a null recipient, an unresolved name and a thrown error all end as not resolved,
  // so each gets the same message and keeps the run from starting.
  try {
    auto app = outlook::As<outlook::Application>(common::OutlookAppEnsure());
    if (app) {
      outlook::RecipientPtr recipient = app->GetNamespace("MAPI")->CreateRecipient(name);
      resolved = recipient && recipient->Resolve();
    }
  } catch (...) {
    resolved = false;
  }
  if (resolved)
    return true;
  forms::MsgBox("The mailbox \"" + name +
                    "\" could not be found in the address book.\r\n\r\n"
                    "Please enter the name of a mailbox on whose behalf the emails can be sent.",
                forms::vbExclamation, "Mailbox not found - " + common::AppTitle());
  return false;
}

void frmWizard::CasesRewrite() {
  if (!gclsCase)
    return;
  std::vector<savedata::SavedRow> rows;
  auto& items = lstVReplaceFields.ListItems();
  // List items count from 1: with three rows, i runs 1, 2, 3. An empty list hands RowsReplace an
  // empty vector.
  for (int32_t i = 1; i <= items.Count(); ++i) {
    const std::shared_ptr<forms::ListItem> item = items.Item(i);
    savedata::SavedRow row;
    row.strField = item->SubItems(kCaseField);
    // The second field comes from sub-item 5, not from the column next to the first field.
    row.strField2 = item->SubItems(kCaseInserted);
    row.strCondition = item->SubItems(kCaseCondition);
    row.strValue = item->SubItems(kCaseValue);
    row.blnChecked = item->Checked;
    rows.push_back(std::move(row));
  }
  // A failed save has said so; the saved cases stay as they were.
  gclsCase->RowsReplace(rows);
}

void frmWizard::CompletionReport() {
  common::AppGlobals& g = common::Globals();
  if (!g.InvalidAddressList.empty()) {
    auto& confirm = forms::Default<merge::frmConfirm>();
    confirm.Show(forms::vbModal);
    // The dialog may already be unloaded when the modal call returns, so it is asked first.
    if (confirm.IsLoaded())
      confirm.Unload();
    // With bad addresses and nothing merged, the address dialog is the whole report. With 3
    // merged, the count follows it.
    if (lngXEmailsMerged <= 0)
      return;
  }
  // blnMailInspOpen is set when EmailOpenForEdit opens an e-mail itself. A run from the explorer
  // without that gets a plain message box; the others get the completion form.
  if (g.gblnWizardInitiatedAtExplorer && !blnMailInspOpen) {
    forms::MsgBox(preview::MergedCountText(lngXEmailsMerged), forms::vbInformation,
                  "Wizard Complete! - " + common::AppTitle());
    return;
  }
  auto& done = forms::Default<preview::frmWizardCompleteSuccessfully>();
  done.Load();
  done.lblxEmailsMerged.SetCaption(preview::MergedCountText(lngXEmailsMerged));
  done.Show(forms::vbModal);
  lngXEmailsMerged = 0;
  if (done.IsLoaded())
    done.Unload();
}

}  // namespace corvane::wizard
