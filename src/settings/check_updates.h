// The manual update check's entry: CheckUpdatesClick, behind the main
// window's "Check for Updates" commands.
#pragma once

namespace corvane::settings {

// Pumps pending window messages, loads the update-check dialog
// frmConfirmCheckUpdate and shows it modally (no owner); returns when it
// closes. No error handling of its own.
void CheckUpdatesClick();

}  // namespace corvane::settings
