// The account module on the sending profile: the account lists, the
// Exchange test, the account a message goes out from (read back from the
// delivered .eml by Python's e-mail parser), the deferred delivery time and
// the wizard's count by caller, and a send the transport refuses.
#include "merge/send_using_pref_acct.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/safe_item_session.h"
#include "merge/sending_test_support.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/dates.h"
#include "platform/safeitems/rdo_session.h"
#include "platform/safeitems/safe_items.h"
#include "wizard/frm_wizard.h"

namespace corvane::merge {
namespace {

using outlook::OlDefaultFolders;

// One version on each side of 14, where the module changes how it matches an account name and when
// it copies the deferred time. Tests that run both cover both branches.
constexpr const char* kVersion12 = "12.0.0.6423";
constexpr const char* kVersion16 = "16.0.0.4266";

class SendUsingPrefAcctTest : public testing::SendingTest {
 protected:
  std::string LastMessageText() {
    auto shown = Messages();
    return shown.empty() ? "" : shown.back().text;
  }
  // The library session is bound to the MAPI object of the Outlook namespace, so both look at one
  // profile. It reads ns_ when called, so a test that starts another profile calls Start first.
  std::shared_ptr<safeitems::RDOSession> Session() {
    auto session = std::make_shared<safeitems::RDOSession>();
    session->SetMAPIOBJECT(ns_->MAPIOBJECT());
    return session;
  }
};

TEST_F(SendUsingPrefAcctTest, ListsTheAccountsInOrderAndFindsTheExchangeMailbox) {
  // A semicolon follows each name, the last one included, so two accounts give two semicolons.
  EXPECT_EQ(GetAccountNamesList(), "a;b;");
  EXPECT_EQ(GetDefaultAccountName(), "a");
  EXPECT_TRUE(IsExchangeStorePresent());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SendUsingPrefAcctTest, OnOutlook2000TheExchangeTestLogsOn) {
  Start("9.0.0.2416");
  EXPECT_TRUE(IsExchangeStorePresent());
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(SendUsingPrefAcctTest, ASafeMailItemGivesTheMessageAndItsDeferredTime) {
  Start(kVersion12);
  auto& wizard = forms::Default<wizard::frmWizard>();
  // Below 14 the time is copied for the wizard when its rule is not the default. Without this
  // caption the message would leave at once and the Outbox checks below would fail.
  wizard.lblRuleLink.SetCaption("Send 3 e-mail(s) every 10 minute(s)");
  auto mail = OutboxMessage("Wrapped");
  const com::Date later{runtime::DateSerial(2026, 12, 22).serial};
  // Set on Outlook's object and not saved, so finding it on the waiting item shows that the module
  // carried it over through the wrapper.
  mail->SetDeferredDeliveryTime(later);
  auto safe = common::NewSafeMailItem();
  safe->SetItem(mail);
  ASSERT_TRUE(SendMailUsingAccount(safe, "b", kWizardCaller));
  // A deferred send still returns True, but the message waits in the Outbox and nothing is
  // delivered yet.
  EXPECT_TRUE(Delivered().empty());
  auto outbox = Default(OlDefaultFolders::olFolderOutbox)->Items();
  ASSERT_EQ(outbox->Count(), 1);
  auto waiting = outlook::As<outlook::MailItem>(outbox->Item(1));
  EXPECT_DOUBLE_EQ(waiting->DeferredDeliveryTime().serial, later.serial);
  EXPECT_EQ(waiting->SendUsingAccount()->DisplayName(), "b");
  // The wizard is a shared default instance; unloading it keeps this caption and count out of
  // later tests.
  wizard.Unload();
}

TEST_F(SendUsingPrefAcctTest, WithoutAccountsTheListIsEmptyAndTheDefaultNameAnError) {
  // The profile has no accounts, and its one store is a data file that does not exist.
  Start(kVersion16, R"({
    "outlook_version": "16.0.0.4266",
    "user": {"name": "Ann Lee", "address": "ann@example.com"},
    "stores": [{"name": "Personal Folders", "kind": "pst", "file": "C:\\gone\\ann.pst"}]
  })");
  // The pattern accepts whatever error number is reported; what matters is the number and
  // description layout, answered with OK.
  Ui().OnMessage(forms::TextMatch::Regex("^Number : -?[0-9]+\r\nDescription : "), forms::vbOK);
  EXPECT_EQ(GetAccountNamesList(), "");
  EXPECT_EQ(GetDefaultAccountName(), "");
  // One message for the two calls together: listing no accounts is a normal result, while asking
  // for the default account's name is reported as an error.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].title, "Corvane");
  EXPECT_EQ(Messages()[0].style, forms::vbCritical);
  // One personal-folders store and no Exchange store.
  EXPECT_FALSE(IsExchangeStorePresent());
}

TEST_F(SendUsingPrefAcctTest, AStoreIsAvailableUnlessItsDataFileIsMissing) {
  const auto present = scratch_.path() / "present.pst";
  // The file has to exist on disk, but its content is not a real data file: the check concerns
  // presence.
  std::ofstream(present) << "pst";
  std::string json = common::testing::ReadFile(std::filesystem::path(CORVANE_FIXTURES_DIR) /
                                               "merge" / "sending.json");
  const std::string archive =
      R"({"name": "Archive", "kind": "pst", "file": "C:\\Users\\ann\\Documents\\Outlook Files\\gone.pst"})";
  // Stops here if the fixture's text has changed. Otherwise replace would get npos as its position
  // and throw out_of_range, which says less about the cause.
  ASSERT_NE(json.find(archive), std::string::npos);
  // Points Archive at the file just written and adds a second store, Lost, whose file is missing.
  // The new text closes Archive's object and opens the next, so the list stays valid JSON.
  json.replace(json.find(archive), archive.size(),
               R"({"name": "Archive", "kind": "pst", "file": ")" + present.string() +
                   R"("}, {"name": "Lost", "kind": "pst", "file": "C:\\gone\\lost.pst"})");
  Start(kVersion16, json);
  auto stores = Session()->Stores();
  struct Row {
    const char* store;
    bool available;
  } rows[] = {{"Mailbox - Ann Lee", true}, {"Archive", true}, {"Lost", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.store);
    std::shared_ptr<safeitems::RDOStore> store;
    // Outlook-style collections count from 1, so the loop runs up to and including Count.
    for (int32_t i = 1; i <= stores->Count(); ++i)
      if (stores->Item(i)->Name() == row.store)
        store = stores->Item(i);
    // Fails on a store name that was not found before the next line dereferences it.
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(IsStoreAvailable(*store), row.available);
  }
}

