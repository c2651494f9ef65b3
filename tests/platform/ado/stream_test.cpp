// The text stream: bytes in its charset, byte positions, reading and writing
// text, and the errors of a closed stream.
#include "platform/ado/stream.h"

#include <gtest/gtest.h>

#include "platform/ado/ado_errors.h"
#include "platform/ado/ado_test_util.h"
#include "platform/ado/charsets.h"

namespace corvane::ado {
namespace {

using testing::ErrorOf;

// The tests drive Stream objects through open, write, seek and read, and check text and byte
// positions against each other. A stream must be open before text moves through it, and its
// position is shared by reads and writes, so most checks seek back to 0 before reading. The last
// test leaves streams aside and checks how DecodeXmlBytes picks an encoding for raw XML.
TEST(Stream, UnicodeByDefaultWithByteCountsAsADOHasThem) {
  auto s = Stream::Create();
  s->Open();
  EXPECT_EQ(s->Charset(), "Unicode");
  s->WriteText("ab€");
  EXPECT_EQ(s->Size(), 2 + 3 * 2) << "a byte-order mark, then two bytes per character";
  EXPECT_EQ(s->Position(), s->Size());
  EXPECT_EQ(s->ReadText(), "") << "nothing after the position";
  s->SetPosition(0);
  EXPECT_EQ(s->ReadText(), "ab€");
  s->SetPosition(0);
  // The argument counts characters, not bytes, and the read leaves the position after "ab", so the
  // next call returns only the euro sign.
  EXPECT_EQ(s->ReadText(2), "ab");
  EXPECT_EQ(s->ReadText(), "€");
}

TEST(Stream, WritesOverwriteAtThePositionAndLinesCanBeRead) {
  auto s = Stream::Create();
  s->SetCharset("utf-8");
  s->Open();
  s->WriteText("first", adWriteLine);
  s->WriteText("second");
  s->SetPosition(0);
  EXPECT_EQ(s->ReadText(adReadLine), "first");
  EXPECT_EQ(s->ReadText(adReadLine), "second");
  // The write replaces one byte in place, "f" by "F", and shifts nothing after it.
  s->SetPosition(3);  // after the UTF-8 mark
  s->WriteText("F");
  s->SetPosition(0);
  EXPECT_EQ(s->ReadText(), "First\r\nsecond");
  // Byte 8 lies just past "First"; SetEOS cuts there and drops the line break and "second".
  s->SetPosition(3 + 5);
  s->SetEOS();
  s->SetPosition(0);
  EXPECT_EQ(s->ReadText(), "First");
}

TEST(Stream, CharsetsAndTheirLimits) {
  const struct {
    const char* charset;
    std::string text;
    std::string expected;
  } cases[] = {
      {"windows-1252", "Café €", "Café €"}, {"iso-8859-1", "Café €", "Café ?"},
      {"us-ascii", "Café", "Caf?"},         {"unicodeFFFE", "日本 😀", "日本 😀"},
      {"UTF-8", "日本 😀", "日本 😀"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charset);
    auto s = Stream::Create();
    s->Open();
    // The charset may change on an open stream as long as the position is 0. Characters the
    // charset lacks come back as a question mark.
    s->SetCharset(c.charset);
    s->WriteText(c.text);
    s->SetPosition(0);
    EXPECT_EQ(s->ReadText(), c.expected);
  }
  auto s = Stream::Create();
  s->Open();
  EXPECT_EQ(ErrorOf([&] { s->SetCharset("klingon"); }), adoerr::kArgumentsWrongType);
  s->WriteText("x");
  EXPECT_EQ(ErrorOf([&] { s->SetCharset("utf-8"); }), adoerr::kArgumentsWrongType)
      << "only at position 0";
  // The stream holds 4 bytes here, a two-byte mark and "x", so 99 lies past its end.
  EXPECT_EQ(ErrorOf([&] { s->SetPosition(99); }), adoerr::kArgumentsWrongType);
}

TEST(Stream, AClosedStreamRaises3704) {
  auto s = Stream::Create();
  EXPECT_EQ(s->State(), adStateClosed);
  EXPECT_EQ(ErrorOf([&] { s->WriteText("x"); }), adoerr::kObjectClosed);
  EXPECT_EQ(ErrorOf([&] { s->ReadText(); }), adoerr::kObjectClosed);
  EXPECT_EQ(ErrorOf([&] { s->SetPosition(0); }), adoerr::kObjectClosed);
  EXPECT_EQ(ErrorOf([&] { s->Close(); }), adoerr::kObjectClosed);
  s->Open();
  // Opening twice has its own error, distinct from the closed one.
  EXPECT_EQ(ErrorOf([&] { s->Open(); }), adoerr::kObjectOpen);
  s->WriteText("x");
  s->Close();
  s->Open();
  EXPECT_EQ(s->Size(), 0) << "reopening starts empty";
}

TEST(Stream, CallsByNameAsTheAddInMakesThem) {
  auto s = Stream::Create();
  std::vector<com::Variant> none;
  s->Invoke("Open", com::CallKind::Method, none);
  std::vector<com::Variant> text{com::Variant("<xml/>")};
  s->Invoke("WriteText", com::CallKind::Method, text);
  std::vector<com::Variant> zero{com::Variant(int32_t{0})};
  // A property put passes the new value as its argument.
  s->Invoke("Position", com::CallKind::PropertyPut, zero);
  EXPECT_EQ(s->Invoke("ReadText", com::CallKind::Method, none), com::Variant("<xml/>"));
  EXPECT_EQ(s->TypeName(), "Stream");
}

TEST(Charsets, XmlBytesAreDecodedByMarkOrDeclaration) {
  std::string name;
  EXPECT_EQ(DecodeXmlBytes("\xEF\xBB\xBF<x/>", &name), "<x/>");
  EXPECT_EQ(name, "utf-8");
  // The explicit length of 8 keeps the embedded zero bytes, which a plain literal would cut at the
  // first one. Neither mark nor declaration is present; the zero bytes show two bytes per
  // character.
  EXPECT_EQ(DecodeXmlBytes(std::string("<\0x\0/\0>\0", 8), &name), "<x/>");
  EXPECT_EQ(DecodeXmlBytes("<?xml version='1.0' encoding='ISO-8859-1'?><x a='\xE9'/>"),
            "<?xml version='1.0' encoding='ISO-8859-1'?><x a='é'/>");
  // An unknown declared encoding yields no value instead of wrongly decoded text.
  EXPECT_FALSE(DecodeXmlBytes("<?xml version='1.0' encoding='ebcdic'?><x/>").has_value());
}

}  // namespace
}  // namespace corvane::ado
