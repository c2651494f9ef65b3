// The sending controls of page 9: locked while the merge runs, the
// account-name box for sending on behalf of another mailbox, and three
// procedures that no control calls.
#include "wizard/frm_wizard.h"

#include "merge/send_using_pref_acct.h"

namespace corvane::wizard {

void frmWizard::SendingEmailMode(bool blnStatus) {
  const bool open = !blnStatus;
  cboAccounts.SetEnabled(open);
  txtOtherAccName.SetEnabled(open);
  lblSaveSentFolder.SetEnabled(open);
  cmdNav(kNavBack).SetEnabled(open);
  cmdNav(kNavFinish).SetEnabled(open);
  optSendNSave.SetEnabled(open);
  optNotSendNDraft.SetEnabled(open);
  // The sent-copy folder means something only when the e-mails are sent.
  lblSaveSentFolder.SetEnabled(open && optSendNSave.Value());
}

void frmWizard::cboAccounts_Click() {
  const bool onBehalf = cboAccounts.Text() == merge::kSendOnBehalfEntry;
  lblAcNameLabel.SetVisible(onBehalf);
  txtOtherAccName.SetVisible(onBehalf);
  if (onBehalf && IsShown() && txtOtherAccName.Enabled())
    txtOtherAccName.SetFocus();
}

void frmWizard::DisableSaveOutboxDraft(bool value) {
  Label40.SetEnabled(value);
}

void frmWizard::AccountsListEnable() {
  txtOtherAccName.SetEnabled(false);
  cboAccounts.SetEnabled(true);
}

void frmWizard::OtherAccountEnable() {
  txtOtherAccName.SetEnabled(true);
  cboAccounts.SetEnabled(false);
}

}  // namespace corvane::wizard
