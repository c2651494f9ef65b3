// frmWizard::MailsAddTo: every ticked row's recipient into one address line
// of the composed e-mail. No command calls it.
#include <memory>
#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/message_box.h"
#include "common/outlook_version.h"
#include "common/safe_item_binding.h"
#include "common/trace.h"
#include "merge/mails_make.h"
#include "merge/merge_pieces.h"
#include "platform/ado/recordset.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/safe_items.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr const char* kMailsAddTo = "frmWizard.MailsAddTo";

}  // namespace

// intToField picks the address line: 1 for To, 2 for CC, 3 for BCC. Another number leaves all
// three as they are, though the e-mail is still fetched, saved and perhaps shown.
void frmWizard::MailsAddTo(int16_t intToField, bool boolMsg) {
  common::WriteLog("MailsAddTo");
  (void)boolMsg;
  try {
    auto app = outlook::As<outlook::Application>(common::OutlookAppEnsure());
    if (!app)
      throw com::ComError(com::err::kObjectVariableNotSet);
    outlook::OutlookItemPtr source;
    // The e-mail is the one in the open window, a new one for list entry 0, or the template at the
    // list index itself: entry 1 takes element 1 of TemplateEntryIDs.
    if (blnMailInspOpen || !common::Globals().gblnWizardInitiatedAtExplorer) {
      source = app->ActiveInspector()->CurrentItem();
    } else if (lstTemplates.ListIndex() == 0) {
      source = app->CreateItem(outlook::OlItemType::olMailItem);
      source->Save();
    } else {
      const int32_t choice = lstTemplates.ListIndex();
      // With nothing selected ListIndex is -1, which lands here and is refused before the cast to
      // size_t would turn it into a huge index.
      if (choice < 0 || static_cast<size_t>(choice) >= TemplateEntryIDs.size())
        throw com::ComError(com::err::kSubscriptOutOfRange);
      source =
          app->GetNamespace("MAPI")->GetItemFromID(TemplateEntryIDs[static_cast<size_t>(choice)]);
    }
    auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(
        com::CreateObject(common::kSafeMailItemProgId));
    if (!safe)
      throw com::ComError(com::err::kTypeMismatch);
    safe->SetItem(source);
    safe->Save();
    // The filter comes first because RecordCount and the positions then cover the ticked rows
    // alone, numbered from 1. RowText reads whichever row the position was last set to.
    m_Rs->SetFilter("Orvath_CRV_Ticked='True'");
    // Each address passes the address test and goes in as one recipient
    // text, so no value can add recipients of its own.
    std::string line;
    const int32_t count = m_Rs->RecordCount();
    for (int32_t i = 1; i <= count; ++i) {
      m_Rs->SetAbsolutePosition(i);
      const std::string email = merge::RowText(*this, cboEmail.Text());
      if (!merge::IsUsableAddress(email))
        continue;
      // Each recipient brings its own leading separator, so two rows give ";A;B", which can go
      // straight behind the recipients already on the line.
      line += ";" + merge::MergeRecipientText(EMailDisplayGet(), runtime::Trim(email));
    }
    auto mail = outlook::As<outlook::MailItem>(source);
    if (mail) {
      switch (intToField) {
        case 1:
          mail->SetTo(mail->To() + line);
          break;
        case 2:
          mail->SetCC(mail->CC() + line);
          break;
        case 3:
          mail->SetBCC(mail->BCC() + line);
          break;
        default:
          break;
      }
    }
    // The exact opposite of the first test above: an e-mail taken from an open window is already
    // on screen, so only a new one or a template is displayed.
    if (!blnMailInspOpen && common::Globals().gblnWizardInitiatedAtExplorer) {
      Hide();
      source->Display();
    }
    common::RedemptionCleanup();
  } catch (...) {
    common::ReportError(kMailsAddTo, common::CurrentError(kMailsAddTo));
  }
}

}  // namespace corvane::wizard
