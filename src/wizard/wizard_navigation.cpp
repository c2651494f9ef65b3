// The wizard's navigation buttons: Help, Cancel, Back and Next (Finish is in
// wizard_finish.cpp), F1, the test of the file source's path and the
// composed e-mail the merge copies.
#include <string>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/error_report.h"
#include "common/help.h"
#include "common/outlook_version.h"
#include "common/product_info.h"
#include "common/safe_item_binding.h"
#include "common/safe_item_session.h"
#include "common/trace.h"
#include "legacy/object_model_members.h"
#include "merge/send_using_pref_acct.h"
#include "platform/access/application.h"
#include "platform/com/com_error.h"
#include "platform/dao/database.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/item.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/select_names_dialog.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/safe_items.h"
#include "platform/win/files.h"
#include "preview/frm_exit_wizard.h"
#include "savedata/cls_templates.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr const char* kCmdNavClick = "frmWizard.cmdNav_Click";
constexpr int32_t kKeyF1 = 112;
constexpr int16_t kResProductText = 516;
// Page 5's review grid and its count label (twips): taller when the
// category choice is not offered.
constexpr int32_t kReviewGridTall = 3110;
constexpr int32_t kReviewGridShort = 2140;
constexpr int32_t kReviewLabelGap = 100;
// cboCategorySave's actions that write a category.
constexpr int32_t kCategoryAdd = 1;
constexpr int32_t kCategoryReplace = 2;

// The external-source topic: page 3's, and the one of page 1's help link.
constexpr const char* kExternalSourceTopic =
    "Other%20Features/Load%20Contacts%20from%20an%20External%20Source.htm";
// Indexed by page number from 0, so the order must follow the page constants; a page added without
// a topic would leave a null pointer here. The numbers inside the paths are the help's own:
// entries 0 to 2 carry 1 to 3, entry 3 is the shared external-source topic, and entries 4 to 9
// carry their own index.
constexpr const char* kHelpTopics[kPageCount] = {
    "Main%20Features/Start%20Corvane%20Wizard/"
    "1Which%20Email%20do%20you%20want%20to%20Send%20to%20Your%20List.htm",
    "Main%20Features/Start%20Corvane%20Wizard/2Locate%20your%20Contact%20Source.htm",
    "Main%20Features/Start%20Corvane%20Wizard/3Where%20are%20your%20Contacts.htm",
    kExternalSourceTopic,
    "Main%20Features/Start%20Corvane%20Wizard/"
    "4Who%20do%20you%20want%20to%20send%20this%20e-mail%20to.htm",
    "Main%20Features/Start%20Corvane%20Wizard/5Confirm%20Your%20Mailing%20List.htm",
    "Main%20Features/Start%20Corvane%20Wizard/"
    "6What%20if%20some%20Contact%20information%20is%20missing.htm",
    "Main%20Features/Start%20Corvane%20Wizard/7Preview%20your%20Emails.htm",
    "Main%20Features/Start%20Corvane%20Wizard/"
    "8When%20and%20how%20do%20you%20want%20to%20send%20your%20emails.htm",
    "Main%20Features/Start%20Corvane%20Wizard/9Create%20and%20Send%20Emails.htm",
};

// The reason must end with its own separator, as in "Exit Wizard - ", because the application
// title is appended directly. The return value is the button pressed, to be compared with vbYes.
int32_t Ask(const std::string& text, int32_t style, const std::string& reason) {
  return forms::MsgBox(text, style, reason + common::AppTitle());
}

// "This action will close the <product> Wizard.", the product named by the
// resource library when it has the text.
std::string ClosingSentence() {
  std::string product;
  common::AppGlobals& g = common::Globals();
  // A missing library, a failed load, an empty text and an exception all end at the fixed sentence
  // below, so the exit question can still be asked.
  try {
    if (g.clsRes &&
        g.clsRes->DLL_LoadString(kResProductText, product, common::kResourceStringBuffer) &&
        !product.empty())
      return "This action will close the " + product + " Wizard.";
  } catch (...) {
  }
  return "This action will close the Corvane Wizard.";
}

}  // namespace

