// The manual update check behind the waiting window.
//
// CheckUpdateInIntervals runs one check of the shared clsAutoUpdate
// (gclsAutoUpdate) while the waiting window is shown and the carrier form's
// 60-second timer runs, then sets the carrier form's status.
// CheckUpdateTimeout is that timer's handler: it closes the waiting window
// and sets status 3; the request goes on, and its result replaces the status
// when it ends.
#pragma once

#include <memory>

#include "platform/forms/basic_controls.h"

namespace corvane::settings {

class clsAutoUpdate;

void CheckUpdateInIntervals(forms::Timer& timer);
void CheckUpdateTimeout(forms::Timer& timer);

// The shared object of the check in progress or just finished, or nullptr.
std::shared_ptr<clsAutoUpdate> SharedAutoUpdate();

}  // namespace corvane::settings
