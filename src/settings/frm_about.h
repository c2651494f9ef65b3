// frmAbout: the about box, opened modally by the main window's About
// commands and closed with OK. On loading it shows the about picture
// (bitmap 601 of the resource library, when it has one), the application
// title, the add-in's version, the copyright line and the link to the
// product's web site (string 519 as its text, else the home page without
// its first seven characters); a click on the link opens the home page.
//
// The system-information launcher that the box also carries, and the link's
// hover colours, come with the about box itself.
#pragma once

#include <cstdint>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace corvane::settings {

inline constexpr int16_t kResHomePageLinkText = 519;
inline constexpr int16_t kResAboutPicture = 601;

class frmAbout : public forms::Form {
 public:
  frmAbout();

  forms::Image imgAboutPro{*this, "imgAboutPro"};
  forms::Label lblVersion{*this, "lblVersion"};
  forms::Label Label1{*this, "Label1"};
  forms::Label lblHomePage{*this, "lblHomePage"};
  forms::Label lblDisclaimer{*this, "lblDisclaimer"};
  forms::Label lblTitle{*this, "lblTitle"};
  forms::Label lblCopyRight{*this, "lblCopyRight"};
  forms::CommandButton cmdOK{*this, "cmdOK"};

 protected:
  void Form_Load() override;
};

// The commands' entry: the about box's shared instance (made when absent)
// shown modally with no owner; returns when it is closed.
void AboutBoxShow();

}  // namespace corvane::settings
