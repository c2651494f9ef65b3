// The wizard's link labels: their look (link colour, or red for the
// do-not-send count, and the pointing hand), the hover handlers that turn
// a link orange under the mouse, and the reset handlers of the pages and
// pictures around them that turn the links back to their rest colour.
#include "wizard/frm_wizard.h"

#include <initializer_list>

#include "platform/forms/constants.h"
#include "wizard/wizard_pictures.h"

namespace corvane::wizard {

namespace {

void Rest(forms::Label& link) {
  link.SetForeColor(kLinkRestColour);
}

}  // namespace

void frmWizard::LinksDesign() {
  const forms::PicturePtr hand = LinkHandCursor();
  for (forms::Label* link :
       {&lblTemplateLargePreview, &lblchkHelp, &lblFilterLink, &lblAttachCCBCCLink,
        &lblAttachCCBCCLink1, &lblCategory, &lblDoNotSendToListCountStatus, &lblAddCaseLink,
        &lblEditCase, &lblRemoveCase, &lblLargeEmailPreview, &lblRuleLink, &lblScheduleLink,
        &lblSaveSentFolder}) {
    link->SetForeColor(kLinkRestColour);
    link->SetMousePointer(forms::vbCustom);
    link->SetMouseIcon(hand);
    link->OnMouseMove = [this, link](int32_t, int32_t, float, float) { LinkHover(*link); };
  }
  lblDoNotSendToListCountStatus.SetForeColor(kDoNotSendLinkColour);

  fraStep.Wire([this](forms::Frame& frame, int32_t index) {
    frame.OnMouseMove = [this, index](int32_t, int32_t, float, float) { fraStep_MouseMove(index); };
  });
  Image7.OnMouseMove = [this](int32_t, int32_t, float, float) { Image7_MouseMove(); };
  Label23.OnMouseMove = [this](int32_t, int32_t, float, float) { Label23_MouseMove(); };
  lblStep.Wire([this](forms::Label& label, int32_t index) {
    label.OnMouseMove = [this, index](int32_t, int32_t, float, float) { lblStep_MouseMove(index); };
  });
}

void frmWizard::LinkHover(forms::Label& link) {
  link.SetForeColor(kLinkHoverColour);
}

void frmWizard::fraStep_MouseMove(int32_t index) {
  switch (index) {
    case kPageChooseEmail:
      Rest(lblTemplateLargePreview);
      break;
    case kPageChooseSource:
      Rest(lblchkHelp);
      break;
    case kPageSourceLists:
      Rest(lblFilterLink);
      Rest(lblAttachCCBCCLink);
      break;
    case kPageFileFields:
      Rest(lblAttachCCBCCLink1);
      break;
    case kPageTickRecipients:
      Rest(lblCategory);
      lblDoNotSendToListCountStatus.SetForeColor(kDoNotSendLinkColour);
      break;
    case kPageCases:
      Label23_MouseMove();
      break;
    case kPagePreview:
      Rest(lblLargeEmailPreview);
      break;
    case kPageSendingRule:
      Rest(lblRuleLink);
      Rest(lblScheduleLink);
      break;
    case kPageCreateAndSend:
      Rest(lblSaveSentFolder);
      break;
    default:  // page 5 has no link
      break;
  }
}

void frmWizard::Image7_MouseMove() {
  Rest(lblchkHelp);
}

void frmWizard::Label23_MouseMove() {
  Rest(lblAddCaseLink);
  Rest(lblEditCase);
  Rest(lblRemoveCase);
}

void frmWizard::lblStep_MouseMove(int32_t index) {
  // The labels carry the indexes 1 and 3, so this never acts.
  if (index == 8)
    Rest(lblScheduleLink);
}

}  // namespace corvane::wizard
