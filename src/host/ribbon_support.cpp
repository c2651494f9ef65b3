// The shared pieces of the ribbon callbacks.
#include "host/ribbon_support.h"

#include "common/app_globals.h"
#include "host/wrapper_collections.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/item.h"
#include "platform/runtime/conversions.h"

namespace corvane::host {

com::ObjectPtr RibbonControlContext(const com::ObjectPtr& control) {
  com::Variant context = com::CallByName(control, "Context", com::CallKind::PropertyGet);
  return context.AsObject();
}

std::string RibbonControlTag(const com::ObjectPtr& control) {
  return runtime::CStr(com::CallByName(control, "Tag", com::CallKind::PropertyGet));
}

clsInspWrapPtr FindOutlookInspector(const com::ObjectPtr& window) {
  // Every wrapper is looked at (the last match wins). Each is compared by
  // the object it holds rather than looked up again by its key: a key read
  // back through the wrapper's 16-bit Key could name another entry once the
  // counter has passed 32767, and the entry itself is the wrapper the key
  // would find.
  clsInspWrapPtr found;
  if (!window)
    return found;
  for (const clsInspWrapPtr& wrapper : InspectorWrappers()) {
    if (!wrapper)
      continue;
    outlook::InspectorPtr inspector = wrapper->Inspector();
    if (inspector && static_cast<const com::Object*>(inspector.get()) == window.get())
      found = wrapper;
  }
  return found;
}

outlook::OutlookItemPtr WrapperWindowItem(const clsInspWrap& wrapper) {
  outlook::InspectorPtr inspector = wrapper.Inspector();
  if (!inspector)
    throw com::ComError(91);
  return inspector->CurrentItem();
}

bool IsWizardWaitingOn(const clsInspWrap& wrapper) {
  const common::AppGlobals& g = common::Globals();
  if (!g.gWizardLoaded)
    return false;
  outlook::OutlookItemPtr item = WrapperWindowItem(wrapper);
  if (!item)
    throw com::ComError(91);
  return common::IsWizardEmail(item->EntryID());
}

void MailNotSupportedMessage(MailNotSupported what) {
  const std::string& title = common::AppTitle();
  const char* action = what == MailNotSupported::Sending ? " only supports sending e-mails"
                                                         : " only supports saving templates";
  forms::MsgBox(title + action + " directly from Outlook.", forms::vbInformation,
                "Mail not supported - " + title);
}

}  // namespace corvane::host
