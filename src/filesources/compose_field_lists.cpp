// frmWizard::SetFieldNamesOnInspector (see compose_field_lists.h).
#include "filesources/compose_field_lists.h"

#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/item_tests.h"
#include "common/outlook_version.h"
#include "host/insp_wrap.h"
#include "host/wrapper_collections.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/outlook/item.h"
#include "platform/outlook/windows.h"
#include "wizard/frm_wizard.h"

namespace corvane::filesources {

namespace {

constexpr const char* kConnectProgId = "Corvane.crvConnect";

// The wizard's state written into Outlook's main apartment: a connection
// object made by Outlook lives there, and its bridge member writes that
// apartment's globals (from Outlook's own apartment it writes them onto
// themselves).
void WizardStateToMainApartment() {
  common::AppGlobals& g = common::Globals();
  com::ObjectPtr bridge = com::CallByName(common::OutlookAppEnsure(), "CreateObject",
                                          com::CallKind::Method, std::string(kConnectProgId))
                              .AsObject();
  com::Variant initiatedAtExplorer(g.gblnWizardInitiatedAtExplorer);
  com::Variant loaded(g.gWizardLoaded);
  com::Variant entryId(g.gWizardLoadedOnInsptEID);
  com::Variant loadFromOutlookSession(g.gblnLoadFromOutlookSession_frmWizard_4Word);
  com::Variant googleApp(g.gblnGoogleApp);
  com::CallByName(bridge, "WordEditorVariablesSet", com::CallKind::Method, initiatedAtExplorer,
                  loaded, entryId, loadFromOutlookSession, googleApp);
}

}  // namespace

MFieldRebuild WizardEmailRebuild(bool wordEditor, bool fileSource, bool updateOnCancel) {
  if (wordEditor) {
    if (fileSource && !updateOnCancel)
      return {MFieldList::FieldList, true, false};
    return {MFieldList::OutlookFieldNames, fileSource, updateOnCancel};
  }
  if (updateOnCancel)
    return {MFieldList::OutlookFieldNames, false, true};
  return {MFieldList::None, false, false};
}

}  // namespace corvane::filesources

namespace corvane::wizard {
namespace {

// The window's item, or nothing when the item it showed has been moved or
// deleted: such an item still gives its class and fails every other
// reading, so the sent and received tests alone would take it for an
// unsent e-mail.
com::ObjectPtr LiveItemOf(outlook::Inspector& inspector) {
  try {
    outlook::OutlookItemPtr item = inspector.CurrentItem();
    if (item)
      (void)item->EntryID();
    return com::ObjectPtr(item);
  } catch (const com::ComError&) {
    return nullptr;
  }
}

}  // namespace

void frmWizard::SetFieldNamesOnInspector(bool blnUpdateOnCancel, bool blnUpdateWhenMergeDone) {
  common::ReportErrors("frmWizard.SetFieldNamesOnInspector", [&] {
    common::AppGlobals& g = common::Globals();
    const int16_t major = common::GetOutlookVersionNumber();
    if (major >= 12) {
      if (major >= 14 && g.gRibbonExplorer)
        com::CallByName(g.gRibbonExplorer, "Invalidate", com::CallKind::Method);
      return;
    }

    filesources::WizardStateToMainApartment();
    const bool fileSource = IsFileSourceSelected();
    // The wizard's e-mail is the one of the entry id it held when the
    // hand-over began: clearing the id below must not make every e-mail
    // that was never saved (no entry id) pass for it, nor may a wizard
    // started from a main window (no e-mail, id "") claim those.
    const std::string wizardEntryId = g.gWizardLoadedOnInsptEID;
    for (const host::clsInspWrapPtr& wrapper : host::InspectorWrappers()) {
      const outlook::InspectorPtr inspector = wrapper->Inspector();
      if (!inspector)
        throw com::ComError(com::err::kObjectVariableNotSet);
      // A window whose e-mail was moved away (the end-of-merge dialog's
      // "Close and Delete" or "Save as Template") no longer shows an unsent
      // e-mail: it is passed over like any other item.
      if (!common::IsUnsentMailItem(LiveItemOf(*inspector)))
        continue;
      const bool wordEditor = wrapper->IsWordEditor();
      const bool wizardsEmail = !wizardEntryId.empty() && wrapper->GetEntryID() == wizardEntryId;
      if (!wizardsEmail) {
        if (blnUpdateWhenMergeDone && wordEditor)
          wrapper->SetMFieldValues(varOutlookFieldNames, fileSource, blnUpdateOnCancel);
        continue;
      }
      if (wordEditor)
        wrapper->Set_varFieldListToFillOnInspt(fileSource ? varFieldList : varOutlookFieldNames,
                                               fileSource);
      if (blnUpdateOnCancel)
        g.gWizardLoadedOnInsptEID.clear();
      filesources::WizardStateToMainApartment();
      const filesources::MFieldRebuild rebuild =
          filesources::WizardEmailRebuild(wordEditor, fileSource, blnUpdateOnCancel);
      com::Variant list;
      if (rebuild.list == filesources::MFieldList::FieldList)
        list = varFieldList;
      else if (rebuild.list == filesources::MFieldList::OutlookFieldNames)
        list = varOutlookFieldNames;
      wrapper->SetMFieldValues(list, rebuild.externalFileSource, rebuild.updateOnCancel);
    }
  });
}

}  // namespace corvane::wizard
