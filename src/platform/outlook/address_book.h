// The address book as Outlook's object model shows it: AddressLists (the
// Global Address List and the contact folders' lists), AddressList,
// AddressEntries, and the Exchange views of an entry, ExchangeUser and
// ExchangeDistributionList.
//
// Exchange entries are addressed by their legacy DN
// ("/o=Org/ou=Site/cn=Recipients/cn=alias"); their SMTP addresses come from
// PR_SMTP_ADDRESS and from the proxy addresses (PR_EMS_AB_PROXY_ADDRESSES,
// "SMTP:" the primary, "smtp:" the secondary ones).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/object.h"
#include "platform/outlook/address_types.h"
#include "platform/outlook/constants.h"
#include "platform/outlook/fwd.h"
#include "platform/outlook/proptag.h"
#include "platform/outlook/recipient.h"

namespace corvane::outlook {

namespace tags {
// The address book's own properties.
inline constexpr PropTag PR_DISPLAY_TYPE{0x3900, PropType::Long};
inline constexpr PropTag PR_EMS_AB_PROXY_ADDRESSES{0x800F, PropType::MvString8};
inline constexpr PropTag PR_ACCOUNT{0x3A00, PropType::Unicode};  // the alias
inline constexpr PropTag PR_GIVEN_NAME{0x3A06, PropType::Unicode};
inline constexpr PropTag PR_SURNAME{0x3A11, PropType::Unicode};
inline constexpr PropTag PR_BUSINESS_TELEPHONE_NUMBER{0x3A08, PropType::Unicode};
inline constexpr PropTag PR_MOBILE_TELEPHONE_NUMBER{0x3A1C, PropType::Unicode};
inline constexpr PropTag PR_COMPANY_NAME{0x3A16, PropType::Unicode};
inline constexpr PropTag PR_TITLE{0x3A17, PropType::Unicode};
inline constexpr PropTag PR_DEPARTMENT_NAME{0x3A18, PropType::Unicode};
inline constexpr PropTag PR_OFFICE_LOCATION{0x3A19, PropType::Unicode};
inline constexpr PropTag PR_STREET_ADDRESS{0x3A29, PropType::Unicode};
inline constexpr PropTag PR_LOCALITY{0x3A27, PropType::Unicode};
inline constexpr PropTag PR_STATE_OR_PROVINCE{0x3A28, PropType::Unicode};
inline constexpr PropTag PR_POSTAL_CODE{0x3A2A, PropType::Unicode};
inline constexpr PropTag PR_COUNTRY{0x3A26, PropType::Unicode};
inline constexpr PropTag PR_ASSISTANT{0x3A30, PropType::Unicode};
}  // namespace tags

// PR_OBJECT_TYPE values of address-book objects.
inline constexpr int32_t MAPI_ABCONT = 4;
inline constexpr int32_t MAPI_MAILUSER = 6;
inline constexpr int32_t MAPI_DISTLIST = 8;
// PR_DISPLAY_TYPE of the Global Address List container.
inline constexpr int32_t DT_GLOBAL = 0x20000;
inline constexpr int32_t DT_NOT_SPECIFIC = 0x50000;

class AddressEntries : public com::Object {
 public:
  std::string TypeName() const override { return "AddressEntries"; }
  virtual int32_t Count() = 0;
  virtual AddressEntryPtr Item(int32_t index) = 0;  // 1-based
};

class AddressList : public com::Object {
 public:
  std::string TypeName() const override { return "AddressList"; }
  virtual std::string Name() const = 0;
  virtual std::string ID() const = 0;
  virtual OlAddressListType AddressListType() const = 0;
  // PR_DISPLAY_TYPE of the container: DT_GLOBAL for the Global Address List.
  virtual int32_t DisplayType() const = 0;
  virtual AddressEntriesPtr AddressEntries() = 0;
  virtual PropertyAccessorPtr PropertyAccessor() = 0;
};

class AddressLists : public com::Object {
 public:
  std::string TypeName() const override { return "AddressLists"; }
  virtual int32_t Count() = 0;
  virtual AddressListPtr Item(int32_t index) = 0;          // 1-based
  virtual AddressListPtr Item(std::string_view name) = 0;  // case-insensitive; raises
};

// An Exchange user: the entry with its directory properties.
class ExchangeUser : public AddressEntry {
 public:
  std::string TypeName() const override { return "ExchangeUser"; }
  // By name: PrimarySmtpAddress, FirstName, LastName and what an address
  // entry answers.
  com::Variant Invoke(std::string_view name, com::CallKind kind,
                      std::span<com::Variant> args) override;

  virtual std::string PrimarySmtpAddress() const = 0;
  virtual std::string Alias() const = 0;
  virtual std::string FirstName() const = 0;
  virtual std::string LastName() const = 0;
  virtual std::string JobTitle() const = 0;
  virtual std::string Department() const = 0;
  virtual std::string CompanyName() const = 0;
  virtual std::string OfficeLocation() const = 0;
  virtual std::string BusinessTelephoneNumber() const = 0;
  virtual std::string MobileTelephoneNumber() const = 0;
  virtual std::string StreetAddress() const = 0;
  virtual std::string City() const = 0;
  virtual std::string StateOrProvince() const = 0;
  virtual std::string PostalCode() const = 0;
  virtual std::string AssistantName() const = 0;
};

class ExchangeDistributionList : public AddressEntry {
 public:
  std::string TypeName() const override { return "ExchangeDistributionList"; }

  virtual std::string PrimarySmtpAddress() const = 0;
  virtual std::string Alias() const = 0;
  // The direct members (a nested list is one member, itself a list).
  virtual AddressEntriesPtr GetExchangeDistributionListMembers() = 0;
};

// The primary SMTP address among proxy addresses ("SMTP:" prefix, exact
// case), "" when none is marked primary.
std::string PrimaryProxyAddress(const std::vector<std::string>& proxies);

}  // namespace corvane::outlook
