// frmWizard: its design and the accessors of its field list.
#include "wizard/frm_wizard.h"

#include "platform/runtime/conversions.h"

namespace corvane::wizard {

frmWizard::frmWizard() : forms::Form("frmWizard") {
  optOutlookContacts.SetCaption("Outlook Contacts");
  optDistList.SetCaption("Distribution Lists");
  optGAL.SetCaption("Global Address List");
  optGALAddrBk.SetCaption("Outlook Address Book");
  optCSV.SetCaption("CSV File");
  optExcelFile.SetCaption("Excel File");
  optAccessFile.SetCaption("Access File");
  // The source page opens on the Outlook contact folders.
  optOutlookContacts.SetValue(true);
}

bool frmWizard::IsFileSourceSelected() const {
  return optCSV.Value() || optExcelFile.Value() || optAccessFile.Value();
}

int32_t frmWizard::varFieldList_GetLBound() const {
  return varFieldList.IsArray() ? varFieldList.AsArray().LBound() : 0;
}

int32_t frmWizard::varFieldList_GetCount() const {
  return varFieldList.IsArray() ? varFieldList.AsArray().UBound() : 0;
}

std::string frmWizard::varFieldList_GetItem(int32_t& index) const {
  if (!varFieldList.IsArray())
    return "";
  return runtime::CStr(varFieldList.AsArray()[index]);
}

}  // namespace corvane::wizard
