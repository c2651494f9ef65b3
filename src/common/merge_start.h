// The entry procedures that start the merge wizard and bring it back:
//
// - ExplorerWizardClick: the wizard from a main window (asks first when a
//   merge already waits on an e-mail).
// - MergeStartFromInspector: wizard or quick merge on the e-mail open in a
//   compose window; resumes the wizard on its preview page when it waits on
//   that same e-mail.
// - ItemSendResume: what Send does on the e-mail a wizard waits on.
// - ButtonsRefresh, MessageDeleteByID: small services of the same module.
//
// The placeholder recipient that marks the waiting e-mail is declared in
// placeholder_recipient.h (included here).
//
// Message boxes here are the platform's plain modal box. None of these
// procedures has an error handler of its own except ButtonsRefresh (every
// error ignored): an error reaches the caller (the ribbon or command-bar
// callback, or the send event).
//
// Where this differs from the procedures as first written: the placeholder
// is taken out of the e-mail being merged or sent (the item passed in), not
// out of whatever e-mail Outlook's active compose window shows.
#pragma once

#include <string>

#include "common/placeholder_recipient.h"
#include "platform/com/object.h"

namespace corvane::wizard {
class frmWizard;
}

namespace corvane::common {

// Starts the wizard from a main window.
void ExplorerWizardClick();

// Starts or resumes the merge on the mail item open in a compose window.
void MergeStartFromInspector(const com::ObjectPtr& item);

// The send event's part: `item` is the item being sent, `cancel` the
// event's Cancel (set to true to keep the e-mail from going out). Does
// nothing unless a wizard waits on that e-mail.
void ItemSendResume(const com::ObjectPtr& item, bool& cancel);

// The choice between the wizard and a quick merge (frmWizOrQuickMerge,
// modal): what its OK button's tag says; None when it closed without one.
enum class MergeChoice { None, Wizard, QuickMerge };
MergeChoice AskWizardOrQuickMerge();

// Shows the preview page at `path` in the resumed wizard's browser: the
// distribution-group page takes the place of "GALAddressBook_DL"; an empty
// path (or a group page that could not be written) shows nothing.
void ResumedPreviewShow(wizard::frmWizard& wizard, std::string path);

// Refreshes the add-in's commands in all main windows; errors ignored.
void ButtonsRefresh();

// Deletes the message with this entry id through a safe-item session; an
// error (no such message) reaches the caller.
void MessageDeleteByID(std::string& entryID);

}  // namespace corvane::common
