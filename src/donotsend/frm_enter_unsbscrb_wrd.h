// frmEnterUnsbscrbWrd: the small dialog in which one new unsubscribe key
// word is typed. Its OK removes tab characters and refuses an empty word, a
// word holding & ' > < or the double quote or the words' separator text
// (which would read back as two words), and a word the editor lists
// already (letter case ignored); the dialog then stays open. An accepted
// word, trimmed, is appended to the editor's list and selected alone.
#pragma once

#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"

namespace corvane::donotsend {

class frmEnterUnsbscrbWrd : public forms::Form {
 public:
  frmEnterUnsbscrbWrd();

  forms::Label lblMessage{*this, "lblMessage"};
  forms::TextBox txtUserInput{*this, "txtUserInput"};
  forms::CommandButton cmdOk{*this, "cmdOk"};
  forms::CommandButton Command1{*this, "Command1"};

 private:
  void OkClick();
  // Focuses the text box with its whole text selected.
  void SelectAll();
};

}  // namespace corvane::donotsend
