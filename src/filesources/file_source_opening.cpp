// Choosing and opening a file source: the browse button with its dialog
// filters, the folder of a typed path, the test-open of protected
// workbooks, and the listing of a workbook's sheets and of a database's
// tables and queries into lstViewSource, with the progress bar.
//
// Every file is opened read-only and shared: the test-open and the
// database only read, so a file open elsewhere (or read-only) is still
// usable and nothing locks it against its owner.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/file_date_checks.h"
#include "common/file_dialogs.h"
#include "common/outlook_version.h"
#include "common/trace.h"
#include "platform/access/access_classes.h"
#include "platform/access/application.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/dao/dao_errors.h"
#include "platform/dao/database.h"
#include "platform/dao/dbengine.h"
#include "platform/dao/row_source.h"
#include "platform/excel/workbook.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kBrowseTitle = "Select your Contacts source file";
constexpr const char* kSelectCorrect = "Please select the correct File";
// The connect texts of DAO's Excel driver for the two workbook formats.
constexpr const char* kExcel97Connect = "Excel 5.0";
constexpr const char* kExcel2007Connect = "Excel 12.0 Xml";
// Query types that change data and are never listed: update, delete, append.
constexpr std::array<int32_t, 3> kActionQueryTypes = {dao::dbQUpdate, dao::dbQDelete,
                                                      dao::dbQAppend};

struct BrowseChoice {
  std::vector<std::string> filterTexts;  // description, pattern, ...
  std::string defaultExtension;
};

std::string LowerEnd(const std::string& text, int64_t n) {
  return runtime::LCase(runtime::Right(text, n));
}

std::shared_ptr<excel::Workbook> OpenWorkbook() {
  auto book = std::dynamic_pointer_cast<excel::Workbook>(common::Globals().SourceWorkbook);
  if (!book)
    throw com::ComError(com::err::kObjectVariableNotSet);
  return book;
}

}  // namespace

void frmWizard::FileSourcesDesign() {
  cmdBrowseSource.SetCaption("...");
  cmdBrowseSource.SetContainer(&fraStep(kPageChooseSource));
  txtFilePath.SetContainer(&fraStep(kPageChooseSource));
  txtFilePath.SetText("");  // the path box opens empty, not with its name
  fra1progress.SetVisible(false);
  lbl1bar.SetContainer(&fra1progress);
  lbl1progressbar.SetContainer(&fra1progress);
  lbl1bar.SetWidth(4000);
  lbl1progressbar.SetWidth(0);
  cmdBrowseSource.OnClick = [this] { cmdBrowseSource_Click(); };
}

void frmWizard::cmdBrowseSource_Click() {
  common::WriteLog("cmdBrowseSource_Click");
  // 1.
  Hide();
  // An error (an Outlook version that is no number) is reported; the
  // wizard comes back in every case.
  common::ReportErrors("frmWizard.cmdBrowseSource_Click", [&] {
    // 2.
    BrowseChoice choice;
    if (optCSV.Value()) {
      choice = {{"CSV Files (*.csv)", "*.csv"}, "csv"};
    } else if (optExcelFile.Value()) {
      if (common::GetOutlookVersionNumber() > 11) {
        choice = {{"Microsoft Excel WorkBook  (*.xlsx)", "*.xlsx",
                   "Microsoft Excel WorkBook 97 - 2003 (*.xls)", "*.xls",
                   "All Supported Files (*.xls ; *.xlsx)", "*.xls;*.xlsx"},
                  "xlsx | xls"};
      } else {
        choice = {{"Microsoft Excel WorkBook (*.xls)", "*.xls"}, "xls"};
      }
    } else if (optAccessFile.Value()) {
      if (common::GetOutlookVersionNumber() > 11) {
        choice = {{"Microsoft Office Access 2007 Databases", "*.accdb",
                   "Microsoft Office Access Files 97 - 2003", "*.mdb",
                   "All Supported Files (*.mdb ; *.accdb)", "*.mdb;*.accdb"},
                  "accdb | mdb"};
      } else {
        choice = {{"Microsoft Office Access Files", "*.mdb"}, "mdb"};
      }
    } else {
      return;  // no file kind chosen: no dialog
    }
    // 3-5.
    const std::string filter = common::FileFilterJoin(choice.filterTexts);
    std::string current = txtFilePath.Text();
    const std::string initialFolder = GetWinFolderPath(current);
    const std::string chosen =
        common::FileDialogShow(initialFolder, kBrowseTitle, filter, choice.defaultExtension, true);
    if (!chosen.empty())
      txtFilePath.SetText(chosen);
  });
  // 6.
  Show(forms::vbModal);
}

