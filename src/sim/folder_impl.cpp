// The stand-in's folders and folder collections.
#include "sim/folder_impl.h"

#include "platform/com/name_compare.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/namespace.h"
#include "platform/outlook/proptag.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "sim/item_impl.h"
#include "sim/items_impl.h"
#include "sim/property_accessor_impl.h"
#include "sim/store_impl.h"
#include "sim/table_impl.h"

namespace corvane::sim {

namespace {

// Serves folders and folder collections as thin handles: a handle holds the session state, its
// message store and a folder id, and looks the row up again when asked, so a change made through
// one handle shows in others and using a deleted folder raises. Renaming, moving, deleting and
// adding first check that the row is there, count the call at a fault knob, test names, rights and
// clashes as needed, and write to the store last, so a refusal leaves it untouched. The top-level
// collection walks the session's stores instead of a parent's children.
bool SameName(std::string_view a, std::string_view b) {
  return runtime::EqualsText(a, b);
}

// Ignores case and looks at direct children only. The create, rename and move checks depend on it
// to keep sibling names distinct.
std::optional<int64_t> ChildNamed(const MessageStore& store, int64_t parent,
                                  std::string_view name) {
  for (int64_t id : store.Children(parent))
    if (SameName(store.Folder(id)->name, name))
      return id;
  return std::nullopt;
}

[[noreturn]] void NoPermission() {
  outlook::Raise(outlook::err::kNoAccess,
                 "You don't have appropriate permission to perform this operation.");
}

}  // namespace

// Tests prefixes, so a class such as "IPF.Contact.Custom" still counts as contacts. An unknown or
// empty class falls back to mail.
outlook::OlItemType ItemTypeOfContainer(std::string_view c) {
  using T = outlook::OlItemType;
  if (c.starts_with("IPF.Contact"))
    return T::olContactItem;
  if (c.starts_with("IPF.Appointment"))
    return T::olAppointmentItem;
  if (c.starts_with("IPF.Task"))
    return T::olTaskItem;
  if (c.starts_with("IPF.Journal"))
    return T::olJournalItem;
  if (c.starts_with("IPF.StickyNote"))
    return T::olNoteItem;
  if (c.starts_with("IPF.Post"))
    return T::olPostItem;
  return T::olMailItem;
}

// The cases are OlDefaultFolders values. A value not listed raises, so Folders.Add with such a
// type fails before anything is created.
std::string ContainerOfFolderType(outlook::OlDefaultFolders type) {
  switch (static_cast<int32_t>(type)) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 16:
    case 23:
      return "IPF.Note";
    case 9:
      return "IPF.Appointment";
    case 10:
      return "IPF.Contact";
    case 11:
      return "IPF.Journal";
    case 12:
      return "IPF.StickyNote";
    case 13:
      return "IPF.Task";
    default:
      outlook::Raise(outlook::err::kInvalidArgument, "The folder type is not valid.");
  }
}

FolderImpl::FolderImpl(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store,
                       int64_t id)
    : state_(std::move(state)), store_(std::move(store)), id_(id) {}

// Availability comes first, so a store that cannot be used reports its own error and not a deleted
// folder.
void FolderImpl::CheckLive() const {
  store_->CheckAvailable();
  if (!store_->Folder(id_))
    outlook::RaiseObjectDeleted();
}

const FolderRow& FolderImpl::Row() const {
  CheckLive();
  return *store_->Folder(id_);
}

std::string FolderImpl::Name() const {
  return Row().name;
}

void FolderImpl::SetName(std::string_view name) {
  const FolderRow& row = Row();
  state_->faults.Check("Folder.SetName");
  if (runtime::Trim(name).empty())
    outlook::Raise(outlook::err::kInvalidArgument, "The folder name is not valid.");
  // A root folder has parent 0 and so no siblings to clash with.
  if (row.parent != 0) {
    auto other = ChildNamed(*store_, row.parent, name);
    // The lookup ignores case and may find this very folder; allowing that lets "inbox" be renamed
    // to "Inbox".
    if (other && *other != id_)
      outlook::Raise(outlook::err::kCollision,
                     "Cannot rename the folder. A folder with that name already exists.");
  }
  store_->RenameFolder(id_, name);
}

std::string FolderImpl::EntryID() const {
  CheckLive();
  return store_->FolderEntryId(id_);
}

std::string FolderImpl::StoreID() const {
  CheckLive();
  return store_->StoreId();
}

