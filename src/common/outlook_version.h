// Outlook's version and active window, as every part of the add-in asks
// for them: the major version text ("9" Outlook 2000, "10" 2002, "11" 2003,
// "12" 2007, "14" 2010; later versions give larger numbers), fetched anew at
// every use, and the activation of the active compose or read window.
//
// Both use the calling apartment's gOutlookApp and, when it is empty,
// create Outlook's application object on the local machine and keep it
// there (in Word's apartment that is a reference of its own).
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/object.h"

namespace corvane::common {

// The apartment's gOutlookApp, created by ProgID "Outlook.Application" on
// the local machine when empty. Raises what CreateObject raises.
com::ObjectPtr& OutlookAppEnsure();

// The characters of Application.Version before its first "." (all of it
// when it has none). Errors creating the object or reading the version
// reach the caller.
std::string GetOutlookVersion();

// The major version as a number, as callers that compare with 10, 11, 12
// or 14 convert it (a 16-bit integer conversion): raises 13, "Type
// mismatch", for a version text that is no number, 6 for one too large.
int16_t GetOutlookVersionNumber();

// Activates Outlook's active inspector. True when that failed (no compose
// or read window, or the activation raised); never raises.
bool ActiveInspectorActivate();

}  // namespace corvane::common