// Which account sends for a name, by version: trimmed below 14, exact from
// 14 on; a name no account has leaves the default account.
TEST_F(SendUsingPrefAcctTest, TheNamedAccountSendsAndAnyOtherNameLeavesTheDefault) {
  if (!std::filesystem::exists("/usr/bin/python3"))
    GTEST_SKIP() << "/usr/bin/python3 is not installed";
  // With " b ", version 12 trims to "b" and sends from that account, while version 16 compares the
  // spaces too, finds no account and sends from a. "B" misses on both versions, so case counts in
  // both.
  struct Row {
    const char* version;
    const char* name;
    const char* from;
  } rows[] = {
      {kVersion12, " b ", "ann.b@mail.example.org"},
      {kVersion16, " b ", "ann@example.com"},
      {kVersion16, "B", "ann@example.com"},
      {kVersion16, "b", "ann.b@mail.example.org"},
      {kVersion12, "B", "ann@example.com"},
      {kVersion12, kDefaultAccountEntry, "ann@example.com"},
      {kVersion12, "", "ann@example.com"},
      {kVersion16, kDefaultAccountEntry, "ann@example.com"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.version) + " \"" + row.name + "\"");
    // A fresh start per row, which the exact counts of one delivered file and one sent item below
    // depend on.
    Start(row.version);
    auto mail = OutboxMessage("Account test");
    EXPECT_TRUE(SendMailUsingAccount(mail, row.name, ""));
    EXPECT_TRUE(Messages().empty()) << Ui().Report();
    auto files = Delivered();
    // An assertion that ends the test, because files[0] is read next.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadEml(files[0], "from"), row.from);
    EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 0);
    EXPECT_EQ(CountIn(OlDefaultFolders::olFolderSentMail), 1);
  }
}

