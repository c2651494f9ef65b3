// frmSelectDeselect: its design, the condition and field reactions and the
// three buttons.
#include "preview/frm_select_deselect.h"

#include <string>

#include "common/app_globals.h"
#include "common/message_box.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::preview {

namespace {

// The wizard's recipients come from a CSV, Excel or Access file (not from
// Outlook). A wizard that is not loaded has no file source.
bool WizardSourceIsFile() {
  // HasDefault comes first so that Default is called only when a wizard instance already exists.
  if (!forms::HasDefault<wizard::frmWizard>())
    return false;
  wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
  if (!wizard.IsLoaded())
    return false;
  return wizard.optCSV.Value() || wizard.optExcelFile.Value() || wizard.optAccessFile.Value();
}

}  // namespace

frmSelectDeselect::frmSelectDeselect() : forms::Form("frmSelectDeselect") {
  SetCaption("Select/Unselect contacts");
  Label1.SetCaption(
      "Corvane can select or unselect All contacts in your list who meet the following "
      "criteria:");
  Label2.SetCaption("Field:");
  cboFields.SetStyle(forms::vbComboDropDownList);
  cboCondition.SetStyle(forms::vbComboDropDownList);
  for (const char* condition :
       {kConditionEquals, kConditionNotEquals, kConditionContains, kConditionIsNotEmpty})
    cboCondition.AddItem(condition);
  txtValue.SetText("");
  txtValue.SetBackColor(kValueBoxWhite);
  cboCategories.SetStyle(forms::vbComboDropDown);
  cboCategories.SetText("");
  // The category picker lies over the value box.
  cboCategories.Move(txtValue.Left(), txtValue.Top(), txtValue.Width());
  cboCategories.SetVisible(false);
  cmdSelect.SetCaption("&Select");
  cmdDeSelect.SetCaption("&UnSelect");
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.SetCancel(true);

  cboCondition.OnClick = [this] { cboCondition_Click(); };
  cboFields.OnClick = [this] { cboFields_Click(); };
  cmdSelect.OnClick = [this] { Answer(kSelectDeselectSelect); };
  cmdDeSelect.OnClick = [this] { Answer(kSelectDeselectUnselect); };
  cmdCancel.OnClick = [this] {
    // Needed although the load clears it: if the form is shown again without a reload, an earlier
    // 1 or 2 would otherwise survive Cancel.
    intFilter = kSelectDeselectNothing;
    Hide();
  };
}

void frmSelectDeselect::Form_Load() {
  intFilter = kSelectDeselectNothing;
}

void frmSelectDeselect::cboCondition_Click() {
  // True when the condition compares with a value, and also while no condition is chosen. Both
  // value controls are set, whichever is showing, so the state already fits when the field choice
  // swaps them.
  const bool any = cboCondition.Text() != kConditionIsNotEmpty;
  txtValue.SetEnabled(any);
  txtValue.SetLocked(!any);
  txtValue.SetBackColor(any ? kValueBoxWhite : kValueBoxGrey);
  cboCategories.SetEnabled(any);
  cboCategories.SetLocked(!any);
}

void frmSelectDeselect::cboFields_Click() {
  // For a file source a column that happens to be called "Categories" is ordinary data, so its
  // value stays typed in txtValue and the boxes are not swapped.
  if (WizardSourceIsFile())
    return;
  // Worked out again here because the field may be chosen after the condition; the box that now
  // appears must follow a standing "IS NOT EMPTY".
  const bool valueWanted = cboCondition.Text() != kConditionIsNotEmpty;
  const bool category = cboFields.Text() == kCategoriesField;
  cboCategories.SetVisible(category);
  txtValue.SetVisible(!category);
  if (category)
    cboCategories.SetEnabled(valueWanted);
  else
    txtValue.SetEnabled(valueWanted);
}

// Shared by Select and UnSelect. A missing field or condition leaves the dialog open and intFilter
// as it was; the value is not checked, since "IS NOT EMPTY" needs none.
void frmSelectDeselect::Answer(int16_t filter) {
  if (runtime::Trim(cboFields.Text()).empty() || runtime::Trim(cboCondition.Text()).empty()) {
    forms::MsgBox("The criteria is not correct." + std::string(runtime::vbCrLf) +
                      std::string(runtime::vbCrLf) + "Please verify the criteria.",
                  forms::vbInformation, "Invalid criteria - " + common::AppTitle());
    return;
  }
  intFilter = filter;
  // Tells the caller which of the two overlaid boxes holds the value: with "Categories" from
  // Outlook the text box is hidden, so this becomes false.
  bln_txtValue = txtValue.Visible();
  Hide();
}

}  // namespace corvane::preview
