// The safe-item library over the stand-in Outlook: registration and the
// "not installed" path, binding a session, Fields by number and by "&H"
// text, the saved-versus-live rule of GetMessageFromID, deleting a message
// for good, stores, accounts, the address lists and MAPIUtils' resolution.
#include <gtest/gtest.h>

#include "platform/com/activation.h"
#include "platform/com/dispatch.h"
#include "platform/outlook/address_book.h"
#include "platform/outlook/errors.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/conversions.h"
#include "platform/safeitems/address_entry.h"
#include "platform/safeitems/fields.h"
#include "platform/safeitems/mapi_utils.h"
#include "platform/safeitems/rdo_session.h"
#include "platform/safeitems/registration.h"
#include "platform/safeitems/safe_inspector.h"
#include "platform/safeitems/safe_items.h"
#include "sim/sim_fixture.h"

namespace corvane::safeitems {
namespace {

using sim::testing::ErrorOf;

// Exercises the safe-item library class by class against a simulated Outlook with an Exchange
// directory. SetUp starts Outlook and then registers the library; the tests create their objects
// by ProgID through Create, or take a session already bound to Outlook from Bound. Most checks
// compare the library's answer with Outlook's own for the same item, store or folder, and failures
// are compared as error numbers through ErrorOf. The names, counts and positions expected here are
// those of exchange_directory.json.
class SafeItemsTest : public sim::testing::SimTest {
 protected:
  void SetUp() override {
    StartWithFixture("exchange_directory.json");
    registration.emplace();
  }
  void TearDown() override {
    // The classes are unregistered before the simulated Outlook is torn down, the reverse of
    // SetUp.
    registration.reset();
    SimTest::TearDown();
  }
  template <class T>
  std::shared_ptr<T> Create(const std::string& cls) {
    auto object = std::dynamic_pointer_cast<T>(com::CreateObject("crvRedemption." + cls));
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(object, nullptr) << cls;
    return object;
  }
  // Each call makes a new session, but all of them share the MAPIOBJECT of ns and so see the same
  // stores.
  RDOSessionPtr Bound() {
    auto session = Create<RDOSession>("crvRDOSession");
    session->SetMAPIOBJECT(ns->MAPIOBJECT());
    return session;
  }
  // The fixture's first draft: subject "Saved subject", with Bob Stone as its one recipient.
  outlook::MailItemPtr SavedDraft() {
    auto items = Default(outlook::OlDefaultFolders::olFolderDrafts)->Items();
    return outlook::As<outlook::MailItem>(items->Item(1));
  }
  std::optional<Registration> registration;
};

TEST_F(SafeItemsTest, EveryClassIsCreatedByItsProgIdAndFailsOnceUnregistered) {
  for (const auto& name : ClassNames()) {
    SCOPED_TRACE(name);
    auto object = com::CreateObject("crvRedemption." + name);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ("crv" + object->TypeName(), name);  // registered as "crv" + the class
    // Takes away this one class only; the names later in the loop must still be created.
    registration->Unregister(name);
    EXPECT_EQ(ErrorOf([&] { com::CreateObject("crvRedemption." + name); }),
              com::err::kCantCreateObject);
  }
}

TEST_F(SafeItemsTest, FieldTagsByNumberAndByVbHexText) {
  struct Case {
    com::Variant tag;
    uint32_t expected;
  };
  // Numbers, VB or C hex text, decimal text and doubles all give the same kind of tag. 0x00370000
  // is 3604480, so "3604483" is 0x00370003 and 3604510.0 is 0x0037001E. A tag from 0x80000000 up
  // doesn't fit a positive int32_t, so it arrives negative and must come back as the same 32 bits.
  const Case cases[] = {
      {com::Variant(int32_t{0x0037001E}), 0x0037001E},
      {com::Variant(static_cast<int32_t>(0x800F101E)), 0x800F101E},
      {com::Variant("&H39000003"), 0x39000003},
      {com::Variant("&h39fe001e"), 0x39FE001E},
      {com::Variant("0x0FF40003"), 0x0FF40003},
      {com::Variant("3604483"), 0x0037001E - 0x0000001E + 0x00000003},
      {com::Variant(3604510.0), 0x0037001E},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag.DebugString());
    EXPECT_EQ(FieldTag(c.tag).Value(), c.expected);
  }
  // No digits, digits that are not hex, plain words, a value over 32 bits and an empty text are
  // refused as type mismatches, not read as some tag.
  for (const char* bad : {"&H", "&HXYZ", "subject", "&H1FFFFFFFF", ""})
    EXPECT_EQ(ErrorOf([&] { FieldTag(com::Variant(bad)); }), com::err::kTypeMismatch) << bad;
  EXPECT_EQ(ErrorOf([&] { FieldTag(com::Variant()); }), com::err::kTypeMismatch);
}

TEST_F(SafeItemsTest, SafeMailItemFieldsReadEmptyWhenAbsentAndEmptyDeletes) {
  auto mail = NewMail();
  mail->SetSubject("Hello");
  auto safe = Create<SafeMailItem>("crvSafeMailItem");
  safe->SetItem(mail);
  EXPECT_EQ(safe->Fields(com::Variant("&H0037001E")), com::Variant("Hello"));
  // The same property with the Unicode string type 001F; the line above asks for it with the 8-bit
  // type 001E. Both find the subject.
  EXPECT_EQ(safe->Fields(com::Variant(int32_t{0x0037001F})), com::Variant("Hello"));
  EXPECT_TRUE(safe->Fields(com::Variant("&H1035001E")).IsEmpty());  // no message id yet
  safe->SetFields(com::Variant("&H1035001E"), com::Variant("<id@example.com>"));
  // Read through Outlook's PropertyAccessor, so the value has reached the item and is not just
  // held by the wrapper.
  EXPECT_EQ(mail->PropertyAccessor()->GetProperty(outlook::PropTag(0x1035001EU)),
            com::Variant("<id@example.com>"));
  // Setting Empty removes the property; it is not stored as an empty value.
  safe->SetFields(com::Variant("&H1035001E"), com::Variant());
  EXPECT_TRUE(safe->Fields(com::Variant("&H1035001E")).IsEmpty());
  safe->SetFields(com::Variant("&H1035001E"), com::Variant());  // already absent: nothing to do
  // Outlook sees what the safe item wrote, and the other way round.
  safe->SetFields(com::Variant(int32_t{0x0037001E}), com::Variant("Changed"));
  EXPECT_EQ(mail->Subject(), "Changed");
  EXPECT_EQ(safe->Subject(), "Changed");
}

TEST_F(SafeItemsTest, SafeMailItemRecipientsResolveThroughTheDirectoryAndSend) {
  auto mail = NewMail();
  mail->SetSubject("Safe send");
  auto safe = Create<SafeMailItem>("crvSafeMailItem");
  safe->SetItem(mail);
  auto r = safe->Recipients()->Add("Sales Team");
  ASSERT_TRUE(r->Resolve());
  // The name resolved to a directory entry with members, here a group of two, and the entry still
  // gives one SMTP address of its own.
  EXPECT_EQ(r->AddressEntry()->Type(), "EX");
  EXPECT_EQ(r->AddressEntry()->SmtpAddress(), "sales@example.com");
  EXPECT_EQ(r->AddressEntry()->Members()->Count(), 2);
  safe->Recipients()->Add("Sam Lee");
  EXPECT_FALSE(safe->Recipients()->ResolveAll());  // an ambiguous name stays unresolved
  // Recipients count from 1, so this takes out the unresolved "Sam Lee" and leaves only the
  // resolved group for Send.
  safe->Recipients()->Remove(2);
  EXPECT_EQ(mail->Recipients()->Count(), 1);  // the same recipients as Outlook's
  safe->Send();
  // The sent copy is found in Sent Mail, so the safe item's Send went through Outlook's own
  // sending.
  EXPECT_EQ(Default(outlook::OlDefaultFolders::olFolderSentMail)->Items()->Count(), 1);
}

TEST_F(SafeItemsTest, CurrentUserIsTheProfilesUser) {
  auto user = Bound()->CurrentUser();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->Name(), "Ann Lee");
}

