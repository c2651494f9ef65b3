// frmWizOrQuickMerge: its design and its two buttons.
#include "preview/frm_wiz_or_quick_merge.h"

namespace corvane::preview {

// Lets the user choose between the wizard and a quick merge when the e-mail already has contacts.
// Each button writes its answer as text into the Tag of cmdOK and hides the form, which keeps the
// tag readable through Answer() until the caller unloads it.
frmWizOrQuickMerge::frmWizOrQuickMerge() : forms::Form("frmWizOrQuickMerge") {
  SetCaption("What do you want to do? - Corvane for Outlook");
  Label2.SetCaption("You have already entered some contacts on this email.");
  Label2.SetFontBold(true);
  Label3.SetCaption("What would you like to do?");
  Label3.SetFontBold(true);
  optWizard.SetCaption("Start/Resume the Corvane Wizard (Recommended)");
  optWizard.SetValue(true);
  Label4.SetCaption(
      "You will need to rechoose who the email will be sent to BUT you can use the Wizard for "
      "full control over the emaill merge (sending account, time and quantities sent etc)");
  Label5.SetCaption("Emails can be customized with the full list of fields.");
  optQuickMerge.SetCaption("Do a QuickMerge using selected contacts");
  Label1.SetCaption(
      "Email will be created and sent immediately to entered contacts using default email "
      "account.");
  Label6.SetCaption("Emails can only be customized with First Name, Last Name and Full Name.");
  cmdOK.SetCaption("&OK");
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.SetCancel(true);

  cmdOK.OnClick = [this] {
    // Anything but optWizard counts as the quick merge. As the wizard is preselected, pressing
    // Enter at once gives "1".
    cmdOK.SetTag(optWizard.Value() ? kWizOrQuickMergeWizard : kWizOrQuickMergeQuick);
    Hide();
  };
  cmdCancel.OnClick = [this] {
    // Cancel writes to the tag of cmdOK, not its own, because Answer() reads that one place.
    cmdOK.SetTag(kWizOrQuickMergeCancel);
    Hide();
  };
}

}  // namespace corvane::preview
