// The safe-item library's address book: AddressEntry (Name, Address, Type,
// SmtpAddress, DisplayType, Members, Fields), AddressEntries, AddressList
// and AddressLists, and SafeRecipient/SafeRecipients, the recipients of a
// safe item, whose AddressEntry is the library's entry.
//
// Every entry reads the Outlook session's address book, so the library and
// Outlook's object model agree on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/outlook/address_book.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/recipient.h"

namespace corvane::safeitems {

class AddressEntries;

class AddressEntry : public com::Object {
 public:
  explicit AddressEntry(outlook::AddressEntryPtr entry) : entry_(std::move(entry)) {}
  std::string TypeName() const override { return "AddressEntry"; }

  std::string Name() const { return entry_->Name(); }
  std::string Address() const { return entry_->Address(); }
  // "EX", "SMTP", "MAPIPDL" (compared as they are: upper case).
  std::string Type() const { return entry_->Type(); }
  // The SMTP address: an Exchange entry's primary address, else Address.
  std::string SmtpAddress() const;
  int32_t DisplayType() const { return static_cast<int32_t>(entry_->DisplayType()); }
  // The members of a list; Nothing for an entry that is no list.
  std::shared_ptr<AddressEntries> Members();
  // A property the entry lacks reads Empty.
  com::Variant Fields(const com::Variant& tag);
  const outlook::AddressEntryPtr& OutlookEntry() const { return entry_; }

 private:
  outlook::AddressEntryPtr entry_;
  // The entry has no property view of its own (a one-off): learnt at the
  // first read, so later reads answer at once.
  bool basicFieldsOnly_ = false;
};
using AddressEntryPtr = std::shared_ptr<AddressEntry>;

class AddressEntries : public com::Object {
 public:
  explicit AddressEntries(outlook::AddressEntriesPtr entries) : entries_(std::move(entries)) {}
  std::string TypeName() const override { return "AddressEntries"; }
  int32_t Count() { return entries_->Count(); }
  AddressEntryPtr Item(int32_t index) {
    return std::make_shared<AddressEntry>(entries_->Item(index));
  }

 private:
  outlook::AddressEntriesPtr entries_;
};

class AddressList : public com::Object {
 public:
  explicit AddressList(outlook::AddressListPtr list) : list_(std::move(list)) {}
  std::string TypeName() const override { return "AddressList"; }
  std::string Name() const { return list_->Name(); }
  std::shared_ptr<safeitems::AddressEntries> AddressEntries() {
    return std::make_shared<safeitems::AddressEntries>(list_->AddressEntries());
  }
  // PR_DISPLAY_TYPE (0x39000003) is DT_GLOBAL (0x20000) for the Global Address List.
  com::Variant Fields(const com::Variant& tag);

 private:
  outlook::AddressListPtr list_;
};

// crvRedemption.AddressLists: the address lists of the bound session (or of
// the running Outlook's session when none was bound).
class AddressLists : public com::Object {
 public:
  std::string TypeName() const override { return "AddressLists"; }
  void SetMAPIOBJECT(const com::ObjectPtr& mapiObject);
  int32_t Count();
  std::shared_ptr<AddressList> Item(int32_t index);
  std::shared_ptr<AddressList> Item(std::string_view name);

 private:
  outlook::AddressListsPtr Lists();
  outlook::NameSpacePtr session_;
};

class SafeRecipient : public com::Object {
 public:
  explicit SafeRecipient(outlook::RecipientPtr recipient) : recipient_(std::move(recipient)) {}
  // A recipient resolved to a directory entry (MAPIUtils.CreateRecipient).
  SafeRecipient(std::string name, outlook::AddressEntryPtr entry)
      : name_(std::move(name)), entry_(std::move(entry)) {}
  std::string TypeName() const override { return "SafeRecipient"; }

  std::string Name() const;
  std::string Address() const;
  int32_t Type() const;
  void SetType(int32_t type);
  bool Resolved() const;
  bool Resolve();
  // Nothing while unresolved.
  AddressEntryPtr AddressEntry();
  void Delete();
  const outlook::RecipientPtr& OutlookRecipient() const { return recipient_; }

 private:
  outlook::RecipientPtr recipient_;
  std::string name_;
  outlook::AddressEntryPtr entry_;
};
using SafeRecipientPtr = std::shared_ptr<SafeRecipient>;

class SafeRecipients : public com::Object {
 public:
  explicit SafeRecipients(outlook::RecipientsPtr recipients) : recipients_(std::move(recipients)) {}
  std::string TypeName() const override { return "SafeRecipients"; }
  int32_t Count() { return recipients_->Count(); }
  SafeRecipientPtr Item(int32_t index) {
    return std::make_shared<SafeRecipient>(recipients_->Item(index));
  }
  SafeRecipientPtr Add(std::string_view name) {
    return std::make_shared<SafeRecipient>(recipients_->Add(name));
  }
  void Remove(int32_t index) { recipients_->Remove(index); }
  bool ResolveAll() { return recipients_->ResolveAll(); }

 private:
  outlook::RecipientsPtr recipients_;
};

// The session of the running Outlook (CreateObject("Outlook.Application")).
outlook::NameSpacePtr RunningOutlookSession();
// The session a MAPIOBJECT is the token of.
outlook::NameSpacePtr SessionOfMapiObject(const com::ObjectPtr& mapiObject);

}  // namespace corvane::safeitems
