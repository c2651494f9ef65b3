// Accounts of the stand-in.
#include "sim/account_impl.h"

#include "platform/outlook/errors.h"

namespace corvane::sim {

// Finds the profile's accounts by position or by exact display name and hands out each hit as a
// new AccountImpl with its own copy of the spec. Where two accounts share a name, the first in the
// list wins.
const AccountSpec* FindAccount(const SessionState& state, std::string_view displayName) {
  for (const auto& a : state.settings.accounts)
    if (a.displayName == displayName)
      return &a;
  return nullptr;
}

outlook::AccountPtr AccountsImpl::Item(int32_t index) {
  // Positions count from 1: with two accounts, 0 and 3 are refused.
  if (index < 1 || index > Count())
    outlook::RaiseIndexOutOfBounds();
  return std::make_shared<AccountImpl>(state_->settings.accounts[static_cast<size_t>(index - 1)]);
}

outlook::AccountPtr AccountsImpl::Item(std::string_view displayName) {
  const AccountSpec* a = FindAccount(*state_, displayName);
  if (!a)
    outlook::RaiseNotFound(displayName);
  return std::make_shared<AccountImpl>(*a);
}

}  // namespace corvane::sim
