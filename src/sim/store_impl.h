// Store and Stores of the stand-in: views of the profile's message stores.
#pragma once

#include <memory>

#include "platform/outlook/store.h"
#include "sim/message_store.h"
#include "sim/session_state.h"

namespace corvane::sim {

// A view without data of its own: its answers are read from the shared store at each call, so
// several views of one store agree.
class StoreImpl : public outlook::Store {
 public:
  // Both pointers are dereferenced without a check, so neither may be null.
  StoreImpl(std::shared_ptr<SessionState> state, std::shared_ptr<MessageStore> store)
      : state_(std::move(state)), store_(std::move(store)) {}

  std::string DisplayName() const override { return store_->Config().displayName; }
  std::string StoreID() const override { return store_->StoreId(); }
  std::string FilePath() const override;
  bool IsDataFileStore() const override;
  outlook::OlExchangeStoreType ExchangeStoreType() const override;
  outlook::FolderPtr GetRootFolder() override;
  outlook::FolderPtr GetDefaultFolder(outlook::OlDefaultFolders folder) override;
  outlook::PropertyAccessorPtr PropertyAccessor() override;

  // The reference points into this view; copy the pointer to keep the store longer than the view.
  const std::shared_ptr<MessageStore>& StoreRef() const { return store_; }

 private:
  // Needed to make the folder and property accessor objects, which belong to the session.
  std::shared_ptr<SessionState> state_;
  // Shared ownership keeps the store alive for this view even if it leaves the session's list.
  std::shared_ptr<MessageStore> store_;
};

// Keeps no list: `Count` and `Item` read the session's stores at each call, so a change to that
// list shows at once and may shift the indexes.
class StoresImpl : public outlook::Stores {
 public:
  explicit StoresImpl(std::shared_ptr<SessionState> state) : state_(std::move(state)) {}
  int32_t Count() override { return static_cast<int32_t>(state_->stores.size()); }
  outlook::StorePtr Item(int32_t index) override;
  outlook::StorePtr Item(std::string_view displayName) override;

 private:
  std::shared_ptr<SessionState> state_;
};

// The default folder of a store, or a raise when it has none.
outlook::FolderPtr DefaultFolderOf(const std::shared_ptr<SessionState>& state,
                                   const std::shared_ptr<MessageStore>& store,
                                   outlook::OlDefaultFolders folder);

}  // namespace corvane::sim
