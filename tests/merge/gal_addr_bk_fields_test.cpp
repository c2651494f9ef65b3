// An Exchange user's values of the Outlook fields, its address block and
// the personalisation of one text for the user, on the directory users of
// the Exchange directory profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gal_addr_bk_test_support.h"

namespace corvane::merge::testing {
namespace {

using GalAddrBkFields = GalAddrBkTest;

TEST_F(GalAddrBkFields, ValuesByNameForAFullAndASparseUser) {
  auto fay = User("Fay Moss");
  auto bert = User("Bert Ames");
  ASSERT_TRUE(fay && bert);
  struct Row {
    const char* field;
    const char* full;
    const char* sparse;
  };
  const std::vector<Row> rows = {
      {"EMail1Address", "fay.moss@example.com", "bert@example.com"},
      {"lastname", "Moss", ""},
      {"FirstName", "Fay", "Bert"},
      {"FullName", "Fay Moss", "Bert Ames"},
      {"CompanyName", "Example Ltd", ""},
      {"Department", "Purchasing", ""},
      {"JobTitle", "Buyer", ""},
      {"AssistantName", "Gil Ames", ""},
      {"BusinessAddressCity", "Leeds", "York"},
      {"MailingAddressCity", "Leeds", "York"},
      {"BusinessAddressCountry", "United Kingdom", ""},
      {"MailingAddressPostalCode", "LS1 4AB", ""},
      {"BusinessAddressStreet", "3 Mill Lane", ""},
      {"BusinessFaxNumber", "+44 20 7946 0993", ""},
      {"BusinessTelephoneNumber", "+44 20 7946 0003", ""},
      {"CompanyMainTelephoneNumber", "+44 20 7946 0003", ""},
      {"Email1AddressType", "EX", "EX"},
      {"Email1DisplayName", "Fay Moss", "Bert Ames"},
      {"HomeTelephoneNumber", "+44 113 496 0003", ""},
      {"OfficeLocation", "C-3", ""},
      {"MobileTelephoneNumber", "+44 7700 900003", ""},
      {"BusinessAddress", "3 Mill Lane\r\nLS1 4AB Leeds\r\nUnited Kingdom", " York"},
      {"MailingAddress", "3 Mill Lane\r\nLS1 4AB Leeds\r\nUnited Kingdom", " York"},
      {"Title", "", ""},
      {"HomeAddress", "", ""},
      {"EntryID", "", ""},
      {"Categories", "", ""},
      {"NoSuchField", "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.field);
    EXPECT_EQ(GALAddrBkFieldValue(r.field, *fay), r.full);
    EXPECT_EQ(GALAddrBkFieldValue(r.field, *bert), r.sparse);
  }
}

TEST_F(GalAddrBkFields, UnreadableValuesAreEmptyAndLeaveNoCountryLine) {
  auto dora = User("Dora Kim");
  ASSERT_TRUE(dora);
  EXPECT_EQ(GALAddrBkAddressBlock(*dora), " Bath");
  EXPECT_EQ(GALAddrBkFieldValue("BusinessAddressCountry", *dora), "");
  EXPECT_EQ(GALAddrBkFieldValue("Department", *dora), "");
  // By index as by name.
  const std::string text = "[Department]|[BusinessAddressCountry]|[FirstName]";
  EXPECT_EQ(GALAddrBkCorvane(W(), text, MergedText::Plain, *dora, Indexes(text), false), "||Dora");
}

TEST_F(GalAddrBkFields, FieldMergeByIndex) {
  auto fay = User("Fay Moss");
  ASSERT_TRUE(fay);
  struct Case {
    const char* what;
    std::string text;
    MergedText kind;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"home telephone by index", "T [HomeTelephoneNumber]", MergedText::Plain,
       "T +44 113 496 0003"},
      {"markers of the name, entry id and categories stay", "[strName] [EntryID] [Categories]",
       MergedText::Plain, "[strName] [EntryID] [Categories]"},
      {"address block in plain text", "[BusinessAddress]", MergedText::Plain,
       "3 Mill Lane\r\nLS1 4AB Leeds\r\nUnited Kingdom"},
      {"address block in HTML", "<p>[mailingaddress]</p>", MergedText::Html,
       "<p>3 Mill Lane\r<BR>LS1 4AB Leeds\r<BR>United Kingdom</p>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GALAddrBkCorvane(W(), c.text, c.kind, *fay, Indexes(c.text), false), c.expected);
  }
}

TEST_F(GalAddrBkFields, CasesForTheUser) {
  auto fay = User("Fay Moss");
  auto bert = User("Bert Ames");
  ASSERT_TRUE(fay && bert);
  const std::string text = "[Department]/[LastName]/[CompanyName]";
  // A CONTAINS differing in letter case does not apply; the field fills.
  AddCase("[Department]", "CONTAINS", "purchasing", "Buying");
  // IS EMPTY with a field replacement: the last name, else the first name.
  AddCase("[LastName]", "IS EMPTY", "", "[FirstName]");
  // A criterion outside the seven leaves the text as it is.
  AddCase("[CompanyName]", "IS SIMILAR TO", "x", "Other");
  EXPECT_EQ(GALAddrBkCorvane(W(), text, MergedText::Plain, *fay, Indexes(text), false),
            "Purchasing/Moss/Example Ltd");
  EXPECT_EQ(GALAddrBkCorvane(W(), text, MergedText::Plain, *bert, Indexes(text), false), "/Bert/");
}

TEST_F(GalAddrBkFields, CasesRunWithoutListedFieldsAndLiteralsMerge) {
  auto fay = User("Fay Moss");
  ASSERT_TRUE(fay);
  // Cases run also for a text without listed fields.
  AddCase("[JobTitle]", "IS EQUAL TO", "Buyer", "Buyer: [FirstName]");
  const std::string text = "[JobTitle]";
  EXPECT_EQ(GALAddrBkCorvane(W(), text, MergedText::Plain, *fay, {}, false), "Buyer: [FirstName]");
  // A literal is merged with the listed fields; the home number is tested
  // by name.
  W().lstVReplaceFields.ListItems().Clear();
  AddCase("[HomeTelephoneNumber]", "IS NOT EMPTY", "", "call [FirstName]");
  const std::string second = "[HomeTelephoneNumber] [FirstName]";
  EXPECT_EQ(GALAddrBkCorvane(W(), second, MergedText::Plain, *fay, Indexes(second), false),
            "call Fay Fay");
}

}  // namespace
}  // namespace corvane::merge::testing
