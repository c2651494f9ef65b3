// Name resolution in the stand-in profile: a name against the contacts and
// lists of every contact folder (through an index per store) and against
// the directory.
#include <algorithm>
#include <set>

#include "platform/runtime/text.h"
#include "sim/address_book.h"
#include "sim/contact_items.h"
#include "sim/folder_impl.h"
#include "sim/item_impl.h"
#include "sim/session_state.h"

namespace corvane::sim {

namespace {

// The contact folders of a store, in a fixed order.
std::vector<int64_t> ContactFolders(MessageStore& store) {
  // Depth first over an explicit stack, so a deep tree uses no call stack. Folders of other types
  // are left out of the result, but their children are still visited. ContactNames compares this
  // list element by element, so a changing order would force rebuilds.
  std::vector<int64_t> folders;
  std::vector<int64_t> pending{store.RootId()};
  while (!pending.empty()) {
    int64_t cur = pending.back();
    pending.pop_back();
    const FolderRow* f = store.Folder(cur);
    if (f && ItemTypeOfContainer(f->containerClass) == outlook::OlItemType::olContactItem)
      folders.push_back(cur);
    for (int64_t c : store.Children(cur))
      pending.push_back(c);
  }
  return folders;
}

}  // namespace

const SessionState::ContactNameIndex& SessionState::ContactNames(
    const std::shared_ptr<MessageStore>& store) {
  std::vector<int64_t> folders = ContactFolders(*store);
  ContactNameIndex& index = contactNames_[store.get()];
  // The folder walk above runs on every call; what the cache saves is opening the items. A cached
  // index stands while both the store's generation and the folder list are unchanged.
  if (index.generation == store->Generation() && index.folders == folders)
    return index;
  index = ContactNameIndex{store->Generation(), folders, {}};
  for (int64_t folder : folders) {
    for (int64_t itemId : store->ItemIds(folder)) {
      auto item = OpenItem(store, itemId);
      if (!item)
        continue;
      if (auto contact = std::dynamic_pointer_cast<SimContactItem>(item)) {
        // A text names the contact once, by the first address it fits.
        std::set<std::string> named;
        // A contact with no address gets no entry. With FullName "Ann Lee" and two addresses, "Ann
        // Lee" leads to the first alone and counts as one match in ResolveName; the second is
        // found by its display name or its address.
        for (int n = 1; n <= 3; ++n) {
          std::string p = "Email" + std::to_string(n);
          std::string address = contact->FieldText(p + "Address");
          if (address.empty())
            continue;
          Resolution r{contact->FieldText("FullName"), address,
                       contact->FieldText(p + "AddressType"), 1, item->EntryID()};
          for (const std::string& text :
               {contact->FieldText("FullName"), contact->FieldText("FileAs"),
                contact->FieldText(p + "DisplayName"), address}) {
            std::string key = FoldedText(text);
            if (!key.empty() && named.insert(key).second)
              index.byText[key].push_back(r);
          }
        }
      } else if (auto list = std::dynamic_pointer_cast<SimDistListItem>(item)) {
        std::string key = FoldedText(list->DLName());
        if (!key.empty())
          index.byText[key].push_back(
              Resolution{list->DLName(), "", "MAPIPDL", 2, item->EntryID()});
      }
    }
  }
  return index;
}

// Counts the matches of all available stores and the directory together and answers for exactly
// one. A name held by one contact and one directory entry counts 2 and stays unresolved, like a
// name nobody has.
std::optional<Resolution> SessionState::ResolveName(std::string_view name) {
  if (runtime::Trim(name).empty())
    return std::nullopt;
  const std::string key = FoldedText(name);
  std::optional<Resolution> found;
  size_t matches = 0;
  for (const auto& store : stores) {
    if (store->Config().unavailable)
      continue;
    const ContactNameIndex& index = ContactNames(store);
    auto it = index.byText.find(key);
    if (it == index.byText.end())
      continue;
    matches += it->second.size();
    // Overwriting an earlier find does no harm: with more than one match the result is dropped
    // below.
    found = it->second.back();
  }
  if (addressBook) {
    for (size_t i : addressBook->Match(name)) {
      const AbEntry& e = addressBook->Entries()[i];
      ++matches;
      found = Resolution{e.Name(), e.LegacyDn(), "EX", 3, e.entryId, e.Smtp()};
    }
  }
  if (matches != 1)
    return std::nullopt;
  return found;
}

}  // namespace corvane::sim