// The deferred delivery time of the item handed over (set, not saved):
// below 14 copied only for the wizard with a rule or schedule that is not
// the default; from 14 on always. Only the wizard's calls are counted.
TEST_F(SendUsingPrefAcctTest, TheDeferredTimeIsCopiedAsTheCallerAndTheLinksSay) {
  // The deferred flag is the expected outcome: true means the message waits in the Outbox with its
  // time, false that it goes out at once. In the 2007 rows one changed link is enough, and
  // "frmwizard" does not count as the wizard because the caller is compared with case.
  struct Row {
    const char* label;
    const char* version;
    const char* caller;
    const char* rule;
    const char* schedule;
    bool deferred;
  } rows[] = {
      {"2007 wizard, defaults", kVersion12, kWizardCaller, wizard::kRuleAllAtOnceCaption, "Now",
       false},
      {"2007 wizard, a rule", kVersion12, kWizardCaller, "Send 3 e-mail(s) every 10 minute(s)",
       "Now", true},
      {"2007 wizard, a schedule", kVersion12, kWizardCaller, wizard::kRuleAllAtOnceCaption,
       "Later at 12/22/2026 10:00:00 AM", true},
      {"2007 drafts, a rule", kVersion12, "", "Send 3 e-mail(s) every 10 minute(s)", "Now", false},
      {"2007 other case of the caller", kVersion12, "frmwizard",
       "Send 3 e-mail(s) every 10 minute(s)", "Now", false},
      {"2010+ drafts, defaults", kVersion16, "", wizard::kRuleAllAtOnceCaption, "Now", true},
      {"2010+ wizard, defaults", kVersion16, kWizardCaller, wizard::kRuleAllAtOnceCaption, "Now",
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Start(row.version);
    auto& wizard = forms::Default<wizard::frmWizard>();
    wizard.lblRuleLink.SetCaption(row.rule);
    wizard.lblScheduleLink.SetCaption(row.schedule);
    // Starting from 7 rather than 0 tells an increment, which gives 8, from a count that was reset
    // or set to 1.
    wizard.lngXEmailsMerged = 7;
    auto mail = OutboxMessage("Later");
    // A date serial counts days, with the time as a fraction: 11:30 adds 11.5 / 24, about 0.479. A
    // copy that dropped the time of day would fail the comparison below.
    const com::Date later{runtime::DateSerial(2026, 12, 21).serial +
                          runtime::TimeSerial(11, 30, 0).serial};
    mail->SetDeferredDeliveryTime(later);
    ASSERT_TRUE(SendMailUsingAccount(mail, "a", row.caller));
    // The count goes up when the send is accepted, whether the message leaves now or waits: the
    // first row delivers and the second defers, and both give 8.
    EXPECT_EQ(wizard.lngXEmailsMerged, std::string(row.caller) == kWizardCaller ? 8 : 7);
    if (row.deferred) {
      EXPECT_TRUE(Delivered().empty());
      auto outbox = Default(OlDefaultFolders::olFolderOutbox)->Items();
      ASSERT_EQ(outbox->Count(), 1);
      auto waiting = outlook::As<outlook::MailItem>(outbox->Item(1));
      EXPECT_DOUBLE_EQ(waiting->DeferredDeliveryTime().serial, later.serial);
    } else {
      EXPECT_EQ(Delivered().size(), 1u);
      EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 0);
    }
    wizard.Unload();
  }
}

