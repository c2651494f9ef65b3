// The item semantics the add-in relies on: Copy carries unsaved changes and
// lands in the source's folder, Move returns a new object and kills the old
// one, open items have one live object, To/CC/BCC read and write as Outlook
// does, and HTML and RTF bodies derive the plain text.
#include <gtest/gtest.h>

#include "platform/runtime/dates.h"
#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

class ItemSemantics : public SimTest {};

// The template is saved and then changed without saving, which gives the open object and the store
// different contents. The copy must follow the open object, including its user properties, and
// must itself be saved.
TEST_F(ItemSemantics, CopyCarriesUnsavedChangesAndLandsInTheSourceFolder) {
  auto drafts = Default(OlDefaultFolders::olFolderDrafts);
  auto mail = NewMail();
  mail->SetSubject("Template");
  mail->SetTo("Placeholder <placeholder@example.com>");
  mail->SetCC("cc@example.com");
  mail->UserProperties()
      ->Add("AddEditTemplate", OlUserPropertyType::olText)
      ->SetValue("<crv_temp>x</crv_temp>");
  mail->Save();
  // Changed and not saved: the copy must see the change, the store must not.
  mail->SetTo("");
  mail->SetSubject("Changed");

  auto copy = As<MailItem>(mail->Copy());
  EXPECT_EQ(copy->Subject(), "Changed");
  EXPECT_EQ(copy->To(), "");
  EXPECT_EQ(copy->CC(), "cc@example.com");
  EXPECT_EQ(copy->UserProperties()->Find("AddEditTemplate")->Value(),
            com::Variant("<crv_temp>x</crv_temp>"));
  EXPECT_TRUE(copy->Saved());
  // The copy is an item in its own right, with its own id, next to the source in Drafts; hence the
  // count of 2.
  EXPECT_NE(copy->EntryID(), mail->EntryID());
  EXPECT_EQ(As<Folder>(copy->Parent())->EntryID(), drafts->EntryID());
  EXPECT_EQ(drafts->Items()->Count(), 2);

  // The source's saved state is still the old one.
  auto reread = As<MailItem>(ns->GetItemFromID(mail->EntryID()));
  // While the item is open, a look-up by id returns that same object, so this cannot show what the
  // store holds. The next test closes the item first for that purpose.
  EXPECT_EQ(reread.get(), mail.get());  // the open object
  mail.reset();
  reread.reset();
}

TEST_F(ItemSemantics, SourceSavedStateIsUntouchedByCopyOfUnsavedChanges) {
  auto mail = NewMail();
  mail->SetSubject("Saved subject");
  mail->Save();
  // Taken while the object is still held, because the id is needed after the object has been
  // released.
  std::string id = mail->EntryID();
  mail->SetSubject("Unsaved subject");
  mail->Copy();
  mail.reset();  // closes the item without saving
  EXPECT_EQ(As<MailItem>(ns->GetItemFromID(id))->Subject(), "Saved subject");
}

TEST_F(ItemSemantics, MoveReturnsANewObjectAndTheOldOneIsDead) {
  auto mail = NewMail();
  mail->SetSubject("Move me");
  mail->Save();
  // Kept for the look-up below, since the old object cannot be asked for anything once it has
  // moved.
  std::string oldId = mail->EntryID();
  auto outbox = Default(OlDefaultFolders::olFolderOutbox);

  auto moved = As<MailItem>(mail->Move(outbox));
  ASSERT_TRUE(moved);
  EXPECT_NE(moved.get(), mail.get());
  EXPECT_NE(moved->EntryID(), oldId);
  EXPECT_EQ(moved->Subject(), "Move me");
  EXPECT_EQ(As<Folder>(moved->Parent())->Name(), "Outbox");
  // Both ways to the old item are closed, with different errors: the held object reports that it
  // was deleted, and the old id is no longer found. Callers must go on with the object that Move
  // returned.
  EXPECT_EQ(ErrorOf([&] { (void)mail->Subject(); }), err::kObjectDeleted);
  EXPECT_EQ(ErrorOf([&] { ns->GetItemFromID(oldId); }), err::kObjectNotFound);
  EXPECT_EQ(Default(OlDefaultFolders::olFolderDrafts)->Items()->Count(), 0);
  EXPECT_EQ(outbox->Items()->Count(), 1);
}

