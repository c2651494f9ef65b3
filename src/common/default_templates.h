// The messages the add-in puts into the user's mailbox from Outlook message
// files delivered beside the library: the default templates (every .msg of
// the library's "Templates" folder becomes a template e-mail) and the
// introduction e-mail (copied once per user into the Inbox).
#pragma once

#include <filesystem>
#include <string>

namespace corvane::common {

// The library's default templates folder: its folder + "\Templates\".
std::string DefaultTemplatesFolder();

// Imports every .msg file of the folder ("" = the default templates folder,
// which is skipped when the setting ImportDefaultTemplates is "False" and
// force is off). A pass that lists at least one file writes
// ImportDefaultTemplates = "False".
void ImportDefaultTemplates(const std::string& folder, bool force);

// Copies one .msg file into the Templates folder as a template e-mail;
// reports its own errors.
void CopyCRVTemplate(const std::string& path);

// Copies the introduction e-mail into the Inbox unless IntroEmailCreated
// reads "CREATED"; writes "CREATED", or "NOTCREATED" after a failure. No
// messages.
void IntroEmailCreate();

}  // namespace corvane::common
