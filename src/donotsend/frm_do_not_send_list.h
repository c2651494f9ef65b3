// frmDoNotSendList: the do-not-send list editor, the modal dialog in which
// the user sees and edits the addresses the wizard leaves out. Its list and
// commands are built with the do-not-send list itself; so far the dialog is
// its window and the flag that tells how it was opened.
#pragma once

#include "platform/forms/form.h"

namespace corvane::donotsend {

class frmDoNotSendList : public forms::Form {
 public:
  frmDoNotSendList();

  // True when the wizard opened the list, False from Outlook's main window.
  bool blnOpenedFromWizard = false;
};

}  // namespace corvane::donotsend
