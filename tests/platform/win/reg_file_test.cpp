// .reg files: real regedit exports of both versions, a round trip of every
// value form the writer has, the statements of the format, and malformed
// files, each of which is refused whole with its line named.
#include <gtest/gtest.h>

#include "platform/win/reg_file.h"
#include "platform/win/registry_hive.h"
#include "platform/win/text_encoding.h"
#include "win_test_support.h"

namespace corvane::win {
namespace {

using testing::Fixture;
using testing::ReadBytes;
using testing::RegistryTest;

// A failed read is reported with its path and name, and the test carries on, so one run shows
// every value that is wrong.
RegValue Get(const HKEY& root, std::string_view path, std::string_view name) {
  RegValue value;
  EXPECT_EQ(ERROR_SUCCESS, RegGetValue(root, path, name, value)) << path << " " << name;
  return value;
}

// Every failure counts as absent, a refused access too, so this tells a missing key apart only
// where the test denies nothing.
bool KeyExists(const HKEY& root, std::string_view path) {
  HKEY h;
  if (RegOpenKeyEx(root, path, 0, KEY_READ, h) != ERROR_SUCCESS)
    return false;
  RegCloseKey(h);
  return true;
}

// Version 5 text as regedit writes it: UTF-16LE with a byte-order mark.
std::string Utf16File(std::string_view text) {
  // The mark is put in front here because Utf8ToUtf16Le converts only the text it is given.
  return "\xFF\xFE" + Utf8ToUtf16Le(text);
}

constexpr const char* kCorvane = "SOFTWARE\\Orvath\\Corvane";

TEST_F(RegistryTest, ARealVersion5ExportLoadsEveryValue) {
  std::string bytes = ReadBytes(Fixture("regedit_v5.reg"));
  // Checked first, since a fixture saved again in another encoding could still load, and the test
  // would then no longer cover UTF-16.
  ASSERT_EQ("\xFF\xFE", bytes.substr(0, 2)) << "the fixture is UTF-16LE with a byte-order mark";
  CurrentRegistry().Import(Fixture("regedit_v5.reg"));

  EXPECT_EQ(RegValue::String("Corvane for Outlook"), Get(HKEY_LOCAL_MACHINE, kCorvane, ""));
  EXPECT_EQ(RegValue::String("2009-11-A"), Get(HKEY_LOCAL_MACHINE, kCorvane, "PreSetupID"));
  // In plain text the value is C:\Program Files\"x". It holds both characters that need an escape
  // inside quotes, the backslash and the quote, right next to each other.
  EXPECT_EQ(RegValue::String("C:\\Program Files\\\"x\""),
            Get(HKEY_LOCAL_MACHINE, kCorvane, "InstallDir"));
  EXPECT_EQ(RegValue::Dword(255), Get(HKEY_LOCAL_MACHINE, kCorvane, "MaxRecipients"));
  EXPECT_EQ(RegValue::ExpandString("%APPDATA%\\Orvath\\Corvane\\Templates"),
            Get(HKEY_LOCAL_MACHINE, kCorvane, "TemplateFolder"));
  EXPECT_EQ(RegValue::MultiString({"Ana Müller", "Jörg"}),
            Get(HKEY_LOCAL_MACHINE, kCorvane, "Owner"));
  EXPECT_EQ(RegValue::Binary({0x01, 0x00, 0xFE, 0xFF}), Get(HKEY_LOCAL_MACHINE, kCorvane, "Stamp"));
  // A key line with no values below it must still create its key.
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvath\\Corvane\\Empty"));
  EXPECT_EQ(RegValue::Dword(0x20000),
            Get(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\11.0\\Outlook\\Options\\Mail",
                "EditorPreference"));
}

TEST_F(RegistryTest, TheWriterProducesRegeditsOwnBytes) {
  CurrentRegistry().Import(Fixture("regedit_v5.reg"));
  // The fixture's machine part, preceded by the keys above it, which an
  // export of the whole hive lists too.
  std::string fixture = *Utf16LeToUtf8(ReadBytes(Fixture("regedit_v5.reg")).substr(2));
  // The fixture has to list its machine keys in one run, ahead of the first user key, because
  // everything between the two positions is taken as the machine part.
  size_t from = fixture.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvath\\Corvane]");
  size_t to = fixture.find("[HKEY_CURRENT_USER");
  // The three keys above Corvane hold no values, so each is written as a key line and a blank
  // line.
  std::string expected =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE]\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvath]\r\n\r\n" +
      fixture.substr(from, to - from);
  // The comparison covers the whole file: byte-order mark, line ends, order of the values and the
  // wrapping of hex data.
  EXPECT_EQ(Utf16File(expected), WriteRegFile(CurrentRegistry().LocalMachine()));
}

