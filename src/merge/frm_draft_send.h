// frmDraftSend: the modal dialog that sends the e-mails selected in the main
// window (the Drafts folder's Send command opens it through DraftsSend). The
// person chooses the account, or a mailbox to send on behalf of, and the
// folder that keeps the sent copies, and presses Send: each selected draft
// whose recipients all resolve is moved to the Outbox (unless a Google Apps
// Sync store is present), given the sent-copy folder, saved and sent, the
// bar advancing for every selected item; the count of those sent ends it.
//
// Beyond the plain walk, the dialog
// - skips items already sent or received (only drafts go out again);
// - skips a draft whose recipients could not be checked (an error while
//   resolving them is reported, and the draft stays where it is);
// - refuses "Send on Behalf of" without a mailbox name before anything is
//   sent, and stops at an on-behalf send that is refused (a mailbox that
//   gave the user no right to send in its name refuses every draft alike):
//   the refusal is reported, the drafts after it stay in Drafts, and the
//   count shows those that went out;
// - never draws the bar past its track.
#pragma once

#include <cstdint>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/text_box.h"
#include "platform/outlook/fwd.h"

namespace corvane::merge {

// The only account entry on Outlook 2000, where drafts go out with Send.
inline constexpr const char* kOutlook2000AccountEntry = "Send using Default Account";
// The colour of the filled part of the bar (blue-green-red: green).
inline constexpr uint32_t kProgressGreen = 0x00C000;

class frmDraftSend : public forms::Form {
 public:
  frmDraftSend();

  forms::Label lblxEmailSelected{*this, "lblxEmailSelected"};
  forms::Label Label2{*this, "Label2"};
  forms::ComboBox cboAccounts{*this, "cboAccounts"};
  forms::Label lblAcNameLabel{*this, "lblAcNameLabel"};
  forms::TextBox txtOtherAccName{*this, "txtOtherAccName"};
  forms::Label Label1{*this, "Label1"};
  forms::Label lblSaveSentFolder{*this, "lblSaveSentFolder"};
  forms::CommandButton cmdSend{*this, "cmdSend"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::Frame fra1progress{*this, "fra1progress"};
  forms::Label lbl1bar{*this, "lbl1bar"};
  forms::Label lbl1progressbar{*this, "lbl1progressbar"};

  // One item done: raises glngProgressCount and widens the bar to its share
  // of the selection (never past the track less 80 twips).
  void UpdateProgBar();
  // Every recipient resolves; False for no item and after an error (which
  // is reported).
  bool IsAllRecipientsResolved(const outlook::MailItemPtr& item);

 protected:
  void Form_Load() override;
  void Form_MouseMove(int32_t button, int32_t shift, float x, float y) override;

 private:
  void cboAccounts_Click();
  void cmdSend_Click();
  // The walk over the selection; `sent` counts the e-mails that went out.
  void SendSelection(int32_t& sent);
  // Sends one draft by the account choice; false when it did not go out.
  // A refused send on behalf of another mailbox sets `stop`.
  bool SendByChoice(const outlook::MailItemPtr& mail, bool& stop);

  // The items selected when sending started: the bar's 100 %.
  int32_t selectionCount_ = 0;
};

}  // namespace corvane::merge
