// Selecting recipients by condition: page 4's link "Select/Unselect
// multiple contacts based on category and other fields" ticks or unticks
// every shown recipient whose field meets one condition, and tells how many
// rows it set.
//
// The condition goes to the recordset in its structured form (field,
// operator, value), never as built criteria text, so a file header holding
// "]" or a quote, or a value holding a quote, is taken as it is. A condition
// the recordset cannot search (a field the rows lack, a typed wildcard
// inside a CONTAINS value) is reported in the procedure's error message
// instead of passing for "no row met it".
#include <memory>
#include <optional>
#include <string>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/message_box.h"
#include "common/trace.h"
#include "platform/ado/criteria.h"
#include "platform/ado/recordset.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "preview/frm_select_deselect.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr const char* kSelectDeselectIn_Rs = "frmWizard.SelectDeselectIn_Rs";
using preview::kCategoriesField;
constexpr const char* kEquals = preview::kConditionEquals;
constexpr const char* kNotEquals = preview::kConditionNotEquals;
constexpr const char* kContains = preview::kConditionContains;
constexpr const char* kIsNotEmpty = preview::kConditionIsNotEmpty;

// The search for one condition word on field f with the value v; nullopt
// for a word that is none of the four.
std::optional<ado::Condition> FindCondition(const std::string& f, const std::string& condition,
                                            const std::string& v) {
  using ado::CompareOp;
  using ado::Literal;
  if (condition == kEquals)
    return ado::Condition{f, CompareOp::Equal, Literal::Of(v)};
  if (condition == kContains)
    return ado::Condition{f, CompareOp::Like, Literal::Of("%" + v + "%")};
  if (condition == kNotEquals)
    return ado::Condition{f, CompareOp::NotEqual, Literal::Of(v)};
  if (condition == kIsNotEmpty)
    return ado::Condition{f, CompareOp::NotEqual, Literal::Of("")};
  return std::nullopt;
}

// The category walk: every row of the view whose list of categories holds
// the name (contains) or lacks it (!contains) gets the tick; the number of
// rows set. A row's list "A, B" is read as ",A,B,", so the name must stand
// whole; an empty name stands in an empty list (",,").
int32_t CategoryWalk(ado::Recordset& rs, const std::string& field, const std::string& name,
                     bool contains, bool select) {
  const std::string sought = "," + name + ",";
  const com::Variant tick(std::string(select ? "True" : "False"));
  ado::Field categories = rs.Fields(field);
  ado::Field ticked = rs.Fields(kTickedColumn);
  const int32_t rows = rs.RecordCount();
  int32_t n = 0;
  for (int32_t position = 1; position <= rows; ++position) {
    rs.SetAbsolutePosition(position);
    const com::Variant value = categories.Value();
    const std::string list = runtime::Replace(
        "," + (value.IsNull() ? std::string() : runtime::CStr(value)) + ",", ", ", ",");
    if ((runtime::InStr(list, sought, runtime::Compare::Text) > 0) == contains) {
      ticked.SetValue(tick);
      ++n;
    }
  }
  return n;
}

}  // namespace