outlook::StorePtr FolderImpl::Store() {
  CheckLive();
  return std::make_shared<StoreImpl>(state_, store_);
}

// The chain of parents ends at the namespace object, not at null, when the folder is a store's
// root.
com::ObjectPtr FolderImpl::Parent() {
  const FolderRow& row = Row();
  if (row.parent == 0)
    return state_->NS();
  return state_->MakeFolder(store_, row.parent);
}

outlook::FoldersPtr FolderImpl::Folders() {
  CheckLive();
  return std::make_shared<FoldersImpl>(state_, store_, id_);
}

outlook::ItemsPtr FolderImpl::Items() {
  CheckLive();
  return std::make_shared<ItemsImpl>(state_, store_, id_);
}

// The table gets a list of ids fixed at this moment: all the folder's items when the filter is
// blank, else those Restrict finds. A bad filter raises from Restrict.
outlook::TablePtr FolderImpl::GetTable(std::string_view filter) {
  CheckLive();
  state_->faults.Check("Folder.GetTable");
  std::vector<int64_t> ids;
  if (runtime::Trim(filter).empty()) {
    ids = store_->ItemIds(id_);
  } else {
    outlook::ItemsPtr matching = Items()->Restrict(filter);
    // Outlook collections count from 1, hence the inclusive upper bound. Objects of another kind
    // than ItemImpl are left out because they give no id.
    for (int32_t i = 1; i <= matching->Count(); ++i) {
      if (auto item = std::dynamic_pointer_cast<ItemImpl>(matching->Item(i)))
        ids.push_back(item->Id());
    }
  }
  return MakeFolderTable(state_, store_, std::move(ids));
}

outlook::OlItemType FolderImpl::DefaultItemType() const {
  return ItemTypeOfContainer(Row().containerClass);
}

std::string FolderImpl::DefaultMessageClass() const {
  switch (DefaultItemType()) {
    case outlook::OlItemType::olContactItem:
      return "IPM.Contact";
    case outlook::OlItemType::olAppointmentItem:
      return "IPM.Appointment";
    case outlook::OlItemType::olTaskItem:
      return "IPM.Task";
    case outlook::OlItemType::olJournalItem:
      return "IPM.Activity";
    case outlook::OlItemType::olNoteItem:
      return "IPM.StickyNote";
    case outlook::OlItemType::olPostItem:
      return "IPM.Post";
    default:
      return "IPM.Note";
  }
}

// Walks up to the root, putting each name in front. For Inbox under a root named Mail, path grows
// from "\Inbox" to "\Mail\Inbox", and the last step adds the second leading backslash:
// "\\Mail\Inbox".
std::string FolderImpl::FolderPath() const {
  std::string path;
  for (int64_t cur = Row().id; cur != 0;) {
    const FolderRow* f = store_->Folder(cur);
    if (!f)
      break;
    path = "\\" + f->name + path;
    cur = f->parent;
  }
  return "\\" + path;
}

// Loads the items one by one to look at their read flag, so the cost grows with the folder. An
// item that cannot be loaded is not counted.
int32_t FolderImpl::UnReadItemCount() {
  CheckLive();
  int32_t n = 0;
  for (int64_t id : store_->ItemIds(id_)) {
    auto loaded = store_->LoadItem(id);
    if (loaded &&
        (loaded->data.props.Long(outlook::tags::PR_MESSAGE_FLAGS) & outlook::msgflag::kRead) == 0)
      ++n;
  }
  return n;
}

void FolderImpl::Delete() {
  // Takes a copy of the row, not a reference, so the checks do not depend on the store's own
  // record staying in place.
  const FolderRow row = Row();
  state_->faults.Check("Folder.Delete");
  // Roots and default folders are fixed: the session's other lookups count on finding them.
  if (row.parent == 0 || row.defaultKind != 0)
    outlook::Raise(outlook::err::kNoAccess, "Cannot delete this folder.");
  // The right to delete is taken from the parent's access bits, not from those of the folder being
  // deleted.
  if (auto parent = store_->Folder(row.parent);
      parent && (parent->access & outlook::access::kDelete) == 0)
    NoPermission();
  auto deleted =
      store_->DefaultFolder(static_cast<int32_t>(outlook::OlDefaultFolders::olFolderDeletedItems));
  // The first delete moves a folder into Deleted Items, and deleting it again from there removes
  // the whole tree. With no Deleted Items folder the removal is immediate.
  if (!deleted || store_->IsInSubtree(id_, *deleted)) {
    store_->DeleteFolderTree(id_);
    return;
  }
  store_->MoveFolder(id_, *deleted);
}

