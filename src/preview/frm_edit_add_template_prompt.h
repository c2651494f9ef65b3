// frmEditAddTemplatePrompt: the notice on what a template is and how to save
// one (see NoticeWithOptOut); its box writes the setting
// DoNotShowMessageOnAddEditTemplate.
#pragma once

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "preview/frm_notice_with_opt_out.h"

namespace corvane::preview {

class frmEditAddTemplatePrompt : public NoticeWithOptOut {
 public:
  frmEditAddTemplatePrompt();

  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::CheckBox chkMsgOnAddEditTemplate{*this, "chkMsgOnAddEditTemplate"};
};

}  // namespace corvane::preview
