// Items of the stand-in: a folder's items in store order (the order they
// were filed), or a restricted and/or sorted view of them. The view follows
// the folder: it is worked out again when items are added, removed or moved.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/outlook/items.h"
#include "sim/filter.h"
#include "sim/message_store.h"
#include "sim/session_state.h"

namespace corvane::sim {

class ItemsImpl : public outlook::Items {
 public:
  ItemsImpl(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store,
            int64_t folder, std::vector<std::shared_ptr<Filter>> restrictions = {});

  int32_t Count() override;
  outlook::OutlookItemPtr Item(int32_t index) override;
  com::ObjectPtr Parent() override;
  outlook::OutlookItemPtr Add(outlook::OlItemType type) override;
  outlook::OutlookItemPtr Add(std::string_view messageClass) override;
  void Remove(int32_t index) override;
  outlook::OutlookItemPtr GetFirst() override;
  outlook::OutlookItemPtr GetNext() override;
  outlook::OutlookItemPtr GetLast() override;
  outlook::OutlookItemPtr GetPrevious() override;
  void Sort(std::string_view property, bool descending) override;
  outlook::OutlookItemPtr Find(std::string_view filter) override;
  outlook::OutlookItemPtr FindNext() override;
  outlook::ItemsPtr Restrict(std::string_view filter) override;

 private:
  const std::vector<int64_t>& Ids();
  outlook::OutlookItemPtr At(size_t index);
  outlook::OutlookItemPtr FindFrom(size_t start);

  std::shared_ptr<SessionState> state_;
  std::shared_ptr<MessageStore> store_;
  int64_t folder_;
  std::vector<std::shared_ptr<Filter>> restrictions_;  // all must match
  std::optional<std::string> sortProperty_;
  bool descending_ = false;
  std::vector<int64_t> ids_;
  uint64_t generation_ = 0;
  size_t cursor_ = 0;  // one past the item GetFirst/GetNext last returned
  std::shared_ptr<Filter> find_;
  size_t findNext_ = 0;
};

}  // namespace corvane::sim
