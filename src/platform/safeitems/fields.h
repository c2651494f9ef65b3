// Fields: the safe-item library's access to an object's MAPI properties by
// tag. The tag is a number (0x39FE001E) or VB's hex literal as text
// ("&H39FE001E"); a decimal text is taken as a number too. A property the
// object lacks reads Empty, not an error; assigning Empty deletes the
// property (nothing to do when it is already absent). Any other failure of
// a read (a deleted entry, an unreadable property) is raised as it comes.
//
// Also the library's error texts and the binding of a MAPIOBJECT.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/outlook/fwd.h"
#include "platform/outlook/mapi_session.h"
#include "platform/outlook/proptag.h"

namespace corvane::safeitems {

inline constexpr const char* kErrorSource = "Redemption";
// MAPI_E_NOT_FOUND, MAPI_E_INVALID_PARAMETER, MAPI_E_NOT_INITIALIZED.
inline constexpr int32_t kNotFound = static_cast<int32_t>(0x8004010F);
inline constexpr int32_t kInvalidParameter = static_cast<int32_t>(0x80070057);
inline constexpr int32_t kNotLoggedOn = static_cast<int32_t>(0x80040605);

[[noreturn]] void Raise(int32_t number, std::string description);

// The tag a Fields argument names; a text that is no number, or a value
// that is neither, raises 13 (type mismatch).
outlook::PropTag FieldTag(const com::Variant& tag);

com::Variant ReadField(outlook::PropertyAccessor& props, outlook::PropTag tag);
void WriteField(outlook::PropertyAccessor& props, outlook::PropTag tag, const com::Variant& value);

// The MAPI session a MAPIOBJECT names; raises when it names none.
std::shared_ptr<outlook::MapiSession> BindMapiObject(const com::ObjectPtr& mapiObject);

// Raises kObjectRequired (424) when an Item was not set.
void RequireItem(const com::ObjectPtr& item);

}  // namespace corvane::safeitems