void FolderImpl::MoveTo(const outlook::FolderPtr& destination) {
  const FolderRow row = Row();
  state_->faults.Check("Folder.MoveTo");
  auto target = std::dynamic_pointer_cast<FolderImpl>(destination);
  // The cast gives null both for a null destination and for a folder of another implementation, so
  // one test covers the two.
  if (!target)
    outlook::Raise(outlook::err::kInvalidArgument, "The destination is not a folder.");
  const FolderRow& dest = target->Row();
  if (row.parent == 0 || row.defaultKind != 0)
    outlook::Raise(outlook::err::kNoAccess, "Cannot move this folder.");
  // Stores are compared by pointer: both handles must share the same MessageStore object.
  if (target->StoreRef() != store_)
    outlook::Raise(outlook::err::kNotSupported, "Folders can only be moved within their store.");
  // Moving a folder beneath itself would cut the branch off from the root and leave a loop of
  // parents, on which FolderPath would not end.
  if (store_->IsInSubtree(dest.id, id_))
    outlook::Raise(
        outlook::err::kOperationFailed,
        "Cannot move the folder. The destination folder is a subfolder of the source folder.");
  if ((dest.access & outlook::access::kCreateHierarchy) == 0)
    NoPermission();
  auto clash = ChildNamed(*store_, dest.id, row.name);
  // When the destination is already the folder's parent, the name found is the folder itself, and
  // that is no clash.
  if (clash && *clash != id_)
    outlook::Raise(outlook::err::kCollision,
                   "Cannot move the folder. A folder with that name already exists.");
  store_->MoveFolder(id_, dest.id);
}

outlook::PropertyAccessorPtr FolderImpl::PropertyAccessor() {
  CheckLive();
  return MakeFolderPropertyAccessor(std::static_pointer_cast<FolderImpl>(shared_from_this()));
}

void FolderImpl::SetAccess(int32_t access) {
  CheckLive();
  store_->SetFolderAccess(id_, access);
}

// Late-bound access by name. Name is the one property that can be set here, with the new value as
// the last argument; names not handled go to the base class.
com::Variant FolderImpl::Invoke(std::string_view name, com::CallKind kind,
                                std::span<com::Variant> args) {
  using com::NamesEqual;
  if (kind == com::CallKind::PropertyPut && NamesEqual(name, "Name") && !args.empty()) {
    SetName(runtime::CStr(args.back()));
    return {};
  }
  if (NamesEqual(name, "Name"))
    return Name();
  if (NamesEqual(name, "EntryID"))
    return EntryID();
  if (NamesEqual(name, "StoreID"))
    return StoreID();
  if (NamesEqual(name, "FolderPath"))
    return FolderPath();
  if (NamesEqual(name, "Class"))
    return static_cast<int32_t>(Class());
  if (NamesEqual(name, "DefaultItemType"))
    return static_cast<int32_t>(DefaultItemType());
  if (NamesEqual(name, "Parent"))
    return Parent();
  if (NamesEqual(name, "Items"))
    return com::ObjectPtr(Items());
  if (NamesEqual(name, "GetTable"))
    return com::ObjectPtr(GetTable(args.empty() ? std::string() : runtime::CStr(args[0])));
  if (NamesEqual(name, "Folders"))
    return com::ObjectPtr(Folders());
  return Object::Invoke(name, kind, args);
}

// ---- FoldersImpl ----

FoldersImpl::FoldersImpl(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store,
                         int64_t parent)
    : state_(std::move(state)), store_(std::move(store)), parent_(parent) {}

int32_t FoldersImpl::Count() {
  store_->CheckAvailable();
  state_->faults.Check("Folders.Count");
  if (!store_->Folder(parent_))
    outlook::RaiseObjectDeleted();
  return static_cast<int32_t>(store_->Children(parent_).size());
}

outlook::FolderPtr FoldersImpl::Item(int32_t index) {
  store_->CheckAvailable();
  // Reads the children afresh on each call, so an index holds only until a folder is added, moved
  // or deleted.
  auto children = store_->Children(parent_);
  if (index < 1 || index > static_cast<int32_t>(children.size()))
    outlook::RaiseIndexOutOfBounds();
  return state_->MakeFolder(store_, children[static_cast<size_t>(index - 1)]);
}

