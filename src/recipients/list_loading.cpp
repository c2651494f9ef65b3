// ListsLoad: the chosen sources into m_Rs, then the sort, the duplicate
// marks, the do-not-send marks, the tick column first and the grid; and
// RealUsedRange, the used block of a worksheet.
//
// The e-mail column comes from cboEmail, which for a file source is a
// header cell of the user's file. It is handed to the recordset's sort as a
// column name, never spliced into a sort text, so a header holding "]" or
// an apostrophe sorts by that column like any other.
#include <algorithm>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/trace.h"
#include "platform/ado/recordset.h"
#include "platform/com/activation.h"
#include "platform/excel/application.h"
#include "platform/excel/excel_classes.h"
#include "platform/excel/range.h"
#include "platform/excel/workbook.h"
#include "platform/excel/worksheet.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/pump.h"
#include "platform/runtime/text.h"
#include "recipients/do_not_send_marking.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr const char* kIdentifying = "Identifying duplicate email addresses ";

std::string FieldText(const ado::Field& field) {
  const com::Variant value = field.Value();
  return value.IsNull() ? std::string() : runtime::CStr(value);
}

}  // namespace

const frmWizard::SelectedListEntry& frmWizard::SelectedListOf(const forms::ListItem& source) const {
  const std::string& key = source.Key();
  const int32_t record = runtime::CLng(com::Variant(key.empty() ? key : key.substr(1)));
  if (record < 0 || static_cast<size_t>(record) >= SelectedLists.size())
    throw com::ComError(com::err::kSubscriptOutOfRange);
  return SelectedLists[static_cast<size_t>(record)];
}

bool frmWizard::IsOutlookSourceSelected() const {
  return optOutlookContacts.Value() || optDistList.Value() || optGAL.Value() ||
         optGALAddrBk.Value();
}

void frmWizard::ListsLoad() {
  common::WriteLog("ListsLoad");
  try {
    // 1. The layout of the chosen kind.
    if (IsOutlookSourceSelected())
      RecordsetCreate();
    else
      RecordsetCreate_ExternalFile();
    // 2.
    common::Globals().InvalidAddressList.clear();
    blnListsLoading = true;
    FileLoadTalliesReset();
    // 3.
    ListsLoadSources();
  } catch (...) {
    ReportListsLoadError();
    return;
  }
  ListsLoadPrepare();
}

// The load's error handler: the loaders' phase is over, the rows loaded so
// far stay, without the steps not yet done.
void frmWizard::ReportListsLoadError() {
  blnListsLoading = false;
  const com::ComError error = common::CurrentError("ListsLoad");
  forms::MsgBox(common::ErrorText(error), forms::vbInformation,
                "ListsLoad - " + common::AppTitle());
}

void frmWizard::ListsLoadSources() {
  // The options are tested in this order and the first one set loads. The
  // file loaders are wired here by their own work; until then their branch
  // loads nothing.
  if (optOutlookContacts.Value()) {
    ContactFoldersLoad();
    return;
  }
  if (optDistList.Value()) {
    UnreadMemberNames.clear();
    DistListsLoad();
    if (!runtime::Trim(UnreadMemberNames).empty()) {
      forms::MsgBox("Could not load the following Contacts:\r\n\r\n" + UnreadMemberNames,
                    forms::vbOKOnly, "Problems with Contacts - " + common::AppTitle());
    }
    UnreadMemberNames.clear();
    return;
  }
  if (optGAL.Value()) {
    LoadGLobalAddrList();
    return;
  }
  if (optCSV.Value() || optExcelFile.Value() || optAccessFile.Value()) {
    ListsLoadFileSources();
    return;
  }
  // The Outlook Address Book: nothing is loaded; the names picked in
  // Outlook's Select Names dialog take the place of m_Rs.
}

// The file branches: a CSV file's first listed sheet (ticked or not), each
// ticked sheet of a workbook, each ticked table or query of a database.
void frmWizard::ListsLoadFileSources() {
  blnCancel_Loading_SheetTable = false;
  std::vector<std::string> ticked;
  forms::ListItems& items = lstViewSource.ListItems();
  for (int32_t i = 1; i <= items.Count(); ++i) {
    if (items.Item(i)->Checked)
      ticked.push_back(items.Item(i)->Text());
  }
  if (optAccessFile.Value()) {
    for (const std::string& table : ticked) {
      if (blnCancel_Loading_SheetTable)
        break;
      LoadAccessTblContacts(table);
    }
    FileLoadCutValuesReport();
    return;
  }
  common::AppGlobals& g = common::Globals();
  g.gExcelApp = com::CreateObject(excel::kApplicationProgId);
  auto excelApp = std::dynamic_pointer_cast<excel::Application>(g.gExcelApp);
  if (!excelApp)
    throw com::ComError(com::err::kObjectVariableNotSet);
  auto book = excelApp->Workbooks()->Open(txtFilePath.Text());
  g.SourceWorkbook = book;
  if (optCSV.Value()) {
    LoadCsvExcelContacts(items.Count() > 0 ? items.Item(1)->Text() : std::string());
  } else {
    for (const std::string& sheet : ticked) {
      if (blnCancel_Loading_SheetTable)
        break;
      LoadCsvExcelContacts(sheet);
    }
  }
  book->Close();
  g.SourceWorkbook = nullptr;
  FileLoadCutValuesReport();
}

