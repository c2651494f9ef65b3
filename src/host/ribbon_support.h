// What every ribbon callback of the add-in shares: reading the control Office
// hands over (its Context, the window it sits in, and its Tag), the lookup
// of a compose window's wrapper, the resume condition of an open e-mail, and
// the information box shown when a command reaches a window the add-in did
// not wrap.
#pragma once

#include <string>

#include "host/insp_wrap.h"
#include "platform/com/object.h"
#include "platform/outlook/fwd.h"

namespace corvane::host {

// The control's Context (the Inspector or Explorer showing the ribbon) and
// its Tag, read by name as Office's IRibbonControl offers them.
com::ObjectPtr RibbonControlContext(const com::ObjectPtr& control);
std::string RibbonControlTag(const com::ObjectPtr& control);

// The wrapper in g_colInspWrap whose Inspector is `window`, or nullptr. The
// walk goes over the whole collection in order; the last match wins.
clsInspWrapPtr FindOutlookInspector(const com::ObjectPtr& window);

// The wrapper's window item (the CurrentItem of its Inspector), or nullptr.
outlook::OutlookItemPtr WrapperWindowItem(const clsInspWrap& wrapper);

// The resume condition: gWizardLoaded is True and the EntryID of the
// wrapper's window item names the wizard's e-mail (IsWizardEmail).
bool IsWizardWaitingOn(const clsInspWrap& wrapper);

enum class MailNotSupported { Sending, SavingTemplates };
// The information box "Mail not supported - " + title, with the text title
// + " only supports sending e-mails directly from Outlook." (or "... saving
// templates ..."), through the plain modal message box.
void MailNotSupportedMessage(MailNotSupported what);

}  // namespace corvane::host
