// Sending: refusal of unresolved recipients, the ItemSend event, deferred
// delivery against the profile clock, where the sent copy goes, and the .eml
// written for each message, read back by Python's email parser.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/runtime/dates.h"
#include "platform/runtime/pump.h"
#include "sim/application_impl.h"
#include "sim/eml_writer.h"
#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

// Sends messages through the simulated application and checks the outcome on the item, in the
// Outbox and Sent Items, and in the files of the outgoing folder. A message that is due goes out
// during Send. One that is deferred or whose delivery fails waits in the Outbox until DeliverDue,
// the message pump or the next start picks it up. Due times are measured against the profile's
// clock, which the tests move by hand. Tests that restart the application release both app and ns
// before starting again on the same profile. The quoted-printable tests at the end call the
// encoder directly and need no profile.
class Sending : public SimTest {
 protected:
  void SetUp() override { StartWithFixture("basic.json"); }

  // Returns no paths while the folder does not exist, where iterating would throw. Envelopes are
  // left out because their extension is .json. Directory order is unspecified, so the paths are
  // sorted, and the zero-padded numbers make that the order of sending.
  std::vector<std::filesystem::path> Outgoing() {
    std::vector<std::filesystem::path> out;
    if (!std::filesystem::exists(profile->OutgoingFolder()))
      return out;
    for (auto& e : std::filesystem::directory_iterator(profile->OutgoingFolder()))
      if (e.path().extension() == ".eml")
        out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }

  // Leaves the message unsent. An unknown name in the To text raises nothing here, so a test can
  // build such a draft and see the refusal in Send.
  MailItemPtr Draft(const std::string& subject, const std::string& to) {
    auto m = NewMail();
    m->SetSubject(subject);
    m->SetTo(to);
    return m;
  }
};

// A name that matches nobody and a message without recipients are refused with the same error. The
// refusal must leave the draft usable and write no file.
TEST_F(Sending, UnresolvedRecipientRefusesTheSend) {
  auto m = Draft("Hi", "Nobody Known");
  EXPECT_EQ(ErrorOf([&] { m->Send(); }), err::kOperationFailed);
  EXPECT_FALSE(m->Sent());
  EXPECT_TRUE(Outgoing().empty());
  auto none = NewMail();
  EXPECT_EQ(ErrorOf([&] { none->Send(); }), err::kOperationFailed);
}

TEST_F(Sending, SendDeliversAndFilesTheSentCopyInSentItems) {
  auto m = Draft("Hello Bob", "Bob Stone");
  m->SetBody("Body text");
  m->Send();
  // Sending uses up the original object: every later look at it must fail as deleted, and the sent
  // message is reached through Sent Items instead.
  EXPECT_EQ(ErrorOf([&] { (void)m->Subject(); }), err::kObjectDeleted);
  auto sent = Default(OlDefaultFolders::olFolderSentMail)->Items();
  ASSERT_EQ(sent->Count(), 1);
  auto copy = As<MailItem>(sent->Item(1));
  EXPECT_TRUE(copy->Sent());
  // Exact equality works because the clock stands still until a test advances it.
  EXPECT_EQ(copy->SentOn(), app->Clock()->Now());
  EXPECT_EQ(copy->To(), "Bob Stone");
  EXPECT_EQ(copy->SenderEmailAddress(), "ann@example.com");
  EXPECT_EQ(Default(OlDefaultFolders::olFolderOutbox)->Items()->Count(), 0);
  EXPECT_EQ(Outgoing().size(), 1u);
}

TEST_F(Sending, SentCopyGoesToTheFolderTheMessageNames) {
  auto keep = ns->Folders()->Item(1)->Folders()->Add("Merge Sent");
  auto m = Draft("Kept", "a@x.com");
  m->SetSaveSentMessageFolder(keep);
  EXPECT_EQ(m->SaveSentMessageFolder()->EntryID(), keep->EntryID());
  m->Send();
  EXPECT_EQ(keep->Items()->Count(), 1);
  EXPECT_EQ(Default(OlDefaultFolders::olFolderSentMail)->Items()->Count(), 0);

  // Deleting after submission suppresses only the copy. The message is still delivered, hence two
  // files although Sent Items stays empty.
  auto gone = Draft("Not kept", "a@x.com");
  gone->SetDeleteAfterSubmit(true);
  gone->Send();
  EXPECT_EQ(Default(OlDefaultFolders::olFolderSentMail)->Items()->Count(), 0);
  EXPECT_EQ(Outgoing().size(), 2u);
}

