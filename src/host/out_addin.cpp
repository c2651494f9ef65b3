// OutAddIn: the hold on Outlook's application object and the send event
// (see out_addin.h).
#include "host/out_addin.h"

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/merge_start.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/placeholder_recipient.h"
#include "common/trace.h"
#include "host/insp_wrap.h"
#include "host/wrapper_collections.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/conversions.h"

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
constexpr const char* kWizardEmailSendFromWord =
    "This email was created with Corvane Wizard.\r\n\r\n"
    "Sending it as it is from the Word editor while its Corvane waits is not available: the "
    "email was not sent.\r\n\r\n"
    "Please click on 'Resume Corvane' on the Corvane toolbar to continue, or close the Corvane "
    "Wizard first.";

}  // namespace

// The Word editor's send: the merge state of Outlook's main apartment is not
// fetched here (the bridge does not carry it), so this apartment cannot ask
// the main wizard to let the e-mail go. Until it can, the e-mail a merge
// waits on never goes out unmerged: one this apartment knows as the
// wizard's, or one that carries the placeholder recipient, has its Send
// cancelled with a message that says why. Any other e-mail goes out.
void OutAddIn::WordEditorItemSend(const com::ObjectPtr& item, bool& cancel) {
  common::WriteLog("OutAddIn.WordEditorItemSend");
  const common::AppGlobals& g = common::Globals();
  bool waitedOn = false;
  if (g.gWizardLoaded) {
    const std::string id =
        runtime::CStr(com::CallByName(item, "EntryID", com::CallKind::PropertyGet));
    waitedOn = common::IsWizardEmail(id);
  }
  if (!waitedOn && !common::HasPlaceholderRecipient(item))
    return;
  cancel = true;
  common::MsgBoxTop(common::IsPlaceholderOnlyRecipient(item) ? kWizardEmailSendPlaceholderOnly
                                                             : kWizardEmailSendFromWord,
                    forms::vbInformation, common::AppTitle());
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
      auto app = std::dynamic_pointer_cast<outlook::Application>(common::OutlookAppEnsure());
      auto active = app ? app->ActiveInspector() : nullptr;
      if (active && active->IsWordMail()) {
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
