// OutAddIn: the hold on Outlook's application object and the send event
// (see out_addin.h).
#include "host/out_addin.h"

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/merge_start.h"
#include "common/outlook_version.h"
#include "common/trace.h"
#include "host/insp_wrap.h"
#include "host/wrapper_collections.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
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

void OutAddIn::objOutlook_ItemSend(const com::ObjectPtr& item, bool& cancel) {
  common::WriteLog("OutAddIn.objOutlook_ItemSend");
  try {
    if (cancel)
      return;
    if (runtime::CLng(com::CallByName(item, "Class", com::CallKind::PropertyGet)) != 43)
      return;
    // Outlook 2002 and 2003 with Word editing the e-mail: the Word editor's
    // own handling, which comes with Word as editor; nothing happens here.
    const std::string version = common::GetOutlookVersion();
    const int16_t major = common::GetOutlookVersionNumber();
    if (major < 12 && version != "9") {
      auto app = std::dynamic_pointer_cast<outlook::Application>(common::OutlookAppEnsure());
      auto active = app ? app->ActiveInspector() : nullptr;
      if (active && active->IsWordMail())
        return;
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
