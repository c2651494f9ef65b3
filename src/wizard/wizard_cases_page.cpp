// The cases page (page 6): the move buttons as keys move the selection, the
// sort by a column header, and adding, editing and removing a case through
// the case editor.
//
// Each row of the case list carries in its Tag the key of the saved case it
// shows (clsCASE::RowKey, given by the load and by the editor). The move
// buttons and a sort change only the list's order, so an edit or a removal
// finds its saved case by that key, never by the row's position.
#include "wizard/frm_wizard.h"

#include <algorithm>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/registry_access.h"
#include "platform/ado/ado_errors.h"
#include "platform/com/com_error.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "savedata/cls_case.h"
#include "savedata/frm_add_case.h"

namespace corvane::wizard {

namespace {

constexpr const char* kCrLf = "\r\n";
// What the replacement sub-item shows for a case inserting nothing.
constexpr const char* kNothing = "[Nothing]";

// A text without its first and last character (a field without its
// brackets); error 5 for a text too short to have both.
std::string WithoutBrackets(const std::string& text) {
  if (text.size() < 2)
    throw com::ComError(com::err::kInvalidProcedureCall);
  return text.substr(1, text.size() - 2);
}

// Unloads the editor when it is still loaded after its modal show, so that
// the next opening starts from its design.
void EditorClose(savedata::frmAddCase& editor) {
  if (editor.IsLoaded())
    editor.Unload();
}

}  // namespace

void frmWizard::CasesPageDesign() {
  lstVReplaceFields.OnKeyDown = [this](int32_t& keyCode, int32_t shift) {
    lstVReplaceFields_KeyDown(keyCode, shift);
  };
  lstVReplaceFields.OnColumnClick = [this](forms::ColumnHeader& column) {
    lstVReplaceFields_ColumnClick(column);
  };
  lstVReplaceFields.OnDblClick = [this] { lstVReplaceFields_DblClick(); };
  lblAddCaseLink.OnClick = [this] { lblAddCaseLink_Click(); };
  lblEditCase.OnClick = [this] { lblEditCase_Click(); };
  lblRemoveCase.OnClick = [this] { lblRemoveCase_Click(); };
}

void frmWizard::lstVReplaceFields_KeyDown(int32_t& KeyCode, int32_t) {
  forms::ListItems& rows = lstVReplaceFields.ListItems();
  const std::shared_ptr<forms::ListItem> selected = lstVReplaceFields.SelectedItem();
  // Without a selected row there is no place the selection moves from.
  if (rows.Count() == 0 || !selected)
    return;
  const int32_t n = selected->Index();
  const int32_t c = rows.Count();
  if (KeyCode == forms::vbKeyUp && (n == 1 || n == 2)) {
    cmdUpDown(1).SetEnabled(false);
  } else if (KeyCode == forms::vbKeyDown && (n == c - 1 || n == c)) {
    cmdUpDown(3).SetEnabled(false);
  } else {
    cmdUpDown(1).SetEnabled(true);
    cmdUpDown(3).SetEnabled(true);
  }
}

void frmWizard::lstVReplaceFields_ColumnClick(forms::ColumnHeader& ColumnHeader) {
  const int32_t column = ColumnHeader.SubItemIndex();
  const bool descending =
      lstVReplaceFields.SortKey() == column && lstVReplaceFields.SortOrder() == forms::lvwAscending;
  lstVReplaceFields.SetSortOrder(descending ? forms::lvwDescending : forms::lvwAscending);
  lstVReplaceFields.SetSortKey(column);
  lstVReplaceFields.SetSorted(true);
  lstVReplaceFields.Refresh();
}

void frmWizard::CasesCorruptMessage(const std::string& title) {
  forms::MsgBox(std::string("The list of your CASES appears to be corrupted. ") + kCrLf + kCrLf +
                    "This data is saved in an e-mail labeled " + "'Corvane CASES'" +
                    " in the folder " + common::GetSettingValue("FolderPath", "") +
                    ". This error can only occur if someone has changed the e-mail by hand." +
                    kCrLf + kCrLf + "You can correct this by:" + kCrLf +
                    "1. Deleting/renaming your old data email so that " + common::AppTitle() +
                    " can automatically make a new email to save its data OR" + kCrLf +
                    "2. Manually fixing the error in the data email",
                forms::vbInformation, title);
}

savedata::frmAddCase& frmWizard::CaseEditorLoad() {
  savedata::frmAddCase& editor = forms::Default<savedata::frmAddCase>();
  editor.Load();
  if (!IsFileSourceSelected())
    return editor;
  // A file source offers its own fields, without the three flag columns.
  editor.cboCaseFields1.Clear();
  editor.cboCaseFields2.Clear();
  for (int32_t i = varFieldList_GetLBound(); i <= varFieldList_GetCount() - 3; ++i) {
    const std::string field = varFieldList_GetItem(i);
    editor.cboCaseFields1.AddItem(field);
    editor.cboCaseFields2.AddItem(field);
  }
  return editor;
}

void frmWizard::lblAddCaseLink_Click() {
  if (gCaseEmailCorrupt) {
    CasesCorruptMessage("Add CASE Failure! - " + common::AppTitle());
    return;
  }
  savedata::frmAddCase& editor = CaseEditorLoad();
  editor.Show(forms::vbModal);
  EditorClose(editor);
}

void frmWizard::lstVReplaceFields_DblClick() {
  if (lstVReplaceFields.ListItems().Count() == 0)
    return;
  const std::shared_ptr<forms::ListItem> row = lstVReplaceFields.SelectedItem();
  if (!row)
    return;
  common::ReportErrors(
      "lstVReplaceFields_DblClick",
      [&] {
        savedata::frmAddCase& editor = CaseEditorLoad();
        try {
          editor.cmdAddCase.SetCaption("&Update");
          editor.cmdCaseCancel.SetCaption("&Cancel");
          // A tested field the list no longer offers leaves the list as it is.
          common::ResumeNext fieldSteps("lstVReplaceFields_DblClick");
          fieldSteps.Step(
              [&] { editor.cboCaseFields1.SetText(WithoutBrackets(row->SubItems(1))); });
          editor.cboCaseCriteria.SetText(row->SubItems(2));
          editor.txtCaseValue.SetText(row->SubItems(3));
          const std::string inserted = row->SubItems(5);
          if (!inserted.empty() && inserted.front() == '[' && inserted != kNothing) {
            editor.optReplaceByField.SetValue(true);
            editor.txtCustomText.SetEnabled(false);
            editor.cboCaseFields2.SetEnabled(true);
            fieldSteps.Step([&] { editor.cboCaseFields2.SetText(WithoutBrackets(inserted)); });
          } else {
            editor.optReplaceByText.SetValue(true);
            editor.txtCustomText.SetEnabled(true);
            editor.cboCaseFields2.SetEnabled(false);
            editor.txtCustomText.SetText(inserted == kNothing ? std::string() : inserted);
          }
          editor.SetCaption("Edit Case");
        } catch (...) {
          EditorClose(editor);  // not shown after an error
          throw;
        }
        editor.Show(forms::vbModal);
        EditorClose(editor);
      },
      forms::vbInformation);
}

void frmWizard::lblEditCase_Click() {
  lstVReplaceFields_DblClick();
}

void frmWizard::lblRemoveCase_Click() {
  if (gCaseEmailCorrupt) {
    CasesCorruptMessage("Remove CASE Failure! - " + common::AppTitle());
    return;
  }
  try {
    forms::ListItems& rows = lstVReplaceFields.ListItems();
    const std::shared_ptr<forms::ListItem> row = lstVReplaceFields.SelectedItem();
    if (rows.Count() == 0 || !row)
      return;
    if (forms::MsgBox("Are you sure you want to delete the selected item?",
                      forms::vbYesNo + forms::vbQuestion,
                      "Delete item - " + common::AppTitle()) != forms::vbYes)
      return;
    // The saved case the row shows, by its key: a row whose case cannot be
    // found deletes nothing.
    if (!gclsCase)
      throw com::ComError(com::err::kObjectVariableNotSet);
    const int32_t position = gclsCase->PositionOfKey(row->Tag);
    if (position > 0)
      gclsCase->SetAbsolutePosition(std::to_string(position));
    if (position == 0 || gclsCase->AbsolutePosition() != std::to_string(position))
      throw com::ComError(ado::adoerr::kBofOrEof,
                          "The saved case of the selected item was not found", "lblRemoveCase");
    gclsCase->Delete();
    const int32_t at = row->Index();
    rows.Remove(at);
    if (rows.Count() == 0) {
      cmdUpDown(1).SetEnabled(false);
      cmdUpDown(3).SetEnabled(false);
      return;
    }
    // The list's current item is now the row that took the removed one's
    // place, or the last row when the last was removed.
    lstVReplaceFields.SetSelectedItem(rows.Item(std::min(at, rows.Count())));
    lstVReplaceFields_Click();
  } catch (...) {
    const com::ComError error = common::CurrentError("lblRemoveCase");
    forms::MsgBox("Error " + std::to_string(error.Number()) + " : " + error.Description(),
                  forms::vbExclamation, "lblRemoveCase - " + common::AppTitle());
  }
}

}  // namespace corvane::wizard
