// frmGetUserInput: the small dialog of the do-not-send list editor in which
// the user edits one address or types several, one per line. Its OK checks
// every line (empty lines skipped) and stays open on the first bad one,
// that line selected; OK sets cmdOk's Tag to "OK", Cancel sets Command1's
// to "Cancel". Only cmdOk's "OK" counts as OK: a title-bar close sets
// neither Tag.
#pragma once

#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/text_box.h"

namespace corvane::donotsend {

class frmGetUserInput : public forms::Form {
 public:
  frmGetUserInput();

  forms::Label lblMessage{*this, "lblMessage"};
  forms::TextBox txtUserInput{*this, "txtUserInput"};
  forms::CommandButton cmdOk{*this, "cmdOk"};
  forms::CommandButton Command1{*this, "Command1"};

  // The address being edited; while it is not empty the lines are not
  // tested against the editor's list.
  std::string strEditEmail;

  // False while strEditEmail is set; otherwise True when an entry of the
  // list, trimmed and upper-cased, equals the key trimmed and upper-cased.
  bool KeyAlreadyIn_List(const forms::ListBox& lstControl, const std::string& strKey) const;
  // True when the dialog was left through its OK.
  bool Accepted() const { return cmdOk.Tag() == "OK"; }

 private:
  void OkClick();
  // Selects the line that starts at `start` and focuses the text box.
  void SelectLine(size_t start, size_t length);
};

}  // namespace corvane::donotsend
