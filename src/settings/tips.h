// The tips: four short screens shown in the modal window frmTips at the
// moments the user meets each step, unless the user switched that tip off
// (the per-user value "Disabled Tips": tip numbers each followed by ";",
// such as "1;3;"), and a browse mode (tip 0) that shows every tip.
//
// The window has two modes, fixed when DisplayTip opens it: a single tip
// (arrows hidden, the box "Do not display this screen again." shown) and
// browsing (arrows shown, the box hidden); afterwards the mode is known only
// by the box's visibility. Each tip's picture comes from the list of the
// running Outlook's generation, by position; the browsing is bounded by the
// count of the Outlook 2007 list on every version.
#pragma once

#include <cstdint>

#include "platform/forms/basic_controls.h"
#include "platform/forms/buttons.h"
#include "platform/forms/common_controls.h"
#include "platform/forms/form.h"

namespace corvane::settings {

inline constexpr const char* kDisabledTipsName = "Disabled Tips";
inline constexpr int16_t kResWizardHeader = 607;

class frmTips : public forms::Form {
 public:
  frmTips();

  forms::Image imgtop{*this, "imgtop"};
  forms::Image imgtop1{*this, "imgtop1"};
  forms::Label lblTipHeadline{*this, "lblTipHeadline"};
  forms::Label lblHeadline2{*this, "lblHeadline2"};
  forms::Image imgMain{*this, "imgMain"};
  forms::Image imgBack{*this, "imgBack"};
  forms::Image imgNext{*this, "imgNext"};
  forms::Image imgBackHover{*this, "imgBackHover"};
  forms::Image imgNextHover{*this, "imgNextHover"};
  forms::CheckBox chkDoNotShowTips{*this, "chkDoNotShowTips"};
  forms::CommandButton cmdClose{*this, "cmdClose"};
  forms::ImageList imgListMainImagesOl03{*this, "imgListMainImagesOl03"};
  forms::ImageList imgListMainImagesOl07{*this, "imgListMainImagesOl07"};

  // The tip shown (1 to 4).
  int16_t mnCurTip = 0;

  // Shows tip intTipCode (1 to 4): its two lines and its picture; sets
  // mnCurTip. A number outside 1 to 4 raises 9 ("Subscript out of range").
  void Tip_Refresh(int16_t intTipCode);
  // In browse mode: both arrows shown, their hover twins hidden.
  void SetImagesNormalState();

 protected:
  void Form_Load() override;
  void Form_MouseMove(int32_t button, int32_t shift, float x, float y) override;

 private:
  forms::ImageList& MainImages();
  void imgBack_Click();
  void imgNext_Click();
  void cmdClose_Click();
};

// True when "Disabled Tips" lists the tip: ";" + the stored text holds ";"
// + the number + ";" (so "13;" switches off neither 1 nor 3).
bool IsTipDisabled(int16_t tip);

// Shows tip n (1 to 4) modally unless it is switched off; 0 opens the window
// on tip 1 for browsing. Returns when the window has closed.
void DisplayTip(int16_t tip);

}  // namespace corvane::settings
