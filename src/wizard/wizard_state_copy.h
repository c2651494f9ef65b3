// The wizard's state copied into Word's apartment: when a wizard started
// from Outlook's main window waits, hidden, while its e-mail is edited in
// Word, the merge resumed from Word goes on in a new wizard of Word's
// apartment, built here from the main apartment's one.
#pragma once

#include "platform/com/object.h"

namespace corvane::wizard {

// Loads this apartment's wizard and copies into it, control by control, the
// choices of the wizard that the bridge object `objConnect` hands over
// (reached by name, each read carried out in its apartment): the source
// kind with its public-folders box or file path, the source list, the
// filter and case objects (the same objects), the file source reopened
// here with its column map, the e-mail, name and company fields, the
// _4Word state of this apartment, the grid options, labels and category
// controls; then moves it to the preview page (not shown) and closes the
// main apartment's wizard, the merge staying in progress there. Window
// messages are let run between the steps. Nothing happens when the bridge
// hands over no wizard. An error stops the copy where it happened and
// reaches the caller; the main apartment's wizard is then left as it was.
void Update_frmWizard_fromOutlookSession(com::ObjectPtr& objConnect);

}  // namespace corvane::wizard
