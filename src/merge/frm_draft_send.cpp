// frmDraftSend: its design, the account choice and the sending of the
// selected drafts.
#include "merge/frm_draft_send.h"

#include <algorithm>
#include <string>

#include "common/accts_list_fill.h"
#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "common/trace.h"
#include "merge/frm_sent_save.h"
#include "merge/mapi_namespace.h"
#include "merge/send_using_pref_acct.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"

namespace corvane::merge {

namespace {

constexpr const char* kSendClick = "frmDraftSend.cmdSend_Click";
// What the bar leaves of its track at the right.
constexpr int32_t kBarMargin = 80;

bool IsOutlook2000() {
  return common::GetOutlookVersion() == "9";
}

// The folder named by a sent-copy link's tag (EntryID "," StoreID), or
// nullptr when the tag is empty or the folder cannot be opened.
outlook::FolderPtr SentCopyFolder(const std::string& tag, const outlook::NameSpacePtr& ns) {
  const std::string trimmed = runtime::Trim(tag);
  if (trimmed.empty())
    return nullptr;
  const size_t comma = trimmed.find(',');
  const std::string entryId = trimmed.substr(0, comma);
  const std::string storeId = comma == std::string::npos ? "" : trimmed.substr(comma + 1);
  try {
    return ns->GetFolderFromID(entryId, storeId);
  } catch (...) {
    return nullptr;
  }
}

// The selected item as a mail item, or nullptr for any other kind.
outlook::MailItemPtr AsMailItem(const com::ObjectPtr& object) {
  auto item = std::dynamic_pointer_cast<outlook::OutlookItem>(object);
  if (!item || item->Class() != outlook::OlObjectClass::olMail)
    return nullptr;
  return std::dynamic_pointer_cast<outlook::MailItem>(object);
}

}  // namespace

frmDraftSend::frmDraftSend() : forms::Form("frmDraftSend") {
  SetCaption("Send from Drafts Folder - Corvane for Outlook");
  SetWidth(6000);
  SetHeight(4200);
  lblxEmailSelected.SetCaption("x email(s) are ready to be sent from the Drafts folder.");
  lblxEmailSelected.Move(120, 120, 5640, 255);
  Label2.SetCaption("Which email account would you like to use to send the email(s)?");
  Label2.Move(120, 480, 5640, 255);
  cboAccounts.SetStyle(forms::vbComboDropDownList);
  cboAccounts.Move(120, 780, 5640, 315);
  lblAcNameLabel.SetCaption("Account Name:");
  lblAcNameLabel.Move(120, 1200, 1200, 255);
  lblAcNameLabel.SetVisible(false);
  txtOtherAccName.SetText("");
  txtOtherAccName.Move(1380, 1170, 4380, 315);
  txtOtherAccName.SetVisible(false);
  Label1.SetCaption("Save sent email(s) in:");
  Label1.Move(120, 1620, 1800, 255);
  SentFolderLinkDesign(lblSaveSentFolder);
  lblSaveSentFolder.Move(1980, 1620, 3000, 255);
  cmdSend.SetCaption("&Send");
  cmdSend.SetDefault(true);
  cmdSend.Move(3180, 3120, 1215, 375);
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(4545, 3120, 1215, 375);
  fra1progress.SetCaption("");
  fra1progress.Move(120, 2040, 5640, 900);
  fra1progress.SetVisible(false);
  lbl1bar.SetCaption("");
  lbl1bar.Move(120, 360, 5400, 255);
  lbl1bar.SetVisible(false);
  lbl1bar.SetContainer(&fra1progress);
  lbl1progressbar.SetCaption("");
  lbl1progressbar.Move(160, 400, 0, 175);
  lbl1progressbar.SetBackColor(kProgressGreen);
  lbl1progressbar.SetContainer(&fra1progress);

  cboAccounts.OnClick = [this] { cboAccounts_Click(); };
  cmdSend.OnClick = [this] { cmdSend_Click(); };
  cmdCancel.OnClick = [this] { Unload(); };
  lblSaveSentFolder.OnClick = [this] { SentFolderLinkClick(lblSaveSentFolder); };
  lblSaveSentFolder.OnMouseMove = [this](int32_t, int32_t, float, float) {
    lblSaveSentFolder.SetForeColor(kLinkRed);
  };
}

void frmDraftSend::Form_Load() {
  common::WriteLog("frmDraftSend.Form_Load");
  if (!IsExchangeStorePresent())
    txtOtherAccName.SetEnabled(false);
  if (IsOutlook2000()) {
    cboAccounts.Clear();
    cboAccounts.AddItem(kOutlook2000AccountEntry);
    cboAccounts.SetListIndex(0);
    return;
  }
  common::AcctsListFill(cboAccounts);
  // The default account's entry; when the list does not name it (no account
  // was found), the entry that sends through the default account. A
  // pick-only list takes no other text.
  const std::string defaultName = GetDefaultAccountName();
  for (const std::string& wanted : {defaultName, std::string(kDefaultAccountEntry)}) {
    for (int32_t i = 0; i < cboAccounts.ListCount(); ++i) {
      if (!wanted.empty() && cboAccounts.List(i) == wanted) {
        cboAccounts.SetListIndex(i);
        return;
      }
    }
  }
}

void frmDraftSend::Form_MouseMove(int32_t, int32_t, float, float) {
  lblSaveSentFolder.SetForeColor(kLinkBlue);
}

void frmDraftSend::cboAccounts_Click() {
  const bool onBehalf = cboAccounts.Text() == kSendOnBehalfEntry;
  lblAcNameLabel.SetVisible(onBehalf);
  txtOtherAccName.SetVisible(onBehalf);
  if (onBehalf && txtOtherAccName.Enabled() && Visible())
    txtOtherAccName.SetFocus();
}

void frmDraftSend::cmdSend_Click() {
  common::WriteLog(kSendClick);
  // Sending on behalf of nobody would send in the user's own name.
  if (cboAccounts.Text() == kSendOnBehalfEntry && runtime::Trim(txtOtherAccName.Text()).empty()) {
    forms::MsgBox("Please enter the name of the mailbox on whose behalf the emails are to be sent.",
                  forms::vbInformation, "No account name - " + common::AppTitle());
    if (txtOtherAccName.Enabled() && txtOtherAccName.IsEffectivelyVisible())
      txtOtherAccName.SetFocus();
    return;
  }
  int32_t sent = 0;
  if (common::ReportErrors(kSendClick, [&] { SendSelection(sent); }))
    forms::MsgBox(std::to_string(sent) + " emails were sent out.", forms::vbInformation,
                  "Sent Emails - " + common::AppTitle());
  SetMousePointer(forms::vbDefault);
  fra1progress.SetVisible(false);
  Unload();
}

void frmDraftSend::SendSelection(int32_t& sent) {
  fra1progress.SetVisible(true);
  lbl1progressbar.SetWidth(0);
  common::Globals().glngProgressCount = 0;
  outlook::ExplorerPtr explorer = OutlookApplication()->ActiveExplorer();
  if (!explorer)
    throw com::ComError(com::err::kObjectVariableNotSet);
  outlook::SelectionPtr selection = explorer->Selection();
  if (!selection)
    throw com::ComError(com::err::kObjectVariableNotSet);
  selectionCount_ = selection->Count();
  SetMousePointer(forms::vbHourglass);
  sent = 0;

  outlook::NameSpacePtr ns = MapiNamespace();
  outlook::FolderPtr outbox = ns->GetDefaultFolder(outlook::OlDefaultFolders::olFolderOutbox);
  outlook::FolderPtr sentCopies = SentCopyFolder(lblSaveSentFolder.Tag(), ns);

  const int32_t count = selectionCount_;
  for (int32_t i = 1; i <= count; ++i) {
    outlook::MailItemPtr mail = AsMailItem(selection->Item(i));
    // Only drafts with recipients that all resolve; a message already sent
    // or received is never sent again.
    bool ready = mail && !mail->Sent() && mail->Recipients()->Count() > 0;
    if (ready) {
      mail->Recipients()->ResolveAll();
      ready = IsAllRecipientsResolved(mail);
    }
    if (ready) {
      if (!common::Globals().gblnGoogleApp)
        mail = outlook::As<outlook::MailItem>(mail->Move(outbox));
      runtime::DoEvents();
      if (sentCopies)
        mail->SetSaveSentMessageFolder(sentCopies);
      mail->Save();
      bool stop = false;
      if (SendByChoice(mail, stop))
        ++sent;
      if (stop)
        return;
    }
    UpdateProgBar();
  }
}

bool frmDraftSend::SendByChoice(const outlook::MailItemPtr& mail, bool& stop) {
  const std::string choice = cboAccounts.Text();
  if (choice != kSendOnBehalfEntry) {
    if (!IsOutlook2000())
      return SendMailUsingAccount(mail, choice, "");
    mail->Send();
    return true;
  }
  mail->SetSentOnBehalfOfName(runtime::Trim(txtOtherAccName.Text()));
  try {
    mail->Send();
    return true;
  } catch (const com::ComError& error) {
    // Refused (as when the mailbox gave the user no right to send in its
    // name): the same name would be refused for every draft after it, so
    // the walk ends here and the count tells what went out.
    common::ReportError(kSendClick, error);
    stop = true;
    return false;
  }
}

void frmDraftSend::UpdateProgBar() {
  int32_t& done = common::Globals().glngProgressCount;
  ++done;
  if (selectionCount_ <= 0)
    return;
  const int32_t track = std::max(0, lbl1bar.Width() - kBarMargin);
  const double share = std::min(1.0, static_cast<double>(done) / selectionCount_);
  lbl1progressbar.SetWidth(static_cast<int32_t>(share * track));
}

bool frmDraftSend::IsAllRecipientsResolved(const outlook::MailItemPtr& item) {
  common::WriteLog("frmDraftSend.IsAllRecipientsResolved");
  if (!item)
    return false;
  bool resolved = true;
  // A recipient that could not be checked counts as not resolved, so the
  // draft is not sent.
  if (!common::ReportErrors("frmDraftSend.IsAllRecipientsResolved", [&] {
        outlook::RecipientsPtr recipients = item->Recipients();
        const int32_t count = recipients->Count();
        for (int32_t i = 1; i <= count && resolved; ++i) {
          outlook::RecipientPtr recipient = recipients->Item(i);
          recipient->Resolve();
          resolved = recipient->Resolved();
        }
      }))
    return false;
  return resolved;
}

}  // namespace corvane::merge
