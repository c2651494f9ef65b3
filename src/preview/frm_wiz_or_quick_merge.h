// frmWizOrQuickMerge: the modal choice of the merge start on an open e-mail
// whose To line already holds recipients: the wizard or a quick merge to
// those recipients. The answer is the Tag of cmdOK: "1" the wizard, "2" the
// quick merge, "0" Cancel; it is empty after a load, so a dialog closed in
// another way (the title bar's close box) answers "", which callers treat
// like "0". The caller loads it, shows it modally, reads the tag and unloads
// it.
#pragma once

#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::preview {

inline constexpr const char* kWizOrQuickMergeWizard = "1";
inline constexpr const char* kWizOrQuickMergeQuick = "2";
inline constexpr const char* kWizOrQuickMergeCancel = "0";

class frmWizOrQuickMerge : public forms::Form {
 public:
  frmWizOrQuickMerge();

  forms::Label Label2{*this, "Label2"};
  forms::Label Label3{*this, "Label3"};
  forms::OptionButton optWizard{*this, "optWizard"};
  forms::Label Label4{*this, "Label4"};
  forms::Label Label5{*this, "Label5"};
  forms::OptionButton optQuickMerge{*this, "optQuickMerge"};
  forms::Label Label1{*this, "Label1"};
  forms::Label Label6{*this, "Label6"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  // The answer as the callers read it: the Tag of cmdOK.
  const std::string& Answer() const { return cmdOK.Tag(); }
};

}  // namespace corvane::preview