// The Outbox and the chosen folder belong to different stores, so filing the copy moves the
// content from one database to another.
TEST_F(Sending, ASentCopyFiledInAnotherStoreIsWholeThereAndGoneFromTheOutbox) {
  auto other = ns->Stores()->Item("Mailbox - Ann Lee")->GetRootFolder()->Folders()->Add("Kept");
  auto m = Draft("Elsewhere", "a@x.com");
  m->SetHTMLBody("<html><body>" + std::string(5000, 'z') + "</body></html>");
  m->SetSaveSentMessageFolder(other);
  m->Send();
  ASSERT_EQ(other->Items()->Count(), 1);
  auto copy = As<MailItem>(other->Items()->Item(1));
  EXPECT_TRUE(copy->Sent());
  // The 26 characters are the markup around the filler: 12 for the opening tags and 14 for the
  // closing ones. A shorter result would mean the body was cut on the way.
  EXPECT_EQ(copy->HTMLBody().size(), 5000u + 26u);
  EXPECT_EQ(Default(OlDefaultFolders::olFolderOutbox)->Items()->Count(), 0);
  EXPECT_EQ(Outgoing().size(), 1u);
  for (const auto& store : profile->State()->stores)
    EXPECT_EQ(store->CheckIntegrity(), std::vector<std::string>{}) << store->Config().displayName;
}

TEST_F(Sending, DeferredDeliveryWaitsForTheClock) {
  auto clock = app->Clock();
  ASSERT_TRUE(clock);
  com::Date later{clock->Now().serial + 1.0 / 24};  // an hour ahead
  auto m = Draft("Later", "a@x.com");
  m->SetDeferredDeliveryTime(later);
  m->Send();
  auto outbox = Default(OlDefaultFolders::olFolderOutbox);
  EXPECT_EQ(outbox->Items()->Count(), 1);
  EXPECT_TRUE(app->DeliverDue().empty());
  // 59 minutes leave the message one minute short, so it must stay. The 60 seconds added below
  // bring the clock to the requested hour, and reaching the time is enough to be due.
  clock->AdvanceSeconds(59 * 60);
  EXPECT_TRUE(app->DeliverDue().empty());
  EXPECT_FALSE(As<MailItem>(outbox->Items()->Item(1))->Sent());
  clock->AdvanceSeconds(60);
  EXPECT_EQ(app->DeliverDue().size(), 1u);
  EXPECT_EQ(outbox->Items()->Count(), 0);
  auto copy = As<MailItem>(Default(OlDefaultFolders::olFolderSentMail)->Items()->Item(1));
  // The sent time is the moment of delivery, while the requested time is kept on the copy
  // unchanged.
  EXPECT_EQ(copy->SentOn(), clock->Now());
  EXPECT_EQ(copy->DeferredDeliveryTime(), later);
}

TEST_F(Sending, TheMessagePumpDeliversWhatBecameDue) {
  auto m = Draft("Pumped", "a@x.com");
  m->SetDeferredDeliveryTime(com::Date{app->Clock()->Now().serial + 1.0 / 1440});  // a minute ahead
  m->Send();
  // The first pump run shows that a message is not sent early. The clock then moves 61 seconds,
  // just past the minute asked for, and the second run delivers it without a call to DeliverDue.
  runtime::DoEvents();
  EXPECT_TRUE(Outgoing().empty());
  app->Clock()->AdvanceSeconds(61);
  runtime::DoEvents();
  EXPECT_EQ(Outgoing().size(), 1u);
}

// A new message already carries the "no date" value, and setting that value explicitly must not be
// taken for a real date that defers the message.
TEST_F(Sending, NoDeferredTimeMeansNow) {
  auto m = Draft("Now", "a@x.com");
  EXPECT_TRUE(IsNoDate(m->DeferredDeliveryTime()));
  m->SetDeferredDeliveryTime(kNoDate);
  m->Send();
  EXPECT_EQ(Outgoing().size(), 1u);
}

TEST_F(Sending, ItemSendCanCancel) {
  int raised = 0;
  auto connection = app->ItemSend().Connect([&](const com::ObjectPtr& item, bool& cancel) {
    ++raised;
    // The event passes a general object, so the cast yields null for anything but mail, and the
    // handler then leaves cancel false.
    auto mail = std::dynamic_pointer_cast<MailItem>(item);
    cancel = mail && mail->Subject() == "Stop";
  });
  auto stopped = Draft("Stop", "a@x.com");
  stopped->Send();
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(stopped->Sent());
  EXPECT_EQ(stopped->Subject(), "Stop");  // still alive where it was
  auto goes = Draft("Go", "a@x.com");
  goes->Send();
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(Outgoing().size(), 1u);
  // After disconnecting, the count stays at 2 although another message is sent, so the handler no
  // longer runs.
  connection.Disconnect();
  Draft("Quiet", "a@x.com")->Send();
  EXPECT_EQ(raised, 2);
}

