// The merge start from a main window and from an open e-mail, the resume on
// Send, and the two small services of the same module.
#include "common/merge_start.h"

#include <cstdint>
#include <memory>
#include <string>

#include "common/app_globals.h"
#include "common/outlook_version.h"
#include "common/preview_page_files.h"
#include "common/recipient_resolution.h"
#include "common/safe_item_binding.h"
#include "common/trace.h"
#include "host/expl_wrap.h"
#include "host/wrapper_collections.h"
#include "merge/frm_progress_bar.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/rdo_session.h"
#include "platform/safeitems/safe_inspector.h"
#include "platform/safeitems/safe_items.h"
#include "preview/frm_merge_or_send.h"
#include "preview/frm_wiz_or_quick_merge.h"
#include "wizard/frm_wizard.h"

namespace corvane::common {

namespace {

using com::CallKind;
using wizard::frmWizard;

constexpr const char* kSafeInspectorProgId = "crvRedemption.crvSafeInspector";
// The compose window's wizard button on Outlook before 2007.
constexpr const char* kResumeControlCaption = "Resume &Corvane";
// Macros of the add-in's Word template.
constexpr const char* kUnloadWizardMacro = "Unload_frmWizard";
constexpr const char* kResumeMacro = "corvane";

constexpr int32_t kYesNoInformation = forms::vbYesNo | forms::vbInformation;  // 68

std::string NewCorvaneTitle() {
  return "Start new Corvane? -" + AppTitle();
}

std::shared_ptr<safeitems::SafeMailItem> SafeMailOf(const com::ObjectPtr& item) {
  auto safe =
      std::dynamic_pointer_cast<safeitems::SafeMailItem>(com::CreateObject(kSafeMailItemProgId));
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  safe->SetItem(item);
  return safe;
}

// The item's members by name, so that an item of another apartment serves
// as well as Outlook's own.
std::string EntryIdOf(const com::ObjectPtr& item) {
  return runtime::CStr(com::CallByName(item, "EntryID", CallKind::PropertyGet));
}
std::string ToOf(const com::ObjectPtr& item) {
  return runtime::CStr(com::CallByName(item, "To", CallKind::PropertyGet));
}
void SetToOf(const com::ObjectPtr& item, const std::string& to) {
  com::CallByName(item, "To", CallKind::PropertyPut, to);
}
void SaveItem(const com::ObjectPtr& item) {
  com::CallByName(item, "Save", CallKind::Method);
}

com::ObjectPtr ActiveInspector() {
  return com::CallByName(OutlookAppEnsure(), "ActiveInspector", CallKind::PropertyGet).AsObject();
}

bool IsWordMail(const com::ObjectPtr& inspector) {
  return runtime::CBool(com::CallByName(inspector, "IsWordMail", CallKind::PropertyGet));
}

// Runs a macro of the add-in's Word template in the Word that edits the
// active compose window, through a safe inspector. `trace` names the
// caller's numbered steps (201, 202, 203), or is empty.
void RunWordMacro(const std::string& macro, std::string_view trace) {
  auto safe =
      std::dynamic_pointer_cast<safeitems::SafeInspector>(com::CreateObject(kSafeInspectorProgId));
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  safe->SetItem(ActiveInspector());
  if (!trace.empty())
    WriteLog(trace, 201);
  com::ObjectPtr word =
      com::CallByName(safe->WordEditor(), "Application", CallKind::PropertyGet).AsObject();
  com::CallByName(word, "Run", CallKind::Method, macro);
  if (!trace.empty())
    WriteLog(trace, 202);
  safe->SetItem(nullptr);
  if (!trace.empty())
    WriteLog(trace, 203);
}

// Outlook before 2007: the compose window's own wizard button resumes. The
// button is on the command bars of the item's inspector.
void ExecuteResumeControl(const com::ObjectPtr& item) {
  com::ObjectPtr inspector =
      com::CallByName(item, "GetInspector", CallKind::PropertyGet).AsObject();
  com::ObjectPtr bars = com::CallByName(inspector, "CommandBars", CallKind::PropertyGet).AsObject();
  com::ObjectPtr bar = com::CallByName(bars, "Item", CallKind::Method, AppTitle()).AsObject();
  com::ObjectPtr controls = com::CallByName(bar, "Controls", CallKind::PropertyGet).AsObject();
  com::ObjectPtr control =
      com::CallByName(controls, "Item", CallKind::Method, std::string(kResumeControlCaption))
          .AsObject();
  com::CallByName(control, "Execute", CallKind::Method);
}

// Unload frmWizard. A wizard recorded as open that this apartment's form
// does not hold is no longer open either.
void UnloadWizard() {
  if (forms::HasDefault<frmWizard>() && forms::Default<frmWizard>().IsLoaded()) {
    forms::Default<frmWizard>().Unload();
    return;
  }
  AppGlobals& g = Globals();
  g.gWizardLoaded = false;
  g.gWizardLoadedOnInsptEID.clear();
  g.gblnWizardInitiatedAtExplorer = false;
}

int32_t SelectNamesRecipientCount() {
  com::ObjectPtr recipients =
      com::CallByName(Globals().SelectNamesDialog, "Recipients", CallKind::PropertyGet).AsObject();
  return runtime::CLng(com::CallByName(recipients, "Count", CallKind::PropertyGet));
}

// The wizard waits on this e-mail: its preview page is prepared for the
// first recipient and put on show. Returns the page to show in the preview.
std::string PreparePreviewResume(frmWizard& wizard, const com::ObjectPtr& item) {
  wizard.optContinueSendEmail.SetValue(true);
  SaveItem(item);
  wizard.cmdPreviewNavigate(0).SetEnabled(false);
  wizard.lblLargeEmailPreview.SetEnabled(true);
  bool addressBook = wizard.optGALAddrBk.Value();
  const int32_t recipients = addressBook ? SelectNamesRecipientCount() : wizard.m_Rs_Recordcount();
  wizard.cmdPreviewNavigate(1).SetEnabled(recipients >= 2);

  std::string entryId = EntryIdOf(item);
  bool workOnCopy = true;
  wizard.CopyTemplateEnterField(addressBook, entryId, workOnCopy);
  int32_t first = 1;
  bool withFieldNames = true;
  bool blankEmail = false;
  std::string path = wizard.SetItemToDisplay(first, withFieldNames, entryId, blankEmail);
  if (addressBook)
    wizard.wbEmailPreview.SetTag("1");
  int16_t preview = wizard::kPagePreview;
  wizard.setStep_WordEditor(preview);
  return path;
}

// The wizard on the e-mail: resumed on its preview page when it waits on
// this e-mail, else (after a Yes to dropping a merge waiting on another
// e-mail) opened on the page that chooses the source.
void StartWizard(const com::ObjectPtr& item) {
  AppGlobals& g = Globals();
  g.gblnWizardInitiatedAtExplorer = false;
  if (g.gWizardLoaded) {
    std::string path;
    if (IsWizardEmail(EntryIdOf(item))) {
      path = PreparePreviewResume(forms::Default<frmWizard>(), item);
    } else {
      const int32_t answer = forms::MsgBox(
          "You are currently in the middle of an Corvane on a different email.\r\n\r\n"
          "Would you like to Cancel the other corvane and start a new one on this email?",
          kYesNoInformation, NewCorvaneTitle());
      if (answer != forms::vbYes)
        return;
      UnloadWizard();
    }
    ResumedPreviewShow(forms::Default<frmWizard>(), path);
  }
  auto& wizard = forms::Default<frmWizard>();
  wizard.blnMailInspOpen = true;
  wizard.optContinueSendEmail.SetValue(true);
  wizard.Show(forms::vbModal);
}

// The quick merge works on the e-mail of the active compose window: the
// e-mail being merged comes to the front first, so another compose window
// in front is never merged in its place.
void StartQuickMerge(const com::ObjectPtr& item) {
  if (!ResolveAllEmailRecipients())
    return;
  PlaceholderRecipientSet(item, false);
  const com::ObjectPtr inspector =
      com::CallByName(item, "GetInspector", com::CallKind::PropertyGet).AsObject();
  com::CallByName(inspector, "Activate", com::CallKind::Method);
  forms::Default<merge::frmProgressBar>().Show(forms::vbModal);
}

// Send on the waiting e-mail goes back to the merge instead.
void ResumeMerge(const com::ObjectPtr& item, bool wordMacroOnOldOutlook) {
  if (GetOutlookVersionNumber() > 11) {
    MergeStartFromInspector(item);
    return;
  }
  // An e-mail Word edits on Outlook 2002 and 2003 has no compose toolbar of
  // the add-in's own: the Word template's macro resumes it, also when the
  // Send came from Word.
  com::ObjectPtr inspector = ActiveInspector();
  if (inspector && IsWordMail(inspector)) {
    if (GetOutlookVersion() != "9") {
      RunWordMacro(kResumeMacro, "");
      return;
    }
    if (wordMacroOnOldOutlook)
      return;
  }
  ExecuteResumeControl(item);
}

}  // namespace

MergeChoice AskWizardOrQuickMerge() {
  auto& form = forms::Default<preview::frmWizOrQuickMerge>();
  form.Load();
  form.Show(forms::vbModal);
  const std::string answer = form.cmdOK.Tag();
  form.Unload();
  if (answer == preview::kWizOrQuickMergeWizard)
    return MergeChoice::Wizard;
  if (answer == preview::kWizOrQuickMergeQuick)
    return MergeChoice::QuickMerge;
  return MergeChoice::None;
}

void ResumedPreviewShow(wizard::frmWizard& wizard, std::string path) {
  if (runtime::Trim(path).empty())
    return;
  if (path == wizard::kGALAddressBookDL) {
    bool blankEmail = false;
    path = Create_GALAddrBk_DL_Preview(blankEmail);
    // The page could not be written (its error was shown): nothing to show.
    if (runtime::Trim(path).empty())
      return;
  }
  runtime::DoEvents();
  wizard.wbEmailPreview.Navigate(path);
  runtime::DoEvents();
  wizard.wbEmailPreview.Refresh();
  runtime::DoEvents();
}

void ExplorerWizardClick() {
  WriteLog("ExplorerWizardClick", 0);
  AppGlobals& g = Globals();
  if (g.gWizardLoaded) {
    const int32_t answer = forms::MsgBox(
        "You are currently in the middle of an Corvane on an email.\r\n\r\n"
        "Would you like to Cancel the other corvane and start a new Corvane?",
        kYesNoInformation, NewCorvaneTitle());
    if (answer != forms::vbYes)
      return;
    UnloadWizard();
    WriteLog("ExplorerWizardClick", 1);
    if (GetOutlookVersionNumber() < 12 && !host::InspectorWrappers().empty() &&
        IsWordMail(ActiveInspector())) {
      WriteLog("ExplorerWizardClick", 2);
      if (GetOutlookVersion() != "9")
        RunWordMacro(kUnloadWizardMacro, "ExplorerWizardClick");
      WriteLog("ExplorerWizardClick", 3);
    }
  }
  g.gblnWizardInitiatedAtExplorer = true;
  auto& wizard = forms::Default<frmWizard>();
  wizard.Load();
  wizard.blnMailInspOpen = false;
  wizard.Show(forms::vbModal);
}

void MergeStartFromInspector(const com::ObjectPtr& item) {
  SaveItem(item);
  auto safe = SafeMailOf(item);
  if (IsPlaceholderOnlyRecipient(safe)) {
    PlaceholderRecipientSet(item, false);
    SetToOf(item, "");
    SaveItem(item);
  }
  MergeChoice choice = MergeChoice::Wizard;
  if (!ToOf(item).empty() && !IsPlaceholderOnlyRecipient(safe))
    choice = AskWizardOrQuickMerge();
  if (!ResolveAllEmailRecipients())
    return;
  if (choice == MergeChoice::Wizard)
    StartWizard(item);
  else if (choice == MergeChoice::QuickMerge)
    StartQuickMerge(item);
}

void ItemSendResume(const com::ObjectPtr& item, bool& cancel) {
  AppGlobals& g = Globals();
  if (!g.gWizardLoaded || !IsWizardEmail(EntryIdOf(item)))
    return;
  auto safe = SafeMailOf(item);
  safe->Save();
  if (IsPlaceholderOnlyRecipient(safe)) {
    PlaceholderRecipientSet(item, false);
    SetToOf(item, "");
    SaveItem(item);
    cancel = true;
    ResumeMerge(item, false);
    return;
  }
  auto& form = forms::Default<preview::frmMergeOrSend>();
  form.Load();
  form.Show(forms::vbModal);
  if (form.intResponse == 1) {
    PlaceholderRecipientSet(item, false);
    if (form.optContinueMerge.Value()) {
      cancel = true;
      ResumeMerge(item, true);
    } else {
      UnloadWizard();
      Globals().gWizardLoaded = false;
    }
  } else {
    cancel = true;
  }
  form.Unload();
}

void ButtonsRefresh() {
  try {
    if (GetOutlookVersionNumber() > 12) {
      if (Globals().gRibbonExplorer)
        com::CallByName(Globals().gRibbonExplorer, "Invalidate", CallKind::Method);
      return;
    }
  } catch (...) {
    return;
  }
  try {
    for (const auto& wrapper : host::ExplorerWrappers()) {
      try {
        wrapper->ResetButtonsOnToolbar();
      } catch (...) {
      }
    }
  } catch (...) {
  }
}

void MessageDeleteByID(std::string& entryID) {
  auto session = NewRDOSession();
  RDOSessionBind(*session);
  // Gone from its store for good: not moved to Deleted Items.
  session->GetMessageFromID(entryID)->Delete();
}

}  // namespace corvane::common
