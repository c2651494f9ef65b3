// RDOSession and its stores, folders, messages and accounts.
#include "platform/safeitems/rdo_session.h"

#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"
#include "platform/outlook/application.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/items.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/property_accessor.h"
#include "platform/outlook/recipient.h"
#include "platform/outlook/store.h"
#include "platform/safeitems/fields.h"

namespace corvane::safeitems {

namespace {

using namespace outlook::tags;

// Serves stores, folders, messages and accounts from one bound session. Logon or SetMAPIOBJECT
// must bind it first, because the session's look-ups go through Mapi() or OutlookSession(), which
// raise until then. The objects handed out hold shared references of their own to what they need.
// A message is backed either by a MAPI message or by an Outlook item: property reads and writes
// take one path through a common accessor, while sending, saving, deleting and the account depend
// on which of the two is set.
[[noreturn]] void NotLoggedOn() {
  Raise(kNotLoggedOn, "The session is not logged on.");
}

}  // namespace

// ---- RDOFolder ----------------------------------------------------------------

com::Variant RDOFolder::Fields(const com::Variant& tag) {
  return ReadField(*folder_->PropertyAccessor(), FieldTag(tag));
}

void RDOFolder::SetFields(const com::Variant& tag, const com::Variant& value) {
  WriteField(*folder_->PropertyAccessor(), FieldTag(tag), value);
}

// A folder made without the MAPI session still reads its names and properties, but its messages
// need that session: Add creates them through it. Checking here keeps a null session out of the
// RDOItems.
std::shared_ptr<RDOItems> RDOFolder::Items() {
  if (!mapi_)
    Raise(kNotLoggedOn, "The folder was not opened through a logged-on session.");
  return std::make_shared<RDOItems>(folder_, mapi_);
}

// Counted through Outlook's folder on each call; nothing is kept here.
int32_t RDOItems::Count() {
  return folder_->Items()->Count();
}

RDOMailPtr RDOItems::Add(std::string_view messageClass) {
  // The new message is tied to its folder by the folder and store ids, not by the Outlook folder
  // object.
  return std::make_shared<RDOMail>(
      mapi_->NewMessage(folder_->EntryID(), folder_->StoreID(), messageClass));
}

// ---- RDOMail ------------------------------------------------------------------

RDOMail::RDOMail(std::unique_ptr<outlook::MapiMessage> message)
    : message_(std::move(message)), props_(message_->Props()) {}

// props_ must be declared after message_ and item_ in the class: members are set up in declaration
// order, and both constructors read props_ from the pointer just moved in. The parameter is
// already empty by then.
RDOMail::RDOMail(outlook::OutlookItemPtr item)
    : item_(std::move(item)), props_(item_->PropertyAccessor()) {}

std::string RDOMail::EntryID() const {
  return message_ ? message_->EntryID() : item_->EntryID();
}

// An absent property, or one that holds something other than text, gives an empty string. Any
// other failure of the read still raises.
std::string RDOMail::Text(outlook::PropTag tag) {
  com::Variant v = ReadField(*props_, tag);
  const auto* s = v.Get<std::string>();
  return s ? *s : std::string();
}

std::string RDOMail::MessageClass() {
  return Text(PR_MESSAGE_CLASS);
}

std::string RDOMail::Subject() {
  return Text(PR_SUBJECT);
}

void RDOMail::SetSubject(std::string_view subject) {
  WriteField(*props_, PR_SUBJECT, com::Variant(subject));
}

std::string RDOMail::Body() {
  return Text(PR_BODY);
}

void RDOMail::SetBody(std::string_view body) {
  WriteField(*props_, PR_BODY, com::Variant(body));
}

com::Variant RDOMail::Fields(const com::Variant& tag) {
  return ReadField(*props_, FieldTag(tag));
}

void RDOMail::SetFields(const com::Variant& tag, const com::Variant& value) {
  WriteField(*props_, FieldTag(tag), value);
}

// An Outlook item that is not a mail item counts as having no recipients instead of raising.
int32_t RDOMail::RecipientCount() {
  if (message_)
    return message_->RecipientCount();
  auto mail = std::dynamic_pointer_cast<outlook::MailItem>(item_);
  return mail ? mail->Recipients()->Count() : 0;
}

// Only a MAPI message gives access to recipient properties. One backed by an Outlook item raises
// whatever the index, even when RecipientCount is above 0.
com::Variant RDOMail::RecipientFields(int32_t index, const com::Variant& tag) {
  if (message_)
    return ReadField(*message_->RecipientProps(index), FieldTag(tag));
  Raise(kNotFound, "The message has no recipient table to read.");
}

std::shared_ptr<RDOAccount> RDOMail::Account() {
  outlook::AccountPtr account;
  if (message_) {
    account = message_->Account();
  } else if (auto mail = std::dynamic_pointer_cast<outlook::MailItem>(item_)) {
    account = mail->SendUsingAccount();
  }
  return account ? std::make_shared<RDOAccount>(std::move(account)) : nullptr;
}

// A null account is passed on as null, which is how the choice is cleared. An item that is not a
// mail item raises here, whereas Account() just returns nullptr for it.
void RDOMail::SetAccount(const std::shared_ptr<RDOAccount>& account) {
  outlook::AccountPtr chosen = account ? account->OutlookAccount() : nullptr;
  if (message_) {
    message_->SetAccount(chosen);
    return;
  }
  auto mail = std::dynamic_pointer_cast<outlook::MailItem>(item_);
  if (!mail)
    Raise(com::err::kMethodNotSupported, "Object doesn't support this property or method");
  mail->SetSendUsingAccount(chosen);
}

com::Date RDOMail::DeferredDeliveryTime() {
  com::Variant v = ReadField(*props_, PR_DEFERRED_DELIVERY_TIME);
  const auto* d = v.Get<com::Date>();
  return d ? *d : outlook::kNoDate;
}

// The "no date" value is turned into Empty so that WriteField deletes the property; otherwise the
// year 4501 would be stored as a real delivery time.
void RDOMail::SetDeferredDeliveryTime(com::Date when) {
  WriteField(*props_, PR_DEFERRED_DELIVERY_TIME,
             outlook::IsNoDate(when) ? com::Variant() : com::Variant(when));
}

void RDOMail::Send() {
  if (message_) {
    message_->Submit();
    return;
  }
  auto mail = std::dynamic_pointer_cast<outlook::MailItem>(item_);
  if (!mail)
    Raise(com::err::kMethodNotSupported, "Object doesn't support this property or method");
  mail->Send();
}

void RDOMail::Save() {
  if (message_)
    message_->SaveChanges();
  else
    item_->Save();
}

// A MAPI message is deleted directly. An item-backed one is accepted only while its entry id is
// empty, that is, before it has been saved to a store.
void RDOMail::Delete() {
  if (message_) {
    message_->Delete();
    return;
  }
  // A message read from a file lives in no store until it is saved; once
  // saved, Outlook's own Delete would only move it to Deleted Items.
  if (!item_->EntryID().empty())
    Raise(outlook::err::kNotSupported,
          "A message read from a file cannot be deleted from its store.");
  item_->Delete();
}

com::Variant RDOMail::Invoke(std::string_view name, com::CallKind kind,
                             std::span<com::Variant> args) {
  // Delete is answered here and its arguments are ignored; other names go to the base class.
  if (com::NamesEqual(name, "Delete")) {
    Delete();
    return {};
  }
  return Object::Invoke(name, kind, args);
}

// The gate for what only a MAPI message can do: setting the sent and read flags and copying. An
// item-backed message raises 438 here.
outlook::MapiMessage& RDOMail::Message() {
  if (!message_)
    Raise(com::err::kMethodNotSupported, "Object doesn't support this property or method");
  return *message_;
}

// Missing flags read as 0, which makes both Sent() and UnRead() true.
int32_t RDOMail::Flags() {
  com::Variant v = ReadField(*props_, PR_MESSAGE_FLAGS);
  const auto* n = v.Get<int32_t>();
  return n ? *n : 0;
}

bool RDOMail::Sent() {
  // The bit means the opposite of the property. With MAPI's values, read 1 and unsent 8, flags of
  // 9 are a read draft: Sent() is false and UnRead() is false.
  return (Flags() & outlook::msgflag::kUnsent) == 0;
}

void RDOMail::SetSent(bool sent) {
  // Negated because setting the sent state means clearing the unsent bit.
  Message().SetMessageFlag(outlook::msgflag::kUnsent, !sent);
}

bool RDOMail::UnRead() {
  return (Flags() & outlook::msgflag::kRead) == 0;
}

void RDOMail::SetUnRead(bool unread) {
  Message().SetMessageFlag(outlook::msgflag::kRead, !unread);
}

com::Date RDOMail::Time(outlook::PropTag tag) {
  com::Variant v = ReadField(*props_, tag);
  const auto* d = v.Get<com::Date>();
  return d ? *d : outlook::kNoDate;
}

// As with the deferred delivery time, kNoDate deletes the property, so Time() then gives kNoDate
// back.
void RDOMail::SetTime(outlook::PropTag tag, com::Date when) {
  WriteField(*props_, tag, outlook::IsNoDate(when) ? com::Variant() : com::Variant(when));
}

com::Date RDOMail::SentOn() {
  return Time(PR_CLIENT_SUBMIT_TIME);
}
void RDOMail::SetSentOn(com::Date when) {
  SetTime(PR_CLIENT_SUBMIT_TIME, when);
}
com::Date RDOMail::ReceivedTime() {
  return Time(PR_MESSAGE_DELIVERY_TIME);
}
void RDOMail::SetReceivedTime(com::Date when) {
  SetTime(PR_MESSAGE_DELIVERY_TIME, when);
}

// Both sides must be MAPI messages; if either is not, this raises before anything is copied.
void RDOMail::CopyTo(RDOMail& target) {
  Message().CopyTo(target.Message());
}

// ---- RDOStore -----------------------------------------------------------------

TxStoreKind RDOStore::StoreKind() const {
  // Tested first, so the Exchange type is not looked at for personal folders. They are reported as
  // Unicode without a look at the file's format; skPstAnsi is not returned.
  if (info_.personalFolders)
    return TxStoreKind::skPstUnicode;
  switch (info_.exchangeStoreType) {
    case outlook::OlExchangeStoreType::olPrimaryExchangeMailbox:
      return TxStoreKind::skPrimaryExchangeMailbox;
    case outlook::OlExchangeStoreType::olExchangeMailbox:
    // A further mailbox counts as a delegate one, like any Exchange mailbox that is not the
    // primary.
    case outlook::OlExchangeStoreType::olExchangeAdditionalMailbox:
      return TxStoreKind::skDelegateExchangeMailbox;
    case outlook::OlExchangeStoreType::olExchangePublicFolder:
      return TxStoreKind::skPublicFolders;
    default:
      return TxStoreKind::skUnknown;
  }
}

std::string RDOStore::PstPath() const {
  if (!info_.personalFolders)
    throw com::ComError(com::err::kMethodNotSupported,
                        "Object doesn't support this property or method", kErrorSource);
  return info_.filePath;
}

// The store's own entry id goes along so that the root is looked for in this store. The folder is
// made without a MAPI session, so its Items() raises.
RDOFolderPtr RDOStore::IPMRootFolder() {
  if (!info_.available)
    outlook::Raise(outlook::err::kStoreUnavailable,
                   "The store \"" + info_.displayName + "\" cannot be opened.");
  return std::make_shared<RDOFolder>(
      session_->GetFolderFromID(info_.ipmRootFolderId, std::string_view(info_.entryId)));
}

RDOStorePtr RDOStores::Item(int32_t index) {
  // Callers count from 1 and the vector from 0: with three stores, 1 gives stores_[0] and 3 gives
  // stores_[2], while 0 and 4 raise.
  if (index < 1 || index > Count())
    outlook::RaiseIndexOutOfBounds();
  return std::make_shared<RDOStore>(stores_[static_cast<size_t>(index - 1)], session_);
}

// Outlook's default store is matched by id against the list taken when this collection was made.
// The ids must be equal as text, and no match raises.
RDOStorePtr RDOStores::DefaultStore() {
  std::string id = session_->DefaultStore()->StoreID();
  for (const auto& s : stores_)
    if (s.entryId == id)
      return std::make_shared<RDOStore>(s, session_);
  outlook::RaiseNotFound();
}

// ---- accounts -------------------------------------------------------------------

RDOAccountPtr RDOAccountOrder::Item(int32_t index) {
  if (index < 1 || index > Count())
    outlook::RaiseIndexOutOfBounds();
  return accounts_[static_cast<size_t>(index - 1)];
}

// The list is filled once, in the order the accounts collection gives; a later change to that
// collection does not alter it.
std::shared_ptr<RDOAccountOrder> RDOAccounts::GetOrder() {
  std::vector<RDOAccountPtr> order;
  for (int32_t i = 1; i <= accounts_->Count(); ++i)
    order.push_back(std::make_shared<RDOAccount>(accounts_->Item(i)));
  return std::make_shared<RDOAccountOrder>(std::move(order));
}

// ---- RDOSession ---------------------------------------------------------------

void RDOSession::Logon() {
  SetMAPIOBJECT(RunningOutlookSession()->MAPIOBJECT());
}

// Only this object's references go. Folders and stores already handed out keep theirs.
void RDOSession::Logoff() {
  token_.reset();
  mapi_.reset();
}

void RDOSession::SetMAPIOBJECT(const com::ObjectPtr& mapiObject) {
  // Bound before the token is stored: if this raises, the former session and token both stay in
  // place.
  mapi_ = BindMapiObject(mapiObject);
  token_ = mapiObject;
}

std::shared_ptr<outlook::MapiSession> RDOSession::Mapi() {
  if (!mapi_)
    NotLoggedOn();
  return mapi_;
}

// A bound MAPI session can still lack an Outlook session; callers get the same error as when
// nothing is bound.
outlook::NameSpacePtr RDOSession::OutlookSession() {
  auto ns = Mapi()->OutlookSession();
  if (!ns)
    NotLoggedOn();
  return ns;
}

RDOFolderPtr RDOSession::GetDefaultFolder(outlook::OlDefaultFolders folder) {
  return std::make_shared<RDOFolder>(OutlookSession()->GetDefaultFolder(folder), Mapi());
}

RDOFolderPtr RDOSession::GetFolderFromID(std::string_view entryId,
                                         std::optional<std::string_view> storeId) {
  return std::make_shared<RDOFolder>(OutlookSession()->GetFolderFromID(entryId, storeId), Mapi());
}

RDOMailPtr RDOSession::GetMessageFromID(std::string_view entryId,
                                        std::optional<std::string_view> storeId) {
  return std::make_shared<RDOMail>(Mapi()->OpenMessage(entryId, storeId));
}

RDOMailPtr RDOSession::GetMessageFromMsgFile(const std::filesystem::path& path) {
  return std::make_shared<RDOMail>(Mapi()->OpenMsgFile(path));
}

std::shared_ptr<RDOStores> RDOSession::Stores() {
  return std::make_shared<RDOStores>(Mapi()->Stores(), OutlookSession());
}

AddressEntryPtr RDOSession::CurrentUser() {
  auto entry = OutlookSession()->CurrentUser()->AddressEntry();
  // A user without an address entry gives nullptr, so callers must check.
  return entry ? std::make_shared<AddressEntry>(entry) : nullptr;
}

std::shared_ptr<RDOAccounts> RDOSession::Accounts() {
  return std::make_shared<RDOAccounts>(OutlookSession()->Accounts());
}

}  // namespace corvane::safeitems
