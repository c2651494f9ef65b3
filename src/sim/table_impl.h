// The stand-in's folder tables: Folder.GetTable over a folder's items.
//
// The table takes the folder's items (those matching its filter) when it is
// made; each GetNextRow reads the chosen columns from that item as it is
// then: EntryID and MessageClass, a DASL schema name through the item's
// PropertyAccessor, any other name as the item's property of that
// object-model name (ItemProperties), which a property the item lacks
// leaves Empty. An item deleted since the table was made is passed over.
//
// Knobs (faults.h): "Folder.GetTable" (making the table raises),
// "Table.GetNextRow" (reading the Nth row raises), "Row.Value" (the Nth
// value read raises).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/outlook/table.h"
#include "sim/message_store.h"
#include "sim/session_state.h"

namespace corvane::sim {

std::shared_ptr<outlook::Table> MakeFolderTable(std::shared_ptr<SessionState> state,
                                                std::shared_ptr<MessageStore> store,
                                                std::vector<int64_t> itemIds);

}  // namespace corvane::sim
