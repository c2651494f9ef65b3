// The contact-support command: a new e-mail to the support address, with
// the add-in's name as subject and a body that leaves room for the user's
// question and then names the Outlook version and the add-in's version. The
// e-mail is shown for the user to complete and send; nothing is sent. When
// the support address is not an e-mail address (a support web page), the
// command opens it instead.
//
// After the version lines comes the diagnostics block: a separator, the
// Windows line, an empty line and the registered Outlook add-ins. When
// gathering it fails, the block is left out and the e-mail still shown.
#pragma once

#include <optional>
#include <string>

#include "common/addin_version.h"

namespace corvane::common {

// The label of line 7 for a major version text ("Outlook 2010: ", ...,
// "Outlook Version Unknown: ").
std::string OutlookNameLabel(const std::string& majorVersion);

// The body's lines 1 to 8, each ending in CR LF.
std::string SupportEmailBody();

// The diagnostics block (from line 9 on), or nothing when gathering it failed.
std::optional<std::string> SupportDiagnostics();

// The support e-mail, displayed (not modal). An error (no Outlook
// application) reaches the caller.
void SupportEmailCreate();

// The command: SupportEmailCreate when gEmailAddress looks like an e-mail
// address, else gEmailAddress opened through the shell.
void ContactSupportClick();

}  // namespace corvane::common
