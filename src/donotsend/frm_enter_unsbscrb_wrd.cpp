// frmEnterUnsbscrbWrd: the checks of its OK (see frm_enter_unsbscrb_wrd.h).
#include "donotsend/frm_enter_unsbscrb_wrd.h"

#include "common/app_globals.h"
#include "common/form_helpers.h"
#include "common/merge_fields.h"
#include "common/message_box.h"
#include "common/trace.h"
#include "common/unsubscribe_keywords.h"
#include "donotsend/frm_add_unsubcribe_words.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/text.h"

namespace corvane::donotsend {

// Takes one typed word, checks it and puts it into the word editor's list box, without saving
// anything itself. OkClick cleans the text and then tests for an empty word, unsupported
// characters and a duplicate, in that order. A refusal shows a message and leaves the dialog open,
// while an accepted word or Cancel unloads it.
frmEnterUnsbscrbWrd::frmEnterUnsbscrbWrd() : forms::Form("frmEnterUnsbscrbWrd") {
  SetCaption("Get User Input");
  SetWidth(5000);
  SetHeight(2000);
  lblMessage.SetCaption("msg");
  cmdOk.SetCaption("&OK");
  cmdOk.SetDefault(true);
  Command1.SetCaption("&Cancel");
  Command1.SetCancel(true);
  cmdOk.OnClick = [this] { OkClick(); };
  Command1.OnClick = [this] { Unload(); };
}

void frmEnterUnsbscrbWrd::SelectAll() {
  txtUserInput.SetFocus();
  txtUserInput.SetSelStart(0);
  txtUserInput.SetSelLength(static_cast<int64_t>(txtUserInput.Text().size()));
}

void frmEnterUnsbscrbWrd::OkClick() {
  common::WriteLog("frmEnterUnsbscrbWrd.cmdOk_Click");
  // Tabs are removed before trimming, so blanks that stood behind a tab at either end are trimmed
  // as well.
  const std::string word = runtime::Trim(runtime::Replace(txtUserInput.Text(), runtime::vbTab, ""));
  if (word.empty()) {
    common::MsgBoxTop("Please enter a word!", forms::vbInformation,
                      "No text Entered - " + common::AppTitle());
    txtUserInput.SetFocus();
    return;
  }
  // The separator inside a word would split it into two when read back.
  if (common::HasXmlSpecialChars(word) ||
      word.find(common::kKeyWordSeparator) != std::string::npos) {
    common::MsgBoxTop(
        "Invalid character in the word. \r\n"
        "Following characters are not supported: \r\n"
        "&  '  >  <  \"\r\n"
        "\r\n"
        "Please enter a valid word.",
        forms::vbInformation, "Invalid word - " + common::AppTitle());
    SelectAll();
    return;
  }
  // The default instance is the editor's shared form object, so the word goes into that form's own
  // list.
  forms::ListBox& list = forms::Default<frmAddUnsubcribeWords>().lstUnsubscwrds;
  if (common::ListBoxContains(list, word)) {
    common::MsgBoxTop("There is already an existing word. \r\n\r\nPlease enter another word",
                      forms::vbInformation, "Existing Word - " + common::AppTitle());
    SelectAll();
    return;
  }
  list.AddItem(word);
  // NewIndex is the place AddItem gave the word, which need not be the last one if the list is
  // sorted.
  list.SetListIndex(list.NewIndex());
  Unload();
}

}  // namespace corvane::donotsend
