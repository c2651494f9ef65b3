// The settings dialog and its entry.
#include "settings/frm_settings.h"

#include "platform/forms/constants.h"

namespace corvane::settings {

frmSettings::frmSettings() : forms::Form("frmSettings") {}

void SettingsDialogShow() {
  forms::Default<frmSettings>().Show(forms::vbModal);
}

}  // namespace corvane::settings