void frmWizard::NavigationDesign() {
  // Key preview hands keystrokes to the form before the focused control, which is what lets F1
  // work wherever the focus is.
  SetKeyPreview(true);
  cmdNav.Wire([this](forms::CommandButton& button, int32_t index) {
    button.OnClick = [this, index] { cmdNav_Click(index); };
  });
  lblchkHelp.OnClick = [this] { lblchkHelp_Click(); };
}

const char* frmWizard::HelpTopic(int16_t page) {
  // Checked before the array is read, so a page outside 0 to kPageCount - 1 yields an empty topic.
  if (page < 0 || page >= kPageCount)
    return "";
  return kHelpTopics[page];
}

// Every navigation button, and F1 through Form_KeyDown, comes through here. The handlers below it
// can throw freely: the exception stops the move where it stands and is shown as a message instead
// of leaving the event handler.
void frmWizard::cmdNav_Click(int32_t index) {
  try {
    switch (index) {
      case kNavHelp:
        NavHelp();
        break;
      case kNavCancel:
        NavCancel();
        break;
      case kNavBack:
        NavBack();
        break;
      case kNavNext:
        NavNext();
        break;
      case kNavFinish:
        NavFinish();
        break;
      default:
        break;
    }
  } catch (...) {
    const com::ComError error = common::CurrentError(kCmdNavClick);
    forms::MsgBox(common::ErrorText(error), forms::vbCritical,
                  std::string(kCmdNavClick) + " - " + common::AppTitle());
  }
}

void frmWizard::Form_KeyDown(int32_t& keyCode, int32_t /*shift*/) {
  if (keyCode == kKeyF1)
    cmdNav_Click(kNavHelp);
}

void frmWizard::lblchkHelp_Click() {
  common::HelpTopicShow(kExternalSourceTopic);
  blnHelpShown = true;
}

void frmWizard::NavHelp() {
  blnHelpShown = true;
  common::HelpTopicShow(HelpTopic(intCurrentStep));
}

// The running work is asked about first: during a load or a send, Cancel only records the answer
// in blnCancel and returns without closing anything. Only an idle wizard reaches the exit
// question.
void frmWizard::NavCancel() {
  if (blnListsLoading) {
    // A No stores false, so it also clears a cancel recorded earlier.
    blnCancel = Ask("This action will cancel the loading of contacts.\r\n\r\n"
                    "Are you sure you want to cancel the loading?",
                    forms::vbQuestion | forms::vbYesNo, "Cancel Loading - ") == forms::vbYes;
    return;
  }
  if (blnSendingEmails) {
    blnCancel = Ask("This action will cancel the sending of emails and exit wizard.\r\n\r\n"
                    "Are you sure you want to cancel the email sending?",
                    forms::vbQuestion | forms::vbYesNo, "Cancel Sending - ") == forms::vbYes;
    return;
  }
  common::AppGlobals& g = common::Globals();
  // The plain question serves a wizard started at the Explorer, one with no open e-mail, or any
  // page before the preview. Otherwise an open e-mail has reached the preview or later, and the
  // exit dialog also offers to go back to editing it.
  if (g.gblnWizardInitiatedAtExplorer || !blnMailInspOpen || intCurrentStep < kPagePreview) {
    if (Ask(ClosingSentence() + "\r\n\r\nAre you sure you want to exit?",
            forms::vbInformation | forms::vbYesNo, "Exit Wizard - ") != forms::vbYes)
      return;
  } else {
    auto& dialog = forms::Default<preview::frmExitWizard>();
    dialog.Load();
    dialog.Show(forms::vbModal);
    // The answer is copied out while the dialog is still loaded. 1 reopens the e-mail for editing
    // and keeps the wizard, 2 goes on to close it, and any other value changes nothing.
    const int16_t answer = dialog.intRtnValue;
    dialog.Unload();
    if (answer == 1) {
      int16_t flag = 0;
      EmailOpenForEdit(flag);
      blnLastStep = false;
      return;
    }
    if (answer != 2)
      return;
  }
  g.gWizardLoaded = false;
  SetFieldNamesOnInspector(true, false);
  WizardClose();
}

