// The recipient check that guards a quick merge or a wizard run on an open
// e-mail: the e-mail is saved, all its recipients are resolved, and it is
// refused when a CC or BCC recipient stays unresolved (To recipients are
// the merge's to replace, so they are not tested).
#pragma once

#include <cstdint>

#include "platform/com/object.h"

namespace corvane::common {

// Outlook's editor type of a compose window that Word edits.
inline constexpr int32_t kEditorTypeWord = 4;

// Checks the e-mail of Outlook's active compose window (`currentItem`, its
// CurrentItem, with that window's editor type); the caller hands both in.
// True when the e-mail may go ahead. A refusal shows "At least one of the
// email addresses entered in the CC and/or BCC field is invalid." and gives
// false; an error gives false after its report (none on Outlook before 2007
// with Word as the editor, whose own message Word has shown). The e-mail
// stays saved whenever the save was reached.
bool ResolveAllEmailRecipients(const com::ObjectPtr& currentItem, int32_t editorType);

}  // namespace corvane::common
