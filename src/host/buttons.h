// Buttons: the public class (ProgID "Corvane.Buttons") through which the
// macros of the add-in's Word template reach the add-in while Word edits an
// e-mail on Outlook 2002 and 2003. Its members run in Word's apartment,
// whose globals start out empty: those that need the merge state fetch it
// from Outlook's main apartment through the bridge first, and write back
// what they changed. They work on the e-mail of Outlook's active compose
// window, except SendButtonClickedInWord, which is given its item.
//
// No member reports errors itself: an error ends the member (after its
// releases) and reaches the calling macro. Corvane also clears the locked
// state and closes its progress window on every exit, and reports an error
// of the wizard's state copy in the error box, with the half-copied wizard
// unloaded.
#pragma once

#include <array>
#include <string>

#include "platform/com/dispatch.h"

namespace corvane::host {

class Buttons : public com::DispatchObject {
 public:
  Buttons();
  std::string TypeName() const override { return "Buttons"; }

  // Quick merge of the e-mail (refused for a post).
  void QuickCorvane();
  // Starts or resumes the merge wizard on the e-mail.
  void Corvane();
  // Builds this apartment's wizard from the main apartment's (the state
  // copy); `objConnect` is the bridge object of the calling member.
  void Update_frmWizard_fromOutlookSession(com::ObjectPtr& objConnect);
  // Saves the e-mail as a template.
  void SaveCorvaneTemplate();
  // Types the field text into the e-mail's body at the cursor.
  void InsertMField(std::string& strField);
  // Compare False: keeps the e-mail's To, CC, BCC, SentOnBehalfOfName and
  // Subject, returns False. Compare True: False when any of the five
  // differs from what was kept, else True (the typing went into the body).
  bool CheckMouseInBody(bool& Compare);
  // Unloads this apartment's wizard.
  void Unload_frmWizard();
  // True while Corvane copies the wizard's state.
  bool IsLockedState();
  // The add-in's add/edit-template notice (tip 4).
  void load_frmEditAddTemplatePrompt();
  // Send pressed in Word on `Item`: the merge that waits on it decides
  // (Cancel set to keep the e-mail).
  void SendButtonClickedInWord(const com::ObjectPtr& Item, bool& Cancel);

 private:
  // Step 7 of Corvane; false when Corvane ends without its clean-up.
  bool CorvaneWizard(const com::ObjectPtr& mail, com::ObjectPtr& bridge);
  // The state copy behind the topmost progress window; false (reported,
  // the half-copied wizard unloaded) when it failed.
  bool CopyWizardState(com::ObjectPtr& bridge);
  // The header texts of the last CheckMouseInBody with Compare False.
  std::array<std::string, 5> header_;
};

}  // namespace corvane::host
