// The CC and BCC resolution check of an open e-mail.
#include "common/recipient_resolution.h"

#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/trace.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/outlook.h"

namespace corvane::common {

namespace {

constexpr const char* kInvalidRecipients =
    "At least one of the email addresses entered in the CC and/or BCC field is invalid.\r\n\r\n"
    "Please check the email addresses and try again.";

// True when a CC or BCC recipient is not resolved.
bool HasUnresolvedCopyRecipient(outlook::Recipients& recipients) {
  const int32_t count = recipients.Count();
  for (int32_t i = 1; i <= count; ++i) {
    const outlook::RecipientPtr recipient = recipients.Item(i);
    const outlook::OlMailRecipientType type = recipient->Type();
    if ((type == outlook::OlMailRecipientType::olCC ||
         type == outlook::OlMailRecipientType::olBCC) &&
        !recipient->Resolved())
      return true;
  }
  return false;
}

// Outlook before 2007 with Word editing the e-mail: Word has reported the
// failure itself. A version that cannot be read counts as a later one.
bool WordReportsItself(int32_t editorType) {
  if (editorType != kEditorTypeWord)
    return false;
  try {
    return GetOutlookVersionNumber() < 12;
  } catch (const com::ComError&) {
    return false;
  }
}

}  // namespace

bool ResolveAllEmailRecipients(const com::ObjectPtr& currentItem, int32_t editorType) {
  WriteLog("ResolveAllEmailRecipients");
  try {
    if (!currentItem)
      throw com::ComError(com::err::kObjectVariableNotSet);
    const auto mail = outlook::As<outlook::MailItem>(currentItem);
    mail->Save();
    const outlook::RecipientsPtr recipients = mail->Recipients();
    recipients->ResolveAll();
    if (HasUnresolvedCopyRecipient(*recipients)) {
      MsgBoxTop(kInvalidRecipients, forms::vbInformation, "Invalid Recipient(s) - " + AppTitle());
      return false;
    }
    return true;
  } catch (...) {
    const com::ComError error = CurrentError("ResolveAllEmailRecipients");
    WriteLog("ResolveAllEmailRecipients_Error", 10000);
    if (WordReportsItself(editorType))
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
