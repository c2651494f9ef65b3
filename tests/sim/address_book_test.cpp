// The stand-in's address book: the Global Address List and its Exchange
// entries, resolution of names against contacts and the directory, the
// Select Names dialog, accounts and stores of a profile with a mailbox and
// a personal-folders store, and the directory part of a description.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/forms/errors.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/address_book.h"
#include "platform/outlook/select_names_dialog.h"
#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using outlook::OlAddressEntryUserType;
using outlook::OlDisplayType;

// Runs against the profile built from one shared directory description. The counts, positions and
// names in the tests below come from that description, so a new entry or contact there changes the
// numbers expected here.
class AddressBookTest : public SimTest {
 protected:
  void SetUp() override { StartWithFixture("exchange_directory.json"); }

  // Finds an entry by walking the list from 1 to Count, as Outlook collections are numbered from
  // 1. A name that is not there records a test failure and gives null.
  outlook::AddressEntryPtr Gal(const std::string& name) {
    auto entries = ns->GetGlobalAddressList()->AddressEntries();
    for (int32_t i = 1; i <= entries->Count(); ++i) {
      auto e = entries->Item(i);
      // The deleted entry raises on every read; it is found by its place.
      if (name == "Eve Park" && ErrorOf([&] { e->Name(); }) != 0)
        return e;
      // The name is read once under ErrorOf before it is compared. Without that, the entry that
      // raises would end the walk for the names that come after it.
      if (ErrorOf([&] { e->Name(); }) == 0 && e->Name() == name)
        return e;
    }
    ADD_FAILURE() << "no GAL entry " << name;
    return nullptr;
  }
  // Reads a property that is expected to hold text. A value of another type gives a marker that no
  // test expects, so the comparison fails with a readable message; a property that raises still
  // raises from here.
  std::string Text(const outlook::AddressEntryPtr& e, uint32_t tag) {
    com::Variant v = e->PropertyAccessor()->GetProperty(outlook::PropTag(tag));
    return v.Get<std::string>() ? *v.Get<std::string>() : std::string("<not text>");
  }
};

TEST_F(AddressBookTest, ResolutionOfOneOffUniqueAmbiguousAndUnknownNames) {
  // One row for each way a name can be looked up. The type and address of a row that does not
  // resolve are not compared.
  struct Case {
    const char* text;
    bool resolved;
    const char* type;  // of the address entry
    const char* address;
  };
  // A full address resolves without the directory, with or without a display name in front. A name
  // must match exactly one entry among contacts and directory together: two hits fail just as none
  // does, and so does blank text.
  const Case cases[] = {
      {"zoe@outside.example", true, "SMTP", "zoe@outside.example"},
      {"Zoe Quinn <zoe@outside.example>", true, "SMTP", "zoe@outside.example"},
      {"Carl Diaz", true, "SMTP", "carl@partner.example.com"},  // one contact
      {"Bob Stone", true, "EX", "/o=Example/ou=First Site/cn=Recipients/cn=bstone"},
      {"bstone", true, "EX", "/o=Example/ou=First Site/cn=Recipients/cn=bstone"},  // alias
      {"/o=Example/ou=First Site/cn=Recipients/cn=ann", true, "EX",
       "/o=Example/ou=First Site/cn=Recipients/cn=ann"},
      {"Sales Team", true, "EX", "/o=Example/ou=First Site/cn=Recipients/cn=sales"},
      {"Sam Lee", false, "", ""},   // two directory users
      {"Dana Fox", false, "", ""},  // a contact and a directory user
      {"Nobody Known", false, "", ""},
      {"Ghost Account", false, "", ""},  // an entry that does not resolve
      {"   ", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each row gets a recipient of its own, so that no result carries over from the row before.
    auto r = ns->CreateRecipient(c.text);
    EXPECT_EQ(r->Resolve(), c.resolved);
    auto entry = r->AddressEntry();
    // An unresolved recipient has no address entry at all, so the reads of type and address below
    // must be skipped.
    if (!c.resolved) {
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Type(), c.type);
    EXPECT_EQ(entry->Address(), c.address);
  }
}

// The recipient is added by name only, and Resolve links it to the directory. The entry then gives
// a user view with the SMTP address, and null for the list view, since it is not a list.
TEST_F(AddressBookTest, RecipientOfAnExchangeUserGivesItsDirectoryEntry) {
  auto mail = NewMail();
  auto r = mail->Recipients()->Add("Bob Stone");
  ASSERT_TRUE(r->Resolve());
  auto entry = r->AddressEntry();
  EXPECT_EQ(entry->AddressEntryUserType(), OlAddressEntryUserType::olExchangeUserAddressEntry);
  auto user = entry->GetExchangeUser();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->PrimarySmtpAddress(), "bob.stone@example.com");
  EXPECT_EQ(entry->GetExchangeDistributionList(), nullptr);
}

