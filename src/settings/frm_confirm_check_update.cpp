// The update-check dialog (see frm_confirm_check_update.h).
#include "settings/frm_confirm_check_update.h"

#include "common/app_globals.h"
#include "common/registry_access.h"
#include "common/shell_open.h"
#include "common/trace.h"
#include "platform/forms/constants.h"
#include "platform/net/http_get.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/pump.h"
#include "settings/auto_update_check.h"
#include "settings/cls_auto_update.h"
#include "settings/frm_check_update.h"

namespace corvane::settings {

namespace {

// Asks the user when to check for updates, runs the check and shows its outcome, all in one
// dialog. Four panels share the same place, and the one in view is the one whose left edge is
// inside the window. OK leads to CheckNow or just stores a date or a refusal. CheckNow hides the
// dialog, loads the carrier form, which performs the check, then picks a panel by its status and
// shows the dialog again. The links come from the shared clsAutoUpdate's reply and are kept as
// texts in the form.
constexpr int32_t kPanelLeft = 120;
constexpr int32_t kPanelOutside = -10000;
constexpr const char* kSiteName = "Orvath";

void Fill(forms::ComboBox& box, std::initializer_list<const char*> items) {
  for (const char* item : items)
    box.AddItem(item);
}

// Tests for the carrier first, so it may be called when none exists.
void UnloadCarrier() {
  try {
    if (forms::HasDefault<frmCheckUpdate>())
      forms::Default<frmCheckUpdate>().Unload();
  } catch (...) {
    // An error while dropping the carrier form changes nothing the user sees.
  }
}

}  // namespace

frmConfirmCheckUpdate::frmConfirmCheckUpdate() : forms::Form("frmConfirmCheckUpdate") {
  SetWidth(7200);
  SetHeight(5400);
  // The panels differ only in their left edge: the question starts at 120 and the others at
  // -10000, out of sight.
  for (int32_t i = 0; i <= kPanelNoConnection; ++i) {
    fraUpdateCheck(i).SetLeft(i == kPanelAsk ? kPanelLeft : kPanelOutside);
    fraUpdateCheck(i).SetTop(1080);
    fraUpdateCheck(i).SetWidth(6840);
    fraUpdateCheck(i).SetHeight(3600);
  }
  // Moves controls into a panel, so that they come into view and leave it together with it.
  auto on = [this](int32_t panel, std::initializer_list<forms::Control*> controls) {
    for (forms::Control* c : controls)
      c->SetContainer(&fraUpdateCheck(panel));
  };
  on(kPanelAsk, {&lblAsk, &lblAskDescription, &pctbx, &cmdOK, &cmdCancel});
  // The three option buttons need one common container to exclude each other.
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &optYes, &cboYes, &lblYesDays, &optNotNow, &cboNotNow, &lblNotNowDays, &optNo})
    c->SetContainer(&pctbx);
  on(kPanelNewer, {&lblNewUpdate, &Label2, &imgDownloadLink, &lblDownloadLink, &imgFeaturesLink,
                   &lblFeaturesReleaseLink(0), &lblUpgradePolicyLink(0), &cmdClose(0)});
  on(kPanelNewest,
     {&lblDescription, &lblUpgradePolicyLink(1), &lblFeaturesReleaseLink(1), &cmdClose(1)});
  on(kPanelNoConnection, {&lblNoConnection, &lblCheckConnection, &cmdTryAgain, &cmdClose(2)});

  lblAsk.SetCaption("Would you like to check for updates now?");
  lblAskDescription.SetCaption(
      "We periodically update Corvane. These updates can include bug fixes as well as new "
      "features.");
  optYes.SetCaption("Yes. Check for Updates Now and then check again every");
  lblYesDays.SetCaption("days.");
  optNotNow.SetCaption("Not Now. Remind me to check for updates in ");
  lblNotNowDays.SetCaption("days.");
  optNo.SetCaption("No. Do Not check for updates automatically.");
  cboYes.SetStyle(forms::vbComboDropDownList);
  cboNotNow.SetStyle(forms::vbComboDropDownList);
  Fill(cboYes, {"7", "14", "30", "60", "90"});
  Fill(cboNotNow, {"1", "7", "14", "30", "60", "90"});
  // The click handlers are attached further down, so the combo box state that goes with "Yes" is
  // set by hand here.
  optYes.SetValue(true);
  cboNotNow.SetEnabled(false);
  cmdOK.SetCaption("&OK");
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.SetCancel(true);

  lblNewUpdate.SetCaption("New Update Available!");
  Label2.SetCaption("An upgrade is available for you to download. ");
  lblDownloadLink.SetCaption("Download the new version");
  for (int32_t i = 0; i <= 1; ++i) {
    lblFeaturesReleaseLink(i).SetCaption("Check out the latest features in this release");
    lblUpgradePolicyLink(i).SetCaption("See our Upgrade Policy");
  }
  lblNoConnection.SetCaption(std::string("Unable to connect to the ") + kSiteName + " server.");
  lblCheckConnection.SetCaption("Please check your Internet connection and try again later.");
  cmdTryAgain.SetCaption("Re-Try");
  for (int32_t i = 0; i <= 2; ++i)
    cmdClose(i).SetCaption("&Close");

  std::initializer_list<forms::Label*> links = {&lblDownloadLink, &lblFeaturesReleaseLink(0),
                                                &lblFeaturesReleaseLink(1),
                                                &lblUpgradePolicyLink(0), &lblUpgradePolicyLink(1)};
  // The pointer is captured by value; it refers to a control of this form, which lives as long as
  // the handler.
  for (forms::Label* link : links) {
    link->SetForeColor(kLinkBlue);
    link->SetMousePointer(forms::vbCustom);
    link->OnMouseMove = [this, link](int32_t, int32_t, float, float) { Hover(*link); };
  }
  // A link turns blue again when the pointer moves over what surrounds it, so the panels, Label2
  // and the form itself all reset the colours.
  for (int32_t i = 0; i <= kPanelNoConnection; ++i)
    fraUpdateCheck(i).OnMouseMove = [this](int32_t, int32_t, float, float) { LinksBlue(); };
  Label2.OnMouseMove = [this](int32_t, int32_t, float, float) { LinksBlue(); };

  optYes.OnClick = [this] {
    cboYes.SetEnabled(true);
    cboNotNow.SetEnabled(false);
  };
  optNotNow.OnClick = [this] {
    cboYes.SetEnabled(false);
    cboNotNow.SetEnabled(true);
  };
  optNo.OnClick = [this] {
    cboYes.SetEnabled(false);
    cboNotNow.SetEnabled(false);
  };
  cmdOK.OnClick = [this] { OkClick(); };
  cmdCancel.OnClick = [this] { Unload(); };
  for (int32_t i = 0; i <= 2; ++i)
    cmdClose(i).OnClick = [this] { Unload(); };
  // The old carrier goes first because the check runs in its Form_Load, which a new attempt needs
  // to run again. OkClick then follows the "Yes" choice that led here.
  cmdTryAgain.OnClick = [this] {
    UnloadCarrier();
    OkClick();
  };
  // The handlers read the link members when clicked, since these are filled only after a check.
  lblDownloadLink.OnClick = [this] { OpenLink(strDownloadLink); };
  for (int32_t i = 0; i <= 1; ++i) {
    lblUpgradePolicyLink(i).OnClick = [this] { OpenLink(strUpgradePolicyLink); };
    lblFeaturesReleaseLink(i).OnClick = [this] { OpenLink(strFeaturesReleaseLink); };
  }
}

