// Folder names as a scenario or the command line gives them:
//   "Inbox"                 a folder of the default store, by name, at the
//                           top of the store ("Contacts", "Drafts", ...)
//   "Inbox/Customers"       a sub-folder, path segments separated by "/"
//   "\\Mailbox - Ann\Inbox" Outlook's folder path (FolderPath): the store's
//                           name after "\\", then the folders by "\"
// Names compare without regard to case.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/outlook/fwd.h"

namespace corvane::outlooksim {

class FolderNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises FolderNotFound naming the part that is missing.
outlook::FolderPtr FindFolder(const outlook::NameSpacePtr& session, std::string_view path);

}  // namespace corvane::outlooksim
