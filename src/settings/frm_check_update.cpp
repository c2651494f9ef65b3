// The update check's carrier form (see frm_check_update.h).
#include "settings/frm_check_update.h"

#include <memory>

#include "common/app_globals.h"
#include "platform/runtime/pump.h"
#include "settings/auto_update_check.h"
#include "settings/cls_auto_update.h"

namespace corvane::settings {

// Runs a whole update check inside its own loading, so the caller can read the status once Load
// returns. The timer is set to 60000 milliseconds but stays off until the check turns it on.
frmCheckUpdate::frmCheckUpdate() : forms::Form("frmCheckUpdate") {
  SetCaption("Check for Updates");
  tmrActivate.SetInterval(60000);
  tmrActivate.SetEnabled(false);
  tmrActivate.OnTimer = [this] { CheckUpdateTimeout(tmrActivate); };
  cmdCancel.SetCaption("&OK");
  cmdCancel.SetDefault(true);
  cmdCancel.SetCancel(true);
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmCheckUpdate::Form_Load() {
  // A new object per load starts with freshly read settings and no earlier reply.
  common::Globals().gclsAutoUpdate = std::make_shared<clsAutoUpdate>();
  runtime::DoEvents();
  CheckUpdateInIntervals(tmrActivate);
}

}  // namespace corvane::settings
