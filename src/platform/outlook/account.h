// Account and Accounts: the profile's sending accounts, in Outlook's order
// (the first is the default). The accounts' full surface comes with the
// address book; these members are what sending needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/object.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/fwd.h"

namespace corvane::outlook {

class Account : public com::Object {
 public:
  std::string TypeName() const override { return "Account"; }
  OlObjectClass Class() const { return OlObjectClass::olAccount; }

  virtual std::string DisplayName() const = 0;
  virtual std::string SmtpAddress() const = 0;
  virtual std::string UserName() const = 0;
  virtual OlAccountType AccountType() const = 0;
};

class Accounts : public com::Object {
 public:
  std::string TypeName() const override { return "Accounts"; }
  virtual int32_t Count() = 0;
  virtual AccountPtr Item(int32_t index) = 0;                 // 1-based
  virtual AccountPtr Item(std::string_view displayName) = 0;  // raises when absent
};

}  // namespace corvane::outlook
