// ContactFieldIndex: every named position against the name stored there,
// the spellings the loaders and the recipient list rely on, and the
// out-of-range error.
#include "recipients/contact_field_index.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/com/com_error.h"

namespace corvane::recipients {
namespace {

// Pins the contact field table from three sides: each enumerator's number and stored name, the
// uniqueness of the names, and the error for a position outside the table. Each row here ties an
// enumerator to a number and a name typed out by hand, so the expectations do not come from the
// header under test. The first test walks the rows in step with ContactFieldNames(), and the other
// two need only that table, its count and ContactFieldName. No wizard or Outlook profile is
// started.
struct Position {
  ContactFieldIndex index;
  int32_t number;  // written out, so a renumbered enumerator shows
  const char* name;
};

TEST(ContactFieldIndex, EveryNamedPositionHoldsItsName) {
  const Position rows[] = {
      {cfiStrName, 0, "strName"},
      {cfiEMail1Address, 1, "EMail1Address"},
      {cfiLastName, 2, "LastName"},
      {cfiFirstName, 3, "FirstName"},
      {cfiFullName, 4, "FullName"},
      {cfiCompanyName, 5, "CompanyName"},
      {cfiTitle, 6, "Title"},
      {cfiDepartment, 7, "Department"},
      {cfiBusinessAddress, 8, "BusinessAddress"},
      {cfiMailingAddress, 9, "MailingAddress"},
      {cfiEntryID, 10, "EntryID"},
      {cfiCategories, 11, "Categories"},
      {cfiHomeAddress, 12, "HomeAddress"},
      {cfiNickName, 13, "NickName"},
      {cfiJobTitle, 14, "JobTitle"},
      {cfiAssistantName, 15, "AssistantName"},
      {cfiAssistantTelephoneNumber, 16, "AssistantTelephoneNumber"},
      {cfiBirthday, 17, "Birthday"},
      {cfiBusinessAddressCity, 18, "BusinessAddressCity"},
      {cfiBusinessAddressCountry, 19, "BusinessAddressCountry"},
      {cfiBusinessAddressPostalCode, 20, "BusinessAddressPostalCode"},
      {cfiBusinessAddressPostOfficeBox, 21, "BusinessAddressPostOfficeBox"},
      {cfiBusinessAddressState, 22, "BusinessAddressState"},
      {cfiBusinessAddressStreet, 23, "BusinessAddressStreet"},
      {cfiBusinessFaxNumber, 24, "BusinessFaxNumber"},
      {cfiBusinessHomePage, 25, "BusinessHomePage"},
      {cfiBusinessTelephoneNumber, 26, "BusinessTelephoneNumber"},
      {cfiCompanyMainTelephoneNumber, 27, "CompanyMainTelephoneNumber"},
      {cfiEmail1AddressType, 28, "Email1AddressType"},
      {cfiEmail1DisplayName, 29, "Email1DisplayName"},
      {cfiHomeAddressCity, 30, "HomeAddressCity"},
      {cfiHomeAddressCountry, 31, "HomeAddressCountry"},
      {cfiHomeAddressPostalCode, 32, "HomeAddressPostalCode"},
      {cfiHomeAddressPostOfficeBox, 33, "HomeAddressPostOfficeBox"},
      {cfiHomeAddressState, 34, "HomeAddressState"},
      {cfiHomeAddressStreet, 35, "HomeAddressStreet"},
      {cfiHomeFaxNumber, 36, "HomeFaxNumber"},
      {cfiHomeTelephoneNumber, 37, "HomeTelephoneNumber"},
      {cfiMailingAddressCity, 38, "MailingAddressCity"},
      {cfiMailingAddressCountry, 39, "MailingAddressCountry"},
      {cfiMailingAddressPostalCode, 40, "MailingAddressPostalCode"},
      {cfiMailingAddressPostOfficeBox, 41, "MailingAddressPostOfficeBox"},
      {cfiMailingAddressState, 42, "MailingAddressState"},
      {cfiMailingAddressStreet, 43, "MailingAddressStreet"},
      {cfiOfficeLocation, 44, "OfficeLocation"},
      {cfiProfession, 45, "Profession"},
      {cfiSpouse, 46, "Spouse"},
      {cfiManagerName, 47, "ManagerName"},
      {cfiUser1, 48, "User1"},
      {cfiUser2, 49, "User2"},
      {cfiUser3, 50, "User3"},
      {cfiUser4, 51, "User4"},
      {cfiWebPage, 52, "WebPage"},
      {cfiAnniversary, 53, "Anniversary"},
      {cfiEmail2Address, 54, "Email2Address"},
      {cfiEmail2DisplayName, 55, "Email2DisplayName"},
      {cfiEmail3Address, 56, "Email3Address"},
      {cfiEmail3DisplayName, 57, "Email3DisplayName"},
      {cfiMobileTelephoneNumber, 58, "MobileTelephoneNumber"},
      {cfiEmail2AddressType, 59, "Email2AddressType"},
      {cfiEmail3AddressType, 60, "Email3AddressType"},
  };
  // The rows run from 0 to 60, so the count must be 61. A field added without a row here fails at
  // this line, and because ASSERT ends the test, the loop below cannot index ContactFieldNames()
  // by a row it may not have.
  ASSERT_EQ(std::size(rows), static_cast<size_t>(kContactFieldCount));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Position& row = rows[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(static_cast<int32_t>(row.index), row.number);
    // Comparing with the loop position rules out gaps, repeats and swapped rows: cfiSpouse has to
    // be row 46 as well as number 46. A new field in the middle shifts every later number here.
    EXPECT_EQ(row.number, static_cast<int32_t>(i)) << "rows are in index order";
    EXPECT_EQ(ContactFieldName(row.index), row.name);
    // The same name must come back through the lookup function and from the table itself, so the
    // two ways of reading it cannot drift apart.
    EXPECT_EQ(ContactFieldNames()[i], row.name);
  }
}

TEST(ContactFieldIndex, NamesAreDistinctEvenIgnoringCase) {
  // The recipient list adds rows by field name, and its column names do
  // not tell case apart.
  std::set<std::string> seen;
  for (std::string_view name : ContactFieldNames()) {
    std::string lower(name);
    // Lowercasing makes "EMail1Address" and "Email1Address" collide, which a plain comparison
    // would let through. The cast to unsigned char is needed because tolower is undefined for
    // negative char values.
    for (char& c : lower)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(seen.insert(lower).second) << name;
  }
  // The inserts alone would pass on an empty or short table; the final size shows that all 61
  // names were visited.
  EXPECT_EQ(seen.size(), static_cast<size_t>(kContactFieldCount));
}

TEST(ContactFieldIndex, PositionsOutsideTheTableRaiseSubscriptOutOfRange) {
  // These are the nearest position below the table, the first one past its end (the last valid one
  // is 60), and one far beyond.
  for (int32_t index : {-1, kContactFieldCount, 1000}) {
    SCOPED_TRACE(index);
    try {
      (void)ContactFieldName(index);
      // Reached only when the lookup returns normally. ADD_FAILURE does not end the test, so the
      // remaining positions are still tried.
      ADD_FAILURE() << "no error";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), com::err::kSubscriptOutOfRange);
    }
  }
}

}  // namespace
}  // namespace corvane::recipients
