// LoadCsvExlContacts: one worksheet into m_Rs by fixed column headings.
//
// Headings are compared upper-cased and untrimmed, so "FirstName" and
// "firstname" fill FirstName while "First Name" and " FirstName" fill
// nothing; values are stored as the shared cell-text rule gives them, not
// trimmed. The rows carry the Outlook layout, so a cancel recreates m_Rs
// in that layout (RecordsetCreate), not in the file layout.
#include "filesources/fixed_header_loader.h"

#include <memory>
#include <unordered_map>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/safe_item_binding.h"
#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"
#include "platform/excel/cell_text.h"
#include "platform/excel/constants.h"
#include "platform/excel/workbook.h"
#include "platform/excel/worksheet.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "recipients/contact_field_index.h"
#include "wizard/frm_wizard.h"

namespace corvane::filesources {

// Built once, on the first call, and shared by later calls. Position 0 is left out because the
// loop starts at 1. EntryID is left out because LoadCsvExlContacts writes the sheet's row number
// there, so a column with that heading must not fill it.
const std::vector<std::pair<std::string, int32_t>>& FixedHeadings() {
  static const std::vector<std::pair<std::string, int32_t>> headings = [] {
    std::vector<std::pair<std::string, int32_t>> list;
    for (int32_t p = 1; p <= recipients::kContactFieldLast; ++p) {
      if (p != recipients::cfiEntryID)
        list.emplace_back(runtime::UCase(recipients::ContactFieldName(p)), p);
    }
    return list;
  }();
  return headings;
}

// Finds a heading through a map built once from FixedHeadings. The caller must pass the text
// already upper-cased: "FIRSTNAME" gives the position of FirstName, while "FirstName" gives -1, as
// any unknown or empty heading does.
int32_t FixedHeadingPosition(const std::string& upperCased) {
  static const std::unordered_map<std::string, int32_t> byHeading = [] {
    std::unordered_map<std::string, int32_t> map;
    for (const auto& [heading, position] : FixedHeadings())
      map.emplace(heading, position);
    return map;
  }();
  const auto it = byHeading.find(upperCased);
  return it == byHeading.end() ? -1 : it->second;
}

namespace {

// Spreadsheet error 1004 as the automation reports it (or as a bare number).
bool IsSpreadsheetError1004(const com::ComError& error) {
  return error.Number() == excel::kExcelError || error.Number() == 1004;
}

std::string ValueText(const com::Variant& value) {
  return excel::CellText(value);
}

}  // namespace

}  // namespace corvane::filesources

namespace corvane::wizard {

void frmWizard::LoadCsvExlContacts(const std::string& strSheetName) {
  // 1. Errors taking the sheet and its counts reach the caller.
  common::AppGlobals& g = common::Globals();
  // The cast gives null both for no workbook and for an object of another type, so the one test
  // below covers both.
  auto book = std::dynamic_pointer_cast<excel::Workbook>(g.SourceWorkbook);
  if (!book)
    throw com::ComError(com::err::kObjectRequired, "frmWizard.LoadCsvExlContacts");
  excel::WorksheetPtr sheet;
  // Only an Excel source is looked up by name; for any other source strSheetName is ignored and
  // the active sheet is read.
  if (optExcelFile.Value())
    sheet = book->Worksheets()->Item(strSheetName);
  else
    sheet = std::dynamic_pointer_cast<excel::Worksheet>(book->ActiveSheet());
  if (!sheet)
    throw com::ComError(com::err::kObjectRequired, "frmWizard.LoadCsvExlContacts");
  const excel::RangePtr used = sheet->UsedRange();
  const int32_t rows = used->Rows()->Count();
  const int32_t columns = used->Columns()->Count();
  common::RedemptionCleanup();

  try {
    // 2.
    runtime::DoEvents();
    // Within this method only the cancel path sets this back to false.
    blnListsLoading = true;
    // A reference into varFieldValues, so what is written here is what AddNew receives. The array
    // is reused for every row: matched columns are overwritten each time, and positions without a
    // heading keep what they held.
    com::SafeArray& values = varFieldValues.AsArray();
    bool anyHeading = false;
    // 3.
    for (int32_t j = 2; j <= rows; ++j) {
      // Row 1 is looked up again for each data row. If two columns carry the same heading, the one
      // further right wins.
      for (int32_t i = 1; i <= columns; ++i) {
        // 3.1
        runtime::DoEvents();
        // Tested right after the message pump, which is where a click on Cancel can arrive. The
        // rows loaded so far are dropped with the old m_Rs.
        if (blnCancel) {
          RecordsetCreate();
          blnListsLoading = false;
          return;
        }
        // 3.2 Counted from A1, whatever the used range's first cell.
        const std::string heading =
            runtime::UCase(filesources::ValueText(sheet->Cells(1, i)->Value()));
        const int32_t position = filesources::FixedHeadingPosition(heading);
        if (position >= 0) {
          values[position] = com::Variant(filesources::ValueText(sheet->Cells(j, i)->Value()));
          anyHeading = true;
        }
      }
      // 4.
      if (!anyHeading)
        break;
      // Empty and Null both read as "", since CStr raises an error on Null.
      auto text = [&values](int32_t position) {
        const com::Variant& v = values[position];
        return v.IsEmpty() || v.IsNull() ? std::string() : runtime::CStr(v);
      };
      // 4.1
      std::string name = text(recipients::cfiFirstName) + " " + text(recipients::cfiLastName);
      // With no names the text is a single blank, so the address stands in. "Ann", "Lee" and
      // "Acme" give "Ann Lee(Acme)"; with only "Lee", the leading blank goes in the final Trim.
      if (runtime::Trim(name).empty())
        name = text(recipients::cfiEMail1Address);
      if (!text(recipients::cfiCompanyName).empty())
        name += "(" + text(recipients::cfiCompanyName) + ")";
      values[recipients::cfiStrName] = com::Variant(runtime::Trim(name));
      // 4.2
      values[recipients::cfiEntryID] = com::Variant(std::to_string(j));
      // 4.3
      if (!text(recipients::cfiEMail1Address).empty()) {
        // The row must be added first: the two flags, the filter test and Delete all act on the
        // current record, which AddNew makes this one.
        m_Rs->AddNew(varFieldList, varFieldValues);
        m_Rs->Fields(kTickedColumn).SetValue(com::Variant(std::string("False")));
        m_Rs->Fields(kDoNotSendToColumn).SetValue(com::Variant(std::string("False")));
        if (!gAdvFilterEmailCorrupt && !AdvanceFilterPass())
          m_Rs->Delete();
      }
      // 4.4
      ContactsLoadStatus();
    }
  } catch (...) {
    // The error ends here, so the caller carries on normally. Rows added before the failure stay
    // in m_Rs, and the rest of the sheet is skipped.
    const com::ComError error = common::CurrentError("LoadCsvExlContacts");
    if (filesources::IsSpreadsheetError1004(error)) {
      forms::MsgBox(
          "At least one of the sheets selected is password protected\r\nThe contacts from these "
          "sheets will not be loaded\r\n\r\n" +
              common::AppTitle() + " uses only unprotected worksheets",
          forms::vbExclamation, "WorkSheet protected - " + common::AppTitle());
    } else {
      forms::MsgBox(common::ErrorText(error), forms::vbInformation,
                    "LoadCsvExlContacts - " + common::AppTitle());
    }
  }
  // 5. The workbook stays open.
}

}  // namespace corvane::wizard
