// ADO's XML form read as a stream and written row by row: the saved bytes
// are exactly those of the writer before it (their hashes pinned on the
// fixtures and on tables of tricky values larger than one written piece),
// a file is read in chunks across every kind of cut (characters of each
// charset, character references, the private marker), and a document that
// declares entities is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ado/ado_errors.h"
#include "platform/ado/ado_test_util.h"
#include "platform/ado/ado_xml.h"
#include "platform/ado/charsets.h"
#include "platform/ado/recordset.h"
#include "platform/ado/xml_golden_tables.h"

namespace corvane::ado {
namespace {

namespace fs = std::filesystem;
using testing::AllValues;
using testing::ErrorOf;

fs::path FixtureFile(const std::string& relative) {
  return fs::path(CORVANE_FIXTURES_DIR) / relative;
}


class TempFile {
 public:
  // The process id in the name keeps two test processes running at once apart. A file left by an
  // earlier run is removed first, because Save refuses to overwrite an existing file.
  explicit TempFile(const std::string& name)
      : path_(fs::temp_directory_path() /
              ("ado-stream-" + std::to_string(::getpid()) + "-" + name)) {
    fs::remove(path_);
  }
  ~TempFile() {
    std::error_code ec;
    // The overload with an error code is used so that a failed removal cannot throw out of the
    // destructor.
    fs::remove(path_, ec);
  }
  const fs::path& path() const { return path_; }
  void Write(std::string_view bytes) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are on disk before a test opens the path.
    std::ofstream(path_, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  fs::path path_;
};

TEST(AdoXmlStream, TheSavedBytesAreThoseOfTheWriterBefore) {
  // Size and FNV-1a hash of each save as the earlier whole-text writer made it.
  struct Row {
    // The UTF-16 and Windows-1252 fixtures share one size and one hash: they hold the same table,
    // and the saved text does not depend on the encoding it was read from.
    const char* fixture;
    size_t size;
    uint64_t hash;
  } rows[] = {
      {"ado/case_table.xml", 2164, 0xccc2108d69d844e4ull},
      {"ado/donotsend_empty.xml", 616, 0x0a401d18157d6eb6ull},
      {"ado/entities_multiline.xml", 922, 0x925cf262c0d136d8ull},
      {"ado/pending_changes.xml", 1016, 0x22790777b25e900full},
      {"ado/utf16.xml", 558, 0xf47dc99e58f0325aull},
      {"ado/windows1252.xml", 558, 0xf47dc99e58f0325aull},
      {"savedata/cases_after_edits.xml", 1907, 0x0cc18ce5263edfc1ull},
      {"savedata/filter_initial_body.xml", 1365, 0xdb5709c91a6b39a6ull},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fixture);
    auto rs = Recordset::Create();
    rs->Open(FixtureFile(row.fixture));
    const std::string xml = rs->SaveXml();
    EXPECT_EQ(xml.size(), row.size);
    EXPECT_EQ(golden::Fnv1a(xml), row.hash);
  }
  // Larger than one written piece: the file written piece by piece holds the same bytes.
  struct Table {
    // At 1000 rows the text is 1,802,005 bytes, about 1,800 bytes a row. The text and the file
    // come from the same recordset, so a difference between them can only come from the way of
    // writing.
    int rows;
    size_t size;
    uint64_t hash;
  } tables[] = {{1000, 1802005, 0x2cc543ec1d48cf5dull}, {20000, 35863853, 0x51160e9c368b9d4eull}};
  for (const Table& t : tables) {
    SCOPED_TRACE(t.rows);
    auto rs = golden::TrickyTable(t.rows);
    const std::string xml = rs->SaveXml();
    EXPECT_EQ(xml.size(), t.size);
    EXPECT_EQ(golden::Fnv1a(xml), t.hash);
    TempFile file("saved-" + std::to_string(t.rows) + ".xml");
    rs->Save(file.path());
    std::ifstream in(file.path(), std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of up to 35 million
    // bytes.
    EXPECT_TRUE(onDisk == xml);
  }
}

TEST(AdoXmlStream, AFileReadInChunksHoldsWhatTheTextHolds) {
  // At about 1,800 bytes a row this makes some nine million bytes of XML, with values and
  // references falling at many places relative to the ends of the chunks.
  auto rs = golden::TrickyTable(5000);
  const auto expected = AllValues(*rs);
  const std::string xml = rs->SaveXml();
  struct Form {
    const char* label;
    std::string bytes;
  } forms[] = {
      {"UTF-8", xml},
      {"UTF-8 with its mark", std::string("\xEF\xBB\xBF") + xml},
      {"UTF-16 little endian with its mark",
       std::string(ByteOrderMark(Charset::Utf16LE)) + EncodeText(xml, Charset::Utf16LE)},
      {"UTF-16 big endian with its mark",
       std::string(ByteOrderMark(Charset::Utf16BE)) + EncodeText(xml, Charset::Utf16BE)},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.label);
    // Each form uses the same file name; the destructor removes the file at the end of the pass,
    // before the next form writes its own.
    TempFile file("chunks.xml");
    file.Write(f.bytes);
    auto back = Recordset::Create();
    back->Open(file.path());
    EXPECT_EQ(back->RecordCount(), 5000);
    EXPECT_TRUE(AllValues(*back) == expected);
  }
}

TEST(ChunkDecoder, EveryCutGivesTheTextOfTheWholeDecode) {
  // Holds characters of one, two, three and four UTF-8 bytes and then the marker's three, 15 bytes
  // in all. In UTF-16 the four-byte character becomes a surrogate pair, so cuts also fall between
  // its halves.
  const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80z\xEF\xA3\xBF.";
  struct Case {
    Charset charset;
    // In the damaged case E6 97 lacks its third byte, and F0 9F 98 is followed by a new lead byte
    // that is itself unfinished at the end. The literal is split before the b because the hex
    // escape would otherwise take it in as a digit.
    std::string bytes;
  } cases[] = {
      {Charset::Utf8, text},
      {Charset::Utf8,
       "a\xE6\x97"
       "b\xF0\x9F\x98\xC3"},  // damaged sequences
      {Charset::Utf16LE, EncodeText(text, Charset::Utf16LE)},
      {Charset::Utf16BE, EncodeText(text, Charset::Utf16BE) + "\xD8"},  // odd byte at the end
      {Charset::Windows1252, "caf\xE9 \x80 \x81"},
  };
  for (const Case& c : cases) {
    const std::string whole = DecodeText(c.bytes, c.charset);
    // Both ends are included: at 0 the first piece is empty, and at the full size the last one is,
    // so the decoder must still finish what it held back when no more bytes come.
    for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.charset)) + " cut at " + std::to_string(cut));
      ChunkDecoder decoder(c.charset);
      std::string buffer, out;
      // With false, a character left incomplete by the cut has to wait for the next piece. With
      // true nothing follows, so leftover bytes must come out as they do in the whole decode. Each
      // result is appended to out before the buffer is passed on again.
      out += decoder.Decode(std::string_view(c.bytes).substr(0, cut), false, buffer);
      out += decoder.Decode(std::string_view(c.bytes).substr(cut), true, buffer);
      EXPECT_EQ(out, whole);
    }
  }
}