void frmConfirmCheckUpdate::Form_Load() {
  common::WriteLog("frmConfirmCheckUpdate.Form_Load");
  SetCaption(common::AppTitle() + " Check for Updates");
  lblStatus.SetCaption(common::AppTitle() + " Updater");
  // Both values are among the items filled in above, as a drop-down list takes no free text.
  cboNotNow.SetText("7");
  cboYes.SetText("30");
}

// Drops the shared check object and its reply; the next carrier to load makes a new one.
void frmConfirmCheckUpdate::Form_Unload(bool& /*cancel*/) {
  common::Globals().gclsAutoUpdate.reset();
}

void frmConfirmCheckUpdate::Form_MouseMove(int32_t, int32_t, float, float) {
  LinksBlue();
}

// Recognises the panel by its left edge, the same value ShowPanel sets, and gives -1 when none
// stands there. The cast is needed because the panels are reached through a non-const accessor.
int32_t frmConfirmCheckUpdate::PanelInView() const {
  auto& self = const_cast<frmConfirmCheckUpdate&>(*this);
  for (int32_t i = 0; i <= kPanelNoConnection; ++i) {
    if (self.fraUpdateCheck(i).Left() == kPanelLeft)
      return i;
  }
  return -1;
}

void frmConfirmCheckUpdate::ShowPanel(int32_t panel) {
  for (int32_t i = 0; i <= kPanelNoConnection; ++i)
    fraUpdateCheck(i).SetLeft(i == panel ? kPanelLeft : kPanelOutside);
}

