// The rows of a file source into m_Rs: one worksheet of an Excel or CSV
// source (LoadCsvExcelContacts) or one table or query of an Access source
// (LoadAccessTblContacts), each cell or field at the place the column map
// gives it in varFieldValues, each row tested against the recipient filter
// as it is added. The loaders pump window messages before every value, so
// the wizard's Cancel stays live; a cancel empties m_Rs.
//
// Values: a cell's or field's value (not its display text) through the one
// value-to-text conversion (excel::CellText), blanks trimmed at both ends
// (tabs stay). A value longer than the recipient list's columns is cut to
// their size, so no row is lost; the load then says how many were cut, in
// which fields.
//
// An Access row is built step by step with errors passed over, as a table
// may hold fields that cannot be read: such a field gives "", never the
// previous row's value, and a row that m_Rs refuses skips its remaining
// steps, so its flags, its filter test and a delete cannot reach the
// previous recipient.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/message_box.h"
#include "common/safe_item_binding.h"
#include "common/trace.h"
#include "filesources/cls_external_file_info.h"
#include "platform/access/application.h"
#include "platform/ado/recordset.h"
#include "platform/dao/dao_errors.h"
#include "platform/dao/database.h"
#include "platform/excel/cell_text.h"
#include "platform/excel/range.h"
#include "platform/excel/workbook.h"
#include "platform/excel/worksheet.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "recipients/recipient_recordset.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

// One mapped column of the sheet or table being loaded.
struct MappedColumn {
  int32_t column;  // in the sheet's used range (from 1) or the table (from 0)
  int32_t index;   // in varFieldValues
};

std::string ValueText(const com::Variant& value) {
  return runtime::Trim(excel::CellText(value));
}

}  // namespace

void frmWizard::FileLoadTalliesReset() {
  blnFilterErrorShown = false;
  m_CutValues.clear();
}

void frmWizard::FileValueSet(int32_t index, std::string text) {
  constexpr int64_t kSize = recipients::kTextColumnSize;
  com::SafeArray& values = varFieldValues.AsArray();
  if (runtime::Len(text) > kSize) {
    text = runtime::Left(text, kSize);
    const std::string field = runtime::CStr(varFieldList.AsArray()[index]);
    auto tally = std::find_if(m_CutValues.begin(), m_CutValues.end(),
                              [&](const auto& entry) { return entry.first == field; });
    if (tally == m_CutValues.end())
      m_CutValues.emplace_back(field, 1);
    else
      ++tally->second;
  }
  values[index] = std::move(text);
}

void frmWizard::FileRowAdd() {
  m_Rs->AddNew(varFieldList, varFieldValues);
  const com::Variant no(std::string("False"));
  m_Rs->Fields(kTickedColumn).SetValue(no);
  m_Rs->Fields(kDoNotSendToColumn).SetValue(no);
}

void frmWizard::FileLoadCutValuesReport() {
  if (m_CutValues.empty())
    return;
  int32_t total = 0;
  std::string fields;
  for (const auto& [field, count] : m_CutValues) {
    total += count;
    fields += (fields.empty() ? "" : ", ") + field;
  }
  forms::MsgBox(std::to_string(total) + " value(s) longer than " +
                    std::to_string(recipients::kTextColumnSize) + " characters were cut to " +
                    std::to_string(recipients::kTextColumnSize) + " characters, in the field(s) " +
                    fields + ".",
                forms::vbInformation, "Values Cut - " + common::AppTitle());
  m_CutValues.clear();
}