// The transport refuses to send on behalf of a mailbox that gave the
// sender no right: the message, False, the item still in the Outbox and
// the count unchanged. A mailbox that gave the right sends in its name.
TEST_F(SendUsingPrefAcctTest, ASendTheTransportRefusesLeavesTheItemInTheOutbox) {
  // Both versions must handle a refusal alike, though they choose the account differently.
  for (const char* version : {kVersion12, kVersion16}) {
    SCOPED_TRACE(version);
    Start(version);
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
    // Later checks compare with this baseline, so messages shown in the first version's round
    // cannot upset the second's.
    const size_t shown = Messages().size();
    auto& wizard = forms::Default<wizard::frmWizard>();
    wizard.lngXEmailsMerged = 0;
    auto mail = OutboxMessage("Not yours");
    mail->SetSentOnBehalfOfName("Carl Closed");
    // Saved so that the stored message carries the name too, whichever object the send goes
    // through.
    mail->Save();
    EXPECT_FALSE(SendMailUsingAccount(mail, "a", kWizardCaller));
    ASSERT_EQ(Messages().size(), shown + 1) << Ui().Report();
    // The number is 0x80070005, access denied, read as a signed 32-bit value: 2147942405 -
    // 4294967296 = -2147024891.
    EXPECT_EQ(Messages().back().text,
              "Number : -2147024891\r\nDescription : You do not have the permission to send the "
              "message on behalf of the specified user.");
    EXPECT_EQ(Messages().back().title, "Corvane");
    EXPECT_EQ(Messages().back().style, forms::vbCritical);
    EXPECT_EQ(wizard.lngXEmailsMerged, 0);
    EXPECT_TRUE(Delivered().empty());
    ASSERT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 1);
    EXPECT_EQ(mail->Subject(), "Not yours") << "Outlook's object of the item is still usable";

    auto allowed = OutboxMessage("For the boss");
    allowed->SetSentOnBehalfOfName("Bea Boss");
    allowed->Save();
    EXPECT_TRUE(SendMailUsingAccount(allowed, "a", kWizardCaller));
    // The count was still 0 after the refusal, so 1 here comes from this send alone.
    EXPECT_EQ(wizard.lngXEmailsMerged, 1);
    EXPECT_EQ(Delivered().size(), 1u);
    EXPECT_EQ(CountIn(OlDefaultFolders::olFolderOutbox), 1) << "only the refused one is left";
    // The successful send adds no message to the one shown for the refusal.
    EXPECT_EQ(Messages().size(), shown + 1);
    wizard.Unload();
  }
}

TEST_F(SendUsingPrefAcctTest, TheItemsAccountNameIsItsOwnElseTheDefault) {
  auto plain = OutboxMessage("No account");
  auto withB = OutboxMessage("Account b");
  withB->SetSendUsingAccount(ns_->Accounts()->Item("b"));
  withB->Save();
  // No account was set on this item, so the name falls back to the profile's default.
  EXPECT_EQ(GetItemAccountName(plain), "a");
  EXPECT_EQ(GetItemAccountName(withB), "b");
  // A safe mail item wrapping the message gives the same.
  auto safe = common::NewSafeMailItem();
  safe->SetItem(withB);
  EXPECT_EQ(GetItemAccountName(safe), "b");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SendUsingPrefAcctTest, AMessageThatIsNotStoredIsReportedAndNotSent) {
  // One message is expected from each of the two calls below.
  Ui().OnMessage(forms::TextMatch::Regex("^Number : "), forms::vbOK).Times(2);
  Start(kVersion12);
  // Outlook gives an item its entry ID when it is first saved, so this one cannot be found in a
  // store. The send then returns False and the name lookup an empty string, each after reporting
  // the error.
  auto unsaved = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
  EXPECT_FALSE(SendMailUsingAccount(unsaved, "a", ""));
  EXPECT_EQ(GetItemAccountName(unsaved), "");
  EXPECT_EQ(Messages().size(), 2u);
}

}  // namespace
}  // namespace corvane::merge
