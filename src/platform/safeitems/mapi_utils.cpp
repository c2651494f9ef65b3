// MAPIUtils: resolution through the address book, look-up by id, one
// property read.
#include "platform/safeitems/mapi_utils.h"

#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/outlook/address_book.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/item.h"
#include "platform/outlook/property_accessor.h"
#include "platform/outlook/recipient.h"
#include "platform/runtime/text.h"
#include "platform/safeitems/fields.h"

namespace corvane::safeitems {

// Finds recipients, messages and single properties through a session that is handed in or, failing
// that, taken from the running Outlook on first use. CreateRecipient needs both the Outlook
// session and the MAPI level, which are fetched on demand and then kept. Binding a new object
// drops the kept MAPI level so that the next look-up binds afresh, and CleanUp empties all three
// members. HrGetOneProp uses none of them, since the object it is given carries its own
// properties.
void MAPIUtils::SetMAPIOBJECT(const com::ObjectPtr& mapiObject) {
  session_ = SessionOfMapiObject(mapiObject);
  token_ = mapiObject;
  mapi_.reset();
}

outlook::NameSpacePtr MAPIUtils::Session() {
  if (!session_)
    session_ = RunningOutlookSession();
  return session_;
}

// A token handed in wins over the running Outlook's. The result is kept until SetMAPIOBJECT or
// CleanUp resets it.
std::shared_ptr<outlook::MapiSession> MAPIUtils::Directory() {
  if (!mapi_)
    mapi_ = BindMapiObject(token_ ? token_ : Session()->MAPIOBJECT());
  return mapi_;
}

SafeRecipientPtr MAPIUtils::CreateRecipient(std::string_view text, bool /*showDialog*/) {
  auto ns = Session();
  std::string t = runtime::Trim(text);
  if (t.empty())
    Raise(kInvalidParameter, "The recipient text is empty.");
  // The directory goes first; its entry gives the recipient its name in place of the typed text.
  if (auto entry = Directory()->DirectoryEntryOfAddress(t))
    return std::make_shared<SafeRecipient>(entry->Name(), entry);
  auto recipient = ns->CreateRecipient(t);
  if (!recipient->Resolve())
    Raise(kNotFound, "The name \"" + t + "\" could not be resolved.");
  return std::make_shared<SafeRecipient>(recipient);
}

RDOMailPtr MAPIUtils::GetItemFromID(std::string_view entryId,
                                    std::optional<std::string_view> storeId) {
  // This binds anew on each call and leaves mapi_ as it is.
  auto token = token_ ? token_ : Session()->MAPIOBJECT();
  return std::make_shared<RDOMail>(BindMapiObject(token)->OpenMessage(entryId, storeId));
}

com::Variant MAPIUtils::HrGetOneProp(const com::ObjectPtr& given, const com::Variant& tag) {
  // An object of another apartment is read where it lives.
  const com::ObjectPtr object = com::ObjectBehind(given);
  RequireItem(object);
  com::Variant v;
  if (auto mail = std::dynamic_pointer_cast<RDOMail>(object))
    v = mail->Fields(tag);
  else if (auto folder = std::dynamic_pointer_cast<RDOFolder>(object))
    v = folder->Fields(tag);
  else if (auto entry = std::dynamic_pointer_cast<AddressEntry>(object))
    v = entry->Fields(tag);
  else if (auto item = std::dynamic_pointer_cast<outlook::OutlookItem>(object))
    v = ReadField(*item->PropertyAccessor(), FieldTag(tag));
  else if (auto of = std::dynamic_pointer_cast<outlook::Folder>(object))
    v = ReadField(*of->PropertyAccessor(), FieldTag(tag));
  else if (auto oe = std::dynamic_pointer_cast<outlook::AddressEntry>(object))
    v = AddressEntry(oe).Fields(tag);
  else
    Raise(kInvalidParameter, "The object has no MAPI properties.");
  // ReadField gives Empty for an absent property; here that becomes an error, so a caller can tell
  // it from a value.
  if (v.IsEmpty())
    Raise(kNotFound, "The property " + FieldTag(tag).ToString() + " is not found.");
  return v;
}

void MAPIUtils::CleanUp() {
  session_.reset();
  token_.reset();
  mapi_.reset();
}

}  // namespace corvane::safeitems
