// frmConfirm: the modal dialog the wizard shows after a merge that skipped
// recipients for want of a usable address. It shows InvalidAddressList
// (one "name <address>" line per recipient, CR LF between them) with the
// leading and trailing blanks removed, read-only, and copies it to the
// clipboard as plain text; the dialog stays open until Close.
#pragma once

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"

namespace corvane::merge {

class frmConfirm : public forms::Form {
 public:
  frmConfirm();

  forms::Label Label1{*this, "Label1"};
  forms::TextBox txtInvalidEmailAddr{*this, "txtInvalidEmailAddr"};
  forms::CommandButton cmdCopy{*this, "cmdCopy"};
  forms::CommandButton cmdOK{*this, "cmdOK"};

 protected:
  void Form_Load() override;

 private:
  // Selects the whole list and puts it on the clipboard (CF_TEXT), in
  // place of everything there. A clipboard that cannot be opened or
  // written is reported as "frmConfirm.cmdCopy_Click".
  void cmdCopy_Click();
};

}  // namespace corvane::merge
