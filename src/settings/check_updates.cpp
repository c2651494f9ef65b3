// The manual update check's entry.
#include "settings/check_updates.h"

#include "platform/forms/constants.h"
#include "platform/runtime/pump.h"
#include "settings/frm_confirm_check_update.h"

namespace corvane::settings {

// Loads the dialog before showing it, so that its captions and default choices are set when it
// appears.
void CheckUpdatesClick() {
  runtime::DoEvents();
  auto& dialog = forms::Default<frmConfirmCheckUpdate>();
  dialog.Load();
  dialog.Show(forms::vbModal);
}

}  // namespace corvane::settings
