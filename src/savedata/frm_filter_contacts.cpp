// frmFilterContacts: its design, its field and condition lists, OK and
// Cancel.
#include "savedata/frm_filter_contacts.h"

#include <cstddef>
#include <string>

#include "platform/forms/constants.h"
#include "savedata/cls_adv_filter.h"
#include "wizard/frm_wizard.h"

namespace corvane::savedata {

namespace {

// The first twelve entries of FilterOutlookFields are the design's list.
constexpr size_t kCommonFields = 12;

// Colours of the wizard's filter status: red while rows are in effect,
// the system button text otherwise.
constexpr uint32_t kFilterAppliedColour = 0xFF;

bool AnyRowInEffect(clsAdvFilter& filter) {
  const int32_t count = filter.Count();
  for (int32_t row = 1; row <= count; ++row) {
    filter.SetAbsolutePosition(std::to_string(row));
    if (filter.blnChecked())
      return true;
  }
  return false;
}

}  // namespace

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
  cboFields.SetStyle(forms::vbComboDropDownList);
  cboCondition.SetStyle(forms::vbComboDropDownList);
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
}

void frmFilterContacts::Form_Load() {
  const auto& fields = FilterOutlookFields();
  for (size_t i = kCommonFields; i < fields.size(); ++i)
    cboFields.AddItem(fields[i]);
}

void frmFilterContacts::cmdFOk_Click() {
  wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
  const bool inEffect = wizard.gclsAdvFilter && AnyRowInEffect(*wizard.gclsAdvFilter);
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
  Unload();
}

void frmFilterContacts::cmdFCancel_Click() {
  Unload();
}

}  // namespace corvane::savedata
