// The Word side's fetch and write-back of the merge state (see
// word_side_state.h).
#include "host/word_side_state.h"

#include "common/app_globals.h"
#include "host/crv_connect.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"

namespace corvane::host {

com::ObjectPtr WordSideStateFetch() {
  return BridgeStateFetch();
}

void WordSideStateWriteBack(const com::ObjectPtr& bridge) {
  const common::AppGlobals& g = common::Globals();
  com::Variant initiatedAtExplorer(g.gblnWizardInitiatedAtExplorer);
  com::Variant wizardLoaded(g.gWizardLoaded);
  com::Variant wizardEmail(g.gWizardLoadedOnInsptEID);
  com::Variant loadFromOutlook(g.gblnLoadFromOutlookSession_frmWizard_4Word);
  com::Variant googleApp(g.gblnGoogleApp);
  com::CallByName(bridge, "WordEditorVariablesSet", com::CallKind::Method, initiatedAtExplorer,
                  wizardLoaded, wizardEmail, loadFromOutlook, googleApp);
}

void WordSideMergeEndWriteBack(const com::ObjectPtr& bridge, bool mainHeldWizard) {
  if (mainHeldWizard && !common::Globals().gWizardLoaded) {
    com::CallByName(bridge, "Unload_frmWizard", com::CallKind::Method);
    // The wizard of the main apartment is gone with the merge.
    common::Globals().gblnLoadFromOutlookSession_frmWizard_4Word = false;
  }
  WordSideStateWriteBack(bridge);
}

}  // namespace corvane::host