TEST_F(RegistryTest, ARealRegedit4ExportLoadsItsAnsiText) {
  CurrentRegistry().Import(Fixture("regedit4.reg"));
  EXPECT_EQ(RegValue::String("7"), Get(HKEY_LOCAL_MACHINE, kCorvane, "PreSetupID"));
  // The accented letters and the dash are outside ASCII, and the en dash does not exist in
  // Latin-1, so treating each byte as a Latin-1 character could not give this text.
  EXPECT_EQ(RegValue::String("Société Générale – Paris"),
            Get(HKEY_LOCAL_MACHINE, kCorvane, "Company"));
  EXPECT_EQ(RegValue::ExpandString("%TEMP%\\Orvath"),
            Get(HKEY_LOCAL_MACHINE, kCorvane, "LogFolder"));
  EXPECT_EQ(RegValue::Dword(1), Get(HKEY_LOCAL_MACHINE, kCorvane, "Flags"));
}

// Every value of both trees, in order, with the keys' paths.
std::vector<std::string> Dump(const RegistryKey& key) {
  // Walks depth first: the key's own path, then its values, then each sub-key in turn. Since the
  // order is part of the result, two equal dumps mean equal trees in equal order, and a mismatch
  // points to a single line.
  std::vector<std::string> lines{"[" + key.Path() + "]"};
  for (const auto& v : key.Values())
    lines.push_back(v.name + "=" + ::testing::PrintToString(v.value));
  for (const auto& sub : key.SubKeys()) {
    auto below = Dump(*sub);
    lines.insert(lines.end(), below.begin(), below.end());
  }
  return lines;
}

