// The about box and its entry.
#include "settings/frm_about.h"

#include <string>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/product_info.h"
#include "common/shell_open.h"
#include "common/support_email.h"
#include "platform/forms/constants.h"

namespace corvane::settings {

frmAbout::frmAbout() : forms::Form("frmAbout") {
  lblHomePage.SetForeColor(0xFF0000);  // blue (OLE colour 0x00BBGGRR)
  lblDisclaimer.SetCaption(" ");
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdOK.SetCancel(true);
  cmdOK.OnClick = [this] { Unload(); };
  lblHomePage.OnClick = [] { common::ShellOpen(com::Variant(common::Globals().gHomePage)); };
}

void frmAbout::Form_Load() {
  const common::AppGlobals& g = common::Globals();
  imgAboutPro.SetVisible(true);
  forms::PicturePtr picture;
  int64_t handle = 0;
  if (g.clsRes && g.clsRes->DLL_LoadBitmap(kResAboutPicture, picture, handle, false))
    imgAboutPro.SetPicture(picture);
  SetCaption("About " + common::AppTitle());
  lblVersion.SetCaption("Version " + common::AddinVersionText());
  lblTitle.SetCaption(common::AppTitle());
  lblCopyRight.SetCaption(g.gCopyright);
  std::string link;
  if (!g.clsRes ||
      !g.clsRes->DLL_LoadString(kResHomePageLinkText, link, common::kResourceStringBuffer))
    link = g.gHomePage.size() > 7 ? g.gHomePage.substr(7) : std::string();
  lblHomePage.SetCaption(link);
}

void AboutBoxShow() {
  forms::Default<frmAbout>().Show(forms::vbModal);
}

}  // namespace corvane::settings
