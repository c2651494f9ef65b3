// The update check's waiting window (see frm_checking_updates_timer.h).
#include "settings/frm_checking_updates_timer.h"

#include "settings/frm_download.h"

namespace corvane::settings {

// Sets up the waiting window and its cancel handler, which acts on strCancelConnection as left by
// whoever started the check. The prompt is unloaded only if it already exists, since Default would
// otherwise make one.
frmCheckingUpdatesTimer::frmCheckingUpdatesTimer() : forms::Form("frmCheckingUpdatesTimer") {
  SetCaption("Connecting...");
  lblCheckUpdateTimer.SetCaption("Checking for updates ...");
  cmdCancelCheckUpdate.SetCaption("&Cancel");
  cmdCancelCheckUpdate.SetDefault(true);
  cmdCancelCheckUpdate.SetCancel(true);
  cmdCancelCheckUpdate.SetVisible(false);
  cmdCancelCheckUpdate.OnClick = [this] {
    Hide();
    if (strCancelConnection == "frmDownload" && forms::HasDefault<frmDownload>())
      forms::Default<frmDownload>().Unload();
    Unload();
  };
}

}  // namespace corvane::settings
