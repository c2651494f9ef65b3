// Account and Accounts of the stand-in, over the profile's account list.
#pragma once

#include <memory>

#include "platform/outlook/account.h"
#include "sim/session_state.h"

namespace corvane::sim {

class AccountImpl : public outlook::Account {
 public:
  explicit AccountImpl(AccountSpec spec) : spec_(std::move(spec)) {}
  std::string DisplayName() const override { return spec_.displayName; }
  std::string SmtpAddress() const override { return spec_.smtpAddress; }
  std::string UserName() const override { return spec_.userName; }
  outlook::OlAccountType AccountType() const override { return spec_.type; }
  const AccountSpec& Spec() const { return spec_; }

 private:
  AccountSpec spec_;
};

class AccountsImpl : public outlook::Accounts {
 public:
  explicit AccountsImpl(std::shared_ptr<SessionState> state) : state_(std::move(state)) {}
  int32_t Count() override { return static_cast<int32_t>(state_->settings.accounts.size()); }
  outlook::AccountPtr Item(int32_t index) override;
  outlook::AccountPtr Item(std::string_view displayName) override;

 private:
  std::shared_ptr<SessionState> state_;
};

// The profile's account of that display name (exact), or null.
const AccountSpec* FindAccount(const SessionState& state, std::string_view displayName);

}  // namespace corvane::sim
