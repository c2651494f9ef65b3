// The manual update check (see auto_update_check.h).
#include "settings/auto_update_check.h"

#include "common/app_globals.h"
#include "common/trace.h"
#include "platform/forms/constants.h"
#include "platform/runtime/pump.h"
#include "settings/cls_auto_update.h"
#include "settings/frm_check_update.h"
#include "settings/frm_checking_updates_timer.h"

namespace corvane::settings {

// Runs one manual update check and turns its text result into the carrier form's numeric status.
// The shared clsAutoUpdate lives in a global slot typed as a base object, so it is cast here and
// comes back null when the slot holds nothing of that type. The check shows the waiting window and
// starts the timer before the request, and takes both down after it. The timeout handler may run
// in between and sets a provisional status, which the finished check overwrites.
std::shared_ptr<clsAutoUpdate> SharedAutoUpdate() {
  return std::dynamic_pointer_cast<clsAutoUpdate>(common::Globals().gclsAutoUpdate);
}

void CheckUpdateInIntervals(forms::Timer& timer) {
  common::WriteLog("basAutoUpdate.CheckUpdateInIntervals");
  auto& waiting = forms::Default<frmCheckingUpdatesTimer>();
  waiting.strCancelConnection = "frmSettings";
  runtime::DoEvents();
  waiting.Show(forms::vbModeless);
  timer.SetEnabled(true);
  std::shared_ptr<clsAutoUpdate> check = SharedAutoUpdate();
  if (!check) {
    check = std::make_shared<clsAutoUpdate>();
    common::Globals().gclsAutoUpdate = check;
  }
  const std::string v = check->UpdateAvailable();
  // The window is looked up again instead of using waiting, because the timeout handler or its
  // cancel button may have unloaded it during the request.
  forms::Default<frmCheckingUpdatesTimer>().Unload();
  timer.SetEnabled(false);
  auto& carrier = forms::Default<frmCheckUpdate>();
  carrier.blnReplyUnreadable = v == kUnreadableReply;
  // Both marker texts share the return value with version texts; they cannot collide, since a
  // returned version has passed ParseVersion.
  if (v == kNoNetConnection || v == kUnreadableReply)
    carrier.intUpdateStatus = kUpdateNoConnection;
  else if (v.empty())
    carrier.intUpdateStatus = kUpdateNewest;
  else
    carrier.intUpdateStatus = kUpdateNewer;
}

void CheckUpdateTimeout(forms::Timer& timer) {
  common::WriteLog("basAutoUpdate.CheckUpdateTimeout");
  // Default would make a window just to unload it, hence the HasDefault test first.
  if (forms::HasDefault<frmCheckingUpdatesTimer>())
    forms::Default<frmCheckingUpdatesTimer>().Unload();
  forms::Default<frmCheckUpdate>().intUpdateStatus = kUpdateNoConnection;
  timer.SetEnabled(false);
}

}  // namespace corvane::settings