TEST_F(ItemSemantics, MoveAcrossStoresKeepsUserProperties) {
  // Replaces the profile the fixture started with by one that has two stores of different kinds.
  // NewMail must come after it.
  StartWithText(R"({"stores": [{"name": "A"}, {"name": "B", "kind": "exchange"}]})");
  auto mail = NewMail();
  mail->UserProperties()->Add("Score", OlUserPropertyType::olNumber)->SetValue(3.5);
  mail->Save();
  auto inboxB = ns->Folders()->Item("B")->Folders()->Item("Inbox");
  auto moved = As<MailItem>(mail->Move(inboxB));
  EXPECT_EQ(moved->UserProperties()->Item("Score")->Value(), com::Variant(3.5));
  // The store id shows that the item really changed stores; the folder name would not, since Inbox
  // is a common name.
  EXPECT_EQ(moved->Parent() ? As<Folder>(moved->Parent())->StoreID() : "", inboxB->StoreID());
}

TEST_F(ItemSemantics, OpenItemHasOneLiveObject) {
  auto mail = NewMail();
  mail->SetSubject("One");
  mail->Save();
  mail->SetSubject("Unsaved edit");
  auto again = ns->GetItemFromID(mail->EntryID());
  // Compared as pointers, not by content: two objects for one item could each hold other unsaved
  // edits. The look-up through Items further down must lead to the same object as well.
  EXPECT_EQ(again.get(), static_cast<OutlookItem*>(mail.get()));
  EXPECT_EQ(again->Subject(), "Unsaved edit");
  auto viaItems = Default(OlDefaultFolders::olFolderDrafts)->Items()->Item(1);
  EXPECT_EQ(viaItems.get(), again.get());
}

TEST_F(ItemSemantics, EntryIdIsEmptyUntilFirstSave) {
  auto mail = NewMail();
  EXPECT_EQ(mail->EntryID(), "");
  EXPECT_FALSE(mail->Saved());
  mail->Save();
  // The id appears with the first save and is 48 characters long; callers can use the empty id as
  // the sign of an item that was never saved.
  EXPECT_EQ(mail->EntryID().size(), 48u);
  EXPECT_TRUE(mail->Saved());
  EXPECT_FALSE(mail->Sent());
}

// A case sets To and CC, then overwrites To with newTo and compares both lines and the order of
// the recipients.
struct RecipientLineCase {
  const char* what;
  const char* to;
  const char* cc;
  const char* newTo;
  const char* expectTo;
  const char* expectCc;
  std::vector<std::string> order;  // names in Recipients order after newTo
};

// Found by googletest through the namespace of its argument, so it must stay in the same namespace
// as the struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const RecipientLineCase& c, std::ostream* os) {
  *os << c.what;
}

class RecipientLines : public SimTest, public ::testing::WithParamInterface<RecipientLineCase> {};

// Writing To replaces just the To recipients and appends the new ones. In the first case the list
// is a, b, c; setting To to d removes a and b, keeps c and adds d, which gives c, d.
TEST_P(RecipientLines, ReadAndWriteAsOutlookDoes) {
  const auto& c = GetParam();
  auto mail = NewMail();
  mail->SetTo(c.to);
  mail->SetCC(c.cc);
  mail->SetTo(c.newTo);
  EXPECT_EQ(mail->To(), c.expectTo);
  EXPECT_EQ(mail->CC(), c.expectCc);
  auto recipients = mail->Recipients();
  // Stops the test on a wrong count, because the loop below would otherwise ask for positions that
  // do not exist. The collection counts from 1, hence i + 1.
  ASSERT_EQ(recipients->Count(), static_cast<int32_t>(c.order.size()));
  for (size_t i = 0; i < c.order.size(); ++i)
    EXPECT_EQ(recipients->Item(static_cast<int32_t>(i + 1))->Name(), c.order[i])
        << "position " << i + 1;
}

