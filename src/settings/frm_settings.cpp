// The settings dialog (see frm_settings.h).
#include "settings/frm_settings.h"

#include <initializer_list>
#include <string>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/default_templates.h"
#include "common/outlook_version.h"
#include "common/product_info.h"
#include "common/registry_access.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/ui_host.h"
#include "settings/res_pictures.h"
#include "settings/tips.h"
#include "wizard/wizard_pictures.h"

namespace corvane::settings {

namespace {

// Builds the settings dialog, fills it from the stored settings and writes them back. The
// constructor makes the fixed layout and wires the events; Form_Load then sets the controls from
// the stored values and puts in the product's name and header picture where the resource reader
// supplies them. Until cmdOK_Click saves them, the user's choices exist only in the controls, so
// Cancel drops them by merely unloading. Reloading the default templates stands apart: it acts at
// once, whichever button closes the dialog afterwards.
constexpr int32_t kTabLoading = 1;
constexpr int32_t kTabHtml = 2;
constexpr int32_t kTabOther = 3;
// The compare is inclusive: version 12 gets the fast loading option, version 11 does not.
constexpr int16_t kFastLoadingFrom = 12;  // Outlook 2007
// Starts with a space so that a product name can be put straight in front of it, as the
// constructor and Form_Load both do.
constexpr const char* kSentenceTail =
    " has two methods of loading Contacts. We recommend that you use the Method 1 as it is faster.";

// Positions set with Move count from the container: a label at 120, 120 in a tab frame at 240,
// 1260 appears at 360, 1380 on the form. The pointers are dereferenced unchecked, so none may be
// null.
void Place(forms::Control& container, std::initializer_list<forms::Control*> controls) {
  for (forms::Control* control : controls)
    control->SetContainer(&container);
}

// Shared by the two ways a reload can fail: an exception, and files found of which none could be
// copied.
void ReportReloadFailure() {
  forms::MsgBox("Problem encounted while loading the Default Corvane Templates.",
                forms::vbInformation, "Import unsuccessful - " + common::AppTitle());
}

// Form_Load and cmdOK_Click must use the same test. The check box is then saved exactly when it
// was filled; otherwise OK could overwrite the stored value with the state of a box that was never
// set.
bool FastLoadingApplies() {
  return common::GetOutlookVersionNumber() >= kFastLoadingFrom;
}

}  // namespace

frmSettings::frmSettings() : forms::Form("frmSettings") {
  SetWidth(6600);
  SetHeight(5700);
  imgSettingTopScreen.Move(0, 0, 6600, 750);
  Label5.SetCaption("Settings");
  Label5.Move(240, 240, 2400, 300);
  Label5.SetFontBold(true);
  Label5.SetBackStyle(0);
  tsSettings.Move(120, 870, 6240, 3600);
  // The captions must stay in the order of the kTab constants, because a tab's index is also the
  // index of its frame in fraSettings.
  for (const char* tab : {"Loading Contacts", "HTML Routine", "Other"})
    tsSettings.Tabs().Add(0, "", tab);
  for (int32_t i = kTabLoading; i <= kTabOther; ++i) {
    // All three frames share one spot inside the tab strip. They end at 1260 + 3090 = 4350, above
    // the strip's lower edge at 870 + 3600 = 4470, and start 390 below its top to leave the tabs
    // free.
    fraSettings(i).Move(240, 1260, 6000, 3090);
    fraSettings(i).SetCaption("");
    fraSettings(i).SetBorderStyle(0);
    // Since the frames overlap, just one may be visible at a time; tsSettings_Click keeps to this
    // later.
    fraSettings(i).SetVisible(i == kTabLoading);
  }

  Place(fraSettings(kTabLoading), {&lblSetence1, &Label3, &Picture1, &chkFastLoading});
  lblSetence1.SetCaption(std::string("Corvane") + kSentenceTail);
  lblSetence1.Move(120, 120, 5760, 480);
  lblSetence1.SetWordWrap(true);
  Label3.SetCaption("Method 2 is only useful when Method 1 fails in the Exchange Environment.");
  Label3.Move(120, 720, 5760, 480);
  Label3.SetWordWrap(true);
  Picture1.Move(120, 1320, 3000, 840);
  Picture1.SetBorderStyle(0);
  Place(Picture1, {&optnew, &optOld});
  optnew.SetCaption("Method 1");
  optnew.Move(0, 0, 2400, 300);
  optOld.SetCaption("Method 2");
  optOld.Move(0, 420, 2400, 300);
  chkFastLoading.SetCaption("Use new fast method for loading contacts");
  chkFastLoading.Move(120, 2400, 5000, 300);

  Place(fraSettings(kTabHtml), {&Label2, &Label6, &Label1, &cboHTMLRoutine});
  Label2.SetCaption(
      "We have found that depending on the version of Outlook, Windows and Service Packs that you "
      "have, HTML e-mails MAY lose formatting.");
  Label2.Move(120, 120, 5760, 720);
  Label2.SetWordWrap(true);
  Label6.SetCaption(
      "If this happens on your computer, choose method B from the list (or choose A if you had "
      "previously chosen B). Method A works best on most computers.");
  Label6.Move(120, 960, 5760, 720);
  Label6.SetWordWrap(true);
  Label1.SetCaption("HTML Corvane Routine:");
  Label1.Move(120, 1920, 2400, 300);
  // The list style lets the user pick an entry but not type one. Load and save go by position, so
  // "A" must stay entry 0 and "B" entry 1.
  cboHTMLRoutine.SetStyle(forms::vbComboDropDownList);
  cboHTMLRoutine.Move(2640, 1860, 900, 315);
  cboHTMLRoutine.AddItem("A");
  cboHTMLRoutine.AddItem("B");

  Place(fraSettings(kTabOther),
        {&lblReloadDefaultTemplates, &Label7, &Label8, &lblStatusLoadingTemplates});
  lblReloadDefaultTemplates.SetCaption("Reload Default Templates");
  lblReloadDefaultTemplates.Move(120, 120, 2400, 300);
  lblReloadDefaultTemplates.SetForeColor(kLinkNormal);
  lblReloadDefaultTemplates.SetFontUnderline(true);
  // The hand cursor set as mouse icon shows only while the pointer type is the custom one.
  lblReloadDefaultTemplates.SetMousePointer(forms::vbCustom);
  lblReloadDefaultTemplates.SetMouseIcon(wizard::LinkHandCursor());
  Label7.SetCaption(
      "The default templates supplied with Corvane will be reloaded into Template Manager. ");
  Label7.Move(120, 540, 5760, 480);
  Label7.SetWordWrap(true);
  Label8.SetCaption(
      "Any templates that you have customized will not be affected in any way i.e. Template "
      "manager will show both the default and your customized versions.");
  Label8.Move(120, 1080, 5760, 720);
  Label8.SetWordWrap(true);
  lblStatusLoadingTemplates.SetCaption("Loading templates, please wait ...");
  lblStatusLoadingTemplates.Move(120, 2040, 5760, 300);
  lblStatusLoadingTemplates.SetVisible(false);

  cmdOK.SetCaption("&OK");
  cmdOK.Move(2880, 4620, 1095, 375);
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.Move(4080, 4620, 1095, 375);
  cmdCancel.SetCancel(true);
  cmdStartUpWizard.SetCaption("&Show Tips");
  cmdStartUpWizard.Move(120, 4620, 1335, 375);

  cmdOK.OnClick = [this] { cmdOK_Click(); };
  cmdCancel.OnClick = [this] { Unload(); };
  cmdStartUpWizard.OnClick = [] { DisplayTip(0); };
  tsSettings.OnClick = [this] { tsSettings_Click(); };
  lblReloadDefaultTemplates.OnClick = [this] { lblReloadDefaultTemplates_Click(); };
  lblReloadDefaultTemplates.OnMouseMove = [this](int32_t, int32_t, float, float) {
    lblReloadDefaultTemplates.SetForeColor(kLinkHover);
  };
  // The link gets no event when the pointer leaves it. The frames around it therefore put the
  // normal colour back as soon as the pointer moves over one of them.
  fraSettings.Wire([this](forms::Frame& frame, int32_t) {
    frame.OnMouseMove = [this](int32_t, int32_t, float, float) {
      lblReloadDefaultTemplates.SetForeColor(kLinkNormal);
    };
  });
}

void frmSettings::Form_Load() {
  SetCaption(common::AppTitle() + " Settings");
  if (common::GetSettingValue(kContactsLoadMethodName).empty())
    optnew.SetValue(true);
  else
    optOld.SetValue(true);
  if (!FastLoadingApplies()) {
    chkFastLoading.SetVisible(false);
  } else {
    chkFastLoading.SetVisible(true);
    // An absent value counts as "True", so the box starts ticked. The compare is exact: a stored
    // "true" or "1" leaves it unticked.
    chkFastLoading.SetValue(common::GetSettingValue(kUseFastLoadingName, "True") == "True"
                                ? forms::vbChecked
                                : forms::vbUnchecked);
  }
  cboHTMLRoutine.SetListIndex(common::GetSettingValue(kHtmlRoutineName, "A") == "B" ? 1 : 0);

  const common::AppGlobals& g = common::Globals();
  std::string product;
  // Without a reader or without the string, the caption from the constructor stays, so the
  // sentence is complete either way.
  if (g.clsRes && g.clsRes->DLL_LoadString(kResProductName, product, common::kResourceStringBuffer))
    lblSetence1.SetCaption(product + kSentenceTail);
  forms::PicturePtr header;
  int64_t handle = 0;
  if (g.clsRes && g.clsRes->DLL_LoadBitmap(kResSettingsHeader, header, handle, false))
    imgSettingTopScreen.SetPicture(header);
  else
    imgSettingTopScreen.SetPicture(LoadResPicture(kResSettingsScreen));
}

// Saving normalises what loading accepted: a stored method "3" is shown as Method 2 and comes back
// as "2", and a stored routine "b" is shown as "A" and comes back as "A". If neither option button
// is set, the stored method is left alone.
void frmSettings::cmdOK_Click() {
  if (optnew.Value())
    common::SaveSettingValue(kContactsLoadMethodName, "");
  else if (optOld.Value())
    common::SaveSettingValue(kContactsLoadMethodName, "2");
  if (cboHTMLRoutine.ListIndex() == 0)
    common::SaveSettingValue(kHtmlRoutineName, "A");
  else if (cboHTMLRoutine.ListIndex() == 1)
    common::SaveSettingValue(kHtmlRoutineName, "B");
  if (FastLoadingApplies())
    common::SaveSettingValue(kUseFastLoadingName,
                             chkFastLoading.Value() == forms::vbChecked ? "True" : "False");
  Unload();
}

void frmSettings::tsSettings_Click() {
  // Clicking the second tab gives 2, so frame 2 is shown while frames 1 and 3 are hidden.
  const int32_t selected = tsSettings.SelectedItem()->Index();
  for (int32_t i = kTabLoading; i <= kTabOther; ++i)
    fraSettings(i).SetVisible(i == selected);
}

void frmSettings::lblReloadDefaultTemplates_Click() {
  // Restores the pointer and hides the status line. After an import it runs before the message
  // box, so the dialog does not look busy while the message waits for an answer.
  auto settle = [this] {
    SetMousePointer(forms::vbDefault);
    lblStatusLoadingTemplates.SetVisible(false);
  };
  try {
    SetMousePointer(forms::vbHourglass);
    lblStatusLoadingTemplates.SetVisible(true);
    const common::TemplateImportCount count = common::ImportDefaultTemplates("", true);
    settle();
    // This test must come before the one for copied: an empty folder also yields no copies and
    // would otherwise be reported as a failed import. With 5 found and 0 copied the failure
    // message appears; with 5 found and 2 copied, the success message.
    if (count.found == 0) {
      // Saying "loaded" when the folder held nothing would mislead: the
      // user is told where the templates were looked for.
      forms::MsgBox("No Default Corvane Templates were found in the folder \"" +
                        common::DefaultTemplatesFolder() + "\".",
                    forms::vbInformation, "No templates found - " + common::AppTitle());
      return;
    }
    if (count.copied == 0) {
      // Every copy failed (each said why): no success to report.
      ReportReloadFailure();
      return;
    }
    forms::MsgBox("The Default Corvane Templates have been successfully loaded.",
                  forms::vbInformation, "Import successful - " + common::AppTitle());
  } catch (...) {
    ReportReloadFailure();
    settle();
  }
}

void SettingsDialogShow() {
  forms::Default<frmSettings>().Show(forms::vbModal);
}

}  // namespace corvane::settings
