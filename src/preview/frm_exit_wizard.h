// frmExitWizard: the modal question of the wizard's Cancel while it runs on
// an e-mail open in a compose window: go back to edit the e-mail, or leave
// the merge. intRtnValue is 1 (edit the e-mail) or 2 (exit the merge) after
// OK, 0 after Cancel (also Enter and Esc). The load step resets it to 0, so
// a dialog closed with the title bar's close box answers Cancel rather than
// an answer left from an earlier question. Both buttons only hide the
// dialog; the caller unloads it.
#pragma once

#include <cstdint>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::preview {

inline constexpr int16_t kExitWizardCancel = 0;
inline constexpr int16_t kExitWizardEditEmail = 1;
inline constexpr int16_t kExitWizardExit = 2;

class frmExitWizard : public forms::Form {
 public:
  frmExitWizard();

  forms::Label Label1{*this, "Label1"};
  forms::OptionButton optGotoEmailEdit{*this, "optGotoEmailEdit"};
  forms::OptionButton optExitWizard{*this, "optExitWizard"};
  forms::CommandButton cmdOk{*this, "cmdOk"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::Image Image1{*this, "Image1"};

  // 1 edit the e-mail, 2 exit the merge, 0 Cancel (and after each load).
  int16_t intRtnValue = kExitWizardCancel;

 protected:
  void Form_Load() override;
};

}  // namespace corvane::preview
