// The recipient recordset's two layouts, as the loaders and the merge rely
// on them: the columns in order with their sizes, names matched without
// regard to case, values longer than a column refused without a row, and
// the message when a file's first sheet repeats a field name.
#include "recipients/recipient_recordset.h"

#include <gtest/gtest.h>

#include "platform/ado/ado_errors.h"
#include "recipient_list_test_support.h"
#include "recipients/contact_field_index.h"

namespace corvane::recipients {
namespace {

using testing::RecipientListTest;

// Checks the recordsets that RecordsetCreate and RecordsetCreate_ExternalFile leave in m_Rs, by
// looking at the live columns and by trying to add rows to them. The fixture's OutlookList and
// FileList choose the source and call the matching creation, and AddRow then writes by column name
// as the loaders do. Names collects the columns in their order, so a whole file layout can be
// compared at once, flag columns included.
std::vector<std::string> Names(ado::Recordset& rs) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < rs.Fields().Count(); ++i)
    names.push_back(rs.Fields(i).Name());
  return names;
}

TEST_F(RecipientListTest, TheOutlookLayoutHas64TextColumnsInItsOwnOrder) {
  OutlookList();
  auto& rs = *wizard->m_Rs;
  ASSERT_EQ(rs.State(), ado::adStateOpen);
  ASSERT_EQ(rs.Fields().Count(), 64);
  // A sample of positions pins the order. The loops after it cover the rest in another way: type
  // and size for all 64 columns, and a lookup by name for the contact fields.
  const std::vector<std::pair<int32_t, const char*>> places = {{0, "strName"},
                                                               {1, "EMail1Address"},
                                                               {10, "EntryID"},
                                                               {11, "Categories"},
                                                               {14, "JobTitle"},
                                                               {15, "Anniversary"},
                                                               {16, "AssistantName"},
                                                               {53, "WebPage"},
                                                               {54, "Email2Address"},
                                                               {55, "Email2AddressType"},
                                                               {60, "MobileTelephoneNumber"},
                                                               {61, "Orvath_CRV_Duplicates"},
                                                               {62, "Orvath_CRV_DoNotSendTo"},
                                                               {63, "Orvath_CRV_Ticked"}};
  for (auto [at, name] : places)
    EXPECT_EQ(rs.Fields(at).Name(), name) << at;
  for (int32_t i = 0; i < 64; ++i) {
    SCOPED_TRACE(rs.Fields(i).Name());
    EXPECT_EQ(rs.Fields(i).Type(), ado::DataType::adVarChar);
    // Column 11 is Categories, which gets twice the room of the others.
    EXPECT_EQ(rs.Fields(i).DefinedSize(), i == 11 ? 2000 : 1000);
  }
  // Every ContactFieldIndex name is a column (the loaders add by name).
  for (std::string_view name : ContactFieldNames())
    EXPECT_NO_THROW(rs.Fields(name)) << name;
  EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(RecipientListTest, TheFieldListsSpellingReachesTheSameColumnAndLongValuesAreRefused) {
  OutlookList();
  auto& rs = *wizard->m_Rs;
  // Exactly 2,000 characters fill Categories to its limit and are accepted; the refused case below
  // goes one character over. The key is spelled Email1Address here, while the column is named
  // EMail1Address.
  AddRow({{"Email1Address", "ann@example.com"}, {"Categories", std::string(2000, 'c')}});
  EXPECT_EQ(runtime::CStr(rs.Fields("EMail1Address").Value()), "ann@example.com");
  EXPECT_EQ(runtime::CStr(rs.Fields("email1address").Value()), "ann@example.com");

  struct Case {
    const char* label;
    const char* column;
    size_t length;
  };
  const Case refused[] = {{"1,001 characters in a text column", "LastName", 1001},
                          {"2,001 characters in Categories", "Categories", 2001}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.label);
    // strName has a valid value, so a refusal that dropped just the long value would leave a
    // half-filled row. The whole AddNew has to be undone.
    std::vector<std::string> names{"strName", c.column};
    std::vector<com::Variant> values{com::Variant(std::string("refused")),
                                     com::Variant(std::string(c.length, 'x'))};
    try {
      rs.AddNew(names, values);
      ADD_FAILURE() << "accepted";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), ado::adoerr::kMultipleStep);
    }
    // The one row is the 2,000-character row added at the top of the test.
    EXPECT_EQ(rs.RecordCount(), 1) << "no row is left behind";
  }
  // A non-ASCII value of 1,000 characters fits: sizes count characters.
  std::string accents;
  // Each pass adds one character that takes two bytes in UTF-8, giving 1,000 characters in 2,000
  // bytes. A limit counted in bytes would refuse the value.
  for (int i = 0; i < 1000; ++i)
    accents += "\xC3\xA9";
  AddRow({{"LastName", accents}});
  EXPECT_EQ(rs.RecordCount(), 2);
}

TEST_F(RecipientListTest, TheFileLayoutIsTheFirstSheetsFieldsThenTheFlags) {
  struct Case {
    const char* label;
    std::vector<std::string> fields;
    std::vector<std::string> columns;
  };
  const Case cases[] = {
      {"no field", {}, {"Orvath_CRV_Duplicates", "Orvath_CRV_DoNotSendTo", "Orvath_CRV_Ticked"}},
      {"two fields, one with a blank",
       {"E Mail", "Name"},
       {"E Mail", "Name", "Orvath_CRV_Duplicates", "Orvath_CRV_DoNotSendTo", "Orvath_CRV_Ticked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // In the case without fields the chosen e-mail column "E Mail" does not exist, and creation
    // still succeeds: the name is not checked until the list is prepared.
    FileList(c.fields, "E Mail");
    ASSERT_EQ(wizard->m_Rs->State(), ado::adStateOpen);
    EXPECT_EQ(Names(*wizard->m_Rs), c.columns);
    for (int32_t i = 0; i < wizard->m_Rs->Fields().Count(); ++i)
      EXPECT_EQ(wizard->m_Rs->Fields(i).DefinedSize(), 1000);
  }
  EXPECT_TRUE(Messages().empty());
}

// The flag columns are appended after the file's own fields, so a header with a flag's name
// collides when the flag is added, before the recordset is opened.
TEST_F(RecipientListTest, TwoEqualFieldNamesShowTheMessageAndLeaveTheListUnopened) {
  // (The column map suffixes names that repeat in a sheet, so the repeat
  // that reaches the recordset is a header named like a flag column.)
  FileList({"Email", "Name", "Orvath_CRV_Ticked"}, "Email");
  const auto shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "frmWizard.RecordsetCreate_ExternalFile - Corvane");
  EXPECT_EQ(shown[0].style & 0xF0, forms::vbCritical);
  EXPECT_EQ(shown[0].text.rfind("Error 3367: ", 0), 0u) << shown[0].text;
  ASSERT_TRUE(wizard->m_Rs);
  EXPECT_NE(wizard->m_Rs->State(), ado::adStateOpen);
  // The recordset object exists but is closed. The count must come back as 0 here instead of
  // raising an error for reading a closed recordset.
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 0);
}

TEST_F(RecipientListTest, EachCreationReplacesTheRecordsetBeforeIt) {
  OutlookList();
  // Gives the old list a row, so that the count of 0 after the second creation tells the new
  // recordset from the old one.
  AddEmails({"a@x"});
  const auto first = wizard->m_Rs;
  wizard->RecordsetCreate();
  EXPECT_NE(wizard->m_Rs, first);
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 0);
  wizard->m_Rs = nullptr;
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 0) << "no recordset at all";
}

}  // namespace
}  // namespace corvane::recipients
