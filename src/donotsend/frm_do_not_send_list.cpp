// frmDoNotSendList: the list and its Add (see frm_do_not_send_list.h).
#include "donotsend/frm_do_not_send_list.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/form_helpers.h"
#include "common/message_box.h"
#include "common/trace.h"
#include "donotsend/bas_do_not_send_list.h"
#include "donotsend/cls_do_not_send_list.h"
#include "donotsend/frm_do_not_send_wizard.h"
#include "donotsend/frm_get_user_input.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/text.h"

namespace corvane::donotsend {

// Shows the stored do-not-send table in a sorted list box and carries the user's changes back to
// it. PopulateList fills the list row by row; Edit, Delete and AddEmail each load a table of their
// own, change the table and the list box together through RemoveSelected and AddLines, and save.
// Those two helpers neither load nor save, so their caller must hand them a loaded table and store
// it afterwards. The selection in the list box is shared state: it decides what is removed and
// which buttons are enabled.
std::string PaddedEntry(const std::string& address) {
  std::string entry = address;
  // The test also protects the unsigned subtraction: 7 characters get 493 blanks, but 501 would
  // wrap to a huge count.
  if (entry.size() < kEntryWidth)
    entry.append(kEntryWidth - entry.size(), ' ');
  return entry;
}

int32_t EntryExtent(const forms::Form& form, const std::string& text) {
  // TextWidth answers in the form's own scale mode, hence the conversion to pixels. The cast below
  // drops the fraction before the 10 is added, so 120.7 gives 130.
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
  // In a sorted list AddItem chooses the position, so an entry's index says nothing about its row
  // in the table.
  lstDoNotSendEmailAddress.SetSorted(true);
  lstDoNotSendEmailAddress.SetMultiSelect(forms::vbMultiSelectExtended);
  cmdAdd.SetCaption("&Add");
  cmdEdit.SetCaption("&Edit");
  cmdDelete.SetCaption("&Delete");
  cmdCancel.SetCaption("&Close");
  cmdCancel.SetCancel(true);

  cmdAdd.OnClick = [this] { AddClick(); };
  cmdEdit.OnClick = [this] { EditClick(); };
  cmdDelete.OnClick = [this] { DeleteClick(); };
  cmdCancel.OnClick = [this] { Unload(); };
  lstDoNotSendEmailAddress.OnDblClick = [this] { EditCurrent(); };
  lstDoNotSendEmailAddress.OnClick = [this] { DisableEnableAddEdit(); };
  lstDoNotSendEmailAddress.OnGotFocus = [this] { DisableEnableAddEdit(); };
  // Key up, not key down: by then the key has already changed the selection that the button states
  // are read from.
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
    // A failed load counts as no rows, so the list ends up cleared and not left with old entries.
    const int16_t count = loaded ? table.RecordCount() : int16_t{0};
    for (int16_t i = 1; i <= count; ++i) {
      // AbsolutePosition takes its argument by reference, so it gets a copy and the loop counter
      // stays out of its reach.
      int16_t at = i;
      table.AbsolutePosition(at);
      std::string address = table.strDNSLEMail();
      if (runtime::Trim(address).empty())
        address = kNoEmailGiven;
      lstDoNotSendEmailAddress.AddItem(PaddedEntry(address));
      // Measured on the bare address: the padding blanks would otherwise make each entry look wide
      // and the scroll range far too long.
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
  // NewIndex gives the place the sorted list chose. The selection is extended, so entries added
  // one after another all stay selected.
  lstDoNotSendEmailAddress.SetSelected(lstDoNotSendEmailAddress.NewIndex(), true);
}

void frmDoNotSendList::DisableEnableAddEdit() {
  common::ReportErrors("frmDoNotSendList.DisableEnableAddEdit", [&] {
    int32_t selected = 0;
    // Counting stops at two, because the buttons only distinguish none, one and several.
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
    // Cancel must take the position of Finish before Finish moves. With Next at 200 and Finish at
    // 300, Cancel goes to 300 and Finish to 180; in the other order both would end at 180.
    wizard.cmdNav(kNavCancel).SetLeft(wizard.cmdNav(kNavFinish).Left());
    wizard.cmdNav(kNavFinish).SetLeft(wizard.cmdNav(kNavNext).Left() - 20);
    wizard.Show(forms::vbModal, *this);
  });
}

namespace {

// The address an entry stands for: its text trimmed, "" for the placeholder.
std::string EntryAddress(const std::string& entry) {
  std::string address = runtime::Trim(entry);
  // Blank rows are filed under "" in RemoveSelected, so the placeholder has to become "" to find
  // them.
  return address == kNoEmailGiven ? std::string() : address;
}

}  // namespace

void frmDoNotSendList::EditClick() {
  common::WriteLog("frmDoNotSendList.cmdEdit_Click");
  common::ReportErrors("frmDoNotSendList.cmdEdit_Click", [&] {
    // The double-click handler calls EditCurrent directly and does not pass this check.
    if (lstDoNotSendEmailAddress.SelCount() == 0) {
      forms::MsgBox("Select a valid email to edit!", forms::vbInformation,
                    "Invalid Email" + common::AppTitle());
      return;
    }
    EditCurrent();
  });
}

void frmDoNotSendList::EditCurrent() {
  common::WriteLog("frmDoNotSendList.lstDoNotSendEmailAddress_DblClick");
  common::ReportErrors("frmDoNotSendList.lstDoNotSendEmailAddress_DblClick", [&] {
    auto& input = forms::Default<frmGetUserInput>();
    input.Load();
    input.lblMessage.SetCaption(
        "Edit the email address below or add more email addresses to the list");
    input.SetCaption("Edit email address - " + common::AppTitle());
    const int32_t current = lstDoNotSendEmailAddress.ListIndex();
    // Without a current entry the index is negative and the dialog starts with an empty text.
    input.strEditEmail =
        current >= 0 ? runtime::Trim(lstDoNotSendEmailAddress.List(current)) : std::string();
    input.txtUserInput.SetText(input.strEditEmail);
    // A close by the title bar sets neither Tag: only cmdOk's "OK" is an OK.
    input.cmdOk.SetTag("");
    input.Command1.SetTag("");
    input.Show(forms::vbModal, *this);
    if (input.Accepted()) {
      // The old entries go and the lines come in one load and one save, so
      // a failed save loses no address.
      clsDoNotSendList table;
      if (table.LoadDoNotSendList()) {
        // Removal comes first because AddToRS refuses an address the table already holds, ignoring
        // letter case. Changing "Bob@x" to "bob@x" the other way round would add nothing and then
        // delete the old row, losing the address.
        RemoveSelected(table);
        AddLines(table, input.txtUserInput.Text());
        table.DoNotSendListSave();
      }
    }
    // Unloaded only now, since Accepted and the typed text are read from the form above.
    if (input.IsLoaded())
      input.Unload();
  });
}

void frmDoNotSendList::AddEmail() {
  common::WriteLog("frmDoNotSendList.AddEmail");
  common::ReportErrors("frmDoNotSendList.AddEmail", [&] {
    clsDoNotSendList table;
    if (!table.LoadDoNotSendList())
      return;
    // Reads the shared default instance and does not show it, so the dialog must have been
    // answered and still hold its text when this is called.
    auto& input = forms::Default<frmGetUserInput>();
    if (input.Accepted())
      AddLines(table, input.txtUserInput.Text());
    table.DoNotSendListSave();
  });
}

void frmDoNotSendList::AddLines(clsDoNotSendList& table, const std::string& text) {
  // Clears the old selection so that afterwards just the newly added entries are selected.
  for (int32_t i = 0; i < lstDoNotSendEmailAddress.ListCount(); ++i)
    if (lstDoNotSendEmailAddress.Selected(i))
      lstDoNotSendEmailAddress.SetSelected(i, false);
  for (const std::string& line : runtime::Split(text, "\r\n")) {
    if (runtime::Trim(line).empty())
      continue;
    // Tabs go from inside the address too: " a<tab>b@x " becomes "ab@x". The result is tested for
    // emptiness again because it is what gets stored.
    std::string address = runtime::Trim(runtime::Replace(line, runtime::vbTab, ""));
    if (address.empty())
      continue;
    // AddToRS rewrites address into its stored form, so typing "o'neil@x" lists "o''neil@x". A
    // repeated address returns False and gets no second entry.
    if (table.AddToRS(address))
      AddToList(address);
  }
  // When every line was blank or already present nothing is selected, so this runs before the
  // button states are worked out.
  SelectFirstIfNone(table);
  DisableEnableAddEdit();
}

void frmDoNotSendList::DeleteClick() {
  common::WriteLog("frmDoNotSendList.cmdDelete_Click");
  common::ReportErrors("frmDoNotSendList.cmdDelete_Click", [&] {
    if (lstDoNotSendEmailAddress.SelCount() == 0) {
      forms::MsgBox("Select one or more email to delete!", forms::vbInformation,
                    "No Emails Selected" + common::AppTitle());
      return;
    }
    if (forms::MsgBox("Are you sure you want to delete the following email address(s)?",
                      forms::vbQuestion + forms::vbYesNo,
                      "Delete Email Address - " + common::AppTitle()) == forms::vbYes)
      deleteEmail();
  });
}

void frmDoNotSendList::deleteEmail() {
  common::WriteLog("frmDoNotSendList.deleteEmail");
  common::ReportErrors("frmDoNotSendList.deleteEmail", [&] {
    clsDoNotSendList table;
    // Leaves before the list box is touched, so a failed load changes neither side.
    if (!table.LoadDoNotSendList())
      return;
    RemoveSelected(table);
    table.DoNotSendListSave();
  });
}

void frmDoNotSendList::RemoveSelected(clsDoNotSendList& table) {
  // The rows of each address, in table order; a selected entry takes the
  // first row of its address not yet taken.
  std::map<std::string, std::vector<int16_t>> rowsOf;
  const int16_t count = table.RecordCount();
  for (int16_t i = 1; i <= count; ++i) {
    int16_t at = i;
    table.AbsolutePosition(at);
    // Trimmed in the same way as EntryAddress trims an entry, so that both sides give the same
    // key.
    rowsOf[runtime::Trim(table.strDNSLEMail())].push_back(i);
  }
  std::map<std::string, size_t> taken;
  // Entry position and row, removed from the last row up so that the rows
  // still to go keep their positions.
  std::vector<std::pair<int16_t, int32_t>> removals;
  for (int32_t i = lstDoNotSendEmailAddress.ListCount() - 1; i >= 0; --i) {
    if (!lstDoNotSendEmailAddress.Selected(i))
      continue;
    const std::string address = EntryAddress(lstDoNotSendEmailAddress.List(i));
    auto rows = rowsOf.find(address);
    // The count starts at zero for a new address. If "a@x" has rows 3 and 7 and both its entries
    // are selected, the first one met takes 3 and the next takes 7.
    size_t& next = taken[address];
    // An entry with no row left in the freshly loaded table is passed over and stays in the list.
    if (rows == rowsOf.end() || next >= rows->second.size())
      continue;
    removals.emplace_back(rows->second[next++], i);
  }
  std::sort(removals.begin(), removals.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<int32_t> entriesGone;
  for (auto& [row, entry] : removals) {
    int16_t at = row;
    // The entry is noted only when its row really went, which keeps list and table in step.
    if (table.EmailRemoveFromRS(at))
      entriesGone.push_back(entry);
  }
  // Needs its own sort: removals is in row order, which can differ from list order, and RemoveItem
  // shifts the entries behind it. Of entries 1 and 4, 4 must go first.
  std::sort(entriesGone.begin(), entriesGone.end(), std::greater<>());
  for (int32_t entry : entriesGone)
    lstDoNotSendEmailAddress.RemoveItem(entry);
  SelectFirstIfNone(table);
  DisableEnableAddEdit();
}

void frmDoNotSendList::SelectFirstIfNone(clsDoNotSendList& table) {
  // Both counts are checked because entry 0 must exist before it can be selected, and an existing
  // selection is left alone.
  if (table.RecordCount() > 0 && lstDoNotSendEmailAddress.ListCount() > 0 &&
      lstDoNotSendEmailAddress.SelCount() == 0)
    lstDoNotSendEmailAddress.SetSelected(0, true);
}

}  // namespace corvane::donotsend
