// The address collector: the restriction text of the folder mode, the
// address each kind of item gives, the checks before the collecting wizard
// opens, the folder mode over real subjects, and the messages of items
// whose addresses cannot be resolved, gathered into one per kind.
#include "donotsend/bas_do_not_send_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/registry_access.h"
#include "common/unsubscribe_keywords.h"
#include "donotsend/collector_test_support.h"
#include "platform/forms/form.h"

namespace corvane::donotsend {
namespace {

using testing::CollectorTest;
using testing::LegacyDn;

// The opening of one LIKE term. The word and a closing %' are added to it, so the word may stand
// anywhere in the subject.
const char* const kTerm = "\"urn:schemas:httpmail:subject\" LIKE '%";

// The separator between words is the seven characters c#r#v18, so "unsubscribec#r#v18undeliver"
// splits into "unsubscribe" and "undeliver"; the last c before the # belongs to the separator.
// Blanks inside a word stay, while a word of blanks alone counts as empty. Apostrophes are doubled
// because the word stands inside a quoted text. Without a usable word the result is an empty
// string, not a filter with empty brackets.
TEST(UnsubscribeRestrictionTest, OneLikeTermPerNonEmptyWordWithApostrophesDoubled) {
  struct Row {
    const char* label;
    std::string words;
    std::string restriction;
  };
  // A std::string copy, because two plain character pointers cannot be joined with +.
  const std::string t = kTerm;
  const std::vector<Row> rows = {
      {"the default words", "unsubscribec#r#v18undeliver",
       "@SQL=(" + t + "unsubscribe%' OR " + t + "undeliver%')"},
      {"edited words, kept as stored", "remove mec#r#v18Bouncec#r#v18stop",
       "@SQL=(" + t + "remove me%' OR " + t + "Bounce%' OR " + t + "stop%')"},
      {"one word", "leave", "@SQL=(" + t + "leave%')"},
      {"an apostrophe doubled", "don't send", "@SQL=(" + t + "don''t send%')"},
      {"doubled and outer separators skipped", "c#r#v18unsubscribec#r#v18c#r#v18undeliverc#r#v18",
       "@SQL=(" + t + "unsubscribe%' OR " + t + "undeliver%')"},
      {"only the separator", "c#r#v18", ""},
      {"blank words", "  c#r#v18 ", ""},
      {"nothing", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(UnsubscribeRestriction(row.words), row.restriction);
  }
}

// One item of each kind, selected alone: the address it gives (none for
// the classes passed over and for an encrypted item).
TEST_F(CollectorTest, EachKindOfItemGivesItsSenderOrItsFirstToRecipient) {
  struct Row {
    const char* label;
    std::string item;
    // Empty for an item that is passed over.
    std::vector<std::string> listed;
  };
  // The rows fix the order of choice. A received item gives its sender, or the mailbox it was sent
  // on behalf of when that is a different address; letter case makes no difference. An Exchange
  // sender is turned into an SMTP address. An item without a received-by name, such as an unsent
  // e-mail or some reports, gives its first To recipient. A post gives its sender.
  const std::vector<Row> rows = {
      {"received from an SMTP sender",
       R"({"Subject": "a", "received": true, "sender": {"name": "Bob", "address": "bob@example.com"},
           "to": "Ann Lee <ann@example.com>"})",
       {"bob@example.com"}},
      {"received from an Exchange sender: the last primary proxy",
       R"({"Subject": "a", "received": true,
           "sender": {"name": "Ex Proxies", "address": ")" +
           LegacyDn("exproxies") + R"(", "type": "EX"}})",
       {"ex.last@example.com"}},
      {"on behalf of the sender itself, in other letter case",
       R"({"Subject": "a", "received": true,
           "sender": {"name": "Carl", "address": "carl@example.com"},
           "on_behalf": {"name": "Carl", "address": "CARL@Example.com"}})",
       {"carl@example.com"}},
      {"on behalf of another mailbox",
       R"({"Subject": "a", "received": true,
           "sender": {"name": "Assistant", "address": "assistant@example.com"},
           "on_behalf": {"name": "Boss", "address": "boss@example.com"}})",
       {"boss@example.com"}},
      {"a post: its sender",
       R"({"type": "post", "Subject": "a",
           "sender": {"name": "Poster", "address": "poster@example.com"}})",
       {"poster@example.com"}},
      {"a report with a received-by name: its sender",
       R"({"type": "report", "Subject": "Undeliverable: a", "received": true,
           "sender": {"name": "Postmaster", "address": "postmaster@example.com"},
           "to": "Gone Away <gone@example.com>"})",
       {"postmaster@example.com"}},
      {"a report without one: its first To recipient",
       R"({"type": "report", "Subject": "Undeliverable: a",
           "sender": {"name": "Postmaster", "address": "postmaster@example.com"},
           "to": "Gone Away <gone@example.com>; Other <other@example.com>"})",
       {"gone@example.com"}},
      {"an unsent e-mail: its first To recipient",
       R"({"Subject": "a", "to": "Dora <dora@example.com>; Ed <ed@example.com>"})",
       {"dora@example.com"}},
      {"a received e-mail whose first To recipient cannot be read: its sender",
       R"({"Subject": "a", "received": true,
           "sender": {"name": "Fay", "address": "fay@example.com"},
           "to": [{"name": "Lost", "address": "lost@example.com", "deleted": true}]})",
       {"fay@example.com"}},
      {"a meeting request: passed over",
       R"({"type": "meeting", "Subject": "a",
           "sender": {"name": "Gus", "address": "gus@example.com"}})",
       {}},
      {"an encrypted e-mail: passed over",
       R"({"Subject": "a", "received": true, "encrypted": true,
           "sender": {"name": "Hal", "address": "hal@example.com"}})",
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Start("[" + row.item + "]");
    // Positions count from 1, so this selects the row's single item.
    Select({1});
    auto table = std::make_shared<clsDoNotSendList>();
    // The table object starts without a record set to fill, so InitialiseRS comes before the
    // collector in these tests.
    table->InitialiseRS();
    const size_t before = Messages().size();
    // An empty mode with true as the last argument collects from the selected e-mails. The result
    // is true even when the item is passed over and the table stays empty, so callers cannot take
    // true to mean that addresses were found.
    EXPECT_TRUE(FilterFolderToMakeRecordset(table, "", true));
    EXPECT_EQ(Addresses(*table), row.listed);
    // Passing over a meeting request or an encrypted e-mail is silent.
    EXPECT_EQ(TextsFrom(before), std::vector<std::string>());
  }
}

