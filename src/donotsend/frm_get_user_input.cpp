// frmGetUserInput: the checks of its OK (see frm_get_user_input.h).
#include "donotsend/frm_get_user_input.h"

#include "common/address_checks.h"
#include "common/app_globals.h"
#include "common/message_box.h"
#include "donotsend/frm_do_not_send_list.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/text.h"

namespace corvane::donotsend {

// Lets the user type or edit addresses and hands the result back through the controls of the
// hidden form. OkClick checks the text line by line, using KeyAlreadyIn_List for duplicates and
// SelectLine to mark the first line refused. Both buttons hide the form instead of unloading it,
// so the opener can still read the text and the Tags, and strEditEmail has to be set before OK for
// an edit.
frmGetUserInput::frmGetUserInput() : forms::Form("frmGetUserInput") {
  SetCaption("Get User Input");
  SetWidth(6000);
  SetHeight(3600);
  lblMessage.SetCaption("msg");
  txtUserInput.SetMultiLine(true);
  cmdOk.SetCaption("&OK");
  Command1.SetCaption("&Cancel");
  Command1.SetCancel(true);
  cmdOk.OnClick = [this] { OkClick(); };
  Command1.OnClick = [this] {
    Command1.SetTag("Cancel");
    Hide();
  };
}

bool frmGetUserInput::KeyAlreadyIn_List(const forms::ListBox& lstControl,
                                        const std::string& strKey) const {
  // The address being edited is normally in the list itself, so leaving it unchanged would
  // otherwise be refused as a duplicate.
  if (!strEditEmail.empty())
    return false;
  const std::string key = runtime::UCase(runtime::Trim(strKey));
  for (int32_t i = 0; i < lstControl.ListCount(); ++i)
    if (runtime::UCase(runtime::Trim(lstControl.List(i))) == key)
      return true;
  return false;
}

void frmGetUserInput::SelectLine(size_t start, size_t length) {
  txtUserInput.SetFocus();
  txtUserInput.SetSelStart(static_cast<int64_t>(start));
  txtUserInput.SetSelLength(static_cast<int64_t>(length));
}

void frmGetUserInput::OkClick() {
  const std::string& text = txtUserInput.Text();
  // Text of blanks, tabs and line breaks alone holds no address: taken as
  // OK it would add nothing, and an edit would lose the entry edited.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    common::MsgBoxTop("Please enter the e-mail address", forms::vbInformation,
                      "Email Address missing - " + common::AppTitle());
    txtUserInput.SetFocus();
    return;
  }
  const forms::ListBox& list = forms::Default<frmDoNotSendList>().lstDoNotSendEmailAddress;
  size_t start = 0;
  for (const std::string& line : runtime::Split(text, "\r\n")) {
    const std::string trimmed = runtime::Trim(line);
    if (!trimmed.empty()) {
      if (!common::IsEmailAddressValid(trimmed)) {
        common::MsgBoxTop("Please enter a valid Email Address", forms::vbInformation,
                          "Invalid Email Address - " + common::AppTitle());
        SelectLine(start, line.size());
        return;
      }
      if (KeyAlreadyIn_List(list, trimmed)) {
        common::MsgBoxTop(
            "There is already an existing e-mail with this address.\r\n"
            "Please enter another email address",
            forms::vbInformation, "Existing Email Address - " + common::AppTitle());
        SelectLine(start, line.size());
        return;
      }
    }
    // Adds the two characters of the line break that Split took away. After a first line of 5
    // characters the second starts at 5 + 2 = 7, which is where SelectLine has to begin.
    start += line.size() + 2;
  }
  Hide();
  cmdOk.SetTag("OK");
}

}  // namespace corvane::donotsend
