// frmAddCase: its design and its load (see frm_add_case.h).
#include "savedata/frm_add_case.h"

#include <initializer_list>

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

}  // namespace

frmAddCase::frmAddCase() : forms::Form("frmAddCase") {
  SetCaption("Add Case");
  Label1.SetCaption("IF");
  Label2.SetCaption("THEN");
  for (forms::ComboBox* list : {&cboCaseFields1, &cboCaseFields2}) {
    list->SetStyle(forms::vbComboDropDownList);
    for (const char* field : kCommonFields)
      list->AddItem(field);
  }
  cboCaseCriteria.SetStyle(forms::vbComboDropDownList);
  for (const char* criterion :
       {"IS EMPTY", "IS NOT EMPTY", "IS EQUAL TO", "IS NOT EQUAL TO", "CONTAINS"})
    cboCaseCriteria.AddItem(criterion);
  txtCaseValue.SetText("");
  optReplaceByField.SetCaption("Replace With Another Field");
  optReplaceByField.SetValue(true);
  optReplaceByText.SetCaption("Replace With Custom Text");
  txtCustomText.SetText("");
  lblStatus.SetCaption("");
  cmdAddCase.SetCaption(kAddCaseCaption);
  cmdAddCase.SetDefault(true);
  cmdCaseCancel.SetCaption(kCloseCaseCaption);
  cmdCaseCancel.SetCancel(true);

  cmdAddCase.OnClick = [this] { Hide(); };
  cmdCaseCancel.OnClick = [this] { Hide(); };
}

void frmAddCase::Form_Load() {
  cboCaseFields2.SetEnabled(true);
  txtCustomText.SetEnabled(false);
  lblStatus.SetCaption("");
  cboCaseCriteria.AddItem("IS LESS THAN");
  cboCaseCriteria.AddItem("IS GREATER THAN");
  for (forms::ComboBox* list : {&cboCaseFields1, &cboCaseFields2}) {
    list->AddItem(kCaseFieldSeparator);
    for (const char* field : kFurtherFields)
      list->AddItem(field);
  }
}

}  // namespace corvane::savedata
