// frmWizard: its design, the opening page, the frame swap, the globals its
// unload resets, and the accessors of its field list and recipient list.
#include "wizard/frm_wizard.h"

#include <array>
#include <initializer_list>

#include "common/app_globals.h"
#include "platform/ado/recordset.h"
#include "platform/runtime/conversions.h"

namespace corvane::wizard {

namespace {

// The Outlook contact fields an Outlook source offers as merge fields.
constexpr std::array<const char*, 61> kOutlookFieldNames = {
    "LastName", "FirstName", "FullName", "CompanyName", "JobTitle", "NickName", "Email1Address",
    "Title", "Department", "BusinessAddress", "MailingAddress", "HomeAddress",
    // The rest, in name order within their groups.
    "Anniversary", "AssistantName", "AssistantTelephoneNumber", "Birthday", "BusinessAddress",
    "BusinessAddressCity", "BusinessAddressCountry", "BusinessAddressPostalCode",
    "BusinessAddressPostOfficeBox", "BusinessAddressState", "BusinessAddressStreet",
    "BusinessFaxNumber", "BusinessHomePage", "BusinessTelephoneNumber",
    "CompanyMainTelephoneNumber", "MobileTelephoneNumber", "Email1AddressType", "Email1DisplayName",
    "Email2Address", "Email2AddressType", "Email2DisplayName", "Email3Address", "Email3AddressType",
    "Email3DisplayName", "HomeAddress", "HomeAddressCity", "HomeAddressCountry",
    "HomeAddressPostalCode", "HomeAddressPostOfficeBox", "HomeAddressState", "HomeAddressStreet",
    "HomeFaxNumber", "HomeTelephoneNumber", "MailingAddress", "MailingAddressCity",
    "MailingAddressCountry", "MailingAddressPostalCode", "MailingAddressPostOfficeBox",
    "MailingAddressState", "MailingAddressStreet", "OfficeLocation", "Profession", "Spouse",
    "ManagerName", "User1", "User2", "User3", "User4", "WebPage"};

// Gives a fresh array on each call, with an entry's index taken from its place in the table. The
// order therefore matters to anyone holding an index. Three names occur twice: BusinessAddress is
// entry 9 and again 16, so a search by name from the start stops at 9.
com::Variant OutlookFieldNameArray() {
  // The upper bound is inclusive: 61 names give bounds 0 to 60.
  com::SafeArray names(
      {com::SafeArray::Bound{0, static_cast<int32_t>(kOutlookFieldNames.size()) - 1}});
  for (size_t i = 0; i < kOutlookFieldNames.size(); ++i)
    names[static_cast<int32_t>(i)] = std::string(kOutlookFieldNames[i]);
  return com::Variant(std::move(names));
}

}  // namespace

// The controls are members built with the form, so the body can already set their captions,
// containers and values. Names are published last, once the controls have their design.
frmWizard::frmWizard() : forms::Form("frmWizard"), varOutlookFieldNames(OutlookFieldNameArray()) {
  optOutlookContacts.SetCaption("Outlook Contacts");
  optDistList.SetCaption("Distribution Lists");
  optGAL.SetCaption("Global Address List");
  optGALAddrBk.SetCaption("Outlook Address Book");
  optCSV.SetCaption("CSV File");
  optExcelFile.SetCaption("Excel File");
  optAccessFile.SetCaption("Access File");
  // The source options are one group on the source page, the preview
  // page's two options another.
  for (forms::OptionButton* option : {&optOutlookContacts, &optDistList, &optGAL, &optGALAddrBk,
                                      &optCSV, &optExcelFile, &optAccessFile})
    option->SetContainer(&fraStep(kPageChooseSource));
  // The source page opens on the Outlook contact folders.
  optOutlookContacts.SetValue(true);

  // An ampersand marks the access key, so Alt+N presses Next; Help and Cancel have none.
  cmdNav(kNavHelp).SetCaption("Help");
  cmdNav(kNavCancel).SetCaption("Cancel");
  cmdNav(kNavBack).SetCaption("< &Back");
  cmdNav(kNavNext).SetCaption("&Next >");
  cmdNav(kNavFinish).SetCaption("&Finish");

  optContinueSendEmail.SetCaption("Continue with Wizard to send out emails");
  optGotoEmailEdit.SetCaption("Goto Email to Edit");
  for (forms::Control* control : std::initializer_list<forms::Control*>{
           &optContinueSendEmail, &optGotoEmailEdit, &cmdPreviewNavigate(0), &cmdPreviewNavigate(1),
           &lblLargeEmailPreview, &wbEmailPreview})
    control->SetContainer(&fraStep(kPagePreview));
  // The preview group starts with a choice made, so Next goes on to the sending options unless the
  // user picks editing.
  optContinueSendEmail.SetValue(true);
  cmdPreviewNavigate(0).SetCaption("<");
  cmdPreviewNavigate(1).SetCaption(">");

  // The recipient list's controls.
  lblStatusStepOutlook.SetCaption("Loading Contacts ...");
  lblStatusStep2.SetCaption("Loading Contacts ...");
  chkShowAllFields.SetCaption("Show all fields");
  chkShowDuplicates.SetCaption("Show Duplicates");
  SendingPagesDesign();
  RecipientGridDesign();
  PagesDesign();
  LinksDesign();
  NavigationDesign();
  SelectionLinksDesign();
  ContactCategoriesDesign();
  FileSourcesDesign();
  MergeRunDesign();
  SourceOptionsDesign();
  CasesPageDesign();
  AdditionalFieldsDesign();
  PreviewDesign();
  TemplatePageDesign();
  PublishMembers();
}

// Replaces the whole array, so changes made to the public member are lost.
void frmWizard::OutlookFieldNamesInit() {
  varOutlookFieldNames = OutlookFieldNameArray();
}

// Fills the dispatch table that Invoke consults. The setters convert what the caller passes, and
// the number after a method's name is its argument count, which the handlers rely on when they
// read a[0]. The handlers hold a plain pointer to this form, so they are valid only while it stays
// at its address.
void frmWizard::PublishMembers() {
  dispatch_
      .Property(
          "blnMailInspOpen", [this] { return com::Variant(blnMailInspOpen); },
          [this](const com::Variant& v) { blnMailInspOpen = runtime::CBool(v); })
      .Property(
          "lngXEmailsMerged", [this] { return com::Variant(lngXEmailsMerged); },
          [this](const com::Variant& v) { lngXEmailsMerged = runtime::CLng(v); })
      .Method("SendingEmailMode", 1,
              [this](std::span<com::Variant> a) {
                // The method returns nothing, so a caller by name gets an Empty Variant.
                SendingEmailMode(runtime::CBool(a[0]));
                return com::Variant();
              })
      .Method("lstVReplaceFields_Click", 0,
              [this](std::span<com::Variant>) {
                lstVReplaceFields_Click();
                return com::Variant();
              })
      .Method("CC_BCC_Attach_Clear", 1,
              [this](std::span<com::Variant> a) {
                CC_BCC_Attach_Clear(runtime::CBool(a[0]));
                return com::Variant();
              })
      .Method("CC_BCC_Attach_SetCC", 1,
              [this](std::span<com::Variant> a) {
                CC_BCC_Attach_SetCC(runtime::CStr(a[0]));
                return com::Variant();
              })
      .Method("CC_BCC_Attach_SetBCC", 1, [this](std::span<com::Variant> a) {
        CC_BCC_Attach_SetBCC(runtime::CStr(a[0]));
        return com::Variant();
      });
  PublishEditorHandOverMembers();
}

// The form's own table goes first and hides a base member of the same name and call kind. A
// published name asked for with a kind it was not registered for falls through to the base form.
com::Variant frmWizard::Invoke(std::string_view name, com::CallKind kind,
                               std::span<com::Variant> args) {
  if (dispatch_.Has(name, kind))
    return dispatch_.Invoke(TypeName(), name, kind, args);
  return forms::Form::Invoke(name, kind, args);
}

// ShowPage takes its own copy of the number, so the caller's variable is never changed.
void frmWizard::setStep_WordEditor(int16_t& step) {
  ShowPage(step);
}

// Until SetNavBtns runs, intCurrentStep still names the page being left. Going from 1 to 2
// disables frame 1, moves frame 2 to 0, parks frame 1 at -10000, enables frame 2 and only then
// stores 2.
void frmWizard::ShowPage(int16_t page) {
  fraStep(intCurrentStep).SetEnabled(false);
  fraStep(page).SetLeft(0);
  if (page != intCurrentStep)
    fraStep(intCurrentStep).SetLeft(kParkedFrameLeft);
  // Must follow the disabling above: when the page is already on show, both calls hit the same
  // frame and this one makes it usable again.
  fraStep(page).SetEnabled(true);
  SetCaption(page);
  // Stays last, because it overwrites the old page number that the lines above need.
  SetNavBtns(page);
}

// Back is off on page 0 and Next on page 9. Finish follows blnLastStep, not the page, so it can
// stay enabled on earlier pages while that flag is set.
void frmWizard::SetNavBtns(int16_t& page) {
  intCurrentStep = page;
  cmdNav(kNavBack).SetEnabled(page != 0);
  cmdNav(kNavNext).SetEnabled(page != kPageCount - 1);
  cmdNav(kNavFinish).SetEnabled(blnLastStep);
}

// Errors are swallowed because ShowPage calls this before SetNavBtns; one escaping would leave the
// new frame on show with the old page number stored.
void frmWizard::SetCaption(int16_t& /*page*/) {
  try {
    forms::Form::SetCaption(common::AppTitle());
  } catch (...) {
  }
}

int32_t frmWizard::m_Rs_Recordcount() const {
  if (!m_Rs || m_Rs->State() != ado::adStateOpen)
    return 0;
  try {
    return m_Rs->RecordCount();
  } catch (...) {
    // Callers cannot tell this 0 from a recordset without rows.
    return 0;
  }
}

bool frmWizard::IsFileSourceSelected() const {
  return optCSV.Value() || optExcelFile.Value() || optAccessFile.Value();
}

int32_t frmWizard::varFieldList_GetLBound() const {
  return varFieldList.IsArray() ? varFieldList.AsArray().LBound() : 0;
}

// Loop from the lower bound up to and including this value. A list with the single entry 0 also
// gives 0, the same as no list at all.
int32_t frmWizard::varFieldList_GetCount() const {
  return varFieldList.IsArray() ? varFieldList.AsArray().UBound() : 0;
}

std::string frmWizard::varFieldList_GetItem(int32_t& index) const {
  if (!varFieldList.IsArray())
    return "";
  return runtime::CStr(varFieldList.AsArray()[index]);
}

int32_t frmWizard::varOutlookFieldNames_GetLBound() const {
  return varOutlookFieldNames.IsArray() ? varOutlookFieldNames.AsArray().LBound() : 0;
}

// With the array made by the constructor this is 60, not 61.
int32_t frmWizard::varOutlookFieldNames_GetCount() const {
  return varOutlookFieldNames.IsArray() ? varOutlookFieldNames.AsArray().UBound() : 0;
}

// The constructor fills the array, so the empty result arises only after something has replaced
// the public member with a value that is no array.
std::string frmWizard::varOutlookFieldNames_GetItem(int32_t& index) const {
  if (!varOutlookFieldNames.IsArray())
    return "";
  return runtime::CStr(varOutlookFieldNames.AsArray()[index]);
}

}  // namespace corvane::wizard