// Moving each pointer into a local empties the member first, so a second call finds nothing to
// quit or close, and the object is released when its block ends.
void frmWizard::WizardClose() {
  if (std::shared_ptr<access::Application> app = std::move(AccessApplication))
    app->Quit();
  if (std::shared_ptr<dao::Database> database = std::move(AccessDatabase)) {
    try {
      database->Close();
    } catch (...) {
      // The unload goes on: the database is released with the wizard.
    }
  }
  Unload();
}

void frmWizard::NavBack() {
  int16_t back = kDirectionBack;
  // Tested before any move, so it runs only when the user really leaves the file fields page, not
  // when the Outlook road below passes through it.
  if (intCurrentStep == kPageFileFields)
    CC_BCC_Attach_Clear(false);
  // The Outlook road does not stop at the file fields page. This first move goes from page 4 to
  // page 3, and the general step further down then takes one more from the updated intCurrentStep,
  // ending at page 2.
  if (intCurrentStep == kPageTickRecipients && IsOutlookSourceSelected()) {
    int16_t page = kPageFileFields;
    SetStep(page, back);
  }
  if (intCurrentStep == kPageCases && optGALAddrBk.Value()) {
    // The address book's road is pages 1, 5 and 6: pages 2 to 5 hold
    // nothing of it, so Back returns to the source page.
    int16_t page = kPageChooseSource;
    SetStep(page, back);
  } else {
    int16_t page = static_cast<int16_t>(intCurrentStep - 1);
    SetStep(page, back);
  }
  // Looks at the page just reached, so it must follow SetStep. When the wizard runs on an open
  // e-mail there is nothing to choose on page 0, and Back stops here.
  if (intCurrentStep == kPageChooseSource && !common::Globals().gblnWizardInitiatedAtExplorer &&
      blnMailInspOpen)
    cmdNav(kNavBack).SetEnabled(false);
}

bool frmWizard::CheckFileExists() {
  try {
    // A folder does not count as a file, and a path that makes the test throw is treated as not
    // existing.
    return win::IsRegularFile(txtFilePath.Text());
  } catch (...) {
    return false;
  }
}

