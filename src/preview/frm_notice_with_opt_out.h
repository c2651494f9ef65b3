// The shape of the wizard's two notices with a "Do not display this message
// in future." box (frmGotoEmailEdit, frmEditAddTemplatePrompt): the caption
// is the application title, one of two pictures shows by the Outlook
// version (index 0 for Outlook 2007 and later, 1 for older ones), and OK
// stores whether the box was ticked ("True" or "False") in the form's
// setting, then unloads. No command of the add-in shows either notice.
#pragma once

#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"

namespace corvane::preview {

class NoticeWithOptOut : public forms::Form {
 public:
  forms::ControlArray<forms::Image> imgol03Nol07Img{*this, "imgol03Nol07Img", {0, 1}};
  forms::CommandButton cmdOk{*this, "cmdOk"};

 protected:
  // `box` is the form's opt-out check box, `setting` the value it writes.
  NoticeWithOptOut(std::string name, forms::CheckBox& box, std::string setting);
  void Form_Load() override;

 private:
  forms::CheckBox& box_;
  std::string setting_;
};

}  // namespace corvane::preview
