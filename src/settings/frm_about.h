// frmAbout: the about box, opened modally by the About commands and closed
// with OK. On loading it shows the about picture (bitmap 601 of the resource
// library, when it has one), the application title, the add-in's version,
// the copyright line and the link to the product's web site: string 519 as
// its text, else the home page without a leading "http://" or "https://"
// (the whole address when it has neither). A click on the link opens the
// home page; the pointer over the link turns it red, over the two labels
// along it blue again.
//
// The box also carries the system-information launcher StartSysInfo and its
// registry reader GetKeyValue, which no control of the box calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/win/registry.h"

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

  // Starts the Windows system-information program that the registry names
  // (HKLM "SOFTWARE\Microsoft\Shared Tools\MSINFO" value "PATH", else the
  // folder of "SOFTWARE\Microsoft\Shared Tools Location" value "MSINFO" with
  // "MSINFO32.EXE" in it), in a normal window with the focus. Only an
  // existing ".exe" file is started, directly and without a shell, so the
  // registry text is never interpreted as a command. Anything else shows
  // "System Information Is Unavailable At This Time".
  void StartSysInfo();

  // Reads one value of a key: opened for reading only (KEY_READ), so a user
  // without write rights can read it too. True with the text of a REG_SZ
  // (without its final NUL) or the decimal number of a REG_DWORD; False with
  // an empty KeyVal when the key or value cannot be read, its data exceeds
  // 1024 bytes, or its type is any other (REG_EXPAND_SZ among them). The key
  // is always closed again.
  bool GetKeyValue(const win::HKEY& KeyRoot, std::string_view KeyName, std::string_view SubKeyRef,
                   std::string& KeyVal);

 protected:
  void Form_Load() override;
};

// The link's text for a home page without string 519: the address without a
// leading "http://" or "https://" (letters in any case), else all of it.
std::string HomePageLinkText(std::string_view homePage);

// The commands' entry: the about box's shared instance (made when absent)
// shown modally with no owner; returns when it is closed.
void AboutBoxShow();

}  // namespace corvane::settings
