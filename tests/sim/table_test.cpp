// Folder tables as the fast contact loader reads them: columns by name
// without regard to case, every row's values by column name, the message
// class that tells contacts from lists and custom forms, and failures of the
// table or of one row.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/conversions.h"
#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

// Checks folder tables against a contacts folder that each test fills with saved items. The
// helpers add contacts and lists, and open a table whose columns are replaced by the ones the
// tests read. One test walks all rows and compares their values, then reads a row again through
// calls by name. The other makes chosen calls fail and checks that the reading can go on
// afterwards.
class Tables : public SimTest {
 protected:
  void AddContact(const std::string& first, const std::string& last, const std::string& email,
                  const std::string& messageClass = "IPM.Contact") {
    auto items = Default(OlDefaultFolders::olFolderContacts)->Items();
    auto item = items->Add(messageClass);
    item->SetItemProperty("FirstName", com::Variant(first));
    item->SetItemProperty("LastName", com::Variant(last));
    // With an empty address the property is never set, so the table also meets a contact that
    // lacks it.
    if (!email.empty())
      item->SetItemProperty("Email1Address", com::Variant(email));
    item->Save();
  }
  void AddList(const std::string& name) {
    auto item = Default(OlDefaultFolders::olFolderContacts)
                    ->Items()
                    ->Add(OlItemType::olDistributionListItem);
    As<DistListItem>(item)->SetDLName(name);
    item->Save();
  }
  TablePtr ContactTable() {
    TablePtr table = Default(OlDefaultFolders::olFolderContacts)->GetTable();
    // Dropping the columns the table starts with leaves just the six added below, which the count
    // in the first test relies on.
    table->Columns()->RemoveAll();
    // Some spellings differ on purpose from those used to read: "lastname" is read back as
    // "LastName", and "EMail1Address" as "Email1Address".
    for (const char* name :
         {"FirstName", "lastname", "EMail1Address", "CompanyName", "EntryID", "MessageClass"})
      table->Columns()->Add(name);
    return table;
  }
};

TEST_F(Tables, ListsEveryItemWithItsColumnsByName) {
  AddContact("Ann", "Lee", "ann@example.com");
  AddContact("Bob", "Stone", "");
  AddContact("Cy", "Custom", "cy@example.com", "IPM.Contact.Supplier");
  AddList("Team");
  TablePtr table = ContactTable();
  EXPECT_EQ(table->Columns()->Count(), 6);
  std::vector<std::string> seen;
  while (!table->EndOfTable()) {
    outlook::RowPtr row = table->GetNextRow();
    ASSERT_TRUE(row);
    const std::string cls = runtime::CStr(row->Value("MessageClass"));
    // Columns are read by name without regard to case, as the loader spells them.
    seen.push_back(cls + " " + runtime::CStr(row->Value("firstName")) + " " +
                   runtime::CStr(row->Value("LastName")) + " <" +
                   runtime::CStr(row->Value("Email1Address")) + ">");
    EXPECT_FALSE(runtime::CStr(row->Value("EntryID")).empty());
    // No item sets a company, so either an empty variant or an empty string will do.
    EXPECT_TRUE(row->Value("CompanyName").IsEmpty() ||
                runtime::CStr(row->Value("CompanyName")).empty());
    // A column that was not added raises an error; it does not read as empty.
    EXPECT_THROW(row->Value("NotAColumn"), com::ComError);
  }
  // Reading past the last row gives null and raises nothing.
  EXPECT_EQ(table->GetNextRow(), nullptr);
  // Sorting makes the comparison independent of the order in which the table gives its rows.
  std::sort(seen.begin(), seen.end());
  // A list has no names or address, so only the separators remain after its class: three spaces,
  // then "<>".
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "IPM.Contact Ann Lee <ann@example.com>", "IPM.Contact Bob Stone <>",
                      "IPM.Contact.Supplier Cy Custom <cy@example.com>", "IPM.DistList   <>"}));
  // Called by name, as the add-in's late-bound code calls it.
  com::ObjectPtr byName = Default(OlDefaultFolders::olFolderContacts);
  std::vector<com::Variant> none;
  com::ObjectPtr t = byName->Invoke("GetTable", com::CallKind::Method, none).AsObject();
  com::ObjectPtr cols = t->Invoke("Columns", com::CallKind::PropertyGet, none).AsObject();
  cols->Invoke("RemoveAll", com::CallKind::Method, none);
  std::vector<com::Variant> add{com::Variant("FIRSTNAME")};
  cols->Invoke("Add", com::CallKind::Method, add);
  com::ObjectPtr row = t->Invoke("GetNextRow", com::CallKind::Method, none).AsObject();
  std::vector<com::Variant> key{com::Variant("FirstName")};
  EXPECT_FALSE(runtime::CStr(row->Invoke("", com::CallKind::PropertyGet, key)).empty());
}

TEST_F(Tables, FailuresOfTheTableAndOfOneRow) {
  AddContact("Ann", "Lee", "ann@example.com");
  AddContact("Bob", "Stone", "bob@example.com");
  AddContact("Cy", "Moss", "cy@example.com");
  app->Faults().FailNth("Folder.GetTable", 1);
  EXPECT_EQ(ErrorOf([&] { Default(OlDefaultFolders::olFolderContacts)->GetTable(); }),
            err::kOperationFailed);
  TablePtr table = ContactTable();
  // Three rows take four reads here: the first succeeds, the second raises, and the third and
  // fourth return the remaining two. The loop ends because a failed read does not move the table
  // on.
  app->Faults().FailNth("Table.GetNextRow", 2);
  int rows = 0, failures = 0;
  while (!table->EndOfTable()) {
    try {
      table->GetNextRow();
      ++rows;
    } catch (const com::ComError&) {
      ++failures;  // the loader notes the row and goes on
    }
  }
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(rows, 3) << "a failed read does not lose the row behind it";
  // The loop above left the table at its end, so it must be rewound before a row can be read.
  table->MoveToStart();
  outlook::RowPtr row = table->GetNextRow();
  // Just one read fails: the same column of the same row gives its value on the next try.
  app->Faults().FailNth("Row.Value", 1);
  EXPECT_THROW(row->Value("FirstName"), com::ComError);
  EXPECT_FALSE(runtime::CStr(row->Value("FirstName")).empty());
}

}  // namespace
}  // namespace corvane::sim::testing
