// frmMergeOrSend: the modal question of the send event when Send is pressed
// on the e-mail being merged and its To line holds other recipients than
// the placeholder: resume the merge, or send the e-mail unchanged.
// intResponse is 0 after the load, 1 after OK, 2 after Cancel (both hide the
// dialog); after 1 the caller reads optContinueMerge and optSendOnly. A
// dialog closed with the title bar's close box leaves 0, which cancels the
// Send.
#pragma once

#include <cstdint>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::preview {

class frmMergeOrSend : public forms::Form {
 public:
  frmMergeOrSend();

  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::OptionButton optContinueMerge{*this, "optContinueMerge"};
  forms::OptionButton optSendOnly{*this, "optSendOnly"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::Image Image1{*this, "Image1"};

  // 0 after the load, 1 after OK, 2 after Cancel.
  int16_t intResponse = 0;

 protected:
  void Form_Load() override;
};

}  // namespace corvane::preview
