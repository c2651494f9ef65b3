// Recipients, Recipient and AddressEntry reached by name, as a late-bound
// caller (an Object variable) reaches them: the same members and results
// as the typed calls.
#include "platform/outlook/recipient.h"

#include "platform/com/name_compare.h"
#include "platform/outlook/address_book.h"
#include "platform/runtime/conversions.h"

namespace corvane::outlook {

using com::CallKind;
using com::NamesEqual;

// Each Invoke here matches the requested name against a short list and answers by calling the
// typed virtual on the same object. Enums are turned into int32_t and objects into com::ObjectPtr
// before they become a Variant. Property puts, calls with an unexpected number of arguments and
// unlisted names drop through to Object::Invoke with the arguments unchanged.
com::Variant AddressEntry::Invoke(std::string_view name, CallKind kind,
                                  std::span<com::Variant> args) {
  if (kind != CallKind::PropertyPut && args.empty()) {
    if (NamesEqual(name, "Name"))
      return Name();
    if (NamesEqual(name, "Address"))
      return Address();
    if (NamesEqual(name, "Type"))
      return Type();
    if (NamesEqual(name, "AddressEntryUserType"))
      return static_cast<int32_t>(AddressEntryUserType());
    if (NamesEqual(name, "GetExchangeUser"))
      return com::ObjectPtr(GetExchangeUser());
  }
  return Object::Invoke(name, kind, args);
}

com::Variant Recipient::Invoke(std::string_view name, CallKind kind, std::span<com::Variant> args) {
  if (kind != CallKind::PropertyPut && args.empty()) {
    if (NamesEqual(name, "Name"))
      return Name();
    if (NamesEqual(name, "Address"))
      return Address();
    if (NamesEqual(name, "Type"))
      return static_cast<int32_t>(Type());
    if (NamesEqual(name, "Resolved"))
      return Resolved();
    // An unresolved recipient has no entry, so the caller then gets a null object pointer as the
    // result.
    if (NamesEqual(name, "AddressEntry"))
      return com::ObjectPtr(AddressEntry());
  }
  return Object::Invoke(name, kind, args);
}

com::Variant Recipients::Invoke(std::string_view name, CallKind kind,
                                std::span<com::Variant> args) {
  if (kind != CallKind::PropertyPut) {
    if (NamesEqual(name, "Count") && args.empty())
      return Count();
    // CLng converts the index, so 2.5 asks for item 2; an argument it cannot convert raises before
    // Item is called.
    if (NamesEqual(name, "Item") && args.size() == 1)
      return com::ObjectPtr(Item(runtime::CLng(args[0])));
  }
  return Object::Invoke(name, kind, args);
}

}  // namespace corvane::outlook
