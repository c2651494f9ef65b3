// Items of the stand-in.
#include "sim/items_impl.h"

#include <algorithm>

#include "platform/outlook/errors.h"
#include "platform/outlook/folder.h"
#include "sim/item_impl.h"

namespace corvane::sim {

// Serves a folder's items by 1-based index, by cursor and by search, all through one cached id
// list that Ids() builds: take the folder's ids, keep those that pass every filter, then sort. The
// list is reused while the store's generation number stays the same. At() opens an item from a
// 0-based position in that list. GetFirst, GetNext, GetLast and GetPrevious share cursor_, while
// Find and FindNext share find_ and findNext_, so browsing and searching do not disturb each
// other.
ItemsImpl::ItemsImpl(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store,
                     int64_t folder, std::vector<std::shared_ptr<Filter>> restrictions)
    : state_(std::move(state)),
      store_(std::move(store)),
      folder_(folder),
      restrictions_(std::move(restrictions)) {}

const std::vector<int64_t>& ItemsImpl::Ids() {
  // Store and folder are checked even when the cached list is current, so a deleted folder raises
  // instead of giving old ids.
  store_->CheckAvailable();
  if (!store_->Folder(folder_))
    outlook::RaiseObjectDeleted();
  if (generation_ == store_->Generation())
    return ids_;
  std::vector<int64_t> ids = store_->ItemIds(folder_);
  if (!restrictions_.empty()) {
    std::vector<int64_t> kept;
    for (int64_t id : ids) {
      auto item = state_->OpenItem(store_, id);
      if (!item)
        continue;
      bool all = std::all_of(restrictions_.begin(), restrictions_.end(),
                             [&](const auto& f) { return f->Matches(*item); });
      if (all)
        kept.push_back(id);
    }
    ids = std::move(kept);
  }
  if (sortProperty_) {
    std::vector<std::pair<com::Variant, int64_t>> keyed;
    keyed.reserve(ids.size());
    for (int64_t id : ids) {
      auto item = state_->OpenItem(store_, id);
      // An item that cannot be opened stays in the list with an empty key, whereas the filter step
      // above drops it.
      keyed.emplace_back(item ? FilterValue(*item, *sortProperty_, false) : com::Variant(), id);
    }
    // The sort is stable and the comparison strict in both directions, so equal values keep store
    // order even when descending: ids 10, 11, 12 with values 2, 1, 2 give 10, 12, 11.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
      int c = CompareValues(a.first, b.first);
      return descending_ ? c > 0 : c < 0;
    });
    ids.clear();
    for (auto& k : keyed)
      ids.push_back(k.second);
  }
  ids_ = std::move(ids);
  generation_ = store_->Generation();
  return ids_;
}

outlook::OutlookItemPtr ItemsImpl::At(size_t index) {
  const auto& ids = Ids();
  if (index >= ids.size())
    return nullptr;
  auto item = state_->OpenItem(store_, ids[index]);
  if (!item)
    outlook::RaiseObjectDeleted();
  return item;
}

int32_t ItemsImpl::Count() {
  state_->faults.Check("Items.Count");
  // A plain view takes the count from the store without building the list, so it has to make the
  // checks that Ids() would have made.
  if (restrictions_.empty() && !sortProperty_) {
    store_->CheckAvailable();
    if (!store_->Folder(folder_))
      outlook::RaiseObjectDeleted();
    return static_cast<int32_t>(store_->ItemCount(folder_));
  }
  return static_cast<int32_t>(Ids().size());
}

outlook::OutlookItemPtr ItemsImpl::Item(int32_t index) {
  const auto& ids = Ids();
  if (index < 1 || index > static_cast<int32_t>(ids.size()))
    outlook::RaiseIndexOutOfBounds();
  return At(static_cast<size_t>(index - 1));
}

com::ObjectPtr ItemsImpl::Parent() {
  return state_->MakeFolder(store_, folder_);
}

outlook::OutlookItemPtr ItemsImpl::Add(outlook::OlItemType type) {
  return Add(MessageClassOf(type));
}

outlook::OutlookItemPtr ItemsImpl::Add(std::string_view messageClass) {
  store_->CheckAvailable();
  if (!store_->Folder(folder_))
    outlook::RaiseObjectDeleted();
  if (messageClass.empty())
    messageClass = "IPM.Note";
  return state_->NewItem(store_, folder_, messageClass);
}

void ItemsImpl::Remove(int32_t index) {
  Item(index)->Delete();
}

outlook::OutlookItemPtr ItemsImpl::GetFirst() {
  cursor_ = 0;
  return GetNext();
}

outlook::OutlookItemPtr ItemsImpl::GetNext() {
  if (cursor_ >= Ids().size())
    return nullptr;
  return At(cursor_++);
}

outlook::OutlookItemPtr ItemsImpl::GetLast() {
  const auto& ids = Ids();
  // The cursor goes one past the last item, so GetNext gives null and GetPrevious the item before
  // the last: with 3 items it drops from 3 to 2 and At(1) is opened.
  cursor_ = ids.size();
  if (ids.empty())
    return nullptr;
  return At(ids.size() - 1);
}

outlook::OutlookItemPtr ItemsImpl::GetPrevious() {
  if (cursor_ <= 1) {
    cursor_ = 0;
    return nullptr;
  }
  --cursor_;
  return At(cursor_ - 1);
}

void ItemsImpl::Sort(std::string_view property, bool descending) {
  std::string p(property);
  // "[Subject]" and "Subject" sort alike; "[]" is left empty and raises before the current order
  // is touched.
  if (p.size() >= 2 && p.front() == '[' && p.back() == ']')
    p = p.substr(1, p.size() - 2);
  if (p.empty())
    outlook::Raise(outlook::err::kInvalidArgument, "The sort property is not valid.");
  sortProperty_ = p;
  descending_ = descending;
  generation_ = 0;
}

outlook::OutlookItemPtr ItemsImpl::FindFrom(size_t start) {
  // A copy, so the loop does not depend on ids_ staying the same while items are opened and
  // matched.
  const auto ids = Ids();
  for (size_t i = start; i < ids.size(); ++i) {
    auto item = state_->OpenItem(store_, ids[i]);
    if (item && find_->Matches(*item)) {
      findNext_ = i + 1;
      return item;
    }
  }
  // After a miss the next search starts at the end, and can find something only if the list has
  // grown.
  findNext_ = ids.size();
  return nullptr;
}

outlook::OutlookItemPtr ItemsImpl::Find(std::string_view filter) {
  find_ = Filter::Parse(filter);
  return FindFrom(0);
}

outlook::OutlookItemPtr ItemsImpl::FindNext() {
  if (!find_)
    return nullptr;
  return FindFrom(findNext_);
}

outlook::ItemsPtr ItemsImpl::Restrict(std::string_view filter) {
  // The new view gets its own list with one more filter, so restrictions add up and this view
  // keeps its own. The sort order carries over; cursor and search start afresh.
  auto restrictions = restrictions_;
  restrictions.push_back(Filter::Parse(filter));
  auto items = std::make_shared<ItemsImpl>(state_, store_, folder_, std::move(restrictions));
  if (sortProperty_)
    items->Sort(*sortProperty_, descending_);
  return items;
}

}  // namespace corvane::sim
