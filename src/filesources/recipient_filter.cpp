// AdvanceFilterPass: the recipient row just added to m_Rs against the
// checked rows of the recipient filter, as every loader calls it.
//
// A filter row is one condition on one field. A row on a field that the
// loaded source does not have (a filter saved for another file) is passed
// over and the later rows still apply: ending the test there would keep
// every recipient the later rows exclude. Any other error is shown once per
// load, not once per recipient, and its filter row passed over too.
#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/message_box.h"
#include "common/trace.h"
#include "platform/ado/ado_errors.h"
#include "platform/ado/recordset.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "savedata/cls_adv_filter.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

// Whether the value passes one condition; words other than the four are
// no condition at all.
bool Passes(const std::string& condition, const std::string& fieldValue, const std::string& value) {
  if (condition == "CONTAINS")
    return runtime::InStr(runtime::UCase(fieldValue), runtime::UCase(value)) > 0;
  if (condition == "IS EXACTLY")
    return fieldValue == value;
  if (condition == "DOESN'T CONTAIN")
    return runtime::InStr(runtime::UCase(fieldValue), runtime::UCase(value)) == 0;
  if (condition == "IS NOT EMPTY")
    return !fieldValue.empty();
  return true;
}

}  // namespace

bool frmWizard::AdvanceFilterPass() {
  common::WriteLog("AdvanceFilterPass");
  if (!gclsAdvFilter)
    return true;
  int32_t count = 0;
  try {
    count = gclsAdvFilter->Count();
  } catch (...) {
    count = 0;
  }
  for (int32_t i = 1; i <= count; ++i) {
    try {
      gclsAdvFilter->SetAbsolutePosition(std::to_string(i));
      if (!gclsAdvFilter->blnChecked())
        continue;
      const std::string field = gclsAdvFilter->strField();
      const std::string condition = gclsAdvFilter->strCondition();
      const std::string value = gclsAdvFilter->strValue();
      // The field is named in brackets: "[FirstName]".
      const std::string name = runtime::Mid(field, 2, runtime::Len(field) - 2);
      const com::Variant cell = m_Rs->Fields(name).Value();
      const std::string fieldValue = cell.IsNull() ? std::string() : runtime::CStr(cell);
      if (!Passes(condition, fieldValue, value))
        return false;
    } catch (...) {
      const com::ComError error = common::CurrentError("frmWizard.AdvanceFilterPass");
      if (error.Number() == ado::adoerr::kItemNotFound || blnFilterErrorShown)
        continue;
      blnFilterErrorShown = true;
      common::MsgBoxTop(common::ErrorText(error), forms::vbInformation,
                        "frmWizard.AdvanceFilterPass - " + common::AppTitle());
    }
  }
  return true;
}

}  // namespace corvane::wizard
