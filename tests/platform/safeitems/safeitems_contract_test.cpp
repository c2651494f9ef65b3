// What the add-in's procedures rely on of the safe-item library, object by
// object: each is made by CreateObject of its ProgID and binds by the
// version's rule (the MAPIOBJECT of Outlook's session, Logon on Outlook
// 2000); a property set through the safe mail item reaches the Outlook item
// and Save stores it; Move gives the moved item; an unresolvable address
// raises; CleanUp lets the session go.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/com/activation.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/contact_item.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/items.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/dates.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/fields.h"
#include "platform/safeitems/mapi_utils.h"
#include "platform/safeitems/rdo_session.h"
#include "platform/safeitems/registration.h"
#include "platform/safeitems/safe_items.h"
#include "sim/sim_fixture.h"

namespace corvane::safeitems {
namespace {

using sim::testing::ErrorOf;

// Creates the safe-item objects by ProgID over a simulated Exchange profile and checks that they
// act on the same data as Outlook. Start sets up the profile for one Outlook version and registers
// the library; a test may call it again to change version, which drops the earlier setup. Values
// are compared in up to three places: the safe item, Outlook's live item and the stored message
// that an RDOSession fetches by entry id. The tests are tables of lambdas that turn results into
// text or an error number, so one loop can check unlike objects.
class SafeItemsContractTest : public sim::testing::SimTest {
 public:  // the cases' functions take the fixture
  void SetUp() override { Start("16.0.0.4266"); }
  void TearDown() override {
    registration.reset();
    SimTest::TearDown();
  }
  void Start(const std::string& version) {
    // On a second Start the old registration has to go before Outlook is replaced; the new one is
    // made once the new Outlook runs.
    registration.reset();
    std::ifstream in(std::filesystem::path(CORVANE_FIXTURES_DIR) / "profiles" /
                     "exchange_directory.json");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 11 is the length of "16.0.0.4266"; the new version may be shorter, as "9.0.0.2711" is. The
    // fixture must contain the text, since replace throws when find gives npos.
    json.replace(json.find("16.0.0.4266"), 11, version);
    StartWithText(json);
    registration.emplace();
  }
  template <class T>
  std::shared_ptr<T> Create(const std::string& cls) {
    auto object = std::dynamic_pointer_cast<T>(com::CreateObject("crvRedemption." + cls));
    // EXPECT, because gtest allows ASSERT only in functions that return void; a null object goes
    // back to the caller.
    EXPECT_NE(object, nullptr) << cls;
    return object;
  }
  // Relies on the fixture's first draft, a saved mail with the subject "Saved subject".
  outlook::MailItemPtr SavedDraft() {
    auto items = Default(outlook::OlDefaultFolders::olFolderDrafts)->Items();
    return outlook::As<outlook::MailItem>(items->Item(1));
  }
  outlook::NameSpacePtr Ns() const { return ns; }
  // The first item of that class in the personal store's Contacts.
  outlook::OutlookItemPtr ItemOfClass(outlook::OlObjectClass cls) {
    auto items = ns->Stores()
                     ->Item(2)
                     ->GetDefaultFolder(outlook::OlDefaultFolders::olFolderContacts)
                     ->Items();
    for (int32_t i = 1; i <= items->Count(); ++i)
      if (items->Item(i)->Class() == cls)
        return items->Item(i);
    // Null when the folder holds no item of that class.
    return nullptr;
  }
  std::optional<Registration> registration;
};

// An absent property reads as Empty; it becomes an empty text here, so it can be compared without
// passing through CStr.
std::string ValueOf(const com::Variant& v) {
  return v.IsEmpty() ? std::string() : runtime::CStr(v);
}

// Every object the add-in creates, on Outlook 2016, 2003 and 2000: bound by
// the rule (or working on the running Outlook when left unbound), it reaches
// the profile's own session.
TEST_F(SafeItemsContractTest, EachObjectIsMadeByItsProgIdAndBindsByTheVersionsRule) {
  struct Case {
    const char* progId;
    // Binds (true: by MAPIOBJECT; false: left as made or logged on) and
    // reads something of the profile through the object.
    std::function<std::string(com::ObjectPtr&, bool mapiObject, SafeItemsContractTest&)> use;
  };
  const Case cases[] = {
      {"crvRDOSession",
       [](com::ObjectPtr& o, bool mapiObject, SafeItemsContractTest& t) {
         auto session = std::dynamic_pointer_cast<RDOSession>(o);
         if (mapiObject)
           session->SetMAPIOBJECT(t.Ns()->MAPIOBJECT());
         else
           session->Logon();
         // Getting the draft by its entry id shows that the session reaches the profile's own
         // store, whether it was bound or logged on.
         return session->GetMessageFromID(t.SavedDraft()->EntryID())->Subject();
       }},
      {"crvMAPIUtils",
       [](com::ObjectPtr& o, bool mapiObject, SafeItemsContractTest& t) {
         auto utils = std::dynamic_pointer_cast<MAPIUtils>(o);
         if (mapiObject)
           utils->SetMAPIOBJECT(t.Ns()->MAPIOBJECT());
         // With mapiObject false nothing binds the object, and both reads still have to work on
         // the running Outlook. They come before CleanUp, which lets the session go.
         std::string subject = utils->GetItemFromID(t.SavedDraft()->EntryID())->Subject();
         std::string smtp =
             utils->CreateRecipient("dana@example.com")->AddressEntry()->SmtpAddress();
         utils->CleanUp();
         EXPECT_EQ(utils->MAPIOBJECT(), nullptr);
         return subject + "|" + smtp;
       }},
      {"crvAddressLists",
       [](com::ObjectPtr& o, bool mapiObject, SafeItemsContractTest& t) {
         auto lists = std::dynamic_pointer_cast<AddressLists>(o);
         if (mapiObject)
           lists->SetMAPIOBJECT(t.Ns()->MAPIOBJECT());
         return lists->Item(1)->Name() + "|" +
                ValueOf(lists->Item(1)->Fields(com::Variant("&H39000003")));
       }},
      {"crvSafeMailItem",
       [](com::ObjectPtr& o, bool, SafeItemsContractTest& t) {
         auto safe = std::dynamic_pointer_cast<SafeMailItem>(o);
         // Safe items take their Outlook item from SetItem and are not bound to a session, so the
         // three wrapper cases ignore mapiObject.
         safe->SetItem(t.SavedDraft());
         return safe->Subject();
       }},
      {"crvSafeContactItem",
       [](com::ObjectPtr& o, bool, SafeItemsContractTest& t) {
         auto safe = std::dynamic_pointer_cast<SafeContactItem>(o);
         safe->SetItem(t.ItemOfClass(outlook::OlObjectClass::olContact));
         return safe->Email1Address();
       }},
      {"crvSafeDistList",
       [](com::ObjectPtr& o, bool, SafeItemsContractTest& t) {
         auto safe = std::dynamic_pointer_cast<SafeDistList>(o);
         safe->SetItem(t.ItemOfClass(outlook::OlObjectClass::olDistributionList));
         return std::to_string(safe->MemberCount()) + "|" +
                safe->GetMember(1)->AddressEntry()->SmtpAddress();
       }},
  };
  // Matched to cases by index, so a new case needs its text at the same place. 131072 is the
  // decimal text of 0x20000, the global list's value of property 3900.
  const std::string expected[] = {
      "Saved subject", "Saved subject|dana@example.com", "Global Address List|131072",
      "Saved subject", "carl@partner.example.com",       "2|carl@partner.example.com"};
  for (const char* version : {"16.0.0.4266", "11.0.0.8169", "9.0.0.2711"}) {
    SCOPED_TRACE(version);
    Start(version);
    // Only 9.0.0.2711, Outlook 2000, takes the path without MAPIOBJECT; the two later versions
    // bind by it.
    const bool mapiObject = std::string(version) != "9.0.0.2711";
    for (size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].progId);
      // Created after Start, because each round replaces both Outlook and the registration.
      com::ObjectPtr object = com::CreateObject(std::string("crvRedemption.") + cases[i].progId);
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(cases[i].use(object, mapiObject, *this), expected[i]);
    }
  }
}

