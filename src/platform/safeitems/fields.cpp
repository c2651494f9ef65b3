// Property tags of Fields, reads that answer Empty, writes of Empty that
// delete, and the binding of a MAPIOBJECT.
#include "platform/safeitems/fields.h"

#include <cctype>

#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/property_accessor.h"
#include "platform/runtime/conversions.h"

namespace corvane::safeitems {

// This always throws, and callers count on it: they use the pointer they have just tested without
// returning first.
void Raise(int32_t number, std::string description) {
  throw com::ComError(number, std::move(description), kErrorSource);
}

namespace {

// Being noreturn, it can stand as the last statement of FieldTag, which returns no value there.
[[noreturn]] void BadTag() {
  throw com::ComError(com::err::kTypeMismatch, "Type mismatch", kErrorSource);
}

// Reads an unsigned tag, in hexadecimal after &H or 0x and otherwise in decimal. Blanks are
// dropped wherever they stand, so "&H3001 001F" gives 0x3001001F; a sign or a trailing & raises a
// type mismatch.
uint32_t TagOfText(const std::string& text) {
  std::string t;
  for (char c : text)
    if (c != ' ')
      t += c;
  int base = 10;
  size_t start = 0;
  // A bare "&H" is too short to count as a prefix; it is read as decimal and fails at the "&".
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h')) {
    base = 16;
    start = 2;
  } else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    start = 2;
  }
  // Only a text that is empty or all blanks gets here with no digits.
  if (start >= t.size())
    BadTag();
  uint64_t v = 0;
  for (size_t i = start; i < t.size(); ++i) {
    // toupper is undefined for negative values, which a plain char above 0x7F may have, so the
    // byte is made unsigned first.
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
    int d =
        c >= '0' && c <= '9' ? c - '0' : (base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1);
    if (d < 0)
      BadTag();
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    // Checking after each digit keeps v within 32 bits, so the next multiplication cannot overflow
    // 64 bits however long the text is.
    if (v > 0xFFFFFFFFull)
      BadTag();
  }
  return static_cast<uint32_t>(v);
}

}  // namespace

outlook::PropTag FieldTag(const com::Variant& tag) {
  if (const auto* s = tag.Get<std::string>())
    return outlook::PropTag(TagOfText(*s));
  // VB holds a tag from &H80000000 up as a negative Long; the cast keeps its bits, so -1 becomes
  // 0xFFFFFFFF.
  if (const auto* l = tag.Get<int32_t>())
    return outlook::PropTag(static_cast<uint32_t>(*l));
  // Going through uint16_t stops the sign from spreading into the upper half: -1 gives 0xFFFF, not
  // 0xFFFFFFFF.
  if (const auto* i = tag.Get<int16_t>())
    return outlook::PropTag(static_cast<uint32_t>(static_cast<uint16_t>(*i)));
  if (const auto* b = tag.Get<uint8_t>())
    return outlook::PropTag(static_cast<uint32_t>(*b));
  if (const auto* d = tag.Get<double>()) {
    // Both the signed and the unsigned 32-bit range are accepted, whole numbers only. The range is
    // tested first because converting a double too large for int64_t is undefined.
    if (*d < -2147483648.0 || *d > 4294967295.0 ||
        *d != static_cast<double>(static_cast<int64_t>(*d)))
      BadTag();
    // A negative double cannot be converted straight to uint32_t, so it passes through int64_t:
    // -1.0 and 4294967295.0 give the same tag.
    return outlook::PropTag(static_cast<uint32_t>(static_cast<int64_t>(*d)));
  }
  BadTag();
}

com::Variant ReadField(outlook::PropertyAccessor& props, outlook::PropTag tag) {
  // An absent field is Empty, found without an exception.
  if (auto v = props.TryGetProperty(tag))
    return std::move(*v);
  // Asked as text, a property kept with another type (a birthday as a
  // date) reads as its text.
  if (!outlook::IsTextType(tag.type))
    return com::Variant();
  // The second try leaves the type open and takes the value as it is stored. Arrays and objects
  // have no single text, so they read as Empty.
  auto v = props.TryGetProperty(tag.WithType(outlook::PropType::Unspecified));
  if (!v || v->IsArray() || v->IsObject())
    return com::Variant();
  return com::Variant(runtime::CStr(*v));
}

// Deleting a property that is not there counts as done, so Empty may be written repeatedly. Other
// delete errors are passed on.
void WriteField(outlook::PropertyAccessor& props, outlook::PropTag tag, const com::Variant& value) {
  if (value.IsEmpty()) {
    try {
      props.DeleteProperty(tag);
    } catch (const com::ComError& e) {
      if (e.Number() != outlook::err::kObjectNotFound)
        throw;
    }
    return;
  }
  props.SetProperty(tag, value);
}

std::shared_ptr<outlook::MapiSession> BindMapiObject(const com::ObjectPtr& mapiObject) {
  // Handed over from another apartment, it is the session object behind it.
  auto token = std::dynamic_pointer_cast<outlook::MapiObject>(com::ObjectBehind(mapiObject));
  // The cast yields null for an object of another class, which must be stopped before token is
  // used.
  if (!token)
    Raise(kInvalidParameter, "MAPIOBJECT must be the MAPIOBJECT of an Outlook session.");
  return token->OpenMapiSession();
}

// Tests for a missing object only; its class is not looked at.
void RequireItem(const com::ObjectPtr& item) {
  if (!item)
    throw com::ComError(com::err::kObjectRequired, "Object required", kErrorSource);
}

}  // namespace corvane::safeitems