// The stand-in's paths separate folders with "/" as well as "\"; either
// ends the folder part.
std::string frmWizard::GetWinFolderPath(std::string& strFullPath) {
  common::WriteLog("GetWinFolderPath");
  strFullPath = runtime::Trim(strFullPath);
  const size_t last = strFullPath.find_last_of("\\/");
  if (strFullPath.empty() || last == std::string::npos)
    return strFullPath;
  return strFullPath.substr(0, last + 1);
}

bool frmWizard::ProblemOpeningFile(const std::string& Path) {
  common::WriteLog("ProblemOpeningFile");
  // 1.
  if (!common::FileExists(Path))
    return false;
  // 2-3. Both workbook formats are test-opened: a protected .xlsx is as
  // unusable as a protected .xls.
  const char* connect = nullptr;
  if (LowerEnd(Path, 3) == "xls")
    connect = kExcel97Connect;
  else if (LowerEnd(Path, 4) == "xlsx")
    connect = kExcel2007Connect;
  else
    return false;
  try {
    const dao::DatabasePtr db = dao::CreateDBEngine()->OpenDatabase(
        Path, com::Variant(false) /*shared*/, true /*read-only*/, connect);
    db->Close();
    return false;
  } catch (...) {
    // 4.
    const com::ComError error = common::CurrentError("ProblemOpeningFile");
    fra1progress.SetVisible(false);
    if (error.Number() == dao::err::kCouldNotDecrypt) {
      forms::MsgBox(std::string("The selected Excel File is password protected.") + kCrLf + kCrLf +
                        common::AppTitle() + " uses only unprotected Excel Files",
                    forms::vbExclamation, "Password Protected - " + common::AppTitle());
    } else {
      forms::MsgBox(common::ErrorText(error), forms::vbInformation,
                    "ProblemOpeningFile - " + common::AppTitle());
    }
    return true;
  }
}

bool frmWizard::LoadCsvExlFile(const std::string& extension) {
  common::WriteLog("LoadCsvExlFile");
  // 1.
  const std::string path = txtFilePath.Text();
  const bool workbook = extension == "xlsx" || extension == "xls";
  const bool wrong =
      workbook ? LowerEnd(path, runtime::Len(extension)) != extension : LowerEnd(path, 3) != "csv";
  if (wrong) {
    forms::MsgBox(
        std::string(workbook ? "This is not an Excel File." : "This is not an CSV File.") + kCrLf +
            kSelectCorrect,
        forms::vbExclamation, "Wrong File selected - " + common::AppTitle());
    fra1progress.SetVisible(false);
    return false;
  }
  const auto book = OpenWorkbook();
  // 2.
  lstViewSource.ListItems().Clear();
  lstViewSource.ColumnHeaders().Clear();
  lstViewSource.ColumnHeaders().Add(0, "", workbook ? "Sheets" : "CSV File",
                                    lstViewSource.Width() - 100);
  // 3. Chart sheets count towards the total.
  lngProgressTotal = book->Sheets()->Count();
  // 4. A sheet is listed when its used range has a row below the header.
  for (const excel::WorksheetPtr& sheet : book->Worksheets()->All()) {
    if (sheet->UsedRange()->Rows()->Count() > 1)
      lstViewSource.ListItems().Add(0, "", sheet->Name());
    UpdateProgBar();
  }
  // 5.
  if (lstViewSource.ListItems().Count() == 0) {
    fra1progress.SetVisible(false);
    forms::MsgBox(std::string("This file seems to be empty.") + kCrLf + kSelectCorrect,
                  forms::vbInformation, "Empty File - " + common::AppTitle());
    return false;
  }
  // 6.
  lstViewSource.ListItems().Item(1)->Checked = true;
  return true;
}

