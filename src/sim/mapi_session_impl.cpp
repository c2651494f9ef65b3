// SimMapiSession and SimMapiMessage over the profile's message stores.
#include "sim/mapi_session_impl.h"

#include "sim/address_book.h"
#include "sim/address_book_impl.h"

#include "platform/outlook/errors.h"
#include "sim/account_impl.h"
#include "sim/application_impl.h"
#include "sim/entry_id.h"
#include "sim/item_impl.h"
#include "sim/message_store.h"
#include "sim/msg_binding.h"
#include "sim/property_accessor_impl.h"
#include "sim/sim_tags.h"
#include "sim/transport.h"

namespace corvane::sim {

namespace {

// Opens, creates, copies, sends and deletes messages below the level of Outlook's open items.
// Entry ids are resolved to a store and a row, and the loaded data becomes a message object's own
// working copy. Property accessors change that copy through the callbacks built here, and
// SaveChanges is what writes it to the store. Submit saves first and then sends a separate item
// object read back from the store. Named property ids are the exception to working in memory,
// since a newly created name is stored at once.
PropBackend BagBackend(std::shared_ptr<ItemData> data, PropBag* bag,
                       std::shared_ptr<MessageStore> store) {
  PropBackend b;
  // Capturing data keeps the raw bag pointer valid, so the bag must live inside that ItemData. The
  // lookup goes by id alone: the value comes back with its stored type, whatever type the caller's
  // tag has.
  b.get = [data, bag](PropTag tag) -> std::optional<Prop> {
    if (const Prop* p = bag->Find(tag.id))
      return *p;
    return std::nullopt;
  };
  b.set = [data, bag](Prop p) { bag->Set(std::move(p)); };
  b.erase = [data, bag](uint16_t id) { return bag->Erase(id); };
  b.named = [store](const com::GUID& set, std::string_view name, int32_t lid, bool create) {
    return store->IdFromName(set, name, lid, create);
  };
  return b;
}

namespace ot = outlook::tags;

// The stand-in's bookkeeping of an item, which stays with its item.
bool IsPrivate(uint16_t id) {
  return id >= 0x6700 && id <= 0x67FF;
}

// A bag's named properties given the ids of another store's map.
PropBag RemapNames(const PropBag& bag, const MessageStore& from, MessageStore& to) {
  // Named ids are numbered per store from 0xA000, so the same id can mean different properties in
  // two stores. A name held as 0xA000 in one store becomes 0xA002 in another whose map already
  // ends at 0xA001 and lacks that name.
  PropBag out;
  for (const Prop& p : bag.All()) {
    if (!p.tag.IsNamedRange()) {
      out.Set(p);
      continue;
    }
    // An id the source map does not know has no name to carry over, so the property is dropped.
    std::optional<MessageStore::Name> n = from.NameFromId(p.tag.id);
    if (!n)
      continue;
    // The type is kept and only the id changes. A missing name is created in the target store
    // right away, even if the target message is never saved.
    out.Set({PropTag(to.IdFromName(n->set, n->name, n->lid, true), p.tag.type), p.value});
  }
  return out;
}

class SimMapiMessage : public outlook::MapiMessage {
 public:
  SimMapiMessage(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store,
                 int64_t id, int64_t folder, ItemData data, bool fromFile = false)
      : state_(std::move(state)),
        store_(std::move(store)),
        id_(id),
        folder_(folder),
        data_(std::make_shared<ItemData>(std::move(data))),
        fromFile_(fromFile) {}