// A document whose one value stands so that `probe` begins `offset` bytes
// before the end of the first piece the reader hands to the parser.
std::string ProbeDocument(const std::string& probe, size_t offset) {
  const std::string head =
      "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
      "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
      "<s:Schema id='RowsetSchema'><s:ElementType name='row'><s:AttributeType name='v'/>"
      "</s:ElementType></s:Schema><rs:data><z:row v='";
  // Head and padding together take kXmlReadPieceBytes - offset bytes, so the probe starts exactly
  // offset bytes before the piece's end. Head and offset must fit within one piece, or this
  // unsigned subtraction wraps round.
  const size_t padding = kXmlReadPieceBytes - offset - head.size();
  return head + std::string(padding, 'p') + probe + "q'/></rs:data></xml>";
}

TEST(AdoXmlStream, ReferencesAndTheMarkerCutByAPiecesEndReadWhole) {
  struct Probe {
    const char* label;
    std::string text;   // as written in the document
    std::string value;  // the value's end as read
  } probes[] = {
      {"a control character", "&#x1;", "\x01"},
      {"a decimal control character", "&#31;", "\x1F"},
      {"the marker written as a reference", "&#xF8FF;", "\xEF\xA3\xBF"},
      {"the marker itself", "\xEF\xA3\xBF", "\xEF\xA3\xBF"},
      {"an ampersand", "&amp;", "&"},
      {"an apostrophe", "&#x27;", "'"},
  };
  for (const Probe& p : probes) {
    // Offset 0 puts the whole probe in the second piece, and offset 2 cuts "&#x1;" into "&#" and
    // "x1;". An offset of the text's size ends the piece right after the probe, and one more takes
    // the q in as well.
    for (size_t offset = 0; offset <= p.text.size() + 1; ++offset) {
      SCOPED_TRACE(std::string(p.label) + " at " + std::to_string(offset));
      const std::string xml = ProbeDocument(p.text, offset);
      auto rs = Recordset::Create();
      rs->OpenXml(xml);
      const std::string v = *rs->Fields("v").Value().Get<std::string>();
      // Stops the test here if the value is too short, since the subtractions below would wrap
      // round.
      ASSERT_GE(v.size(), p.value.size() + 1);
      EXPECT_EQ(v.substr(v.size() - p.value.size() - 1), p.value + "q");
      // None of the probe values starts with p, so the first other byte must be where the probe's
      // value begins; anything stray left between the padding and the value is caught.
      EXPECT_EQ(v.find_first_not_of('p'), v.size() - p.value.size() - 1);
    }
  }
}

