// Buttons: the members the Word template's macros call (see buttons.h).
#include "host/buttons.h"

#include <memory>
#include <span>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/error_report.h"
#include "common/form_helpers.h"
#include "common/item_tests.h"
#include "common/merge_start.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/placeholder_recipient.h"
#include "common/recipient_resolution.h"
#include "common/safe_item_binding.h"
#include "common/trace.h"
#include "common/word_editor.h"
#include "host/insp_wrap.h"
#include "host/inspector_toolbar.h"
#include "host/mfield_command_bar.h"
#include "host/word_side_state.h"
#include "host/wrapper_collections.h"
#include "merge/frm_progress_bar.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/safeitems/safe_items.h"
#include "preview/frm_infinite_progress_bar.h"
#include "savedata/template_save.h"
#include "wizard/frm_wizard.h"
#include "wizard/wizard_state_copy.h"

namespace corvane::host {

namespace {

using com::CallKind;
using com::Variant;

constexpr int32_t kMailClass = 43;
constexpr int32_t kPostClass = 45;
constexpr int16_t kAppTitleId = 515;

com::ObjectPtr Get(const com::ObjectPtr& object, std::string_view name) {
  return com::CallByName(object, name, CallKind::PropertyGet).AsObject();
}

int32_t ClassOf(const com::ObjectPtr& item) {
  return runtime::CLng(com::CallByName(item, "Class", CallKind::PropertyGet));
}

std::string EntryIdOf(const com::ObjectPtr& item) {
  return runtime::CStr(com::CallByName(item, "EntryID", CallKind::PropertyGet));
}

void SaveItem(const com::ObjectPtr& item) {
  com::CallByName(item, "Save", CallKind::Method);
}

// The e-mail of Outlook's active compose window (gOutlookApp made first).
com::ObjectPtr ActiveMail() {
  return Get(Get(common::OutlookAppEnsure(), "ActiveInspector"), "CurrentItem");
}

std::shared_ptr<safeitems::SafeMailItem> SafeMail(const com::ObjectPtr& mail) {
  auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(
      com::CreateObject(common::kSafeMailItemProgId));
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  safe->SetItem(mail);
  return safe;
}

// Each apartment has its own application title: string 515 of the
// resource library through the handed-over reader, else the product title.
void SetAppTitle() {
  common::AppGlobals& g = common::Globals();
  std::string text;
  bool loaded = false;
  try {
    loaded = g.clsRes && g.clsRes->DLL_LoadString(kAppTitleId, text, 256);
  } catch (const com::ComError&) {
    loaded = false;
  }
  g.AppTitle = loaded && !text.empty() ? text : common::kProductTitle;
}

// This apartment's wizard, unloaded when it is loaded (an unloaded one is
// never made just to be unloaded).
void UnloadLocalWizard() {
  if (forms::HasDefault<wizard::frmWizard>() && forms::Default<wizard::frmWizard>().IsLoaded())
    forms::Default<wizard::frmWizard>().Unload();
}

// Step 9 of the wizard start: this apartment's Excel let go, its workbook
// closed.
void ReleaseExcel() {
  common::AppGlobals& g = common::Globals();
  g.gExcelApp.reset();
  if (g.SourceWorkbook) {
    com::ObjectPtr workbook = std::move(g.SourceWorkbook);
    g.SourceWorkbook.reset();
    com::CallByName(workbook, "Close", CallKind::Method);
  }
}

void ShowQuickMerge() {
  auto& progress = forms::Default<merge::frmProgressBar>();
  progress.Load();
  progress.Show(forms::vbModal);
}

// The other e-mail's field menu offers the Outlook contact fields again,
// when Word edits it on Outlook before 2007. Wrappers that name no e-mail
// (a post window) are passed over.
void ResetOtherEmailFieldMenu(const std::string& otherEntryId) {
  for (const clsInspWrapPtr& each : InspectorWrappers()) {
    const com::ObjectPtr wrapper = each;
    std::string id;
    try {
      id = runtime::CStr(com::CallByName(wrapper, "GetEntryID", CallKind::Method));
    } catch (const com::ComError&) {
      continue;
    }
    if (id.empty() || id != otherEntryId)
      continue;
    if (common::GetOutlookVersionNumber() < 12 &&
        runtime::CBool(com::CallByName(wrapper, "IsWordEditor", CallKind::Method)))
      com::CallByName(wrapper, "Set_varFieldListToFillOnInspt", CallKind::Method,
                      VectorToVariant(DefaultMFieldEntries()), false);
    return;
  }
}

// The preview page of the wizard that resumes on `mail`: the first
// recipient's preview; returns the page to show.
std::string PreparePreview(wizard::frmWizard& wiz, const com::ObjectPtr& mail) {
  wiz.cmdPreviewNavigate(0).SetEnabled(false);
  wiz.lblLargeEmailPreview.SetEnabled(true);
  std::string entryId = EntryIdOf(mail);
  bool workOnCopy = true;
  int32_t first = 1;
  bool withFieldNames = true;
  bool blankEmail = false;
  bool addressBook = wiz.optGALAddrBk.Value();
  if (addressBook) {
    com::ObjectPtr names = Get(common::Globals().SelectNamesDialog, "Recipients");
    const int32_t picked = runtime::CLng(com::CallByName(names, "Count", CallKind::PropertyGet));
    wiz.cmdPreviewNavigate(1).SetEnabled(picked >= 2);
    wiz.CopyTemplateEnterField(addressBook, entryId, workOnCopy);
    std::string path = wiz.SetItemToDisplay(first, withFieldNames, entryId, blankEmail);
    wiz.wbEmailPreview.SetTag("1");
    return path;
  }
  wiz.cmdPreviewNavigate(1).SetEnabled(wiz.m_Rs_GetRecordCount() >= 2);
  wiz.SetFilterForPreview();
  wiz.CopyTemplateEnterField(addressBook, entryId, workOnCopy);
  return wiz.SetItemToDisplay(first, withFieldNames, entryId, blankEmail);
}

}  // namespace

Buttons::Buttons() {
  Members()
      .Method("QuickCorvane", 0,
              [this](std::span<Variant>) {
                QuickCorvane();
                return Variant();
              })
      .Method("Corvane", 0,
              [this](std::span<Variant>) {
                Corvane();
                return Variant();
              })
      .Method("Update_frmWizard_fromOutlookSession", 1,
              [this](std::span<Variant> a) {
                com::ObjectPtr bridge = a[0].AsObject();
                Update_frmWizard_fromOutlookSession(bridge);
                a[0] = Variant(bridge);
                return Variant();
              })
      .Method("SaveCorvaneTemplate", 0,
              [this](std::span<Variant>) {
                SaveCorvaneTemplate();
                return Variant();
              })
      .Method("InsertMField", 1,
              [this](std::span<Variant> a) {
                std::string field = runtime::CStr(a[0]);
                InsertMField(field);
                a[0] = Variant(field);
                return Variant();
              })
      .Method("CheckMouseInBody", 1,
              [this](std::span<Variant> a) {
                bool compare = runtime::CBool(a[0]);
                const bool inBody = CheckMouseInBody(compare);
                a[0] = Variant(compare);
                return Variant(inBody);
              })
      .Method("Unload_frmWizard", 0,
              [this](std::span<Variant>) {
                Unload_frmWizard();
                return Variant();
              })
      .Method("IsLockedState", 0, [this](std::span<Variant>) { return Variant(IsLockedState()); })
      .Method("load_frmEditAddTemplatePrompt", 0,
              [this](std::span<Variant>) {
                load_frmEditAddTemplatePrompt();
                return Variant();
              })
      .Method("SendButtonClickedInWord", 2, [this](std::span<Variant> a) {
        bool cancel = runtime::CBool(a[1]);
        SendButtonClickedInWord(a[0].AsObject(), cancel);
        a[1] = Variant(cancel);
        return Variant();
      });
}

void Buttons::QuickCorvane() {
  common::WriteLog("Buttons.QuickCorvane");
  if (common::Globals().gblnLockedState)
    return;
  com::ObjectPtr bridge = WordSideStateFetch();
  SetAppTitle();
  com::ObjectPtr mail = ActiveMail();
  if (ClassOf(mail) == kPostClass) {
    forms::MsgBox(common::AppTitle() + " does not support Post Items", forms::vbInformation,
                  common::AppTitle());
    return;
  }
  if (common::ResolveAllEmailRecipients())
    ShowQuickMerge();
}

void Buttons::Corvane() {
  common::WriteLog("Buttons.Corvane");
  // The locked state ends with the member, whichever way it ends.
  struct Unlock {
    ~Unlock() { common::Globals().gblnLockedState = false; }
  } unlock;

  // 1. / 2. Only an unsent e-mail.
  com::ObjectPtr mail = ActiveMail();
  SaveItem(mail);
  const bool qualifies = ClassOf(mail) == kMailClass && !common::IsReceivedMail(mail) &&
                         common::SenderEmail(mail).empty();
  if (!qualifies) {
    common::MsgBoxTop(kUnsentOnlyText, forms::vbExclamation, kUnsentOnlyTitle);
    return;
  }

  // 3. / 4. The merge state of Outlook's main apartment.
  com::ObjectPtr bridge = WordSideStateFetch();
  SetAppTitle();
  auto safe = SafeMail(mail);

  // 5. The placeholder of a suspended merge alone in To: it goes.
  if (common::IsPlaceholderOnlyRecipient(safe)) {
    common::PlaceholderRecipientSet(mail, false);
    safe->SetTo("");
    safe->Save();
    safe.reset();
    SaveItem(mail);
    safe = SafeMail(mail);
  }

  // 6. Wizard or quick merge: asked only when To holds recipients.
  common::MergeChoice choice = common::MergeChoice::Wizard;
  if (!safe->To().empty() && !common::IsPlaceholderOnlyRecipient(safe))
    choice = common::AskWizardOrQuickMerge();

  if (choice == common::MergeChoice::Wizard) {
    if (!CorvaneWizard(mail, bridge))
      return;  // the user kept the merge waiting elsewhere, or the copy failed
  } else if (choice == common::MergeChoice::QuickMerge) {
    if (common::ResolveAllEmailRecipients()) {
      common::PlaceholderRecipientSet(mail, false);
      ShowQuickMerge();
    }
  }
  // 9. For every choice.
  ReleaseExcel();
}

bool Buttons::CorvaneWizard(const com::ObjectPtr& mail, com::ObjectPtr& bridge) {
  common::AppGlobals& g = common::Globals();
  // 7.1 No merge in progress: no wizard of an earlier one stays.
  if (!g.gWizardLoaded)
    UnloadLocalWizard();
  // 7.2
  if (!common::ResolveAllEmailRecipients())
    return true;
  g.gblnWizardInitiatedAtExplorer = false;

  std::string path;
  const std::string entryId = EntryIdOf(mail);
  if (g.gWizardLoaded && common::IsWizardEmail(entryId)) {
    // 7.4 The merge waits on this e-mail: back on the preview page.
    if (g.gblnLoadFromOutlookSession_frmWizard_4Word) {
      if (!CopyWizardState(bridge))
        return false;
    } else {
      int16_t page = wizard::kPagePreview;
      forms::Default<wizard::frmWizard>().setStep_WordEditor(page);
    }
    wizard::frmWizard& wiz = forms::Default<wizard::frmWizard>();
    wiz.optContinueSendEmail.SetValue(true);
    SaveItem(mail);
    path = PreparePreview(wiz, mail);
  } else if (g.gWizardLoaded) {
    // 7.5 A merge waits on another e-mail: given up only on Yes.
    const int32_t answer = forms::MsgBox(
        std::string("You are currently in the middle of an Corvane on a different email.") +
            "\r\n\r\n" +
            "Would you like to Cancel the other corvane and start a new one on this email?",
        forms::vbYesNo | forms::vbInformation, "Start new Corvane? -" + common::AppTitle());
    if (answer != forms::vbYes)
      return false;
    const std::string otherEntryId = g.gWizardLoadedOnInsptEID;
    UnloadLocalWizard();
    com::CallByName(bridge, "Unload_frmWizard", CallKind::Method);
    ResetOtherEmailFieldMenu(otherEntryId);
  }

  // 7.6 / 7.7 The wizard, modal over Word.
  wizard::frmWizard& wiz = forms::Default<wizard::frmWizard>();
  common::ResumedPreviewShow(wiz, path);
  wiz.blnMailInspOpen = true;
  wiz.optContinueSendEmail.SetValue(true);
  wiz.Show(forms::vbModal);
  // 7.8 What the wizard left is the main apartment's state again.
  WordSideStateWriteBack(bridge);
  return true;
}

bool Buttons::CopyWizardState(com::ObjectPtr& bridge) {
  common::AppGlobals& g = common::Globals();
  g.gblnLockedState = true;
  try {
    // Above every window while the copy runs, gone when it ends either way.
    preview::InfiniteProgressShown progress;
    Update_frmWizard_fromOutlookSession(bridge);
  } catch (...) {
    // The copy stopped half-way: no half-filled wizard stays; the main
    // apartment's wizard is left as it was.
    const com::ComError error = common::CurrentError("Buttons.Corvane");
    UnloadLocalWizard();
    g.gblnLockedState = false;
    common::ReportError("Buttons.Corvane", error);
    return false;
  }
  g.gblnLockedState = false;
  g.gblnLoadFromOutlookSession_frmWizard_4Word = false;
  return true;
}

void Buttons::Update_frmWizard_fromOutlookSession(com::ObjectPtr& objConnect) {
  common::WriteLog("Buttons.Update_frmWizard_fromOutlookSession");
  wizard::Update_frmWizard_fromOutlookSession(objConnect);
}

void Buttons::SaveCorvaneTemplate() {
  common::WriteLog("Buttons.SaveCorvaneTemplate");
  if (common::Globals().gblnLockedState)
    return;
  com::ObjectPtr bridge = WordSideStateFetch();
  SetAppTitle();
  savedata::TemplateSave();
}

void Buttons::InsertMField(std::string& strField) {
  common::WriteLog("Buttons.InsertMField");
  if (common::Globals().gblnLockedState)
    return;
  common::OutlookAppEnsure();
  const std::string field = strField;
  common::WordSelectionInsert(field);
}

bool Buttons::CheckMouseInBody(bool& Compare) {
  common::WriteLog("Buttons.CheckMouseInBody");
  runtime::DoEvents();
  auto safe = SafeMail(ActiveMail());
  safe->Save();
  if (!Compare) {
    header_ = {safe->To(), safe->CC(), safe->BCC(), safe->SentOnBehalfOfName(), safe->Subject()};
    return false;
  }
  runtime::DoEvents();
  // Any change of a header field, whichever way it sorts, means the typing
  // went there and not into the body.
  const std::array<std::string, 5> now{safe->To(), safe->CC(), safe->BCC(),
                                       safe->SentOnBehalfOfName(), safe->Subject()};
  return now == header_;
}

void Buttons::Unload_frmWizard() {
  common::WriteLog("Buttons.Unload_frmWizard");
  UnloadLocalWizard();
}

bool Buttons::IsLockedState() {
  return common::Globals().gblnLockedState;
}

void Buttons::load_frmEditAddTemplatePrompt() {
  common::WriteLog("Buttons.load_frmEditAddTemplatePrompt");
  common::TipShowFour();
}

void Buttons::SendButtonClickedInWord(const com::ObjectPtr& Item, bool& Cancel) {
  common::WriteLog("Buttons.SendButtonClickedInWord");
  common::OutlookAppEnsure();
  com::ObjectPtr bridge = WordSideStateFetch();
  const bool mainHeldWizard = common::Globals().gblnLoadFromOutlookSession_frmWizard_4Word;
  common::ItemSendResume(Item, Cancel);
  // Whatever the send decided (the merge ended, or resumed here), the main
  // apartment learns it, so a second handler of the same Send asks nothing.
  WordSideMergeEndWriteBack(bridge, mainHeldWizard);
}

}  // namespace corvane::host
