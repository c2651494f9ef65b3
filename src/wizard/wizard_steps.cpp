// The step engine, pages 0 to 4: SetStep does the work of the page entered,
// then swaps the frames. A page whose work fails keeps the wizard where it
// was (its message shown here or by the lister that failed).
#include "wizard/frm_wizard.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/form_helpers.h"
#include "common/outlook_version.h"
#include "platform/access/application.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/dao/database.h"
#include "platform/excel/application.h"
#include "platform/excel/excel_classes.h"
#include "platform/excel/workbook.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/text.h"
#include "savedata/cls_templates.h"

namespace corvane::wizard {

namespace {

constexpr const char* kCrLf = "\r\n";
// Stays at list index 0, and StepPreview tests for that index to tell a blank e-mail from a
// template.
constexpr const char* kBlankEmailRow = "<Start with BLANK email>";
// The name entry of an Outlook source: FirstName, a blank, two double
// quotes around a blank, a blank, LastName.
constexpr const char* kFirstLastName = "FirstName \" \" LastName";
constexpr const char* kNoName = " < No Name >";
constexpr const char* kNoCompany = " < No Company >";

// Matches extensions whatever their case: for "C:\Lists\MAY.CSV" and 3 it gives "csv". The dot
// isn't part of the comparison.
std::string LowerEnd(const std::string& path, int64_t n) {
  return runtime::LCase(runtime::Right(path, n));
}

std::string WrongFileTitle() {
  return "Wrong File Selected - " + common::AppTitle();
}

void FieldsDifferMessage(const char* what) {
  forms::MsgBox(std::string("Selected ") + what + " do not have the same field names." + kCrLf +
                    kCrLf + "Please verify and try again.",
                forms::vbInformation, "Field names do not match - " + common::AppTitle());
}

}  // namespace

// ShowPage runs only when the page's work is done. The steps that return bool leave through an
// early return on false, so the frames aren't swapped; the void steps can stop the swap only by
// throwing.
void frmWizard::SetStep(int16_t& page, int16_t& direction) {
  const bool next = direction == kDirectionNext;
  switch (page) {
    // Filled on the way forward only, so coming back to page 0 keeps the list and the row chosen
    // in it.
    case kPageChooseEmail:
      if (next)
        StepChooseEmail();
      break;
    case kPageChooseSource:
      StepChooseSource(direction);
      break;
    case kPageSourceLists:
      if (!StepSourceLists(direction))
        return;
      break;
    // The two kinds of source part here. A file source reads the field names of the ticked sheets
    // or tables and loads its rows one page later; an Outlook source has its fields already and
    // loads its contacts now. Going back does neither.
    case kPageFileFields:
      if (next && IsFileSourceSelected()) {
        if (!StepFileFields())
          return;
      } else if (next) {
        if (!StepOutlookLoad())
          return;
      }
      break;
    case kPageTickRecipients:
      if (!StepTickRecipients(direction))
        return;
      break;
    case kPageReviewRecipients:
      StepReview(direction);
      break;
    case kPageCases:
      StepCases(direction);
      break;
    case kPagePreview:
      if (next)
        StepPreview();
      break;
    case kPageSendingRule:
      if (!StepSendingRule(direction))
        return;
      break;
    case kPageCreateAndSend:
      // StepSendingRule clears this flag again when the sending rule page is shown.
      blnLastStep = true;
      break;
    default:
      break;
  }
  ShowPage(page);
}

// Keeps two lists in step: the rows of lstTemplates and TemplateEntryIDs. The blank row takes
// index 0 with an empty id, and templates count from 1, so template i sits at index i in both. Two
// templates give three rows and three ids. A row added to one list alone would make the merge open
// the wrong template.
void frmWizard::StepChooseEmail() {
  auto templates = std::make_shared<savedata::clsTemplates>();
  // The member keeps the collection alive after this step, because lstTemplates_Click moves to the
  // chosen row in the same object.
  oclsTemplates = templates;
  lstTemplates.Clear();
  lstTemplates.AddItem(kBlankEmailRow);
  // The entry ids by list index, so the merge finds the chosen template.
  TemplateEntryIDs.assign(1, "");
  double widest = 0;
  const int32_t count = templates->TemplateCount();
  for (int32_t i = 1; i <= count; ++i) {
    // Moves the collection to template i; the subject and the entry id read below belong to that
    // position.
    templates->AbsolutePosition(i);
    const std::string subject = templates->strTemplateSubject();
    lstTemplates.AddItem(subject);
    TemplateEntryIDs.push_back(templates->strTemplateEntryID());
    // TextWidth answers in the form's own scale, so the width is converted to pixels before the
    // margin of 10 is added. A subject 212.4 pixels wide counts as 222.
    const double pixels = std::round(ScaleX(TextWidth(subject), ScaleMode(), forms::vbPixels) + 10);
    widest = std::max(widest, pixels);
  }
  lstTemplates.SetListIndex(0);
  common::SetListHorizontalExtent(lstTemplates, static_cast<int32_t>(widest));
}

// Only a return from a later page has work to do here. The Access source is let go before the user
// can pick another kind of file.
void frmWizard::StepChooseSource(int16_t direction) {
  if (direction != kDirectionBack)
    return;
  if (optAccessFile.Value())
    AccessSourceClose();
  lstViewSource.SetTag("");
}

void frmWizard::AccessSourceClose() {
  // Whatever is held is closed, whichever way the file was opened: a
  // database kept open would hold the file, and a hidden Access left
  // running would keep one more copy of it for every return to page 2.
  if (std::shared_ptr<access::Application> app = std::move(AccessApplication)) {
    try {
      app->CloseCurrentDatabase();
    } catch (const com::ComError&) {
      // No database open: the application is still quit.
    }
    app->Quit();
  }
  if (std::shared_ptr<dao::Database> database = std::move(AccessDatabase))
    database->Close();
}

void frmWizard::ProgressHide() {
  fra1progress.SetVisible(false);
  SetMousePointer(forms::vbDefault);
}

// Going back skips the filling and the combo boxes, so earlier ticks and field choices survive.
// The check for an empty list runs in both directions.
bool frmWizard::StepSourceLists(int16_t direction) {
  common::AppGlobals& g = common::Globals();
  const bool next = direction == kDirectionNext;
  // 1 to 3.
  if (!optGALAddrBk.Value() && next)
    g.SelectNamesDialog = nullptr;
  // The progress bar starts from zero for the sources other than the two address list kinds.
  if (!optGAL.Value() && !optGALAddrBk.Value()) {
    fra1progress.SetVisible(true);
    lbl1progressbar.SetWidth(0);
    g.glngProgressCount = 0;
  }
  SetMousePointer(forms::vbHourglass);
  // 4.
  if (next && !StepSourceListsFill())
    return false;
  // 5, 6.
  lblAttachCCBCCLink.SetVisible(!IsFileSourceSelected());
  ProgressHide();
  // 7, 8.
  auto& items = lstViewSource.ListItems();
  // An empty list keeps the wizard on its page. StepExcelList relies on this when the workbook
  // can't be opened.
  if (items.Count() == 0)
    return false;
  if (!optOutlookContacts.Value())
    lstViewSource.SetSelectedItem(items.Item(1));
  // 9.
  if (!IsFileSourceSelected() && next) {
    // Outlook contacts have fixed field names, so the three boxes are filled here without reading
    // the source. File sources get theirs in StepFileFields, once sheets or tables are ticked.
    cboEmail.Clear();
    for (const char* field : {"Email1Address", "Email2Address", "Email3Address"})
      cboEmail.AddItem(field);
    cboEmail.SetText("Email1Address");
    cboName.Clear();
    for (const char* field : {kNoName, kFirstLastName, "FullName", "Default"})
      cboName.AddItem(field);
    cboName.SetText(kFirstLastName);
    cboCompany.Clear();
    cboCompany.AddItem("CompanyName");
    cboCompany.SetText("CompanyName");
  }
  return true;
}

// The first option that is set decides the lister. False comes only from the CSV, Excel and Access
// branches; the Outlook branches answer true even when they list nothing, and the caller's count
// check deals with that.
bool frmWizard::StepSourceListsFill() {
  if (optOutlookContacts.Value() || optDistList.Value()) {
    Initialize_OL_Contact_Fields();
    bool distLists = optDistList.Value();
    LoadAllContactsFoldrs(distLists);
  } else if (optGAL.Value()) {
    Initialize_OL_Contact_Fields();
    ListGAL();
  } else if (optGALAddrBk.Value()) {
    Initialize_OL_Contact_Fields();
  } else if (optCSV.Value()) {
    return StepCsvList();
  } else if (optExcelFile.Value()) {
    return StepExcelList();
  } else if (optAccessFile.Value()) {
    if (!LoadAccessTables(txtFilePath.Text())) {
      SetMousePointer(forms::vbDefault);
      return false;
    }
    Initialize_Access_Contact_Fields();
  }
  return true;
}

// Needs gExcelApp, which StepCsvList and StepExcelList create. Without it the call raises a COM
// error and opens nothing. The workbook goes into the globals, so each open must be paired with
// SourceWorkbookClose.
void frmWizard::SourceWorkbookOpen() {
  auto app = std::dynamic_pointer_cast<excel::Application>(common::Globals().gExcelApp);
  if (!app)
    throw com::ComError(com::err::kObjectVariableNotSet);
  common::Globals().SourceWorkbook = app->Workbooks()->Open(txtFilePath.Text());
}

// Closes the workbook only. Excel stays in gExcelApp, since TickedFileFieldsRead opens the same
// file again on the next page. With no workbook held, nothing happens.
void frmWizard::SourceWorkbookClose() {
  common::AppGlobals& g = common::Globals();
  if (auto book = std::dynamic_pointer_cast<excel::Workbook>(std::move(g.SourceWorkbook)))
    book->Close();
}

bool frmWizard::StepCsvList() {
  const std::string path = txtFilePath.Text();
  // Tested before Excel is started, so a wrong file costs no Excel instance.
  if (LowerEnd(path, 3) != "csv") {
    forms::MsgBox("Please select the correct CSV File", forms::vbExclamation, WrongFileTitle());
    ProgressHide();
    return false;
  }
  common::Globals().gExcelApp = com::CreateObject(excel::kApplicationProgId);
  SourceWorkbookOpen();
  if (!LoadCsvExlFile("csv")) {
    SourceWorkbookClose();
    SetMousePointer(forms::vbDefault);
    return false;
  }
  // A CSV file has no sheets to choose between, so its field names are read while the workbook is
  // still open; TickedFileFieldsRead reads nothing more for it. An error closes the workbook first
  // and then travels on.
  try {
    Initialize_Excel_Contact_Fields();
  } catch (...) {
    SourceWorkbookClose();
    throw;
  }
  SourceWorkbookClose();
  return true;
}

bool frmWizard::StepExcelList() {
  const std::string path = txtFilePath.Text();
  // The two endings need different lengths: "Book.XLSX" gives "lsx" for three characters, which
  // fails the first test, and "xlsx" for four, which passes the second.
  const bool xls = LowerEnd(path, 3) == "xls";
  if (!xls && LowerEnd(path, 4) != "xlsx") {
    forms::MsgBox("Please select the correct Excel File", forms::vbExclamation, WrongFileTitle());
    ProgressHide();
    return false;
  }
  common::Globals().gExcelApp = com::CreateObject(excel::kApplicationProgId);
  // Answers true with an emptied list on purpose. StepSourceLists then goes on to hide the
  // progress bar and reset the pointer, and its count check keeps the wizard from moving on.
  if (ProblemOpeningFile(path)) {
    lstViewSource.ListItems().Clear();
    return true;
  }
  SourceWorkbookOpen();
  if (!LoadCsvExlFile(xls ? "xls" : "xlsx")) {
    SourceWorkbookClose();
    SetMousePointer(forms::vbDefault);
    return false;
  }
  SourceWorkbookClose();
  return true;
}

// True means the ticked sheets or tables share one set of field names, or that the source is a CSV
// file, whose fields were read with its list. Only differing names get a message here.
bool frmWizard::TickedFileFieldsRead() {
  std::vector<std::string> ticked;
  if (!lstViewSource_Selected(ticked)) {
    forms::MsgBox("Please select at least one Sheet/Table to load the fields names from.",
                  forms::vbInformation, "No Sheet/Table selected - " + common::AppTitle());
    return false;
  }
  // A read that failed has shown its own message.
  if (optExcelFile.Value()) {
    // StepExcelList closed the workbook after listing the sheets, so it is opened again for this
    // read and closed on both the normal and the error path.
    SourceWorkbookOpen();
    FieldsRead read = FieldsRead::Failed;
    try {
      read = Initialize_Excel_Contact_Fields(&ticked);
    } catch (...) {
      SourceWorkbookClose();
      throw;
    }
    SourceWorkbookClose();
    if (read == FieldsRead::Differ)
      FieldsDifferMessage("Sheets");
    if (read != FieldsRead::Same)
      return false;
  } else if (optAccessFile.Value()) {
    const FieldsRead read = Initialize_Access_Contact_Fields(&ticked);
    if (read == FieldsRead::Differ)
      FieldsDifferMessage("Tables");
    if (read != FieldsRead::Same)
      return false;
  }
  return true;
}

bool frmWizard::StepFileFields() {
  // 1 to 4.
  if (!TickedFileFieldsRead())
    return false;
  // 5. The three flag columns at the list's end are not offered.
  cboEmail.Clear();
  cboName.Clear();
  cboCompany.Clear();
  cboName.AddItem(kNoName);
  cboCompany.AddItem(kNoCompany);
  const int32_t first = varFieldList_GetLBound();
  // The last index offered is the count less three: with a count of 10 the loop ends at 7. When
  // that falls below the lower bound, no field is added.
  const int32_t last = varFieldList_GetCount() - 3;
  for (int32_t i = first; i <= last; ++i) {
    const std::string field = varFieldList_GetItem(i);
    cboEmail.AddItem(field);
    cboName.AddItem(field);
    cboCompany.AddItem(field);
  }
  // The e-mail box has no "none" row, so it starts on the field at index 0. Name and company start
  // on their "none" rows, which were added before the fields.
  int32_t element0 = 0;
  cboEmail.SetText(varFieldList_GetItem(element0));
  cboName.SetListIndex(0);
  cboCompany.SetListIndex(0);
  return true;
}

void frmWizard::NoContactsMessage() {
  forms::MsgBox(std::string("No contacts found!") + kCrLf + kCrLf +
                    "This may be due to the following reasons:" + kCrLf +
                    "1. There were no contacts in the selected data source." + kCrLf +
                    "2. Filter might have been applied." + kCrLf +
                    "3. All the contacts in the data source are in your \"Do Not Send\" list.",
                forms::vbInformation, "No Contacts - " + common::AppTitle());
}

bool frmWizard::StepOutlookLoad() {
  int16_t mode = 1;
  ContactsLoadWithStatus(mode);
  // The flag is cleared as soon as it is seen; left set, it would make the next load look
  // cancelled too.
  if (blnCancel) {
    blnCancel = false;
    return false;
  }
  GridSortDefault();
  if (m_Rs_Recordcount() <= 0) {
    NoContactsMessage();
    return false;
  }
  return true;
}

// Outlook contacts were loaded on the page before, so only file sources load here, with mode 2 in
// place of 1. A cancelled load or one without rows returns false before the captions are touched.
bool frmWizard::StepTickRecipients(int16_t direction) {
  const bool next = direction == kDirectionNext;
  // 1.
  if (!next) {
    // On the way back the grid is unbound before the duplicates handler runs.
    dgVDataViewOnly.SetDataSource(nullptr);
    chkShowDuplicates_Click();
  }
  // 2. The file kinds load their rows here.
  if (IsFileSourceSelected() && next) {
    int16_t mode = 2;
    ContactsLoadWithStatus(mode);
    if (blnCancel) {
      blnCancel = false;
      return false;
    }
    if (m_Rs_Recordcount() <= 0) {
      NoContactsMessage();
      return false;
    }
    GridSortDefault();
  }
  // 3.
  const std::string tag = runtime::Trim(lblDoNotSendToListCountStatus.Tag());
  lblDoNotSendToListCountStatus.SetCaption((tag.empty() || tag == "0" ? std::string("0") : tag) +
                                           " contact(s) not shown because of Do-Not-Send-To list");
  // 4. Every row enters unticked.
  if (next)
    lblSelected.SetCaption("0 of " + std::to_string(m_Rs_Recordcount()) + " selected!");
  return true;
}

}  // namespace corvane::wizard
