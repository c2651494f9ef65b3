// frmMergeOrSend: its design, its load step and its two buttons.
#include "preview/frm_merge_or_send.h"

namespace corvane::preview {

// Asks whether to resume the merge or send the e-mail as it is. Both buttons store their answer
// before hiding instead of unloading, so the caller can still read the answer and the options
// afterwards.
frmMergeOrSend::frmMergeOrSend() : forms::Form("frmMergeOrSend") {
  SetCaption("Corvane or Send?");
  Label1.SetCaption(
      "You clicked Send on an email which was originally created using the Corvane for Outlook "
      "Wizard.");
  Label2.SetCaption("What would you like to do?");
  optContinueMerge.SetCaption("Continue with the Corvane Wizard to send the email");
  optContinueMerge.SetValue(true);
  optSendOnly.SetCaption("Just send the email as it is (without using Corvane)");
  cmdOK.SetCaption("&OK");
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.SetCancel(true);

  cmdOK.OnClick = [this] {
    intResponse = 1;
    Hide();
  };
  cmdCancel.OnClick = [this] {
    intResponse = 2;
    Hide();
  };
}

void frmMergeOrSend::Form_Load() {
  // Clears an answer left from an earlier load of the same object.
  intResponse = 0;
}

}  // namespace corvane::preview