outlook::FolderPtr FoldersImpl::Item(std::string_view name) {
  store_->CheckAvailable();
  auto id = ChildNamed(*store_, parent_, name);
  if (!id)
    outlook::RaiseNotFound(name);
  return state_->MakeFolder(store_, *id);
}

// The name is tested before rights and clashes, and the container class is settled before
// CreateFolder, so a refused type leaves no half-made folder.
outlook::FolderPtr FoldersImpl::Add(std::string_view name,
                                    std::optional<outlook::OlDefaultFolders> type) {
  store_->CheckAvailable();
  const FolderRow* parent = store_->Folder(parent_);
  if (!parent)
    outlook::RaiseObjectDeleted();
  state_->faults.Check("Folders.Add");
  // A backslash is refused because FolderPath uses it as the separator between names.
  if (runtime::Trim(name).empty() || name.find('\\') != std::string_view::npos)
    outlook::Raise(outlook::err::kInvalidArgument, "The folder name is not valid.");
  if ((parent->access & outlook::access::kCreateHierarchy) == 0)
    NoPermission();
  if (ChildNamed(*store_, parent_, name))
    outlook::Raise(outlook::err::kCollision,
                   "Cannot create the folder. A folder with that name already exists.");
  // Without a type the new folder takes its parent's class, so a folder added under contacts holds
  // contacts too.
  std::string container = type ? ContainerOfFolderType(*type) : parent->containerClass;
  int64_t id = store_->CreateFolder(parent_, name, container);
  return state_->MakeFolder(store_, id);
}

// Goes through the folder's Delete, so the same rights and the same move to Deleted Items apply.
void FoldersImpl::Remove(int32_t index) {
  Item(index)->Delete();
}

outlook::FolderPtr FoldersImpl::GetFirst() {
  cursor_ = 0;
  return GetNext();
}

// The cursor is a position in the current list, not a remembered folder. Deleting a visited child
// shifts the later ones down a place, and the next call then passes over one. Null marks the end.
outlook::FolderPtr FoldersImpl::GetNext() {
  store_->CheckAvailable();
  auto children = store_->Children(parent_);
  if (cursor_ >= static_cast<int32_t>(children.size()))
    return nullptr;
  return state_->MakeFolder(store_, children[static_cast<size_t>(cursor_++)]);
}

// ---- RootFoldersImpl ----

int32_t RootFoldersImpl::Count() {
  state_->faults.Check("Folders.Count");
  return static_cast<int32_t>(state_->stores.size());
}

// Index 1 is the session's first store, and the folder returned is that store's root.
outlook::FolderPtr RootFoldersImpl::Item(int32_t index) {
  if (index < 1 || index > static_cast<int32_t>(state_->stores.size()))
    outlook::RaiseIndexOutOfBounds();
  auto& store = state_->stores[static_cast<size_t>(index - 1)];
  store->CheckAvailable();
  return state_->MakeFolder(store, store->RootId());
}

outlook::FolderPtr RootFoldersImpl::Item(std::string_view name) {
  for (auto& store : state_->stores) {
    if (SameName(store->Config().displayName, name)) {
      // Checked only once the name matches, so an unavailable store does not stop others from
      // being found.
      store->CheckAvailable();
      return state_->MakeFolder(store, store->RootId());
    }
  }
  outlook::RaiseNotFound(name);
}

outlook::FolderPtr RootFoldersImpl::Add(std::string_view,
                                        std::optional<outlook::OlDefaultFolders>) {
  outlook::Raise(outlook::err::kNotSupported, "A store cannot be added this way.");
}

void RootFoldersImpl::Remove(int32_t) {
  outlook::Raise(outlook::err::kNotSupported, "A store cannot be removed this way.");
}

outlook::FolderPtr RootFoldersImpl::GetFirst() {
  cursor_ = 0;
  return GetNext();
}

outlook::FolderPtr RootFoldersImpl::GetNext() {
  if (cursor_ >= static_cast<int32_t>(state_->stores.size()))
    return nullptr;
  // The cursor moves on before Item runs, and the new value is the 1-based index Item wants. If
  // that store raises, the next call goes on to the one after it.
  return Item(++cursor_);
}

}  // namespace corvane::sim
