// .msg files: our writer's output read back by our reader and by an
// independent one (msgconvert, then Python's email package), the real
// Outlook file of the shared fixtures, hand-broken files, compressed RTF and
// attachment names that try to leave their folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "sim/msg/attachment_names.h"
#include "sim/msg/bytes.h"
#include "sim/msg/compound_file.h"
#include "sim/msg/compressed_rtf.h"
#include "sim/msg/msg_file.h"

namespace corvane::sim::msg {
namespace {

namespace ot = outlook::tags;
using outlook::PropTag;
using outlook::PropType;

// The tests share one input, the message SampleMessage builds, and differ in the way it travels:
// as bytes in memory through WriteMsg and ReadMsg, or as a file through WriteMsgFile and
// ReadMsgFile. What comes back is compared with the message that went in, with another program's
// view of the file, or, for Outlook's own file, with the streams it already held. Broken derives
// damaged bytes from a good file, and these must end in a MsgFormatError. No test leaves anything
// for the next; those that write to disk get their own TempDir, which is deleted when the test's
// scope ends.
class TempDir {
 public:
  // The random number keeps test processes that run at the same time out of each other's folders.
  // It is not checked against folders that exist: create_directories accepts one that is already
  // there.
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("corvane-msg-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  // Runs on an early return from a failed ASSERT too. The error_code form keeps remove_all from
  // throwing a filesystem error out of a destructor, so a folder that cannot be removed is left
  // behind without failing the test.
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Binary mode keeps line ends and zero bytes as they are on disk, which the byte-for-byte
// comparisons need. A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const com::GUID kCommon = outlook::propset::Common();
// Ids from 0x8000 up have no fixed meaning: the message's names map ties each to a property set
// and a name or number. These three must therefore agree with the entries SampleMessage puts into
// names.
constexpr PropTag kTemplateProp{0x8000, PropType::Unicode};  // "AddEditTemplate"
constexpr PropTag kReminderProp{0x8001, PropType::Boolean};  // PSETID_Common 0x8503
constexpr PropTag kCategories{0x8002, PropType::MvUnicode};  // "Keywords"
constexpr uint64_t kSubmitTicks = 133000000000000000ull;     // 2022-06-16 11:33:20 UTC
// A tick is 100 nanoseconds, so the 600,000,000 between the two values are 60 seconds. The times
// differ so that a mix-up of the submit and delivery properties would show.
constexpr uint64_t kReceiveTicks = 133000000600000000ull;    // one minute later

// The same address goes under both the general and the SMTP property, which agree because the
// address type is SMTP. The type is 1 for To and 2 for Cc; like the other integers here it is
// stored as int64_t, whatever width its tag has.
Recipient MakeRecipient(const std::string& name, const std::string& address, int type) {
  Recipient r;
  r.props.Set(ot::PR_DISPLAY_NAME, name);
  r.props.Set(ot::PR_EMAIL_ADDRESS, address);
  r.props.Set(ot::PR_ADDRTYPE, std::string("SMTP"));
  r.props.Set(ot::PR_SMTP_ADDRESS, address);
  r.props.Set(ot::PR_RECIPIENT_TYPE, int64_t{type});
  return r;
}

// A message with everything the add-in's templates carry.
Message SampleMessage() {
  Message m;
  m.props.Set(ot::PR_MESSAGE_CLASS, std::string("IPM.Note"));
  m.props.Set(ot::PR_SUBJECT, std::string("Grüße, [FirstName]"));
  m.props.Set(ot::PR_BODY, std::string("Dear [FirstName],\r\nsee the plan.\r\n"));
  // The HTML is held as bytes, not text, so its encoding has to be told separately: the code page
  // 65001 set next is UTF-8. The image's cid must equal the content id of the logo attachment
  // below.
  m.props.Set(
      ot::PR_HTML,
      Binary{"<html><body><p>Dear [FirstName], <img src=\"cid:logo@corvane\"></p></body></html>"});
  m.props.Set(tags::PR_INTERNET_CPID, int64_t{65001});
  m.props.Set(ot::PR_MESSAGE_FLAGS,
              int64_t{outlook::msgflag::kRead | outlook::msgflag::kHasAttach});
  m.props.Set(ot::PR_CLIENT_SUBMIT_TIME, FileTime{kSubmitTicks});
  m.props.Set(ot::PR_MESSAGE_DELIVERY_TIME, FileTime{kReceiveTicks});
  m.props.Set(ot::PR_SENDER_NAME, std::string("Ann Sender"));
  m.props.Set(ot::PR_SENDER_EMAIL_ADDRESS, std::string("ann@example.com"));
  m.props.Set(ot::PR_SENDER_ADDRTYPE, std::string("SMTP"));
  m.props.Set(ot::PR_RTF_COMPRESSED, Binary{WrapRtf("{\\rtf1\\ansi Dear [FirstName]}")});
  m.props.Set(kTemplateProp, std::string("1"));
  m.props.Set(kReminderProp, int64_t{1});
  m.props.Set(kCategories, std::vector<std::string>{"Merge", "Prüfung"});
  // Both kinds of name are covered: two entries carry a string and no number, the middle one a
  // number and an empty string.
  m.names[0x8000] = {outlook::propset::PublicStrings(), std::nullopt, "AddEditTemplate"};
  m.names[0x8001] = {kCommon, 0x8503, ""};
  m.names[0x8002] = {outlook::propset::PublicStrings(), std::nullopt, "Keywords"};
  m.recipients.push_back(MakeRecipient("Bob Example", "bob@example.com", 1));
  m.recipients.push_back(MakeRecipient("Carol Ünal", "carol@example.com", 2));

  Attachment logo;
  logo.props.Set(ot::PR_ATTACH_METHOD, int64_t{1});
  logo.props.Set(ot::PR_ATTACH_LONG_FILENAME, std::string("logo.png"));
  logo.props.Set(ot::PR_ATTACH_FILENAME, std::string("logo.png"));
  logo.props.Set(ot::PR_ATTACH_MIME_TAG, std::string("image/png"));
  logo.props.Set(ot::PR_ATTACH_CONTENT_ID, std::string("logo@corvane"));
  logo.props.Set(ot::PR_ATTACHMENT_HIDDEN, int64_t{1});
  logo.props.Set(ot::PR_ATTACH_DATA_BIN, Binary{std::string("\x89PNG\r\n\x1a\n\0\0fake", 16)});
  m.attachments.push_back(logo);

  Attachment notes;
  notes.props.Set(ot::PR_ATTACH_METHOD, int64_t{1});
  notes.props.Set(ot::PR_ATTACH_LONG_FILENAME, std::string("notes.txt"));
  notes.props.Set(ot::PR_ATTACH_FILENAME, std::string("notes.txt"));
  notes.props.Set(ot::PR_ATTACH_MIME_TAG, std::string("text/plain"));
  notes.props.Set(ot::PR_ATTACH_DATA_BIN, Binary{"plain notes"});
  m.attachments.push_back(notes);

  // Method 5 marks an attachment that is itself a message: its content is in embedded, and there
  // is no data property. Copying the attachment copies the shared pointer, so the copy in
  // m.attachments refers to the same inner message.
  Attachment forwarded;
  forwarded.props.Set(ot::PR_ATTACH_METHOD, int64_t{5});
  forwarded.props.Set(ot::PR_DISPLAY_NAME, std::string("Earlier message"));
  forwarded.embedded = std::make_shared<Message>();
  forwarded.embedded->props.Set(ot::PR_MESSAGE_CLASS, std::string("IPM.Note"));
  forwarded.embedded->props.Set(ot::PR_SUBJECT, std::string("Earlier message"));
  forwarded.embedded->recipients.push_back(MakeRecipient("Dan", "dan@example.com", 1));
  m.attachments.push_back(forwarded);
  return m;
}

TEST(MsgFileTest, WhatWeWriteReadsBackWhole) {
  const Message written = SampleMessage();
  const Message m = ReadMsg(WriteMsg(written));
  EXPECT_EQ(m.props.Text(ot::PR_SUBJECT), "Grüße, [FirstName]");
  EXPECT_EQ(PlainBody(m), "Dear [FirstName],\r\nsee the plan.\r\n");
  EXPECT_EQ(HtmlBody(m), *HtmlBody(written));
  EXPECT_EQ(RtfBody(m), "{\\rtf1\\ansi Dear [FirstName]}");
  EXPECT_EQ(m.props.Integer(ot::PR_MESSAGE_FLAGS),
            outlook::msgflag::kRead | outlook::msgflag::kHasAttach);
  EXPECT_EQ(m.props.Time(ot::PR_CLIENT_SUBMIT_TIME), FileTime{kSubmitTicks});
  EXPECT_EQ(m.props.Time(ot::PR_MESSAGE_DELIVERY_TIME), FileTime{kReceiveTicks});
  // Named properties come back under their names.
  EXPECT_EQ(m.names, written.names);
  Message copy = m;
  // The id is looked up by set and name instead of being taken as 0x8000, as a reader that knows
  // only the name would do. The lookup works on a copy, so nothing it does can alter m, from which
  // the value is then read.
  const uint16_t id =
      copy.IdOfName({outlook::propset::PublicStrings(), std::nullopt, "AddEditTemplate"}, false);
  EXPECT_EQ(m.props.Text(PropTag(id, PropType::Unicode)), "1");
  EXPECT_EQ(m.props.Bool(kReminderProp), true);
  const Property* categories = m.props.Find(kCategories);
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(std::get<std::vector<std::string>>(categories->value),
            (std::vector<std::string>{"Merge", "Prüfung"}));

  ASSERT_EQ(m.recipients.size(), 2u);
  EXPECT_EQ(m.recipients[1].props.Text(ot::PR_DISPLAY_NAME), "Carol Ünal");
  EXPECT_EQ(m.recipients[1].props.Integer(ot::PR_RECIPIENT_TYPE), 2);
  ASSERT_EQ(m.attachments.size(), 3u);
  EXPECT_EQ(m.attachments[0].props.Text(ot::PR_ATTACH_CONTENT_ID), "logo@corvane");
  EXPECT_EQ(m.attachments[0].props.Bool(ot::PR_ATTACHMENT_HIDDEN), true);
  EXPECT_EQ(m.attachments[0].props.Bytes(ot::PR_ATTACH_DATA_BIN),
            *written.attachments[0].props.Bytes(ot::PR_ATTACH_DATA_BIN));
  ASSERT_TRUE(m.attachments[2].embedded);
  EXPECT_EQ(m.attachments[2].embedded->props.Text(ot::PR_SUBJECT), "Earlier message");
  EXPECT_EQ(m.attachments[2].embedded->recipients.size(), 1u);
  // Written again, the file reads the same.
  EXPECT_EQ(ReadMsg(WriteMsg(m)).props.Text(ot::PR_SUBJECT), "Grüße, [FirstName]");
}

TEST(MsgFileTest, AValueOfAnotherTypeThanItsTagIsRefusedAndNothingWritten) {
  TempDir dir;
  const std::filesystem::path path = dir.path() / "kept.msg";
  WriteMsgFile(SampleMessage(), path);
  const std::string before = ReadAll(path);
  Message bad = SampleMessage();
  // WithType keeps the subject's id and changes only the type, so a string now sits under an
  // integer tag. The target already holds a good file: a writer that opened it before checking the
  // values would be caught by the comparison below.
  bad.props.Set(ot::PR_SUBJECT.WithType(PropType::Long), std::string("text under a long tag"));
  EXPECT_THROW(WriteMsgFile(bad, path), std::invalid_argument);
  EXPECT_EQ(ReadAll(path), before) << "the earlier file is whole";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "no temporary file is left";
}

TEST(MsgFileTest, AnIndependentReaderAgreesWithWhatWeWrite) {
  if (std::system("command -v msgconvert >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "msgconvert (libemail-outlook-message-perl) is not installed";
  TempDir dir;
  const std::filesystem::path msg = dir.path() / "sample.msg";
  WriteMsgFile(SampleMessage(), msg);
  const std::filesystem::path eml = dir.path() / "sample.eml";
  const std::filesystem::path summary = dir.path() / "summary.txt";
  const std::string script = std::string(CORVANE_SOURCE_DIR) + "/tests/sim/msg/eml_summary.py";
  // The && lets Python run only after msgconvert has succeeded, so the zero status asserted below
  // covers both steps. The quotes keep paths with spaces in one piece.
  const std::string command = "msgconvert --outfile '" + eml.string() + "' '" + msg.string() +
                              "' 2>/dev/null && /usr/bin/python3 '" + script + "' '" +
                              eml.string() + "' > '" + summary.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::istringstream lines(ReadAll(summary));
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);)
    got.push_back(line);
  auto has = [&](const std::string& want) {
    return std::find(got.begin(), got.end(), want) != got.end();
  };
  EXPECT_TRUE(has("subject: Grüße, [FirstName]"));
  // The summary keeps a body on one line: the expected text has a backslash and an n where the
  // line break was. The CRLF counts as one break, and the one at the end is gone.
  EXPECT_TRUE(has("plain: Dear [FirstName],\\nsee the plan."));
  // These lines are matched by their start and one fragment, as the text between is not fixed
  // here. Each flag stays true once a line has matched, so the order of the lines does not matter.
  bool sawLogo = false, sawTo = false, sawNotes = false;
  for (const std::string& l : got) {
    sawNotes = sawNotes || (l.rfind("attachment: notes.txt | ", 0) == 0 &&
                            l.find("| plain notes") != std::string::npos);
    sawLogo = sawLogo || (l.rfind("attachment: logo.png | ", 0) == 0 &&
                          l.find("logo@corvane") != std::string::npos);
    sawTo = sawTo || (l.rfind("to: ", 0) == 0 && l.find("bob@example.com") != std::string::npos);
  }
  EXPECT_TRUE(sawLogo) << "the content id travels";
  EXPECT_TRUE(sawTo);
  EXPECT_TRUE(sawNotes);
  EXPECT_TRUE(has("cc: Carol Ünal <carol@example.com>") || has("cc: Carol Ünal"));
  if (HasFailure()) {
    for (const std::string& l : got)
      std::cout << l.substr(0, 160) << "\n";
  }
}

TEST(MsgFileTest, ReadsTheRealOutlookFile) {
  const std::filesystem::path path =
      std::filesystem::path(CORVANE_SHARED_FIXTURES_DIR) / "strangeDate.msg";
  if (!std::filesystem::exists(path))
    GTEST_SKIP() << "shared fixture strangeDate.msg is absent";
  const Message m = ReadMsgFile(path);
  EXPECT_EQ(m.props.Text(ot::PR_SUBJECT), "MSG Test File");
  ASSERT_EQ(m.recipients.size(), 1u);
  EXPECT_EQ(m.recipients[0].props.Text(ot::PR_EMAIL_ADDRESS), "time2talk@online-convert.com");
  ASSERT_TRUE(PlainBody(m));
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // these words.
  EXPECT_EQ(PlainBody(m)->rfind("MSG test file", 0), 0u);
  ASSERT_TRUE(HtmlBody(m) || RtfBody(m));
  if (std::optional<std::string> rtf = RtfBody(m)) {
    EXPECT_EQ(rtf->rfind("{\\rtf1", 0), 0u) << "compressed RTF decompresses";
  }
  // Never sent: no submit or delivery time, only its creation, which
  // msgconvert gives as Tue, 23 Feb 2016 14:57:50 +0000.
  EXPECT_FALSE(m.props.Time(ot::PR_CLIENT_SUBMIT_TIME));
  EXPECT_FALSE(m.props.Time(ot::PR_MESSAGE_DELIVERY_TIME));
  EXPECT_EQ(m.props.Integer(ot::PR_MESSAGE_FLAGS), outlook::msgflag::kUnsent);
  ASSERT_TRUE(m.props.Time(ot::PR_CREATION_TIME));
  const std::optional<com::Date> created = FileTimeToDate(*m.props.Time(ot::PR_CREATION_TIME));
  ASSERT_TRUE(created);
  // A date serial counts days, with the time as a fraction: 14:57:50 is 53,870 seconds, about
  // 0.6235 of a day. The tolerance is one second, because the file's time may be finer than that
  // and the division is not exact.
  EXPECT_NEAR(created->serial, 42423.0 + (14 * 3600 + 57 * 60 + 50) / 86400.0, 1.0 / 86400);
  EXPECT_EQ(m.names.size(), 11u);
  EXPECT_EQ(m.names.at(0x8000), (NamedProperty{outlook::propset::Common(), 0x8503, ""}));
  // Written again, the name map is the one Outlook wrote, lookup streams and all.
  const StorageReader original = OpenCompoundFile(ReadAll(path));
  const StorageReader rewritten = OpenCompoundFile(WriteMsg(m));
  const std::optional<StorageReader> before = original.OpenStorage("__nameid_version1.0");
  const std::optional<StorageReader> after = rewritten.OpenStorage("__nameid_version1.0");
  ASSERT_TRUE(before && after);
  size_t compared = 0;
  // The loop runs over Outlook's streams, so it finds one that is missing or different in ours but
  // not one we added. The count compared after it closes that gap.
  for (const StorageReader::Child& c : before->Children()) {
    EXPECT_EQ(after->ReadStream(c.name, 1 << 20), before->ReadStream(c.name, 1 << 20)) << c.name;
    ++compared;
  }
  EXPECT_EQ(after->Children().size(), compared);
  // And what we write from it reads the same again.
  const Message again = ReadMsg(WriteMsg(m));
  EXPECT_EQ(again.props.Text(ot::PR_SUBJECT), m.props.Text(ot::PR_SUBJECT));
  EXPECT_EQ(PlainBody(again), PlainBody(m));
  EXPECT_EQ(again.names, m.names);
}

// Byte offsets of a compound file's header fields.
constexpr size_t kFirstDirSector = 0x30;
// The header field holds the number of the first sector of the allocation table, not a byte
// offset.
constexpr size_t kFirstFatSector = 0x4C;
constexpr size_t kSectorSize = 512;

// Works on its own copy of the bytes. A word it does not know returns the file unchanged, which
// the caller's ASSERT_NE reports.
std::string Broken(std::string file, const std::string& how) {
  if (how == "truncated") {
    file.resize(file.size() / 2);
  } else if (how == "empty") {
    file.clear();
  } else if (how == "not a compound file") {
    file = "From: someone\r\nSubject: plain text\r\n\r\nbody";
  } else if (how == "directory chain loops") {
    const uint32_t dir = bytes::U32(file, kFirstDirSector);
    const uint32_t fat = bytes::U32(file, kFirstFatSector);
    // Sector n starts at (n + 1) * 512, as the header fills the first 512 bytes, and each table
    // entry takes 4. With the table in sector 0 and the directory in sector 1, the entry is at 512
    // + 4 = 516. It normally names the next sector of the chain; naming its own makes a reader
    // that follows it blindly run forever.
    const size_t entry = (fat + 1) * kSectorSize + dir * 4;
    std::string self;
    bytes::Put32(self, dir);
    file.replace(entry, 4, self);
  } else if (how == "property length past the end") {
    // The subject's entry in the properties stream: tag 0x0037001F, then
    // flags, then the size of its value stream.
    const std::string tag("\x1F\x00\x37\x00", 4);
    const size_t at = file.find(tag);
    std::string size;
    bytes::Put32(size, 4000);
    // The 8 skips four bytes of tag and four of flags. The sample subject has 18 characters, 36
    // bytes in UTF-16, so a claimed 4000 cannot be met by its stream.
    file.replace(at + 8, 4, size);
  }
  return file;
}

TEST(MsgFileTest, BrokenFilesGiveAClearErrorAndNoMessage) {
  const std::string good = WriteMsg(SampleMessage());
  for (const char* how : {"truncated", "empty", "not a compound file", "directory chain loops",
                          "property length past the end"}) {
    SCOPED_TRACE(how);
    const std::string bad = Broken(good, how);
    // Guards against a break that changed nothing, which would otherwise look like a reader that
    // accepts damaged files.
    ASSERT_NE(bad, good);
    try {
      (void)ReadMsg(bad);
      ADD_FAILURE() << "a broken file was read";
    } catch (const MsgFormatError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Not a valid Outlook message file: ", 0), 0u)
          << e.what();
      std::cout << how << ": " << e.what() << "\n";
    }
  }
  TempDir dir;
  EXPECT_THROW(ReadMsgFile(dir.path() / "absent.msg"), MsgFormatError);
}

TEST(MsgFileTest, DamagedCompressedRtfIsRefused) {
  const std::string stored = WrapRtf("{\\rtf1 hi}");
  EXPECT_EQ(DecompressRtf(stored), "{\\rtf1 hi}");
  // The body's control byte 0x0C is read from its lowest bit: 0, 0 for two literals, then 1, 1 for
  // two references. A reference is two bytes, high byte first: 12 bits of offset, then 4 bits of
  // length less 2. So 00 22 is offset 2 and length 4, and 0D 50 is offset 213, which ends the text
  // because it equals the write position.
  std::string lzfu;
  // A compressed body: two literals "{\" then a reference into the preloaded
  // dictionary ("rtf1" at offset 2, length 4), then the end mark at the write
  // position 207 + 6 = 213.
  const std::string body =
      std::string("\x0C{\\", 3) + std::string("\x00\x22", 2) + std::string("\x0D\x50", 2);
  // The checksum starts from 0 and is not inverted at the end, unlike the usual CRC-32, so a
  // library's crc32 called in the ordinary way would give another value.
  auto crc = [](std::string_view d) {
    uint32_t c = 0;
    for (char ch : d) {
      c ^= static_cast<uint8_t>(ch);
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c;
  };
  // The first field counts everything after itself: the other 12 bytes of the header and the 7 of
  // the body, 19 here. The second is the length of the text once decompressed.
  bytes::Put32(lzfu, body.size() + 12);
  bytes::Put32(lzfu, 6);
  bytes::Put32(lzfu, 0x75465A4C);
  bytes::Put32(lzfu, crc(body));
  lzfu += body;
  EXPECT_EQ(DecompressRtf(lzfu), "{\\rtf1");
  std::string badCrc = lzfu;
  // Byte 12 is where the checksum starts, after three fields of four bytes; one flipped bit must
  // be enough.
  badCrc[12] ^= 1;
  std::string tooLong = lzfu;
  tooLong[4] = 3;  // claims 3 bytes of text, holds 6
  // Cutting at 18 leaves the header and two bytes of body, so the sizes no longer agree with what
  // is there. "short" does not even fill the 16-byte header.
  for (const std::string& bad : {badCrc, tooLong, lzfu.substr(0, 18), std::string("short")})
    EXPECT_THROW(DecompressRtf(bad), MsgFormatError);
}

TEST(MsgFileTest, AttachmentNamesNeverLeaveTheirFolder) {
  // Both slashes count as separators, whatever the platform, and only the last part is kept.
  // Reserved characters become underscores, and dots and spaces at the end are dropped, so "name.
  // . " gives "name". Where nothing usable remains, as for ".." or "dir/", the name is
  // "attachment".
  struct Case {
    const char* name;
    const char* safe;
  } cases[] = {
      {"report.pdf", "report.pdf"}, {"..\\..\\evil.exe", "evil.exe"},
      {"/etc/passwd", "passwd"},    {"C:\\Windows\\x.dll", "x.dll"},
      {"..", "attachment"},         {"", "attachment"},
      {"a:b*c?.txt", "a_b_c_.txt"}, {"name. . ", "name"},
      {"dir/", "attachment"},
  };
  const std::filesystem::path folder = "/tmp/outbox";
  for (const Case& c : cases) {
    EXPECT_EQ(SafeAttachmentFileName(c.name), c.safe) << c.name;
    // The parent equals the folder only if exactly one component was added to it, with no
    // separator or absolute path slipping through.
    EXPECT_EQ(AttachmentPathIn(folder, c.name).parent_path(), folder) << c.name;
  }
}

}  // namespace
}  // namespace corvane::sim::msg
