// The start-up wizard (see frm_startup_wizard.h).
#include "settings/frm_startup_wizard.h"

#include <initializer_list>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/default_templates.h"
#include "common/product_info.h"
#include "common/registry_access.h"
#include "platform/forms/constants.h"
#include "platform/runtime/text.h"
#include "settings/frm_settings.h"
#include "settings/res_pictures.h"
#include "settings/tips.h"

namespace corvane::settings {

namespace {

// Leads the user through the start-up pages, which all lie on one form: the page in view sits at
// left 0 and the others are parked far outside. The constructor sets fixed texts and wiring;
// Form_Load adds the product's texts, the pictures and the stored check box, then opens page 0.
// After that the buttons and F1 go through cmdNav_Click, which changes pages by ShowPage. ShowPage
// keeps intCurrentPage, the finish flag and the buttons in step. Only Finish stores the check box
// and copies the introductory message.
constexpr int32_t kPageShown = 0;
// A page is 7200 wide, so at -10000 its right edge lies at -2800 and nothing of it shows.
constexpr int32_t kPageOutside = -10000;
constexpr int16_t kResIntroPictureId = 603;
constexpr int16_t kResPage2Picture = 604;
// The ids do not follow the page order: 605 goes to frame 4 and 606 to frame 3.
constexpr int16_t kResPage4Picture = 605;
constexpr int16_t kResPage3Picture = 606;

// Stacks the labels in list order at 900, 1380, 1860 and so on; other controls only get their
// container and take up no row. Eight labels fit: the eighth starts at 900 + 7 * 480 = 4260 and
// ends at 4680, while a ninth would pass the frame's height of 4920.
void Place(forms::Frame& frame, std::initializer_list<forms::Control*> controls) {
  int32_t top = 900;
  for (forms::Control* control : controls) {
    control->SetContainer(&frame);
    if (auto* label = dynamic_cast<forms::Label*>(control)) {
      label->Move(240, top, 6600, 420);
      label->SetWordWrap(true);
      top += 480;
    }
  }
}

// The band is 780 high and so stays clear of the first label, which Place puts at 900.
void Header(forms::Image& image, forms::Frame& frame) {
  image.SetContainer(&frame);
  image.Move(0, 0, 7200, 780);
}

// Returns false when there is no reader or it has no such bitmap. Callers use the picture only
// after true and otherwise keep or load another.
bool LoadBitmap(int16_t id, forms::PicturePtr& picture) {
  const auto& reader = common::Globals().clsRes;
  int64_t handle = 0;
  return reader && reader->DLL_LoadBitmap(id, picture, handle, false);
}

}  // namespace

frmStartupWizard::frmStartupWizard() : forms::Form("frmStartupWizard") {
  SetWidth(7500);
  SetHeight(6300);
  // Lets the form see keys before the focused control does, so Form_KeyDown gets F1 wherever the
  // focus is.
  SetKeyPreview(true);
  const char* captions[] = {"Introduction Screen", "Step 1", "Step 2", "Step 3", "Finished!"};
  for (int32_t i = 0; i <= kStartupLastPage; ++i) {
    fraStep(i).Move(kPageOutside, 0, 7200, 4920);
    fraStep(i).SetCaption(captions[i]);
  }

  // These texts, with their fixed product name, are what the user sees if Form_Load finds no
  // product name in the resources.
  lblSentence2.SetCaption("Corvane makes it quick and easy to ....");
  Label3.SetCaption("Send PERSONALIZED copies of the e-mail to many contacts");
  Label4.SetCaption("Manage lists (categories) of contacts");
  Label5.SetCaption("Send e-mails to your saved lists of contacts");
  Label28.SetCaption("Easily send the same e-mail to an entire category of contacts");
  lblSentence3.SetCaption("This Wizard will setup Corvane for you and help you get started.");
  Place(fraStep(0), {&lblWelcome, &lblSentense1, &lblSentence2, &Label3, &Label4, &Label5, &Label28,
                     &lblSentence3, &picIntro, &Line2, &Image4});
  lblWelcome.SetFontBold(true);
  picIntro.Move(5400, 120, 1680, 3300);
  picIntro.SetBorderStyle(0);

  Header(imgWizTopScreen, fraStep(1));
  lblStep2Title.SetCaption("Corvane Settings Folder");
  lblS2_1.SetCaption("The following folder has been created in Outlook by Corvane:");
  lblS2_2.SetCaption("This folder is used by Corvane to save its settings.");
  Label10.SetCaption("Please do not manually change the contents of this folder.");
  Place(fraStep(1), {&lblStep2Title, &lblS2_1, &lblFolderPath, &lblS2_2, &Label10});
  lblFolderPath.SetFontBold(true);

  Header(imgWizTopScreen1, fraStep(2));
  lblStep3Title.SetCaption("How easy is it to create personalized emails with Corvane?");
  Label1.SetCaption(
      "Create a new email and type in what text you want in the subject and body of the email");
  Label13.SetCaption(
      "Now you need to insert m-fields where you want the recipients personal information (first "
      "name, last name, etc. to appear)");
  Label14.SetCaption("Click Next to see how EASY this is");
  Place(fraStep(2), {&lblStep3Title, &Label1, &imgcrvPro1, &Label13, &Label14});
  // Stays hidden until Next reaches page 2; imgcrvPRO likewise waits until ShowPage opens the last
  // page.
  imgcrvPro1.SetVisible(false);

  Header(imgWizTopScreen2, fraStep(3));
  Label16.SetCaption("How to insert m-Fields?");
  Label17.SetCaption(
      "Place the cursor where you want (say) the First Name of the recipient to appear. This can "
      "be in either the Subject or the Body of the email.");
  Label18.SetCaption("Select the FirstName m-field from the \"Field:\" list on the toolbar");
  Label19.SetCaption("Click Insert m-Field on the toolbar.");
  Label20.SetCaption("Repeat the above to insert as many m-Fields as you want in the email.");
  Label21.SetCaption(
      "Now you're ready to send the emails out. Click Next to see how EASY this last step is.");
  Place(fraStep(3), {&Label16, &Label17, &Label18, &Label19, &imgstep4, &Image3, &Image7, &Image8,
                     &Label20, &Label21});

  Header(imgWizTopScreen3, fraStep(4));
  Label23.SetCaption("Sending out Personalized Emails");
  Label24.SetCaption(
      "Once you have your emails written up with m-field's inserted in the appropriate places, "
      "creating personalized emails is easy.");
  Place(fraStep(4), {&Label23, &Label24, &imgcrvPRO, &Label27, &Label30});
  imgcrvPRO.SetVisible(false);
  // Two wordings of one sentence, cut into pieces with one label each. ShowPage shows one set and
  // hides the other. The loop bounds below must match the array sizes, five and four.
  const char* pro[] = {"Click the", "Corvane PRO Wizard", "",
                       "button on the tool bar and follow the easy steps to",
                       "send out your emails."};
  const char* plain[] = {"Click the", "Corvane Wizard",
                         "button on the tool bar and follow the easy steps to send",
                         "out your emails."};
  for (int32_t i = 0; i <= 4; ++i) {
    Label29(i).SetCaption(pro[i]);
    Label29(i).SetContainer(&fraStep(4));
  }
  for (int32_t i = 0; i <= 3; ++i) {
    Label25(i).SetCaption(plain[i]);
    Label25(i).SetContainer(&fraStep(4));
  }
  Label27.SetCaption("Click Finish to quit this Wizard.");
  Label30.SetCaption("Create a new email and get started now.");

  chkDoNotShowStartupWiz.SetCaption("Do not show me this wizard at startup again");
  chkDoNotShowStartupWiz.Move(120, 5040, 4200, 300);
  // The captions must follow the order of the kStartup button indexes, since cmdNav_Click acts on
  // the index alone. The fifth button starts at 120 + 4 * 1440 = 5880 and ends at 7215, within the
  // form's width of 7500.
  const char* buttons[] = {"Help", "Cancel", "< &Back", "&Next >", "&Finish"};
  for (int32_t i = 0; i <= kStartupFinish; ++i) {
    cmdNav(i).SetCaption(buttons[i]);
    cmdNav(i).Move(120 + i * 1440, 5400, 1335, 375);
  }
  // Escape thus works like a click on Cancel: the wizard closes and the check box is not stored.
  cmdNav(kStartupCancel).SetCancel(true);
  cmdNav.Wire([this](forms::CommandButton& button, int32_t index) {
    // The index is captured by value, as each handler runs long after this callback has returned.
    button.OnClick = [this, index] { cmdNav_Click(index); };
  });
}

void frmStartupWizard::Form_Load() {
  const std::string title = common::AppTitle();
  // Must be cleared before ShowPage(0), which leaves the flag as it is for page 0 and would
  // otherwise enable Finish on the first page.
  blnFinishAllowed = false;
  SetCaption("Getting Started with " + title);
  // ShowPage moves only the page it leaves and the one it opens, so any other page still in view
  // has to be parked here.
  for (int32_t i = 0; i <= kStartupLastPage; ++i)
    fraStep(i).SetLeft(kPageOutside);
  lblWelcome.SetCaption("Welcome to " + title + ".");
  lblSentense1.SetCaption(
      title + " is the EASIEST, QUICKEST and most POWERFUL personalized mailing tool for Outlook.");

  const auto& reader = common::Globals().clsRes;
  std::string product;
  if (reader && reader->DLL_LoadString(kResProductName, product, common::kResourceStringBuffer)) {
    lblSentence2.SetCaption(product + " makes it quick and easy to ....");
    lblSentence3.SetCaption("This Wizard will setup " + product +
                            " for you and help you get started.");
    lblStep2Title.SetCaption(product + " Settings Folder");
    lblS2_1.SetCaption("The following folder has been created in Outlook by " + product + ":");
    lblS2_2.SetCaption("This folder is used by " + product + " to save its settings.");
    lblStep3Title.SetCaption("How easy is it to create personalized emails with " + product + "?");
  }

  forms::PicturePtr picture;
  // Line2 is hidden only alongside the picture from the resources; with the built-in one it is
  // left as it is.
  if (LoadBitmap(kResIntroPictureId, picture)) {
    picIntro.SetPicture(picture);
    Line2.SetVisible(false);
  } else {
    picIntro.SetPicture(LoadResPicture(kResIntroPicture));
  }
  // This picture and the next two have no substitute: if one can't be read, its image is left
  // unchanged.
  if (LoadBitmap(kResPage2Picture, picture))
    imgcrvPro1.SetPicture(picture);
  if (LoadBitmap(kResPage4Picture, picture))
    imgcrvPRO.SetPicture(picture);
  if (LoadBitmap(kResPage3Picture, picture))
    imgstep4.SetPicture(picture);
  // The variable is shared with the loads above and may still hold one of their pictures, so a
  // failed load must replace it before the four headers take it.
  if (!LoadBitmap(kResWizardHeader, picture))
    picture = LoadResPicture(kResWizardTop);
  for (forms::Image* header :
       {&imgWizTopScreen, &imgWizTopScreen1, &imgWizTopScreen2, &imgWizTopScreen3})
    header->SetPicture(picture);

  chkDoNotShowStartupWiz.SetValue(common::GetSettingValue(kDoNotShowStartupWizName) == "True"
                                      ? forms::vbChecked
                                      : forms::vbUnchecked);
  // Has to be set first, because ShowPage disables the page that this number names.
  intCurrentPage = 0;
  ShowPage(0);
}

void frmStartupWizard::Form_KeyDown(int32_t& keyCode, int32_t) {
  // F1 takes the Help button's path, so the response to both is decided in one place.
  if (keyCode == forms::vbKeyF1)
    cmdNav_Click(kStartupHelp);
}

// The page number is not checked here, so callers must pass 0 to kStartupLastPage. Back and Next
// keep to that because the button leading out of the range is disabled.
void frmStartupWizard::ShowPage(int16_t page) {
  // The flag is true on the last page only: opening that page sets it, and going back to page 3
  // clears it. The earlier pages can be reached from there only through page 3, so they need no
  // case.
  if (page == 3)
    blnFinishAllowed = false;
  else if (page == kStartupLastPage)
    blnFinishAllowed = true;
  // Disabling comes before enabling because both pages can be the same: for ShowPage(0) on load,
  // the reverse order would leave page 0 disabled. The test before parking the old page likewise
  // keeps page 0 in view.
  fraStep(intCurrentPage).SetEnabled(false);
  fraStep(page).SetLeft(kPageShown);
  if (page != intCurrentPage)
    fraStep(intCurrentPage).SetLeft(kPageOutside);
  fraStep(page).SetEnabled(true);
  try {
    SetCaption("Getting Started with " + common::AppTitle());
  } catch (...) {
    // The caption is cosmetic; the page change goes on.
  }
  // Updated only now, since the steps above still need the number of the page being left.
  intCurrentPage = page;
  cmdNav(kStartupBack).SetEnabled(page != 0);
  cmdNav(kStartupNext).SetEnabled(page != kStartupLastPage);
  if (!blnFinishAllowed) {
    cmdNav(kStartupFinish).SetEnabled(false);
    return;
  }
  cmdNav(kStartupFinish).SetEnabled(true);
  imgcrvPRO.SetVisible(true);
  // InStr counts from 1 and gives 0 for no match, so a name at the very start of the title counts
  // too. Upper and lower case are treated alike.
  const bool plain = runtime::InStr(common::AppTitle(), "Velloran", runtime::Compare::Text) > 0;
  Label25.ForEach([plain](forms::Label& label) { label.SetVisible(plain); });
  Label29.ForEach([plain](forms::Label& label) { label.SetVisible(!plain); });
}

void frmStartupWizard::cmdNav_Click(int32_t index) {
  switch (index) {
    case kStartupCancel:
      Unload();
      return;
    case kStartupBack:
      ShowPage(static_cast<int16_t>(intCurrentPage - 1));
      return;
    case kStartupNext:
      ShowPage(static_cast<int16_t>(intCurrentPage + 1));
      // ShowPage has already advanced intCurrentPage, so 1 means that page 1 has just opened. The
      // folder path is read at this moment, not on load, so it may be set at any time before Next
      // leaves page 0.
      if (intCurrentPage == 1)
        lblFolderPath.SetCaption(strFolderPath);
      else if (intCurrentPage == 2)
        imgcrvPro1.SetVisible(true);
      return;
    case kStartupFinish:
      // The check box is read and stored before Unload, and before the message is copied, so the
      // choice is kept even if copying throws.
      common::SaveSettingValue(kDoNotShowStartupWizName,
                               chkDoNotShowStartupWiz.Value() != 0 ? "True" : "False");
      CopyMsgToInbox();
      Unload();
      return;
    default:
      return;  // Help has no topic of its own
  }
}

void frmStartupWizard::CopyMsgToInbox() {
  // Unlike the start-up, the wizard copies the same file on every version.
  common::IntroEmailCopy([] { return std::string(kIntroEmailFile); }, true);
}

}  // namespace corvane::settings