TEST_F(SafeItemsContractTest, PropertiesSetThroughTheSafeMailItemReachTheItemAndSaveStoresThem) {
  // A date serial counts days, with the time as a fraction: 8:30 adds 8.5 / 24, about 0.354, to
  // the whole number for December 24.
  const com::Date when{runtime::DateSerial(2026, 12, 24).serial +
                       runtime::TimeSerial(8, 30, 0).serial};
  // Each row sets one property through the safe item and reads it back twice: outlook from the
  // live item, saved from the stored message. Both must give expected once the item is saved.
  struct Case {
    const char* label;
    std::function<void(SafeMailItem&)> set;
    std::function<std::string(outlook::MailItem&)> outlook;
    std::function<std::string(RDOMail&)> saved;
    const char* expected;
  };
  auto recipients = [](RDOMail& m, int32_t type) {
    std::string out;
    for (int32_t i = 1; i <= m.RecipientCount(); ++i)
      if (ValueOf(m.RecipientFields(i, com::Variant("&H0C150003"))) == std::to_string(type))
        out += ValueOf(m.RecipientFields(i, com::Variant("&H3001001E"))) + ";";
    return out;
  };
  const Case cases[] = {
      {"Subject", [](SafeMailItem& s) { s.SetSubject("Merged for Bob"); },
       [](outlook::MailItem& m) { return m.Subject(); }, [](RDOMail& m) { return m.Subject(); },
       "Merged for Bob"},
      {"CC", [](SafeMailItem& s) { s.SetCC("bob@example.com"); },
       [](outlook::MailItem& m) { return m.CC() + ";"; },
       [&](RDOMail& m) { return recipients(m, 2); }, "bob@example.com;"},
      {"BCC", [](SafeMailItem& s) { s.SetBCC("dana@example.com"); },
       [](outlook::MailItem& m) { return m.BCC() + ";"; },
       [&](RDOMail& m) { return recipients(m, 3); }, "dana@example.com;"},
      {"SentOnBehalfOfName", [](SafeMailItem& s) { s.SetSentOnBehalfOfName("Bob Stone"); },
       [](outlook::MailItem& m) { return m.SentOnBehalfOfName(); },
       [](RDOMail& m) { return ValueOf(m.Fields(com::Variant("&H0042001E"))); }, "Bob Stone"},
      {"DeferredDeliveryTime", [&](SafeMailItem& s) { s.SetDeferredDeliveryTime(when); },
       [](outlook::MailItem& m) { return ValueOf(com::Variant(m.DeferredDeliveryTime())); },
       [](RDOMail& m) { return ValueOf(com::Variant(m.DeferredDeliveryTime())); },
       "12/24/2026 8:30:00 AM"},
      {"SaveSentMessageFolder",
       [&](SafeMailItem& s) {
         s.SetSaveSentMessageFolder(Default(outlook::OlDefaultFolders::olFolderInbox));
       },
       [](outlook::MailItem& m) { return m.SaveSentMessageFolder()->Name(); },
       [&](RDOMail& m) {
         // Only the presence of the stored property is tested: "Inbox" here means that it has a
         // value, not that the folder was looked up.
         return m.Fields(com::Variant("&H0E0A0102")).IsEmpty() ? std::string("none")
                                                               : std::string("Inbox");
       },
       "Inbox"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto mail = NewMail();
    mail->SetSubject("Template");
    // Gives the item an entry id and a stored state. The stored message is fetched by that id
    // below, both before and after the safe item's Save.
    mail->Save();
    auto safe = Create<SafeMailItem>("crvSafeMailItem");
    safe->SetItem(mail);
    c.set(*safe);
    // The live item shows the change before any Save: in the Subject row it reads "Merged for Bob"
    // while the store still has "Template".
    EXPECT_EQ(c.outlook(*mail), c.expected);
    auto session = Create<RDOSession>("crvRDOSession");
    session->SetMAPIOBJECT(ns->MAPIOBJECT());
    // Proves that setting alone stores nothing. Without this check, a setter that wrote straight
    // to the store would pass the last comparison too.
    EXPECT_NE(c.saved(*session->GetMessageFromID(safe->EntryID())), c.expected);
    safe->Save();
    EXPECT_EQ(c.saved(*session->GetMessageFromID(safe->EntryID())), c.expected);
  }
}

TEST_F(SafeItemsContractTest, MoveGivesTheMovedItemWhichTheSafeItemWrapsFromThenOn) {
  auto mail = NewMail();
  mail->SetSubject("To the Outbox");
  mail->Save();
  // Kept as text now, because mail cannot be read after the Move.
  const std::string before = mail->EntryID();
  auto safe = Create<SafeMailItem>("crvSafeMailItem");
  safe->SetItem(mail);
  auto outbox = Default(outlook::OlDefaultFolders::olFolderOutbox);
  auto moved = outlook::As<outlook::MailItem>(safe->Move(outbox));
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved->EntryID(), before);
  // The safe item has switched to the moved item by itself, with no second SetItem: both the id
  // and the object are the new ones.
  EXPECT_EQ(safe->EntryID(), moved->EntryID());
  EXPECT_EQ(safe->Item(), moved);
  EXPECT_EQ(outbox->Items()->Count(), 1);
  EXPECT_EQ(outbox->Items()->Item(1)->Subject(), "To the Outbox");
  // The item moved from is dead; a property set now reaches the moved one.
  EXPECT_NE(ErrorOf([&] { mail->Subject(); }), 0);
  safe->SetSubject("Moved and changed");
  EXPECT_EQ(moved->Subject(), "Moved and changed");
  // A null folder is refused with an error of its own.
  EXPECT_EQ(ErrorOf([&] { safe->Move(nullptr); }), com::err::kObjectRequired);
}