TEST(AdoXmlStream, EntityDeclarationsAreRefusedAndADoctypeAloneIsRead) {
  const std::string body =
      "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
      "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
      "<s:Schema id='RowsetSchema'><s:ElementType name='row'><s:AttributeType name='a'/>"
      "</s:ElementType></s:Schema><rs:data><z:row a='x'/></rs:data></xml>";
  struct Row {
    const char* label;
    std::string xml;
    // Declaring an entity is enough for a refusal, even when no value uses it. The external DTD
    // opens although the file it names holds no DTD declarations, which a parser that loaded it
    // would stumble over.
    bool opens;
  } rows[] = {
      {"no DTD", body, true},
      {"an empty internal subset", "<!DOCTYPE xml []>" + body, true},
      {"an internal entity", "<!DOCTYPE xml [<!ENTITY e 'boom'>]>" + body, false},
      {"an external entity", "<!DOCTYPE xml [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>" + body,
       false},
      {"an external DTD", "<!DOCTYPE xml SYSTEM 'file:///etc/passwd'>" + body, true},
      {"an undeclared entity in a value",
       "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
       "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
       "<s:Schema id='RowsetSchema'><s:ElementType name='row'><s:AttributeType name='a'/>"
       "</s:ElementType></s:Schema><rs:data><z:row a='&nope;'/></rs:data></xml>",
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    auto rs = Recordset::Create();
    const int32_t error = ErrorOf([&] { rs->OpenXml(r.xml); });
    if (r.opens) {
      EXPECT_EQ(error, 0);
      // Reading the value without moving first also shows that the recordset opens on its first
      // row.
      EXPECT_EQ(rs->Fields("a").Value(), com::Variant("x"));
    } else {
      EXPECT_EQ(error, adoerr::kUnspecified);
      EXPECT_EQ(rs->State(), adStateClosed);
    }
  }
}

}  // namespace
}  // namespace corvane::ado
