// The merge run on the sending profile: a template e-mail chosen from the
// main window, recipients loaded from CSV fixtures, pages 8 and 9 set as a
// person leaves them; what the run made is read back from the folders, the
// delivered .eml files (tests/sim/read_eml.py) and their envelopes.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "merge/frm_schedule_send.h"
#include "merge/mails_make.h"
#include "merge/mails_make_test_support.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/pump.h"

namespace corvane::merge::testing {
namespace {

constexpr const char* kAllAtOnce = "Send all e-mails at once";
constexpr const char* kHtml =
    "<html><body><p>Dear [FirstName] [LastName],</p><p>[Note]</p></body></html>";

// A JSON member of read_eml.py's output, as written ("to": [...] gives the
// bracketed list).
std::string Member(const std::string& json, const std::string& key) {
  std::smatch m;
  const std::regex re("\"" + key + "\": (\\[[^\\]]*\\]|\"(?:[^\"\\\\]|\\\\.)*\"|true|false)");
  return std::regex_search(json, m, re) ? m[1].str() : "<missing " + key + ">";
}

class MailsMakeRun : public MailsMakeTest {
 protected:
  void RecipientsFixture(std::vector<int32_t> ticked = {}) {
    LoadCsv("recipients.csv", "Email", "Name", std::move(ticked));
    W().CcFieldText = "CC";
    W().BccFieldText = "BCC";
    W().AttachmentFields = {"", FieldIndex("Attachment")};
  }
  void Run() {
    common::Globals().InvalidAddressList.clear();
    W().lngXEmailsMerged = 0;
    W().MailsMake(true);
  }
  // The deferred delivery time of each message in the Outbox and Sent
  // Items, by its subject; "" for none.
  std::map<std::string, std::string> DeferredBySubject() {
    std::map<std::string, std::string> out;
    for (auto f :
         {outlook::OlDefaultFolders::olFolderOutbox, outlook::OlDefaultFolders::olFolderSentMail}) {
      for (auto& m : MailsIn(f)) {
        const com::Date d = m->DeferredDeliveryTime();
        out[m->Subject()] = runtime::Year(d) >= 4501 ? "" : runtime::FormatDate(d, "hh:nn");
      }
    }
    return out;
  }
};

// The rows of the recipients fixture, sent through the Outbox: who gets a
// message, with which To, CC, BCC and attachments, and who is listed.
TEST_F(MailsMakeRun, EachRowIsAddressedFromItsOwnFields) {
  ComposeTemplate("Offer for [FirstName]", kHtml);
  RecipientsFixture();
  SendingPages(kAllAtOnce, "Now", true);
  Run();

  // In the order of the loaded list, which is sorted by name.
  EXPECT_EQ(common::Globals().InvalidAddressList, "Nobody <>\r\nTwo Addr <a@x.com;b@y.com>");
  EXPECT_EQ(W().lngXEmailsMerged, 5);
  EXPECT_EQ(common::Globals().glngProgressCount, 5);
  EXPECT_EQ(W().lblXofY.Caption(), "5 of 7 ...");
  const auto files = Delivered();
  ASSERT_EQ(files.size(), 5u) << Ui().Report();

  struct Expect {
    const char* what;
    const char* subject;
    const char* to;
    const char* toNames;
    const char* cc;
    const char* bcc;  // in the envelope only; "" for none
    size_t attachments;
    const char* html;  // a part of the HTML body
  };
  const Expect expected[] = {
      {"valid e-mail; attachment present", "Offer for Ann", "[\"ann.lee@example.com\"]",
       "[\"Ann Lee\"]", "[\"keep.cc@example.com\"]", "", 1,
       "<p>Dear Ann Lee,</p><p>&lt;b&gt;[LastName]&lt;/b&gt; &amp; Co</p>"},
      {"empty e-mail and valid CC; attachment missing", "Offer for Bob", "[]", "[]",
       "[\"keep.cc@example.com\", \"cc.bob@example.com\"]", "", 0,
       "<p>Dear Bob [Note],</p><p>secret</p>"},
      {"bad e-mail and valid BCC; attachment a folder", "Offer for Cat", "[]", "[]",
       "[\"keep.cc@example.com\"]", "bcc.cat@example.com", 0, "<p>{\\\\b braces}</p>"},
      {"display name with @", "Offer for Joe", "[\"joe@example.com\"]", "[\"\"]",
       "[\"keep.cc@example.com\"]", "", 0, "Dear Joe Home"},
      {"a name with a comma is one recipient", "Offer for Ann", "[\"lee.ann@example.com\"]",
       "[\"Lee, Ann\"]", "[\"keep.cc@example.com\"]", "", 0, "<p>two&#10;lines</p>"},
  };
  for (size_t i = 0; i < files.size(); ++i) {
    const Expect& e = expected[i];
    SCOPED_TRACE(e.what);
    const std::string json = EmlJson(files[i]);
    EXPECT_EQ(Member(json, "subject"), std::string("\"") + e.subject + "\"");
    EXPECT_EQ(Member(json, "to"), e.to);
    EXPECT_EQ(Member(json, "to_names"), e.toNames);
    EXPECT_EQ(Member(json, "cc"), e.cc);
    EXPECT_EQ(Member(json, "has_bcc"), "false");
    EXPECT_EQ(Member(json, "defects"), "[]");
    const std::string envelope = Envelope(files[i]);
    if (*e.bcc) {
      EXPECT_NE(envelope.find(std::string("\"address\": \"") + e.bcc + "\""), std::string::npos)
          << envelope;
    }
    size_t attachments = 0;
    for (size_t at = json.find("\"filename\""); at != std::string::npos;
         at = json.find("\"filename\"", at + 1))
      ++attachments;
    EXPECT_EQ(attachments, e.attachments);
    EXPECT_NE(json.find(e.html), std::string::npos) << json;
  }
  EXPECT_NE(EmlJson(files[0]).find("\"filename\": \"brochure.txt\""), std::string::npos);

  // The template stays alone in Drafts, its To empty; no copy is left beside it.
  const auto drafts = MailsIn(outlook::OlDefaultFolders::olFolderDrafts);
  ASSERT_EQ(drafts.size(), 1u);
  EXPECT_EQ(drafts[0]->Subject(), "Offer for [FirstName]");
  EXPECT_EQ(drafts[0]->To(), "");
  EXPECT_EQ(Ui().Messages().size(), 0u) << Ui().Report();
}

TEST_F(MailsMakeRun, DeliveryTimesFollowTheRuleAndTheSchedule) {
  struct Case {
    const char* what;
    const char* clock;
    const char* rule;
    std::string schedule;
    std::vector<int32_t> ticked;  // rows of people.csv; 0 stands for a row without address
    std::map<std::string, std::string> expected;
  };
  const std::vector<Case> cases = {
      {"2 every 5 from Now at 10:00, the second row skipped",
       "2026-12-21 10:00:00",
       "Send 2 e-mail(s) every 5 minute(s)",
       "Now",
       {1, 0, 3, 4, 5},
       {{"To Ann", "10:00"}, {"To Cid", "10:05"}, {"To Dee", "10:05"}, {"To Eve", "10:10"}}},
      {"1 every 10 from Later at 09:00",
       "2026-12-21 08:00:00",
       "Send 1 e-mail(s) every 10 minute(s)",
       ScheduleLaterCaption("12/21/2026", "9:00 AM").value_or("?"),
       {1, 2, 3},
       {{"To Ann", "09:00"}, {"To Ben", "09:10"}, {"To Cid", "09:20"}}},
      {"all at once, Later at 09:00: that time for all",
       "2026-12-21 08:00:00",
       kAllAtOnce,
       ScheduleLaterCaption("12/21/2026", "9:00 AM").value_or("?"),
       {1, 2},
       {{"To Ann", "09:00"}, {"To Ben", "09:00"}}},
      {"all at once and Now: no deferred time",
       "2026-12-21 10:00:00",
       kAllAtOnce,
       "Now",
       {1, 2},
       {{"To Ann", ""}, {"To Ben", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAt(c.clock);
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    ComposeTemplate("To [FirstName]", "<p>[City]</p>");
    LoadCsv("people.csv", "Email", "Name", {1, 2, 3, 4, 5, 6, 7});
    // A skipped row: its address blanked, it stays ticked.
    for (size_t k = 0; k < c.ticked.size(); ++k) {
      W().m_Rs->SetFilter("");
      W().m_Rs->SetAbsolutePosition(static_cast<int32_t>(k + 1));
      const bool wanted = c.ticked[k] != 0;
      W().m_Rs->Fields(wizard::kTickedColumn).SetValue(com::Variant("True"));
      if (!wanted)
        W().m_Rs->Fields("Email").SetValue(com::Variant(""));
    }
    for (int32_t k = static_cast<int32_t>(c.ticked.size()) + 1; k <= 7; ++k) {
      W().m_Rs->SetAbsolutePosition(k);
      W().m_Rs->Fields(wizard::kTickedColumn).SetValue(com::Variant("False"));
    }
    SendingPages(c.rule, c.schedule, true);
    Run();
    EXPECT_EQ(DeferredBySubject(), c.expected) << Ui().Report();
  }
}

// Drafts: no deferred time, no account, no sent-copy folder; each counts.
TEST_F(MailsMakeRun, DraftsGetNoTimeAccountOrSentFolder) {
  ComposeTemplate("To [FirstName]", "<p>[City]</p>");
  LoadCsv("people.csv", "Email", "Name", {1, 2, 3});
  SendingPages("Send 1 e-mail(s) every 10 minute(s)", "Now", false, "b");
  auto archive = Default(outlook::OlDefaultFolders::olFolderInbox)->Folders()->Item(1);
  W().lblSaveSentFolder.SetTag(archive->EntryID() + "," + archive->StoreID());
  Run();
  EXPECT_EQ(W().lngXEmailsMerged, 3);
  EXPECT_TRUE(Delivered().empty());
  const auto drafts = MailsIn(outlook::OlDefaultFolders::olFolderDrafts);
  ASSERT_EQ(drafts.size(), 4u);  // the template and three messages
  std::vector<std::string> subjects;
  for (auto& d : drafts) {
    subjects.push_back(d->Subject());
    EXPECT_GE(runtime::Year(d->DeferredDeliveryTime()), 4501) << d->Subject();
    EXPECT_EQ(d->SaveSentMessageFolder(), nullptr) << d->Subject();
    EXPECT_EQ(d->SendUsingAccount(), nullptr) << d->Subject();
  }
  EXPECT_EQ(subjects, (std::vector<std::string>{"To [FirstName]", "To Ann", "To Ben", "To Cid"}));
  EXPECT_EQ(drafts[1]->HTMLBody().find("<p>Berlin</p>") != std::string::npos, true);
}

TEST_F(MailsMakeRun, NoTickedRowsMakeNothing) {
  ComposeTemplate("To [FirstName]", "<p>[City]</p>");
  LoadCsv("people.csv", "Email", "Name", {});
  for (int32_t k = 1; k <= 7; ++k) {
    W().m_Rs->SetAbsolutePosition(k);
    W().m_Rs->Fields(wizard::kTickedColumn).SetValue(com::Variant("False"));
  }
  SendingPages(kAllAtOnce, "Now", true);
  W().lblXofY.SetCaption("untouched");
  Run();
  EXPECT_EQ(W().lngXEmailsMerged, 0);
  EXPECT_EQ(common::Globals().glngProgressCount, 0);
  EXPECT_EQ(W().lblXofY.Caption(), "untouched");
  EXPECT_TRUE(Delivered().empty());
  EXPECT_EQ(MailsIn(outlook::OlDefaultFolders::olFolderDrafts).size(), 1u);
}

// Cancel pressed while row 5 is made: row 5 is finished, row 6 is not made.
TEST_F(MailsMakeRun, CancelInRowFiveStopsBeforeRowSix) {
  ComposeTemplate("To [FirstName]", "<p>[City]</p>");
  LoadCsv("people.csv", "Email", "Name");
  SendingPages(kAllAtOnce, "Now", true);
  bool pressed = false;
  runtime::ScopedPumpHook hook([&] {
    if (!pressed && W().m_Rs && W().m_Rs->AbsolutePosition() == 5) {
      pressed = true;
      W().blnCancel = true;
    }
  });
  Run();
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(W().blnCancel);
  EXPECT_EQ(W().lngXEmailsMerged, 5);
  EXPECT_EQ(Delivered().size(), 5u);
}

// An error in the middle of a row ends the run with its message and leaves
// no copy beside the template (in the Templates folder).
TEST_F(MailsMakeRun, AnErrorMidRowLeavesNoCopyBesideTheTemplate) {
  auto tmpl = ComposeTemplate("To [FirstName]", "<p>[City]</p>");
  auto templates = Default(outlook::OlDefaultFolders::olFolderInbox)->Folders()->Add("Templates");
  tmpl = outlook::As<outlook::MailItem>(tmpl->Move(templates));
  W().TemplateEntryIDs = {"", tmpl->EntryID()};
  LoadCsv("people.csv", "Email", "Name", {1, 2, 3});
  SendingPages(kAllAtOnce, "Now", true);
  // The source's own spelling-mark clean-up is the first body write; the
  // second row's body is the fourth.
  app_->Faults().FailNth("Item.SetBody", 4, false, 0x80004005, "Injected");
  Run();
  EXPECT_EQ(W().lngXEmailsMerged, 1);
  EXPECT_EQ(Delivered().size(), 1u);
  EXPECT_EQ(templates->Items()->Count(), 1) << "only the template";
  const auto shown = Ui().Messages();
  ASSERT_EQ(shown.size(), 1u) << Ui().Report();
  EXPECT_EQ(shown[0].title, "frmWizard.MailsMake - Corvane");
  EXPECT_EQ(shown[0].text, "Error -2147467259: Injected");
}

// With a Google Apps Sync store the copies go out without the move to the
// Outbox; a template chosen from the main window is copied into Drafts first.
TEST_F(MailsMakeRun, GoogleStoreCopiesGoOutFromDrafts) {
  common::Globals().gblnGoogleApp = true;
  ComposeTemplate("To [FirstName]", "<p>[City]</p>");
  LoadCsv("people.csv", "Email", "Name", {1, 2});
  SendingPages(kAllAtOnce, "Now", true);
  Run();
  common::Globals().gblnGoogleApp = false;
  EXPECT_EQ(W().lngXEmailsMerged, 2) << Ui().Report();
  EXPECT_EQ(Delivered().size(), 2u);
  EXPECT_EQ(MailsIn(outlook::OlDefaultFolders::olFolderDrafts).size(), 1u);
  EXPECT_EQ(MailsIn(outlook::OlDefaultFolders::olFolderOutbox).size(), 0u);
}

// On behalf of an empty name would send as the user: refused before any row.
TEST_F(MailsMakeRun, OnBehalfOfNobodyIsRefusedBeforeTheFirstRow) {
  ComposeTemplate("To [FirstName]", "<p>[City]</p>");
  LoadCsv("people.csv", "Email", "Name", {1, 2});
  SendingPages(kAllAtOnce, "Now", true, kSendOnBehalfEntry);
  W().txtOtherAccName.SetText("  ");
  Run();
  EXPECT_EQ(W().lngXEmailsMerged, 0);
  EXPECT_TRUE(Delivered().empty());
  const auto shown = Ui().Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "No account name - Corvane");
  EXPECT_EQ(MailsIn(outlook::OlDefaultFolders::olFolderDrafts)[0]->To(), "")
      << "nothing changed but the cleared To";

  W().txtOtherAccName.SetText("Bea Boss");
  Run();
  EXPECT_EQ(W().lngXEmailsMerged, 2) << Ui().Report();
  ASSERT_EQ(Delivered().size(), 2u);
  EXPECT_EQ(Member(EmlJson(Delivered()[0]), "from"), "\"boss@example.com\"");
}

// The copy keeps the composed e-mail's own CC: set again from its display
// name, "Carl Closed" would resolve to the directory's Carl instead.
TEST_F(MailsMakeRun, TheCopyKeepsTheComposedEmailsOwnCc) {
  auto tmpl = ComposeTemplate("To [FirstName]", "<p>[City]</p>");
  auto cc = tmpl->Recipients()->Add("\"Carl Closed\" <other@example.net>");
  cc->SetType(outlook::OlMailRecipientType::olCC);
  tmpl->Recipients()->ResolveAll();
  tmpl->Save();
  LoadCsv("people.csv", "Email", "Name", {1});
  SendingPages(kAllAtOnce, "Now", true);
  Run();
  ASSERT_EQ(Delivered().size(), 1u) << Ui().Report();
  EXPECT_EQ(Member(EmlJson(Delivered()[0]), "cc"),
            "[\"keep.cc@example.com\", \"other@example.net\"]");
}

// MailsAddTo: every ticked row with a usable address as one recipient of
// the chosen line; any other line changes nothing.
TEST_F(MailsMakeRun, MailsAddToPutsTheTickedRowsIntoOneLine) {
  auto tmpl = ComposeTemplate("To [FirstName]", "<p>[City]</p>");
  RecipientsFixture({1, 4, 7});
  W().MailsAddTo(2, true);
  auto saved = outlook::As<outlook::MailItem>(ns_->GetItemFromID(tmpl->EntryID()));
  EXPECT_EQ(saved->CC(), "keep.cc@example.com; Ann Lee; Lee, Ann");
  std::vector<std::string> addresses;
  auto recipients = saved->Recipients();
  for (int32_t i = 1; i <= recipients->Count(); ++i)
    addresses.push_back(recipients->Item(i)->Address());
  EXPECT_EQ(addresses, (std::vector<std::string>{"keep.cc@example.com", "ann.lee@example.com",
                                                 "lee.ann@example.com"}));
  W().MailsAddTo(5, true);
  EXPECT_EQ(saved->Recipients()->Count(), 3);
  EXPECT_TRUE(Ui().Messages().empty()) << Ui().Report();
}

// The account chosen on page 9 sends, except on Outlook 2000, where every
// message goes out with Send whatever account is chosen.
TEST_F(MailsMakeRun, TheChosenAccountSendsExceptOnOutlook2000) {
  struct Case {
    const char* version;
    const char* account;
    const char* envelopeAccount;
  };
  const Case cases[] = {{"16.0.0.4266", "b", "b"},
                        {"16.0.0.4266", kDefaultAccountEntry, "a"},
                        {"9.0.0.2416", "b", "a"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.account);
    forms::ReleaseAllDefaults();
    Start(c.version);
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    ComposeTemplate("To [FirstName]", "<p>[City]</p>");
    LoadCsv("people.csv", "Email", "Name", {1});
    SendingPages(kAllAtOnce, "Now", true, c.account);
    Run();
    EXPECT_EQ(W().lngXEmailsMerged, 1) << Ui().Report();
    ASSERT_EQ(Delivered().size(), 1u) << Ui().Report();
    EXPECT_NE(
        Envelope(Delivered()[0]).find(std::string("\"account\": \"") + c.envelopeAccount + "\""),
        std::string::npos)
        << Envelope(Delivered()[0]);
  }
}

TEST(MergeRunRules, AddressTestAndRecipientText) {
  struct Case {
    const char* value;
    bool usable;
  };
  const Case cases[] = {
      {"ann@example.com", true}, {"  ann@example.com ", true}, {"", false},
      {"not-an-address", false}, {"a@x.com;b@y.com", false},   {"a@x.com,b@y.com", false},
      {"Ann <a@x.com>", false},  {"a b@x.com", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(IsUsableAddress(c.value), c.usable);
  }
  EXPECT_EQ(MergeRecipientText("Lee, Ann", "a@x.com"), "\"Lee, Ann\" <a@x.com>");
  EXPECT_EQ(MergeRecipientText("joe@home", "a@x.com"), "a@x.com");
  EXPECT_EQ(MergeRecipientText("Say \"hi\"\r\n", "a@x.com"), "\"Say hi\" <a@x.com>");
  EXPECT_EQ(MergeRecipientText("", "a@x.com"), "a@x.com");
}

TEST(MergeRunRules, RuleCaptionsThatAreNoRule) {
  const com::Date base = runtime::DateTimeSerial(2026, 12, 21, 10, 0, 0);
  EXPECT_THROW(DeliverySchedule("Send x e-mail(s) every 5 minute(s)", true, base), com::ComError);
  DeliverySchedule zero("Send 0 e-mail(s) every 5 minute(s)", true, base);
  EXPECT_THROW(zero.Step(1), com::ComError);
  DeliverySchedule inactive("Send 2 e-mail(s) every 5 minute(s)", false, base);
  inactive.Step(1);
  EXPECT_EQ(inactive.Time(), base) << "Drafts or not on the last page: the base";
}

}  // namespace
}  // namespace corvane::merge::testing
