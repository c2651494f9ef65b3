// The update-check dialog's frame (see frm_confirm_check_update.h).
#include "settings/frm_confirm_check_update.h"

#include "common/app_globals.h"

namespace corvane::settings {

frmConfirmCheckUpdate::frmConfirmCheckUpdate() : forms::Form("frmConfirmCheckUpdate") {
  SetCaption("Check for Updates - " + common::AppTitle());
  cmdOK.SetCaption("&Check Now");
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("&Not Now");
  cmdCancel.SetCancel(true);
  cmdOK.OnClick = [this] { Hide(); };
  cmdCancel.OnClick = [this] { Hide(); };
}

}  // namespace corvane::settings
