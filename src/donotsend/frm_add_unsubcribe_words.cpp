// frmAddUnsubcribeWords: its list and commands (see frm_add_unsubcribe_words.h).
#include "donotsend/frm_add_unsubcribe_words.h"

#include "common/app_globals.h"
#include "common/message_box.h"
#include "common/trace.h"
#include "common/unsubscribe_keywords.h"
#include "donotsend/frm_enter_unsbscrb_wrd.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/text.h"

namespace corvane::donotsend {

// Turns one stored string of key words into list entries and writes the entries back as one
// string. Loading splits the string at the separator; Add, Delete and Reset change the list box
// and then call SaveList, which joins the entries again and replaces the setting. The list box is
// thus the working copy, and closing the form has nothing left to store.
std::string JoinKeyWords(const forms::ListBox& list) {
  std::string joined;
  for (int32_t i = 0; i < list.ListCount(); ++i) {
    // The test is on the text, not on i: the entries "", "a", "", "b" give "a", two separators and
    // "b", since only the leading empty entry leaves joined empty.
    if (joined.empty())
      joined = list.List(i);
    else
      joined += std::string(common::kKeyWordSeparator) + list.List(i);
  }
  return joined;
}

frmAddUnsubcribeWords::frmAddUnsubcribeWords() : forms::Form("frmAddUnsubcribeWords") {
  SetWidth(5400);
  SetHeight(4800);
  pctAccountList.SetWidth(5400);
  pctAccountList.SetHeight(50 * 15);
  Label1.SetCaption(
      "Check for the following words in the subject of emails to identify senders to be added "
      "to the Do not send to list");
  cmdAdd.SetCaption("&Add");
  cmdDelete.SetCaption("&Delete");
  cmdReset.SetCaption("&Reset");
  cmdClose.SetCaption("&Close");
  // Close answers both Enter and Escape, which loses nothing because each command has stored its
  // change by then.
  cmdClose.SetDefault(true);
  cmdClose.SetCancel(true);
  cmdAdd.OnClick = [this] { AddClick(); };
  cmdDelete.OnClick = [this] { DeleteClick(); };
  cmdReset.OnClick = [this] { ResetClick(); };
  cmdClose.OnClick = [this] { Unload(); };
}

void frmAddUnsubcribeWords::Form_Load() {
  common::WriteLog("frmAddUnsubcribeWords.Form_Load");
  const std::string stored = common::UnsubscribeKeyWordsGet();
  lstUnsubscwrds.Clear();
  // An empty setting leaves the list empty; the default words come back only through Reset.
  if (!stored.empty())
    for (const std::string& word : runtime::Split(stored, common::kKeyWordSeparator))
      lstUnsubscwrds.AddItem(word);
  SetCaption("Unsubscribe Key Words - " + common::AppTitle());
  SetDeleteState();
}

void frmAddUnsubcribeWords::SetDeleteState() {
  // This counts entries, not selected ones, so DeleteClick still has to check for a selection
  // itself.
  cmdDelete.SetEnabled(lstUnsubscwrds.ListCount() > 0);
}

void frmAddUnsubcribeWords::SaveList() {
  lstUnsubscwrds.Refresh();
  SetDeleteState();
  common::UnsubscribeKeyWordsSave(JoinKeyWords(lstUnsubscwrds));
}

void frmAddUnsubcribeWords::AddClick() {
  common::WriteLog("frmAddUnsubcribeWords.cmdAdd_Click");
  auto& input = forms::Default<frmEnterUnsbscrbWrd>();
  // Loaded before the captions are set, so that its own load step cannot overwrite them.
  input.Load();
  input.lblMessage.SetCaption("Enter the Unsubscribe Word added in Subject");
  input.SetCaption("Add unsubscribe words");
  input.Show(forms::vbModal);
  if (input.IsLoaded())
    input.Unload();
  // Saved also after a cancel: the list is then unchanged.
  SaveList();
}

void frmAddUnsubcribeWords::DeleteClick() {
  common::WriteLog("frmAddUnsubcribeWords.cmdDelete_Click");
  if (lstUnsubscwrds.ListCount() == 0)
    return;
  if (lstUnsubscwrds.ListIndex() < 0) {
    common::MsgBoxTop("Please select an item from the list", forms::vbInformation,
                      "No item selected - " + common::AppTitle());
    return;
  }
  if (common::MsgBoxTop("Are you sure you want to delete the selected item(s)?",
                        forms::vbQuestion + forms::vbYesNo,
                        "Confirm delete - " + common::AppTitle()) != forms::vbYes)
    return;
  // Walks from the end because RemoveItem moves the later entries up. With entries 1 and 2
  // selected, an ascending walk would remove 1, find the old 2 at position 1 and step past it.
  for (int32_t i = lstUnsubscwrds.ListCount() - 1; i >= 0; --i)
    if (lstUnsubscwrds.Selected(i))
      lstUnsubscwrds.RemoveItem(i);
  SaveList();
}

void frmAddUnsubcribeWords::ResetClick() {
  common::WriteLog("frmAddUnsubcribeWords.cmdReset_Click");
  if (common::MsgBoxTop("This action will reset your list of unsubscribe keywords.\r\n"
                        "You will lose any changes you made to your unsubscribe list.\r\n\r\n"
                        "Do you want to continue?",
                        forms::vbQuestion + forms::vbYesNo,
                        "Confirm reset - " + common::AppTitle()) != forms::vbYes)
    return;
  lstUnsubscwrds.Clear();
  for (const char* word : kDefaultKeyWords)
    lstUnsubscwrds.AddItem(word);
  SaveList();
}

}  // namespace corvane::donotsend
