// The common part of the stand-in's items: properties shared by every kind,
// save, copy, move, delete, and calls by name.
#include "sim/item_impl.h"

#include "platform/com/name_compare.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/folder.h"
#include "platform/runtime/conversions.h"
#include "sim/address_book.h"
#include "sim/folder_impl.h"
#include "sim/property_accessor_impl.h"
#include "sim/recipients_impl.h"
#include "sim/sim_tags.h"
#include "sim/user_properties_impl.h"
#include "sim/windows_impl.h"

namespace corvane::sim {

using outlook::tags::PR_BODY;
using outlook::tags::PR_CREATION_TIME;
using outlook::tags::PR_LAST_MODIFICATION_TIME;
using outlook::tags::PR_MESSAGE_CLASS;
using outlook::tags::PR_MESSAGE_FLAGS;
using outlook::tags::PR_SUBJECT;

namespace {

// What MAPI answers when an encrypted message is opened without its key.
constexpr int32_t kEncryptedEntryId = static_cast<int32_t>(0x80040111);

}  // namespace

// Carries an item's state from its record to memory and back. Setters go through Change, which
// refuses a dead object and marks the item unsaved; SaveNow writes the data and clears that mark.
// An id of 0 means no record yet: such an item starts dirty, gets its id on the first save and is
// then registered with its store as the open object. Copy and the moves build further objects
// through MakeItemObject, and a move or delete ends with MarkDead. Calls by name end up in the
// same typed members, with user properties tried after the built-in ones.
ItemImpl::ItemImpl(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store,
                   int64_t folder, int64_t id, ItemData data)
    : state_(std::move(state)),
      store_(std::move(store)),
      folder_(folder),
      id_(id),
      data_(std::move(data)),
      dirty_(id == 0) {
  // A stored item's data is what its record holds: its next save writes
  // only what changes from here.
  if (id_ != 0)
    data_.props.MarkStored();
}

ItemImpl::~ItemImpl() {
  // An object with id 0 was never registered, so there is nothing to forget.
  if (id_ != 0 && store_)
    store_->ForgetOpen(id_, this);
}

void ItemImpl::CheckLive() const {
  if (dead_)
    outlook::RaiseObjectDeleted();
}

void ItemImpl::ReadCheck(std::string_view property) const {
  // Liveness comes first, so a dead item reports its deletion whatever fault is set for the
  // property.
  CheckLive();
  state_->faults.CheckRead(property);
}

ItemData& ItemImpl::Change() {
  CheckLive();
  // Set even when the new value equals the old one; no comparison is made.
  dirty_ = true;
  return data_;
}

void ItemImpl::SetTextProp(PropTag tag, std::string_view text) {
  Change().props.SetText(tag, text);
}

// Makes no liveness check, so public getters must do that themselves.
com::Date ItemImpl::TimeProp(PropTag tag) const {
  auto t = data_.props.Time(tag);
  return t ? com::Date{*t} : outlook::kNoDate;
}

void ItemImpl::SetTimeProp(PropTag tag, com::Date when) {
  // An absent property is how "no date" is stored; TimeProp turns the absence back into kNoDate.
  if (outlook::IsNoDate(when))
    Change().props.Erase(tag.id);
  else
    Change().props.SetTime(tag, when.serial);
}

void ItemImpl::SetMessageFlags(int32_t flags) {
  Change().props.SetLong(PR_MESSAGE_FLAGS, flags);
}

uint16_t ItemImpl::NamedId(const com::GUID& set, std::string_view name, int32_t lid, bool create) {
  return store_->IdFromName(set, name, lid, create);
}

std::shared_ptr<ItemImpl> ItemImpl::Self() {
  // A dynamic cast is needed because OutlookItem is a virtual base. It works only while a
  // shared_ptr owns the item, so not from the constructor or destructor.
  return std::dynamic_pointer_cast<ItemImpl>(shared_from_this());
}

std::string ItemImpl::MessageClass() const {
  ReadCheck("MessageClass");
  return TextProp(PR_MESSAGE_CLASS);
}

void ItemImpl::SetMessageClass(std::string_view messageClass) {
  SetTextProp(PR_MESSAGE_CLASS, messageClass);
}

std::string ItemImpl::EntryID() const {
  ReadCheck("EntryID");
  // Tested before the id, so an encrypted item raises even when it is unsaved.
  if (data_.props.Boolean(tags::kItemEncrypted))
    outlook::Raise(kEncryptedEntryId, "The item is encrypted: it cannot be opened.");
  return id_ == 0 ? std::string() : store_->ItemEntryId(id_);
}

com::ObjectPtr ItemImpl::Parent() {
  CheckLive();
  return state_->MakeFolder(store_, folder_);
}

outlook::ApplicationPtr ItemImpl::Application() const {
  return state_->App();
}
outlook::NameSpacePtr ItemImpl::Session() const {
  return state_->NS();
}

std::string ItemImpl::Subject() const {
  ReadCheck("Subject");
  return TextProp(PR_SUBJECT);
}

void ItemImpl::SetSubject(std::string_view subject) {
  SetTextProp(PR_SUBJECT, subject);
}

std::string ItemImpl::Body() const {
  ReadCheck("Body");
  return TextProp(PR_BODY);
}

void ItemImpl::SetBody(std::string_view body) {
  CheckLive();
  state_->faults.Check("Item.SetBody");
  SetTextProp(PR_BODY, body);
}

std::string ItemImpl::Categories() const {
  ReadCheck("Categories");
  return TextProp(tags::kCategories);
}

void ItemImpl::SetCategories(std::string_view categories) {
  // Clearing the categories removes the property instead of storing an empty text.
  if (categories.empty())
    Change().props.Erase(tags::kCategories.id);
  else
    SetTextProp(tags::kCategories, categories);
}

com::Date ItemImpl::CreationTime() const {
  ReadCheck("CreationTime");
  auto t = data_.props.Time(PR_CREATION_TIME);
  // An item without a stored creation time answers the current time, so two reads before the first
  // save can differ.
  return t ? com::Date{*t} : state_->Now();
}

com::Date ItemImpl::LastModificationTime() const {
  ReadCheck("LastModificationTime");
  auto t = data_.props.Time(PR_LAST_MODIFICATION_TIME);
  return t ? com::Date{*t} : state_->Now();
}

int32_t ItemImpl::Size() const {
  CheckLive();
  // An estimate over the data in memory, unsaved changes included: the item's own bag plus those
  // of its recipients and attachments.
  size_t n = data_.props.ApproximateBytes();
  for (const auto& r : data_.recipients)
    n += r->props.ApproximateBytes();
  for (const auto& a : data_.attachments)
    n += a->props.ApproximateBytes();
  return static_cast<int32_t>(n);
}

bool ItemImpl::Saved() const {
  CheckLive();
  return !dirty_;
}

void ItemImpl::Save() {
  CheckLive();
  bool cancel = false;
  // Handlers run before anything is written. A cancel returns without an error and leaves the item
  // unsaved.
  onWrite_.Raise(cancel);
  if (cancel)
    return;
  // Checked again because a Write handler may have moved or deleted this item.
  CheckLive();
  state_->faults.Check("Item.Save");
  SaveNow();
}

// Raises no Write event, so handlers neither see nor cancel this save. A throw before the end
// leaves the item dirty, and its changes can be saved again.
void ItemImpl::SaveNow(bool hold) {
  CheckLive();
  store_->CheckAvailable();
  const FolderRow* folder = store_->Folder(folder_);
  if (!folder)
    outlook::RaiseNotFound("folder");
  // Only a first save needs the right to create; an item already in the folder is saved without
  // it.
  if (id_ == 0 && (folder->access & outlook::access::kCreateContents) == 0)
    outlook::Raise(outlook::err::kNoAccess,
                   "You don't have appropriate permission to perform this operation.");
  // Runs ahead of SaveItem so that the derived values are part of the same write.
  BeforeSave();
  double now = state_->Now().serial;
  // A creation time already present is kept, while the modification time below is replaced on each
  // save.
  if (!data_.props.Time(PR_CREATION_TIME))
    data_.props.SetTime(PR_CREATION_TIME, now);
  data_.props.SetTime(PR_LAST_MODIFICATION_TIME, now);
  // copyOf_ is passed only while id_ is 0: a later save must not refer to the copy's source, whose
  // record may have changed.
  int64_t saved = store_->SaveItem(id_, folder_, data_, id_ == 0 ? copyOf_ : 0, hold);
  // Only after SaveItem has returned: marking earlier would make a failed save lose track of what
  // still has to be written.
  data_.props.MarkStored();
  copyOf_ = 0;
  // The first save gives the item its identity; registering it lets OpenItem find this object
  // instead of loading another.
  if (id_ == 0) {
    id_ = saved;
    store_->RegisterOpen(id_, Self());
  }
  dirty_ = false;
}

void ItemImpl::Retarget(const std::shared_ptr<MessageStore>& store, int64_t folder) {
  // A stored item is left alone here; its record changes folder through MoveRecord.
  if (id_ != 0)
    return;
  if (store != store_) {
    // Named-property ids belong to one store, so they are translated. copyOf_ names a record of
    // the old store and would mean nothing in the new one.
    data_ = RemapNamed(data_, *store_, *store);
    copyOf_ = 0;
  }
  store_ = store;
  folder_ = folder;
}

void ItemImpl::MarkDead() {
  // Forgotten by the store at once, not at destruction, as callers may hold the dead object for
  // long.
  if (id_ != 0)
    store_->ForgetOpen(id_, this);
  dead_ = true;
}

// Expects a stored item and does not write pending changes to its record first; Move does that
// before calling.
std::shared_ptr<ItemImpl> ItemImpl::MoveRecord(const std::shared_ptr<MessageStore>& store,
                                               int64_t folder) {
  store->CheckAvailable();
  const FolderRow* target = store->Folder(folder);
  if (!target)
    outlook::RaiseNotFound("folder");
  if ((target->access & outlook::access::kCreateContents) == 0)
    outlook::Raise(outlook::err::kNoAccess,
                   "You don't have appropriate permission to perform this operation.");
  // Within one store the named-property ids stay valid and the data is copied as it is.
  ItemData data = store == store_ ? data_ : RemapNamed(data_, *store_, *store);
  int64_t newId = 0;
  if (store == store_) {
    // The id may change with the move, so the new object takes the one returned.
    newId = store_->MoveItem(id_, folder);
  } else {
    // Written to the target before it leaves the source: a failure between
    // the two leaves a duplicate, never a lost item.
    newId = store->SaveItem(0, folder, data);
    store_->DeleteItem(id_);
  }
  auto moved = MakeItemObject(state_, store, folder, newId, std::move(data));
  store->RegisterOpen(newId, moved);
  // Last, so that a failure in the steps above leaves this object usable.
  MarkDead();
  return moved;
}

void ItemImpl::Delete() {
  CheckLive();
  state_->faults.Check("Item.Delete");
  // An item never saved has no record to remove or move.
  if (id_ == 0) {
    MarkDead();
    return;
  }
  store_->CheckAvailable();
  const FolderRow* here = store_->Folder(folder_);
  auto deleted =
      store_->DefaultFolder(static_cast<int32_t>(outlook::OlDefaultFolders::olFolderDeletedItems));
  // Deletion is final when the store has no deleted-items folder or the item already lies in or
  // below it. An item in a sub-folder of that folder is erased, while one in another folder is
  // moved there.
  if (!deleted || (here && store_->IsInSubtree(folder_, *deleted))) {
    store_->DeleteItem(id_);
    MarkDead();
    return;
  }
  MoveRecord(store_, *deleted);
}

outlook::OutlookItemPtr ItemImpl::Copy() {
  CheckLive();
  state_->faults.Check("Item.Copy");
  // Cloned from memory, so unsaved changes are in the copy too. The copy goes into the same folder
  // and gets recipient and attachment rows of its own.
  auto copy = MakeItemObject(state_, store_, folder_, 0, data_.Clone());
  // The copy shares the large values it has unchanged with this item's
  // record, as that record is now (so only for this first save).
  copy->copyOf_ = id_;
  try {
    // Held open like a move: the copy is committed with the next write that
    // is not held (its save, say), with a group of held ones, or when the
    // store closes. A kill before then loses a copy no call reported saved.
    copy->SaveNow(true);
  } catch (...) {
    copy->copyOf_ = 0;
    throw;
  }
  // The next copy of this item finds where its large values went without
  // hashing or reading them.
  data_.props.AdoptStoredAs(copy->data_.props);
  return copy;
}

outlook::OutlookItemPtr ItemImpl::Move(const outlook::FolderPtr& destination) {
  CheckLive();
  state_->faults.Check("Item.Move");
  // A null destination fails the cast as well and raises the same error.
  auto target = std::dynamic_pointer_cast<FolderImpl>(destination);
  if (!target)
    outlook::Raise(outlook::err::kInvalidArgument, "The destination is not a folder.");
  target->CheckLive();
  // Pending changes go with the item: a new item is saved into the target,
  // a changed one is saved where it is first.
  if (id_ == 0) {
    // Retargeted before the save, so the item is written once, straight into the target, and
    // SaveNow checks the target's rights.
    Retarget(target->StoreRef(), target->Id());
    SaveNow();
    // SaveNow has set id_ by now, so the new object stands for the stored record and not for an
    // unsaved item.
    auto moved = MakeItemObject(state_, store_, folder_, id_, data_);
    // SaveNow registered this object under the same id, so it is withdrawn before the new one
    // takes its place.
    MarkDead();
    store_->RegisterOpen(moved->Id(), moved);
    return moved;
  }
  // MoveRecord does not write changes to the record, so they are saved in the old folder first.
  if (dirty_)
    SaveNow();
  return MoveRecord(target->StoreRef(), target->Id());
}

void ItemImpl::Display(bool) {
  CheckLive();
  state_->faults.Check("Item.Display");
  // The session's log of displayed items: an entry id for a stored item, the subject for an
  // unsaved one. It is written even when no window object exists.
  state_->displayed.push_back(id_ ? store_->ItemEntryId(id_) : TextProp(PR_SUBJECT));
  // The windows are held weakly and may be gone; the item is then only logged.
  if (auto windows = state_->windows.lock())
    windows->OpenInspector(Self());
}

void ItemImpl::Close(outlook::OlInspectorClose saveMode) {
  CheckLive();
  // An open window takes over the close together with its save mode. Without one the mode is
  // applied to the item directly.
  if (auto windows = state_->windows.lock()) {
    if (auto inspector = windows->InspectorOf(this)) {
      inspector->Close(saveMode);
      return;
    }
  }
  ApplyCloseMode(saveMode);
}

outlook::InspectorPtr ItemImpl::GetInspector() {
  CheckLive();
  auto windows = state_->windows.lock();
  if (!windows)
    outlook::Raise(outlook::err::kOperationFailed, "The operation failed.");
  return windows->InspectorFor(Self());
}

void ItemImpl::ApplyCloseMode(outlook::OlInspectorClose saveMode) {
  CheckLive();
  if (saveMode == outlook::OlInspectorClose::olSave) {
    // The full Save, so a Write handler can still cancel it.
    Save();
    return;
  }
  if (saveMode == outlook::OlInspectorClose::olDiscard && id_ != 0) {
    // Discarding reads the record again. An item never saved has nothing to go back to and keeps
    // its data and its unsaved mark.
    auto loaded = store_->LoadItem(id_);
    if (loaded) {
      data_ = std::move(loaded->data);
      // As in the constructor, the loaded values become the baseline from which the next save
      // finds its changes.
      data_.props.MarkStored();
    }
    dirty_ = false;
  }
}

outlook::UserPropertiesPtr ItemImpl::UserProperties() {
  CheckLive();
  return std::make_shared<UserPropertiesImpl>(Self());
}

outlook::RecipientsPtr ItemImpl::Recipients() {
  CheckLive();
  return std::make_shared<RecipientsImpl>(Self());
}

outlook::AddressEntryPtr ItemImpl::Sender() {
  using namespace outlook::tags;
  ReadCheck("Sender");
  const std::string name = TextProp(PR_SENDER_NAME);
  const std::string address = TextProp(PR_SENDER_EMAIL_ADDRESS);
  // Without a name and an address there is no sender, and callers get null.
  if (name.empty() && address.empty())
    return nullptr;
  // A missing name is replaced by the address, and a missing address type counts as SMTP.
  Resolution r{name.empty() ? address : name,
               address,
               data_.props.Text(PR_SENDER_ADDRTYPE, "SMTP"),
               0,
               "",
               ""};
  // An Exchange sender is the directory's entry of its legacy DN, when the
  // directory has one; any other sender is a one-off.
  if (r.addressType == "EX" && state_->addressBook) {
    if (auto at = state_->addressBook->ByAddress(address)) {
      const AbEntry& e = state_->addressBook->Entries()[*at];
      r = Resolution{e.Name(), e.LegacyDn(), "EX", 3, e.entryId, e.Smtp()};
    }
  }
  // A temporary row outside the item's recipients, only there to build the address entry; the
  // item's data is not changed.
  auto row = std::make_shared<Row>();
  ApplyResolution(row->props, r);
  return std::make_shared<RecipientImpl>(nullptr, state_, row, true)->AddressEntry();
}

outlook::PropertyAccessorPtr ItemImpl::PropertyAccessor() {
  CheckLive();
  return MakeItemPropertyAccessor(Self());
}

// Returns false for a name it does not know and leaves out untouched, so the caller can go on to
// the user properties.
bool ItemImpl::GetBuiltIn(std::string_view name, com::Variant& out) const {
  using com::NamesEqual;
  if (NamesEqual(name, "Subject")) {
    out = TextProp(PR_SUBJECT);
  } else if (NamesEqual(name, "Body")) {
    out = TextProp(PR_BODY);
  } else if (NamesEqual(name, "MessageClass")) {
    out = TextProp(PR_MESSAGE_CLASS);
  } else if (NamesEqual(name, "EntryID")) {
    out = id_ == 0 ? std::string() : store_->ItemEntryId(id_);
  } else if (NamesEqual(name, "Categories")) {
    out = TextProp(tags::kCategories);
  } else if (NamesEqual(name, "CreationTime")) {
    out = CreationTime();
  } else if (NamesEqual(name, "LastModificationTime")) {
    out = LastModificationTime();
  } else if (NamesEqual(name, "Size")) {
    out = Size();
  } else if (NamesEqual(name, "Class")) {
    out = static_cast<int32_t>(Class());
  } else if (NamesEqual(name, "Saved")) {
    out = !dirty_;
  } else if (NamesEqual(name, "ReceivedTime") &&
             data_.props.Time(outlook::tags::PR_MESSAGE_DELIVERY_TIME)) {
    // Message times and senders of the kinds without members of their own
    // (reports, meeting requests), so filters and sorts see them.
    out = TimeProp(outlook::tags::PR_MESSAGE_DELIVERY_TIME);
  } else if (NamesEqual(name, "SentOn") && data_.props.Time(outlook::tags::PR_CLIENT_SUBMIT_TIME)) {
    out = TimeProp(outlook::tags::PR_CLIENT_SUBMIT_TIME);
  } else if (NamesEqual(name, "SenderName") && data_.props.Find(outlook::tags::PR_SENDER_NAME)) {
    out = TextProp(outlook::tags::PR_SENDER_NAME);
  } else {
    return false;
  }
  return true;
}

// Only these four can be set by name here. Others, such as "Size", return false and are then tried
// as user properties.
bool ItemImpl::SetBuiltIn(std::string_view name, const com::Variant& value) {
  using com::NamesEqual;
  if (NamesEqual(name, "Subject")) {
    SetSubject(runtime::CStr(value));
  } else if (NamesEqual(name, "Body")) {
    SetBody(runtime::CStr(value));
  } else if (NamesEqual(name, "MessageClass")) {
    SetMessageClass(runtime::CStr(value));
  } else if (NamesEqual(name, "Categories")) {
    SetCategories(runtime::CStr(value));
  } else {
    return false;
  }
  return true;
}

com::Variant ItemImpl::ItemProperty(std::string_view name) const {
  ReadCheck(name);
  com::Variant out;
  // Built-in names win, so a user property called "Subject" cannot be read this way.
  if (GetBuiltIn(name, out))
    return out;
  if (auto v = UserPropertyValue(*this, name))
    return *v;
  outlook::Raise(outlook::err::kObjectNotFound,
                 "The property \"" + std::string(name) + "\" is unknown.");
}

void ItemImpl::SetItemProperty(std::string_view name, const com::Variant& value) {
  CheckLive();
  // The same order as for reading, so a name reaches the same property both ways.
  if (SetBuiltIn(name, value))
    return;
  if (SetUserPropertyValue(*this, name, value))
    return;
  outlook::Raise(outlook::err::kObjectNotFound,
                 "The property \"" + std::string(name) + "\" is unknown.");
}

com::Variant ItemImpl::Invoke(std::string_view name, com::CallKind kind,
                              std::span<com::Variant> args) {
  using com::NamesEqual;
  if (kind == com::CallKind::PropertyPut) {
    if (args.empty())
      throw com::ComError(com::err::kWrongNumberOfArguments, TypeName());
    // In a put the new value is the last argument.
    SetItemProperty(name, args.back());
    return {};
  }
  if (NamesEqual(name, "Save")) {
    Save();
    return {};
  }
  if (NamesEqual(name, "Delete")) {
    Delete();
    return {};
  }
  if (NamesEqual(name, "Display")) {
    Display(!args.empty() && runtime::CBool(args[0]));
    return {};
  }
  if (NamesEqual(name, "Close")) {
    // Without an argument the save mode is 0.
    Close(static_cast<outlook::OlInspectorClose>(args.empty() ? 0 : runtime::CLng(args[0])));
    return {};
  }
  if (NamesEqual(name, "GetInspector"))
    return com::Variant(com::ObjectPtr(GetInspector()));
  if (NamesEqual(name, "Copy"))
    return com::Variant(com::ObjectPtr(Copy()));
  if (NamesEqual(name, "Move")) {
    if (args.empty())
      throw com::ComError(com::err::kWrongNumberOfArguments, TypeName());
    // An object that is not a folder becomes null here, and Move then raises for it.
    auto folder = std::dynamic_pointer_cast<outlook::Folder>(args[0].AsObject());
    return com::Variant(com::ObjectPtr(Move(folder)));
  }
  // An empty name stands for the default member, which is the subject.
  if (name.empty())
    return ItemProperty("Subject");
  // Whatever is not a method above is read as a property, and an unknown name raises there.
  return ItemProperty(name);
}

ItemData RemapNamed(const ItemData& data, MessageStore& from, MessageStore& to) {
  auto remapBag = [&](const PropBag& bag) {
    PropBag out;
    for (const auto& p : bag.All()) {
      Prop q = p;
      // Ids from 0xA000 up are translated through their names; lower ones are copied unchanged. A
      // property with id 0xA003 in one store may, for example, become 0xA010 in the other, while
      // 0x0037 stays 0x0037.
      if (p.tag.id >= 0xA000) {
        auto name = from.NameFromId(p.tag.id);
        // An id without a name in the source store cannot be translated, so its property is
        // dropped.
        if (!name)
          continue;
        // Passing true lets the target store assign an id when it does not have the name yet.
        q.tag.id = to.IdFromName(name->set, name->name, name->lid, true);
      }
      out.Set(std::move(q));
    }
    return out;
  };
  ItemData out;
  out.props = remapBag(data.props);
  // Rows already removed from the item are left behind, and the others become new rows, so the
  // result shares none with the source.
  for (const auto& r : data.recipients)
    if (!r->detached)
      out.recipients.push_back(std::make_shared<Row>(Row{remapBag(r->props)}));
  for (const auto& a : data.attachments)
    if (!a->detached)
      out.attachments.push_back(std::make_shared<Row>(Row{remapBag(a->props)}));
  return out;
}

}  // namespace corvane::sim
