// The stand-in's name resolution through its indexes: a contact's names
// and addresses follow its saves, renames and deletion; the directory's
// entries are found without regard to case, and an entry whose legacy DN
// answers to nothing still resolves by its name and SMTP address.
#include <gtest/gtest.h>

#include "platform/outlook/address_book.h"
#include "platform/outlook/cast.h"
#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using outlook::As;
using outlook::ContactItem;
using outlook::OlItemType;

class NameIndexTest : public SimTest {
 protected:
  bool Resolves(const std::string& text) { return ns->CreateRecipient(text)->Resolve(); }
};

TEST_F(NameIndexTest, AContactResolvesAsItIsSavedRenamedAndDeleted) {
  EXPECT_FALSE(Resolves("Zoe Quinn"));
  auto contact = As<ContactItem>(app->CreateItem(OlItemType::olContactItem));
  contact->SetFullName("Zoe Quinn");
  contact->SetEmail1Address("zoe@partner.example.com");
  contact->Save();
  EXPECT_TRUE(Resolves("zoe quinn"));
  auto r = ns->CreateRecipient("ZOE QUINN");
  ASSERT_TRUE(r->Resolve());
  EXPECT_EQ(r->Address(), "zoe@partner.example.com");

  // (The file-as name was made from the first full name: it is renamed too.)
  contact->SetFullName("Zoe King");
  contact->SetFileAs("King, Zoe");
  contact->Save();
  EXPECT_FALSE(Resolves("Zoe Quinn"));
  EXPECT_TRUE(Resolves("Zoe King"));

  // A second contact of the same name makes it ambiguous.
  auto twin = As<ContactItem>(app->CreateItem(OlItemType::olContactItem));
  twin->SetFullName("Zoe King");
  twin->SetEmail1Address("zoe.k@partner.example.com");
  twin->Save();
  EXPECT_FALSE(Resolves("Zoe King"));
  twin->Delete();
  EXPECT_TRUE(Resolves("Zoe King"));
  contact->Delete();
  EXPECT_FALSE(Resolves("Zoe King"));
}

TEST_F(NameIndexTest, DirectoryEntriesByNameAliasAddressAndAnUnresolvableDn) {
  StartWithText(R"({
    "user": {"name": "Ann Lee", "address": "ann@example.com"},
    "clock": "2026-12-21 09:00:00",
    "stores": [{"name": "Mailbox", "kind": "exchange",
                "mailbox_dn": "/o=Example/ou=First Site/cn=Recipients/cn=ann"}],
    "address_book": {"users": [
      {"name": "Émile Durand", "alias": "edurand", "smtp": "emile@example.com"},
      {"name": "Moved User", "alias": "moved", "smtp": "moved@example.com",
       "unresolvable": "address"}
    ]}
  })");
  const struct {
    const char* text;
    bool resolved;
  } cases[] = {
      {"ÉMILE DURAND", true},
      {"EDURAND", true},
      {"/o=Example/ou=First Site/cn=Recipients/cn=edurand", true},
      {"Moved User", true},
      {"moved", true},
      {"/o=Example/ou=First Site/cn=Recipients/cn=moved", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = ns->CreateRecipient(c.text);
    EXPECT_EQ(r->Resolve(), c.resolved);
    if (c.resolved) {
      EXPECT_EQ(r->AddressEntry()->Type(), "EX");
    }
  }
}

}  // namespace
}  // namespace corvane::sim::testing