TEST_F(Sending, FileNamesCountOnPastTheHighestNumberInTheFolder) {
  // A folder where earlier messages were removed and a later one is left.
  std::filesystem::create_directories(profile->OutgoingFolder());
  std::ofstream(profile->OutgoingFolder() / "message-000041.eml") << "earlier";
  std::ofstream(profile->OutgoingFolder() / "notes.txt") << "not a message";
  // Numbering has to be taken from the folder when the application starts, so it is restarted once
  // the files are in place. The highest number there is 41, so the next messages get 42 and 43,
  // although the numbers below 41 are free.
  app.reset();
  ns.reset();
  app = SimApplication::Start(profile);
  ns = app->Session();
  Draft("One", "a@x.com")->Send();
  Draft("Two", "a@x.com")->Send();
  auto files = Outgoing();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[1].filename(), "message-000042.eml");
  EXPECT_EQ(files[2].filename(), "message-000043.eml");
  EXPECT_TRUE(std::filesystem::exists(profile->OutgoingFolder() / "message-000043.envelope.json"));
}

// The fault strikes the first time delivery reaches the named point. Send reports the error, yet
// the message is kept unsent in the Outbox, and the next pass succeeds because the fault has been
// used up.
TEST_F(Sending, ADeliveryThatFailsLeavesNoFileAndIsSentOnTheNextPass) {
  app->Faults().FailNth("Transport.Written", 1);
  auto m = Draft("Retried", "a@x.com");
  EXPECT_EQ(ErrorOf([&] { m->Send(); }), err::kOperationFailed);
  EXPECT_TRUE(Outgoing().empty());
  // Looks at every file, not just the .eml ones, so a half-written file under a temporary name is
  // caught too.
  for (const auto& e : std::filesystem::directory_iterator(profile->OutgoingFolder()))
    ADD_FAILURE() << "left behind: " << e.path().filename();
  auto outbox = Default(OlDefaultFolders::olFolderOutbox);
  ASSERT_EQ(outbox->Items()->Count(), 1);
  EXPECT_FALSE(As<MailItem>(outbox->Items()->Item(1))->Sent());
  EXPECT_EQ(app->DeliverDue().size(), 1u);
  EXPECT_EQ(outbox->Items()->Count(), 0);
  EXPECT_EQ(Default(OlDefaultFolders::olFolderSentMail)->Items()->Count(), 1);
  EXPECT_EQ(Outgoing().size(), 1u);
}