TEST_F(SafeItemsTest, SafeItemsRefuseTheWrongKindOfItemAndNeedOne) {
  auto safe = Create<SafeContactItem>("crvSafeContactItem");
  EXPECT_EQ(ErrorOf([&] { safe->SetItem(NewMail()); }), com::err::kTypeMismatch);
  // The refused SetItem leaves the object without an item, so this raises kObjectRequired, not a
  // type mismatch.
  EXPECT_EQ(ErrorOf([&] { safe->Fields(com::Variant("&H0037001E")); }), com::err::kObjectRequired);
}

TEST_F(SafeItemsTest, GetIDsFromNamesGivesTheStoresNamedPropertyId) {
  auto mail = SavedDraft();
  auto safe = Create<SafeMailItem>("crvSafeMailItem");
  safe->SetItem(mail);
  int32_t id = safe->GetIDsFromNames("{00020386-0000-0000-C000-000000000046}", "x-corvane-run");
  // The id is in the upper half of the result, and named properties have ids from 0x8000 up. The
  // shift is done on an unsigned value because the tag is negative as an int32_t.
  EXPECT_GE(static_cast<uint32_t>(id) >> 16, 0x8000u);
  // The type half is left at 0 for the caller to fill in.
  EXPECT_EQ(id & 0xFFFF, 0);
  // The same set and name must give the same id again, or values written earlier could not be
  // found.
  EXPECT_EQ(safe->GetIDsFromNames("{00020386-0000-0000-C000-000000000046}", "x-corvane-run"), id);
  // Adding a type makes a usable tag: an id of 0x80010000, for example, would become 0x8001001E, a
  // string property.
  safe->SetFields(com::Variant(id | 0x001E), com::Variant("7"));
  EXPECT_EQ(mail->PropertyAccessor()->GetProperty(
                "http://schemas.microsoft.com/mapi/string/{00020386-0000-0000-C000-000000000046}/"
                "x-corvane-run"),
            com::Variant("7"));
}