void frmWizard::lblCategory_Click() {
  // 1.
  if (m_Rs_Recordcount() == 0) {
    common::MsgBoxTop("No contacts available to select/unselect.", forms::vbInformation,
                      "No Contacts - " + common::AppTitle());
    return;
  }
  // 2.
  auto& dialog = forms::Default<preview::frmSelectDeselect>();
  dialog.Load();
  dialog.cboCondition.SetListIndex(0);
  if (IsFileSourceSelected()) {
    // 3. The file's fields without the three flag columns.
    dialog.cboFields.Clear();
    const int32_t last = varFieldList_GetCount() - 3;
    for (int32_t i = varFieldList_GetLBound(); i <= last; ++i)
      dialog.cboFields.AddItem(varFieldList_GetItem(i));
    if (dialog.cboFields.ListCount() > 0)
      dialog.cboFields.SetListIndex(0);
    dialog.cboCategories.SetVisible(false);
    dialog.txtValue.SetVisible(true);
  } else {
    // 4. "Categories", then the 61 contact fields; the categories sorted,
    // none of them chosen.
    dialog.cboCategories.SetVisible(true);
    dialog.txtValue.SetVisible(false);
    dialog.cboFields.Clear();
    dialog.cboFields.AddItem(kCategoriesField);
    const int32_t last = varOutlookFieldNames_GetCount();
    for (int32_t i = varOutlookFieldNames_GetLBound(); i <= last; ++i)
      dialog.cboFields.AddItem(varOutlookFieldNames_GetItem(i));
    dialog.cboFields.SetListIndex(0);
    dialog.cboCategories.Clear();
    SortArray(ContactCategories, true);
    for (const std::string& category : ContactCategories) {
      if (!category.empty())
        dialog.cboCategories.AddItem(category);
    }
    if (dialog.cboCategories.ListCount() > 0)
      dialog.cboCategories.SetListIndex(0);
    dialog.cboCategories.SetText("");
  }
  // 5.
  SetMousePointer(forms::vbHourglass);
  dialog.Show(forms::vbModal);
  // 6.
  if (dialog.intFilter != preview::kSelectDeselectNothing) {
    const bool typed = dialog.bln_txtValue;
    dgVData.SetDataSource(nullptr);
    const std::string value =
        typed ? runtime::Trim(dialog.txtValue.Text()) : dialog.cboCategories.Text();
    const std::string field = dialog.cboFields.Text();
    const std::string condition = dialog.cboCondition.Text();
    if (dialog.intFilter == preview::kSelectDeselectSelect) {
      SelectDeselectIn_Rs(m_Rs, field, condition, value, true, !typed);
    } else if (dialog.intFilter == preview::kSelectDeselectUnselect) {
      // While the grid is sorted by its tick column, the walk meets the
      // unticked rows first, and the sort ends ticked first again.
      if (!typed && strSortDirection == "ASC" && blnSortedByTicked)
        dgVData_HeadClick(0);
      SelectDeselectIn_Rs(m_Rs, field, condition, value, false, !typed);
      if (!typed && strSortDirection == "DESC" && blnSortedByTicked)
        dgVData_HeadClick(0);
    }
    chkShowDuplicates_Click();
    if (!strSelectionSummary.empty()) {
      common::MsgBoxTop(
          strSelectionSummary, forms::vbInformation,
          (dialog.intFilter == preview::kSelectDeselectSelect ? "Selected contacts - "
                                                              : "Unselected contacts - ") +
              common::AppTitle());
      strSelectionSummary.clear();
    }
  }
  // 7.
  dialog.Unload();
  SetMousePointer(forms::vbDefault);
}

void frmWizard::SelectDeselectIn_Rs(std::shared_ptr<ado::Recordset>& rs, const std::string& field,
                                    const std::string& condition, const std::string& value,
                                    bool select, bool category) {
  common::WriteLog("frmWizard_SelectDeselectIn_Rs");
  strSelectionSummary.clear();
  if (!rs || rs->State() != ado::adStateOpen || rs->RecordCount() == 0)
    return;
  try {
    int32_t n = 0;
    if (category && (condition == kEquals || condition == kNotEquals)) {
      n = CategoryWalk(*rs, field, value, condition == kEquals, select);
    } else if (!category || condition == kContains || condition == kIsNotEmpty) {
      if (const auto find = FindCondition(field, condition, value))
        n = SelectDeselectIn_Rs_Find(rs, *find, select);
    }
    if (n == 0)
      return;
    strSelectionSummary =
        std::to_string(n) +
        (select ? " contact(s) were selected based on " : " contact(s) were unselected based on ") +
        field + " " + condition + " " + value + ".";
  } catch (...) {
    const com::ComError error = common::CurrentError(kSelectDeselectIn_Rs);
    common::WriteLog("SelectDeselectIn_Rs_Error", 10000);
    common::ReportError(kSelectDeselectIn_Rs, error);
  }
}

int32_t frmWizard::SelectDeselectIn_Rs_Find(std::shared_ptr<ado::Recordset>& m_MainRs,
                                            const ado::Condition& FindParameter, bool blnSelect) {
  int32_t i = 0;
  const com::Variant tick(std::string(blnSelect ? "True" : "False"));
  ado::Field ticked = m_MainRs->Fields(kTickedColumn);
  m_MainRs->SetAbsolutePosition(1);
  m_MainRs->Find(FindParameter, 0, ado::SearchDirection::adSearchForward);
  while (!m_MainRs->IsEOF()) {
    const com::Variant bookmark = m_MainRs->Bookmark();
    ticked.SetValue(tick);
    ++i;
    m_MainRs->Find(FindParameter, 1, ado::SearchDirection::adSearchForward, bookmark);
  }
  return i;
}

}  // namespace corvane::wizard