// Follows a mail out to the files in the outgoing folder. The recipient and the on-behalf-of name
// are both given as directory names, and both must leave as SMTP addresses.
TEST_F(AddressBookTest, MailToAnExchangeUserGoesToItsSmtpAddress) {
  auto mail = NewMail();
  mail->SetSubject("To the directory");
  mail->Recipients()->Add("Bob Stone");  // his SMTP address is only in his proxies
  mail->SetSentOnBehalfOfName("Sales Team");
  mail->Send();
  std::string all;
  // Delivery is a step of its own after Send, so it must run before the folder is read.
  app->DeliverDue();
  // The files are joined into one text, so the checks do not depend on how many there are or on
  // their names.
  for (const auto& eml : std::filesystem::directory_iterator(profile->OutgoingFolder())) {
    std::ifstream in(eml.path(), std::ios::binary);
    all += std::string(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_NE(all.find("bob.stone@example.com"), std::string::npos) << all;
  EXPECT_NE(all.find("sales@example.com"), std::string::npos) << all;
  // The internal directory address must not reach the outgoing mail in a header or elsewhere.
  EXPECT_EQ(all.find("/o=Example"), std::string::npos) << all;
}

TEST_F(AddressBookTest, ExchangeEntriesGiveSmtpThroughPrSmtpAddressAndThePrimaryProxy) {
  auto ann = Gal("Ann Lee");
  EXPECT_EQ(Text(ann, 0x39FE001E), "ann@example.com");
  com::Variant proxies = ann->PropertyAccessor()->GetProperty(outlook::PropTag(0x800F101EU));
  ASSERT_TRUE(proxies.IsArray());
  // The smtp of the description becomes the primary "SMTP:" proxy, first.
  EXPECT_EQ(proxies.AsArray().ElementCount(), 3u);
  // This array is indexed from 0, unlike the Outlook collections in these tests.
  EXPECT_EQ(*proxies.AsArray().At({0}).Get<std::string>(), "SMTP:ann@example.com");

  // Bob has no PR_SMTP_ADDRESS: only the upper-case "SMTP:" proxy names his address.
  auto bob = Gal("Bob Stone");
  // A property that the entry does not have raises and does not give an empty value, so a caller
  // needs a fallback. The user view has one and still finds the address through the proxies.
  EXPECT_EQ(ErrorOf([&] { bob->PropertyAccessor()->GetProperty(outlook::PropTag(0x39FE001EU)); }),
            outlook::err::kObjectNotFound);
  EXPECT_EQ(bob->GetExchangeUser()->PrimarySmtpAddress(), "bob.stone@example.com");
  // The case of the prefix decides, not the position: the lower-case entry comes first but is
  // passed over, the X400 one is another type, and b@x is returned without its prefix. With
  // lower-case entries only, the result below is an empty string.
  EXPECT_EQ(outlook::PrimaryProxyAddress({"smtp:a@x", "X400:c=US", "SMTP:b@x"}), "b@x");
  EXPECT_EQ(outlook::PrimaryProxyAddress({"smtp:a@x"}), "");
}

TEST_F(AddressBookTest, DisplayTypesAndUserTypes) {
  auto gal = ns->GetGlobalAddressList();
  EXPECT_EQ(gal->Name(), "Global Address List");
  EXPECT_EQ(gal->DisplayType(), outlook::DT_GLOBAL);
  // The expected value is made as int32_t, so that the Variant holds a 32-bit integer like the
  // property.
  EXPECT_EQ(gal->PropertyAccessor()->GetProperty(outlook::PropTag(0x39000003U)),
            com::Variant(int32_t{0x20000}));
  // Each row gives the three answers that must agree for one entry: the display type, the user
  // type and the object type read as a property. A person and a list differ in each of them, while
  // both have the type EX.
  struct Case {
    const char* name;
    OlDisplayType display;
    OlAddressEntryUserType user;
    int32_t objectType;
  };
  const Case cases[] = {
      {"Ann Lee", OlDisplayType::olUser, OlAddressEntryUserType::olExchangeUserAddressEntry,
       outlook::MAPI_MAILUSER},
      {"Sales Team", OlDisplayType::olDistList,
       OlAddressEntryUserType::olExchangeDistributionListAddressEntry, outlook::MAPI_DISTLIST},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = Gal(c.name);
    EXPECT_EQ(e->DisplayType(), c.display);
    EXPECT_EQ(e->AddressEntryUserType(), c.user);
    EXPECT_EQ(e->Type(), "EX");
    EXPECT_EQ(e->PropertyAccessor()->GetProperty(outlook::PropTag(0x0FFE0003U)),
              com::Variant(c.objectType));
  }
  // A one-off answers as a plain user with no Exchange view.
  auto r = ns->CreateRecipient("zoe@outside.example");
  // The entry is null until the recipient is resolved, so this call has to come before the reads
  // below.
  r->Resolve();
  EXPECT_EQ(r->AddressEntry()->DisplayType(), OlDisplayType::olUser);
  EXPECT_EQ(r->AddressEntry()->GetExchangeUser(), nullptr);
  EXPECT_EQ(r->AddressEntry()->Members(), nullptr);
  // A contact folder's distribution list is a private list.
  auto partners = ns->AddressLists()->Item(3)->AddressEntries()->Item(4);
  // The list sits in a contact folder and not in the directory, so it has its own type and its own
  // display type, unlike Sales Team above.
  EXPECT_EQ(partners->Type(), "MAPIPDL");
  EXPECT_EQ(partners->DisplayType(), OlDisplayType::olPrivateDistList);
}

// A list inside a list counts as one member and is not flattened. All Staff gives 3 members, the
// second of which is the sales list; its own 2 members appear only when that entry is expanded in
// turn. A caller that wants the people must walk down level by level.
TEST_F(AddressBookTest, NestedExchangeListsExpandOneLevelAtATime) {
  auto all = Gal("All Staff")->GetExchangeDistributionList();
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->PrimarySmtpAddress(), "all@example.com");
  auto members = all->GetExchangeDistributionListMembers();
  ASSERT_EQ(members->Count(), 3);
  EXPECT_EQ(members->Item(1)->Name(), "Ann Lee");
  auto sales = members->Item(2)->GetExchangeDistributionList();
  ASSERT_NE(sales, nullptr);
  auto inner = sales->GetExchangeDistributionListMembers();
  ASSERT_EQ(inner->Count(), 2);
  EXPECT_EQ(inner->Item(1)->GetExchangeUser()->PrimarySmtpAddress(), "bob.stone@example.com");
  EXPECT_EQ(inner->Item(2)->GetExchangeUser()->PrimarySmtpAddress(), "dana@example.com");
  // The inner list has 2 members, so item 3 lies just past the end and raises instead of giving
  // null.
  EXPECT_EQ(ErrorOf([&] { inner->Item(3); }), outlook::err::kIndexOutOfBounds);
}

// The named members and the property read by tag draw on the same entry. Both ways are covered,
// because a field without a member of its own can be reached only by its tag.
TEST_F(AddressBookTest, ExchangeUserDirectoryProperties) {
  auto ann = Gal("Ann Lee")->GetExchangeUser();
  EXPECT_EQ(ann->Alias(), "ann");
  EXPECT_EQ(ann->FirstName(), "Ann");
  EXPECT_EQ(ann->LastName(), "Lee");
  EXPECT_EQ(ann->JobTitle(), "Manager");
  EXPECT_EQ(ann->Department(), "Sales");
  EXPECT_EQ(ann->CompanyName(), "Example Ltd");
  EXPECT_EQ(ann->OfficeLocation(), "B-204");
  EXPECT_EQ(ann->BusinessTelephoneNumber(), "+44 20 7946 0001");
  EXPECT_EQ(ann->MobileTelephoneNumber(), "+44 7700 900001");
  EXPECT_EQ(ann->City(), "London");
  EXPECT_EQ(ann->PostalCode(), "EC1A 1AA");
  EXPECT_EQ(Text(Gal("Ann Lee"), 0x3A4F001E), "Annie");  // a field given by tag
}

// Three kinds of failure: an entry whose reads fail, an entry that fails on one property only, and
// a failure switched on by the test. Code that walks the directory must survive each of them.
TEST_F(AddressBookTest, FaultyEntriesRaiseOnTheirReads) {
  auto eve = Gal("Eve Park");
  // The code is written as an unsigned literal and cast, since error numbers are signed:
  // 0x8000FFFF becomes -2147418113.
  EXPECT_EQ(ErrorOf([&] { eve->Name(); }), static_cast<int32_t>(0x8000FFFF));
  EXPECT_EQ(ErrorOf([&] { eve->PropertyAccessor()->GetProperty(outlook::PropTag(0x3001001EU)); }),
            static_cast<int32_t>(0x8000FFFF));
  auto ivy = Gal("Ivy Chen");
  // The name can still be read, so the refusal on the next property belongs to that property and
  // not to the whole entry.
  EXPECT_EQ(Text(ivy, 0x3001001E), "Ivy Chen");
  EXPECT_EQ(ErrorOf([&] { ivy->PropertyAccessor()->GetProperty(outlook::PropTag(0x39FE001EU)); }),
            static_cast<int32_t>(0x80070005));
  // A knob fails a read of one tag on demand.
  app->Faults().FailNth("AddressEntry.Read:3A16", 1);
  // The fault's name ends in the upper half of the tag: 3A16 for 0x3A16001E. It is set for the
  // first such read, which is this one, as the search in Gal reads names only.
  EXPECT_NE(ErrorOf([&] {
              Gal("Ann Lee")->PropertyAccessor()->GetProperty(outlook::PropTag(0x3A16001EU));
            }),
            0);
}

TEST_F(AddressBookTest, AddressListsHoldTheGalAndEachContactFolder) {
  auto lists = ns->AddressLists();
  // One directory and three contact folders make 4.
  ASSERT_EQ(lists->Count(), 4);  // GAL, then each store's Contacts in profile order
  EXPECT_EQ(lists->Item(1)->AddressListType(),
            outlook::OlAddressListType::olExchangeGlobalAddressList);
  auto contacts = lists->Item(3);
  EXPECT_EQ(contacts->AddressListType(), outlook::OlAddressListType::olOutlookAddressList);
  auto entries = contacts->AddressEntries();
  ASSERT_EQ(entries->Count(), 4);  // three contacts' addresses and a list
  EXPECT_EQ(entries->Item(1)->Address(), "carl@partner.example.com");
  EXPECT_EQ(entries->Item(4)->Type(), "MAPIPDL");
  // Lookup by name ignores case. An unknown name raises, as the next check shows, so a caller
  // cannot test the result for null.
  EXPECT_EQ(lists->Item("global address list")->Name(), "Global Address List");
  EXPECT_EQ(ErrorOf([&] { lists->Item("No Such List"); }), outlook::err::kObjectNotFound);
}

TEST_F(AddressBookTest, AProfileWithoutADirectoryHasNoGlobalAddressList) {
  // This replaces the profile that SetUp started, so `ns` now belongs to one without a directory.
  // Asking for the global list then raises, while the collection of lists simply has one fewer
  // kind in it.
  StartWithText(kMinimalProfile);
  EXPECT_EQ(ErrorOf([&] { ns->GetGlobalAddressList(); }), outlook::err::kObjectNotFound);
  EXPECT_EQ(ns->AddressLists()->Count(), 1);  // the contacts folder's list only
}

// One dialog object is displayed three times: OK with picks, Cancel, then OK with one more name.
// The answers are queued beforehand and used in that order, and the requests recorded by the host
// are compared at the end to show what each display started from.
TEST_F(AddressBookTest, SelectNamesDialogKeepsItsPicksAcrossDisplays) {
  auto dialog = ns->GetSelectNamesDialog();
  dialog->SetInitialAddressList(ns->GetGlobalAddressList());
  dialog->SetShowOnlyInitialAddressList(true);
  dialog->SetDefaultDisplayMode(outlook::OlDefaultSelectNamesDisplayMode::olDefaultSingleName);
  dialog->SetCaption("Corvane");
  auto host = std::make_shared<forms::ScriptedUiHost>();
  // The scripted host is in force for as long as this object lives, so it must exist before the
  // first Display.
  forms::ScopedUiHost useHost(host);
  // The three groups are To, CC and BCC, in that order.
  const forms::NamesByType firstPicks{{"Bob Stone", "Sales Team"}, {"Carl Diaz"}, {}};
  // The script is matched by caption, so it depends on the SetCaption call above.
  host->OnSelectNames("Corvane", firstPicks);
  host->OnSelectNames("Corvane", std::nullopt);  // the second time: Cancel
  // A function can build its answer from what the dialog holds at that moment. Starting from
  // `current` keeps the earlier picks; an answer with the new name alone would not show whether
  // they had survived the cancel.
  host->OnSelectNames("Corvane", [](const forms::SelectNamesRequest& r) {
    forms::NamesByType names = r.current;  // the third: OK, keeping them and adding a BCC
    names.bcc.push_back("zoe@outside.example");
    return std::optional<forms::NamesByType>(names);
  });

  // Taken once before the first display. The same collection is read after each display, so it
  // must follow the dialog's picks and not be a snapshot.
  auto recipients = dialog->Recipients();
  EXPECT_TRUE(dialog->Display());
  // Two To names and one CC name give 3 recipients, numbered in the order of the groups.
  ASSERT_EQ(recipients->Count(), 3);
  EXPECT_EQ(recipients->Item(2)->AddressEntry()->AddressEntryUserType(),
            OlAddressEntryUserType::olExchangeDistributionListAddressEntry);
  EXPECT_EQ(recipients->Item(1)->Type(), outlook::OlMailRecipientType::olTo);
  EXPECT_EQ(recipients->Item(3)->Type(), outlook::OlMailRecipientType::olCC);
  EXPECT_TRUE(recipients->Item(3)->Resolved());  // the contact

  EXPECT_FALSE(dialog->Display());
  EXPECT_EQ(recipients->Count(), 3);  // a cancel keeps the earlier picks

  EXPECT_TRUE(dialog->Display());
  ASSERT_EQ(recipients->Count(), 4);
  // The new BCC name goes behind the others, so the CC recipient keeps its place at 3.
  EXPECT_EQ(recipients->Item(3)->Type(), outlook::OlMailRecipientType::olCC);
  EXPECT_EQ(recipients->Item(4)->Type(), outlook::OlMailRecipientType::olBCC);
  EXPECT_EQ(recipients->Item(4)->Address(), "zoe@outside.example");

  // There is one record for each display, the cancelled one included.
  const auto& shown = host->Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].selectNames.caption, "Corvane");
  EXPECT_EQ(shown[0].selectNames.initialList, "Global Address List");
  EXPECT_TRUE(shown[0].selectNames.showOnlyInitialList);
  EXPECT_EQ(shown[0].selectNames.displayMode,
            static_cast<int32_t>(outlook::OlDefaultSelectNamesDisplayMode::olDefaultSingleName));
  // The first display starts empty and the second starts from the first picks. The third has the
  // same start as the second, which proves that the cancel in between changed nothing.
  EXPECT_EQ(shown[0].selectNames.current, forms::NamesByType{});
  EXPECT_EQ(shown[1].selectNames.current, firstPicks);
  EXPECT_EQ(shown[2].selectNames.current, firstPicks);
  // The host also collects mismatches between script and dialogs, so an empty list is part of the
  // result.
  EXPECT_TRUE(host->Failures().empty());
}

