// The .eml writer's headers whatever the store holds: no CR or LF of a
// stored value ever starts a header line of its own, a message without a
// sender has no empty From line, received mail is dated when it was
// received, and a plain body typed into an HTML compose window goes out with
// its HTML part, as the quick merge's messages do.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "platform/runtime/dates.h"
#include "sim/eml_writer.h"
#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

// The header block of a message (up to the first empty line).
std::string HeaderBlock(const std::string& eml) {
  // The + 2 keeps the CRLF that ends the last header line, so a search for a complete line such as
  // "To: ...\r\n" also matches when that line comes last. The caller must pass a message that has
  // an empty line.
  return eml.substr(0, eml.find("\r\n\r\n") + 2);
}

// Every line break of the text is CRLF, and every header line is either a
// header the writer writes or the fold of one.
void ExpectOnlyWrittenHeaders(const std::string& eml) {
  // Each CR is checked against its right neighbour and each LF against its left one, so a lone CR
  // and a lone LF are both reported. The bounds tests come first in the conditions and keep i + 1
  // and i - 1 inside the text.
  for (size_t i = 0; i < eml.size(); ++i) {
    if (eml[i] == '\r') {
      EXPECT_TRUE(i + 1 < eml.size() && eml[i + 1] == '\n') << "a bare CR at " << i;
    }
    if (eml[i] == '\n') {
      EXPECT_TRUE(i > 0 && eml[i - 1] == '\r') << "a bare LF at " << i;
    }
  }
  // Prefixes that a header line may start with, for the message and for its parts alike. Bcc: and
  // X-Evil: are absent on purpose for the tests below: a planted one that gets a line of its own
  // matches no entry. A header newly added to the writer needs an entry here.
  static const char* kWritten[] = {"Date:",
                                   "From:",
                                   "Sender:",
                                   "To:",
                                   "Cc:",
                                   "Subject:",
                                   "Message-ID:",
                                   "MIME-Version:",
                                   "Content-Type:",
                                   "Content-Transfer-Encoding:",
                                   "Content-Disposition:",
                                   "Content-ID:"};
  // getline splits at LF alone and leaves the CR at the end of the line, where it is taken off
  // below. A header planted behind a bare LF therefore also shows up here as a line of its own.
  std::istringstream lines(eml);
  std::string line;
  // Starts true for the message headers, turns false at an empty line and true again at a
  // boundary, so body text is not measured against the header list.
  bool inHeaders = true;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty()) {
      inHeaders = false;
      continue;
    }
    if (line.rfind("--", 0) == 0) {  // a part's boundary: its headers follow
      inHeaders = true;
      continue;
    }
    // The line cannot be empty here, so line[0] exists. A leading blank or tab marks a folded
    // continuation, which belongs to the header above it and needs no known name.
    if (!inHeaders || line[0] == ' ' || line[0] == '\t')
      continue;
    // rfind with position 0 is a "starts with" test, and it is case-sensitive.
    bool known = false;
    for (const char* h : kWritten)
      known = known || line.rfind(h, 0) == 0;
    EXPECT_TRUE(known) << "a header line the writer never writes: " << line;
  }
}

// One place to plant a line break. The plant member is a plain function pointer, so the lambdas in
// the table cannot capture anything and work solely on the message they are given.
struct InjectionCase {
  const char* label;
  void (*plant)(OutgoingMessage&);
};

// The valid starting point of the tests. It has exactly one recipient, which the cases rely on
// when they write to m.to[0] and when they expect one address after parsing; Cc, sender and
// attachments are left unset.
OutgoingMessage PlainMessage() {
  OutgoingMessage m;
  m.from = {"Ann Lee", "ann@example.com"};
  m.to = {{"Bob Stone", "bob@example.com"}};
  m.subject = "Hello";
  m.textBody = "Body";
  m.messageId = "1234@corvane.sim";
  return m;
}

