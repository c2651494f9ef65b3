// The members of the stand-in's distribution lists as Outlook's object model
// gives them (tests/fixtures/profiles/dist_lists.json): a contact member's
// entry reads the contact's own properties, a directory member's entry is
// the directory's, a one-off keeps its address type, a member whose contact
// is gone gives only its type and address type, and a member whose entry
// cannot be opened raises at its entry.
#include <gtest/gtest.h>

#include "platform/outlook/address_book.h"
#include "platform/outlook/contact_item.h"
#include "platform/outlook/items.h"
#include "platform/outlook/property_accessor.h"
#include "sim/profile.h"
#include "sim_fixture.h"

namespace corvane::sim {
namespace {

using testing::ErrorOf;

constexpr int32_t kGone = static_cast<int32_t>(0x8000FFFF);
constexpr int32_t kUnreadable = static_cast<int32_t>(0x8004011B);
const outlook::PropTag kAddrType{0x3002001EU};
const outlook::PropTag kCompany{0x3A16001EU};
const outlook::PropTag kBusinessAddress{0x801B001EU};

class ListMembersTest : public testing::SimTest {
 protected:
  void SetUp() override { StartWithFixture("dist_lists.json"); }
  outlook::ItemsPtr ContactItems() {
    return ns->Folders()->Item("Personal Folders")->Folders()->Item("Contacts")->Items();
  }
  outlook::DistListItemPtr List(const std::string& name) {
    auto items = ContactItems();
    for (int32_t i = 1; i <= items->Count(); ++i) {
      auto list = std::dynamic_pointer_cast<outlook::DistListItem>(items->Item(i));
      if (list && list->DLName() == name)
        return list;
    }
    return nullptr;
  }
  // A property of the entry as text; "(absent)" when it has none.
  static std::string Prop(const outlook::AddressEntryPtr& e, outlook::PropTag tag) {
    auto v = e->PropertyAccessor()->TryGetProperty(tag);
    return v ? v->DebugString() : "(absent)";
  }
};

TEST_F(ListMembersTest, EachKindOfMemberGivesItsEntry) {
  auto list = List("Everything");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->MemberCount(), 10);
  struct Case {
    int32_t member;
    const char* name;
    const char* type;
    const char* address;
  };
  const Case cases[] = {
      {1, "Ann Lee", "SMTP", "ann.lee@oneoff.example"},
      {2, "Fax Only", "FAX", "+44 20 7946 0000"},
      {3, "Inner", "MAPIPDL", ""},
      {4, "Odd One", "UNKNOWN", "odd@unknown.example"},
      {6, "Kim Park", "EX", "/o=Example/ou=First Site/cn=Recipients/cn=kpark"},
      {7, "Sam Smith", "SMTP", "sam.smith@example.org"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto entry = list->GetMember(c.member)->AddressEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Name(), c.name);
    EXPECT_EQ(entry->Type(), c.type);
    EXPECT_EQ(entry->Address(), c.address);
  }
  // The directory member is the directory's entry, with its Exchange view.
  auto kim = list->GetMember(6)->AddressEntry();
  ASSERT_NE(kim->GetExchangeUser(), nullptr);
  EXPECT_EQ(kim->GetExchangeUser()->PrimarySmtpAddress(), "kim.park@example.com");
  // The contact member reads the contact's own fields, its address type
  // from the member.
  auto sam = list->GetMember(7)->AddressEntry();
  EXPECT_NE(Prop(sam, kBusinessAddress).find("1 Business Road, Leeds"), std::string::npos);
  EXPECT_NE(Prop(sam, kAddrType).find("SMTP"), std::string::npos);
  EXPECT_EQ(Prop(sam, kCompany), "(absent)");
  auto north = list->GetMember(5)->AddressEntry();
  EXPECT_NE(Prop(north, kCompany).find("North"), std::string::npos);
}

TEST_F(ListMembersTest, AGoneContactGivesOnlyItsTypesAndAnUnreadableMemberNoEntry) {
  auto gone = List("Gone Contacts")->GetMember(1);
  EXPECT_EQ(gone->Name(), "Cleo Gone");
  auto entry = gone->AddressEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Type(), "SMTP");
  EXPECT_NE(Prop(entry, kAddrType).find("SMTP"), std::string::npos);
  EXPECT_EQ(ErrorOf([&] { entry->Address(); }), kGone);
  EXPECT_EQ(ErrorOf([&] { Prop(entry, kCompany); }), kGone);

  auto broken = List("Broken");
  EXPECT_EQ(broken->GetMember(1)->Name(), "First Broken");
  EXPECT_EQ(ErrorOf([&] { broken->GetMember(1)->AddressEntry(); }), kUnreadable);
  // The member whose contact was deleted raises at its entry (as before).
  EXPECT_EQ(ErrorOf([&] { broken->GetMember(3)->AddressEntry(); }), kGone);
  EXPECT_NE(broken->GetMember(2)->AddressEntry(), nullptr);
}

// A contact removed for real leaves its members' entries as a gone
// contact's: the type still reads, the rest raises.
TEST_F(ListMembersTest, DeletingTheContactLeavesItsMembersGone) {
  auto list = List("Everything");
  auto sam = list->GetMember(7)->AddressEntry();
  auto items = ContactItems();
  for (int32_t i = items->Count(); i >= 1; --i) {
    auto contact = std::dynamic_pointer_cast<outlook::ContactItem>(items->Item(i));
    if (contact && contact->FirstName() == "Sam")
      contact->Delete();
  }
  // Deleted Items still holds it; gone for good from there too.
  auto deleted = ns->Folders()->Item("Personal Folders")->Folders()->Item("Deleted Items")->Items();
  for (int32_t i = deleted->Count(); i >= 1; --i)
    deleted->Item(i)->Delete();
  EXPECT_EQ(sam->Type(), "SMTP");
  EXPECT_EQ(ErrorOf([&] { sam->Address(); }), kGone);
  EXPECT_EQ(ErrorOf([&] { Prop(sam, kBusinessAddress); }), kGone);
}

TEST(ListMemberDescriptions, AreRefusedWhereTheyCannotBe) {
  struct Case {
    const char* label;
    const char* member;
    const char* message;
  };
  const Case cases[] = {
      {"gone without a contact", R"({"name": "X", "address": "x@example.com", "gone": true})",
       "only a contact member can be gone"},
      {"an entry without a directory", R"({"entry": "kim"})", "the profile has no address_book"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing::TempFolder temp;
    const std::string json =
        R"({"stores": [{"name": "P", "kind": "pst", "folders": [{"name": "Contacts", "items": [
        {"type": "distlist", "DLName": "L", "members": [)" +
        std::string(c.member) + "]}]}]}]}";
    try {
      Profile::BuildFromText(temp.Path() / "profile", json, "bad.json");
      ADD_FAILURE() << "accepted";
    } catch (const ProfileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace corvane::sim
