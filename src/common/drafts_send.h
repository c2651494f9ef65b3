// Sending the selected e-mails of the Drafts folder: DraftsSend, the entry
// of the main window's drafts command, checks that something is selected in
// the active main window and opens the drafts dialog frmDraftSend (the merge
// engine's) with the number selected; the dialog does the sending.
#pragma once

namespace corvane::common {

// Nothing selected (or no main window): the information box "Please select
// the emails that you want to send first!" and no dialog. Otherwise the
// dialog, modal, with "N email(s) are ready to be sent from the Drafts
// folder." (N counts every selected item, of any kind). An error after the
// selection test is reported as "basGlobals.DraftsSend".
void DraftsSend();

}  // namespace corvane::common