TEST_F(CollectorTest, SelectedEmailsGiveEachSenderOnceSortedByAddress) {
  Start(R"([
    {"Subject": "1", "received": true, "sender": {"name": "Zoe", "address": "zoe@example.com"}},
    {"Subject": "2", "received": true, "sender": {"name": "Bob", "address": "bob@example.com"}},
    {"Subject": "3", "received": true, "sender": {"name": "Zoe", "address": "ZOE@example.com"}},
    {"Subject": "4", "received": true, "sender": {"name": "Mo", "address": "mo'reilly@example.com"}}
  ])");
  Select({1, 2, 3, 4});
  auto table = std::make_shared<clsDoNotSendList>();
  table->InitialiseRS();
  EXPECT_TRUE(FilterFolderToMakeRecordset(table, "", true));
  EXPECT_EQ(
      Addresses(*table),
      (std::vector<std::string>{"bob@example.com", "mo''reilly@example.com", "zoe@example.com"}));
}

TEST_F(CollectorTest, NothingSelectedEndsWithItsMessage) {
  Start(R"([{"Subject": "1", "received": true,
             "sender": {"name": "Zoe", "address": "zoe@example.com"}}])");
  auto table = std::make_shared<clsDoNotSendList>();
  table->InitialiseRS();
  // False is the answer when there is nothing to work on, in contrast to a selection that yields
  // no address.
  EXPECT_FALSE(FilterFolderToMakeRecordset(table, "", true));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "Please select an email from a mail folder!");
  EXPECT_EQ(Messages()[0].title, "No email selected - Corvane");
  EXPECT_EQ(Messages()[0].style, forms::vbInformation);
  EXPECT_EQ(table->RecordCount(), 0);
}

// The folder mode over subjects: repliers and bounced recipients, by the
// stored key words; nothing found and no words each say so.
TEST_F(CollectorTest, TheFolderModeTakesTheItemsWhoseSubjectHoldsAKeyWord) {
  // With the default words the first two items match: "UNSUBSCRIBE" whatever its case, and
  // "Undeliverable" because it contains "undeliver". The report has no received-by name, so it
  // gives its To recipient jo. The word "offer" finds the second and third subjects, hence jo and
  // kim.
  const std::string items = R"([
    {"Subject": "Please UNSUBSCRIBE me", "received": true,
     "sender": {"name": "Ida", "address": "ida@example.com"}},
    {"type": "report", "Subject": "Undeliverable: Winter offer", "to": "Jo <jo@example.com>"},
    {"Subject": "Winter offer", "received": true,
     "sender": {"name": "Kim", "address": "kim@example.com"}},
    {"Subject": "don't write again", "received": true,
     "sender": {"name": "Lu", "address": "lu@example.com"}}
  ])";
  struct Row {
    const char* label;
    // An absent setting is not the same as an empty one: absent gives the default words, while a
    // saved empty text means no words. The nullptr row comes first, before the loop has saved
    // words.
    const char* words;  // nullptr: the setting absent
    bool collected;
    std::vector<std::string> listed;
    // The expected start of the message, or "" when none may appear.
    std::string message;
  };
  const std::vector<Row> rows = {
      {"the default words", nullptr, true, {"ida@example.com", "jo@example.com"}, ""},
      {"a word with an apostrophe", "don't", true, {"lu@example.com"}, ""},
      {"an empty word among others",
       "c#r#v18offerc#r#v18",
       true,
       {"jo@example.com", "kim@example.com"},
       ""},
      {"only the separator", "c#r#v18", false, {}, "You have no unsubscribe words in your list."},
      {"no subject matches", "holiday", false, {}, "There are no unsubscribe emails!"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Start(items);
    if (row.words)
      common::UnsubscribeKeyWordsSave(row.words);
    auto table = std::make_shared<clsDoNotSendList>();
    table->InitialiseRS();
    const size_t before = Messages().size();
    // The key words are not passed in; the collector reads them from the setting saved above. It
    // returns false both when no usable word is left and when no subject matches, and the message
    // tells the two cases apart.
    EXPECT_EQ(FilterFolderToMakeRecordset(table, kUnsubscribeMode, false), row.collected);
    EXPECT_EQ(Addresses(*table), row.listed);
    const std::vector<std::string> shown = TextsFrom(before);
    if (row.message.empty()) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      // Only as many characters as the expected text has are compared, so wording that follows it
      // does not matter here.
      EXPECT_EQ(shown[0].substr(0, row.message.size()), row.message);
    }
  }
}