TEST_F(SafeItemsTest, GetMessageFromIdReadsTheSavedStateNotAnOpenItemsEdits) {
  auto live = SavedDraft();
  std::string id = live->EntryID();
  // Changed on the live item and not saved, so the live and the stored subject now differ.
  live->SetSubject("Unsaved subject");
  auto session = Bound();
  EXPECT_TRUE(session->LoggedOn());
  auto saved = session->GetMessageFromID(id);
  EXPECT_EQ(saved->Subject(), "Saved subject");
  EXPECT_EQ(saved->Fields(com::Variant("&H0037001E")), com::Variant("Saved subject"));
  // Recipients also come from the stored message; they are numbered from 1 in RecipientFields.
  EXPECT_EQ(saved->RecipientCount(), 1);
  EXPECT_EQ(saved->RecipientFields(1, com::Variant("&H3001001E")), com::Variant("Bob Stone"));
  // Outlook's GetItemFromID gives the live object with its edits.
  EXPECT_EQ(outlook::As<outlook::MailItem>(ns->GetItemFromID(id))->Subject(), "Unsaved subject");
  live->Save();
  // Fetched again after the Save, to read the store as it is now.
  EXPECT_EQ(session->GetMessageFromID(id)->Subject(), "Unsaved subject");
  // A change saved through the library reaches the store.
  saved = session->GetMessageFromID(id, ns->DefaultStore()->StoreID());
  saved->SetFields(com::Variant("&H1035001E"), com::Variant("<x@y>"));
  // SetFields changes only this message object until Save; the next line fetches the message
  // afresh to show that the value was stored.
  saved->Save();
  EXPECT_EQ(session->GetMessageFromID(id)->Fields(com::Variant("&H1035001E")),
            com::Variant("<x@y>"));
  EXPECT_EQ(ErrorOf([&] { session->GetMessageFromID("00000000DEAD"); }), kNotFound);
}

