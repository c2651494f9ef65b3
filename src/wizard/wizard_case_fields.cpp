// The move buttons of the case list, and the merge-wide CC, BCC and
// attachment field choices.
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

void frmWizard::lstVReplaceFields_Click() {
  forms::ListItems& rows = lstVReplaceFields.ListItems();
  if (rows.Count() == 0)
    return;
  const std::shared_ptr<forms::ListItem> selected = lstVReplaceFields.SelectedItem();
  const int32_t position = selected ? selected->Index() : 0;
  cmdUpDown(1).SetEnabled(position != 1);
  cmdUpDown(3).SetEnabled(position != rows.Count());
}

void frmWizard::CC_BCC_Attach_Clear(bool blnAttachOnly) {
  if (!blnAttachOnly) {
    CcFieldText.clear();
    BccFieldText.clear();
  }
  AttachmentFields.assign(1, std::string());
}

void frmWizard::CC_BCC_Attach_SetCC(const std::string& strCC) {
  CcFieldText = strCC;
}

void frmWizard::CC_BCC_Attach_SetBCC(const std::string& strBCC) {
  BccFieldText = strBCC;
}

}  // namespace corvane::wizard
