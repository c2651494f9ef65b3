// The address entries of distribution-list members that stand for a contact
// of a contact folder: the member row gives the entry's name, address and
// address type, and every other property is the contact's own, read anew
// from the contact at each read (given name, surname, company, the address
// fields at their fixed ids, ...).
//
// A contact that cannot be opened any more (deleted or moved), or a row
// marked kRowContactGone, leaves an entry that still gives its type and its
// address type (PR_ADDRTYPE); its address and every other property raise
// 0x8000FFFF.
#pragma once

#include <memory>

#include "platform/outlook/recipient.h"
#include "sim/item_data.h"
#include "sim/session_state.h"

namespace corvane::sim {

// The error of a read of a member whose contact is gone.
inline constexpr int32_t kMemberContactGone = static_cast<int32_t>(0x8000FFFF);
// The error of a member whose address entry cannot be opened
// (MAPI_E_CORRUPT_DATA).
inline constexpr int32_t kMemberEntryUnreadable = static_cast<int32_t>(0x8004011B);

outlook::AddressEntryPtr MakeContactMemberEntry(const PropBag& row,
                                                std::shared_ptr<SessionState> state);

}  // namespace corvane::sim