TEST_F(Sending, ASendRecordedButNotNamedIsCompletedOnTheNextStart) {
  // The store records the send; the files never get their names (the
  // session ends there, as a kill would end it).
  app->Faults().FailNth("Transport.Recorded", 1);
  auto m = Draft("Half done", "a@x.com");
  EXPECT_EQ(ErrorOf([&] { m->Send(); }), err::kOperationFailed);
  // The draft is released along with app and ns, so the test keeps nothing of the old session when
  // the new one starts.
  m.reset();
  EXPECT_TRUE(Outgoing().empty());
  EXPECT_EQ(Default(OlDefaultFolders::olFolderSentMail)->Items()->Count(), 1);
  app.reset();
  ns.reset();
  app = SimApplication::Start(profile);
  ns = app->Session();
  // The start must finish the recorded send, not repeat it: one file appears, and Sent Items still
  // holds the single copy it had before.
  auto files = Outgoing();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(Default(OlDefaultFolders::olFolderSentMail)->Items()->Count(), 1);
  EXPECT_EQ(Default(OlDefaultFolders::olFolderOutbox)->Items()->Count(), 0);
  auto envelopePath = files[0];
  // Only the last extension is exchanged, so message-000042.eml leads to
  // message-000042.envelope.json beside it.
  envelopePath.replace_extension(".envelope.json");
  std::ifstream envelopeFile(envelopePath);
  EXPECT_EQ(nlohmann::json::parse(envelopeFile)["subject"], "Half done");
  for (const auto& e : std::filesystem::directory_iterator(profile->OutgoingFolder()))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(Sending, WhatTheOutboxHoldsIsSentWhenOutlookStarts) {
  auto clock = app->Clock();
  auto m = Draft("Waiting", "a@x.com");
  m->SetDeferredDeliveryTime(com::Date{clock->Now().serial + 1.0 / 24});
  m->Send();
  EXPECT_TRUE(Outgoing().empty());
  // The profile's clock has moved on when Outlook starts again.
  app.reset();
  ns.reset();
  // The new application takes its time from the profile's settings, so the clock is moved there.
  // The message was due after one hour and two have passed, so starting alone must deliver it.
  profile->Settings().clock = clock->Now().serial + 2.0 / 24;
  app = SimApplication::Start(profile);
  ns = app->Session();
  EXPECT_EQ(Outgoing().size(), 1u);
  EXPECT_EQ(Default(OlDefaultFolders::olFolderOutbox)->Items()->Count(), 0);
}

TEST_F(Sending, PythonsEmailParserReadsTheMessageBack) {
  if (!std::filesystem::exists("/usr/bin/python3"))
    GTEST_SKIP() << "/usr/bin/python3 is not installed";
  // An attachment with every byte value and a non-ASCII name.
  std::filesystem::path file = temp.Path() / "Prüfung 1.bin";
  // All 256 byte values go through the attachment, so any change made for text, such as to line
  // ends or zero bytes, would show in the comparison below.
  std::string bytes;
  for (int i = 0; i < 256; ++i)
    bytes += static_cast<char>(i);
  std::ofstream(file, std::ios::binary) << bytes;
  std::filesystem::path text = temp.Path() / "notes.txt";
  std::ofstream(text, std::ios::binary) << "line one\r\nline two\r\n";

  auto accounts = ns->Accounts();
  auto m = NewMail();
  m->SetSubject(
      "Grüße aus Köln – a subject long enough that the header must be folded across lines");
  // Three forms of recipient share the line: a bare name to be resolved, a quoted name with a
  // comma that must not split it, and a name beyond ASCII. Entries are separated by semicolons.
  m->SetTo("Bob Stone; \"Lee, Ann\" <ann.lee@x.com>; Zoë Ünal <zoe@x.com>");
  m->SetCC("cc@x.com");
  m->SetBCC("Hidden Person <hidden@x.com>");
  m->SetHTMLBody("<html><body><p>Dear Bob,</p><p>Fish &amp; chips = 5 &euro;</p></body></html>");
  m->SetSendUsingAccount(accounts->Item("Work"));
  m->Attachments()->Add(file);
  m->Attachments()->Add(text);
  m->Send();

  auto files = Outgoing();
  ASSERT_EQ(files.size(), 1u);
  auto j = nlohmann::json::parse(ReadEmlWithPython(files[0]));
  EXPECT_TRUE(j["defects"].empty()) << j["defects"].dump();
  EXPECT_EQ(j["subject"],
            "Grüße aus Köln – a subject long enough that the header must be folded across lines");
  EXPECT_EQ(j["from"], "ann.lee@work.example");
  EXPECT_EQ(j["from_name"], "Ann Lee (Work)");
  EXPECT_EQ(j["to"], (nlohmann::json{"bob@example.com", "ann.lee@x.com", "zoe@x.com"}));
  EXPECT_EQ(j["to_names"], (nlohmann::json{"Bob Stone", "Lee, Ann", "Zoë Ünal"}));
  EXPECT_EQ(j["cc"], (nlohmann::json{"cc@x.com"}));
  EXPECT_FALSE(j["has_bcc"].get<bool>());
  EXPECT_EQ(j["content_type"], "multipart/mixed");
  // No plain text was set, so this part is derived from the HTML: paragraphs become lines and
  // entities become characters.
  EXPECT_EQ(j["plain"], "Dear Bob,\nFish & chips = 5 €");
  EXPECT_NE(j["html"].get<std::string>().find("Fish &amp; chips = 5 &euro;"), std::string::npos);
  ASSERT_EQ(j["attachments"].size(), 2u);
  EXPECT_EQ(j["attachments"][0]["filename"], "Prüfung 1.bin");
  std::string b64 = j["attachments"][0]["data"];
  // The attachment is compared in Base64 because JSON text cannot carry arbitrary bytes.
  auto expected = EncodeBase64(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0);
  EXPECT_EQ(b64, expected);
  EXPECT_EQ(j["attachments"][1]["filename"], "notes.txt");
  EXPECT_EQ(j["attachments"][1]["content_type"], "text/plain");

  // The Bcc is recorded beside the file, not in it.
  auto envelopePath = files[0];
  envelopePath.replace_extension(".envelope.json");
  std::ifstream envelopeFile(envelopePath);
  auto envelope = nlohmann::json::parse(envelopeFile);
  EXPECT_EQ(envelope["bcc"][0]["address"], "hidden@x.com");
  EXPECT_EQ(envelope["account"], "Work");
  std::ifstream eml(files[0], std::ios::binary);
  std::stringstream all;
  all << eml.rdbuf();
  EXPECT_EQ(all.str().find("hidden@x.com"), std::string::npos);
  // With CRLF line ends a blank line reads \r\n\r\n, which never has two \n side by side. Reading
  // in binary mode keeps that visible.
  EXPECT_EQ(all.str().find("\n\n"), std::string::npos) << "lines must end in CRLF";
}

// The represented person becomes the From address and the account that really sends is named as
// Sender. With only a plain body the message is a single text part.
TEST_F(Sending, OnBehalfSendsFromThatNameWithTheAccountAsSender) {
  if (!std::filesystem::exists("/usr/bin/python3"))
    GTEST_SKIP() << "/usr/bin/python3 is not installed";
  auto m = Draft("For the boss", "a@x.com");
  m->SetSentOnBehalfOfName("Boss <boss@example.com>");
  m->SetBody("plain only");
  m->Send();
  auto files = Outgoing();
  ASSERT_EQ(files.size(), 1u);
  auto j = nlohmann::json::parse(ReadEmlWithPython(files[0]));
  EXPECT_EQ(j["from"], "boss@example.com");
  EXPECT_EQ(j["sender"], "ann@example.com");
  EXPECT_EQ(j["content_type"], "text/plain");
  EXPECT_EQ(j["plain"], "plain only\n");
}

struct QpCase {
  const char* in;
  const char* out;
};

// An equals sign and bytes beyond ASCII are always escaped. A space or tab is escaped only when it
// ends a line, and of two trailing spaces only the last one. A lone \n comes out as \r\n.
TEST(QuotedPrintable, EncodesAsTheRfcSays) {
  QpCase cases[] = {
      {"plain", "plain"},
      {"a=b", "a=3Db"},
      {"trailing space ", "trailing space=20"},
      {"one\r\ntwo", "one\r\ntwo"},
      {"\xC3\xA9", "=C3=A9"},
      {"tab\t", "tab=09"},
      {"two spaces  ", "two spaces =20"},
      {"space before a break \r\nnext", "space before a break=20\r\nnext"},
      {"tab before a break\t\nnext", "tab before a break=09\r\nnext"},
      {"inner \t spaces", "inner \t spaces"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EncodeQuotedPrintable(c.in), c.out) << c.in;
  // Soft breaks where a line reaches 76 characters with its "=".
  const std::string x72(72, 'x'), x74(74, 'x'), x75(75, 'x');
  // A line holds up to 75 characters, leaving room for the "=" of a soft break. After 72
  // characters =3D just fits, giving 75. After 74 it would need 77, so the whole escape moves to
  // the next line and is never split. A space before a soft break stays as it is, since the "="
  // now ends the line.
  const std::pair<std::string, std::string> edges[] = {
      {x75, x75},
      {x75 + "x", x75 + "=\r\nx"},
      {x72 + "=", x72 + "=3D"},
      {x74 + "=", x74 + "=\r\n=3D"},
      {x74 + " y", x74 + " =\r\ny"},
      {x74 + " ", x74 + "=\r\n=20"},
      {x75 + "\r\n" + x75 + "y", x75 + "\r\n" + x75 + "=\r\ny"},
      {x75 + x75 + "x", x75 + "=\r\n" + x75 + "=\r\nx"},
  };
  for (const auto& [in, out] : edges) {
    SCOPED_TRACE(in);
    EXPECT_EQ(EncodeQuotedPrintable(in), out);
  }
  // 200 characters become lines of 75, 75 and 50, the first two with a closing "=". The loop
  // measures each line without its CRLF, skips those two characters, and stops at the last line,
  // which has none.
  std::string longLine(200, 'x');
  std::string qp = EncodeQuotedPrintable(longLine);
  size_t start = 0;
  while (start < qp.size()) {
    size_t end = qp.find("\r\n", start);
    size_t len = (end == std::string::npos ? qp.size() : end) - start;
    EXPECT_LE(len, 76u);
    if (end == std::string::npos)
      break;
    start = end + 2;
  }
}

}  // namespace
}  // namespace corvane::sim::testing