TEST_F(SafeItemsTest, DeleteRemovesTheMessageFromItsStoreForGood) {
  auto session = Bound();
  auto drafts = Default(outlook::OlDefaultFolders::olFolderDrafts);
  auto deleted = Default(outlook::OlDefaultFolders::olFolderDeletedItems);
  // The typed member and the call by name do the same.
  for (bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "by name" : "typed");
    auto live = NewMail();
    live->SetSubject("to delete");
    live->Save();
    // Kept before the delete, since live raises on reads afterwards.
    const std::string id = live->EntryID();
    // Counted after the Save, so the new draft is included and the delete must bring the count
    // down by exactly one.
    const int32_t inDrafts = drafts->Items()->Count();
    const int32_t inDeleted = deleted->Items()->Count();
    auto message = session->GetMessageFromID(id);
    if (byName)
      com::CallByName(message, "Delete", com::CallKind::Method);
    else
      message->Delete();
    EXPECT_EQ(drafts->Items()->Count(), inDrafts - 1);
    EXPECT_EQ(deleted->Items()->Count(), inDeleted) << "not moved to Deleted Items";
    // The two sides report the same loss with different numbers: kNotFound from the library,
    // kObjectNotFound from Outlook.
    EXPECT_EQ(ErrorOf([&] { session->GetMessageFromID(id); }), kNotFound);
    EXPECT_EQ(ErrorOf([&] { ns->GetItemFromID(id); }), outlook::err::kObjectNotFound);
    // Outlook's object of the item is now of a deleted one.
    EXPECT_EQ(ErrorOf([&] { live->Subject(); }), outlook::err::kObjectDeleted);
    // Deleting or saving again: the message is not there.
    EXPECT_EQ(ErrorOf([&] { message->Delete(); }), kNotFound);
    // A Save after the delete must not bring the message back.
    EXPECT_EQ(ErrorOf([&] { message->Save(); }), kNotFound);
  }
}

TEST_F(SafeItemsTest, DeleteFailsOnDemandAndLeavesTheMessage) {
  auto session = Bound();
  const std::string id = SavedDraft()->EntryID();
  auto message = session->GetMessageFromID(id);
  // Makes the first delete from here on fail; the second one goes through.
  app->Faults().FailNth("Message.Delete", 1);
  EXPECT_NE(ErrorOf([&] { message->Delete(); }), 0);
  // The failed delete must leave the message whole and readable by its id.
  EXPECT_EQ(session->GetMessageFromID(id)->Subject(), "Saved subject");
  // The same object can be tried again after the failure; it doesn't have to be fetched anew.
  message->Delete();
  EXPECT_EQ(ErrorOf([&] { session->GetMessageFromID(id); }), kNotFound);
}

TEST_F(SafeItemsTest, AnUnboundSessionRaisesAndLogonBindsToTheRunningOutlook) {
  auto session = Create<RDOSession>("crvRDOSession");
  EXPECT_FALSE(session->LoggedOn());
  EXPECT_EQ(ErrorOf([&] { session->Stores(); }), kNotLoggedOn);
  // An RDOSession is an object of the wrong kind here, and it is refused instead of leaving a
  // half-bound session. The Logon below still works after this.
  EXPECT_EQ(ErrorOf([&] { session->SetMAPIOBJECT(std::make_shared<RDOSession>()); }),
            kInvalidParameter);
  session->Logon();
  EXPECT_TRUE(session->LoggedOn());
  // Logon with no arguments reaches the running Outlook's profile: its Inbox lies in the same
  // default store as that of ns.
  EXPECT_EQ(session->GetDefaultFolder(outlook::OlDefaultFolders::olFolderInbox)->StoreID(),
            ns->DefaultStore()->StoreID());
  session->Logoff();
  EXPECT_FALSE(session->LoggedOn());
}

TEST_F(SafeItemsTest, StoresKindsPathsAndServices) {
  auto stores = Bound()->Stores();
  ASSERT_EQ(stores->Count(), 4);
  EXPECT_EQ(stores->Item(4)->StoreKind(), TxStoreKind::skDelegateExchangeMailbox);
  auto mailbox = stores->Item(1);
  EXPECT_EQ(mailbox->StoreKind(), TxStoreKind::skPrimaryExchangeMailbox);
  EXPECT_EQ(mailbox->StoreAccount()->ServiceName(), "MSEMS");
  // Only a store kept in a PST file has a path; asking a mailbox for one raises instead of giving
  // an empty text.
  EXPECT_EQ(ErrorOf([&] { mailbox->PstPath(); }), com::err::kMethodNotSupported);
  // The library lists this store at the same place and with the same id as Outlook, so ids can be
  // passed between the two.
  EXPECT_EQ(mailbox->EntryID(), ns->Stores()->Item(1)->StoreID());
  auto pst = stores->Item(2);
  EXPECT_EQ(pst->StoreKind(), TxStoreKind::skPstUnicode);
  EXPECT_EQ(pst->PstPath(), "C:\\Users\\ann\\Documents\\Outlook Files\\archive.pst");
  EXPECT_EQ(pst->StoreAccount()->ServiceName(), "MSPST MS");
  EXPECT_EQ(pst->IPMRootFolder()->StoreID(), pst->EntryID());
  // The third store is listed and counted although it cannot be opened; the error comes only when
  // its root folder is asked for.
  EXPECT_EQ(ErrorOf([&] { stores->Item(3)->IPMRootFolder(); }), outlook::err::kStoreUnavailable);
  // Stores count from 1 to 4, so 5 is the first index past the end.
  EXPECT_EQ(ErrorOf([&] { stores->Item(5); }), outlook::err::kIndexOutOfBounds);
}

