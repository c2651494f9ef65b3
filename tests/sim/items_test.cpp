// Items: enumeration order, Restrict and Find with the Jet and DASL forms
// the add-in uses, Sort, and views that follow the folder.
#include <gtest/gtest.h>

#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

// Gives each test an inbox of five saved messages whose order and subjects the expected counts and
// positions depend on. Tests that call StartWithFixture fetch their folders through Default again
// instead of using inbox, which was obtained before that call.
class ItemsTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    inbox = Default(OlDefaultFolders::olFolderInbox);
    // The subjects are picked for the filters: "unsubscribe" occurs in two casings, and "100% off"
    // holds a literal percent sign, which is also the LIKE wildcard. Adding or reordering one
    // changes the expectations throughout the tests below.
    for (const char* s :
         {"Please unsubscribe me", "Undeliverable: Hello", "Lunch", "UNSUBSCRIBE", "100% off"}) {
      auto m = As<MailItem>(inbox->Items()->Add(OlItemType::olMailItem));
      m->SetSubject(s);
      m->Save();
    }
  }
  // Walks with GetFirst and GetNext on one items object, since the position belongs to that
  // object; a null item ends the loop, so an empty view gives an empty vector.
  std::vector<std::string> Subjects(const ItemsPtr& items) {
    std::vector<std::string> out;
    for (auto i = items->GetFirst(); i; i = items->GetNext())
      out.push_back(i->Subject());
    return out;
  }
  FolderPtr inbox;
};

TEST_F(ItemsTest, EnumerationFollowsFilingOrder) {
  auto items = inbox->Items();
  EXPECT_EQ(items->Count(), 5);
  EXPECT_EQ(items->Item(1)->Subject(), "Please unsubscribe me");
  EXPECT_EQ(items->Item(5)->Subject(), "100% off");
  // Positions run from 1 to Count, so 0 and 6 are the nearest values outside on either side.
  EXPECT_EQ(ErrorOf([&] { items->Item(0); }), err::kIndexOutOfBounds);
  EXPECT_EQ(ErrorOf([&] { items->Item(6); }), err::kIndexOutOfBounds);
  // GetLast puts the position on item 5, so GetPrevious must give item 4.
  EXPECT_EQ(items->GetLast()->Subject(), "100% off");
  EXPECT_EQ(items->GetPrevious()->Subject(), "UNSUBSCRIBE");
}

// The subjects are listed in filing order, because the test compares whole vectors and not sets.
struct RestrictCase {
  const char* filter;
  std::vector<std::string> subjects;
};

// GoogleTest finds this by argument-dependent lookup and prints the filter when a case fails,
// instead of the bytes of the struct.
void PrintTo(const RestrictCase& c, std::ostream* os) {
  *os << c.filter;
}

class Restrictions : public ItemsTest, public ::testing::WithParamInterface<RestrictCase> {};

TEST_P(Restrictions, MatchTheItemsOutlookWould) {
  auto r = inbox->Items()->Restrict(GetParam().filter);
  EXPECT_EQ(Subjects(r), GetParam().subjects);
  EXPECT_EQ(r->Count(), static_cast<int32_t>(GetParam().subjects.size()));
}

