// RDOSession and the objects it gives: RDOStores/RDOStore (with its
// account), RDOFolder, RDOMail and RDOAccounts/RDOAccount.
//
// A session is bound to Outlook's own session: by Logon (the running
// Outlook's session, as Outlook 2000 needs) or by handing it the
// MAPIOBJECT of Outlook's namespace. Messages it opens by id are read from
// the store as saved: an item open in Outlook with unsaved edits is seen
// without them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "platform/outlook/account.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/item.h"
#include "platform/outlook/mapi_session.h"
#include "platform/outlook/namespace.h"
#include "platform/safeitems/address_entry.h"

namespace corvane::safeitems {

// What kind of store an RDOStore is.
enum class TxStoreKind : int32_t {
  skUnknown = 0,
  skPstAnsi = 1,
  skPstUnicode = 2,
  skPrimaryExchangeMailbox = 3,
  skDelegateExchangeMailbox = 4,
  skPublicFolders = 5,
};

class RDOItems;

class RDOFolder : public com::Object {
 public:
  // mapi: the session's MAPI level, for the folder's Items; without it
  // Items raises.
  explicit RDOFolder(outlook::FolderPtr folder,
                     std::shared_ptr<outlook::MapiSession> mapi = nullptr)
      : folder_(std::move(folder)), mapi_(std::move(mapi)) {}
  std::string TypeName() const override { return "RDOFolder"; }
  std::string Name() const { return folder_->Name(); }
  std::string EntryID() const { return folder_->EntryID(); }
  std::string StoreID() const { return folder_->StoreID(); }
  // "\\" + the store root's name + "\" + ... + the folder's name.
  std::string FolderPath() const { return folder_->FolderPath(); }
  // PR_ACCESS (0x0FF40003) and the rest; absent reads Empty.
  com::Variant Fields(const com::Variant& tag);
  void SetFields(const com::Variant& tag, const com::Variant& value);
  const outlook::FolderPtr& OutlookFolder() const { return folder_; }
  std::shared_ptr<RDOItems> Items();

 private:
  outlook::FolderPtr folder_;
  std::shared_ptr<outlook::MapiSession> mapi_;
};
using RDOFolderPtr = std::shared_ptr<RDOFolder>;

class RDOAccount;
class RDOMail;

// A message: the saved state of a stored one, or an item made from a
// message file.
class RDOMail : public com::Object {
 public:
  explicit RDOMail(std::unique_ptr<outlook::MapiMessage> message);
  explicit RDOMail(outlook::OutlookItemPtr item);
  std::string TypeName() const override { return "RDOMail"; }

  std::string EntryID() const;
  std::string MessageClass();
  std::string Subject();
  void SetSubject(std::string_view subject);
  std::string Body();
  void SetBody(std::string_view body);
  com::Variant Fields(const com::Variant& tag);
  void SetFields(const com::Variant& tag, const com::Variant& value);
  int32_t RecipientCount();
  // A property of the index-th recipient (1-based); absent reads Empty.
  com::Variant RecipientFields(int32_t index, const com::Variant& tag);
  // The account the message goes out from; nullptr when none is set.
  std::shared_ptr<RDOAccount> Account();
  // nullptr clears it (the default account then sends).
  void SetAccount(const std::shared_ptr<RDOAccount>& account);
  // outlook::kNoDate when none is set; setting kNoDate (4501-01-01) clears it.
  com::Date DeferredDeliveryTime();
  void SetDeferredDeliveryTime(com::Date when);
  // Writes the changes made through this object to the store.
  void Save();
  // Saves the changes and sends the message through the mail client's
  // transport, with its account; what the transport refuses raises, and
  // the message stays where it is.
  void Send();
  // Deletes the message from its store for good (not a move to Deleted
  // Items). A message read from a file and never saved is just discarded.
  void Delete();
  // Calls by name: Delete.
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  // The sent state: the message is not an unsent draft (MSGFLAG_UNSENT
  // clear). It can be set only before the message is first saved (raises
  // MAPI_E_COMPUTED after); a state given so survives a CopyTo onto this
  // message, which otherwise takes the source's.
  bool Sent();
  void SetSent(bool sent);
  // MSGFLAG_READ clear; given so, it too survives a CopyTo onto it.
  bool UnRead();
  void SetUnRead(bool unread);
  // PR_CLIENT_SUBMIT_TIME and PR_MESSAGE_DELIVERY_TIME; outlook::kNoDate
  // when the message has none.
  com::Date SentOn();
  void SetSentOn(com::Date when);
  com::Date ReceivedTime();
  void SetReceivedTime(com::Date when);
  // Copies all properties, recipients and attachments of this message onto
  // target (both messages of a session or of a file; see
  // MapiMessage::CopyTo); the target keeps its identity and is written by
  // its own Save.
  void CopyTo(RDOMail& target);

 private:
  std::string Text(outlook::PropTag tag);
  com::Date Time(outlook::PropTag tag);
  int32_t Flags();
  void SetTime(outlook::PropTag tag, com::Date when);
  outlook::MapiMessage& Message();
  std::unique_ptr<outlook::MapiMessage> message_;
  outlook::OutlookItemPtr item_;
  outlook::PropertyAccessorPtr props_;
};
using RDOMailPtr = std::shared_ptr<RDOMail>;

// A folder's messages.
class RDOItems : public com::Object {
 public:
  RDOItems(outlook::FolderPtr folder, std::shared_ptr<outlook::MapiSession> mapi)
      : folder_(std::move(folder)), mapi_(std::move(mapi)) {}
  std::string TypeName() const override { return "RDOItems"; }
  int32_t Count();
  // A new message of the class ("IPM.Note") in the folder, unsent and read;
  // it is in the folder once saved.
  RDOMailPtr Add(std::string_view messageClass = "IPM.Note");

