// The tips window and its entry point (see tips.h).
#include "settings/tips.h"

#include <array>
#include <string>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/outlook_version.h"
#include "common/product_info.h"
#include "common/registry_access.h"
#include "platform/com/com_error.h"
#include "platform/forms/constants.h"
#include "platform/runtime/text.h"
#include "settings/res_pictures.h"
#include "wizard/wizard_pictures.h"

namespace corvane::settings {

namespace {

// Runs a modal window that shows one of four tips or lets the user page through them. DisplayTip
// loads the default frmTips, sets the arrows and the check box for the mode and has Tip_Refresh
// put up the texts and the picture. The mode is later read back from the check box's visibility.
// Paging goes through Tip_Refresh too, which keeps mnCurTip in step with what is shown. Closing a
// single tip with the box ticked adds its number to the stored list that IsTipDisabled searches at
// the next request.
struct Tip {
  const char* headline;
  const char* second;
  const char* key;
};

// The position decides the tip number: entry 0 is tip 1. FillList pairs entry i with the picture
// named for tip i + 1, so reordering these texts without renaming the pictures would show a tip
// beside the wrong picture.
constexpr std::array<Tip, 4> kTips = {{
    {"Get Started with ONE BUTTON CLICK. ",
     "The Wizard will take you through the process step-by step.", "crv_getting_started"},
    {"Corvane: An overview of the process.",
     "What are the steps that the Wizard will take you through?", "crv_wizard_first_time"},
    {"You are now ready to edit and format your email message.",
     "Click Resume Corvane Wizard when your email is ready for sending", "crv_editing_email"},
    {"How to save your Template?", "The template is just an email saved in a special folder.",
     "crv_save_template"},
}};

constexpr int16_t kOutlook2007 = 12;
constexpr int32_t kSubscriptOutOfRange = 9;

void FillList(forms::ImageList& list, bool outlook2007) {
  for (size_t i = 0; i < kTips.size(); ++i)
    list.ListImages().Add(0, kTips[i].key,
                          LoadResPicture(TipPictureName(static_cast<int>(i) + 1, outlook2007)));
}

// Sets up one arrow, hidden at first. The hand cursor is loaded in both cases but is in use from
// the start only when hover is true. An arrow and its hover twin share the same left, so swapping
// their visibility looks like a highlight.
void Arrow(forms::Image& image, const char* picture, int32_t left, bool hover) {
  image.SetPicture(LoadResPicture(picture));
  image.Move(left, 1800, 360, 480);
  image.SetVisible(false);
  image.SetMouseIcon(wizard::LinkHandCursor());
  image.SetMousePointer(hover ? forms::vbCustom : forms::vbDefault);
}

}  // namespace

frmTips::frmTips() : forms::Form("frmTips") {
  SetWidth(7800);
  SetHeight(5700);
  imgtop.Move(0, 0, 3900, 900);
  imgtop1.Move(3900, 0, 3900, 900);
  for (forms::Label* line : {&lblTipHeadline, &lblHeadline2}) {
    line->SetCaption("Corvane for Outlook Tips");
    line->SetBackStyle(0);
  }
  lblTipHeadline.Move(240, 120, 7200, 300);
  lblTipHeadline.SetFontBold(true);
  lblHeadline2.Move(240, 480, 7200, 300);
  imgMain.Move(600, 1020, 6480, 3120);
  imgMain.SetStretch(true);
  Arrow(imgBack, "TIPBACK", 120, false);
  Arrow(imgBackHover, "TIPBACKHOVER", 120, true);
  Arrow(imgNext, "TIPNEXT", 7200, false);
  Arrow(imgNextHover, "TIPNEXTHOVER", 7200, true);
  chkDoNotShowTips.SetCaption("Do not display this screen again.");
  chkDoNotShowTips.Move(240, 4380, 4200, 300);
  cmdClose.SetCaption("&Close");
  cmdClose.Move(6240, 4320, 1215, 375);
  cmdClose.SetCancel(true);
  FillList(imgListMainImagesOl03, false);
  FillList(imgListMainImagesOl07, true);

  cmdClose.OnClick = [this] { cmdClose_Click(); };
  imgBack.OnClick = [this] { imgBack_Click(); };
  imgNext.OnClick = [this] { imgNext_Click(); };
  imgBackHover.OnClick = [this] {
    imgBack_Click();
    // On tip 1 there is nothing further back, so the highlight gives way to the plain arrow. A
    // click on tip 2 lands on 1 and swaps them; a click on tip 3 lands on 2 and the highlight
    // stays.
    if (mnCurTip == 1) {
      imgBack.SetVisible(true);
      imgBackHover.SetVisible(false);
    }
  };
  imgNextHover.OnClick = [this] {
    imgNext_Click();
    if (mnCurTip == imgListMainImagesOl07.ListImages().Count()) {
      imgNext.SetVisible(true);
      imgNextHover.SetVisible(false);
    }
  };
  imgBack.OnMouseMove = [this](int32_t, int32_t, float, float) {
    // On the first tip the arrow leads nowhere, so it is not highlighted and loses the hand cursor
    // an earlier move may have given it.
    if (mnCurTip == 1) {
      imgBack.SetMousePointer(forms::vbDefault);
      return;
    }
    imgBack.SetVisible(false);
    imgBackHover.SetVisible(true);
    imgBack.SetMousePointer(forms::vbCustom);
  };
  imgNext.OnMouseMove = [this](int32_t, int32_t, float, float) {
    if (mnCurTip >= imgListMainImagesOl07.ListImages().Count()) {
      imgNext.SetMousePointer(forms::vbDefault);
      return;
    }
    imgNext.SetVisible(false);
    imgNextHover.SetVisible(true);
    imgNext.SetMousePointer(forms::vbCustom);
  };
  imgMain.OnMouseMove = [this](int32_t, int32_t, float, float) { SetImagesNormalState(); };
}

forms::ImageList& frmTips::MainImages() {
  // Version 11 takes the first list and version 12 the second. Both were filled in the
  // constructor, so either can be asked for at any time after it.
  return common::GetOutlookVersionNumber() < kOutlook2007 ? imgListMainImagesOl03
                                                          : imgListMainImagesOl07;
}

void frmTips::Form_Load() {
  SetCaption("Tips for " + common::AppTitle());
  {
    // A reader of the window's own, closed again once the header is read.
    common::clsResource reader;
    reader.LibraryFilePath(common::ResourceLibraryPath().string());
    forms::PicturePtr header;
    int64_t handle = 0;
    // When the resource library has no such bitmap, both halves of the header fall back to the
    // built-in banner.
    const bool found = reader.DLL_LoadBitmap(kResWizardHeader, header, handle, false);
    for (forms::Image* top : {&imgtop, &imgtop1})
      top->SetPicture(found ? header : LoadResPicture(kResWizardTop));
    reader.CloseLibrary();
  }
  // Only the picture and the number are set here; the two text lines keep the constructor's
  // caption until Tip_Refresh runs.
  imgMain.SetPicture(MainImages().ListImages().Item(1)->Picture);
  mnCurTip = 1;
}

void frmTips::Form_MouseMove(int32_t, int32_t, float, float) {
  SetImagesNormalState();
}

void frmTips::Tip_Refresh(int16_t intTipCode) {
  // The check has to come before the table is indexed: for 0 the cast of -1 to size_t would give
  // an enormous index.
  if (intTipCode < 1 || intTipCode > static_cast<int16_t>(kTips.size()))
    throw com::ComError(kSubscriptOutOfRange, "Subscript out of range", "frmTips.Tip_Refresh");
  const Tip& tip = kTips[static_cast<size_t>(intTipCode - 1)];
  lblTipHeadline.SetCaption(tip.headline);
  lblHeadline2.SetCaption(tip.second);
  imgMain.SetPicture(MainImages().ListImages().Item(intTipCode)->Picture);
  mnCurTip = intTipCode;
}

void frmTips::SetImagesNormalState() {
  // A visible check box means a single tip, whose arrows must stay hidden; without this return the
  // first mouse move over the window would bring them up.
  if (chkDoNotShowTips.Visible())
    return;
  imgBack.SetVisible(true);
  imgNext.SetVisible(true);
  imgBackHover.SetVisible(false);
  imgNextHover.SetVisible(false);
}

void frmTips::imgBack_Click() {
  if (mnCurTip >= 2)
    Tip_Refresh(static_cast<int16_t>(mnCurTip - 1));
}

void frmTips::imgNext_Click() {
  if (mnCurTip < imgListMainImagesOl07.ListImages().Count())
    Tip_Refresh(static_cast<int16_t>(mnCurTip + 1));
}

void frmTips::cmdClose_Click() {
  // The box is hidden while browsing, so nothing is stored then. Otherwise the number goes on the
  // end of the list: "1;" becomes "1;3;" when tip 3 is switched off.
  if (chkDoNotShowTips.Visible() && chkDoNotShowTips.Value() == forms::vbChecked)
    common::SaveSettingValue(kDisabledTipsName, common::GetSettingValue(kDisabledTipsName, "") +
                                                    std::to_string(mnCurTip) + ";");
  Unload();
}

bool IsTipDisabled(int16_t tip) {
  const std::string stored = common::GetSettingValue(kDisabledTipsName, "");
  if (runtime::Trim(stored).empty())
    return false;
  // The semicolon put in front gives the first number the same delimiters as the later ones: with
  // "1;3;" stored, ";1;" is found at the start of ";1;3;".
  return runtime::InStr(";" + stored, ";" + std::to_string(tip) + ";", runtime::Compare::Text) > 0;
}

void DisplayTip(int16_t tip) {
  if (tip != 0 && IsTipDisabled(tip))
    return;
  auto& tips = forms::Default<frmTips>();
  // Loading comes before the settings below because Form_Load puts up tip 1's picture and number,
  // which would otherwise replace those of the tip asked for.
  tips.Load();
  if (tip != 0) {
    tips.imgBack.SetVisible(false);
    tips.imgNext.SetVisible(false);
    tips.mnCurTip = tip;
    tips.Tip_Refresh(tip);
  } else {
    tips.imgBack.SetVisible(true);
    tips.imgNext.SetVisible(true);
    tips.chkDoNotShowTips.SetVisible(false);
    tips.Tip_Refresh(1);
  }
  tips.Show(forms::vbModal);
}

}  // namespace corvane::settings
