// The recipient recordset's layouts and RecordsetCreate,
// RecordsetCreate_ExternalFile.
#include "recipients/recipient_recordset.h"

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/message_box.h"
#include "common/trace.h"
#include "filesources/cls_external_file_info.h"
#include "platform/ado/recordset.h"
#include "platform/forms/ui_host.h"
#include "wizard/frm_wizard.h"

namespace corvane::recipients {

namespace {

// The order here is the column order of m_Rs, since AppendOutlookColumns walks the table from top
// to bottom. Keep kOutlookColumnCount in step with the rows: 61 contact fields and 3 flags make
// 64. A surplus row fails to compile, but a missing one compiles and leaves an entry with an empty
// name and size 0.
constexpr std::array<RecipientColumn, kOutlookColumnCount> kOutlookLayout = {{
    {"strName", kTextColumnSize},
    {"EMail1Address", kTextColumnSize},
    {"LastName", kTextColumnSize},
    {"FirstName", kTextColumnSize},
    {"FullName", kTextColumnSize},
    {"CompanyName", kTextColumnSize},
    {"Title", kTextColumnSize},
    {"Department", kTextColumnSize},
    {"BusinessAddress", kTextColumnSize},
    {"MailingAddress", kTextColumnSize},
    {"EntryID", kTextColumnSize},
    {"Categories", kCategoriesColumnSize},
    {"HomeAddress", kTextColumnSize},
    {"NickName", kTextColumnSize},
    {"JobTitle", kTextColumnSize},
    {"Anniversary", kTextColumnSize},
    {"AssistantName", kTextColumnSize},
    {"AssistantTelephoneNumber", kTextColumnSize},
    {"Birthday", kTextColumnSize},
    {"BusinessAddressCity", kTextColumnSize},
    {"BusinessAddressCountry", kTextColumnSize},
    {"BusinessAddressPostalCode", kTextColumnSize},
    {"BusinessAddressPostOfficeBox", kTextColumnSize},
    {"BusinessAddressState", kTextColumnSize},
    {"BusinessAddressStreet", kTextColumnSize},
    {"BusinessFaxNumber", kTextColumnSize},
    {"BusinessHomePage", kTextColumnSize},
    {"BusinessTelephoneNumber", kTextColumnSize},
    {"CompanyMainTelephoneNumber", kTextColumnSize},
    {"Email1AddressType", kTextColumnSize},
    {"Email1DisplayName", kTextColumnSize},
    {"HomeAddressCity", kTextColumnSize},
    {"HomeAddressCountry", kTextColumnSize},
    {"HomeAddressPostalCode", kTextColumnSize},
    {"HomeAddressPostOfficeBox", kTextColumnSize},
    {"HomeAddressState", kTextColumnSize},
    {"HomeAddressStreet", kTextColumnSize},
    {"HomeFaxNumber", kTextColumnSize},
    {"HomeTelephoneNumber", kTextColumnSize},
    {"MailingAddressCity", kTextColumnSize},
    {"MailingAddressCountry", kTextColumnSize},
    {"MailingAddressPostalCode", kTextColumnSize},
    {"MailingAddressPostOfficeBox", kTextColumnSize},
    {"MailingAddressState", kTextColumnSize},
    {"MailingAddressStreet", kTextColumnSize},
    {"OfficeLocation", kTextColumnSize},
    {"Profession", kTextColumnSize},
    {"Spouse", kTextColumnSize},
    {"ManagerName", kTextColumnSize},
    {"User1", kTextColumnSize},
    {"User2", kTextColumnSize},
    {"User3", kTextColumnSize},
    {"User4", kTextColumnSize},
    {"WebPage", kTextColumnSize},
    {"Email2Address", kTextColumnSize},
    {"Email2AddressType", kTextColumnSize},
    {"Email2DisplayName", kTextColumnSize},
    {"Email3Address", kTextColumnSize},
    {"Email3AddressType", kTextColumnSize},
    {"Email3DisplayName", kTextColumnSize},
    {"MobileTelephoneNumber", kTextColumnSize},
    {wizard::kDuplicatesColumn, kTextColumnSize},
    {wizard::kDoNotSendToColumn, kTextColumnSize},
    {wizard::kTickedColumn, kTextColumnSize},
}};

}  // namespace

const std::array<RecipientColumn, kOutlookColumnCount>& OutlookLayout() {
  // The table has static storage, so the reference stays valid for the whole run and nothing is
  // copied.
  return kOutlookLayout;
}

void AppendOutlookColumns(ado::Recordset& rs) {
  for (const RecipientColumn& column : kOutlookLayout)
    rs.Fields().Append(column.name, ado::DataType::adVarChar, column.size);
}

// The flags are text columns holding "True" or "False", which is why the grid's filters compare
// them with quoted words. Their order matches the last three rows of kOutlookLayout, so both
// layouts end alike.
void AppendFlagColumns(ado::Recordset& rs) {
  for (const char* flag :
       {wizard::kDuplicatesColumn, wizard::kDoNotSendToColumn, wizard::kTickedColumn})
    rs.Fields().Append(flag, ado::DataType::adVarChar, kTextColumnSize);
}

}  // namespace corvane::recipients

namespace corvane::wizard {

// An error is reported here and goes no further, so the try block in ListsLoad does not see it and
// carries on with loading the sources.
void frmWizard::RecordsetCreate() {
  common::WriteLog("RecordsetCreate");
  // The earlier list is let go before the new one is made, so a failure in Create leaves m_Rs null
  // instead of still holding the previous load's rows.
  m_Rs = nullptr;
  try {
    m_Rs = ado::Recordset::Create();
    recipients::AppendOutlookColumns(*m_Rs);
    // Opened with no source, the recordset takes the appended fields as its structure and starts
    // with no rows. The columns therefore have to be complete before this call.
    m_Rs->Open();
  } catch (...) {
    const com::ComError error = common::CurrentError("RecordsetCreate");
    forms::MsgBox(common::ErrorText(error), forms::vbInformation,
                  "RecordsetCreate - " + common::AppTitle());
  }
}

// The columns come from the field list of the first sheet alone and are fixed before
// ListsLoadFileSources reads any sheet or table.
void frmWizard::RecordsetCreate_ExternalFile() {
  common::WriteLog("RecordsetCreate_ExternalFile");
  m_Rs = nullptr;
  try {
    m_Rs = ado::Recordset::Create();
    // Without a file description the count is 0, the loop is skipped and the recordset opens with
    // just the three flag columns.
    const int32_t count = oclsExtFileInfo ? oclsExtFileInfo->FirstSheet_Count() : 0;
    for (int32_t i = 1; i <= count; ++i) {
      // strFieldName takes no index, so the position set here decides which name the next
      // statement reads. Positions run from 1 to count.
      oclsExtFileInfo->FirstSheet_AbsolutePosition(i);
      // Every file column gets the 1000 size, even one headed Categories, which has 2000 in the
      // Outlook layout.
      m_Rs->Fields().Append(oclsExtFileInfo->strFieldName(), ado::DataType::adVarChar,
                            recipients::kTextColumnSize);
    }
    // Added after the loop so that the flags follow the file's own columns: a file with 5 fields
    // gives 8 columns, the flags being the sixth to the eighth.
    recipients::AppendFlagColumns(*m_Rs);
    m_Rs->Open();
  } catch (...) {
    const com::ComError error = common::CurrentError("frmWizard.RecordsetCreate_ExternalFile");
    common::MsgBoxTop(common::ErrorText(error), forms::vbCritical,
                      "frmWizard.RecordsetCreate_ExternalFile - " + common::AppTitle());
  }
}

}  // namespace corvane::wizard
