// frmConfirmCheckUpdate: the update-check dialog.
//
// Shown modally by the Check for Updates commands and by start-up when the
// stored date of the next check has come. Panel 0 asks: check now and again
// in n days, remind in n days, or never; OK stores the answer as the setting
// "LastCheckUpdateDate" (a short date, or "DoNotCheck"). Checking now hides
// the dialog, runs the check behind the waiting window (frmCheckUpdate) and
// shows the dialog modally again, from within OK, on the result's panel:
// 1 a newer version with its links, 2 the newest version, 3 no usable answer
// with Re-Try (which stores a new date and checks again). Cancel and Close
// store nothing.
//
// The links open the addresses of the service's reply only when they are
// absolute http or https addresses; nothing else is ever opened. Panel 3's
// first line says whether the server could not be reached or its answer
// could not be read.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"

namespace corvane::settings {

inline constexpr int32_t kPanelAsk = 0;
inline constexpr int32_t kPanelNewer = 1;
inline constexpr int32_t kPanelNewest = 2;
inline constexpr int32_t kPanelNoConnection = 3;
inline constexpr uint32_t kLinkBlue = 0xFF0000;    // RGB(0, 0, 255) as an OLE colour
inline constexpr uint32_t kLinkOrange = 0x0080FF;  // RGB(255, 128, 0)

class frmConfirmCheckUpdate : public forms::Form {
 public:
  frmConfirmCheckUpdate();

  forms::PictureBox pctAccountList{*this, "pctAccountList"};
  forms::Label lblStatus{*this, "lblStatus"};
  forms::ControlArray<forms::Frame> fraUpdateCheck{*this, "fraUpdateCheck", {0, 1, 2, 3}};

  // Panel 0.
  forms::Label lblAsk{*this, "lblAsk"};
  forms::Label lblAskDescription{*this, "lblAskDescription"};
  forms::PictureBox pctbx{*this, "pctbx"};
  forms::OptionButton optYes{*this, "optYes"};
  forms::ComboBox cboYes{*this, "cboYes"};
  forms::Label lblYesDays{*this, "lblYesDays"};
  forms::OptionButton optNotNow{*this, "optNotNow"};
  forms::ComboBox cboNotNow{*this, "cboNotNow"};
  forms::Label lblNotNowDays{*this, "lblNotNowDays"};
  forms::OptionButton optNo{*this, "optNo"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  // Panel 1.
  forms::Label lblNewUpdate{*this, "lblNewUpdate"};
  forms::Label Label2{*this, "Label2"};
  forms::Image imgDownloadLink{*this, "imgDownloadLink"};
  forms::Label lblDownloadLink{*this, "lblDownloadLink"};
  forms::Image imgFeaturesLink{*this, "imgFeaturesLink"};
  // Element 0 on panel 1, element 1 on panel 2.
  forms::ControlArray<forms::Label> lblFeaturesReleaseLink{*this, "lblFeaturesReleaseLink", {0, 1}};
  forms::ControlArray<forms::Label> lblUpgradePolicyLink{*this, "lblUpgradePolicyLink", {0, 1}};

  // Panel 2.
  forms::Label lblDescription{*this, "lblDescription"};

  // Panel 3.
  forms::Label lblNoConnection{*this, "lblNoConnection"};
  forms::Label lblCheckConnection{*this, "lblCheckConnection"};
  forms::CommandButton cmdTryAgain{*this, "cmdTryAgain"};

  // Element i on panel i + 1.
  forms::ControlArray<forms::CommandButton> cmdClose{*this, "cmdClose", {0, 1, 2}};

  // The addresses of the current result.
  std::string strUpgradePolicyLink;
  std::string strDownloadLink;
  std::string strFeaturesReleaseLink;

  // The panel in view (at Left 120; the others at -10000).
  int32_t PanelInView() const;

 protected:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Form_MouseMove(int32_t button, int32_t shift, float x, float y) override;

 private:
  void ShowPanel(int32_t panel);
  void OkClick();
  void CheckNow();
  void LinksBlue();
  void Hover(forms::Label& link);
  static void OpenLink(const std::string& address);
};

}  // namespace corvane::settings
