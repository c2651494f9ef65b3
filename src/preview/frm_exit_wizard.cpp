// frmExitWizard: its design, its load step and its two buttons.
#include "preview/frm_exit_wizard.h"

#include "common/app_globals.h"

namespace corvane::preview {

frmExitWizard::frmExitWizard() : forms::Form("frmExitWizard") {
  Label1.SetCaption("What do you want to do?");
  optGotoEmailEdit.SetCaption("Goto Email to Edit (before continuing again with Wizard)");
  optGotoEmailEdit.SetValue(true);
  optExitWizard.SetCaption("Exit the Corvane process");
  cmdOk.SetCaption("&OK");
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.SetDefault(true);
  cmdCancel.SetCancel(true);

  cmdOk.OnClick = [this] {
    Hide();
    if (optGotoEmailEdit.Value())
      intRtnValue = kExitWizardEditEmail;
    else if (optExitWizard.Value())
      intRtnValue = kExitWizardExit;
  };
  cmdCancel.OnClick = [this] {
    Hide();
    intRtnValue = kExitWizardCancel;
  };
}

void frmExitWizard::Form_Load() {
  SetCaption("Exit Wizard? - " + common::AppTitle());
  // A close by the title bar must not repeat an earlier answer.
  intRtnValue = kExitWizardCancel;
}

}  // namespace corvane::preview