TEST(RegFile, EveryValueFormSurvivesAWriteAndARead) {
  RegistryHive hive(HKEY::Root::CurrentUser);
  // The brackets and the semicolon are ordinary characters of the key name here: the first "]"
  // must not end the key line, and ";" must not start a comment.
  auto key = hive.RootKey().CreateSubKey("Software")->CreateSubKey("Größe [x] ; y");
  // Text data is held with a closing zero byte, so {'a', 0, 'b', 0} has a zero in the middle and
  // {'a', 'b'} lacks its end. Quoted text could not express either: reading "ab" back would add
  // the missing zero. Such values go out as hex so that the exact bytes return, as do a dword of
  // three bytes and a type number without a name.
  const std::vector<std::pair<std::string, RegValue>> values = {
      {"", RegValue::String("default")},
      {"quote\"and\\backslash", RegValue::String("C:\\Program Files\\\"x\"")},
      {"unicode", RegValue::String("Ärger ΣΟΦΙΑ 日本 😀")},
      {"empty", RegValue::String("")},
      {"line breaks", RegValue::String("one\r\ntwo")},     // not quotable: hex(1)
      {"inner zero", RegValue{REG_SZ, {'a', 0, 'b', 0}}},  // not quotable: hex(1)
      {"unterminated", RegValue{REG_SZ, {'a', 'b'}}},      // not quotable: hex(1)
      {"expand", RegValue::ExpandString("%TEMP%\\é")},
      {"multi", RegValue::MultiString({"α", "b c", "d"})},
      {"dword", RegValue::Dword(0xFFFFFFFF)},
      {"short dword", RegValue{REG_DWORD, {1, 2, 3}}},  // written as hex(4)
      {"qword", RegValue::Qword(0x1122334455667788ULL)},
      {"binary", RegValue::Binary(std::vector<uint8_t>(100, 0xAB))},  // wraps lines
      {"empty binary", RegValue::Binary({})},
      {"none", RegValue::None({1})},
      {"unknown type", RegValue{static_cast<RegType>(0x2A), {9, 8}}},
  };
  for (const auto& [name, value] : values)
    key->SetValue(name, value);
  // A key with neither values nor sub-keys has only its own line to keep it alive through the
  // round trip.
  hive.RootKey().CreateSubKey("Empty key");

  std::string bytes = WriteRegFile(hive);
  // The conversion takes text without the byte-order mark, so the first two bytes are cut off.
  std::string text = *Utf16LeToUtf8(bytes.substr(2));
  // In the file each backslash is doubled and each quote gets a backslash in front, in names as in
  // data. The \"x" at the end of the path therefore becomes \\\"x\".
  EXPECT_NE(std::string::npos,
            text.find("\"quote\\\"and\\\\backslash\"=\"C:\\\\Program Files\\\\\\\"x\\\"\"\r\n"));
  // A quoted value has to end on its own line, so text with a line break in it is written as
  // bytes.
  EXPECT_NE(std::string::npos, text.find("\"line breaks\"=hex(1):"));
  EXPECT_NE(std::string::npos, text.find("\"dword\"=dword:ffffffff\r\n"));
  // The type number is written in lower-case hexadecimal: 0x2A becomes 2a.
  EXPECT_NE(std::string::npos, text.find("\"unknown type\"=hex(2a):09,08\r\n"));
  // Steps from one line end to the next, skipping the two bytes of each CR LF. The length is
  // measured on the UTF-8 text, so it counts bytes. The 100-byte binary value takes two digits and
  // a comma for each byte, about 300 characters, and passes only if it is wrapped.
  for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    EXPECT_LE(end - start, 78u) << text.substr(start, end - start);
  }

  RegistryHive loaded(HKEY::Root::CurrentUser);
  // Parsing and applying are separate steps; the name given to both is the one an error would
  // show.
  ApplyRegFile(ParseRegFile(bytes, "round trip"), loaded, "round trip");
  // The second hive started empty, so everything it holds came out of the written bytes.
  EXPECT_EQ(Dump(hive.RootKey()), Dump(loaded.RootKey()));
}

TEST_F(RegistryTest, DeletionsCommentsAndContinuationsApplyInFileOrder) {
  CurrentRegistry().Import(Fixture("regedit_v5.reg"));
  // Deleting a key or a value that does not exist is no error. A root may be given in its short
  // form and in any case, spaces may stand before a name, around "=" and before continued data,
  // and an empty quoted name means the same as "@".
  const std::string text =
      "Windows Registry Editor Version 5.00\n"  // UTF-8 without a byte-order mark, LF ends
      "; a comment\n"
      "\n"
      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvath\\Corvane\\Empty]\n"
      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Never\\There]\n"
      "[hklm\\SOFTWARE\\Orvath\\Corvane]\n"
      "\"PreSetupID\"=-\n"
      "\"Absent\"=-\n"
      "  \"Split\" = hex:01,02,\\\n"
      "     0A,0b\n"
      "\"Small\"=dword:a\n"
      "\"\"=\"default by its empty name\"\n"
      "[HKEY_CLASSES_ROOT\\.msg]\n"
      "@=\"Corvane.Template\"\n";
  CurrentRegistry().ImportBytes(text, "edits.reg");

  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvath\\Corvane\\Empty"));
  RegValue value;
  // The value came in with the fixture, so its absence shows that "=-" removed it.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegGetValue(HKEY_LOCAL_MACHINE, kCorvane, "PreSetupID", value));
  // The bytes of both lines are joined: 01,02 and 0A,0b give 1, 2, 10 and 11, whatever the case of
  // the digits.
  EXPECT_EQ(RegValue::Binary({1, 2, 10, 11}), Get(HKEY_LOCAL_MACHINE, kCorvane, "Split"));
  // Fewer than eight digits are enough: dword:a is 10.
  EXPECT_EQ(RegValue::Dword(10), Get(HKEY_LOCAL_MACHINE, kCorvane, "Small"));
  EXPECT_EQ(RegValue::String("default by its empty name"), Get(HKEY_LOCAL_MACHINE, kCorvane, ""));
  // The edits reopen this key without naming MaxRecipients; a key line adds to an existing key and
  // does not empty it.
  EXPECT_EQ(RegValue::Dword(255), Get(HKEY_LOCAL_MACHINE, kCorvane, "MaxRecipients"));
  EXPECT_EQ(RegValue::String("Corvane.Template"), Get(HKEY_CLASSES_ROOT, ".msg", ""));
}

