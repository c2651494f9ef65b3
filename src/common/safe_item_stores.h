// Store tests through the safe-item library: a folder's liveness, the list
// of document-management stores of the profile, and whether a folder lives
// in a personal-folders file (decoded from its store's entry id).
#pragma once

#include <string>

#include "platform/outlook/folder.h"

namespace corvane::common {

// True when the folder's name and store id can be read.
bool IsObjectAlive(const outlook::FolderPtr& folder);

// "," followed by the entry id and "," of every document-management store
// (account service "NRTMS"): "," alone when there is none, "" on an error.
std::string FileSiteConnectedList();

// True when the folder's store is a personal-folders file; False on any
// error, without a message.
bool IsKnownStoreProvider(const outlook::FolderPtr& folder);

// True when the provider DLL named in the hex store entry id is "mspst.dll"
// or "pstprx.dll". Raises 5 when the id holds no name ending in a zero byte.
bool StoreIdProviderCheck(const std::string& storeEntryId);

// The characters whose codes the hex digit pairs give ("6D73" -> "ms").
std::string HexTextDecode(const std::string& hex);

}  // namespace corvane::common
