// frmDownload: the prompt "Download Updates" of the automatic check, asking
// whether to open the download page of a newer release. No command of the
// add-in opens it; only clsAutoUpdate::AutomaticUpdate would.
#pragma once

#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::settings {

class frmDownload : public forms::Form {
 public:
  frmDownload();

  forms::Image imgDownload{*this, "imgDownload"};
  forms::Label lblPromptDownload{*this, "lblPromptDownload"};
  forms::CommandButton cmdYes{*this, "cmdYes"};
  forms::CommandButton cmdNo{*this, "cmdNo"};

  std::string strVersion;
  std::string strUpdatedMessage;
  std::string strDownload;

 protected:
  void Form_Load() override;
};

}  // namespace corvane::settings