struct MalformedCase {
  // Also becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* label;
  std::string body;  // after the header line and one good key with a value
  // Counted from 1 over the whole file. Five lines come before the body, so its first line is 6.
  size_t line;
  // A part of the expected message, not the whole of it.
  const char* message;
};

// RegistryTest supplies the registry and its helpers, and WithParamInterface adds only the
// parameter; deriving from TestWithParam would bring in the GoogleTest base class a second time.
class MalformedFile : public RegistryTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedFile, IsRefusedWholeWithItsLineNamed) {
  const MalformedCase& c = GetParam();
  // The file would overwrite this value before it reaches the bad line.
  Put(HKEY_CURRENT_USER, "Software\\Before", "Kept", RegValue::String("old"));
  // Everything up to the body is well formed and would change one value and add one key, so a
  // partial import could not go unnoticed.
  const std::string text =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Before]\r\n"
      "\"Kept\"=\"new\"\r\n"
      "[HKEY_CURRENT_USER\\Software\\Added]\r\n" +
      c.body;
  try {
    CurrentRegistry().ImportBytes(Utf16File(text), "bad.reg");
    FAIL() << "accepted";
  } catch (const RegistryError& e) {
    EXPECT_EQ("bad.reg", e.File());
    EXPECT_EQ(c.line, e.Line());
    EXPECT_NE(std::string::npos,
              std::string(e.what()).find("bad.reg, line " + std::to_string(c.line)))
        << e.what();
    EXPECT_NE(std::string::npos, std::string(e.what()).find(c.message)) << e.what();
  }
  // Neither the changed value nor the new key may remain, although both stand above the line in
  // error.
  EXPECT_EQ(RegValue::String("old"), Get(HKEY_CURRENT_USER, "Software\\Before", "Kept"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Added"));
}

INSTANTIATE_TEST_SUITE_P(
    RegFile, MalformedFile,
    ::testing::Values(
        MalformedCase{"UnknownRoot", "[HKEY_NOWHERE\\x]\r\n", 6,
                      "unknown root key \"HKEY_NOWHERE\""},
        MalformedCase{"UnclosedKey", "[HKEY_CURRENT_USER\\x\r\n", 6, "must end with \"]\""},
        MalformedCase{"EmptyKeyName", "[HKEY_CURRENT_USER\\a\\\\b]\r\n", 6, "empty key name"},
        MalformedCase{"DeleteRoot", "[-HKEY_CURRENT_USER]\r\n", 6, "root key cannot be deleted"},
        MalformedCase{"ValueAfterDelete", "[-HKEY_CURRENT_USER\\x]\r\n\"v\"=\"1\"\r\n", 7,
                      "must follow a key line"},
        MalformedCase{"UnclosedQuote", "\"v\"=\"open\r\n", 6, "no closing quote"},
        MalformedCase{"UnknownEscape", "\"v\"=\"C:\\x\"\r\n", 6, "unknown escape \"\\x\""},
        MalformedCase{"NoEquals", "\"v\" \"1\"\r\n", 6, "expected \"=\""},
        MalformedCase{"TextAfterQuote", "\"v\"=\"1\" x\r\n", 6, "after the closing quote"},
        MalformedCase{"DwordNotHex", "\"v\"=dword:xyz\r\n", 6, "1 to 8 hexadecimal digits"},
        MalformedCase{"DwordTooLong", "\"v\"=dword:123456789\r\n", 6, "1 to 8 hexadecimal digits"},
        MalformedCase{"BadHexByte", "\"v\"=hex:01,0g\r\n", 6, "\"0g\" is not a hexadecimal byte"},
        MalformedCase{"EmptyHexByte", "\"v\"=hex:01,,02\r\n", 6, "is not a hexadecimal byte"},
        MalformedCase{"OddUtf16", "\"v\"=hex(2):41,00,42\r\n", 6, "not UTF-16 text"},
        MalformedCase{"ContinuedPastEnd", "\"v\"=hex:01,\\\r\n", 6, "past the end of the file"},
        MalformedCase{"UnknownData", "\"v\"=qword:1\r\n", 6, "unknown value data"},
        MalformedCase{"StrayLine", "\"ok\"=\"1\"\r\nfoo=bar\r\n", 7,
                      "not a key, a value or a comment"},
        MalformedCase{"BadLineAfterContinuation", "\"v\"=hex:01,\\\r\n  02\r\n]\r\n", 8,
                      "not a key, a value or a comment"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST_F(RegistryTest, TheFirstLineMustBeAVersionLine) {
  // The cases are an empty file, an unknown version, and a correct header that comes one line too
  // late; a blank line before it is not skipped.
  for (const char* text : {"", "REGEDIT5\r\n[HKEY_CURRENT_USER\\x]\r\n",
                           "\r\nWindows Registry Editor Version 5.00\r\n"}) {
    try {
      CurrentRegistry().ImportBytes(text, "header.reg");
      // Records the failure without leaving the test, so the remaining headers are tried too.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const RegistryError& e) {
      EXPECT_EQ(1u, e.Line());
      EXPECT_NE(std::string::npos, std::string(e.what()).find("not a registry file")) << e.what();
    }
  }
}

TEST(RegFile, BrokenEncodingsNameTheirLine) {
  std::string units =
      Utf8ToUtf16Le("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\");
  // The unit D800 in little-endian order. The length has to be given because the first byte is
  // zero, which would otherwise end the string before it began. The "]" that follows is not a low
  // surrogate, so the pair stays broken.
  units += std::string("\x00\xD8", 2);  // a high surrogate with no low one after it
  units += Utf8ToUtf16Le("]\r\n");
  try {
    ParseRegFile("\xFF\xFE" + units, "u16.reg");
    FAIL() << "accepted";
  } catch (const RegistryError& e) {
    EXPECT_EQ(3u, e.Line());
  }
  try {
    // C3 opens a two-byte UTF-8 sequence, but 28 is an ordinary "(" and cannot continue it.
    // Without a byte-order mark the text is read as UTF-8, so the error speaks of that encoding.
    ParseRegFile("Windows Registry Editor Version 5.00\n\n\"\xC3\x28\"=\"1\"\n", "u8.reg");
    FAIL() << "accepted";
  } catch (const RegistryError& e) {
    EXPECT_EQ(3u, e.Line());
    EXPECT_NE(std::string::npos, std::string(e.what()).find("not valid UTF-8")) << e.what();
  }
}

TEST(RegFile, AHiveTakesOnlyKeysOfItsOwnRoot) {
  RegistryHive hive(HKEY::Root::LocalMachine);
  RegFile file = ParseRegFile(
      "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\a]\r\n\"v\"=\"1\"\r\n[HKEY_CURRENT_USER\\b]\r\n",
      "mixed.reg");
  try {
    ApplyRegFile(file, hive, "mixed.reg");
    FAIL() << "accepted";
  } catch (const RegistryError& e) {
    EXPECT_EQ(4u, e.Line());
    EXPECT_NE(std::string::npos,
              std::string(e.what()).find("does not belong in the hive HKEY_LOCAL_MACHINE"));
  }
  EXPECT_TRUE(hive.RootKey().SubKeys().empty());
  // A refused file must not mark the hive as changed, since that would cause a needless rewrite.
  EXPECT_FALSE(hive.Changed());
}

}  // namespace
}  // namespace corvane::win