// The numbered steps run in order within one click, and each reads intCurrentStep afresh. A check
// that fails returns before the move; an early SetStep changes the page that the later steps see,
// which is how whole pages are skipped.
void frmWizard::NavNext() {
  int16_t forward = kDirectionNext;
  // 1.
  if (intCurrentStep == kPageTickRecipients && runtime::Val(dgVData.Tag()) == 0) {
    forms::MsgBox(
        "There are no contacts selected.\r\n\r\n"
        "Please select at least one contact before clicking Next.",
        forms::vbExclamation, "No contacts selected - " + common::AppTitle());
    return;
  }
  // 2.
  if (intCurrentStep == kPageChooseSource && optGALAddrBk.Value()) {
    // The names must be picked before they can be counted, and an empty pick stays on page 1.
    // Otherwise the wizard moves to page 5, and step 10 adds one, so a single click lands on page
    // 6.
    ListGALAddrBk();
    if (legacy::PickedNamesCount(common::Globals().SelectNamesDialog) == 0)
      return;
    int16_t page = kPageReviewRecipients;
    SetStep(page, forward);
  }
  // 3.
  if (intCurrentStep == kPageTickRecipients) {
    const bool contacts = optOutlookContacts.Value();
    // Laid out before page 5 is shown. With Outlook contacts the grid is 2140 high and the count
    // label sits 2240 below the grid's top, leaving room for the category choice; for other
    // sources the figures are 3110 and 3210.
    const int32_t height = contacts ? kReviewGridShort : kReviewGridTall;
    dgVDataViewOnly.SetHeight(height);
    lblViewOnlyContactsCount.SetTop(dgVDataViewOnly.Top() + height + kReviewLabelGap);
    pctCategory.SetVisible(contacts);
  }
  // 4.
  if (intCurrentStep == kPageChooseSource && IsFileSourceSelected()) {
    if (txtFilePath.Text().empty()) {
      forms::MsgBox(
          "No Contacts File Selected\r\nPlease enter or browse for the Contacts Source "
          "file",
          forms::vbExclamation, "No Contact Source File - " + common::AppTitle());
      return;
    }
    if (!CheckFileExists()) {
      forms::MsgBox("This File path does not exist!\r\nPlease enter a valid file path",
                    forms::vbExclamation, "Invalid File path - " + common::AppTitle());
      return;
    }
  }
  // 5.
  if (intCurrentStep == kPageSourceLists && !optCSV.Value()) {
    bool ticked = false;
    auto& items = lstViewSource.ListItems();
    // List items count from 1, and the loop stops at the first ticked one.
    for (int32_t i = 1; i <= items.Count() && !ticked; ++i)
      ticked = items.Item(i)->Checked;
    if (!ticked) {
      MsgNoSourceSelected();
      return;
    }
  }
  // 6. The Outlook load; 8: a load that did not move on (cancelled, or no
  // recipient) keeps page 2, whatever rows it left.
  if (intCurrentStep == kPageSourceLists && IsOutlookSourceSelected()) {
    int16_t page = kPageFileFields;
    // SetStep performs the load while moving to page 3. If it succeeds, steps 9 and 10 still run
    // and carry the wizard on to page 4.
    SetStep(page, forward);
    if (intCurrentStep == kPageSourceLists)
      return;
  }
  // 7.
  if (intCurrentStep == kPageReviewRecipients) {
    const int32_t action = cboCategorySave.ListIndex();
    // Only the two actions that write a category need a name; a name of blanks counts as missing.
    if ((action == kCategoryAdd || action == kCategoryReplace) &&
        runtime::Trim(cboSaveDeleteCat.Text()).empty()) {
      forms::MsgBox("Please enter or select a Category name", forms::vbExclamation,
                    "Category name missing - " + common::AppTitle());
      return;
    }
  }
  // 9.
  if (intCurrentStep == kPageFileFields)
    lblSelected.SetCaption("0 contact(s) selected");
  // 10.
  int16_t page = static_cast<int16_t>(intCurrentStep + 1);
  // From here on intCurrentStep is the page arrived at, so step 11 prepares the new page and not
  // the one left.
  SetStep(page, forward);
  // 11.
  if (intCurrentStep == kPageCases)
    cboCategorySave_Click();
  else if (intCurrentStep == kPagePreview && !gCaseEmailCorrupt)
    pctCASEcorrupt.SetVisible(false);
  else if (intCurrentStep == kPageCreateAndSend && common::GetOutlookVersion() != "9")
    AccountPreselect();
}

// Selects in cboAccounts the account the e-mail would go out from: the default account when a
// blank e-mail is started from the Explorer, otherwise the one read from the composed e-mail. With
// no e-mail to read, the name stays empty and the first entry is taken.
void frmWizard::AccountPreselect() {
  outlook::OutlookItemPtr mail = ComposedEmail();
  std::shared_ptr<safeitems::SafeMailItem> safe;
  if (mail) {
    common::RedemptionCleanup();
    safe = common::NewSafeMailItem(mail);
    try {
      // Saved first so that edits still pending in the e-mail are in the item before its account
      // is read.
      safe->Save();
    } catch (...) {
      // The account is read from what the e-mail holds.
    }
  }
  std::string account;
  if (lstTemplates.ListIndex() == 0 && common::Globals().gblnWizardInitiatedAtExplorer &&
      !blnMailInspOpen)
    account = merge::GetDefaultAccountName();
  else if (safe)
    account = merge::GetItemAccountName(safe);
  // A name the list lacks (an empty one, an account since removed) would
  // be refused by the pick-only list: its first entry stands instead.
  int32_t found = -1;
  // Stops at the first exact match. In an empty list found stays -1 and nothing is selected.
  for (int32_t i = 0; i < cboAccounts.ListCount() && found < 0; ++i)
    if (cboAccounts.List(i) == account)
      found = i;
  if (found < 0 && cboAccounts.ListCount() > 0)
    found = 0;
  if (found >= 0)
    cboAccounts.SetListIndex(found);
  // The wrapper is released before the e-mail it wraps, and both before the cleanup.
  safe.reset();
  mail.reset();
  common::RedemptionCleanup();
}

