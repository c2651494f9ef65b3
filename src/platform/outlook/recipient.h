// Recipients, Recipient and AddressEntry.
//
// Add(text) appends one unresolved recipient of type To at the end; a text of
// the form "Name <address>" gives that name and address. Resolve: an address
// or "Name <address>" becomes a one-off; a name that matches exactly one
// contact or list resolves to it; anything else stays unresolved.
//
// AddressEntry: an entry of the address book or a one-off. The address book
// (address_book.h) gives the Exchange views and the members; an entry of no
// address book (a one-off) answers olUser, has no Exchange view and no
// members, and its PropertyAccessor raises.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/outlook/address_types.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/fwd.h"

namespace corvane::outlook {

class AddressEntry : public com::Object {
 public:
  std::string TypeName() const override { return "AddressEntry"; }
  OlObjectClass Class() const { return OlObjectClass::olAddressEntry; }
  // By name: Name, Address, Type, AddressEntryUserType, GetExchangeUser.
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  virtual std::string Name() const = 0;
  virtual std::string Address() const = 0;
  virtual std::string Type() const = 0;  // "SMTP", "EX", "MAPIPDL"
  virtual OlAddressEntryUserType AddressEntryUserType() const = 0;
  virtual std::string ID() const = 0;  // hex entry id

  virtual OlDisplayType DisplayType() const;
  // The Exchange view of an Exchange user or list; nullptr for any other.
  virtual ExchangeUserPtr GetExchangeUser();
  virtual ExchangeDistributionListPtr GetExchangeDistributionList();
  // The members of a list; nullptr for an entry that is no list.
  virtual AddressEntriesPtr Members();
  virtual PropertyAccessorPtr PropertyAccessor();
};

class Recipient : public com::Object {
 public:
  std::string TypeName() const override { return "Recipient"; }
  OlObjectClass Class() const { return OlObjectClass::olRecipient; }
  // By name: Name, Address, Type, Resolved, AddressEntry.
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  virtual std::string Name() const = 0;
  virtual std::string Address() const = 0;
  virtual OlMailRecipientType Type() const = 0;
  virtual void SetType(OlMailRecipientType type) = 0;
  virtual bool Resolved() const = 0;
  virtual bool Resolve() = 0;
  virtual int32_t Index() const = 0;           // 1-based position in its collection
  virtual AddressEntryPtr AddressEntry() = 0;  // nullptr while unresolved
  virtual void Delete() = 0;
};

class Recipients : public com::Object {
 public:
  std::string TypeName() const override { return "Recipients"; }
  // By name: Count and Item.
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  virtual int32_t Count() = 0;
  virtual RecipientPtr Item(int32_t index) = 0;  // 1-based
  virtual RecipientPtr Add(std::string_view name) = 0;
  virtual void Remove(int32_t index) = 0;
  // Resolves every recipient; true when all resolved.
  virtual bool ResolveAll() = 0;
};

}  // namespace corvane::outlook
