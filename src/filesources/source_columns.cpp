// The columns of a file source: the ticked items of the source list, and
// the two builders of the column map (worksheets of the open workbook;
// tables and queries of the open database). The first sheet or table read
// gives the file layout of the field lists; every later one must bring the
// same field names, in any column order and letter case.
//
// A later sheet passes only when each of its fields maps onto a field of
// the first sheet: a sheet A, A against a first sheet A, B has as many
// headers and no new name, but its second A has no place in the field
// lists, so it is refused like any other mismatch.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/message_box.h"
#include "common/safe_item_binding.h"
#include "common/trace.h"
#include "filesources/cls_external_file_info.h"
#include "platform/access/application.h"
#include "platform/dao/database.h"
#include "platform/excel/range.h"
#include "platform/excel/workbook.h"
#include "platform/excel/worksheet.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

// One sheet's headers as (header, column) pairs, empty headers left out.
using Headers = std::vector<std::pair<std::string, int32_t>>;

// Records one sheet's headers; false when a later sheet's fields are not
// the first sheet's.
bool RecordSheet(filesources::clsExternalFileInfo& map, const std::string& sheetName,
                 const Headers& headers, bool first) {
  if (first) {
    for (const auto& [header, column] : headers) {
      std::string name = header;
      map.AddToRS(name, sheetName, column, true);
    }
    return true;
  }
  map.Reset_mRS_Temp();
  int32_t count = 0;
  bool everyFieldPlaced = true;
  for (const auto& [header, column] : headers) {
    ++count;
    std::string name = header;
    map.AddToRS(name, sheetName, column, false);
    if (map.GetFieldListPosition(name, false) < 0)
      everyFieldPlaced = false;
  }
  return count == map.FirstSheet_Count() && map.TempRS_Count() == map.FirstSheet_Count() &&
         everyFieldPlaced;
}

// Reads the sheets in order through `readSheet` (which gives false for a
// sheet to pass over) and gives the field lists the first sheet's layout.
template <class Reader>
FieldsRead BuildColumnMap(frmWizard& wizard, const std::vector<std::string>& sheets,
                          Reader&& readSheet) {
  wizard.oclsExtFileInfo = std::make_shared<filesources::clsExternalFileInfo>();
  FieldsRead result = FieldsRead::Same;
  bool first = true;
  for (const std::string& sheet : sheets) {
    Headers headers;
    if (!readSheet(sheet, headers))
      continue;
    if (!RecordSheet(*wizard.oclsExtFileInfo, sheet, headers, first)) {
      result = FieldsRead::Differ;
      break;
    }
    first = false;
  }
  wizard.oclsExtFileInfo->LoadFieldNamesIntoArray(wizard.varFieldList, wizard.varFieldValues);
  return result;
}

}  // namespace

bool frmWizard::lstViewSource_Selected(std::vector<std::string>& strArray) {
  common::WriteLog("lstViewSource_Selected");
  // 1.
  strArray.assign(1, std::string());
  bool any = false;
  try {
    // 2.
    forms::ListItems& items = lstViewSource.ListItems();
    for (int32_t i = 1; i <= items.Count(); ++i) {
      const auto& item = items.Item(i);
      if (!item->Checked)
        continue;
      if (any)
        strArray.emplace_back();
      strArray.back() = item->Text();
      any = true;
    }
  } catch (...) {
    const com::ComError error = common::CurrentError("frmWizard.lstViewSource_Selected");
    common::MsgBoxTop(common::ErrorText(error), forms::vbCritical,
                      "frmWizard.lstViewSource_Selected - " + common::AppTitle());
  }
  // 3.
  return any;
}