// Serves both OK and Re-Try. "Yes" checks now, while the other two choices only store a setting
// and close the dialog.
void frmConfirmCheckUpdate::OkClick() {
  common::WriteLog("frmConfirmCheckUpdate.cmdOK_Click");
  if (optYes.Value()) {
    CheckNow();
    return;
  }
  if (optNotNow.Value()) {
    // Despite the setting's name, the date stored lies ahead: "7" gives today plus 7 days.
    const double days = runtime::Val(cboNotNow.Text());
    common::SaveSettingValue("LastCheckUpdateDate",
                             runtime::ShortDate(runtime::DateAdd("d", days, runtime::Now())));
    Unload();
    return;
  }
  if (optNo.Value()) {
    // A word instead of a date marks that the user wants no automatic checks.
    common::SaveSettingValue("LastCheckUpdateDate", "DoNotCheck");
    Unload();
  }
}

void frmConfirmCheckUpdate::CheckNow() {
  Hide();
  const double days = runtime::Val(cboYes.Text());
  // Stored before the check runs, so the next date is set even when the server does not answer.
  common::SaveSettingValue("LastCheckUpdateDate",
                           runtime::ShortDate(runtime::DateAdd("d", days, runtime::Now())));
  strUpgradePolicyLink.clear();
  runtime::DoEvents();
  auto& carrier = forms::Default<frmCheckUpdate>();
  // Must precede Load: the check runs during Load and sets these fields, so a reset afterwards
  // would wipe out its result.
  carrier.intUpdateStatus = 0;
  carrier.blnReplyUnreadable = false;
  carrier.Load();
  lblStatus.SetCaption(common::AppTitle() + " Update Status");
  // Copies the links into the form, so that clicks no longer depend on the shared object; without
  // that object all three become "".
  auto readLinks = [this] {
    std::shared_ptr<clsAutoUpdate> check = SharedAutoUpdate();
    strUpgradePolicyLink = check ? check->XmlDataGet("UPGRADEPOLICYLINK") : "";
    strDownloadLink = check ? check->XmlDataGet("DOWNLOADLINK") : "";
    strFeaturesReleaseLink = check ? check->XmlDataGet("FEATURESRELEASELINK") : "";
  };
  switch (carrier.intUpdateStatus) {
    case kUpdateNewer:
      ShowPanel(kPanelNewer);
      readLinks();
      break;
    case kUpdateNewest:
      ShowPanel(kPanelNewest);
      readLinks();
      lblDescription.SetCaption("You are currently running the latest version of " +
                                common::AppTitle() + ".");
      break;
    // Also covers a status still at 0, so anything but a clear result ends at the failure panel.
    default:
      ShowPanel(kPanelNoConnection);
      lblNoConnection.SetCaption(
          carrier.blnReplyUnreadable
              ? std::string("The answer of the ") + kSiteName + " server could not be read."
              : std::string("Unable to connect to the ") + kSiteName + " server.");
      break;
  }
  // The modal Show holds this method until the dialog is closed or hidden, and the carrier is
  // dropped only then. After a Re-Try it may be gone already, which UnloadCarrier tolerates.
  Show(forms::vbModal);
  UnloadCarrier();
}

// Resets all five links, whichever was highlighted, so no record of the hovered one is needed.
void frmConfirmCheckUpdate::LinksBlue() {
  lblDownloadLink.SetForeColor(kLinkBlue);
  for (int32_t i = 0; i <= 1; ++i) {
    lblFeaturesReleaseLink(i).SetForeColor(kLinkBlue);
    lblUpgradePolicyLink(i).SetForeColor(kLinkBlue);
  }
}

void frmConfirmCheckUpdate::Hover(forms::Label& link) {
  link.SetForeColor(kLinkOrange);
}

void frmConfirmCheckUpdate::OpenLink(const std::string& address) {
  // The address comes from the service's reply: only a web page is opened.
  if (net::IsHttpAddress(address))
    common::ShellOpen(com::Variant(address));
}

}  // namespace corvane::settings
