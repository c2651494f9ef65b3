// frmCheckingUpdatesTimer: the small window "Connecting..." shown modeless
// while the update check asks the service; it has no button of its own in
// view. Its hidden cancel button (Esc) hides it, closes the download prompt
// when the check came from there, and unloads it; the running request goes
// on and its result is still shown.
#pragma once

#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::settings {

class frmCheckingUpdatesTimer : public forms::Form {
 public:
  frmCheckingUpdatesTimer();

  forms::Image imgChecking{*this, "imgChecking"};
  forms::Label lblCheckUpdateTimer{*this, "lblCheckUpdateTimer"};
  forms::CommandButton cmdCancelCheckUpdate{*this, "cmdCancelCheckUpdate"};

  // Who started the check: "frmSettings" (the dialog), "" (the automatic
  // check) or "frmDownload".
  std::string strCancelConnection;
};

}  // namespace corvane::settings
