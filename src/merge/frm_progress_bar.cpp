// frmProgressBar: its design, its first activation (which runs the quick
// merge) and its progress step.
#include "merge/frm_progress_bar.h"

#include <string>

#include "common/app_globals.h"
#include "merge/quick_merge.h"

namespace corvane::merge {

// Shows a short notice window, then turns it into a progress display while the quick merge runs
// inside its first activation. RunOnce blocks until QuickMerge returns and then unloads the
// window, while UpdateProgBar repaints it for each step counted against ProgBarMax.
frmProgressBar::frmProgressBar() : forms::Form("frmProgressBar") {
  SetCaption("Sending personalized e-mails");
  lbltxt1.SetCaption(
      "QuickMerge will only replace the following fields:     [FirstName], [LastName] and/or "
      "[FullName]");
  lbltxt2.SetCaption("Click OK to continue");
  cmdOK.SetCaption("&OK");
  cmdCancel.SetCaption("&Cancel");
  fra1progress.Move(120, 1200, 5600, 1000);
  lblStatus.SetCaption("Processing e-mails");
  lblStatus.SetContainer(&fra1progress);
  lbl1bar.Move(120, 480, 5280, 255);
  lbl1bar.SetContainer(&fra1progress);
  lbl1progressbar.Move(160, 520, 0, 175);
  lbl1progressbar.SetContainer(&fra1progress);

  cmdOK.OnClick = [this] { RunOnce(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmProgressBar::Form_Load() {
  ProgBarItr = 0;
  activated_ = false;
}

void frmProgressBar::Form_Activate() {
  // Set before the run starts, so a later activation, even one arriving during the run, can't
  // start a second merge.
  if (activated_)
    return;
  activated_ = true;
  RunOnce();
}

void frmProgressBar::RunOnce() {
  lbltxt1.SetVisible(false);
  lbltxt2.SetVisible(false);
  imginfo.SetVisible(false);
  cmdOK.SetVisible(false);
  cmdCancel.SetVisible(false);
  SetCaption("Quick Corvane - " + common::AppTitle());
  fra1progress.SetLeft(0);
  SetWidth(5850);
  SetHeight(1695);
  Refresh();
  QuickMerge();
  Unload();
}

void frmProgressBar::UpdateProgBar() {
  ++ProgBarItr;
  // Without a maximum the bar stays as it is, which avoids dividing by zero. With ProgBarMax 4 the
  // first step gives 0.25 * (5280 - 80) = 1300 twips; the fourth gives 5200, ending 40 twips
  // inside the track.
  if (ProgBarMax > 0) {
    const double share = static_cast<double>(ProgBarItr) / static_cast<double>(ProgBarMax);
    lbl1progressbar.SetWidth(static_cast<int32_t>(share * (lbl1bar.Width() - 80)));
  }
  lblStatus.SetCaption("Processing e-mail " + std::to_string(ProgBarItr) + " of " +
                       std::to_string(ProgBarMax) + " ...");
  Refresh();
}

}  // namespace corvane::merge