 private:
  outlook::FolderPtr folder_;
  std::shared_ptr<outlook::MapiSession> mapi_;
};

class RDOStoreAccount : public com::Object {
 public:
  explicit RDOStoreAccount(std::string serviceName) : serviceName_(std::move(serviceName)) {}
  std::string TypeName() const override { return "RDOStoreAccount"; }
  // "MSPST MS", "MSEMS", "NRTMS" (a document-management store), ...
  std::string ServiceName() const { return serviceName_; }

 private:
  std::string serviceName_;
};

class RDOStore : public com::Object {
 public:
  RDOStore(outlook::MapiStoreInfo info, outlook::NameSpacePtr session)
      : info_(std::move(info)), session_(std::move(session)) {}
  std::string TypeName() const override { return "RDOStore"; }
  std::string Name() const { return info_.displayName; }
  std::string EntryID() const { return info_.entryId; }
  TxStoreKind StoreKind() const;
  // The data file of a personal-folders store; raises 438 on any other.
  std::string PstPath() const;
  std::shared_ptr<RDOStoreAccount> StoreAccount() const {
    return std::make_shared<RDOStoreAccount>(info_.serviceName);
  }
  // The top of the visible folders; raises when the store cannot be opened.
  RDOFolderPtr IPMRootFolder();

 private:
  outlook::MapiStoreInfo info_;
  outlook::NameSpacePtr session_;
};
using RDOStorePtr = std::shared_ptr<RDOStore>;

class RDOStores : public com::Object {
 public:
  RDOStores(std::vector<outlook::MapiStoreInfo> stores, outlook::NameSpacePtr session)
      : stores_(std::move(stores)), session_(std::move(session)) {}
  std::string TypeName() const override { return "RDOStores"; }
  int32_t Count() const { return static_cast<int32_t>(stores_.size()); }
  RDOStorePtr Item(int32_t index);  // 1-based
  RDOStorePtr DefaultStore();

 private:
  std::vector<outlook::MapiStoreInfo> stores_;
  outlook::NameSpacePtr session_;
};

class RDOAccount : public com::Object {
 public:
  explicit RDOAccount(outlook::AccountPtr account) : account_(std::move(account)) {}
  std::string TypeName() const override { return "RDOAccount"; }
  std::string Name() const { return account_->DisplayName(); }
  std::string SMTPAddress() const { return account_->SmtpAddress(); }
  outlook::OlAccountType AccountType() const { return account_->AccountType(); }
  const outlook::AccountPtr& OutlookAccount() const { return account_; }

 private:
  outlook::AccountPtr account_;
};
using RDOAccountPtr = std::shared_ptr<RDOAccount>;

// The accounts in an order: a collection of RDOAccount.
class RDOAccountOrder : public com::Object {
 public:
  explicit RDOAccountOrder(std::vector<RDOAccountPtr> accounts) : accounts_(std::move(accounts)) {}
  std::string TypeName() const override { return "RDOAccountOrderList"; }
  int32_t Count() const { return static_cast<int32_t>(accounts_.size()); }
  RDOAccountPtr Item(int32_t index);  // 1-based

 private:
  std::vector<RDOAccountPtr> accounts_;
};

class RDOAccounts : public com::Object {
 public:
  explicit RDOAccounts(outlook::AccountsPtr accounts) : accounts_(std::move(accounts)) {}
  std::string TypeName() const override { return "RDOAccounts"; }
  int32_t Count() { return accounts_->Count(); }
  RDOAccountPtr Item(int32_t index) { return std::make_shared<RDOAccount>(accounts_->Item(index)); }
  // By display name; raises when absent.
  RDOAccountPtr Item(std::string_view name) {
    return std::make_shared<RDOAccount>(accounts_->Item(name));
  }
  // The sending order (the default account first).
  std::shared_ptr<RDOAccountOrder> GetOrder();

 private:
  outlook::AccountsPtr accounts_;
};

class RDOSession : public com::Object {
 public:
  std::string TypeName() const override { return "RDOSession"; }

  // Binds to the running Outlook's session.
  void Logon();
  void Logoff();
  bool LoggedOn() const { return mapi_ != nullptr; }
  com::ObjectPtr MAPIOBJECT() const { return token_; }
  void SetMAPIOBJECT(const com::ObjectPtr& mapiObject);

  RDOFolderPtr GetDefaultFolder(outlook::OlDefaultFolders folder);
  RDOFolderPtr GetFolderFromID(std::string_view entryId,
                               std::optional<std::string_view> storeId = std::nullopt);
  // The message as saved in its store.
  RDOMailPtr GetMessageFromID(std::string_view entryId,
                              std::optional<std::string_view> storeId = std::nullopt);
  // A message read from an Outlook message file (.msg), as the file holds
  // it (its sent state and times too); see MapiSession::OpenMsgFile.
  RDOMailPtr GetMessageFromMsgFile(const std::filesystem::path& path);
  std::shared_ptr<RDOStores> Stores();
  AddressEntryPtr CurrentUser();
  std::shared_ptr<RDOAccounts> Accounts();

  // The bound sessions; raise when not logged on.
  outlook::NameSpacePtr OutlookSession();
  std::shared_ptr<outlook::MapiSession> Mapi();

 private:
  com::ObjectPtr token_;
  std::shared_ptr<outlook::MapiSession> mapi_;
};
using RDOSessionPtr = std::shared_ptr<RDOSession>;

}  // namespace corvane::safeitems
