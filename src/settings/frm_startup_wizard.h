// frmStartupWizard: the five-page getting-started wizard (a welcome page,
// the settings folder, two pages on writing an e-mail with merge fields and
// a closing page). Back and Next move between the pages; Finish, possible
// only on the last page, stores whether the wizard is to be shown again
// ("DonotShowStartupWiz": "True" or "False") and copies the introduction
// e-mail into the Inbox; Cancel and the title bar's close box store nothing.
// Whoever opens it loads it, sets strFolderPath and shows it modally; no
// command of the add-in does so today.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"

namespace corvane::settings {

inline constexpr const char* kDoNotShowStartupWizName = "DonotShowStartupWiz";
inline constexpr const char* kIntroEmailCreatedName = "IntroEmailCreated";
inline constexpr const char* kIntroEmailFile = "Introducing_Corvane.msg";

// The start-up wizard's pages and buttons.
inline constexpr int16_t kStartupLastPage = 4;
inline constexpr int32_t kStartupHelp = 0;
inline constexpr int32_t kStartupCancel = 1;
inline constexpr int32_t kStartupBack = 2;
inline constexpr int32_t kStartupNext = 3;
inline constexpr int32_t kStartupFinish = 4;

class frmStartupWizard : public forms::Form {
 public:
  frmStartupWizard();

  // The settings folder's path shown on page 1.
  std::string strFolderPath;

  // Copies the introduction e-mail (Introducing_Corvane.msg beside the
  // add-in) into the Inbox, once: "IntroEmailCreated" reads "CREATED"
  // afterwards, and "CREATED" already there means nothing is copied. Any
  // failure stores "NOTCREATED", shows nothing and removes the Inbox item
  // made for the copy, so no empty "sent" message stays behind and a later
  // attempt copies again. A session that had to log on (Outlook 2000) is
  // logged off again.
  void CopyMsgToInbox();

  // The page shown (0 to 4).
  int16_t CurrentPage() const { return intCurrentPage; }

  forms::ControlArray<forms::Frame> fraStep{*this, "fraStep", {0, 1, 2, 3, 4}};
  // Page 0
  forms::Label lblWelcome{*this, "lblWelcome"};
  forms::Label lblSentense1{*this, "lblSentense1"};
  forms::Label lblSentence2{*this, "lblSentence2"};
  forms::Label Label3{*this, "Label3"};
  forms::Label Label4{*this, "Label4"};
  forms::Label Label5{*this, "Label5"};
  forms::Label Label28{*this, "Label28"};
  forms::Label lblSentence3{*this, "lblSentence3"};
  forms::PictureBox picIntro{*this, "picIntro"};
  forms::Line Line2{*this, "Line2"};
  forms::Image Image4{*this, "Image4"};
  // Page 1
  forms::Image imgWizTopScreen{*this, "imgWizTopScreen"};
  forms::Label lblStep2Title{*this, "lblStep2Title"};
  forms::Label lblS2_1{*this, "lblS2_1"};
  forms::Label lblFolderPath{*this, "lblFolderPath"};
  forms::Label lblS2_2{*this, "lblS2_2"};
  forms::Label Label10{*this, "Label10"};
  // Page 2
  forms::Image imgWizTopScreen1{*this, "imgWizTopScreen1"};
  forms::Label lblStep3Title{*this, "lblStep3Title"};
  forms::Label Label1{*this, "Label1"};
  forms::Image imgcrvPro1{*this, "imgcrvPro1"};
  forms::Label Label13{*this, "Label13"};
  forms::Label Label14{*this, "Label14"};
  // Page 3
  forms::Image imgWizTopScreen2{*this, "imgWizTopScreen2"};
  forms::Label Label16{*this, "Label16"};
  forms::Label Label17{*this, "Label17"};
  forms::Label Label18{*this, "Label18"};
  forms::Label Label19{*this, "Label19"};
  forms::Image imgstep4{*this, "imgstep4"};
  forms::Image Image3{*this, "Image3"};
  forms::Image Image7{*this, "Image7"};
  forms::Image Image8{*this, "Image8"};
  forms::Label Label20{*this, "Label20"};
  forms::Label Label21{*this, "Label21"};
  // Page 4
  forms::Image imgWizTopScreen3{*this, "imgWizTopScreen3"};
  forms::Label Label23{*this, "Label23"};
  forms::Label Label24{*this, "Label24"};
  forms::Image imgcrvPRO{*this, "imgcrvPRO"};
  forms::ControlArray<forms::Label> Label29{*this, "Label29", {0, 1, 2, 3, 4}};
  forms::ControlArray<forms::Label> Label25{*this, "Label25", {0, 1, 2, 3}};
  forms::Label Label27{*this, "Label27"};
  forms::Label Label30{*this, "Label30"};
  // Below the pages
  forms::CheckBox chkDoNotShowStartupWiz{*this, "chkDoNotShowStartupWiz"};
  forms::ControlArray<forms::CommandButton> cmdNav{*this, "cmdNav", {0, 1, 2, 3, 4}};

 protected:
  void Form_Load() override;
  void Form_KeyDown(int32_t& keyCode, int32_t shift) override;

 private:
  void ShowPage(int16_t page);
  void cmdNav_Click(int32_t index);

  int16_t intCurrentPage = 0;
  bool blnFinishAllowed = false;
};

}  // namespace corvane::settings
