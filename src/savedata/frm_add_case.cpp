// frmAddCase: its design, its load, the reactions of its inputs, and adding
// and updating a case (see frm_add_case.h).
#include "savedata/frm_add_case.h"

#include <initializer_list>
#include <memory>

#include "common/app_globals.h"
#include "platform/forms/list_view.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/text.h"
#include "savedata/cls_case.h"
#include "wizard/frm_wizard.h"

namespace corvane::savedata {

namespace {

// The fields both lists hold with the form.
constexpr std::initializer_list<const char*> kCommonFields = {
    "LastName",      "FirstName", "FullName",   "CompanyName",     "JobTitle",       "NickName",
    "EMail1Address", "Title",     "Department", "BusinessAddress", "MailingAddress", "HomeAddress"};

// The fields the load adds after the separator line.
constexpr std::initializer_list<const char*> kFurtherFields = {"Anniversary",
                                                               "AssistantName",
                                                               "AssistantTelephoneNumber",
                                                               "Birthday",
                                                               "BusinessAddress",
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
                                                               "Email1Address",
                                                               "Email1AddressType",
                                                               "Email1DisplayName",
                                                               "Email2Address",
                                                               "Email2AddressType",
                                                               "Email2DisplayName",
                                                               "Email3Address",
                                                               "Email3AddressType",
                                                               "Email3DisplayName",
                                                               "HomeAddress",
                                                               "HomeAddressCity",
                                                               "HomeAddressCountry",
                                                               "HomeAddressPostalCode",
                                                               "HomeAddressPostOfficeBox",
                                                               "HomeAddressState",
                                                               "HomeAddressStreet",
                                                               "HomeFaxNumber",
                                                               "HomeTelephoneNumber",
                                                               "MailingAddress",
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
                                                               "WebPage"};

// The most characters a field of the case table holds.
constexpr int64_t kMaxStoredText = 255;

// "IS EMPTY" and "IS NOT EMPTY", the two criteria without a value.
constexpr int32_t kLastCriterionWithoutValue = 1;

// The sub-items of a case row.
constexpr int32_t kTestedField = 1;
constexpr int32_t kCriterion = 2;
constexpr int32_t kValue = 3;
constexpr int32_t kThen = 4;
// Holds the second field in square brackets, or the trimmed custom text without them.
constexpr int32_t kInserted = 5;

// Goes by the text, while cboCaseCriteria_Click goes by the list position; a further criterion
// without a value has to be made known to both.
bool IsEmptinessCriterion(const std::string& criterion) {
  return criterion == "IS EMPTY" || criterion == "IS NOT EMPTY";
}

// Moves the focus there when a person can see the form; a focus asked for
// while the form is not shown has nowhere to go.
void FocusTo(forms::Control& control) {
  if (control.Parent().IsShown() && control.IsEffectivelyVisible() &&
      control.IsEffectivelyEnabled())
    control.SetFocus();
}

void Refuse(const std::string& text, const std::string& titlePrefix, forms::Control& focus) {
  forms::MsgBox(text, forms::vbExclamation, titlePrefix + common::AppTitle());
  FocusTo(focus);
}

// A text too long for its table field, refused with the whole text
// selected; `what` names the input in the message.
bool RefusedAsTooLong(forms::TextBox& box, const char* what) {
  // Measured after trimming because cmdAddCase_Click stores the trimmed text: 255 letters with two
  // blanks in front pass, 256 letters do not.
  if (runtime::Len(runtime::Trim(box.Text())) <= kMaxStoredText)
    return false;
  forms::MsgBox(std::string("You can only enter up to 255 characters for the '") + what + "'",
                forms::vbInformation, common::AppTitle());
  FocusTo(box);
  // The start is set before the length because moving the start clears the selection; the length
  // counts the untrimmed text, so blanks at the ends are selected as well.
  box.SetSelStart(0);
  box.SetSelLength(runtime::Len(box.Text()));
  return true;
}

}  // namespace

// For example Title, "IS EMPTY" and the field NickName give IF [Title] IS EMPTY THEN INSERT
// [NickName]; JobTitle, "CONTAINS", "Chief" and the custom text "Sir" give IF [JobTitle] CONTAINS
// 'Chief' THEN INSERT 'Sir'. The value is ignored for the two emptiness criteria.
std::string CaseRowText(const std::string& field1, const std::string& criterion,
                        const std::string& value, bool insertField, const std::string& field2,
                        const std::string& customText) {
  std::string text = "IF [" + field1 + "] " + criterion;
  if (!IsEmptinessCriterion(criterion))
    text += " '" + value + "'";
  text += " THEN INSERT ";
  if (insertField)
    return text + "[" + field2 + "]";
  // Only the wording for the list: the row's sub-item and the saved case keep the empty text.
  if (customText.empty())
    return text + "[Nothing]";
  return text + "'" + customText + "'";
}

frmAddCase::frmAddCase() : forms::Form("frmAddCase") {
  SetCaption("Add Case");
  Label1.SetCaption("IF");
  Label2.SetCaption("THEN");
  for (forms::ComboBox* list : {&cboCaseFields1, &cboCaseFields2}) {
    // A drop-down list takes no typed text, so Text is one of the listed entries or, with nothing
    // chosen, empty.
    list->SetStyle(forms::vbComboDropDownList);
    for (const char* field : kCommonFields)
      list->AddItem(field);
  }
  cboCaseCriteria.SetStyle(forms::vbComboDropDownList);
  // The order matters: the two criteria without a value have to stay at positions 0 and 1, where
  // cboCaseCriteria_Click looks for them.
  for (const char* criterion :
       {"IS EMPTY", "IS NOT EMPTY", "IS EQUAL TO", "IS NOT EQUAL TO", "CONTAINS"})
    cboCaseCriteria.AddItem(criterion);
  txtCaseValue.SetText("");
  optReplaceByField.SetCaption("Replace With Another Field");
  // No click handler is attached yet, so this does not switch the other inputs on or off;
  // Form_Load does that by calling the handler itself.
  optReplaceByField.SetValue(true);
  optReplaceByText.SetCaption("Replace With Custom Text");
  txtCustomText.SetText("");
  lblStatus.SetCaption("");
  // This caption is also the mode: EditMode reads it, and the form starts out adding.
  cmdAddCase.SetCaption(kAddCaseCaption);
  cmdAddCase.SetDefault(true);
  cmdCaseCancel.SetCaption(kCloseCaseCaption);
  cmdCaseCancel.SetCancel(true);

  cmdAddCase.OnClick = [this] { cmdAddCase_Click(); };
  cmdCaseCancel.OnClick = [this] { cmdCaseCancel_Click(); };
  cboCaseCriteria.OnClick = [this] { cboCaseCriteria_Click(); };
  optReplaceByField.OnClick = [this] { optReplaceByField_Click(); };
  optReplaceByText.OnClick = [this] { optReplaceByText_Click(); };
  // The text left by the last add is cleared as soon as the user turns to an input for the next
  // case.
  const auto clearStatus = [this] { lblStatus.SetCaption(""); };
  for (forms::ComboBox* list : {&cboCaseFields1, &cboCaseFields2}) {
    list->OnGotFocus = clearStatus;
    list->OnChange = clearStatus;
  }
  cboCaseCriteria.OnGotFocus = clearStatus;
  txtCaseValue.OnClick = clearStatus;
  txtCustomText.OnClick = clearStatus;
}

void frmAddCase::Form_Load() {
  optReplaceByField_Click();
  // Appended as positions 5 and 6, after the constructor's five, so the positions of the first two
  // do not shift.
  cboCaseCriteria.AddItem("IS LESS THAN");
  cboCaseCriteria.AddItem("IS GREATER THAN");
  for (forms::ComboBox* list : {&cboCaseFields1, &cboCaseFields2}) {
    // Comes after the twelve common fields, at position 12. BusinessAddress, MailingAddress and
    // HomeAddress are listed on both sides of it; since the choice is read as text, either entry
    // gives the same case.
    list->AddItem(kCaseFieldSeparator);
    for (const char* field : kFurtherFields)
      list->AddItem(field);
  }
}

bool frmAddCase::EditMode() const {
  // Any caption but the adding one means editing, so the mode is switched by setting the button's
  // caption.
  return cmdAddCase.Caption() != kAddCaseCaption;
}

void frmAddCase::cboCaseCriteria_Click() {
  const int32_t chosen = cboCaseCriteria.ListIndex();
  // Nothing is chosen, as after the reset at the end of an add; the value box then stays as it
  // was.
  if (chosen < 0)
    return;
  const bool withValue = chosen > kLastCriterionWithoutValue;
  // cmdAddCase_Click reads the box even when it is hidden, so an old value has to go or it would
  // be saved with an emptiness criterion.
  if (!withValue)
    txtCaseValue.SetText("");
  // Refused takes Enabled as the sign that a value is needed: position 1 turns the box off,
  // position 2 turns it on.
  txtCaseValue.SetEnabled(withValue);
  txtCaseValue.SetVisible(withValue);
}

void frmAddCase::optReplaceByField_Click() {
  cboCaseFields2.SetEnabled(true);
  // The custom text keeps its content, so switching back finds it again; the add ignores it while
  // this option is set.
  txtCustomText.SetEnabled(false);
  lblStatus.SetCaption("");
}

void frmAddCase::optReplaceByText_Click() {
  txtCustomText.SetEnabled(true);
  cboCaseFields2.SetEnabled(false);
  lblStatus.SetCaption("");
}

void frmAddCase::cmdCaseCancel_Click() {
  Unload();
}

// Runs the tests in order and stops at the first that fails, having shown its message, so the
// caller only has to return.
bool frmAddCase::Refused() {
  // The separator is known by its text: a file source's list has none, and
  // its thirteenth field is an ordinary one.
  if (cboCaseFields1.Text() == kCaseFieldSeparator ||
      cboCaseFields2.Text() == kCaseFieldSeparator) {
    Refuse("Please select a valid field", "Invalid Field selected - ", cboCaseFields1);
    return true;
  }
  const bool byField = optReplaceByField.Value();
  // A choice in the second list is demanded only when a field is to be inserted; with custom text
  // it may be left open.
  if (cboCaseFields1.ListIndex() < 0 || (byField && cboCaseFields2.ListIndex() < 0)) {
    forms::ComboBox& focus = cboCaseFields1.ListIndex() < 0 ? cboCaseFields1 : cboCaseFields2;
    Refuse("Please select a field", "Field not selected - ", focus);
    return true;
  }
  if (cboCaseCriteria.ListIndex() < 0) {
    Refuse("Please select a criteria", "Criteria not selected - ", cboCaseCriteria);
    return true;
  }
  if (txtCaseValue.Enabled() && txtCaseValue.Text().empty()) {
    Refuse("Please enter a value for the first field", "Field value not entered - ", txtCaseValue);
    return true;
  }
  if (RefusedAsTooLong(txtCaseValue, "Value"))
    return true;
  // An empty custom text is accepted; CaseRowText then shows it as [Nothing].
  return !byField && RefusedAsTooLong(txtCustomText, "Custom Text");
}

// Checks the inputs, then secures the saved case, then changes the list row and last the table, so
// a refusal in the first two steps leaves row and case data as they were.
void frmAddCase::cmdAddCase_Click() {
  if (Refused())
    return;
  wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
  forms::ListView& list = wizard.lstVReplaceFields;
  clsCASE* cases = wizard.gclsCase.get();
  const bool editing = EditMode();

  // Edit mode: the saved case of the selected row, by the row's key, made
  // current and put in edit mode before anything changes.
  std::shared_ptr<forms::ListItem> row = editing ? list.SelectedItem() : nullptr;
  bool reached = cases != nullptr;
  if (reached && editing) {
    const int32_t position = row ? cases->PositionOfKey(row->Tag) : 0;
    if (position > 0)
      cases->SetAbsolutePosition(std::to_string(position));
    // The position is read back before Edit, so that edit mode opens only on the case asked for:
    // for position 3 the current position has to read "3". The tests stop at the first failure.
    reached =
        position > 0 && cases->AbsolutePosition() == std::to_string(position) && cases->Edit();
  }
  if (!reached) {
    forms::MsgBox(
        kCaseNotReached, forms::vbExclamation,
        (editing ? "Update CASE Failure! - " : "Add CASE Failure! - ") + common::AppTitle());
    return;
  }

  const std::string field1 = cboCaseFields1.Text();
  const std::string criterion = cboCaseCriteria.Text();
  const std::string value = runtime::Trim(txtCaseValue.Text());
  const bool byField = optReplaceByField.Value();
  // The side not chosen is emptied, so text left in a switched-off input does not reach the row or
  // the case.
  const std::string field2 = byField ? cboCaseFields2.Text() : std::string();
  const std::string customText = byField ? std::string() : runtime::Trim(txtCustomText.Text());
  const std::string text = CaseRowText(field1, criterion, value, byField, field2, customText);
  if (editing)
    row->SetText(text);
  else
    row = list.ListItems().Add(0, "", text);
  row->SetSubItems(kTestedField, "[" + field1 + "]");
  row->SetSubItems(kCriterion, criterion);
  row->SetSubItems(kValue, value);
  row->SetSubItems(kThen, "THEN");
  row->SetSubItems(kInserted, byField ? "[" + field2 + "]" : customText);
  // An edited row is ticked as well, even when it was unticked before, and the tick is saved with
  // the case.
  row->Checked = true;

  // In edit mode the call to Edit above has already prepared the saved case, so only an add starts
  // a new one.
  if (!editing)
    cases->AddNew();
  // Read back from the row, so the table is given what the list shows. The setters have to come
  // between AddNew or Edit and Update, which stores their values.
  cases->SetstrField(row->SubItems(kTestedField));
  cases->SetstrField2(row->SubItems(kInserted));
  cases->SetstrCondition(row->SubItems(kCriterion));
  cases->SetstrValue(row->SubItems(kValue));
  cases->SetblnChecked(row->Checked);
  const bool saved = cases->Update();
  // An edit ends with the form closed, so the steps below serve adding only.
  if (editing) {
    Unload();
    return;
  }
  // The new row's key to its saved case, the table's last row.
  if (saved)
    row->Tag = cases->RowKey(cases->Count());
  wizard.lstVReplaceFields_Click();
  lblStatus.SetCaption(saved ? kCaseAddedStatus : "");
  // The form stays open for the next case with nothing chosen, so Refused asks for each choice
  // again; the two option buttons keep their setting.
  cboCaseFields1.SetListIndex(-1);
  cboCaseCriteria.SetListIndex(-1);
  cboCaseFields2.SetListIndex(-1);
  txtCaseValue.SetText("");
  txtCustomText.SetText("");
}

}  // namespace corvane::savedata
