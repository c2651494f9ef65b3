// frmSettings: the settings dialog, opened modally from the main window's
// commands. So far it is its window: what it shows and changes comes with
// the settings dialog itself.
#pragma once

#include "platform/forms/form.h"

namespace corvane::settings {

class frmSettings : public forms::Form {
 public:
  frmSettings();
};

// The commands' entry: the dialog's shared instance (made when absent)
// shown modally with no owner; returns when the user closes it.
void SettingsDialogShow();

}  // namespace corvane::settings