TEST_F(SafeItemsTest, FolderFromIdAnswersItsAccessRights) {
  auto session = Bound();
  auto inbox = ns->GetDefaultFolder(outlook::OlDefaultFolders::olFolderInbox);
  auto folder = session->GetFolderFromID(inbox->EntryID(), inbox->StoreID());
  EXPECT_EQ(folder->StoreID(), inbox->StoreID());
  auto access = folder->Fields(com::Variant(int32_t{0x0FF40003}));
  // Get gives a null pointer when the variant holds another type, so this has to be checked before
  // the value is read.
  ASSERT_NE(access.Get<int32_t>(), nullptr);
  // In MAPI's access mask 0x10 is the right to create contents, that is, to put items in the
  // folder.
  EXPECT_TRUE(*access.Get<int32_t>() & 0x10);
}

TEST_F(SafeItemsTest, AccountsInOrderAndByName) {
  auto accounts = Bound()->Accounts();
  auto order = accounts->GetOrder();
  ASSERT_EQ(order->Count(), 2);
  EXPECT_EQ(order->Item(1)->Name(), "Ann Lee (Exchange)");
  EXPECT_EQ(order->Item(2)->SMTPAddress(), "ann.private@mail.example.org");
  // Looking the account up by name gives the one that is second in the order.
  EXPECT_EQ(accounts->Item("Private")->SMTPAddress(), "ann.private@mail.example.org");
  EXPECT_NE(ErrorOf([&] { accounts->Item("Nobody"); }), 0);
}

TEST_F(SafeItemsTest, AddressListsWithPerEntryFields) {
  auto lists = Create<AddressLists>("crvAddressLists");
  lists->SetMAPIOBJECT(ns->MAPIOBJECT());
  ASSERT_EQ(lists->Count(), 4);
  auto gal = lists->Item(1);
  EXPECT_EQ(gal->Fields(com::Variant("&H39000003")), com::Variant(int32_t{0x20000}));
  // The value 0x20000 tells the global list from this one, so callers can find it without relying
  // on its name.
  EXPECT_NE(lists->Item(2)->Fields(com::Variant("&H39000003")), com::Variant(int32_t{0x20000}));
  auto entries = gal->AddressEntries();
  std::shared_ptr<AddressEntry> bob, eve, sales;
  for (int32_t i = 1; i <= entries->Count(); ++i) {
    auto e = entries->Item(i);
    std::string name;
    try {
      name = e->Name();
    } catch (const com::ComError&) {
      // A deleted entry can be recognised only by its failure, as even its name raises. The loop
      // goes on, so one such entry doesn't hide those after it.
      eve = e;  // the deleted entry raises on every read
      continue;
    }
    if (name == "Bob Stone")
      bob = e;
    if (name == "Sales Team")
      sales = e;
  }
  // Both names and one failing entry must have been found, or the reads below would use null
  // pointers.
  ASSERT_TRUE(bob && eve && sales);
  EXPECT_TRUE(bob->Fields(com::Variant("&H39FE001E")).IsEmpty());  // absent: Empty
  // 0x0FFE is MAPI's object type property, and 6 is a mail user.
  EXPECT_EQ(bob->Fields(com::Variant(int32_t{0x0FFE0003})), com::Variant(int32_t{6}));
  // The address is found although the entry has no 39FE property, so SmtpAddress must have another
  // source than that field.
  EXPECT_EQ(bob->SmtpAddress(), "bob.stone@example.com");
  EXPECT_TRUE(bob->Fields(com::Variant("&H3A4F001E")).IsEmpty());
  EXPECT_EQ(ErrorOf([&] { eve->Fields(com::Variant("&H3001001E")); }),
            static_cast<int32_t>(0x8000FFFF));
  EXPECT_EQ(sales->Members()->Count(), 2);
  // A person has no member list at all: null, not an empty collection as one might expect.
  EXPECT_EQ(bob->Members(), nullptr);
}

