// The library's address entries, lists and recipients over Outlook's.
#include "platform/safeitems/address_entry.h"

#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/outlook/application.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/property_accessor.h"
#include "platform/safeitems/fields.h"

namespace corvane::safeitems {

namespace {

using namespace outlook::tags;

// What an entry without a property view of its own answers: the few
// properties every recipient entry has.
com::Variant BasicField(const outlook::AddressEntry& e, outlook::PropTag tag) {
  // Only the property id is looked at, so the type part of the tag does not change the answer.
  switch (tag.id) {
    case PR_DISPLAY_NAME.id:
      return com::Variant(e.Name());
    case PR_EMAIL_ADDRESS.id:
      return com::Variant(e.Address());
    case PR_ADDRTYPE.id:
      return com::Variant(e.Type());
    case PR_SMTP_ADDRESS.id:
      return e.Type() == "SMTP" ? com::Variant(e.Address()) : com::Variant();
    case PR_OBJECT_TYPE.id:
      return com::Variant(e.Type() == "MAPIPDL" ? outlook::MAPI_DISTLIST : outlook::MAPI_MAILUSER);
    default:
      return com::Variant();
  }
}

}  // namespace

// Exchange users and lists are asked first because their Address is not in SMTP form. An entry
// that is neither, and whose type is not exactly "SMTP", gives an empty string.
std::string AddressEntry::SmtpAddress() const {
  if (auto user = entry_->GetExchangeUser())
    return user->PrimarySmtpAddress();
  if (auto list = entry_->GetExchangeDistributionList())
    return list->PrimarySmtpAddress();
  return entry_->Type() == "SMTP" ? entry_->Address() : std::string();
}

// A null from Outlook is passed on as null, not wrapped, so callers must test the result before
// using it.
std::shared_ptr<AddressEntries> AddressEntry::Members() {
  auto members = entry_->Members();
  return members ? std::make_shared<AddressEntries>(members) : nullptr;
}

// The tag is converted first, so a malformed one raises even for an entry known to have basic
// fields only.
com::Variant AddressEntry::Fields(const com::Variant& tag) {
  outlook::PropTag t = FieldTag(tag);
  if (basicFieldsOnly_)
    return BasicField(*entry_, t);
  outlook::PropertyAccessorPtr props;
  // Only fetching the accessor is guarded. "Not supported" means the entry has no property view;
  // other errors, and those of the later read, reach the caller.
  try {
    props = entry_->PropertyAccessor();
  } catch (const com::ComError& e) {
    if (e.Number() != outlook::err::kNotSupported)
      throw;
    // The flag lives in this wrapper, so another wrapper around the same entry has to learn it
    // again.
    basicFieldsOnly_ = true;
    return BasicField(*entry_, t);
  }
  // An absent PR_SMTP_ADDRESS stays Empty here, as the fallback below covers just the name,
  // address and address type; SmtpAddress() looks further.
  com::Variant v = ReadField(*props, t);
  // Every entry has a name, an address and an address type, kept in its
  // properties or not.
  if (v.IsEmpty() && outlook::IsTextType(t.type) &&
      (t.id == PR_DISPLAY_NAME.id || t.id == PR_EMAIL_ADDRESS.id || t.id == PR_ADDRTYPE.id))
    return BasicField(*entry_, t);
  return v;
}

// Unlike an entry, a list has no basic fields to fall back on, so a failure to get its accessor
// goes to the caller.
com::Variant AddressList::Fields(const com::Variant& tag) {
  return ReadField(*list_->PropertyAccessor(), FieldTag(tag));
}

// If the object cannot be bound, the error leaves before the assignment and the earlier session
// stays in use.
void AddressLists::SetMAPIOBJECT(const com::ObjectPtr& mapiObject) {
  session_ = SessionOfMapiObject(mapiObject);
}

// The session is found at first use and then kept until SetMAPIOBJECT replaces it. A failed
// attempt stores nothing, so the next call tries again.
outlook::AddressListsPtr AddressLists::Lists() {
  if (!session_)
    session_ = RunningOutlookSession();
  return session_->AddressLists();
}

int32_t AddressLists::Count() {
  return Lists()->Count();
}

std::shared_ptr<AddressList> AddressLists::Item(int32_t index) {
  return std::make_shared<AddressList>(Lists()->Item(index));
}

std::shared_ptr<AddressList> AddressLists::Item(std::string_view name) {
  return std::make_shared<AddressList>(Lists()->Item(name));
}

// A SafeRecipient wraps either an Outlook recipient or a name with a directory entry, and
// recipient_ being null marks the second form. That form answers with the name it was given, not
// the entry's.
std::string SafeRecipient::Name() const {
  return recipient_ ? recipient_->Name() : name_;
}

// Without a recipient, entry_ is used untested, so the second constructor needs a non-null entry.
std::string SafeRecipient::Address() const {
  return recipient_ ? recipient_->Address() : entry_->Address();
}

// 1 is Outlook's olTo, the fixed type of a recipient built from an entry.
int32_t SafeRecipient::Type() const {
  return recipient_ ? static_cast<int32_t>(recipient_->Type()) : 1;
}

// With no Outlook recipient behind it the new type is dropped, and Type() goes on answering 1.
void SafeRecipient::SetType(int32_t type) {
  if (recipient_)
    recipient_->SetType(static_cast<outlook::OlMailRecipientType>(type));
}

// A recipient built from a directory entry counts as resolved from the start.
bool SafeRecipient::Resolved() const {
  return recipient_ ? recipient_->Resolved() : true;
}

bool SafeRecipient::Resolve() {
  return recipient_ ? recipient_->Resolve() : true;
}

AddressEntryPtr SafeRecipient::AddressEntry() {
  outlook::AddressEntryPtr e = recipient_ ? recipient_->AddressEntry() : entry_;
  // Inside this class AddressEntry names the method, so the wrapper class needs its namespace in
  // front.
  return e ? std::make_shared<safeitems::AddressEntry>(e) : nullptr;
}

void SafeRecipient::Delete() {
  if (recipient_)
    recipient_->Delete();
}

outlook::NameSpacePtr RunningOutlookSession() {
  auto app =
      std::dynamic_pointer_cast<outlook::Application>(com::CreateObject("Outlook.Application"));
  // The cast also gives null when the created object is not an Outlook application.
  if (!app)
    Raise(kNotLoggedOn, "Outlook is not running.");
  return app->Session();
}

// An object of the wrong class fails inside BindMapiObject with kInvalidParameter, while an ended
// session raises kNotLoggedOn here.
outlook::NameSpacePtr SessionOfMapiObject(const com::ObjectPtr& mapiObject) {
  auto session = BindMapiObject(mapiObject)->OutlookSession();
  if (!session)
    Raise(kNotLoggedOn, "The Outlook session has ended.");
  return session;
}

}  // namespace corvane::safeitems
