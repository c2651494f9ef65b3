// The step engine, pages 5 to 9: the review grid, the cases, the first
// preview and the sending pages.
#include "wizard/frm_wizard.h"

#include <string>

#include "common/app_globals.h"
#include "common/outlook_version.h"
#include "common/preview_page_files.h"
#include "legacy/object_model_members.h"
#include "platform/ado/recordset.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/select_names_dialog.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"

namespace corvane::wizard {

namespace {

constexpr const char* kTickedFilter = "Orvath_CRV_Ticked='True'";
constexpr int32_t kReadyStateComplete = 4;
constexpr int32_t kCorruptCaseColumnWidth = 5900;

// Seconds on the clock since `start`.
double SecondsSince(const com::Date& start) {
  return (runtime::calendar::Linear(runtime::Now()) - runtime::calendar::Linear(start)) * 86400.0;
}

}  // namespace

void frmWizard::StepReview(int16_t direction) {
  pctCASEcorrupt.SetVisible(false);
  if (!optGALAddrBk.Value())
    SelectedRecipientsShow();
  else if (direction == kDirectionNext)
    Initialize_OL_Contact_Fields();
}

void frmWizard::StepCases(int16_t direction) {
  if (gCaseEmailCorrupt) {
    lstVReplaceFields.SetHideColumnHeaders(true);
    if (lstVReplaceFields.ColumnHeaders().Count() > 0)
      lstVReplaceFields.ColumnHeaders().Item(1)->Width = kCorruptCaseColumnWidth;
    pctCASEcorrupt.SetVisible(true);
  }
  if (!optGALAddrBk.Value() && direction == kDirectionBack && m_Rs)
    m_Rs->SetFilter("");
}

void frmWizard::PreviewButtonsSet() {
  int32_t recipients = 0;
  if (optGALAddrBk.Value()) {
    recipients = legacy::PickedNamesCount(common::Globals().SelectNamesDialog);
  } else {
    recipients = m_Rs ? m_Rs->RecordCount() : 0;
  }
  cmdPreviewNavigate(1).SetEnabled(recipients > 1);
  cmdPreviewNavigate(0).SetEnabled(false);
}

void frmWizard::PreviewShow(const std::string& path) {
  // A page that never completes would hold the wizard for good: the wait
  // ends after kPreviewWaitSeconds, and the browser shows what it holds.
  runtime::DoEvents();
  wbEmailPreview.Navigate(path);
  const com::Date start = runtime::Now();
  while (wbEmailPreview.ReadyState() != kReadyStateComplete &&
         SecondsSince(start) < kPreviewWaitSeconds)
    runtime::DoEvents();
  try {
    wbEmailPreview.Refresh();
  } catch (...) {
    // The refresh is a courtesy: the page stays as it was read.
  }
}

void frmWizard::StepPreview() {
  common::AppGlobals& g = common::Globals();
  // 1, 2.
  g.gWizardLoaded = true;
  if (!optGALAddrBk.Value() && m_Rs)
    m_Rs->SetFilter(kTickedFilter);
  // 3. The blank e-mail from a main window: made with errors ignored.
  if (lstTemplates.ListIndex() == 0 && g.gblnWizardInitiatedAtExplorer && !blnMailInspOpen) {
    try {
      bool withAttachments = !AttachmentFields.empty() && !AttachmentFields[0].empty();
      common::Create_BlankEmailPreviewTemplate(CcFieldText, BccFieldText, withAttachments);
      int32_t first = 1;
      bool fieldNames = true;
      std::string noEntry;
      bool blank = true;
      const std::string path = SetItemToDisplay(first, fieldNames, noEntry, blank);
      wbEmailPreview.SetTag("1");
      PreviewShow(path);
    } catch (...) {
      // No preview: the page shows whatever the browser holds.
    }
    PreviewButtonsSet();
    return;
  }
  // 4.
  lblLargeEmailPreview.SetEnabled(true);
  PreviewButtonsSet();
  bool addressBook = optGALAddrBk.Value();
  std::string entryID;
  if (!(g.gblnWizardInitiatedAtExplorer || !blnMailInspOpen)) {
    com::ObjectPtr inspector =
        com::CallByName(common::OutlookAppEnsure(), "ActiveInspector", com::CallKind::PropertyGet)
            .AsObject();
    com::ObjectPtr item =
        com::CallByName(inspector, "CurrentItem", com::CallKind::PropertyGet).AsObject();
    entryID = runtime::CStr(com::CallByName(item, "EntryID", com::CallKind::PropertyGet));
  }
  bool workOnCopy = true;
  CopyTemplateEnterField(addressBook, entryID, workOnCopy);
  int32_t first = 1;
  bool fieldNames = true;
  bool blank = false;
  std::string path = SetItemToDisplay(first, fieldNames, entryID, blank);
  if (optGALAddrBk.Value())
    wbEmailPreview.SetTag("1");
  if (runtime::Trim(path).empty())
    return;
  if (path == kGALAddressBookDL) {
    bool blankEmail = false;
    path = common::Create_GALAddrBk_DL_Preview(blankEmail);
  }
  PreviewShow(path);
}

bool frmWizard::StepSendingRule(int16_t direction) {
  pctCASEcorrupt.SetVisible(false);
  // "Goto Email to Edit": the wizard waits, hidden on page 7, while the
  // e-mail is edited.
  if (direction == kDirectionNext && optGotoEmailEdit.Value()) {
    int16_t flag = -1;
    EmailOpenForEdit(flag);
    return false;
  }
  blnLastStep = false;
  return true;
}

}  // namespace corvane::wizard
