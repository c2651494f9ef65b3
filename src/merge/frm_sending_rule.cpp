// frmSendingRule: its design, the rule read from and written to the
// wizard's link, and the stored value.
#include "merge/frm_sending_rule.h"

#include <cmath>
#include <vector>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/registry_access.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge {

namespace {

// Edits the sending rule held in the wizard's link caption and can also store it for later use.
// Form_Load picks the numbers out of the caption by word position, and cmdOK_Click builds a new
// caption through SendingRuleCaption after NumbersAccepted has passed both boxes. The caption's
// wording is therefore also its data format.
constexpr const char* kSettingName = "SendingRule";

// Word `index` (from 0) of the caption split at blanks; "" past its end.
std::string Word(const std::vector<std::string>& words, size_t index) {
  return index < words.size() ? words[index] : std::string();
}

void RefuseNumber(const std::string& text) {
  forms::MsgBox(text, forms::vbExclamation | forms::vbOKOnly,
                "Invalid number - " + common::AppTitle());
}

}  // namespace

// Form_Load splits this text at blanks and takes words 1 and 4: "Send 2 e-mail(s) every 5
// minute(s)" gives 2 and 5. Adding or removing a blank here shifts those positions.
std::string SendingRuleCaption(const std::string& n, const std::string& m) {
  return "Send " + n + " e-mail(s) every " + m + " minute(s)";
}

std::optional<int32_t> SendingRuleNumber(const std::string& boxText) {
  const double value = runtime::Val(boxText);
  // The range is tested before the cast, so the value always fits. "04" gives 4, while "2.5" fails
  // the floor comparison and "40000" the maximum.
  if (value < 1 || value > kSendingRuleMaximum || value != std::floor(value))
    return std::nullopt;
  return static_cast<int32_t>(value);
}

frmSendingRule::frmSendingRule() : forms::Form("frmSendingRule") {
  SetCaption("Sending Rule");
  fraRule.SetCaption("How e-mails will be sent");
  optAllAtOnce.SetCaption(wizard::kRuleAllAtOnceCaption);
  optSmallLots.SetCaption("Send");
  txtEmailNo.SetText("2");
  Label1.SetCaption("E-mail(s) every");
  txtMinutes.SetText("5");
  Label2.SetCaption("minutes");
  for (forms::Control* c : std::vector<forms::Control*>{&optAllAtOnce, &optSmallLots, &txtEmailNo,
                                                        &Label1, &txtMinutes, &Label2})
    c->SetContainer(&fraRule);
  chkSaveSendingRule.SetCaption("Save above settings to use next time");
  cmdOk.SetCaption("&OK");
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.SetCancel(true);

  optAllAtOnce.OnClick = [this] { SetRowEnabled(false); };
  optSmallLots.OnClick = [this] { SetRowEnabled(true); };
  cmdOk.OnClick = [this] { cmdOK_Click(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmSendingRule::Form_Load() {
  const std::string caption = forms::Default<wizard::frmWizard>().lblRuleLink.Caption();
  if (caption != wizard::kRuleAllAtOnceCaption) {
    const std::vector<std::string> words = runtime::Split(caption, " ");
    optSmallLots.SetValue(true);
    // A caption with too few words leaves a box blank; Val reads that as 0, so OK refuses it until
    // a number is typed.
    txtEmailNo.SetText(Word(words, 1));
    txtMinutes.SetText(Word(words, 4));
  } else {
    optAllAtOnce.SetValue(true);
  }
}

// Only the enabled state changes; the numbers stay in the boxes, so switching to all at once and
// back keeps them.
void frmSendingRule::SetRowEnabled(bool enabled) {
  Label1.SetEnabled(enabled);
  Label2.SetEnabled(enabled);
  txtEmailNo.SetEnabled(enabled);
  txtMinutes.SetEnabled(enabled);
}

bool frmSendingRule::NumbersAccepted() {
  // Two tests give two messages: 0, blank or 0.5 is told to be greater than 0, while 2.5 or 40000
  // is told the whole-number range.
  if (runtime::Val(txtEmailNo.Text()) < 1 || runtime::Val(txtMinutes.Text()) < 1) {
    RefuseNumber("Enter a value greater than 0");
    return false;
  }
  if (!SendingRuleNumber(txtEmailNo.Text()) || !SendingRuleNumber(txtMinutes.Text())) {
    RefuseNumber("Enter a whole number from 1 to " + std::to_string(kSendingRuleMaximum));
    return false;
  }
  return true;
}

void frmSendingRule::cmdOK_Click() {
  std::string caption;
  std::string stored;
  if (optAllAtOnce.Value()) {
    caption = wizard::kRuleAllAtOnceCaption;
    stored = kSendingRuleAllAtOnce;
  } else if (optSmallLots.Value()) {
    if (!NumbersAccepted())
      return;
    // NumbersAccepted has just checked both texts, which is what makes these dereferences valid.
    // Writing the parsed number instead of the box text drops leading zeros and trailing text, so
    // "04" and "5" are stored as "4 5".
    const std::string n = std::to_string(*SendingRuleNumber(txtEmailNo.Text()));
    const std::string m = std::to_string(*SendingRuleNumber(txtMinutes.Text()));
    caption = SendingRuleCaption(n, m);
    stored = n + " " + m;
  }
  // Stored first: a value that cannot be stored is reported and the dialog
  // stays open with nothing changed.
  if (chkSaveSendingRule.Value() == forms::vbChecked && !stored.empty() &&
      !common::ReportErrors("frmSendingRule.cmdOK_Click",
                            [&] { common::SaveSettingValue(kSettingName, stored); }))
    return;
  // Both strings are empty when neither option is chosen; then nothing is stored, the link keeps
  // its rule and the dialog just closes.
  if (!caption.empty())
    forms::Default<wizard::frmWizard>().lblRuleLink.SetCaption(caption);
  Unload();
}

}  // namespace corvane::merge
