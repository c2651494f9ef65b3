// The safe items over Outlook's items.
#include "platform/safeitems/safe_items.h"

#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/property_accessor.h"
#include "platform/outlook/recipient.h"
#include "platform/safeitems/fields.h"

namespace corvane::safeitems {

namespace {

// Puts wrappers over several kinds of Outlook item. SetItem asks the subclass's Accepts whether an
// object is of its kind and stores it; later calls reach it through Outlook(), which first
// requires that an item is set. No item state is cached here, so reads and writes go straight to
// the wrapped item. Subclasses that need a derived type cast the result of Outlook(), relying on
// what Accepts let in.
[[noreturn]] void WrongItem() {
  throw com::ComError(com::err::kTypeMismatch, "Type mismatch", kErrorSource);
}

}  // namespace

void SafeItem::SetItem(const com::ObjectPtr& item) {
  if (!item) {
    // Both pointers are cleared together and set together: Outlook() tests item_ but dereferences
    // item_ptr_, so the two must not drift apart.
    item_.reset();
    item_ptr_.reset();
    return;
  }
  // An item handed over from another apartment is read where it lives: the
  // library works on the message itself, not on the caller's proxy.
  const com::ObjectPtr target = com::ObjectBehind(item);
  auto outlookItem = std::dynamic_pointer_cast<outlook::OutlookItem>(target);
  // Both tests run before either member is assigned, so a rejected object leaves the previously
  // wrapped item in place.
  if (!outlookItem || !Accepts(outlookItem))
    WrongItem();
  item_ = target;
  item_ptr_ = std::move(outlookItem);
}

outlook::OutlookItem& SafeItem::Outlook() const {
  RequireItem(item_);
  return *item_ptr_;
}

com::Variant SafeItem::Fields(const com::Variant& tag) {
  return ReadField(*Outlook().PropertyAccessor(), FieldTag(tag));
}

void SafeItem::SetFields(const com::Variant& tag, const com::Variant& value) {
  WriteField(*Outlook().PropertyAccessor(), FieldTag(tag), value);
}

int32_t SafeItem::GetIDsFromNames(std::string_view propertySet, const com::Variant& nameOrId) {
  auto set = com::GUID::Parse(propertySet);
  if (!set)
    Raise(kInvalidParameter, "\"" + std::string(propertySet) + "\" is not a property set id.");
  auto ns = Outlook().Session();
  if (!ns)
    Raise(kNotLoggedOn, "The item belongs to no session.");
  // The store is taken from the parent folder; when the parent is not a folder, storeId stays
  // empty and is passed on as it is.
  std::string storeId;
  if (auto folder = std::dynamic_pointer_cast<outlook::Folder>(Outlook().Parent()))
    storeId = folder->StoreID();
  auto mapi = BindMapiObject(ns->MAPIOBJECT());
  uint16_t id = 0;
  // Text selects the property by name, with -1 as the id; other values go through FieldTag and are
  // passed as a number with an empty name. Text such as "&H8233" is therefore looked up as a name
  // here, unlike in Fields.
  if (const auto* name = nameOrId.Get<std::string>())
    id = mapi->IdFromName(storeId, *set, *name, -1, true);
  else
    id =
        mapi->IdFromName(storeId, *set, "", static_cast<int32_t>(FieldTag(nameOrId).Value()), true);
  // The low 16 bits stay zero for the type: id 0x8005 gives 0x80050000, which is negative as an
  // int32_t. Widening to uint32_t first keeps the shift out of signed int, to which a uint16_t
  // would otherwise promote.
  return static_cast<int32_t>(uint32_t{id} << 16);
}

std::string SafeItem::Subject() {
  return Outlook().Subject();
}

void SafeItem::SetSubject(std::string_view subject) {
  Outlook().SetSubject(subject);
}

std::string SafeItem::EntryID() {
  return Outlook().EntryID();
}

std::string SafeItem::Body() {
  return Outlook().Body();
}

void SafeItem::SetBody(std::string_view body) {
  Outlook().SetBody(body);
}

void SafeItem::Save() {
  Outlook().Save();
}

AddressEntryPtr SafeItem::Sender() {
  outlook::AddressEntryPtr entry = Outlook().Sender();
  // An item without a sender gives nullptr, not a wrapper around nothing, so callers must test the
  // result before using it.
  return entry ? std::make_shared<AddressEntry>(std::move(entry)) : nullptr;
}

bool SafeMailItem::Accepts(const outlook::OutlookItemPtr& item) const {
  return std::dynamic_pointer_cast<outlook::MailItem>(item) != nullptr ||
         std::dynamic_pointer_cast<outlook::PostItem>(item) != nullptr ||
         std::dynamic_pointer_cast<outlook::ReportItem>(item) != nullptr;
}

// Accepts also admits posts and reports, so this cast can fail on an item that was properly set.
// Members that go through Mail() then raise a type mismatch, while inherited ones such as Subject
// need no cast.
outlook::MailItem& SafeMailItem::Mail() const {
  auto* mail = dynamic_cast<outlook::MailItem*>(&Outlook());
  if (!mail)
    WrongItem();
  return *mail;
}

std::string SafeMailItem::To() {
  if (auto* mail = dynamic_cast<outlook::MailItem*>(&Outlook()))
    return mail->To();
  // A post's or a report's To line: the names of its To recipients.
  std::string line;
  outlook::RecipientsPtr recipients = Outlook().Recipients();
  const int32_t count = recipients->Count();
  for (int32_t i = 1; i <= count; ++i) {
    outlook::RecipientPtr r = recipients->Item(i);
    if (r->Type() != outlook::OlMailRecipientType::olTo)
      continue;
    if (!line.empty())
      line += "; ";
    line += r->Name();
  }
  return line;
}

com::ObjectPtr SafeMailItem::Move(const outlook::FolderPtr& destination) {
  if (!destination)
    throw com::ComError(com::err::kObjectRequired, "Object required", kErrorSource);
  outlook::OutlookItemPtr moved = Mail().Move(destination);
  // Later calls must reach the moved item, so the wrapper is pointed at it before returning. Going
  // through SetItem repeats the kind check, and a null result would leave the wrapper without an
  // item.
  SetItem(moved);
  return moved;
}

bool SafePostItem::Accepts(const outlook::OutlookItemPtr& item) const {
  return std::dynamic_pointer_cast<outlook::PostItem>(item) != nullptr;
}

std::string SafePostItem::HTMLBody() {
  // The reference cast holds as long as Accepts admits only PostItem; if Accepts were widened,
  // this would throw std::bad_cast instead of a ComError.
  return dynamic_cast<outlook::PostItem&>(Outlook()).HTMLBody();
}

void SafePostItem::Post() {
  dynamic_cast<outlook::PostItem&>(Outlook()).Post();
}

bool SafeReportItem::Accepts(const outlook::OutlookItemPtr& item) const {
  return std::dynamic_pointer_cast<outlook::ReportItem>(item) != nullptr;
}

bool SafeContactItem::Accepts(const outlook::OutlookItemPtr& item) const {
  return std::dynamic_pointer_cast<outlook::ContactItem>(item) != nullptr;
}

com::Variant SafeContactItem::Property(std::string_view name) {
  return Outlook().ItemProperty(name);
}

std::string SafeContactItem::Email1Address() {
  return dynamic_cast<outlook::ContactItem&>(Outlook()).Email1Address();
}

std::string SafeContactItem::Categories() {
  return Outlook().Categories();
}

void SafeContactItem::SetCategories(std::string_view categories) {
  Outlook().SetCategories(categories);
}

bool SafeDistList::Accepts(const outlook::OutlookItemPtr& item) const {
  return std::dynamic_pointer_cast<outlook::DistListItem>(item) != nullptr;
}

outlook::DistListItem& SafeDistList::List() const {
  // Relies on Accepts admitting nothing but DistListItem, as the member calls below have no check
  // of their own.
  return dynamic_cast<outlook::DistListItem&>(Outlook());
}

int32_t SafeDistList::MemberCount() {
  return List().MemberCount();
}

SafeRecipientPtr SafeDistList::GetMember(int32_t index) {
  return std::make_shared<SafeRecipient>(List().GetMember(index));
}

}  // namespace corvane::safeitems
