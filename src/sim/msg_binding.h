// The stand-in's items as .msg files: an item's data written as an Outlook
// message file (SaveAs olMSG / olMSGUnicode) and a new item made from one
// (Application.CreateItemFromTemplate).
//
// Properties travel with their tags; named properties travel by name (the
// store's ids and the file's are each side's own); the HTML body is UTF-8
// (the file says so with PR_INTERNET_CPID 65001); the RTF body, kept as text
// here, is stored in the file's RTF form; an attached message travels as the
// bytes of its own .msg. The stand-in's private properties (0x6700 to
// 0x67FF) stay behind, except the user-property definitions. Times are written as they are kept
// (the profile's clock is UTC).
#pragma once

#include <filesystem>
#include <memory>

#include "sim/item_data.h"
#include "sim/message_store.h"
#include "sim/msg/message.h"

namespace corvane::sim {

msg::Message MessageOfItem(const ItemData& data, MessageStore& store);
// The item data of a message, its named properties given ids of `store`.
ItemData ItemOfMessage(const msg::Message& message, MessageStore& store);

// Writes an item's data as a .msg file; raises (0x80004005, "Cannot save
// the file ...") when it cannot be written; an earlier file stays whole.
void SaveItemAsMsg(const ItemData& data, MessageStore& store, const std::filesystem::path& path);
// Reads a .msg file into item data for a new, unsent item; raises
// (0x80004005, "Cannot open file: ...") for a file that is missing or not a
// valid message: nothing is made then.
ItemData ItemDataFromMsgFile(const std::filesystem::path& path, MessageStore& store);
// The same file's data as the file holds it (sent and read state, times),
// without the original's identity (entry, record and search keys, store
// and folder ids): the safe-item library's message of a file.
ItemData ItemDataOfMsgFile(const std::filesystem::path& path, MessageStore& store);
// Takes away an item's identity: its entry, record and search keys and its
// store's and folder's ids.
void EraseIdentity(ItemData& data);

}  // namespace corvane::sim
