// What an address entry of no address book answers, and the primary proxy.
#include "platform/outlook/address_book.h"

#include "platform/com/name_compare.h"
#include "platform/outlook/errors.h"

namespace corvane::outlook {

// The null and fixed answers here are defaults for an entry with no directory behind it; a plain
// entry counts as a single user.
OlDisplayType AddressEntry::DisplayType() const {
  return OlDisplayType::olUser;
}

ExchangeUserPtr AddressEntry::GetExchangeUser() {
  return nullptr;
}

ExchangeDistributionListPtr AddressEntry::GetExchangeDistributionList() {
  return nullptr;
}

AddressEntriesPtr AddressEntry::Members() {
  return nullptr;
}

// Only argument-free calls other than a put are matched here; everything else falls through to the
// base entry.
com::Variant ExchangeUser::Invoke(std::string_view name, com::CallKind kind,
                                  std::span<com::Variant> args) {
  if (kind != com::CallKind::PropertyPut && args.empty()) {
    if (com::NamesEqual(name, "PrimarySmtpAddress"))
      return PrimarySmtpAddress();
    if (com::NamesEqual(name, "FirstName"))
      return FirstName();
    if (com::NamesEqual(name, "LastName"))
      return LastName();
  }
  return AddressEntry::Invoke(name, kind, args);
}

// Throws where the getters above return nullptr, so a null check cannot detect this case.
PropertyAccessorPtr AddressEntry::PropertyAccessor() {
  Raise(err::kNotSupported, "The address entry has no properties to read.");
}

std::string PrimaryProxyAddress(const std::vector<std::string>& proxies) {
  // The first marked entry wins: smtp:a, SMTP:b, SMTP:c gives b. A bare SMTP: has size 5 and is
  // passed over.
  for (const auto& p : proxies)
    if (p.size() > 5 && p.compare(0, 5, "SMTP:") == 0)
      return p.substr(5);
  return {};
}

}  // namespace corvane::outlook
