// What the add-in's code running in Word's apartment (the Buttons members
// and the send event of an e-mail Word edits) does with the merge state of
// Outlook's main apartment: fetch it through the bridge, and write back the
// five values a command may have changed there.
#pragma once

#include "platform/com/object.h"

namespace corvane::host {

// Fetches the main apartment's state into this apartment's globals and
// returns the bridge object for the command's later calls. Errors (no
// bridge object) reach the caller.
com::ObjectPtr WordSideStateFetch();

// The bridge's WordEditorVariablesSet with this apartment's
// gblnWizardInitiatedAtExplorer, gWizardLoaded, gWizardLoadedOnInsptEID,
// gblnLoadFromOutlookSession_frmWizard_4Word and gblnGoogleApp.
void WordSideStateWriteBack(const com::ObjectPtr& bridge);

// After a command that may have ended the merge in this apartment: when it
// did end it and the wizard's form was held by the main apartment (fetched
// gblnLoadFromOutlookSession_frmWizard_4Word), that wizard is unloaded
// there too (it holds the workbook and the merge's choices); then the five
// values are written back. `mainHeldWizard` is the flag as fetched.
void WordSideMergeEndWriteBack(const com::ObjectPtr& bridge, bool mainHeldWizard);

}  // namespace corvane::host