  std::string EntryID() const override {
    // A message has no entry id until its first save gives it a row.
    return id_ == 0 ? std::string() : store_->ItemEntryId(id_);
  }
  std::string StoreID() const override { return store_->StoreId(); }
  std::string ParentEntryID() const override { return store_->FolderEntryId(folder_); }
  outlook::PropertyAccessorPtr Props() override {
    return std::make_shared<PropertyAccessorImpl>(BagBackend(data_, &data_->props, store_));
  }
  int32_t RecipientCount() override { return static_cast<int32_t>(Live(data_->recipients).size()); }
  outlook::PropertyAccessorPtr RecipientProps(int32_t index) override {
    auto rows = Live(data_->recipients);
    // Indexes start at 1 and count live rows: with two of them, 1 and 2 are valid while 0 and 3
    // raise. Testing for less than 1 first keeps a negative index out of the unsigned cast.
    if (index < 1 || static_cast<size_t>(index) > rows.size())
      outlook::RaiseIndexOutOfBounds();
    RowPtr row = rows[static_cast<size_t>(index - 1)];
    // Only the name lookup of this backend is kept. The other callbacks are replaced below to hold
    // the row itself, because CopyTo can replace the recipient list while an accessor is still in
    // use.
    PropBackend b = BagBackend(data_, &row->props, store_);
    // The row is held by the accessor as long as it lives.
    b.get = [row](PropTag tag) -> std::optional<Prop> {
      if (const Prop* p = row->props.Find(tag.id))
        return *p;
      return std::nullopt;
    };
    b.set = [row](Prop p) { row->props.Set(std::move(p)); };
    b.erase = [row](uint16_t id) { return row->props.Erase(id); };
    return std::make_shared<PropertyAccessorImpl>(std::move(b));
  }
  int32_t AttachmentCount() override {
    return static_cast<int32_t>(Live(data_->attachments).size());
  }
  void SaveChanges() override {
    state_->faults.Check("Message.Save");
    if (deleted_)
      outlook::RaiseNotFound();
    store_->CheckAvailable();
    // Id 0 inserts a new item and the returned id is kept, so the next save updates that item
    // instead of adding another.
    id_ = store_->SaveItem(id_, folder_, *data_);
  }
  void Delete() override {
    state_->faults.Check("Message.Delete");
    if (id_ == 0 || fromFile_) {
      // In no store yet: discarded. A file's message once filed is refused
      // rather than deleted from the store it was filed into.
      if (id_ != 0)
        outlook::Raise(outlook::err::kNotSupported,
                       "A message read from a file cannot be deleted from its store.");
      deleted_ = true;
      return;
    }
    store_->CheckAvailable();
    // The item may have been deleted or moved through another object since this one was opened, so
    // the store is asked as well as the flag.
    if (deleted_ || !store_->LoadItem(id_))
      outlook::RaiseNotFound();
    store_->DeleteItem(id_);
    deleted_ = true;
    // The item's object open in Outlook is now of a deleted item.
    if (auto open = store_->OpenItem(id_))
      open->MarkDead();
  }
  outlook::AccountPtr Account() override {
    // Looked up by the stored name on each call. A name that matches no account gives null.
    const AccountSpec* a = FindAccount(*state_, data_->props.Text(tags::kAccountName));
    return a ? std::make_shared<AccountImpl>(*a) : nullptr;
  }
  void SetAccount(const outlook::AccountPtr& account) override {
    if (account)
      data_->props.SetText(tags::kAccountName, account->DisplayName());
    else
      data_->props.Erase(tags::kAccountName.id);
  }
  void Submit() override {
    state_->faults.Check("Message.Send");
    // Unsaved changes are therefore sent too, and a new message gets its id here. The save runs
    // its own "Message.Save" check, so either knob can stop a submit.
    SaveChanges();
    auto loaded = store_->LoadItem(id_);
    if (!loaded)
      outlook::RaiseNotFound();
    // The transport sends the message as saved, through an object of its
    // own: Outlook's open object, if any, keeps its state until the send
    // went through, and is then of a sent item.
    std::shared_ptr<ItemImpl> open = store_->OpenItem(id_);
    if (open)
      store_->ForgetOpen(id_, open.get());
    auto message = MakeItemObject(state_, store_, loaded->folder, id_, std::move(loaded->data));
    try {
      SubmitMessage(*message);
    } catch (...) {
      // The registry holds only weak pointers, so the local pointer keeps the item alive until it
      // is registered again. The save made above is not undone when sending fails.
      if (open)
        store_->RegisterOpen(id_, open);
      throw;
    }
    if (open)
      open->MarkDead();
  }
  void SetMessageFlag(int32_t flag, bool on) override {
    if (flag == outlook::msgflag::kUnsent && id_ != 0)
      outlook::Raise(outlook::err::kComputed,
                     "The sent state of a message can be set only before it is first saved.");
    PropBag& props = data_->props;
    const int32_t flags = props.Long(ot::PR_MESSAGE_FLAGS);
    props.SetLong(ot::PR_MESSAGE_FLAGS, on ? (flags | flag) : (flags & ~flag));
    // Records each bit that was touched, whether switched on or off, so that CopyTo can tell a bit
    // cleared on purpose from one never set.
    props.SetLong(tags::kFlagsGiven, props.Long(tags::kFlagsGiven) | flag);
  }
  // Replaces the target's content in memory. The target keeps its own id and folder, and its store
  // sees the new content only when it is saved.
  void CopyTo(outlook::MapiMessage& target) override {
    auto* to = dynamic_cast<SimMapiMessage*>(&target);
    if (!to)
      outlook::Raise(outlook::err::kNotSupported, "The target is not a message of this session.");
    if (deleted_ || to->deleted_)
      outlook::RaiseNotFound();
    ItemData copy = data_->Clone();
    EraseIdentity(copy);
    // The new bag is the source's properties without the private range, plus the target's private
    // ones. Other properties the target had are gone.
    PropBag props;
    for (const Prop& p : copy.props.All())
      if (!IsPrivate(p.tag.id))
        props.Set(p);
    const PropBag& old = to->data_->props;
    for (const Prop& p : old.All())
      if (IsPrivate(p.tag.id))
        props.Set(p);
    // The sent and read bits: as the target was given them, else as here.
    const int32_t given = old.Long(tags::kFlagsGiven) & kCopyRuleBits;
    // With source flags 9, target flags 0 and given 8, the result is (9 & ~8) | (0 & 8) = 1: the
    // target's cleared bit wins and the rest comes from the source.
    const int32_t flags = (data_->props.Long(ot::PR_MESSAGE_FLAGS) & ~given) |
                          (old.Long(ot::PR_MESSAGE_FLAGS) & given);
    props.SetLong(ot::PR_MESSAGE_FLAGS, flags);
    if (store_ != to->store_) {
      props = RemapNames(props, *store_, *to->store_);
      for (auto* rows : {&copy.recipients, &copy.attachments})
        for (RowPtr& r : *rows)
          r->props = RemapNames(r->props, *store_, *to->store_);
    }
    // The target's data is touched only from here on, so a failure while remapping names leaves it
    // as it was. The reference to the old bag must not be read for old values after this line.
    to->data_->props = std::move(props);
    to->data_->recipients = std::move(copy.recipients);
    to->data_->attachments = std::move(copy.attachments);
  }