// Nothing is set on the dialog except recipients, so the request shows its defaults: no caption,
// no initial list, no restriction and the mail display mode.
TEST_F(AddressBookTest, SelectNamesDialogOnADefaultListStartsWithRecipientsAddedByType) {
  auto dialog = ns->GetSelectNamesDialog();
  dialog->Recipients()->Add("Bob Stone");
  // A recipient starts as To, and SetType moves it to BCC. The request must therefore show Bob
  // Stone in the first group, nothing in the second and Carl Diaz in the third.
  dialog->Recipients()->Add("Carl Diaz")->SetType(outlook::OlMailRecipientType::olBCC);
  auto host = std::make_shared<forms::ScriptedUiHost>();
  forms::ScopedUiHost useHost(host);
  // The caption is empty here, so the script accepts whatever caption comes. The answer is Cancel,
  // after which the two recipients must still be there.
  host->OnSelectNames(forms::TextMatch::Any(), std::nullopt);
  EXPECT_FALSE(dialog->Display());
  ASSERT_EQ(host->Shown().size(), 1u);
  const forms::SelectNamesRequest& shown = host->Shown()[0].selectNames;
  EXPECT_EQ(shown.caption, "");
  EXPECT_EQ(shown.initialList, "");
  EXPECT_FALSE(shown.showOnlyInitialList);
  EXPECT_EQ(shown.displayMode,
            static_cast<int32_t>(outlook::OlDefaultSelectNamesDisplayMode::olDefaultMail));
  EXPECT_EQ(shown.current, (forms::NamesByType{{"Bob Stone"}, {}, {"Carl Diaz"}}));
  EXPECT_EQ(dialog->Recipients()->Count(), 2);
}

