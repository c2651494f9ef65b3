// Folder look-up by name or path.
#include "folders.h"

#include <vector>

#include "header_text.h"
#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"
#include "platform/outlook/outlook.h"

namespace corvane::outlooksim {
namespace {

// Finds a folder by walking names down from a starting folder, one level at a time. A path with
// two leading backslashes picks its store first and is cut at backslashes; any other starts at the
// default store's root and is cut at "/". Split cuts the path, Child looks a name up among the
// direct children, and WhatIsThere lists those children for the error when the name is missing.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos)
      end = text.size();
    // Empty pieces are dropped, so "/Inbox//Customers/" gives "Inbox" and "Customers".
    if (end > start)
      parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Collections of the object model count from 1. The first match wins, and null tells the caller to
// raise the error, since only it knows the path walked so far.
outlook::FolderPtr Child(const outlook::FoldersPtr& folders, const std::string& name) {
  for (int32_t i = 1; i <= folders->Count(); ++i) {
    outlook::FolderPtr f = folders->Item(i);
    if (com::NamesEqual(f->Name(), name))
      return f;
  }
  return nullptr;
}

// "; its folders: \"Inbox\", \"Outbox\"" (or "; it has no folders").
std::string WhatIsThere(const outlook::FoldersPtr& folders, const char* what) {
  std::string names;
  for (int32_t i = 1; i <= folders->Count(); ++i)
    names += (names.empty() ? "\"" : ", \"") + EscapeControls(folders->Item(i)->Name()) + "\"";
  if (names.empty())
    return std::string("; there are no ") + what;
  return std::string("; the ") + what + ": " + names;
}

}  // namespace

outlook::FolderPtr FindFolder(const outlook::NameSpacePtr& session, std::string_view path) {
  std::vector<std::string> parts;
  outlook::FolderPtr folder;
  std::string walked;
  if (path.starts_with("\\\\")) {
    parts = Split(path.substr(2), '\\');
    if (parts.empty())
      throw FolderNotFound("no store named in \"" + std::string(path) + "\"");
    folder = Child(session->Folders(), parts.front());
    if (!folder)
      throw FolderNotFound("no store named \"" + EscapeControls(parts.front()) + "\"" +
                           WhatIsThere(session->Folders(), "stores"));
    // Kept for error messages alone; the search itself goes by `folder`.
    walked = "\\\\" + parts.front();
    parts.erase(parts.begin());
  } else {
    parts = Split(path, '/');
    if (parts.empty())
      throw FolderNotFound("no folder named");
    outlook::FolderPtr root = session->DefaultStore()->GetRootFolder();
    folder = root;
    walked = root->FolderPath();
  }
  // A path naming just a store leaves no parts, so the store's own top folder is returned.
  for (const std::string& name : parts) {
    outlook::FolderPtr next = Child(folder->Folders(), name);
    if (!next)
      throw FolderNotFound("no folder \"" + EscapeControls(name) + "\" in " +
                           EscapeControls(walked) +
                           WhatIsThere(folder->Folders(), "folders there"));
    folder = next;
    walked += "\\" + name;
  }
  return folder;
}

}  // namespace corvane::outlooksim
