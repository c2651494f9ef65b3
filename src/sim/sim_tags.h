// Property tags the stand-in keeps beyond the well-known ones of proptag.h:
// the fixed ids it gives Outlook's named properties (so fixtures and the
// safe-item library can name them directly), and its own private ones.
#pragma once

#include "platform/outlook/proptag.h"

namespace corvane::sim::tags {

using outlook::PropTag;
using outlook::PropType;

inline constexpr PropTag kCategories{0x9001, PropType::Unicode};      // names joined by ", "
inline constexpr PropTag kNativeBodyInfo{0x1016, PropType::Long};     // 1 plain, 2 RTF, 3 HTML
inline constexpr PropTag kSentMailEntryId{0x0E0A, PropType::Binary};  // PR_SENTMAIL_ENTRYID
inline constexpr PropTag kSentMailStoreId{0x0E0B, PropType::Binary};  // the sent folder's store
inline constexpr PropTag kDLName{0x8053, PropType::Unicode};
// Private: the name of the account a message is sent with.
inline constexpr PropTag kAccountName{0x6720, PropType::Unicode};
// Private, on recipient and member rows: what the row names (0 one-off,
// 1 contact, 2 distribution list) and that item's entry id.
inline constexpr PropTag kRowObjectKind{0x6700, PropType::Long};
inline constexpr PropTag kRowItemEntryId{0x6701, PropType::Unicode};
// Private, on member rows: the contact the member names was deleted, so the
// member's address, type and address entry raise 0x8000FFFF (its name reads).
inline constexpr PropTag kRowDeleted{0x6702, PropType::Boolean};
// Private, on member rows: the member's contact is gone while its entry is
// still there: the entry gives its type and address type, and every other
// read of it raises 0x8000FFFF.
inline constexpr PropTag kRowContactGone{0x6703, PropType::Boolean};
// Private, on member rows: the member's address entry cannot be opened (its
// name reads).
inline constexpr PropTag kRowUnreadable{0x6704, PropType::Boolean};
// Private: the user properties of an item in order, each "name\ttype".
inline constexpr PropTag kUserPropertyDefs{0x6710, PropType::MvUnicode};
// Private: the item is encrypted, so its entry id cannot be read (the
// profile builder's "encrypted").
inline constexpr PropTag kItemEncrypted{0x6740, PropType::Boolean};
// Private: the file name of the .eml written for a sent message.
inline constexpr PropTag kOutgoingFile{0x6730, PropType::Unicode};
// The bits of PR_MESSAGE_FLAGS a message was given through the safe-item
// library (SetMessageFlag), which a later CopyTo onto it keeps.
inline constexpr PropTag kFlagsGiven{0x6741, PropType::Long};

}  // namespace corvane::sim::tags
