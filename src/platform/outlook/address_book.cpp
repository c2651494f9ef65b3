// What an address entry of no address book answers, and the primary proxy.
#include "platform/outlook/address_book.h"

#include "platform/outlook/errors.h"

namespace corvane::outlook {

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

PropertyAccessorPtr AddressEntry::PropertyAccessor() {
  Raise(err::kNotSupported, "The address entry has no properties to read.");
}

std::string PrimaryProxyAddress(const std::vector<std::string>& proxies) {
  for (const auto& p : proxies)
    if (p.size() > 5 && p.compare(0, 5, "SMTP:") == 0)
      return p.substr(5);
  return {};
}

}  // namespace corvane::outlook