 private:
  static constexpr int32_t kCopyRuleBits = outlook::msgflag::kUnsent | outlook::msgflag::kRead;
  // Leaves out detached rows, as the store does when it writes them, so indexes match the saved
  // positions.
  static std::vector<RowPtr> Live(const std::vector<RowPtr>& rows) {
    std::vector<RowPtr> out;
    for (const auto& r : rows)
      if (!r->detached)
        out.push_back(r);
    return out;
  }
  std::shared_ptr<SessionState> state_;
  std::shared_ptr<MessageStore> store_;
  int64_t id_;
  // Used by the store only for the first save. It is not updated when the item is moved elsewhere.
  int64_t folder_;
  // Shared with the property accessors, which can outlive the message object.
  std::shared_ptr<ItemData> data_;
  // Stays true after the message is saved, which is why Delete still refuses it then.
  bool fromFile_ = false;
  bool deleted_ = false;
};

class SimMapiSession : public outlook::MapiSession {
 public:
  explicit SimMapiSession(std::shared_ptr<SessionState> state) : state_(std::move(state)) {}

  outlook::NameSpacePtr OutlookSession() override { return state_->NS(); }

  // Unavailable stores are listed too, marked by the flag, instead of raising as opening a message
  // in them does.
  std::vector<outlook::MapiStoreInfo> Stores() override {
    std::vector<outlook::MapiStoreInfo> out;
    for (const auto& s : state_->stores) {
      const StoreConfig& c = s->Config();
      outlook::MapiStoreInfo info;
      info.entryId = s->StoreId();
      info.displayName = c.displayName;
      info.providerDll = ProviderDllOf(s->StoreId());
      info.serviceName = c.serviceName;
      info.personalFolders = c.kind == StoreKind::PersonalFolders;
      info.filePath = info.personalFolders ? c.filePath : std::string();
      info.available = !c.unavailable;
      info.exchangeStoreType = c.kind == StoreKind::ExchangeMailbox
                                   ? static_cast<outlook::OlExchangeStoreType>(c.exchangeStoreType)
                                   : outlook::OlExchangeStoreType::olNotExchange;
      info.rootFolderId = s->FolderEntryId(s->RootId());
      info.ipmRootFolderId = info.rootFolderId;
      out.push_back(std::move(info));
    }
    return out;
  }