TEST_F(SafeItemsTest, CreateRecipientResolvesDirectoryAddressesBoundOrNot) {
  auto utils = Create<MAPIUtils>("crvMAPIUtils");  // unbound: the running Outlook's session
  struct Case {
    const char* text;
    const char* name;
    const char* type;
    const char* smtp;
  };
  const Case cases[] = {
      {"/o=Example/ou=First Site/cn=Recipients/cn=bstone", "Bob Stone", "EX",
       "bob.stone@example.com"},
      {"BOB.STONE@example.com", "Bob Stone", "EX", "bob.stone@example.com"},
      {"carl@partner.example.com", "carl@partner.example.com", "SMTP", "carl@partner.example.com"},
      {"Carl Diaz", "Carl Diaz", "SMTP", "carl@partner.example.com"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = utils->CreateRecipient(c.text);
    auto e = r->AddressEntry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name(), c.name);
    EXPECT_EQ(e->Type(), c.type);
    EXPECT_EQ(e->SmtpAddress(), c.smtp);
  }
  // An ambiguous name fails just like an unknown one: CreateRecipient raises and doesn't return an
  // unresolved recipient.
  for (const char* bad : {"Sam Lee", "Nobody Known", "Ghost Account"})
    EXPECT_EQ(ErrorOf([&] { utils->CreateRecipient(bad); }), kNotFound) << bad;
}

TEST_F(SafeItemsTest, MapiUtilsReadsOnePropertyAndItemsById) {
  auto utils = Create<MAPIUtils>("crvMAPIUtils");
  utils->SetMAPIOBJECT(ns->MAPIOBJECT());
  auto draft = SavedDraft();
  EXPECT_EQ(utils->HrGetOneProp(draft, com::Variant("&H0037001E")), com::Variant("Saved subject"));
  // HrGetOneProp raises for an absent property, where Fields would give Empty; callers must be
  // ready for the error.
  EXPECT_EQ(ErrorOf([&] { utils->HrGetOneProp(draft, com::Variant("&H1035001E")); }), kNotFound);
  EXPECT_EQ(utils->GetItemFromID(draft->EntryID())->Subject(), "Saved subject");
  utils->CleanUp();
  EXPECT_EQ(utils->MAPIOBJECT(), nullptr);
}

TEST_F(SafeItemsTest, SafeDistListAndContactItem) {
  auto contacts =
      ns->Stores()->Item(2)->GetDefaultFolder(outlook::OlDefaultFolders::olFolderContacts);
  outlook::DistListItemPtr list;
  outlook::ContactItemPtr carl;
  auto items = contacts->Items();
  for (int32_t i = 1; i <= items->Count(); ++i) {
    auto item = items->Item(i);
    // The list and the contact are found by type, and the contact by name as well, so their order
    // in the folder doesn't matter.
    if (auto l = std::dynamic_pointer_cast<outlook::DistListItem>(item))
      list = l;
    if (auto c = std::dynamic_pointer_cast<outlook::ContactItem>(item);
        c && c->FullName() == "Carl Diaz")
      carl = c;
  }
  ASSERT_TRUE(list && carl);
  auto safeList = Create<SafeDistList>("crvSafeDistList");
  safeList->SetItem(list);
  ASSERT_EQ(safeList->MemberCount(), 2);
  EXPECT_EQ(safeList->GetMember(1)->Name(), "Carl Diaz");
  EXPECT_EQ(safeList->GetMember(1)->AddressEntry()->Address(), "carl@partner.example.com");
  // The member whose contact was deleted: its name reads, the rest raises.
  auto gone = safeList->GetMember(2);
  EXPECT_EQ(gone->Name(), "Gone Person");
  EXPECT_EQ(ErrorOf([&] { gone->AddressEntry(); }), static_cast<int32_t>(0x8000FFFF));
  EXPECT_EQ(ErrorOf([&] { gone->Type(); }), static_cast<int32_t>(0x8000FFFF));
  EXPECT_EQ(ErrorOf([&] { gone->Address(); }), static_cast<int32_t>(0x8000FFFF));

  auto safeContact = Create<SafeContactItem>("crvSafeContactItem");
  safeContact->SetItem(carl);
  EXPECT_EQ(safeContact->Email1Address(), "carl@partner.example.com");
  safeContact->SetCategories("Partners");
  safeContact->Save();
  // carl is the same Outlook item the safe contact wraps, so the change shows on it without a new
  // fetch.
  EXPECT_EQ(carl->Categories(), "Partners");
  // A date asked as text reads as its text.
  EXPECT_EQ(safeContact->Fields(com::Variant("&H3A42001E")),
            com::Variant(runtime::CStr(com::Variant(carl->Birthday()))));
  // The same property asked as a number, type 0003, gives Empty: the date is turned into text but
  // not into an integer.
  EXPECT_TRUE(safeContact->Fields(com::Variant("&H3A420003")).IsEmpty());
  app->Faults().FailNth("Item.Read:Email1Address", 1);
  // The failing read must reach the caller as an error, not as an empty address.
  EXPECT_NE(ErrorOf([&] { safeContact->Email1Address(); }), 0);
}