FieldsRead frmWizard::Initialize_Excel_Contact_Fields(
    const std::vector<std::string>* strArr_WSNames) {
  common::WriteLog("Initialize_Excel_Contact_Fields");
  try {
    auto book = std::dynamic_pointer_cast<excel::Workbook>(common::Globals().SourceWorkbook);
    if (!book)
      throw com::ComError(com::err::kObjectVariableNotSet);
    // 2. At most as many sheets as the workbook has.
    const auto sheetCount = static_cast<size_t>(book->Sheets()->Count());
    std::vector<std::string> names;
    if (strArr_WSNames) {
      names.assign(strArr_WSNames->begin(),
                   strArr_WSNames->begin() +
                       static_cast<std::ptrdiff_t>(std::min(sheetCount, strArr_WSNames->size())));
    } else {
      for (const excel::SheetPtr& sheet : book->Sheets()->All())
        names.push_back(sheet->Name());
    }
    return BuildColumnMap(*this, names, [&](const std::string& name, Headers& headers) {
      // A named sheet that is missing raises 9; a chart sheet has no cells.
      std::shared_ptr<excel::Worksheet> sheet =
          strArr_WSNames ? book->Worksheets()->Item(std::string_view(name))
                         : std::dynamic_pointer_cast<excel::Worksheet>(
                               book->Sheets()->Item(std::string_view(name)));
      if (!sheet)
        return false;
      // 3.1
      const std::shared_ptr<excel::Range> used = RealUsedRange(sheet);
      if (!used)
        return false;
      // 3.2
      const int32_t columns = used->Columns()->Count();
      common::RedemptionCleanup();
      // 3.3 Row 1 of the block's current region, trimmed; empty ones skipped.
      const excel::RangePtr region = used->CurrentRegion();
      for (int32_t t = 1; t <= columns; ++t) {
        std::string header = runtime::Trim(region->Cells(1, t)->Text());
        if (!header.empty())
          headers.emplace_back(std::move(header), t);
      }
      return true;
    });
  } catch (...) {
    const com::ComError error = common::CurrentError("frmWizard.Initialize_Excel_Contact_Fields");
    common::MsgBoxTop(common::ErrorText(error), forms::vbCritical,
                      "frmWizard.Initialize_Excel_Contact_Fields - " + common::AppTitle());
    return FieldsRead::Failed;
  }
}

FieldsRead frmWizard::Initialize_Access_Contact_Fields(
    const std::vector<std::string>* strArr_TableNames) {
  common::WriteLog("Initialize_Access_Contact_Fields");
  // Without a list this is the source page's pre-read of every listed
  // table and query, whose result nobody acts on: a query that cannot be
  // opened (one that asks for parameters) must not raise a box each time
  // the page is entered. The reads with the ticked items keep theirs.
  const bool quiet = strArr_TableNames == nullptr;
  try {
    // At most as many as the source list has items.
    forms::ListItems& items = lstViewSource.ListItems();
    const auto itemCount = static_cast<size_t>(items.Count());
    std::vector<std::string> names;
    if (strArr_TableNames) {
      names.assign(strArr_TableNames->begin(),
                   strArr_TableNames->begin() +
                       static_cast<std::ptrdiff_t>(std::min(itemCount, strArr_TableNames->size())));
    } else {
      for (int32_t i = 1; i <= items.Count(); ++i)
        names.push_back(items.Item(i)->Text());
    }
    dao::DatabasePtr db;
    if (runtime::Right(txtFilePath.Text(), 3) == "mdb")
      db = AccessDatabase;
    else if (AccessApplication)
      db = AccessApplication->CurrentDb();
    if (!db)
      throw com::ComError(com::err::kObjectVariableNotSet);
    return BuildColumnMap(*this, names, [&](const std::string& name, Headers& headers) {
      const dao::RecordsetPtr rows = db->OpenRecordset(name);
      if (!rows)
        return false;
      const auto fields = rows->Fields();
      for (int32_t j = 1; j <= fields->Count(); ++j) {
        std::string header = runtime::Trim(fields->Item(j - 1)->Name());
        if (!header.empty())
          headers.emplace_back(std::move(header), j - 1);
      }
      rows->Close();
      common::RedemptionCleanup();
      return true;
    });
  } catch (...) {
    const com::ComError error = common::CurrentError("frmWizard.Initialize_Access_Contact_Fields");
    if (!quiet) {
      common::MsgBoxTop(common::ErrorText(error), forms::vbCritical,
                        "frmWizard.Initialize_Access_Contact_Fields - " + common::AppTitle());
    }
    return FieldsRead::Failed;
  }
}

}  // namespace corvane::wizard
