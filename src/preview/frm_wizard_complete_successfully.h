// frmWizardCompleteSuccessfully: the modal end-of-merge dialog of the wizard
// run on an open e-mail. The caller sets lblxEmailsMerged to the count and
// shows it; OK (also Enter and Esc) then acts on the chosen option itself:
// leave the composed e-mail open, save it as a new template (moved into the
// Templates folder), or close and delete it (moved into Deleted Items).
// Both moves go through MailItemMove without touching the template marker.
// The e-mail acted on is the one the wizard ran on (its composed e-mail,
// or the one of gWizardLoadedOnInsptEID), never whatever window happens to
// be active; when it cannot be had the user is told and nothing moves. The
// dialog unloads itself.
#pragma once

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::preview {

class frmWizardCompleteSuccessfully : public forms::Form {
 public:
  frmWizardCompleteSuccessfully();

  forms::Label lblxEmailsMerged{*this, "lblxEmailsMerged"};
  forms::Label Label1{*this, "Label1"};
  forms::OptionButton optSave{*this, "optSave"};
  forms::OptionButton optCloseNDelete{*this, "optCloseNDelete"};
  forms::OptionButton optNothing{*this, "optNothing"};
  forms::CommandButton cmdOk{*this, "cmdOk"};
  forms::Image Image1{*this, "Image1"};

 protected:
  void Form_Load() override;

 private:
  void cmdOk_Click();
};

// The text the caller puts into lblxEmailsMerged after a merge of `count` e-mails.
std::string MergedCountText(long count);

}  // namespace corvane::preview
