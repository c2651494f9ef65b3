// OutAddIn: the hold on Outlook's application object and the send event
// (see out_addin.h).
#include "host/out_addin.h"

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/merge_start.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/placeholder_recipient.h"
#include "common/safe_item_binding.h"
#include "common/trace.h"
#include "host/insp_wrap.h"
#include "host/word_side_state.h"
#include "host/wrapper_collections.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/conversions.h"
#include "platform/safeitems/safe_items.h"
#include "wizard/frm_wizard.h"

namespace corvane::host {

OutAddIn::OutAddIn() = default;

OutAddIn::~OutAddIn() = default;

void OutAddIn::InitHandler(const com::ObjectPtr& application, const std::string& progId) {
  common::WriteLog("OutAddIn.InitHandler");
  objOutlook = application;
  sendHook_.Disconnect();
  auto app = std::dynamic_pointer_cast<outlook::Application>(application);
  if (app) {
    sendHook_ = app->ItemSend().Connect(
        [this](const com::ObjectPtr& item, bool& cancel) { objOutlook_ItemSend(item, cancel); });
  }
  common::Globals().gOutlookApp = application;
  m_strProgID = progId;
  if (!app)
    throw com::ComError(91, "Object variable or With block variable not set",
                        "OutAddIn.InitHandler");
  objNS = app->GetNamespace("MAPI");
  m_blnInitialized = true;
}

void OutAddIn::UnInitHandler() {
  common::WriteLog("OutAddIn.UnInitHandler");
  common::AppGlobals& g = common::Globals();
  objNS.reset();
  g.gOutlookApp.reset();
  sendHook_.Disconnect();
  objOutlook.reset();
  g.gExcelApp.reset();
  ReleaseExplWraps();
  RemoveWrappedInspector();
  ReleaseInspWraps();
  m_blnInitialized = false;
}

void OutAddIn::RemoveWrappedInspector() {
  common::WriteLog("OutAddIn.RemoveWrappedInspector");
  for (const auto& [key, wrapper] : InspWraps().Snapshot()) {
    try {
      KillInsp(std::stoll(key), wrapper);
    } catch (...) {
    }
  }
}

namespace {

constexpr const char* kWizardEmailSendPlaceholderOnly =
    "This email was created with Corvane Wizard.\r\n\r\n"
    "Please click on 'Resume Corvane' on the Corvane toolbar to continue.";
constexpr const char* kWizardEmailSendAsItIs =
    "You clicked Send on an email which was originally created using the Corvane for Outlook "
    "Wizard.\r\n\r\n"
    "Would you like to send the email as it is (without using Corvane)?\r\n\r\n"
    "If you want to continue with the Corvane Wizard, Click No and click 'Resume Corvane' on the "
    "Corvane toolbar.";
constexpr const char* kWizardEmailSendAsItIsTitle = "Corvane or Send?";

com::ObjectPtr ActiveInspectorOf(const com::ObjectPtr& application) {
  return com::CallByName(application, "ActiveInspector", com::CallKind::PropertyGet).AsObject();
}

}  // namespace

// The Word editor's send: it runs in Word's apartment, whose globals are
// fetched from Outlook's main apartment first. Whatever it decides is
// written back there, so the merge ends (or goes on waiting) in both
// apartments, and a second handler of the same Send asks nothing more.
void OutAddIn::WordEditorItemSend(const com::ObjectPtr& item, bool& cancel) {
  common::WriteLog("OutAddIn.WordEditorItemSend");
  com::ObjectPtr bridge = WordSideStateFetch();
  common::AppGlobals& g = common::Globals();
  const std::string id =
      runtime::CStr(com::CallByName(item, "EntryID", com::CallKind::PropertyGet));
  if (!g.gWizardLoaded || !common::IsWizardEmail(id))
    return;
  const bool mainHeldWizard = g.gblnLoadFromOutlookSession_frmWizard_4Word;
  com::ObjectPtr current = com::CallByName(ActiveInspectorOf(common::OutlookAppEnsure()),
                                           "CurrentItem", com::CallKind::PropertyGet)
                               .AsObject();
  com::CallByName(current, "Save", com::CallKind::Method);
  auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(
      com::CreateObject(common::kSafeMailItemProgId));
  if (!safe)
    throw com::ComError(com::err::kTypeMismatch);
  safe->SetItem(current);
  if (common::IsPlaceholderOnlyRecipient(safe)) {
    cancel = true;
    common::MsgBoxTop(kWizardEmailSendPlaceholderOnly, forms::vbInformation, common::AppTitle());
  } else if (common::MsgBoxTop(kWizardEmailSendAsItIs, forms::vbYesNo | forms::vbQuestion,
                               kWizardEmailSendAsItIsTitle) == forms::vbYes) {
    common::PlaceholderRecipientSet(current, false);
    if (forms::HasDefault<wizard::frmWizard>() && forms::Default<wizard::frmWizard>().IsLoaded())
      forms::Default<wizard::frmWizard>().Unload();
    g.gWizardLoaded = false;
  } else {
    cancel = true;
  }
  safe.reset();
  WordSideMergeEndWriteBack(bridge, mainHeldWizard);
}

void OutAddIn::objOutlook_ItemSend(const com::ObjectPtr& item, bool& cancel) {
  common::WriteLog("OutAddIn.objOutlook_ItemSend");
  try {
    if (cancel)
      return;
    if (runtime::CLng(com::CallByName(item, "Class", com::CallKind::PropertyGet)) != 43)
      return;
    // Outlook 2002 and 2003 with Word editing the e-mail: the Word editor's
    // own branch.
    const std::string version = common::GetOutlookVersion();
    const int16_t major = common::GetOutlookVersionNumber();
    if (major < 12 && version != "9") {
      // By name: in Word's apartment Outlook is reached through a proxy.
      com::ObjectPtr active = ActiveInspectorOf(common::OutlookAppEnsure());
      if (active &&
          runtime::CBool(com::CallByName(active, "IsWordMail", com::CallKind::PropertyGet))) {
        WordEditorItemSend(item, cancel);
        return;
      }
    }
    common::ItemSendResume(item, cancel);
  } catch (...) {
    const com::ComError error = common::CurrentError("OutAddIn.objOutlook_ItemSend");
    // The e-mail a wizard waits on must not go out unmerged (raw field
    // markers, the placeholder recipient): its Send is stopped and the
    // error reported. Any other item keeps the Cancel it had.
    const common::AppGlobals& g = common::Globals();
    if (!g.gWizardLoaded)
      return;
    bool waitedOn = true;  // an id that cannot be read counts as the waited-on e-mail
    try {
      const std::string id =
          runtime::CStr(com::CallByName(item, "EntryID", com::CallKind::PropertyGet));
      waitedOn = common::IsWizardEmail(id);
    } catch (...) {
    }
    if (!waitedOn)
      return;
    cancel = true;
    try {
      common::ReportError("OutAddIn.objOutlook_ItemSend", error);
    } catch (...) {
    }
  }
}

}  // namespace corvane::host