TEST_F(AddressBookTest, SelectNamesDialogWithoutAHostRaisesAndKeepsItsPicks) {
  auto dialog = ns->GetSelectNamesDialog();
  dialog->Recipients()->Add("Bob Stone");
  // With no host there is nobody to answer. The dialog must raise and not behave as if Cancel had
  // been chosen, and the recipient added before must remain.
  forms::ScopedUiHost none(nullptr);
  EXPECT_THROW(dialog->Display(), forms::UiScriptError);
  EXPECT_EQ(dialog->Recipients()->Count(), 1);
}

// Accounts and stores can be fetched by position or, for an account, by name. A mailbox on the
// server has no file path, while a personal-folders store has one; the user's own mailbox and the
// further one at position 4 have different store types.
TEST_F(AddressBookTest, AccountsAndStores) {
  auto accounts = ns->Accounts();
  ASSERT_EQ(accounts->Count(), 2);
  EXPECT_EQ(accounts->Item(1)->DisplayName(), "Ann Lee (Exchange)");  // the default
  EXPECT_EQ(accounts->Item(1)->AccountType(), outlook::OlAccountType::olExchange);
  EXPECT_EQ(accounts->Item("Private")->SmtpAddress(), "ann.private@mail.example.org");
  auto stores = ns->Stores();
  ASSERT_EQ(stores->Count(), 4);
  EXPECT_EQ(stores->Item(4)->ExchangeStoreType(), outlook::OlExchangeStoreType::olExchangeMailbox);
  EXPECT_EQ(stores->Item(1)->ExchangeStoreType(),
            outlook::OlExchangeStoreType::olPrimaryExchangeMailbox);
  EXPECT_EQ(stores->Item(1)->FilePath(), "");
  EXPECT_EQ(stores->Item(2)->ExchangeStoreType(), outlook::OlExchangeStoreType::olNotExchange);
  EXPECT_EQ(stores->Item(2)->FilePath(), "C:\\Users\\ann\\Documents\\Outlook Files\\archive.pst");
  // A store whose file is missing still lists, and raises when opened.
  EXPECT_EQ(stores->Item(3)->FilePath(), "D:\\gone\\old.pst");
  // The missing file matters only when the root folder is asked for, so code that lists stores
  // must expect the error at this step and not earlier.
  EXPECT_EQ(ErrorOf([&] { stores->Item(3)->GetRootFolder(); }), outlook::err::kStoreUnavailable);
}

