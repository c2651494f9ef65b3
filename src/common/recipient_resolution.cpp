// The CC and BCC resolution check of an open e-mail.
#include "common/recipient_resolution.h"

#include <memory>
#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/safe_item_session.h"
#include "common/trace.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/conversions.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/safe_items.h"

namespace corvane::common {

namespace {

constexpr const char* kInvalidRecipients =
    "At least one of the email addresses entered in the CC and/or BCC field is invalid.\r\n\r\n"
    "Please check the email addresses and try again.";

// The active inspector of the apartment's Outlook, by name, so that a
// proxy of Outlook in Word's apartment serves as well as Outlook itself.
// Nothing when no compose or read window is open.
com::ObjectPtr ActiveInspector() {
  return com::CallByName(OutlookAppEnsure(), "ActiveInspector", com::CallKind::PropertyGet)
      .AsObject();
}

// The inspector's current item, held as a mail item: another kind of item
// raises 13. An item of another apartment is passed on as it is.
com::ObjectPtr CurrentMailItem(const com::ObjectPtr& inspector) {
  com::ObjectPtr item =
      com::CallByName(inspector, "CurrentItem", com::CallKind::PropertyGet).AsObject();
  if (!com::AsProxy(item))
    outlook::As<outlook::MailItem>(item);
  return item;
}

// True when a CC or BCC recipient is not resolved; the walk stops at the first.
bool HasUnresolvedCopyRecipient(safeitems::SafeRecipients& recipients) {
  const int32_t count = recipients.Count();
  for (int32_t i = 1; i <= count; ++i) {
    const safeitems::SafeRecipientPtr recipient = recipients.Item(i);
    const int32_t type = recipient->Type();
    if ((type == static_cast<int32_t>(outlook::OlMailRecipientType::olCC) ||
         type == static_cast<int32_t>(outlook::OlMailRecipientType::olBCC)) &&
        !recipient->Resolved())
      return true;
  }
  return false;
}

// Outlook before 2007 with Word editing the e-mail: Word has reported the
// failure itself. When the version or the editor cannot be read (no
// compose window any more), the error is reported rather than lost.
bool WordReportsItself() {
  try {
    if (GetOutlookVersionNumber() >= 12)
      return false;
    const com::Variant editor =
        com::CallByName(ActiveInspector(), "EditorType", com::CallKind::PropertyGet);
    return runtime::CLng(editor) == outlook::olEditorWord;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool ResolveAllEmailRecipients() {
  WriteLog("ResolveAllEmailRecipients");
  try {
    const com::ObjectPtr mail = CurrentMailItem(ActiveInspector());
    const auto safe = NewSafeMailItem();
    safe->SetItem(mail);
    safe->Save();
    safe->Recipients()->ResolveAll();
    if (HasUnresolvedCopyRecipient(*safe->Recipients())) {
      MsgBoxTop(kInvalidRecipients, forms::vbInformation, "Invalid Recipient(s) - " + AppTitle());
      return false;
    }
    return true;
  } catch (...) {
    const com::ComError error = CurrentError("ResolveAllEmailRecipients");
    WriteLog("ResolveAllEmailRecipients_Error", 10000);
    if (WordReportsItself())
      return false;
    if (error.Number() == com::err::kE_Fail) {
      MsgBoxTop(error.Description(), forms::vbInformation, AppTitle());
      return false;
    }
    ReportError("basGlobals.ResolveAllEmailRecipients", error);
    return false;
  }
}

}  // namespace corvane::common
