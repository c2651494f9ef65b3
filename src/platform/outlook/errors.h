// The error numbers Outlook's object model raises (as VB's Err.Number shows
// them) and their texts. Every member that Outlook lets fail throws
// com::ComError with one of these, source "Microsoft Outlook".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/com_error.h"

namespace corvane::outlook {

namespace err {
// An identifier, a name or an index that matches nothing.
inline constexpr int32_t kObjectNotFound = static_cast<int32_t>(0x8004010F);
// A reference to an item (or folder) that was moved or deleted.
inline constexpr int32_t kObjectDeleted = static_cast<int32_t>(0x8004010A);
// A folder name already used by a sibling.
inline constexpr int32_t kCollision = static_cast<int32_t>(0x80040604);
// The folder's access rights refuse the operation.
inline constexpr int32_t kNoAccess = static_cast<int32_t>(0x80070005);
// Generic failure: unresolved recipients, a failed save or move.
inline constexpr int32_t kOperationFailed = static_cast<int32_t>(0x80004005);
// A collection index outside 1..Count.
inline constexpr int32_t kIndexOutOfBounds = static_cast<int32_t>(0x8002000B);
// A store that cannot be opened.
inline constexpr int32_t kStoreUnavailable = static_cast<int32_t>(0x8004011D);
// A member this Outlook does not offer.
inline constexpr int32_t kNotSupported = static_cast<int32_t>(0x80040102);
// A property MAPI computes itself, not to be written now (a message's sent
// state after its first save).
inline constexpr int32_t kComputed = static_cast<int32_t>(0x8004011A);
// An argument Outlook refuses (a bad filter, an unknown folder number).
inline constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057);
}  // namespace err

inline constexpr std::string_view kErrorSource = "Microsoft Outlook";

// Throws ComError(number, description, "Microsoft Outlook").
[[noreturn]] void Raise(int32_t number, std::string description);

// The usual texts.
[[noreturn]] void RaiseNotFound(std::string_view what = {});
[[noreturn]] void RaiseIndexOutOfBounds();
[[noreturn]] void RaiseObjectDeleted();
[[noreturn]] void RaiseTypeMismatch();

}  // namespace corvane::outlook