TEST_F(AddressBookTest, TheDirectorySurvivesReopeningTheProfile) {
  // The folder is copied out first, because the profile object is released below.
  auto folder = profile->Folder();
  // The application, the session and the profile are released before the folder is opened again,
  // so the directory has to come from disk and not from objects still in memory.
  app.reset();
  ns.reset();
  profile.reset();
  profile = Profile::Open(folder);
  app = SimApplication::Start(profile);
  ns = app->Session();
  // The count takes in the entries that raise or do not resolve; they are kept like the others.
  EXPECT_EQ(ns->GetGlobalAddressList()->AddressEntries()->Count(), 10);
}

// Each row has one fault in the address book, and the message must name it. The rows cover a
// missing name, a bad address, an unknown member, a bad tag, a proxy without its type, an unknown
// key and a name used twice. This test builds its own profiles and so does not use the fixture.
TEST(AddressBookDescription, FaultsAreRefusedWithTheirLine) {
  struct Case {
    const char* book;
    const char* message;
  };
  const Case cases[] = {
      {R"({"users": [{"alias": "x"}]})", "\"name\" is missing"},
      {R"({"users": [{"name": "A", "smtp": "not-an-address"}]})", "is not an SMTP address"},
      {R"({"users": [{"name": "A"}], "lists": [{"name": "L", "members": ["nobody"]}]})",
       "no user or list has the id \"nobody\""},
      {R"({"users": [{"name": "A", "fields": {"3A4F001E": "x"}}]})", "is not a tag"},
      {R"({"users": [{"name": "A", "proxies": ["a@x"]}]})", "TYPE:address"},
      {R"({"users": [{"name": "A", "colour": "red"}]})", "unknown key \"colour\""},
      {R"({"users": [{"name": "A"}, {"name": "A"}]})", "is used twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.book);
    TempFolder temp;
    std::string json =
        std::string("{\n\"stores\": [{\"name\": \"P\"}],\n\"address_book\":\n") + c.book + "\n}";
    try {
      Profile::BuildFromText(temp.Path() / "p", json, "book.json");
      // Reached only if the build did not throw, which means that a faulty description was taken.
      ADD_FAILURE() << "accepted";
    } catch (const ProfileError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message begins with the name of the source.
      EXPECT_EQ(what.rfind("book.json:", 0), 0u) << what;
      EXPECT_EQ(what.find("book.json:1:"), std::string::npos) << "a line past the first: " << what;
    }
    // A refused description must not leave a half-built profile folder behind.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "p"));
  }
}

}  // namespace
}  // namespace corvane::sim::testing
