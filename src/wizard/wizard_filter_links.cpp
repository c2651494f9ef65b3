// The filter link of page 2 and the do-not-send link of page 4: each opens
// another subsystem's editor and does the wizard's part around it. The
// filter link offers a file source's fields to the recipient-filter editor;
// the do-not-send link compares the list before and after its editor and,
// when it changed, sets every row's do-not-send flag anew from it and
// reloads the grid.
#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/registry_access.h"
#include "common/trace.h"
#include "donotsend/cls_do_not_send_list.h"
#include "donotsend/frm_do_not_send_list.h"
#include "platform/ado/recordset.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/pump.h"
#include "savedata/cls_adv_filter.h"
#include "savedata/frm_filter_contacts.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr const char* kCrLf = "\r\n";

void CorruptFilterMessage() {
  const std::string folder = common::GetSettingValue("FolderPath", "");
  const std::string& title = common::AppTitle();
  forms::MsgBox(std::string("The list of your Advanced Filter appears to be corrupted. ") + kCrLf +
                    kCrLf + "This data is saved in an e-mail labeled '" +
                    savedata::kAdvanceFilterSubject + "'" + " in the folder " + folder +
                    ". This error can only occur if someone has changed the e-mail by hand." +
                    kCrLf + kCrLf + "You can correct this by:" + kCrLf +
                    "1. Deleting/renaming your old data email so that " + title +
                    " can automatically make a new email to save its data OR" + kCrLf +
                    "2. Manually fixing the error in the data email",
                forms::vbInformation, "Advanced Filter Failure! - " + title);
}

// The do-not-send table as it is saved now, or Empty when it could not be
// read (the list object has said why).
com::Variant SavedDoNotSendTable() {
  auto list = std::make_shared<donotsend::clsDoNotSendList>();
  com::Variant table;
  if (list->LoadDoNotSendList())
    list->GetRS_DoNotSendList(table);
  return table;
}

}  // namespace

void frmWizard::SelectionLinksDesign() {
  lblCategory.OnClick = [this] { lblCategory_Click(); };
  lblFilterLink.OnClick = [this] { lblFilterLink_Click(); };
  lblDoNotSendToListCountStatus.OnClick = [this] { lblDoNotSendToListCountStatus_Click(); };
}

void frmWizard::lblFilterLink_Click() {
  common::WriteLog("frmWizard_lblFilterLink_Click");
  // 1.
  if (gAdvFilterEmailCorrupt) {
    CorruptFilterMessage();
    return;
  }
  // 2. Excel and Access read their fields afresh; a CSV keeps its list.
  if ((optExcelFile.Value() || optAccessFile.Value()) && !TickedFileFieldsRead())
    return;
  // 3.
  auto& editor = forms::Default<savedata::frmFilterContacts>();
  editor.Load();
  if (IsFileSourceSelected()) {
    editor.cboFields.Clear();
    const int32_t last = varFieldList_GetCount() - 3;
    for (int32_t i = varFieldList_GetLBound(); i <= last; ++i)
      editor.cboFields.AddItem(varFieldList_GetItem(i));
  }
  // 4. The editor stores the filter and writes the filter labels itself.
  editor.Show(forms::vbModal);
}

void frmWizard::lblDoNotSendToListCountStatus_Click() {
  // 1.
  com::Variant before = SavedDoNotSendTable();
  // 2.
  auto& editor = forms::Default<donotsend::frmDoNotSendList>();
  editor.Load();
  editor.blnOpenedFromWizard = true;
  editor.Show(forms::vbModal, *this);
  // 3. A list that cannot be read on either side is taken as unchanged:
  // its flags stay as the last reading of the list set them.
  auto after = std::make_shared<donotsend::clsDoNotSendList>();
  const bool changed =
      !before.IsEmpty() && after->LoadDoNotSendList() && !after->IsSame_DoNotSendList(before);
  // 4.
  if (changed && m_Rs) {
    dgVData.SetDataSource(nullptr);
    m_Rs->SetFilter("");
    lblSelected.SetCaption("Updating 'Do Not Send To' List ...");
    const int32_t rows = m_Rs->RecordCount();
    if (rows > 0) {
      ado::Field flag = m_Rs->Fields(kDoNotSendToColumn);
      const com::Variant no(std::string("False"));
      for (int32_t position = 1; position <= rows; ++position) {
        m_Rs->SetAbsolutePosition(position);
        flag.SetValue(no);
      }
    }
    if (after->RecordCount() >= 1) {
      m_Rs->SetFilter("");
      com::Variant recipients(std::static_pointer_cast<com::Object>(m_Rs));
      std::string emailField = cboEmail.Text();
      after->SetDoNotSendToIn_RS(recipients, emailField);
      dgVData.SetDataSource(m_Rs);
      runtime::DoEvents();
      SetCheckboxFormat();
      chkShowAllFields_Click();
      dgVData.Refresh();
    }
    after.reset();
    if (rows == 0) {
      bool onListViewStep = true;
      Load_m_Rs_IntoListView(onListViewStep);
    }
    chkShowDuplicates_Click();
    chkShowAllFields_Click();
  }
  // 5.
  lblSelected.SetCaption(dgVData.Tag() + " of " + std::to_string(m_Rs_Recordcount()) +
                         " selected!");
}

}  // namespace corvane::wizard