void frmWizard::LoadCsvExcelContacts(const std::string& strWS_Name) {
  common::WriteLog("LoadCsvExcelContacts");
  const bool excelSource = optExcelFile.Value();
  try {
    // 1.
    auto book = std::dynamic_pointer_cast<excel::Workbook>(common::Globals().SourceWorkbook);
    if (!book || !oclsExtFileInfo)
      throw com::ComError(com::err::kObjectVariableNotSet);
    std::shared_ptr<excel::Worksheet> sheet =
        excelSource ? book->Worksheets()->Item(std::string_view(strWS_Name))
                    : std::dynamic_pointer_cast<excel::Worksheet>(book->ActiveSheet());
    if (!sheet)
      throw com::ComError(com::err::kTypeMismatch);
    filesources::clsExternalFileInfo& map = *oclsExtFileInfo;
    // 2.
    if (excelSource)
      map.Filter_mRS_AllSheets(strWS_Name);
    // 3. The sheet's entries, read once: the map does not change while rows load.
    std::vector<MappedColumn> columns;
    for (int32_t k = 1; k <= map.AllSheets_Count(); ++k) {
      map.AllSheets_AbsolutePosition(k);
      columns.push_back({map.lngColumnIndex(), map.lngFieldListIndex()});
    }
    std::shared_ptr<excel::Range> range;
    if (!columns.empty())
      range = RealUsedRange(sheet);  // 4.
    if (range) {
      // 5.
      const int32_t rows = range->Rows()->Count();
      common::RedemptionCleanup();
      // 6.
      if (rows < 2) {
        forms::MsgBox("No contacts found in the sheet/table", forms::vbInformation,
                      "No Contacts - " + common::AppTitle());
      }
      // 7.
      for (int32_t r = 2; r <= rows; ++r) {
        for (const MappedColumn& mapped : columns) {
          runtime::DoEvents();
          if (blnCancel) {
            RecordsetCreate_ExternalFile();
            blnListsLoading = false;
            return;
          }
          FileValueSet(mapped.index, ValueText(range->Cells(r, mapped.column)->Value()));
        }
        FileRowAdd();
        if (!gAdvFilterEmailCorrupt && !AdvanceFilterPass())
          m_Rs->Delete();
        ContactsLoadStatus();
      }
    }
    // 8.
    if (excelSource)
      map.Filter_mRS_AllSheets_Clear();
  } catch (...) {
    const com::ComError error = common::CurrentError("frmWizard.LoadCsvExcelContacts");
    common::MsgBoxTop(common::ErrorText(error), forms::vbCritical,
                      "frmWizard.LoadCsvExcelContacts - " + common::AppTitle());
  }
}

void frmWizard::LoadAccessTblContacts(const std::string& strTblName) {
  common::WriteLog("LoadAccessTblContacts");
  dao::RecordsetPtr rows;
  std::vector<MappedColumn> columns;
  try {
    // 1.
    dao::DatabasePtr db;
    if (runtime::Right(txtFilePath.Text(), 3) == "mdb")
      db = AccessDatabase;
    else if (AccessApplication)
      db = AccessApplication->CurrentDb();
    if (!db || !oclsExtFileInfo)
      throw com::ComError(com::err::kObjectVariableNotSet);
    rows = db->OpenRecordset(strTblName);
    // 2.
    blnListsLoading = true;
    // 3. A table or query without rows adds nothing and is no error.
    if (rows->Eof())
      return;
    rows->MoveFirst();
    // The table's entries of the column map, read once (case counts).
    filesources::clsExternalFileInfo& map = *oclsExtFileInfo;
    for (int32_t k = 1; k <= map.AllSheets_Count(); ++k) {
      map.AllSheets_AbsolutePosition(k);
      if (map.AllSheets_WorkSheetName() == strTblName)
        columns.push_back({map.lngColumnIndex(), map.lngFieldListIndex()});
    }
  } catch (...) {
    const com::ComError error = common::CurrentError("frmWizard.LoadAccessTblContacts");
    if (error.Number() == dao::err::kInvalidOperation) {
      forms::MsgBox("At least one of the selected query is not supported in " + common::AppTitle() +
                        ".\r\n\r\nEnsure that you select the correct Query " + "or Table.",
                    forms::vbInformation, "Query not supported - " + common::AppTitle());
    } else {
      forms::MsgBox("Error: " + std::to_string(error.Number()) + " : " + error.Description(),
                    forms::vbOKOnly, "LoadAccessTblContacts - " + common::AppTitle());
    }
    return;
  }
  // 4. From here a failing step is passed over.
  const auto cancelled = [&] {
    runtime::DoEvents();
    if (!blnCancel)
      return false;
    common::ResumeNext("frmWizard.LoadAccessTblContacts").Step([&] {
      RecordsetCreate_ExternalFile();
    });
    blnListsLoading = false;
    return true;
  };
  common::ResumeNext steps("frmWizard.LoadAccessTblContacts");
  while (!rows->Eof()) {
    if (cancelled())
      return;
    const auto fields = rows->Fields();
    for (const MappedColumn& mapped : columns) {
      if (cancelled())
        return;
      std::string text;
      steps.Step([&] { text = ValueText(fields->Item(mapped.column)->Value()); });
      steps.Step([&] { FileValueSet(mapped.index, std::move(text)); });
    }
    if (steps.Step([&] { FileRowAdd(); })) {
      steps.Step([&] {
        if (!gAdvFilterEmailCorrupt && !AdvanceFilterPass())
          m_Rs->Delete();
      });
    }
    steps.Step([&] { ContactsLoadStatus(); });
    // A move that fails would stay on this row for ever: the rows end there.
    if (!steps.Step([&] { rows->MoveNext(); }))
      break;
  }
}

}  // namespace corvane::wizard
