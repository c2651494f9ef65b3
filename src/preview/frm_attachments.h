// frmAttachments: a picker for the attachment fields (a list with a tick
// box per field). OK and Cancel hide it; blnCancel tells which was used. No
// command of the add-in shows it.
#pragma once

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"

namespace corvane::preview {

class frmAttachments : public forms::Form {
 public:
  frmAttachments();

  forms::Label lblMsg{*this, "lblMsg"};
  forms::ListBox lstAttachments{*this, "lstAttachments"};
  forms::CommandButton cmdOk{*this, "cmdOk"};
  // The default button, and the one Esc presses.
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  bool blnCancel = false;
};

}  // namespace corvane::preview
