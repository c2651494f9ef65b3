// ContactFieldIndex: the fixed order 0 to 60 of the Outlook contact fields
// in the wizard's parallel arrays varFieldList (the field names, which are
// also the merge-field names of an Outlook source) and varFieldValues (the
// values of the row being built). The Outlook loaders write each value at
// its position here and add the row to the recipient list by field name.
//
// Position 0 is the display name the loaders compose, 10 the contact's
// entry id, 11 its categories as one text; the rest are the contact
// properties of the same names. Note the capital M of EMail1Address
// against Email2Address and Email3Address. The three flag columns of the
// recipient list are not part of this layout.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace corvane::recipients {

// The named positions. A plain enumeration so that a position indexes the
// arrays without a cast.
enum ContactFieldIndex : int32_t {
  cfiStrName = 0,
  cfiEMail1Address = 1,
  cfiLastName = 2,
  cfiFirstName = 3,
  cfiFullName = 4,
  cfiCompanyName = 5,
  cfiTitle = 6,
  cfiDepartment = 7,
  cfiBusinessAddress = 8,
  cfiMailingAddress = 9,
  cfiEntryID = 10,
  cfiCategories = 11,
  cfiHomeAddress = 12,
  cfiNickName = 13,
  cfiJobTitle = 14,
  cfiAssistantName = 15,
  cfiAssistantTelephoneNumber = 16,
  cfiBirthday = 17,
  cfiBusinessAddressCity = 18,
  cfiBusinessAddressCountry = 19,
  cfiBusinessAddressPostalCode = 20,
  cfiBusinessAddressPostOfficeBox = 21,
  cfiBusinessAddressState = 22,
  cfiBusinessAddressStreet = 23,
  cfiBusinessFaxNumber = 24,
  cfiBusinessHomePage = 25,
  cfiBusinessTelephoneNumber = 26,
  cfiCompanyMainTelephoneNumber = 27,
  cfiEmail1AddressType = 28,
  cfiEmail1DisplayName = 29,
  cfiHomeAddressCity = 30,
  cfiHomeAddressCountry = 31,
  cfiHomeAddressPostalCode = 32,
  cfiHomeAddressPostOfficeBox = 33,
  cfiHomeAddressState = 34,
  cfiHomeAddressStreet = 35,
  cfiHomeFaxNumber = 36,
  cfiHomeTelephoneNumber = 37,
  cfiMailingAddressCity = 38,
  cfiMailingAddressCountry = 39,
  cfiMailingAddressPostalCode = 40,
  cfiMailingAddressPostOfficeBox = 41,
  cfiMailingAddressState = 42,
  cfiMailingAddressStreet = 43,
  cfiOfficeLocation = 44,
  cfiProfession = 45,
  cfiSpouse = 46,
  cfiManagerName = 47,
  cfiUser1 = 48,
  cfiUser2 = 49,
  cfiUser3 = 50,
  cfiUser4 = 51,
  cfiWebPage = 52,
  cfiAnniversary = 53,
  cfiEmail2Address = 54,
  cfiEmail2DisplayName = 55,
  cfiEmail3Address = 56,
  cfiEmail3DisplayName = 57,
  cfiMobileTelephoneNumber = 58,
  cfiEmail2AddressType = 59,
  cfiEmail3AddressType = 60,
};

// The number of positions (0 to 60) and the last one.
inline constexpr int32_t kContactFieldCount = 61;
inline constexpr int32_t kContactFieldLast = kContactFieldCount - 1;

// The 61 field names, element i the name at position i.
const std::array<std::string_view, kContactFieldCount>& ContactFieldNames();

// The name at `index`; raises 9, "Subscript out of range", outside 0..60.
std::string_view ContactFieldName(int32_t index);

}  // namespace corvane::recipients
