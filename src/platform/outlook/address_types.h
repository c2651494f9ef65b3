// The enumerations of the address book: what kind of entry an address entry
// is (OlDisplayType) and what kind of list an address list is
// (OlAddressListType).
#pragma once

#include <cstdint>

namespace corvane::outlook {

enum class OlDisplayType : int32_t {
  olUser = 0,
  olDistList = 1,
  olForum = 2,
  olAgent = 3,
  olOrganization = 4,
  olPrivateDistList = 5,
  olRemoteUser = 6,
};

enum class OlAddressListType : int32_t {
  olExchangeGlobalAddressList = 0,
  olExchangeContainer = 1,
  olOutlookAddressList = 2,
  olOutlookLdapAddressList = 3,
  olCustomAddressList = 4,
};

}  // namespace corvane::outlook
