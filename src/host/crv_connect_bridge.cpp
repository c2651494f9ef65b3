// The bridge members of crvConnect (see crv_connect.h): reached by name on
// an instance that Outlook makes in its main apartment, so the globals they
// write are that apartment's.
#include "host/crv_connect.h"

#include <span>
#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "platform/runtime/conversions.h"

namespace corvane::host {

void crvConnect::RegisterBridgeMembers() {
  Members().Method("WordEditorVariablesSet", 5, [this](std::span<com::Variant> a) {
    WordEditorVariablesSet(a[0], a[1], a[2], a[3], a[4]);
    return com::Variant();
  });
}

void crvConnect::WordEditorVariablesSet(
    const com::Variant& gblnWizardInitiatedAtExplorer_1, const com::Variant& gWizardLoaded_1,
    const com::Variant& gWizardLoadedOnInsptEID_1,
    const com::Variant& gblnLoadFromOutlookSession_frmWizard_4Word_1,
    const com::Variant& gblnGoogleApp_1) {
  // Each copy that fails (a value that does not convert) is skipped.
  common::AppGlobals& g = common::Globals();
  common::ResumeNext copies("crvConnect.WordEditorVariablesSet");
  copies.Step(
      [&] { g.gblnWizardInitiatedAtExplorer = runtime::CBool(gblnWizardInitiatedAtExplorer_1); });
  copies.Step([&] { g.gWizardLoaded = runtime::CBool(gWizardLoaded_1); });
  copies.Step([&] { g.gWizardLoadedOnInsptEID = runtime::CStr(gWizardLoadedOnInsptEID_1); });
  copies.Step([&] {
    g.gblnLoadFromOutlookSession_frmWizard_4Word =
        runtime::CBool(gblnLoadFromOutlookSession_frmWizard_4Word_1);
  });
  copies.Step([&] { g.gblnGoogleApp = runtime::CBool(gblnGoogleApp_1); });
}

}  // namespace corvane::host
