// Sending the selected e-mails of the Drafts folder: DraftsSend, the entry
// of the main window's drafts command, checks that something is selected in
// the active main window and opens the drafts dialog frmDraftSend with the
// number selected.
//
// So far the dialog is its window and the label that tells how many e-mails
// are selected; its account choice and its Send button, which do the
// sending, come with the dialog itself.
#pragma once

#include "platform/forms/basic_controls.h"
#include "platform/forms/form.h"

namespace corvane::common {

class frmDraftSend : public forms::Form {
 public:
  frmDraftSend();

  forms::Label lblxEmailSelected{*this, "lblxEmailSelected"};
};

// Nothing selected (or no main window): the information box "Please select
// the emails that you want to send first!" and no dialog. Otherwise the
// dialog, modal, with "N email(s) are ready to be sent from the Drafts
// folder." (N counts every selected item, of any kind). An error after the
// selection test is reported as "basGlobals.DraftsSend".
void DraftsSend();

}  // namespace corvane::common
