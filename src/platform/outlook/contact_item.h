// ContactItem and DistListItem.
//
// A contact's text fields are listed once in CORVANE_CONTACT_TEXT_FIELDS so
// that the interface, the stand-in and the add-in's field lists agree; each
// gives Name() and SetName(text). Dates (Birthday, Anniversary) read kNoDate
// (4501-01-01) when not set. Every field is also reachable by name through
// ItemProperty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/outlook/item.h"

namespace corvane::outlook {

#define CORVANE_CONTACT_TEXT_FIELDS(X)                                                             \
  X(FirstName)                                                                                     \
  X(LastName)                                                                                      \
  X(MiddleName)                                                                                    \
  X(FullName) X(Title) X(Suffix) X(Initials) X(NickName) X(FileAs) X(CompanyName) X(Department) X( \
      JobTitle) X(OfficeLocation) X(Profession) X(ManagerName) X(AssistantName) X(Spouse)          \
      X(Children) X(Hobby) X(Language) X(ReferredBy) X(Account) X(CustomerID) X(                   \
          GovernmentIDNumber) X(Email1Address) X(Email1AddressType) X(Email1DisplayName)           \
          X(Email2Address) X(Email2AddressType) X(Email2DisplayName) X(Email3Address) X(           \
              Email3AddressType) X(Email3DisplayName) X(BusinessAddress) X(BusinessAddressStreet)  \
              X(BusinessAddressCity) X(BusinessAddressState) X(BusinessAddressPostalCode) X(       \
                  BusinessAddressCountry) X(BusinessAddressPostOfficeBox) X(HomeAddress)           \
                  X(HomeAddressStreet) X(HomeAddressCity) X(HomeAddressState) X(                   \
                      HomeAddressPostalCode) X(HomeAddressCountry) X(HomeAddressPostOfficeBox)     \
                      X(MailingAddress) X(MailingAddressStreet) X(MailingAddressCity) X(           \
                          MailingAddressState) X(MailingAddressPostalCode)                         \
                          X(MailingAddressCountry) X(MailingAddressPostOfficeBox) X(OtherAddress)  \
                              X(BusinessTelephoneNumber) X(Business2TelephoneNumber)               \
                                  X(HomeTelephoneNumber) X(Home2TelephoneNumber)                   \
                                      X(MobileTelephoneNumber) X(AssistantTelephoneNumber)         \
                                          X(CompanyMainTelephoneNumber) X(PrimaryTelephoneNumber)  \
                                              X(OtherTelephoneNumber) X(PagerNumber)               \
                                                  X(BusinessFaxNumber) X(HomeFaxNumber)            \
                                                      X(OtherFaxNumber) X(BusinessHomePage)        \
                                                          X(PersonalHomePage) X(WebPage) X(User1)  \
                                                              X(User2) X(User3) X(User4)

#define CORVANE_CONTACT_DATE_FIELDS(X) X(Birthday) X(Anniversary)

class ContactItem : public virtual OutlookItem {
 public:
  std::string TypeName() const override { return "ContactItem"; }
  OlObjectClass Class() const override { return OlObjectClass::olContact; }

#define CORVANE_DECLARE_TEXT_FIELD(F) \
  virtual std::string F() const = 0;  \
  virtual void Set##F(std::string_view value) = 0;
  CORVANE_CONTACT_TEXT_FIELDS(CORVANE_DECLARE_TEXT_FIELD)
#undef CORVANE_DECLARE_TEXT_FIELD

#define CORVANE_DECLARE_DATE_FIELD(F) \
  virtual com::Date F() const = 0;    \
  virtual void Set##F(com::Date value) = 0;
  CORVANE_CONTACT_DATE_FIELDS(CORVANE_DECLARE_DATE_FIELD)
#undef CORVANE_DECLARE_DATE_FIELD
};

// A distribution list. Members are contacts, one-off addresses or other lists.
class DistListItem : public virtual OutlookItem {
 public:
  std::string TypeName() const override { return "DistListItem"; }
  OlObjectClass Class() const override { return OlObjectClass::olDistributionList; }

  virtual std::string DLName() const = 0;
  virtual void SetDLName(std::string_view name) = 0;
  virtual int32_t MemberCount() const = 0;
  // The member at a 1-based index, as a resolved Recipient; raises out of range.
  virtual RecipientPtr GetMember(int32_t index) = 0;
  // Adds a member: a recipient resolved to a contact or a list becomes a
  // member of that kind, any other resolved recipient a one-off address.
  // Raises when the recipient is not resolved.
  virtual void AddMember(const RecipientPtr& recipient) = 0;
  virtual void RemoveMember(const RecipientPtr& recipient) = 0;
};

}  // namespace corvane::outlook