TEST(EmlHeaders, NoStoredCrOrLfStartsAHeaderLine) {
  const InjectionCase cases[] = {
      {"the sender's address",
       [](OutgoingMessage& m) { m.from.address = "ann@example.com\r\nBcc: evil@x.com"; }},
      {"the sender's name", [](OutgoingMessage& m) { m.from.name = "Ann\r\nBcc: evil@x.com"; }},
      {"an ASCII name with a bare LF", [](OutgoingMessage& m) { m.to[0].name = "Bob\nX-Evil: 1"; }},
      {"a recipient's address",
       [](OutgoingMessage& m) { m.to[0].address = "bob@example.com\nX-Evil: 1"; }},
      {"a Cc address",
       [](OutgoingMessage& m) {
         // A CR without LF does not split a line for getline, so this case depends on the bare CR
         // check at the top of ExpectOnlyWrittenHeaders.
         m.cc = {{"", "cc@example.com\rX-Evil: 1"}};
       }},
      {"the account sending on behalf",
       [](OutgoingMessage& m) {
         m.sender = Mailbox{"Acct\r\n", "acct@example.com\r\nX-Evil: 1"};
       }},
      {"the subject", [](OutgoingMessage& m) { m.subject = "Hi\r\nBcc: evil@x.com"; }},
      {"the message id", [](OutgoingMessage& m) { m.messageId = "id@x\r\nX-Evil: 1"; }},
      {"an attachment's media type",
       [](OutgoingMessage& m) {
         // Attachment values end up in the headers of a MIME part rather than at the top of the
         // message, which is why the checker looks at headers again after each boundary line.
         m.attachments.push_back({"a.txt", "text/plain\r\nX-Evil: 1", "", {'a'}});
       }},
      {"an attachment's content id",
       [](OutgoingMessage& m) {
         m.attachments.push_back({"a.txt", "text/plain", "cid1\r\nX-Evil: 1", {'a'}});
       }},
      {"an attachment's file name",
       [](OutgoingMessage& m) {
         m.attachments.push_back({"a\r\nX-Evil: 1.txt", "text/plain", "", {'a'}});
       }},
  };
  // Declared outside the loop so the folder lasts for every case; each case overwrites the same
  // message.eml.
  TempFolder temp;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    OutgoingMessage m = PlainMessage();
    c.plant(m);
    const std::string eml = WriteEml(m);
    ExpectOnlyWrittenHeaders(eml);
    // Continues instead of skipping the test, so the text checks of the remaining cases still run
    // on a machine without Python.
    if (!HavePython())
      continue;
    const auto file = temp.Path() / "message.eml";
    // Binary mode keeps the CRLFs as they were written. The stream is a temporary, so the file is
    // flushed and closed at the end of this statement, before Python reads it.
    std::ofstream(file, std::ios::binary) << eml;
    auto j = nlohmann::json::parse(ReadEmlWithPython(file));
    EXPECT_TRUE(j["defects"].empty()) << j["defects"].dump();
    EXPECT_FALSE(j["has_bcc"].get<bool>());
    EXPECT_FALSE(j["headers"].contains("X-Evil"));
    // A planted break must not split the recipient into two addresses either.
    EXPECT_EQ(j["to"].size(), 1u);
  }
}

// Tries both an empty mailbox and one with a name but no address: the address decides whether
// there is a From line. The To check in between shows that the other headers are still written.
TEST(EmlHeaders, AMessageWithoutSenderHasNoFromLine) {
  OutgoingMessage m = PlainMessage();
  m.from = {};
  const std::string eml = WriteEml(m);
  EXPECT_EQ(HeaderBlock(eml).find("From:"), std::string::npos) << HeaderBlock(eml);
  EXPECT_NE(HeaderBlock(eml).find("To: Bob Stone <bob@example.com>\r\n"), std::string::npos);
  m.from = {"Nobody", ""};
  EXPECT_EQ(HeaderBlock(WriteEml(m)).find("From:"), std::string::npos);
}

