// The wizard's sending pages: the rule and schedule links of page 8, the
// output choice and the sent-copy link of page 9.
#include <initializer_list>

#include "common/trace.h"
#include "merge/frm_schedule_send.h"
#include "merge/frm_sending_rule.h"
#include "merge/frm_sent_save.h"
#include "platform/forms/constants.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

// Sets up the controls of the two sending pages and answers their clicks. It has to run before the
// pages are used, because it also attaches the click handlers. The rule and schedule captions
// start at their default texts, and the sending code later compares them with those same texts to
// decide whether mail is deferred. The two output options switch the sent-copy controls on and
// off.
void frmWizard::SendingPagesDesign() {
  lblRuleLink.SetCaption(kRuleAllAtOnceCaption);
  lblScheduleLink.SetCaption(kScheduleNowCaption);
  lblScheduleLink.SetToolTipText("Click here to edit sending time");
  for (forms::Label* link : {&lblRuleLink, &lblScheduleLink}) {
    link->SetForeColor(merge::kLinkBlue);
    link->SetMousePointer(forms::vbCustom);
    // The page's frame becomes the container, so the link is shown, hidden and moved together with
    // that page.
    link->SetContainer(&fraStep(kPageSendingRule));
  }
  optSendNSave.SetCaption("Send (Save in Outbox and then send out)");
  optNotSendNDraft.SetCaption("Do not send (Save in Drafts for me to view/edit)");
  lblAfterEmailSentLabel.SetCaption("After the emails are sent, save MERGED emails in:");
  merge::SentFolderLinkDesign(lblSaveSentFolder);
  // The list type is spelled out because labels and option buttons have different pointer types,
  // from which a bare braced list could not deduce one.
  for (forms::Control* control : std::initializer_list<forms::Control*>{
           &optSendNSave, &optNotSendNDraft, &lblAfterEmailSentLabel, &lblSaveSentFolder})
    control->SetContainer(&fraStep(kPageCreateAndSend));
  // On the first run no handler is attached yet, so this initial choice does not go through
  // optSendNSave_Click.
  optSendNSave.SetValue(true);

  lblRuleLink.OnClick = [this] { lblRuleLink_Click(); };
  lblScheduleLink.OnClick = [this] { lblScheduleLink_Click(); };
  lblSaveSentFolder.OnClick = [this] { lblSaveSentFolder_Click(); };
  optSendNSave.OnClick = [this] { optSendNSave_Click(); };
  optNotSendNDraft.OnClick = [this] { optNotSendNDraft_Click(); };
}

void frmWizard::lblRuleLink_Click() {
  common::WriteLog("frmWizard_lblRuleLink_Click");
  // A modal Show returns only once the form is closed.
  forms::Default<merge::frmSendingRule>().Show(forms::vbModal);
}

void frmWizard::lblScheduleLink_Click() {
  common::WriteLog("frmWizard_lblScheduleLink_Click");
  forms::Default<merge::frmScheduleSend>().Show(forms::vbModal);
}

void frmWizard::lblSaveSentFolder_Click() {
  merge::SentFolderLinkClick(lblSaveSentFolder);
}

void frmWizard::optSendNSave_Click() {
  lblAfterEmailSentLabel.SetEnabled(true);
  lblSaveSentFolder.SetEnabled(true);
}

void frmWizard::optNotSendNDraft_Click() {
  // Drafts are not sent, so a folder for sent copies has no meaning while this option is chosen.
  lblAfterEmailSentLabel.SetEnabled(false);
  lblSaveSentFolder.SetEnabled(false);
}

}  // namespace corvane::wizard