  std::unique_ptr<outlook::MapiMessage> OpenMessage(
      std::string_view entryId, std::optional<std::string_view> storeId) override {
    auto parsed = ParseEntryId(entryId);
    if (!parsed || parsed->kind() != kNidMessage)
      outlook::RaiseNotFound();
    std::shared_ptr<MessageStore> store =
        storeId ? state_->StoreById(*storeId) : state_->StoreByKey(parsed->store);
    // A store id that does not own the entry id counts as not found, even if the message exists in
    // another store.
    if (!store || store->Key() != parsed->store)
      outlook::RaiseNotFound();
    store->CheckAvailable();
    auto loaded = store->LoadItem(parsed->row());
    if (!loaded)
      outlook::RaiseNotFound();
    return std::make_unique<SimMapiMessage>(state_, store, parsed->row(), loaded->folder,
                                            std::move(loaded->data));
  }

  std::unique_ptr<outlook::MapiMessage> NewMessage(std::string_view folderEntryId,
                                                   std::string_view storeId,
                                                   std::string_view messageClass) override {
    auto parsed = ParseEntryId(folderEntryId);
    std::shared_ptr<MessageStore> store =
        storeId.empty() ? state_->DefaultStore() : state_->StoreById(storeId);
    if (!parsed || parsed->kind() != kNidFolder || !store || store->Key() != parsed->store ||
        !store->Folder(parsed->row()))
      outlook::RaiseNotFound();
    store->CheckAvailable();
    ItemData data;
    data.props.SetText(ot::PR_MESSAGE_CLASS, messageClass);
    // Set directly, not through SetMessageFlag, so these bits do not count as given and a CopyTo
    // into the new message takes the source's.
    data.props.SetLong(ot::PR_MESSAGE_FLAGS, outlook::msgflag::kUnsent | outlook::msgflag::kRead);
    return std::make_unique<SimMapiMessage>(state_, store, 0, parsed->row(), std::move(data));
  }

  std::unique_ptr<outlook::MapiMessage> OpenMsgFile(const std::filesystem::path& path) override {
    std::shared_ptr<MessageStore> store = state_->DefaultStore();
    if (!store)
      outlook::RaiseNotFound("default store");
    store->CheckAvailable();
    ItemData data = ItemDataOfMsgFile(path, *store);
    std::optional<int64_t> folder =
        store->DefaultFolder(DefaultFolderKindOf(data.props.Text(ot::PR_MESSAGE_CLASS)));
    // Kind 16 is Drafts, the fallback when the store lacks the default folder for the message's
    // class.
    if (!folder)
      folder = store->DefaultFolder(16);
    if (!folder)
      outlook::RaiseNotFound("default folder");
    return std::make_unique<SimMapiMessage>(state_, store, 0, *folder, std::move(data), true);
  }

  // Gives 0 for an unknown name unless create is set.
  uint16_t IdFromName(std::string_view storeId, const com::GUID& set, std::string_view name,
                      int32_t lid, bool create) override {
    auto store = storeId.empty() ? state_->DefaultStore() : state_->StoreById(storeId);
    if (!store)
      outlook::RaiseNotFound();
    return store->IdFromName(set, name, lid, create);
  }

  outlook::AddressEntryPtr DirectoryEntryOfAddress(std::string_view text) override {
    if (!state_->addressBook)
      return nullptr;
    auto index = state_->addressBook->ByAddress(text);
    return index ? MakeDirectoryEntry(state_, *index) : nullptr;
  }

 private:
  std::shared_ptr<SessionState> state_;
};

}  // namespace

std::shared_ptr<outlook::MapiSession> MakeMapiSession(std::shared_ptr<SessionState> state) {
  return std::make_shared<SimMapiSession>(std::move(state));
}

std::shared_ptr<outlook::MapiSession> MapiSessionToken::OpenMapiSession() {
  auto state = Session();
  if (!state)
    outlook::Raise(outlook::err::kOperationFailed, "The Outlook session has ended.");
  return MakeMapiSession(std::move(state));
}

}  // namespace corvane::sim