// The third case splits at the semicolons into four pieces, of which three are blank and dropped.
// In the last one the comma sits inside quotes, so it stays part of the name. The generated names
// use the index because test names may not contain the blanks found in the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Table, RecipientLines,
    ::testing::Values(
        RecipientLineCase{"replace keeps CC first, new To last",
                          "a@x.com; b@x.com",
                          "c@x.com",
                          "d@x.com",
                          "d@x.com",
                          "c@x.com",
                          {"c@x.com", "d@x.com"}},
        RecipientLineCase{"name and address give the name",
                          "",
                          "",
                          "Ann Lee <ann@x.com>; Bob <bob@x.com>",
                          "Ann Lee; Bob",
                          "",
                          {"Ann Lee", "Bob"}},
        RecipientLineCase{"empty entries and blanks dropped",
                          "",
                          "",
                          " ; a@x.com ;; ",
                          "a@x.com",
                          "",
                          {"a@x.com"}},
        RecipientLineCase{
            "empty text clears the type", "a@x.com", "c@x.com", "", "", "c@x.com", {"c@x.com"}},
        RecipientLineCase{
            "quoted names", "", "", "\"Lee, Ann\" <ann@x.com>", "Lee, Ann", "", {"Lee, Ann"}}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST_F(ItemSemantics, LastRecipientIsTheOneJustAdded) {
  auto mail = NewMail();
  mail->SetCC("cc@x.com");
  mail->SetTo("first@x.com");
  // A recipient added without a type becomes a To recipient and is not resolved until asked. It
  // goes to the end, so the item at position Count is the one just added.
  auto r = mail->Recipients()->Add("Later <later@x.com>");
  EXPECT_EQ(r->Type(), OlMailRecipientType::olTo);
  EXPECT_FALSE(r->Resolved());
  auto last = mail->Recipients()->Item(mail->Recipients()->Count());
  EXPECT_EQ(last->Name(), "Later");
  // Changing the type moves the recipient from one line to the other at once: "Later" leaves To
  // and appears in BCC.
  last->SetType(OlMailRecipientType::olBCC);
  EXPECT_EQ(mail->BCC(), "Later");
  EXPECT_EQ(mail->To(), "first@x.com");
}

// One recipient of each sort: name with address, bare address, contact name, distribution list and
// a name that is nowhere. Those with an address need no look-up in the contacts; the names do.
TEST_F(ItemSemantics, ResolveRules) {
  StartWithFixture("basic.json");
  auto mail = NewMail();
  auto rs = mail->Recipients();
  auto oneOff = rs->Add("Zed <zed@x.com>");
  auto bare = rs->Add("zoe@x.com");
  auto contact = rs->Add("Bob Stone");
  auto list = rs->Add("Team");
  auto unknown = rs->Add("Nobody Known");
  EXPECT_TRUE(oneOff->Resolve());
  EXPECT_EQ(oneOff->Address(), "zed@x.com");
  EXPECT_EQ(oneOff->AddressEntry()->AddressEntryUserType(),
            OlAddressEntryUserType::olSmtpAddressEntry);
  EXPECT_TRUE(bare->Resolve());
  EXPECT_TRUE(contact->Resolve());
  EXPECT_EQ(contact->Address(), "bob@example.com");
  EXPECT_EQ(contact->AddressEntry()->AddressEntryUserType(),
            OlAddressEntryUserType::olOutlookContactAddressEntry);
  EXPECT_TRUE(list->Resolve());
  EXPECT_EQ(list->AddressEntry()->Type(), "MAPIPDL");
  EXPECT_FALSE(unknown->Resolve());
  EXPECT_FALSE(unknown->Resolved());
  // An unresolved recipient has no address entry, so callers have to test for null before they use
  // it.
  EXPECT_EQ(unknown->AddressEntry(), nullptr);
  // One unresolved name is enough to make the whole call false. Deleting it leaves four recipients
  // that all resolve.
  EXPECT_FALSE(rs->ResolveAll());
  unknown->Delete();
  EXPECT_TRUE(rs->ResolveAll());
  EXPECT_EQ(rs->Count(), 4);
}

// The rtf flag chooses which setter receives the source; plain is the text that Body must then
// return.
struct BodyCase {
  const char* what;
  bool rtf;
  const char* source;
  const char* plain;
};

void PrintTo(const BodyCase& c, std::ostream* os) {
  *os << c.what;
}

class DerivedBody : public SimTest, public ::testing::WithParamInterface<BodyCase> {};

// Writing a formatted body also switches the body format, and Body is derived from what was
// written.
TEST_P(DerivedBody, PlainTextFollowsTheFormattedBody) {
  const auto& c = GetParam();
  auto mail = NewMail();
  if (c.rtf) {
    mail->SetRTFBody(c.source);
    EXPECT_EQ(mail->BodyFormat(), OlBodyFormat::olFormatRichText);
  } else {
    mail->SetHTMLBody(c.source);
    EXPECT_EQ(mail->BodyFormat(), OlBodyFormat::olFormatHTML);
  }
  EXPECT_EQ(mail->Body(), c.plain);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DerivedBody,
    ::testing::Values(
        BodyCase{
            "tags and entities", false,
            "<html><head><title>T</title><style>p{}</style></head><body><p>Dear [FirstName],</p>"
            "<p>Fish &amp; chips &lt;3 &eacute;t&#233; &#x263A;</p></body></html>",
            "Dear [FirstName],\r\nFish & chips <3 \xC3\xA9t\xC3\xA9 \xE2\x98\xBA"},
        BodyCase{"br and collapsed blanks", false, "Line   one<br>\n  Line <b>two</b>",
                 "Line one\r\nLine two"},
        BodyCase{"unknown entity kept", false, "a &bogus; b", "a &bogus; b"},
        BodyCase{"comments dropped", false, "x<!-- [Hidden] -->y", "xy"},
        BodyCase{
            "rtf paragraphs and escapes", true,
            "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
            "\\f0 Dear [FirstName],\\par Caf\\'e9 \\{x\\}\\par\\u8364? total}",
            "Dear [FirstName],\r\nCaf\xC3\xA9 {x}\r\n\xE2\x82\xAC total"},
        BodyCase{"rtf ignorable destination", true, "{\\rtf1{\\*\\generator Word;}Hi\\tab there}",
                 "Hi\tthere"}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

// The order matters: writing HTML replaces the plain text, but writing plain text afterwards
// leaves the HTML and the format alone. The two bodies can therefore say different things.
TEST_F(ItemSemantics, BodyWriteChangesOnlyThePlainText) {
  auto mail = NewMail();
  mail->SetHTMLBody("<p>Html</p>");
  mail->SetBody("Plain");
  EXPECT_EQ(mail->Body(), "Plain");
  EXPECT_EQ(mail->BodyFormat(), OlBodyFormat::olFormatHTML);
  EXPECT_EQ(mail->HTMLBody(), "<p>Html</p>");
}

// The HTML is made from the plain text when the mail has none: the less-than sign is escaped and
// the line break becomes a br tag.
TEST_F(ItemSemantics, PlainMailOffersAnHtmlRendering) {
  auto mail = NewMail();
  mail->SetBody("a < b\r\nnext");
  EXPECT_EQ(mail->BodyFormat(), OlBodyFormat::olFormatPlain);
  EXPECT_NE(mail->HTMLBody().find("a &lt; b<br>"), std::string::npos);
}

TEST_F(ItemSemantics, UserPropertiesAddFindDelete) {
  auto mail = NewMail();
  auto props = mail->UserProperties();
  EXPECT_EQ(props->Find("AddEditTemplate"), nullptr);
  props->Add("AddEditTemplate", OlUserPropertyType::olText)->SetValue("v");
  // The text "7" is converted to the type of the property, so it reads back as the integer 7.
  props->Add("Count", OlUserPropertyType::olInteger)->SetValue(com::Variant("7"));
  mail->Save();
  std::string id = mail->EntryID();
  // Both the item and its property collection are released, so that the next look-up works from
  // what was saved and not from an object still held open.
  mail.reset();
  props.reset();
  auto again = As<MailItem>(ns->GetItemFromID(id));
  auto p2 = again->UserProperties();
  ASSERT_EQ(p2->Count(), 2);
  EXPECT_EQ(p2->Item(1)->Name(), "AddEditTemplate");
  // Names are matched without regard to case, though the property keeps the spelling it was added
  // with.
  EXPECT_EQ(p2->Find("addedittemplate")->Value(), com::Variant("v"));
  EXPECT_EQ(p2->Item("Count")->Value(), com::Variant(int32_t{7}));
  EXPECT_EQ(again->ItemProperty("Count"), com::Variant(int32_t{7}));
  p2->Find("AddEditTemplate")->Delete();
  // Find returns null for a missing name, while Item raises. One property is left after the
  // deletion, so position 2 is out of bounds.
  EXPECT_EQ(p2->Find("AddEditTemplate"), nullptr);
  EXPECT_EQ(ErrorOf([&] { p2->Item("AddEditTemplate"); }), err::kObjectNotFound);
  EXPECT_EQ(ErrorOf([&] { p2->Item(2); }), err::kIndexOutOfBounds);
}

TEST_F(ItemSemantics, PropertyAccessorByTagAndByName) {
  auto mail = NewMail();
  mail->SetSubject("Tagged");
  auto pa = mail->PropertyAccessor();
  EXPECT_EQ(pa->GetProperty("http://schemas.microsoft.com/mapi/proptag/0x0037001E"),
            com::Variant("Tagged"));
  // The last four digits of a tag give the value type: 001E is 8-bit text and 001F is Unicode
  // text. Both forms of property 0037 must return the subject.
  EXPECT_EQ(pa->GetProperty(PropTag(0x0037001F)), com::Variant("Tagged"));
  const std::string msgId =
      "http://schemas.microsoft.com/mapi/string/{D900C334-08A3-4163-8654-2BDB59CBAB2C}/"
      "PR_EMS_MESSAGE_ID";
  // Deleting what is not there raises (the add-in ignores it).
  EXPECT_EQ(ErrorOf([&] { pa->DeleteProperty(msgId); }), err::kObjectNotFound);
  // The accessor creates a named property that did not exist. The mail has not been saved, so the
  // copy below must take it from the open item.
  pa->SetProperty(msgId, com::Variant("<abc@x>"));
  EXPECT_EQ(pa->GetProperty(msgId), com::Variant("<abc@x>"));
  auto copy = As<MailItem>(mail->Copy());
  EXPECT_EQ(copy->PropertyAccessor()->GetProperty(msgId), com::Variant("<abc@x>"));
  // Deleted on the source after the copy was made; reading it again raises in the same way as
  // deleting a missing one.
  pa->DeleteProperty(msgId);
  EXPECT_EQ(ErrorOf([&] { pa->GetProperty(msgId); }), err::kObjectNotFound);
  const std::string smartNoAttach =
      "http://schemas.microsoft.com/mapi/id/{00062008-0000-0000-C000-000000000046}/8514000B";
  // The name ends in 000B, the type code for a boolean, and the value comes back as one.
  pa->SetProperty(smartNoAttach, com::Variant(true));
  EXPECT_EQ(pa->GetProperty(smartNoAttach), com::Variant(true));
  EXPECT_EQ(ErrorOf([&] { pa->GetProperty("not a schema name"); }), err::kInvalidArgument);
}

// Some of these values are composed from stored fields: FileAs puts the last name first, and the
// display name of the address joins the full name and the address in brackets.
TEST_F(ItemSemantics, ContactFieldsAndDerivedValues) {
  StartWithFixture("basic.json");
  auto contacts = Default(OlDefaultFolders::olFolderContacts)->Items();
  auto bob = As<ContactItem>(contacts->Find("[LastName] = 'Stone'"));
  ASSERT_TRUE(bob);
  EXPECT_EQ(bob->FullName(), "Bob Stone");
  EXPECT_EQ(bob->FileAs(), "Stone, Bob");
  EXPECT_EQ(bob->Email1AddressType(), "SMTP");
  EXPECT_EQ(bob->Email1DisplayName(), "Bob Stone (bob@example.com)");
  EXPECT_EQ(bob->CompanyName(), "Stone & Co");
  EXPECT_EQ(bob->Categories(), "Friends, VIP");
  EXPECT_EQ(runtime::Year(bob->Birthday()), 1980);
  // A date that was not filled in is recognised with IsNoDate and must not be used as a real date.
  EXPECT_TRUE(IsNoDate(bob->Anniversary()));
  // The name is given in lower case to show that the look-up ignores case here too.
  EXPECT_EQ(bob->ItemProperty("businessaddresscity"), com::Variant("Leeds"));
  // The same contact fields can be reached by tag: 8083 leads to the first e-mail address and 3A06
  // to the given name.
  EXPECT_EQ(bob->PropertyAccessor()->GetProperty(PropTag(0x8083001E)),
            com::Variant("bob@example.com"));
  EXPECT_EQ(bob->PropertyAccessor()->GetProperty(PropTag(0x3A06001E)), com::Variant("Bob"));
}

TEST_F(ItemSemantics, DistributionListMembers) {
  StartWithFixture("basic.json");
  auto contacts = Default(OlDefaultFolders::olFolderContacts)->Items();
  auto team = As<DistListItem>(contacts->Find("[DLName] = 'Team'"));
  ASSERT_TRUE(team);
  EXPECT_EQ(team->Subject(), "Team");
  // Stops here on a wrong count, as the members are then read by position. Positions run from 1 to
  // 3, which makes 4 the first one out of bounds.
  ASSERT_EQ(team->MemberCount(), 3);
  EXPECT_EQ(team->GetMember(1)->Name(), "Bob Stone");
  EXPECT_EQ(team->GetMember(1)->Address(), "bob@example.com");
  EXPECT_EQ(team->GetMember(3)->AddressEntry()->AddressEntryUserType(),
            OlAddressEntryUserType::olSmtpAddressEntry);
  auto everyone = As<DistListItem>(contacts->Find("[DLName] = 'Everyone'"));
  // A list may contain another list; such a member is told apart by its address type, MAPIPDL, as
  // a recipient that resolved to a list is.
  EXPECT_EQ(everyone->GetMember(1)->AddressEntry()->Type(), "MAPIPDL");
  EXPECT_EQ(ErrorOf([&] { team->GetMember(4); }), err::kIndexOutOfBounds);
}

}  // namespace
}  // namespace corvane::sim::testing