// Senders that cannot be resolved: each message once, with the number of
// e-mails it concerns; 0x8000FFFF never has one.
TEST_F(CollectorTest, UnresolvedSendersAreReportedOnceWithTheirCount) {
  const std::string unreadable = R"({"Subject": "u", "received": true,
      "sender": {"name": "Ex Unreadable", "address": ")" +
                                 LegacyDn("exunreadable") +
                                 R"(", "type": "EX"}, "to": "Ann Lee <ann@example.com>"})";
  const std::string deleted = R"({"Subject": "d", "received": true,
      "sender": {"name": "Ex Deleted", "address": ")" +
                              LegacyDn("exdeleted") + R"(", "type": "EX"},
      "to": "Ann Lee <ann@example.com>"})";
  // Three unreadable senders and one deleted one. The deleted one adds neither a message of its
  // own nor to the count, so the text below says 3 and not 4.
  Start("[" + unreadable + "," + unreadable + "," + unreadable + "," + deleted + "]");
  SelectAll();
  auto table = std::make_shared<clsDoNotSendList>();
  table->InitialiseRS();
  // An unresolved sender does not make the collection fail, because the item can still give
  // another address.
  EXPECT_TRUE(FilterFolderToMakeRecordset(table, "", true));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text,
            "E-mail address cannot be resolved. Please check e-mail address.\r\n\r\n"
            "This happened for 3 e-mails.");
  EXPECT_EQ(Messages()[0].title, "Invalid E-mail Address - Corvane");
  EXPECT_EQ(Messages()[0].style, forms::vbExclamation);
  // Each fell back on its first recipient.
  EXPECT_EQ(Addresses(*table), std::vector<std::string>{"ann@example.com"});

  // One item alone shows the message as it is.
  Start("[" + unreadable + "]");
  Select({1});
  // The same table object serves the second run, so its record set is set up again first.
  table->InitialiseRS();
  EXPECT_TRUE(FilterFolderToMakeRecordset(table, "", true));
  // Position 1 skips the message left from the first run. With a count of one the "This happened
  // for" sentence is left out.
  EXPECT_EQ(TextsFrom(1), std::vector<std::string>{
                              "E-mail address cannot be resolved. Please check e-mail address."});
}

// The list editor's Add from the main window: a mail folder opens the
// wizard (the selection is not counted), any other folder says so, and no
// main window asks for e-mails.
TEST_F(CollectorTest, TheWizardOpensOnlyOverAMailFolder) {
  // This handler presses Cancel in the wizard when it opens, so that DoNotSendWizardOpen can
  // return.
  Ui().OnForm<frmDoNotSendWizard>([](frmDoNotSendWizard& w) { w.cmdNav(kNavCancel).Click(); });
  DoNotSendWizardOpen();
  // The form opened although no e-mail was selected. A missing selection is reported later, when
  // Next starts the collection.
  EXPECT_EQ(Ui().Forms().size(), 1u);
  EXPECT_TRUE(Messages().empty());

  // The steps build on each other: the counts of messages and forms below include those of the
  // earlier calls, so their order matters.
  explorer_->SetCurrentFolder(FolderAt("Meetings"));
  DoNotSendWizardOpen();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text,
            "Please select a mail folder.\r\n\r\nYou can only use this tool from a mail folder.");
  EXPECT_EQ(Messages()[0].title, "Corvane");
  EXPECT_EQ(Messages()[0].style, forms::vbExclamation);

  // With its window closed, Outlook has no current folder to check, and the message asks for
  // e-mails instead of a mail folder.
  explorer_->Close();
  DoNotSendWizardOpen();
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1].text,
            "Please select one or more e-mails first.\r\n\r\nYou can only use this tool from "
            "e-mails.");
  // Still the one form from the first call: both refused calls ended with a message and opened no
  // wizard.
  EXPECT_EQ(Ui().Forms().size(), 1u);
}

}  // namespace
}  // namespace corvane::donotsend