void frmWizard::ListsLoadPrepare() {
  // 4.
  blnListsLoading = false;
  // 5. Only a list with rows is prepared; an empty one (nothing chosen, a
  // cancel, the address book) leaves the grid as it is.
  if (m_Rs_Recordcount() <= 0)
    return;
  try {
    ListsLoadMarkRows();
    bool revert = false;
    Query_m_Rs_Reorder_Columns(revert);
    ListsLoadShowRows();
  } catch (...) {
    ReportListsLoadError();
  }
}

void frmWizard::ListsLoadMarkRows() {
  const bool outlookKind = !IsFileSourceSelected();
  // 5.1
  if (outlookKind)
    m_Rs->SetSort(std::vector<ado::SortKey>{{"strName", false}});
  // 5.2
  m_Rs->MoveFirst();
  ContactCategories.Reset();
  m_Rs->MoveFirst();
  // 5.3
  lblStatusStep2.SetCaption(std::string(kIdentifying) + "...");
  // 5.4 By the e-mail column, named as a column (see the file comment).
  const std::string emailColumn = cboEmail.Text();
  m_Rs->SetSort(std::vector<ado::SortKey>{{emailColumn, false}});
  m_Rs->SetAbsolutePosition(1);
  dgVData.SetDataSource(nullptr);
  // 5.5 Each row against the one before it in e-mail order.
  const ado::Field email = m_Rs->Fields(emailColumn);
  ado::Field duplicates = m_Rs->Fields(kDuplicatesColumn);
  const int32_t count = m_Rs->RecordCount();
  std::string previous;
  std::string categoryText;
  for (int32_t i = 1; i <= count; ++i) {
    previous = runtime::UCase(FieldText(email));
    m_Rs->SetAbsolutePosition(i);
    const bool duplicate = i != 1 && previous == runtime::UCase(FieldText(email));
    duplicates.SetValue(com::Variant(std::string(duplicate ? "True" : "False")));
    if (outlookKind)
      CategoryListLoad(ContactCategories, categoryText);
    static constexpr const char* kDots[] = {"...", ".", ".."};
    lblStatusStep2.SetCaption(std::string(kIdentifying) + kDots[i % 3]);
  }
  // 5.6
  dgVData.SetDataSource(m_Rs);
  runtime::DoEvents();
  SetCheckboxFormat();
  chkShowAllFields_Click();
  // 5.7
  lblStatusStep2.SetCaption("Checking for the 'Do Not Send To' List ...");
  recipients::MarkDoNotSendRows(m_Rs, emailColumn);
}

void frmWizard::ListsLoadShowRows() {
  // 5.9
  m_Rs_Clone = m_Rs->Clone();
  dgVData.SetDataSource(m_Rs);
  // 5.10
  bool onListViewStep = false;
  Load_m_Rs_IntoListView(onListViewStep);
  // 5.11 The short column set.
  chkShowAllFields.SetValue(forms::vbUnchecked);
  chkShowAllFields_Click();
  // 5.12
  SortArray(ContactCategories, true);
  for (const std::string& category : ContactCategories) {
    if (!runtime::Trim(category).empty())
      cboSaveDeleteCat.AddItem(category);
  }
}

// The searches start after the sheet's own last cell, so that the forward
// searches wrap round to A1 whatever the sheet's size: a fixed "IV65536"
// (the last cell of an old-format sheet) would make a sheet with data below
// row 65,536 report its first used row below that corner and lose every
// row above it, the header included.
std::shared_ptr<excel::Range> frmWizard::RealUsedRange(std::shared_ptr<excel::Worksheet>& xlsWS) {
  common::WriteLog("RealUsedRange");
  try {
    const excel::RangePtr cells = xlsWS->Cells();
    const excel::RangePtr lastCell =
        xlsWS->Cells(cells->Rows()->Count(), cells->Columns()->Count());
    const excel::RangePtr firstCell = xlsWS->Range("A1");
    auto search = [&](const excel::RangePtr& after, excel::XlSearchOrder order,
                      excel::XlSearchDirection direction) {
      excel::FindOptions options;
      options.after = after;
      options.lookIn = excel::xlValues;
      options.lookAt = excel::xlPart;
      options.searchOrder = order;
      options.searchDirection = direction;
      return cells->Find(com::Variant(std::string("*")), options);
    };
    const excel::RangePtr firstRow = search(lastCell, excel::xlByRows, excel::xlNext);
    const excel::RangePtr firstColumn = search(lastCell, excel::xlByColumns, excel::xlNext);
    const excel::RangePtr lastRow = search(firstCell, excel::xlByRows, excel::xlPrevious);
    const excel::RangePtr lastColumn = search(firstCell, excel::xlByColumns, excel::xlPrevious);
    if (!firstRow || !firstColumn || !lastRow || !lastColumn)
      return nullptr;
    return xlsWS->Range(xlsWS->Cells(firstRow->Row(), firstColumn->Column()),
                        xlsWS->Cells(lastRow->Row(), lastColumn->Column()));
  } catch (...) {
    return nullptr;
  }
}

}  // namespace corvane::wizard