// These tests start from items in a simulated profile, unlike the ones above, which fill an
// OutgoingMessage by hand.
class EmlOfItems : public SimTest {};

TEST_F(EmlOfItems, ReceivedMailIsDatedWhenItWasReceived) {
  StartWithFixture("basic.json");
  auto inbox = Default(OlDefaultFolders::olFolderInbox);
  auto welcome = As<MailItem>(inbox->Items()->Find("[Subject] = 'Welcome'"));
  ASSERT_TRUE(welcome);
  // A date is a count of days with the time as a fraction, so the two serials are simply added:
  // 8:15 is 8.25 / 24 = 0.34375 of a day.
  const com::Date received{runtime::DateSerial(2026, 12, 20).serial +
                           runtime::TimeSerial(8, 15, 0).serial};
  EXPECT_EQ(MessageDateOf(*welcome), received);
  // The header is expected to show the same clock time as the stored date, with the offset +0000.
  EXPECT_EQ(Rfc5322Date(MessageDateOf(*welcome)), "Sun, 20 Dec 2026 08:15:00 +0000");

  // Sent mail: when it was sent; a draft: when it last changed.
  auto draft = NewMail();
  draft->SetSubject("Draft");
  draft->Save();
  EXPECT_EQ(MessageDateOf(*draft), draft->LastModificationTime());
}

TEST_F(EmlOfItems, APlainSendFromAnHtmlComposeWindowCarriesItsHtmlPart) {
  // Every result checked here comes from the parsed file, so without Python the whole test is
  // skipped.
  if (!HavePython())
    GTEST_SKIP() << "/usr/bin/python3 is not installed";
  // The profile's editor setting decides the outcome: the same plain body is expected as two
  // alternative parts under "html" and as a single text part under "plain".
  struct Case {
    const char* editor;
    const char* type;
  } cases[] = {{"html", "multipart/alternative"}, {"plain", "text/plain"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.editor);
    // Each pass starts a profile of its own, with the editor name spliced in between two raw
    // strings. The item must be created after this call so that it belongs to the new profile.
    StartWithText(std::string(R"({"editor": ")") + c.editor + R"(",
      "user": {"name": "Ann Lee", "address": "ann@example.com"},
      "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"}],
      "stores": [{"name": "Personal Folders", "kind": "pst"}]})");
    auto m = NewMail();
    m->SetTo("bob@example.com");
    m->SetSubject("Typed");
    // Display comes before SetBody because the case is about a body written while the compose
    // window is open.
    m->Display();
    m->SetBody("Fish & chips");
    m->Send();
    // Stays empty when nothing was written to the outgoing folder, which the ASSERT below turns
    // into a clear failure before the parser is given a path.
    std::filesystem::path eml;
    for (const auto& e : std::filesystem::directory_iterator(profile->OutgoingFolder()))
      if (e.path().extension() == ".eml")
        eml = e.path();
    ASSERT_FALSE(eml.empty());
    auto j = nlohmann::json::parse(ReadEmlWithPython(eml));
    EXPECT_TRUE(j["defects"].empty()) << j["defects"].dump();
    EXPECT_EQ(j["content_type"], c.type);
    // "Fish & chips" is 12 characters long; comparing just those ignores a line break that may
    // follow the text.
    EXPECT_EQ(j["plain"].get<std::string>().substr(0, 12), "Fish & chips");
    // In the HTML part the ampersand must be escaped, while the plain part above keeps it bare.
    // Plain mail must have no HTML part, which the reader reports as null.
    if (std::string(c.editor) == "html") {
      EXPECT_NE(j["html"].get<std::string>().find("Fish &amp; chips"), std::string::npos);
    } else {
      EXPECT_TRUE(j["html"].is_null());
    }
  }
}

}  // namespace
}  // namespace corvane::sim::testing
