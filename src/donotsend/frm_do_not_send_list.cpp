// frmDoNotSendList: the list and its Add (see frm_do_not_send_list.h).
#include "donotsend/frm_do_not_send_list.h"

#include <algorithm>

#include "common/error_report.h"
#include "common/form_helpers.h"
#include "common/trace.h"
#include "donotsend/bas_do_not_send_list.h"
#include "donotsend/cls_do_not_send_list.h"
#include "donotsend/frm_do_not_send_wizard.h"
#include "platform/forms/constants.h"
#include "platform/runtime/text.h"

namespace corvane::donotsend {

std::string PaddedEntry(const std::string& address) {
  std::string entry = address;
  if (entry.size() < kEntryWidth)
    entry.append(kEntryWidth - entry.size(), ' ');
  return entry;
}

int32_t EntryExtent(const forms::Form& form, const std::string& text) {
  const double pixels = form.ScaleX(form.TextWidth(text), form.ScaleMode(), forms::vbPixels);
  return static_cast<int32_t>(pixels) + 10;
}

frmDoNotSendList::frmDoNotSendList() : forms::Form("frmDoNotSendList") {
  SetCaption("Do Not Send List - Corvane for Outlook");
  SetWidth(6600);
  SetHeight(6000);
  pctAccountList.SetWidth(398 * 15);
  pctAccountList.SetHeight(50 * 15);
  lblStatus.SetCaption(
      "Corvane will NOT send emails to the following people even if they are part of your "
      "contact list.");
  Label.SetCaption(
      "Use this list to avoid accidently sending out emails to  people who have been asked to be "
      "removed from your list");
  lstDoNotSendEmailAddress.SetSorted(true);
  lstDoNotSendEmailAddress.SetMultiSelect(forms::vbMultiSelectExtended);
  cmdAdd.SetCaption("&Add");
  cmdEdit.SetCaption("&Edit");
  cmdDelete.SetCaption("&Delete");
  cmdCancel.SetCaption("&Close");
  cmdCancel.SetCancel(true);

  cmdAdd.OnClick = [this] { AddClick(); };
  cmdCancel.OnClick = [this] { Unload(); };
  lstDoNotSendEmailAddress.OnClick = [this] { DisableEnableAddEdit(); };
  lstDoNotSendEmailAddress.OnGotFocus = [this] { DisableEnableAddEdit(); };
  lstDoNotSendEmailAddress.OnKeyUp = [this](int32_t&, int32_t) { DisableEnableAddEdit(); };
}

void frmDoNotSendList::Form_Load() {
  blnOpenedFromWizard = false;
  PopulateList();
}

void frmDoNotSendList::PopulateList() {
  common::WriteLog("frmDoNotSendList.PopulateList");
  common::ReportErrors("frmDoNotSendList.PopulateList", [&] {
    clsDoNotSendList table;
    const bool loaded = table.LoadDoNotSendList();
    lstDoNotSendEmailAddress.Clear();
    int32_t widest = 0;
    const int16_t count = loaded ? table.RecordCount() : int16_t{0};
    for (int16_t i = 1; i <= count; ++i) {
      int16_t at = i;
      table.AbsolutePosition(at);
      std::string address = table.strDNSLEMail();
      if (runtime::Trim(address).empty())
        address = kNoEmailGiven;
      lstDoNotSendEmailAddress.AddItem(PaddedEntry(address));
      widest = std::max(widest, EntryExtent(*this, address));
    }
    if (count > 0)
      lstDoNotSendEmailAddress.SetSelected(0, true);
    DisableEnableAddEdit();
    common::SetListHorizontalExtent(lstDoNotSendEmailAddress, widest);
  });
}

void frmDoNotSendList::AddToList(std::string& strEmail) {
  common::WriteLog("frmDoNotSendList.AddToList");
  lstDoNotSendEmailAddress.AddItem(PaddedEntry(strEmail));
  lstDoNotSendEmailAddress.SetSelected(lstDoNotSendEmailAddress.NewIndex(), true);
}

void frmDoNotSendList::DisableEnableAddEdit() {
  common::ReportErrors("frmDoNotSendList.DisableEnableAddEdit", [&] {
    int32_t selected = 0;
    for (int32_t i = 0; i < lstDoNotSendEmailAddress.ListCount() && selected < 2; ++i)
      if (lstDoNotSendEmailAddress.Selected(i))
        ++selected;
    cmdAdd.SetEnabled(true);
    cmdEdit.SetEnabled(selected == 1);
    cmdDelete.SetEnabled(selected >= 1);
  });
}

void frmDoNotSendList::AddClick() {
  common::WriteLog("frmDoNotSendList.cmdAdd_Click");
  common::ReportErrors("frmDoNotSendList.cmdAdd_Click", [&] {
    if (!blnOpenedFromWizard) {
      DoNotSendWizardOpen();
      return;
    }
    // From the merge wizard Outlook's main window is not at hand: the
    // collecting wizard opens on its typing page, with OK and Cancel only.
    auto& wizard = forms::Default<frmDoNotSendWizard>();
    wizard.Load();
    wizard.blnClickFromWizard = true;
    wizard.optManuallyAdd.SetValue(true);
    wizard.cmdNav_Click(kNavNext);
    wizard.cmdNav(kNavBack).SetVisible(false);
    wizard.cmdNav(kNavNext).SetVisible(false);
    wizard.cmdNav(kNavFinish).SetEnabled(true);
    wizard.cmdNav(kNavFinish).SetCaption("&OK");
    wizard.Label3.SetCaption("Click OK to add the above email addresses to 'Do Not Send' List");
    wizard.cmdNav(kNavCancel).SetLeft(wizard.cmdNav(kNavFinish).Left());
    wizard.cmdNav(kNavFinish).SetLeft(wizard.cmdNav(kNavNext).Left() - 20);
    wizard.Show(forms::vbModal, *this);
  });
}

}  // namespace corvane::donotsend