// LIKE without wildcards must match the whole subject, ignoring case; '%%' matches all five. The
// C++ literal '%\\%%' reaches the filter as %\%%: the backslash does not escape the percent sign,
// so "100% off" is not found. Not binds tighter than And: if it covered the whole expression, all
// five would match instead of two. A doubled quote stands for one quote inside a string. Cases are
// named by index because filters contain characters that test names may not have.
INSTANTIATE_TEST_SUITE_P(
    Table, Restrictions,
    ::testing::Values(
        RestrictCase{"@SQL=(\"urn:schemas:httpmail:subject\" LIKE '%unsubscribe%' OR "
                     "\"urn:schemas:httpmail:subject\" LIKE '%undeliver%')",
                     {"Please unsubscribe me", "Undeliverable: Hello", "UNSUBSCRIBE"}},
        RestrictCase{
            "@SQL=(\"urn:schemas:httpmail:subject\" LIKE '%%')",
            {"Please unsubscribe me", "Undeliverable: Hello", "Lunch", "UNSUBSCRIBE", "100% off"}},
        RestrictCase{"@SQL=\"urn:schemas:httpmail:subject\" LIKE 'lunch'", {"Lunch"}},
        RestrictCase{"@SQL=\"http://schemas.microsoft.com/mapi/proptag/0x0037001E\" LIKE 'L_nch'",
                     {"Lunch"}},
        RestrictCase{"@SQL=\"urn:schemas:httpmail:subject\" LIKE '%\\%%'", {}},
        RestrictCase{"[Subject] = 'Lunch'", {"Lunch"}},
        RestrictCase{"[Subject] = 'lunch'", {"Lunch"}},
        RestrictCase{"[Subject] <> 'Lunch' And [Subject] <> 'UNSUBSCRIBE'",
                     {"Please unsubscribe me", "Undeliverable: Hello", "100% off"}},
        RestrictCase{
            "Not ([Subject] = 'Lunch') And ([Subject] = 'UNSUBSCRIBE' Or [Subject] = '100% off')",
            {"UNSUBSCRIBE", "100% off"}},
        RestrictCase{"[MessageClass] = 'IPM.Note' AND [Subject] = 'It''s not there'", {}}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

// The error comes from Restrict itself, before anything is enumerated. An empty filter is an error
// too, not a request for all items.
TEST_F(ItemsTest, BadFiltersRaise) {
  for (const char* f :
       {"", "[Subject] = ", "[Subject] 'x'", "@SQL=", "[Subject] = 'open", "(([Subject] = 'x')"})
    EXPECT_EQ(ErrorOf([&] { inbox->Items()->Restrict(f); }), err::kInvalidArgument) << f;
}

TEST_F(ItemsTest, RestrictedViewFollowsTheFolder) {
  auto r = inbox->Items()->Restrict("[Subject] = 'Lunch'");
  EXPECT_EQ(r->Count(), 1);
  auto m = As<MailItem>(inbox->Items()->Add(OlItemType::olMailItem));
  m->SetSubject("Lunch");
  m->Save();
  // The view was made before the second "Lunch" was saved, yet counts it without a new Restrict.
  EXPECT_EQ(r->Count(), 2);
  // Restricting a view narrows it further: the four other subjects stay out, and both "Lunch"
  // items count as read.
  auto narrower = r->Restrict("[UnRead] = False");
  EXPECT_EQ(narrower->Count(), 2);
}

TEST_F(ItemsTest, FindAndFindNext) {
  auto items = inbox->Items();
  auto first = items->Find("@SQL=\"urn:schemas:httpmail:subject\" LIKE '%unsubscribe%'");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Subject(), "Please unsubscribe me");
  // FindNext takes no filter; it goes on from the last hit with the one given to Find, passing
  // over two messages here, and gives null after the last match.
  EXPECT_EQ(items->FindNext()->Subject(), "UNSUBSCRIBE");
  EXPECT_EQ(items->FindNext(), nullptr);
  EXPECT_EQ(items->Find("[Subject] = 'none'"), nullptr);
}

// Ignoring case, "Undeliverable" precedes "UNSUBSCRIBE" because d sorts before s; a byte
// comparison would reverse them, as 'N' is below 'n'.
TEST_F(ItemsTest, SortOrdersWithoutRegardToCase) {
  auto items = inbox->Items();
  items->Sort("[Subject]", false);
  EXPECT_EQ(Subjects(items), (std::vector<std::string>{"100% off", "Lunch", "Please unsubscribe me",
                                                       "Undeliverable: Hello", "UNSUBSCRIBE"}));
  // The property name works with or without brackets, and true means descending, so the former
  // last item becomes Item(1).
  items->Sort("Subject", true);
  EXPECT_EQ(items->Item(1)->Subject(), "UNSUBSCRIBE");
}

TEST_F(ItemsTest, DatesCompareWithDatesWrittenInTheLocale) {
  StartWithFixture("basic.json");
  auto inboxItems = Default(OlDefaultFolders::olFolderInbox)->Items();
  // One message received on the 20th; the other three at the profile's clock.
  EXPECT_EQ(inboxItems->Restrict("[ReceivedTime] < '12/21/2026'")->Count(), 1);
  EXPECT_EQ(inboxItems->Restrict("[ReceivedTime] >= '12/21/2026 9:00 AM'")->Count(), 3);
  EXPECT_EQ(inboxItems->Restrict("[ReceivedTime] > '12/20/2026 8:00 AM'")->Count(), 4);
  // Text that is no date matches nothing but does not raise, unlike a filter with broken syntax.
  EXPECT_EQ(inboxItems->Restrict("[ReceivedTime] > 'not a date'")->Count(), 0);
}

TEST_F(ItemsTest, ContactFoldersFilterOnContactFields) {
  StartWithFixture("basic.json");
  auto contacts = Default(OlDefaultFolders::olFolderContacts)->Items();
  EXPECT_EQ(contacts->Count(), 5);
  auto withMail = contacts->Restrict("[MessageClass] = 'IPM.Contact' And [Email1Address] <> ''");
  EXPECT_EQ(withMail->Count(), 2);
  auto lists = contacts->Restrict("[MessageClass] = 'IPM.DistList'");
  EXPECT_EQ(lists->Count(), 2);
  // Item numbers count within the restricted view, so 1 is the first list, wherever it stands in
  // the folder.
  EXPECT_EQ(lists->Item(1)->Class(), OlObjectClass::olDistributionList);
  auto inboxItems = Default(OlDefaultFolders::olFolderInbox)->Items();
  std::vector<OlObjectClass> classes;
  for (auto i = inboxItems->GetFirst(); i; i = inboxItems->GetNext())
    classes.push_back(i->Class());
  EXPECT_EQ(classes,
            (std::vector<OlObjectClass>{OlObjectClass::olMail, OlObjectClass::olMail,
                                        OlObjectClass::olReport, OlObjectClass::olMeetingRequest}));
  EXPECT_EQ(inboxItems->Item(4)->TypeName(), "MeetingItem");
}

}  // namespace
}  // namespace corvane::sim::testing
