// The recipient check that guards a quick merge or a wizard run on an open
// e-mail: the e-mail of Outlook's active compose window is saved, all its
// recipients are resolved through the safe-item library, and it is refused
// when a CC or BCC recipient stays unresolved (To recipients are the
// merge's to replace, so they are not tested).
#pragma once

namespace corvane::common {

// Checks the current item of the active inspector of the calling
// apartment's gOutlookApp (created as "Outlook.Application" on the local
// machine when empty). True when the e-mail may go ahead. A refusal shows
// "At least one of the email addresses entered in the CC and/or BCC field
// is invalid." and gives false; an error gives false after its report (none
// on Outlook before 2007 with Word as the editor, whose own message Word has
// shown). The e-mail stays saved whenever the save was reached.
bool ResolveAllEmailRecipients();

}  // namespace corvane::common
