// frmCCandBCC: a picker for the CC and BCC fields of the merge, handing its
// choice to the merge wizard (the first entry of each list means none). No
// command of the add-in shows it.
#pragma once

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"

namespace corvane::preview {

class frmCCandBCC : public forms::Form {
 public:
  frmCCandBCC();

  forms::Label lblMsg{*this, "lblMsg"};
  // 0 "CC Email To:", 1 "BCC Email To:".
  forms::ControlArray<forms::Label> Label1{*this, "Label1", {0, 1}};
  forms::ComboBox cboCC{*this, "cboCC"};
  forms::ComboBox cboBCC{*this, "cboBCC"};
  forms::CommandButton cmdOk{*this, "cmdOk"};
  // The default button, and the one Esc presses.
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  // BCC, then CC, to the wizard (trimmed; "" for the first entry); unloads.
  void cmdOk_Click();
};

}  // namespace corvane::preview
