// frmGotoEmailEdit: the notice that the wizard closes for editing the
// e-mail and how to come back to it (see NoticeWithOptOut); its box writes
// the setting DoNotShowMessageOnGoToEmailEdit.
#pragma once

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "preview/frm_notice_with_opt_out.h"

namespace corvane::preview {

class frmGotoEmailEdit : public NoticeWithOptOut {
 public:
  frmGotoEmailEdit();

  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::Label Label3{*this, "Label3"};
  forms::Label Label4{*this, "Label4"};
  forms::CheckBox chkMsgOnGotoEmailEdit{*this, "chkMsgOnGotoEmailEdit"};
};

}  // namespace corvane::preview
