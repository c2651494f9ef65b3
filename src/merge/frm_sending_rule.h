// frmSendingRule: the modal dialog of the sending rule, opened by the
// wizard's lblRuleLink: all e-mails at once, or n e-mails every m minutes.
// It reads the rule from the caption of frmWizard.lblRuleLink when it
// opens and writes it there on OK ("Send all e-mails at once", or "Send " +
// n + " e-mail(s) every " + m + " minute(s)"); with "Save above settings to
// use next time" ticked it also stores the per-user value "SendingRule"
// ("AllAtOnce", or n + " " + m), from which the next wizard starts.
//
// n and m are read as VB's Val reads a text (its leading number; none is
// 0) and written shortest ("04" is written 4). The merge runs cut them to
// whole numbers and hold them in 16 bits, so only whole numbers from 1 to
// 32767 are taken: anything else is refused with a message and the dialog
// stays open with the input as it was. A value that cannot be stored is
// reported and changes nothing either. Cancel, Esc and the close box
// change nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"

namespace corvane::merge {

// The stored value of "all at once".
inline constexpr const char* kSendingRuleAllAtOnce = "AllAtOnce";
// The largest count or interval the merge runs can hold.
inline constexpr int32_t kSendingRuleMaximum = 32767;

// The caption of the rule link for n e-mails every m minutes.
std::string SendingRuleCaption(const std::string& n, const std::string& m);
// The count or interval a box text gives, when it is a whole number from 1
// to kSendingRuleMaximum.
std::optional<int32_t> SendingRuleNumber(const std::string& boxText);

class frmSendingRule : public forms::Form {
 public:
  frmSendingRule();

  forms::Frame fraRule{*this, "fraRule"};
  forms::OptionButton optAllAtOnce{*this, "optAllAtOnce"};
  forms::OptionButton optSmallLots{*this, "optSmallLots"};
  forms::TextBox txtEmailNo{*this, "txtEmailNo"};
  forms::Label Label1{*this, "Label1"};
  forms::TextBox txtMinutes{*this, "txtMinutes"};
  forms::Label Label2{*this, "Label2"};
  forms::CheckBox chkSaveSendingRule{*this, "chkSaveSendingRule"};
  forms::CommandButton cmdOk{*this, "cmdOk"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 protected:
  void Form_Load() override;

 private:
  void SetRowEnabled(bool enabled);
  void cmdOK_Click();
  // The message of a refused number; false when refused.
  bool NumbersAccepted();
};

}  // namespace corvane::merge
