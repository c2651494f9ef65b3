// The messages the add-in puts into the user's mailbox from Outlook message
// files delivered beside the library: the default templates (every .msg of
// the library's "Templates" folder becomes a template e-mail) and the
// introduction e-mail (copied once per user into the Inbox).
#pragma once

#include <functional>

#include <filesystem>
#include <string>

namespace corvane::common {

// The library's default templates folder: its folder + "\Templates\".
std::string DefaultTemplatesFolder();

// What one import pass did: the .msg files it listed, and how many of
// them became a template.
struct TemplateImportCount {
  int found = 0;
  int copied = 0;
};

// Imports every .msg file of the folder ("" = the default templates folder,
// which is skipped when the setting ImportDefaultTemplates is "False" and
// force is off). A pass that lists at least one file writes
// ImportDefaultTemplates = "False", whatever became of the copies.
TemplateImportCount ImportDefaultTemplates(const std::string& folder, bool force);

// Copies one .msg file into the Templates folder as a template e-mail: a
// sent or received message as a full copy, any other rebuilt from its
// subject, HTML body and attachments. Reports its own errors; True when a
// template e-mail was left for the file.
bool CopyCRVTemplate(const std::string& path);

// A new e-mail of the Templates folder with that subject and HTML body;
// its EntryID. Raises to its caller.
std::string TemplateBodySave(const std::string& htmlBody, const std::string& subject);

// Copies the introduction e-mail into the Inbox as a sent, unread message
// received now, unless IntroEmailCreated reads "CREATED"; writes "CREATED",
// or "NOTCREATED" after a failure, which leaves no half-made e-mail behind.
// No messages.
void IntroEmailCreate();

// The copy both the start-up and the getting-started wizard make: a session
// of the safe-item library bound to Outlook (nothing when the add-in holds
// no Outlook), then, unless IntroEmailCreated reads "CREATED", the message
// file that `fileName` names beside the add-in (asked once the session is
// bound) copied into the Inbox as above. With logOffAfterLogon, a session
// that had to log on (Outlook 2000) is logged off again at the end.
void IntroEmailCopy(const std::function<std::string()>& fileName, bool logOffAfterLogon);

}  // namespace corvane::common