// False only for a wizard started at the Explorer with no e-mail window open; the e-mail then
// comes from the template list.
bool frmWizard::RunsOnOpenEmail() const {
  return blnMailInspOpen || !common::Globals().gblnWizardInitiatedAtExplorer;
}

void frmWizard::WizardEmailRecord() {
  // Cleared first, so a failure below leaves no e-mail from an earlier run. Call this while the
  // compose window is the active one: ComposedEmail later uses the recorded item, whichever window
  // is in front by then.
  m_objWizardEmail.reset();
  if (!RunsOnOpenEmail())
    return;
  try {
    auto app = outlook::As<outlook::Application>(common::OutlookAppEnsure());
    if (!app)
      return;
    if (auto inspector = app->ActiveInspector())
      m_objWizardEmail = inspector->CurrentItem();
  } catch (...) {
    // No compose window: the merge says there is no e-mail to merge.
  }
}

// Finds the e-mail to merge and never lets a lookup error out: a failure returns null with the
// state Missing. Blank means that no open e-mail is used and no template is chosen; without
// Outlook even that choice reports Missing, because the application is tested first. The state
// pointer may be null.
outlook::OutlookItemPtr frmWizard::ComposedEmail(ComposedEmailState* state) {
  ComposedEmailState found = ComposedEmailState::Missing;
  outlook::OutlookItemPtr item;
  try {
    auto app = outlook::As<outlook::Application>(common::OutlookAppEnsure());
    if (!app)
      throw com::ComError(com::err::kObjectVariableNotSet);
    const std::string& handedOver = common::Globals().gWizardLoadedOnInsptEID;
    // An entry ID handed over by the inspector takes precedence over the item WizardEmailRecord
    // stored.
    if (RunsOnOpenEmail()) {
      if (!handedOver.empty())
        item = app->GetNamespace("MAPI")->GetItemFromID(handedOver);
      else
        item = m_objWizardEmail;
    } else if (lstTemplates.ListIndex() >= 1) {
      // Row 0 of the list is the blank e-mail, so templates start at 1 and the same number indexes
      // TemplateEntryIDs. Choice 2 reads slot 2; if the vector is shorter or the slot is empty,
      // the templates object is positioned at 2 and asked for the ID instead.
      const int32_t choice = lstTemplates.ListIndex();
      if (static_cast<size_t>(choice) < TemplateEntryIDs.size() &&
          !TemplateEntryIDs[static_cast<size_t>(choice)].empty()) {
        item =
            app->GetNamespace("MAPI")->GetItemFromID(TemplateEntryIDs[static_cast<size_t>(choice)]);
      } else if (auto templates =
                     std::dynamic_pointer_cast<savedata::clsTemplates>(oclsTemplates)) {
        templates->AbsolutePosition(choice);
        item = app->GetNamespace("MAPI")->GetItemFromID(templates->strTemplateEntryID());
      }
    } else {
      found = ComposedEmailState::Blank;
    }
  } catch (...) {
    item.reset();
  }
  if (item)
    found = ComposedEmailState::Found;
  if (state)
    *state = found;
  return item;
}

}  // namespace corvane::wizard
