// frmConfirmCheckUpdate: the dialog that asks whether to look for a newer
// version now, shown modally by start-up when the stored date of the next
// check has come.
//
// So far it is the dialog's frame with its two buttons: "cmdOK" (check now)
// and "cmdCancel" (not now); each hides the dialog. The check itself and
// the next date it stores come with the update check.
#pragma once

#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::settings {

class frmConfirmCheckUpdate : public forms::Form {
 public:
  frmConfirmCheckUpdate();

  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
};

}  // namespace corvane::settings
