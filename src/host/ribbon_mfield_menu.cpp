// The compose ribbon's Insert m-Field menu.
#include "host/ribbon_mfield_menu.h"

#include <string>

#include "common/app_globals.h"
#include "common/field_typing.h"
#include "common/markup_escape.h"
#include "host/insp_wrap.h"
#include "host/ribbon_documents.h"
#include "host/ribbon_support.h"
#include "platform/forms/form.h"
#include "wizard/frm_wizard.h"

namespace corvane::host {

// Builds the Insert m-Field menu and handles its clicks. OnGetContent finds the compose window's
// wrapper, then lists either the wizard's file fields or this default list, one button per name.
// The name travels in the button's tag: a click reads it back, puts brackets around it and has it
// typed into the window. In this list each entry, the last included, must end with ";", because
// DefaultRibbonFieldNames takes only text that a ";" closes.
const char* const kDefaultRibbonFieldList =
    "LastName;FirstName;FullName;CompanyName;JobTitle;NickName;Email1Address;Title;Department;"
    "BusinessAddress;MailingAddress;HomeAddress;--------------------------------------;"
    "Anniversary;AssistantName;AssistantTelephoneNumber;Birthday;BusinessAddress;"
    "BusinessAddressCity;BusinessAddressCountry;BusinessAddressPostalCode;"
    "BusinessAddressPostOfficeBox;BusinessAddressState;BusinessAddressStreet;BusinessFaxNumber;"
    "BusinessHomePage;BusinessTelephoneNumber;CompanyMainTelephoneNumber;MobileTelephoneNumber;"
    "Email1AddressType;Email1DisplayName;Email2Address;Email2AddressType;Email2DisplayName;"
    "Email3Address;Email3AddressType;Email3DisplayName;HomeAddress;HomeAddressCity;"
    "HomeAddressCountry;HomeAddressPostalCode;HomeAddressPostOfficeBox;HomeAddressState;"
    "HomeAddressStreet;HomeFaxNumber;HomeTelephoneNumber;MailingAddress;MailingAddressCity;"
    "MailingAddressCountry;MailingAddressPostalCode;MailingAddressPostOfficeBox;"
    "MailingAddressState;MailingAddressStreet;OfficeLocation;Profession;Spouse;ManagerName;User1;"
    "User2;User3;User4;WebPage;";

std::vector<std::string> DefaultRibbonFieldNames() {
  std::vector<std::string> names;
  std::string_view list = kDefaultRibbonFieldList;
  size_t start = 0;
  // For "LastName;FirstName;" the first ";" is at 8, giving the 8 characters from 0, and start
  // moves to 9. The next is at 18, giving the 9 characters from 9. The search after that finds
  // nothing and ends the loop.
  for (size_t semi = list.find(';'); semi != std::string_view::npos; semi = list.find(';', start)) {
    names.emplace_back(list.substr(start, semi - start));
    start = semi + 1;
  }
  return names;
}

namespace {

// The id is made from the index because names repeat: BusinessAddress is entry 9 and entry 17, and
// ids built from names would clash and spoil the menu.
void AddButton(std::string& xml, int32_t index, const std::string& name) {
  // Escaped once for both attributes. Office undoes the escaping when it parses the menu, so the
  // click reads the plain name from the tag.
  const std::string text = common::MarkupEscape(name);
  xml += "<button id=\"btnmField" + std::to_string(index) + "\" label=\"" + text + "\" tag=\"" +
         text + "\" onAction=\"CrvInsertField_Click\"/>";
}

// The wizard is open on this e-mail with a file source: its fields, without
// the three flag columns at the end of its list.
bool AddWizardFields(std::string& xml, const clsInspWrap& wrapper) {
  const common::AppGlobals& g = common::Globals();
  // Tested first, so the wizard form is not touched while no wizard is loaded.
  if (!g.gWizardLoaded)
    return false;
  auto& wizard = forms::Default<wizard::frmWizard>();
  if (!wizard.IsFileSourceSelected())
    return false;
  // The wizard may be open for a different e-mail; this window then gets the default list.
  if (!IsWizardWaitingOn(wrapper))
    return false;
  const int32_t last = wizard.varFieldList_GetCount() - 3;
  for (int32_t j = wizard.varFieldList_GetLBound(); j <= last; ++j) {
    // The call is given a copy, so it cannot change the loop counter.
    int32_t index = j;
    AddButton(xml, j, wizard.varFieldList_GetItem(index));
  }
  // True even when the loop added nothing, in which case the menu stays empty and the default list
  // is not used.
  return true;
}

}  // namespace

std::string OnGetContent(const com::ObjectPtr& control) {
  clsInspWrapPtr wrapper = FindOutlookInspector(RibbonControlContext(control));
  if (!wrapper)
    return "";
  std::string xml = "<menu xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\">";
  // Each false return comes before the first button is added, so the text still holds just the
  // opening tag when the default list is written.
  if (!AddWizardFields(xml, *wrapper)) {
    const std::vector<std::string> names = DefaultRibbonFieldNames();
    for (size_t i = 0; i < names.size(); ++i)
      AddButton(xml, static_cast<int32_t>(i), names[i]);
  }
  xml += "</menu>";
  return xml;
}

void CrvInsertField_Click(const com::ObjectPtr& control) {
  cmdInsert_Click(control);
}

void cmdInsert_Click(const com::ObjectPtr& control) {
  // Kept in a variable because the same window is needed twice: for the wrapper check and as the
  // target of the typing.
  const com::ObjectPtr window = RibbonControlContext(control);
  if (!FindOutlookInspector(window)) {
    MailNotSupportedMessage(MailNotSupported::Sending);
    return;
  }
  // A tag of "LastName" becomes "[LastName]".
  const std::string field = "[" + RibbonControlTag(control) + "]";
  // The separator is an ordinary button in the menu and can be clicked, so it has to be filtered
  // out here.
  if (field == "[" + std::string(kRibbonFieldSeparator) + "]")
    return;
  common::TypeFieldWithKeys(field, window);
}

void removeSpecialString(int16_t intLength) {
  for (int16_t i = 1; i <= intLength; ++i)
    common::SendBackspaceKey();
}

}  // namespace corvane::host
