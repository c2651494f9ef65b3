// The step engine's helpers: the first sort of a loaded grid, page 5's
// review grid, a recipient load with its page locked, and the message on
// missing data.
#include "wizard/frm_wizard.h"

#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "platform/ado/recordset.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/text.h"
#include "platform/win/beep.h"

namespace corvane::wizard {

namespace {

// Both conditions must hold for a row to be reviewed: it is ticked, and its do-not-send column is
// anything but 'True'. The two columns are compared as text.
constexpr const char* kReviewFilter = "Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Ticked='True'";
constexpr const char* kLoadingStatus = "Loading Contacts ...";
constexpr int16_t kIncompleteDataFirstString = 30000;
// The nudge that makes the grid repaint its columns (twips).
constexpr int32_t kColumnNudge = 10;

}  // namespace

// The sort is done by acting as a click on the first visible column header. Column 0 is passed
// over even when visible, and if no later column is visible the grid stays unsorted.
void frmWizard::GridSortDefault() {
  if (!m_Rs || m_Rs->RecordCount() == 0)
    return;
  // The direction is shared state of the form, so it is set before dgVData_HeadClick is called.
  strSortDirection = "ASC";
  auto& columns = dgVData.Columns();
  for (int32_t i = 1; i < columns.Count(); ++i) {
    if (columns.Item(i).Visible) {
      dgVData_HeadClick(i);
      return;
    }
  }
}

// The recordset m_Rs must exist before this is called, since it is used without a test. The review
// filter is still on it after the return, so later users of m_Rs see only the reviewed rows until
// they change the filter.
void frmWizard::SelectedRecipientsShow() {
  // 1. The captions to show, each between commas.
  std::string shown = "," + cboEmail.Text() + ",";
  if (IsOutlookSourceSelected()) {
    shown += "FullName,";
    shown += cboCompany.Text() + ",";
  } else {
    // Entry 0 of the name and company lists adds no column; the e-mail field is added in every
    // case.
    if (cboName.ListIndex() != 0)
      shown += cboName.Text() + ",";
    if (cboCompany.ListIndex() != 0)
      shown += cboCompany.Text() + ",";
  }
  const std::string wanted = runtime::LCase(shown);
  // 2.
  dgVDataViewOnly.SetDataSource(nullptr);
  // The grid is detached while the filter changes and bound again afterwards, so it takes its rows
  // from the filtered set.
  m_Rs->SetFilter("");
  m_Rs->SetFilter(kReviewFilter);
  dgVDataViewOnly.SetDataSource(m_Rs);
  // 3. From the right: the first three visible columns met.
  auto& columns = dgVDataViewOnly.Columns();
  std::vector<forms::DataGridColumn*> visible;
  for (int32_t i = columns.Count() - 1; i >= 0; --i) {
    forms::DataGridColumn& column = columns.Item(i);
    // The commas on both sides make the match cover a whole caption: in ",email,fullname," a
    // column "Name" is not found, because ",name," does not occur. Both sides are in lower case,
    // so case does not matter.
    column.Visible = wanted.find(runtime::LCase("," + column.Caption + ",")) != std::string::npos;
    // A fourth match further left is still shown but keeps its own width, as only the columns
    // collected here are resized.
    if (column.Visible && visible.size() < 3)
      visible.push_back(&column);
  }
  // 4.
  const int32_t width = dgVDataViewOnly.Width();
  // With a grid 6000 wide, one column gets 5750, two get 2850 each and three get 1900 each. With
  // none the value stays 0 and is not used.
  int32_t each = 0;
  if (visible.size() == 1)
    each = width - 250;
  else if (visible.size() == 2)
    each = width / 2 - 150;
  else if (visible.size() == 3)
    each = width / 3 - 100;
  for (forms::DataGridColumn* column : visible)
    column->Width = each;
  // 5.
  dgVDataViewOnly.Refresh();
  if (columns.Count() > 0) {
    columns.Item(0).Width += kColumnNudge;
    columns.Item(0).Width -= kColumnNudge;
  }
  // 6, 7.
  lblViewOnlyContactsCount.SetCaption(std::to_string(m_Rs->RecordCount()) + " Contact(s)");
  // Column 0 is left out, so its Locked setting stays as it was.
  for (int32_t i = 1; i < columns.Count(); ++i)
    columns.Item(i).Locked = true;
  dgVDataViewOnly.Refresh();
}

void frmWizard::ContactsLoadWithStatus(int16_t& mode) {
  // 1 to 4.
  cboSaveDeleteCat.Clear();
  SetMousePointer(forms::vbHourglass);
  Clear_varFieldValues();
  // Both buttons are off during the load, so the user cannot leave the page while its lists are
  // being filled.
  cmdNav(kNavNext).SetEnabled(false);
  cmdNav(kNavBack).SetEnabled(false);
  // 5.
  const bool sourcePage = mode == 1;
  // The page is decided once, before the load, so the controls released afterwards are those of
  // the same page that was locked.
  if (sourcePage) {
    lblAttachCCBCCLink.SetEnabled(false);
    lstViewSource.SetEnabled(false);
    lblFilterLink.SetEnabled(false);
    pctListBy.SetEnabled(false);
    lblStatusStepOutlook.SetVisible(true);
    lblStatusStepOutlook.SetCaption(kLoadingStatus);
  } else {
    cboEmail.SetEnabled(false);
    cboName.SetEnabled(false);
    cboCompany.SetEnabled(false);
    lblAttachCCBCCLink1.SetEnabled(false);
    lblStatusStep2.SetVisible(true);
    lblStatusStep2.SetCaption(kLoadingStatus);
  }
  // 6.
  ListsLoad();
  // 7.
  if (sourcePage) {
    lblAttachCCBCCLink.SetEnabled(true);
    lblStatusStepOutlook.SetVisible(false);
    pctListBy.SetEnabled(true);
    // For these two kinds the list stays disabled, as their click handlers leave it.
    if (!optGAL.Value() && !optCSV.Value())
      lstViewSource.SetEnabled(true);
    lblFilterLink.SetEnabled(true);
  } else {
    cboEmail.SetEnabled(true);
    cboName.SetEnabled(true);
    cboCompany.SetEnabled(true);
    lblAttachCCBCCLink1.SetEnabled(true);
    lblStatusStep2.SetVisible(false);
  }
  // 8.
  cmdNav(kNavNext).SetEnabled(true);
  cmdNav(kNavBack).SetEnabled(true);
  SetMousePointer(forms::vbDefault);
}

void frmWizard::IncompleteData(int16_t& index) {
  // The add-in's string table holds no strings from 30000 on, so the
  // message is empty: a beep and an empty information box.
  std::string message;
  // A failure while reading the texts is swallowed, so the beep and the box still follow with
  // whatever text was gathered.
  try {
    common::clsResource reader;
    std::string first;
    std::string second;
    if (reader.RES_LoadString(kIncompleteDataFirstString, first)) {
      message = first + "\r\n";
      // The sum is made in 32 bits and checked before it is narrowed: index 2767 gives 32767, the
      // last usable id, while 2768 would not fit and leaves only the first line.
      const int32_t id = kIncompleteDataFirstString + index;
      if (id <= INT16_MAX && reader.RES_LoadString(static_cast<int16_t>(id), second))
        message += second;
    }
  } catch (...) {
  }
  try {
    win::Beep();
    forms::MsgBox(message, forms::vbInformation, common::AppTitle());
  } catch (...) {
  }
}

}  // namespace corvane::wizard
