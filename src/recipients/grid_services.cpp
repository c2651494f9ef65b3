// The least forms of the grid's procedures the list loading calls.
#include "recipients/grid_services.h"

#include <algorithm>

#include "platform/ado/recordset.h"
#include "platform/ado/value_compare.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::recipients {

void SortArray(std::vector<std::string>& items, bool ascending) {
  std::stable_sort(items.begin(), items.end(),
                   [ascending](const std::string& a, const std::string& b) {
                     const int c = ado::CompareText(a, b);
                     return ascending ? c < 0 : c > 0;
                   });
}

void AddToArray(std::vector<std::string>& items, const std::string& item) {
  if (!items.empty() && items.front().empty()) {
    items.front() = item;
    return;
  }
  for (const std::string& existing : items) {
    if (ado::EqualText(existing, item))
      return;
  }
  items.push_back(item);
}

}  // namespace corvane::recipients

namespace corvane::wizard {

namespace {

bool InList(const std::string& list, const std::string& name) {
  return runtime::InStr(list, "," + name + ",", runtime::Compare::Text) > 0;
}

}  // namespace

// With "Show all fields" unchecked only the tick column and the e-mail,
// name and company columns are in view; checked, every column but the flag
// columns (and, for an Outlook source, strName, EntryID and Categories).
// The column widths come with the grid's own work.
void frmWizard::chkShowAllFields_Click() {
  const int32_t state = chkShowAllFields.Value();
  if (state == forms::vbGrayed)
    return;
  forms::DataGridColumns& columns = dgVData.Columns();
  const bool outlookKind = !IsFileSourceSelected();
  std::string list;
  if (state == forms::vbChecked) {
    list = outlookKind ? ",strName,EntryID,Categories,Orvath_CRV_Duplicates,Orvath_CRV_DoNotSendTo,"
                       : ",Orvath_CRV_Duplicates,Orvath_CRV_DoNotSendTo,";
    for (int32_t i = 0; i < columns.Count(); ++i)
      columns(i).Visible = !InList(list, columns(i).DataField());
    return;
  }
  list = "," + cboEmail.Text() + ",";
  if (outlookKind) {
    list += "FullName," + cboCompany.Text() + ",";
  } else {
    if (cboName.ListIndex() != 0)
      list += cboName.Text() + ",";
    if (cboCompany.ListIndex() != 0)
      list += cboCompany.Text() + ",";
  }
  for (int32_t i = 0; i < columns.Count(); ++i) {
    const std::string& field = columns(i).DataField();
    columns(i).Visible = field == kTickedColumn || InList(list, field);
  }
}

// The boxes follow the grid's scrolling, which comes with the grid's own
// work; until then the boxes stay as they are.
void frmWizard::DataGridCheckBoxesPosition(int32_t /*number*/,
                                           forms::ControlArray<forms::CheckBox>& /*boxes*/) {}

void frmWizard::CategoryListLoad(std::vector<std::string>& categories, std::string& categoryText) {
  const com::Variant value = m_Rs->Fields("Categories").Value();
  categoryText = value.IsNull() ? std::string() : runtime::CStr(value);
  for (const std::string& piece : runtime::Split(categoryText, ",")) {
    const std::string name = runtime::Trim(piece);
    if (!name.empty())
      recipients::AddToArray(categories, name);
  }
}

// The filter table comes with the recipient filter's work; until then no
// row is held back.
bool frmWizard::AdvanceFilterPass() {
  return true;
}

}  // namespace corvane::wizard
