// Store and Stores of the stand-in.
#include "sim/store_impl.h"

#include "platform/outlook/errors.h"
#include "platform/runtime/text.h"
#include "sim/property_accessor_impl.h"

namespace corvane::sim {

outlook::FolderPtr DefaultFolderOf(const std::shared_ptr<SessionState>& state,
                                   const std::shared_ptr<MessageStore>& store,
                                   outlook::OlDefaultFolders folder) {
  // The availability check comes before the look-up, so its error takes precedence over "not
  // found".
  store->CheckAvailable();
  auto id = store->DefaultFolder(static_cast<int32_t>(folder));
  if (!id)
    outlook::Raise(outlook::err::kObjectNotFound,
                   "The attempted operation failed.  An object could not be found.");
  return state->MakeFolder(store, *id);
}

// Only a personal-folders store reports its path; other kinds give an empty string, even if their
// configuration holds one.
std::string StoreImpl::FilePath() const {
  return store_->Config().kind == StoreKind::PersonalFolders ? store_->Config().filePath
                                                             : std::string();
}

bool StoreImpl::IsDataFileStore() const {
  return store_->Config().kind == StoreKind::PersonalFolders;
}

// The configured number is used only for an Exchange mailbox. Every other kind answers
// `olNotExchange`, whatever number its configuration has.
outlook::OlExchangeStoreType StoreImpl::ExchangeStoreType() const {
  return store_->Config().kind == StoreKind::ExchangeMailbox
             ? static_cast<outlook::OlExchangeStoreType>(store_->Config().exchangeStoreType)
             : outlook::OlExchangeStoreType::olNotExchange;
}

outlook::FolderPtr StoreImpl::GetRootFolder() {
  store_->CheckAvailable();
  return state_->MakeFolder(store_, store_->RootId());
}

outlook::FolderPtr StoreImpl::GetDefaultFolder(outlook::OlDefaultFolders folder) {
  return DefaultFolderOf(state_, store_, folder);
}

outlook::PropertyAccessorPtr StoreImpl::PropertyAccessor() {
  store_->CheckAvailable();
  return MakeStorePropertyAccessor(state_, store_);
}

outlook::StorePtr StoresImpl::Item(int32_t index) {
  // Indexes count from 1: with two stores, 1 and 2 are valid while 0 and 3 raise. The check must
  // come before the cast, as a negative index would turn into a huge `size_t`.
  if (index < 1 || index > Count())
    outlook::RaiseIndexOutOfBounds();
  // Each call makes a new view, so two calls for one store return different objects over the same
  // `MessageStore`.
  return std::make_shared<StoreImpl>(state_, state_->stores[static_cast<size_t>(index - 1)]);
}

outlook::StorePtr StoresImpl::Item(std::string_view displayName) {
  // Stores are tried in profile order, so the first one wins when two share a display name.
  for (auto& s : state_->stores)
    if (runtime::EqualsText(s->Config().displayName, displayName))
      return std::make_shared<StoreImpl>(state_, s);
  outlook::RaiseNotFound(displayName);
}

}  // namespace corvane::sim
