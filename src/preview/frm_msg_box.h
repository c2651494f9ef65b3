// frmMsgBox: a notice that no contacts were loaded from a file source, with
// the likely reasons and a link to the help topic on formatting the data.
// The caller sets strSource (the word for the source's part, such as
// "worksheet") and strURL (the help topic) before showing it. No command of
// the add-in shows it.
#pragma once

#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::preview {

class frmMsgBox : public forms::Form {
 public:
  frmMsgBox();

  forms::Label lblLabel1{*this, "lblLabel1"};
  forms::Label Label2{*this, "Label2"};
  forms::Label lblLabel2{*this, "lblLabel2"};
  forms::Label Label4{*this, "Label4"};
  forms::Label Label5{*this, "Label5"};
  forms::Label Label6{*this, "Label6"};
  forms::Label lblUrl{*this, "lblUrl"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::Image Image1{*this, "Image1"};

  std::string strSource;
  std::string strURL;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_MouseMove(int32_t button, int32_t shift, float x, float y) override;

 private:
  // The caption has been completed since the load.
  bool blnActivated = false;
};

}  // namespace corvane::preview