bool frmWizard::LoadAccessTables(const std::string& strFilePath) {
  common::WriteLog("LoadAccessTables");
  // 1.
  if (optAccessFile.Value() && LowerEnd(strFilePath, 3) != "mdb" &&
      LowerEnd(strFilePath, 5) != "accdb") {
    forms::MsgBox(std::string("This is not an Access File.") + kCrLf + kSelectCorrect,
                  forms::vbExclamation, "Wrong File selected - " + common::AppTitle());
    fra1progress.SetVisible(false);
    return false;
  }
  try {
    // 3. Only a path ending in "mdb" as written goes through DAO.
    dao::DatabasePtr db;
    if (runtime::Right(strFilePath, 3) == "mdb") {
      AccessDatabase = dao::CreateDBEngine()->OpenDatabase(
          strFilePath, com::Variant(false) /*shared*/, true /*read-only*/);
      db = AccessDatabase;
    } else {
      AccessApplication = std::dynamic_pointer_cast<access::Application>(
          com::CreateObject(access::kApplicationProgId));
      if (!AccessApplication)
        throw com::ComError(com::err::kObjectVariableNotSet);
      AccessApplication->OpenCurrentDatabase(strFilePath, false /*shared*/);
      db = AccessApplication->CurrentDb();
      if (!db) {
        AccessApplication->Quit();
        AccessApplication = nullptr;
        fra1progress.SetVisible(false);
        return false;
      }
      AccessApplication->SetVisible(false);
    }
    // 4.
    lstViewSource.ListItems().Clear();
    lstViewSource.ColumnHeaders().Clear();
    lstViewSource.ColumnHeaders().Add(0, "", "Tables", lstViewSource.Width() - 100);
    // 5.
    const auto tables = db->TableDefs();
    const auto queries = db->QueryDefs();
    lngProgressTotal = tables->Count() + queries->Count();
    // 6. System tables are left out.
    for (int32_t i = 0; i < tables->Count(); ++i) {
      const auto table = tables->Item(i);
      if ((table->Attributes() & dao::dbSystemObject) == 0)
        lstViewSource.ListItems().Add(0, "", table->Name());
      UpdateProgBar();
    }
    // 7. Queries that change data are left out.
    for (int32_t i = 0; i < queries->Count(); ++i) {
      const auto query = queries->Item(i);
      if (std::find(kActionQueryTypes.begin(), kActionQueryTypes.end(), query->Type()) ==
          kActionQueryTypes.end())
        lstViewSource.ListItems().Add(0, "", query->Name());
      UpdateProgBar();
    }
    // 8.
    if (lstViewSource.ListItems().Count() == 0) {
      fra1progress.SetVisible(false);
      forms::MsgBox(std::string("The database file seems to be empty.") + kCrLf + kSelectCorrect,
                    forms::vbInformation, "Empty Database - " + common::AppTitle());
      return false;
    }
    // 9.
    return true;
  } catch (...) {
    // 10. What was opened stays held until the wizard releases it.
    const com::ComError error = common::CurrentError("LoadAccessTables");
    fra1progress.SetVisible(false);
    if (error.Number() == dao::err::kNotAValidPassword) {
      forms::MsgBox(std::string("Your database is password protected.") + kCrLf + kCrLf +
                        common::AppTitle() + " uses only unprotected databases",
                    forms::vbExclamation, "Database Protected - " + common::AppTitle());
    } else {
      forms::MsgBox(common::ErrorText(error), forms::vbInformation,
                    "LoadAccessTables - " + common::AppTitle());
    }
    return false;
  }
}

}  // namespace corvane::wizard
