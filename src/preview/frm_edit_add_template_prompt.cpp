// frmEditAddTemplatePrompt: its design.
#include "preview/frm_edit_add_template_prompt.h"

namespace corvane::preview {

// Names the tick box and its setting to NoticeWithOptOut, then sets the texts. The base is
// constructed before the box, so its constructor must not use the box yet.
frmEditAddTemplatePrompt::frmEditAddTemplatePrompt()
    : NoticeWithOptOut("frmEditAddTemplatePrompt", chkMsgOnAddEditTemplate,
                       "DoNotShowMessageOnAddEditTemplate") {
  Label1.SetCaption("A template is simply an email saved in a special folder by Corvane.");
  Label2.SetCaption(
      "Make your changes to the email and click Save Template on the toolbar/Ribbon.");
  chkMsgOnAddEditTemplate.SetCaption("Do not display this message in future.");
}

}  // namespace corvane::preview
