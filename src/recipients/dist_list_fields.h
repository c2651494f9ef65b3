// The MAPI property tags (text type) from which a distribution-list
// member's address entry fills the fields of its row, by ContactFieldIndex.
// The tags from 0x8000 up are fixed numbers in the named-property range.
// The business, mailing and home address fields (8, 9, 12) depend on
// whether the entry's address type is "EX" (a directory entry, whose
// office location and street address stand for them).
#pragma once

#include <cstdint>

namespace corvane::recipients {

// The entry's address type (PR_ADDRTYPE) and the name parts the member's
// full name is built from.
inline constexpr uint32_t kTagAddressType = 0x3002001E;
inline constexpr uint32_t kTagCompanyName = 0x3A16001E;
inline constexpr uint32_t kTagSurname = 0x3A11001E;
inline constexpr uint32_t kTagGivenName = 0x3A06001E;
inline constexpr uint32_t kTagDisplayNamePrefix = 0x3A45001E;
inline constexpr uint32_t kTagMiddleName = 0x3A44001E;
inline constexpr uint32_t kTagGeneration = 0x3A05001E;

// The tag field `index` is read from; 0 for the fields that are not read
// by tag (0 strName, 1 EMail1Address, 4 FullName, 10 EntryID) and outside
// 0..60.
uint32_t DistListFieldTag(int32_t index, bool exchangeEntry);

}  // namespace corvane::recipients
