// What `ls` shows of a folder's items and what `export` writes of them.
//
// ls: one line per item, 1-based as Outlook counts: its index, its kind,
// its subject, and for messages the recipients, the attachments' names
// and the deferred delivery time when one is set.
// export: every message of the folder (mail and posts) as an .eml file,
// item-0001.eml, ... by index; items that are not messages (contacts,
// lists, reports) are named on the report as not exported.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "platform/outlook/fwd.h"

namespace corvane::outlooksim {

void ListFolder(const outlook::FolderPtr& folder, std::ostream& out);

struct ExportReport {
  int written = 0;
  int skipped = 0;
};
// Raises std::runtime_error when the folder cannot be made or a file
// cannot be written; files are written whole (a temporary file renamed).
ExportReport ExportFolder(const outlook::FolderPtr& folder, const std::filesystem::path& dir,
                          std::ostream& out);

// The recipients of a mail item as "Name <address>; ..." (To, then Cc and
// Bcc marked), for listings and expectations.
std::string RecipientLine(const outlook::MailItemPtr& mail);

}  // namespace corvane::outlooksim
