// frmProgressBar: the quick merge's window. Shown modally by the quick-merge
// commands; its first activation shrinks it to the progress frame, runs the
// quick merge (QuickMerge) and unloads it when the run returns, which ends
// the modal show. The run reaches it through its default instance.
#pragma once

#include <cstdint>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::merge {

class frmProgressBar : public forms::Form {
 public:
  frmProgressBar();

  forms::Label lbltxt1{*this, "lbltxt1"};
  forms::Label lbltxt2{*this, "lbltxt2"};
  forms::Image imginfo{*this, "imginfo"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::Frame fra1progress{*this, "fra1progress"};
  forms::Label lblStatus{*this, "lblStatus"};
  forms::Label lbl1bar{*this, "lbl1bar"};
  forms::Label lbl1progressbar{*this, "lbl1progressbar"};

  // The number of steps of the run; set by the quick merge before its loop.
  int32_t ProgBarMax = 0;
  // The steps done so far; 0 when the form loads.
  int32_t ProgBarItr = 0;
  // One step of progress: the bar grows and the status counts.
  void UpdateProgBar();

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void RunOnce();
  bool activated_ = false;
};

}  // namespace corvane::merge
