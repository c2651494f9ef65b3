// frmGotoEmailEdit: its design.
#include "preview/frm_goto_email_edit.h"

namespace corvane::preview {

// Sets four lines of guidance and leaves the tick box and its setting to NoticeWithOptOut. The box
// is named to the base before it is constructed, so the base constructor must not use it yet; the
// captions are set in the body, when the labels and the box exist.
frmGotoEmailEdit::frmGotoEmailEdit()
    : NoticeWithOptOut("frmGotoEmailEdit", chkMsgOnGotoEmailEdit,
                       "DoNotShowMessageOnGoToEmailEdit") {
  Label1.SetCaption("This Wizard will be closed and you will be taken to the email screen.");
  Label2.SetCaption(
      "Customize your email by adding text/graphics/formatting etc as you normally do when "
      "writing emails.");
  Label3.SetCaption(
      "You can also add merge fields (where you want the email customized with contact details) "
      "by selecting fields from the Insert  m-Field dropdown on the toolbar.");
  Label4.SetCaption(
      "After you have finished customizing your email, click the Corvane  Wizard button to "
      "continue with the wizard.");
  chkMsgOnGotoEmailEdit.SetCaption("Do not display this message in future.");
}

}  // namespace corvane::preview