TEST_F(SafeItemsContractTest, AnUnresolvableAddressOrUnreadablePropertyRaises) {
  auto utils = Create<MAPIUtils>("crvMAPIUtils");
  utils->SetMAPIOBJECT(ns->MAPIOBJECT());
  struct Case {
    const char* label;
    std::function<void()> call;
    int32_t error;
  };
  // Blank text is an invalid parameter, even when it is two spaces and not an empty string. A name
  // that matches nothing, or more than one entry as "Sam Lee" does, is kNotFound.
  const Case cases[] = {
      {"a name nothing resolves", [&] { utils->CreateRecipient("Zed Nowhere"); }, kNotFound},
      {"a directory name that resolves to nothing",
       [&] { utils->CreateRecipient("Ghost Account"); }, kNotFound},
      {"an ambiguous name", [&] { utils->CreateRecipient("Sam Lee"); }, kNotFound},
      {"an empty text", [&] { utils->CreateRecipient("  "); }, kInvalidParameter},
      {"an unreadable property of an entry",
       [&] {
         // The recipient itself resolves; the error comes from reading this one property.
         // 0x80070005 is access denied, so a refused read can be told from an absent property,
         // which reads as Empty.
         utils->CreateRecipient("Ivy Chen")->AddressEntry()->Fields(com::Variant("&H39FE001E"));
       },
       static_cast<int32_t>(0x80070005)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ErrorOf(c.call), c.error);
  }
}

}  // namespace
}  // namespace corvane::safeitems