TEST_F(SafeItemsTest, SafeInspectorGivesTheItemItsWindowEdits) {
  auto mail = NewMail();
  mail->SetSubject("In a window");
  // Opens the window that ActiveInspector returns below.
  mail->Display();
  auto inspector = app->ActiveInspector();
  ASSERT_NE(inspector, nullptr);
  auto safe = Create<SafeInspector>("crvSafeInspector");
  EXPECT_EQ(ErrorOf([&] { safe->SetItem(mail); }), com::err::kTypeMismatch);
  // The refused mail leaves the object without an inspector, so CurrentItem raises.
  EXPECT_EQ(ErrorOf([&] { safe->CurrentItem(); }), com::err::kObjectRequired);
  safe->SetItem(inspector);
  // Compares identity, not content: the window's item must be the very object mail points to. The
  // cast gives both sides the same pointer type.
  EXPECT_EQ(safe->CurrentItem(), std::static_pointer_cast<outlook::OutlookItem>(mail));
  EXPECT_EQ(safe->WordEditor(), inspector->WordEditor());
}

TEST_F(SafeItemsTest, GetMessageFromMsgFileReadsTheFile) {
  std::filesystem::path file =
      std::filesystem::path(CORVANE_SHARED_FIXTURES_DIR) / "strangeDate.msg";
  // The file is shared and may not be there, so the test is skipped in that case, not failed.
  if (!std::filesystem::exists(file))
    GTEST_SKIP() << "shared fixture strangeDate.msg is not present";
  auto session = Bound();
  auto message = session->GetMessageFromMsgFile(file);
  // Outlook reads the same file, and its values are used as the expected ones, so the test states
  // none of the file's contents.
  auto outlookItem = app->CreateItemFromTemplate(file);
  EXPECT_EQ(message->Subject(), outlookItem->Subject());
  EXPECT_EQ(message->MessageClass(), outlookItem->MessageClass());
  EXPECT_NE(ErrorOf([&] { session->GetMessageFromMsgFile(temp.Path() / "missing.msg"); }), 0);

  // Never saved, it is in no store and Delete discards it; once saved, its
  // Delete is refused rather than made a move to Deleted Items.
  auto deleted = Default(outlook::OlDefaultFolders::olFolderDeletedItems);
  const int32_t inDeleted = deleted->Items()->Count();
  // Each GetMessageFromMsgFile call gives a separate message, so discarding this one has no effect
  // on the next.
  EXPECT_EQ(ErrorOf([&] { session->GetMessageFromMsgFile(file)->Delete(); }), 0);
  auto saved = session->GetMessageFromMsgFile(file);
  saved->Save();
  ASSERT_FALSE(saved->EntryID().empty());
  // This error is what tells a refused delete from a move; the checks below confirm that Deleted
  // Items hasn't grown and the message is still in its store.
  EXPECT_EQ(ErrorOf([&] { saved->Delete(); }), outlook::err::kNotSupported);
  EXPECT_EQ(deleted->Items()->Count(), inDeleted);
  EXPECT_EQ(session->GetMessageFromID(saved->EntryID())->Subject(), outlookItem->Subject());
}

}  // namespace
}  // namespace corvane::safeitems
