// frmFilterContacts: its design, its field and condition lists, the rows'
// list, OK and Cancel.
#include "savedata/frm_filter_contacts.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/app_globals.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/text.h"
#include "savedata/cls_adv_filter.h"
#include "wizard/frm_wizard.h"

namespace corvane::savedata {

namespace {

// The first twelve entries of FilterOutlookFields are the design's list.
constexpr size_t kCommonFields = 12;

// Colours of the wizard's filter status: red while rows are in effect,
// the system button text otherwise.
constexpr uint32_t kFilterAppliedColour = 0xFF;

// The most characters a value of the filter table holds.
constexpr int64_t kMaxValue = 255;
// "IS NOT EMPTY", the condition without a value.
constexpr int32_t kConditionWithoutValue = 3;

// The sub-items of a filter row.
constexpr int32_t kField = 1;
constexpr int32_t kCondition = 2;
// The row's own text is column 0 and these sub-items count on from 1, in the order Form_Load adds
// the columns. Moving a column means changing these constants with it.
constexpr int32_t kValue = 3;

// Each row carries this same text in its first column, so a row's data is in its three sub-items
// and its tick.
constexpr const char* kWhere = "WHERE";

// Moves the focus there when a person can see the form.
void FocusTo(forms::Control& control) {
  // All three tests must hold, so a refusal on a form that is loaded but not shown leaves the
  // focus where it was.
  if (control.Parent().IsShown() && control.IsEffectivelyVisible() &&
      control.IsEffectivelyEnabled())
    control.SetFocus();
}

// Both branches set the same four properties, so either state fully replaces the other. Remove
// from List passes false; OK passes whether at least one row is ticked.
void SetFilterLabels(wizard::frmWizard& wizard, bool inEffect) {
  if (inEffect) {
    wizard.lblFilterStatus.SetCaption("Filter Has been Applied");
    wizard.lblFilterStatus.SetForeColor(kFilterAppliedColour);
    wizard.lblFilterStatus.SetFontBold(true);
    wizard.lblFilterLink.SetCaption("Edit Filter");
  } else {
    wizard.lblFilterStatus.SetCaption("No Filtering has been applied");
    wizard.lblFilterStatus.SetForeColor(wizard::kSystemButtonTextColour);
    wizard.lblFilterStatus.SetFontBold(false);
    wizard.lblFilterLink.SetCaption("Filter Contacts");
  }
}

}  // namespace

// Built at the first call and kept for the life of the program, so the returned reference stays
// valid. The order matters: entries 0 to 11 go into the picker in the constructor and entry 12,
// the separator, starts the part Form_Load adds. A new common field needs kCommonFields raised
// too.
const std::vector<std::string>& FilterOutlookFields() {
  static const std::vector<std::string> fields = {
      "LastName",
      "FirstName",
      "FullName",
      "CompanyName",
      "JobTitle",
      "NickName",
      "EMail1Address",
      "Title",
      "Department",
      "BusinessAddress",
      "MailingAddress",
      "HomeAddress",
      kFilterFieldSeparator,
      "Categories",
      "Anniversary",
      "AssistantName",
      "AssistantTelephoneNumber",
      "Birthday",
      "BusinessAddressCity",
      "BusinessAddressCountry",
      "BusinessAddressPostalCode",
      "BusinessAddressPostOfficeBox",
      "BusinessAddressState",
      "BusinessAddressStreet",
      "BusinessFaxNumber",
      "BusinessHomePage",
      "BusinessTelephoneNumber",
      "CompanyMainTelephoneNumber",
      "MobileTelephoneNumber",
      "Email1AddressType",
      "Email1DisplayName",
      "Email2Address",
      "Email2AddressType",
      "Email2DisplayName",
      "Email3Address",
      "Email3AddressType",
      "Email3DisplayName",
      "HomeAddressCity",
      "HomeAddressCountry",
      "HomeAddressPostalCode",
      "HomeAddressPostOfficeBox",
      "HomeAddressState",
      "HomeAddressStreet",
      "HomeFaxNumber",
      "HomeTelephoneNumber",
      "MailingAddressCity",
      "MailingAddressCountry",
      "MailingAddressPostalCode",
      "MailingAddressPostOfficeBox",
      "MailingAddressState",
      "MailingAddressStreet",
      "OfficeLocation",
      "Profession",
      "Spouse",
      "ManagerName",
      "User1",
      "User2",
      "User3",
      "User4",
      "WebPage",
  };
  return fields;
}

// Positions count here: cboFields_Click preselects entry 0, "CONTAINS", and kConditionWithoutValue
// is the index of "IS NOT EMPTY". Reordering the list means changing both.
const std::vector<std::string>& FilterConditions() {
  static const std::vector<std::string> conditions = {"CONTAINS", "IS EXACTLY", "DOESN'T CONTAIN",
                                                      "IS NOT EMPTY"};
  return conditions;
}

frmFilterContacts::frmFilterContacts() : forms::Form("frmFilterContacts") {
  SetCaption("Filter Contacts");
  Label1.SetCaption("Use a criteria to filter contacts");
  lstVFilter.SetCheckboxes(true);
  cmdRemoveFilter.SetCaption("Remove from List");
  Label2.SetCaption("Filter contacts");
  Label3.SetCaption("Contact Fields:");
  Label4.SetCaption("Conditions:");
  Label5.SetCaption("Value:");
  Label6.SetCaption("WHERE");
  lstVFilter.SetView(forms::lvwReport);
  lstVFilter.SetFullRowSelect(true);
  lstVFilter.SetHideSelection(false);
  cboFields.SetStyle(forms::vbComboDropDownList);
  cboCondition.SetStyle(forms::vbComboDropDownList);
  // Form_Load continues from the index where this loop stops, so the two together offer each entry
  // of the list once.
  for (size_t i = 0; i < kCommonFields; ++i)
    cboFields.AddItem(FilterOutlookFields()[i]);
  for (const std::string& condition : FilterConditions())
    cboCondition.AddItem(condition);
  cmdFAddToList.SetCaption("&Add To List");
  cmdFOk.SetCaption("&OK");
  cmdFCancel.SetCaption("&Cancel");
  cmdFCancel.SetCancel(true);

  cmdFOk.OnClick = [this] { cmdFOk_Click(); };
  cmdFCancel.OnClick = [this] { cmdFCancel_Click(); };
  cmdFAddToList.OnClick = [this] { cmdFAddToList_Click(); };
  cmdRemoveFilter.OnClick = [this] { cmdRemoveFilter_Click(); };
  cboFields.OnClick = [this] { cboFields_Click(); };
  cboCondition.OnClick = [this] { cboCondition_Click(); };
  lstVFilter.OnItemCheck = [this](forms::ListItem& item) { lstVFilter_ItemCheck(item); };
  lstVFilter.OnDblClick = [this] { lstVFilter_DblClick(); };
  lstVFilter.OnColumnClick = [this](forms::ColumnHeader& column) {
    lstVFilter_ColumnClick(column);
  };
}

void frmFilterContacts::Form_Load() {
  // 1.
  forms::ColumnHeaders& columns = lstVFilter.ColumnHeaders();
  // Integer division, with the last column 100 narrower: a width of 4000 gives 1000, 1000, 1000
  // and 900, so the columns add up to less than the list's width.
  const int32_t quarter = lstVFilter.Width() / 4;
  columns.Add(0, "", "", quarter);
  columns.Add(0, "", "Contacts [Field]", quarter);
  columns.Add(0, "", "Condition", quarter);
  columns.Add(0, "", "Value", quarter - 100);
  // 2.
  wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
  // Without a filter object the list starts empty, and OK then has nowhere to save to and leaves
  // the dialog open.
  if (clsAdvFilter* filter = wizard.gclsAdvFilter.get()) {
    const int32_t count = filter->Count();
    for (int32_t n = 1; n <= count; ++n) {
      // Positions start at 1 and are passed as text. This call chooses the row that the four reads
      // below return, so it has to come before them.
      filter->SetAbsolutePosition(std::to_string(n));
      auto row = lstVFilter.ListItems().Add(0, "", kWhere);
      row->SetSubItems(kField, filter->strField());
      row->SetSubItems(kCondition, filter->strCondition());
      row->SetSubItems(kValue, filter->strValue());
      row->Checked = filter->blnChecked();
    }
  }
  // 3.
  const auto& fields = FilterOutlookFields();
  for (size_t i = kCommonFields; i < fields.size(); ++i)
    cboFields.AddItem(fields[i]);
  // 4.
  m_FieldEntries.clear();
}

// Picking a real field selects "CONTAINS", even over a condition chosen earlier; picking the
// separator clears the condition. With no field selected the condition stays as it is.
void frmFilterContacts::cboFields_Click() {
  const int32_t chosen = cboFields.ListIndex();
  if (chosen < 0)
    return;
  cboCondition.SetListIndex(cboFields.Text() == kFilterFieldSeparator ? -1 : 0);
}

void frmFilterContacts::cboCondition_Click() {
  // No selection (-1) counts as a condition with a value, so the box is enabled again once the
  // condition is cleared.
  const bool withValue = cboCondition.ListIndex() != kConditionWithoutValue;
  if (!withValue)
    txtValue.SetText("");
  txtValue.SetEnabled(withValue);
}

// Stops at the first check that fails. Add To List passes true to tell the person why; OK passes
// false to learn quietly whether a half-entered row could be added.
bool frmFilterContacts::EntryRefused(bool tell) {
  const std::string title = " - " + common::AppTitle();
  // The separator is an ordinary entry with an index of its own, so the "no field selected" test
  // below would let it through.
  if (cboFields.Text() == kFilterFieldSeparator) {
    if (tell) {
      forms::MsgBox("Please select a valid Field", forms::vbExclamation, "Invalid Field!" + title);
      FocusTo(cboFields);
    }
    return true;
  }
  if (cboFields.ListIndex() < 0) {
    if (tell) {
      forms::MsgBox("There is no Field selected\r\nPlease select a field", forms::vbExclamation,
                    "No Field selected" + title);
      FocusTo(cboFields);
    }
    return true;
  }
  if (cboCondition.ListIndex() < 0) {
    if (tell) {
      forms::MsgBox("There is no condition selected\r\nPlease select a condition",
                    forms::vbExclamation, "No Condition selected" + title);
      FocusTo(cboCondition);
    }
    return true;
  }
  // A value of 255 characters passes and one of 256 is refused.
  if (runtime::Len(txtValue.Text()) > kMaxValue) {
    if (tell) {
      forms::MsgBox("You can only enter up to 255 characters for the 'Value'", forms::vbInformation,
                    common::AppTitle());
      FocusTo(txtValue);
      // The whole value is selected, so typing replaces it.
      txtValue.SetSelStart(0);
      txtValue.SetSelLength(runtime::Len(txtValue.Text()));
    }
    return true;
  }
  return false;
}

bool frmFilterContacts::cmdFAddToList_Click() {
  if (EntryRefused(true))
    return false;
  auto row = lstVFilter.ListItems().Add(0, "", kWhere);
  // Fields are kept in brackets, "LastName" as "[LastName]"; lstVFilter_ItemCheck takes the
  // brackets off again before it compares.
  row->SetSubItems(kField, "[" + cboFields.Text() + "]");
  row->SetSubItems(kCondition, cboCondition.Text());
  row->SetSubItems(kValue, txtValue.Text());
  row->Checked = true;
  lstVFilter.Refresh();
  // Clearing both pickers also tells cmdFOk_Click that no half-entered row is left, so the row
  // just added is not offered a second time.
  cboFields.SetListIndex(-1);
  cboCondition.SetListIndex(-1);
  txtValue.SetText("");
  return true;
}

// Takes the row out of the list alone; the stored filter keeps it until OK.
void frmFilterContacts::cmdRemoveFilter_Click() {
  forms::ListItems& rows = lstVFilter.ListItems();
  if (rows.Count() == 0) {
    forms::MsgBox("There is no items to remove", forms::vbExclamation, common::AppTitle());
    return;
  }
  const std::shared_ptr<forms::ListItem> selected = lstVFilter.SelectedItem();
  if (!selected)
    return;
  // Read before the removal, because the position then chooses the next selection: removing row 2
  // of 5 selects the new row 2, removing row 5 selects row 4.
  const int32_t at = selected->Index();
  rows.Remove(at);
  if (rows.Count() > 0)
    lstVFilter.SetSelectedItem(rows.Item(std::min(at, rows.Count())));
  wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
  // The stored rows are counted here, not the listed ones, so while a saved filter exists the
  // wizard's labels go on describing it.
  if (!wizard.gclsAdvFilter || wizard.gclsAdvFilter->Count() == 0)
    SetFilterLabels(wizard, false);
}

void frmFilterContacts::lstVFilter_ItemCheck(forms::ListItem& Item) {
  // Clearing a tick needs no check.
  if (!Item.Checked)
    return;
  // Empty also stands for "not read yet"; Form_Load empties it so that the next tick reads the
  // picker afresh.
  if (m_FieldEntries.empty()) {
    for (int32_t i = 0; i < cboFields.ListCount(); ++i)
      m_FieldEntries.push_back(cboFields.List(i));
  }
  const std::string field = Item.SubItems(kField);
  // Drops the first and last character: "[LastName]" has 10, so 8 are taken from position 1. The
  // size test keeps the unsigned subtraction from wrapping on a shorter text, which becomes an
  // empty name.
  const std::string name = field.size() >= 2 ? field.substr(1, field.size() - 2) : std::string();
  // Each entry compared whole: a comma inside a file's field name must not
  // let a name match across two entries.
  const bool offered =
      std::any_of(m_FieldEntries.begin(), m_FieldEntries.end(),
                  [&name](const std::string& entry) { return runtime::EqualsText(entry, name); });
  if (offered)
    return;
  forms::MsgBox("This filter cannot be applied to this list because the field names are different.",
                forms::vbInformation, "Invalid field name - " + common::AppTitle());
  Item.Checked = false;
}

void frmFilterContacts::lstVFilter_DblClick() {
  if (lstVFilter.ListItems().Count() == 0)
    return;
  // Rows can be listed with none selected, hence the test of the pointer.
  if (const std::shared_ptr<forms::ListItem> row = lstVFilter.SelectedItem())
    row->Checked = !row->Checked;
}

void frmFilterContacts::lstVFilter_ColumnClick(forms::ColumnHeader& ColumnHeader) {
  const int32_t column = ColumnHeader.SubItemIndex();
  // Worked out before the order and key are overwritten. A click on a newly chosen column sorts
  // ascending, a second click on it descending, a third ascending again. The sort also decides the
  // order in which OK stores the rows.
  const bool descending =
      lstVFilter.SortKey() == column && lstVFilter.SortOrder() == forms::lvwAscending;
  lstVFilter.SetSortOrder(descending ? forms::lvwDescending : forms::lvwAscending);
  lstVFilter.SetSortKey(column);
  lstVFilter.SetSorted(true);
  lstVFilter.Refresh();
}

void frmFilterContacts::cmdFOk_Click() {
  // 1. A half-entered row that would pass Add To List is offered; one that
  // would not is dropped without a question.
  if ((cboFields.ListIndex() >= 0 || cboCondition.ListIndex() >= 0) && !EntryRefused(false)) {
    const int32_t answer = forms::MsgBox(
        "Do you want to add the new criteria that you entered to your filter?",
        forms::vbYesNoCancel + forms::vbQuestion, "Add new criteria - " + common::AppTitle());
    // Cancel goes back to the dialog with nothing stored; No goes on and leaves the entered row
    // out.
    if (answer == forms::vbCancel)
      return;
    if (answer == forms::vbYes)
      cmdFAddToList_Click();
  }
  // 2-3. The rows in their shown order, stored in one save: a failed save
  // keeps the stored filter whole (after its message) and the dialog open.
  std::vector<SavedRow> rows;
  bool inEffect = false;
  for (const auto& item : lstVFilter.ListItems()) {
    SavedRow row;
    row.strField = item->SubItems(kField);
    row.strCondition = item->SubItems(kCondition);
    row.strValue = item->SubItems(kValue);
    row.blnChecked = item->Checked;
    // One ticked row is enough. A list whose rows are all unticked is still stored, but the wizard
    // then shows that no filter is applied, as it does for an empty list.
    inEffect = inEffect || row.blnChecked;
    rows.push_back(std::move(row));
  }
  wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
  // The labels are set after this test, so they change only once the rows have been saved.
  if (!wizard.gclsAdvFilter || !wizard.gclsAdvFilter->RowsReplace(rows))
    return;
  // 4-5.
  SetFilterLabels(wizard, inEffect);
  Unload();
}

void frmFilterContacts::cmdFCancel_Click() {
  // Added, removed and ticked rows exist only in the list control until OK, so closing is enough
  // to drop them.
  Unload();
}

}  // namespace corvane::savedata
