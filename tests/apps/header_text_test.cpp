// Header values of .eml files as the listings show them: encoded words
// decoded, control characters escaped.
#include "header_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvane::outlooksim {
namespace {

// Checks how mail headers are turned into readable text, from single strings up to whole files.
// Decoding and escaping are compared string by string. The last test writes a message to a
// temporary folder, runs the listing on it and on a path that does not exist, then compares the
// status and both streams.
TEST(HeaderText, EncodedWordsAreDecoded) {
  struct Case {
    const char* what;
    const char* value;
    const char* shown;
  };
  // A word that cannot be decoded must come back byte for byte. In a Q word "_" stands for a
  // blank, so the space in "Chloé Durand" comes from "_Durand", not from the dropped blank between
  // the words.
  const Case cases[] = {
      {"plain text", "Dear Erin, our winter offer", "Dear Erin, our winter offer"},
      {"a B word",
       "=?UTF-8?B?RGVhciBDaGxvw6ksIG91ciB3aW50ZXIgb2ZmZXI=?=", "Dear Chloé, our winter offer"},
      {"a Q word", "=?utf-8?q?Dear_Chlo=C3=A9?=", "Dear Chloé"},
      {"a name and its address", "=?UTF-8?B?Q2hsb8OpIER1cmFuZA==?= <chloe.durand@example.fr>",
       "Chloé Durand <chloe.durand@example.fr>"},
      {"the blank between two words goes",
       "=?UTF-8?Q?Chlo=C3=A9?= =?UTF-8?Q?_Durand?=", "Chloé Durand"},
      {"the blanks beside plain text stay", "Hi =?UTF-8?Q?Chlo=C3=A9?= and you",
       "Hi Chloé and you"},
      {"ISO-8859-1", "=?ISO-8859-1?Q?Chlo=E9?=", "Chloé"},
      {"an unknown charset stays", "=?x-unknown?Q?abc?=", "=?x-unknown?Q?abc?="},
      {"a broken B word stays", "=?UTF-8?B?***?=", "=?UTF-8?B?***?="},
      {"a broken Q word stays", "=?UTF-8?Q?a=Z?=", "=?UTF-8?Q?a=Z?="},
      {"an unknown encoding stays", "=?UTF-8?X?abc?=", "=?UTF-8?X?abc?="},
      {"no end", "=?UTF-8?Q?abc", "=?UTF-8?Q?abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeHeaderValue(c.value), c.shown);
  }
}

TEST(HeaderText, ControlCharactersAreShownEscaped) {
  EXPECT_EQ(EscapeControls("Line one\r\nBcc: all@example.com"),
            "Line one\\r\\nBcc: all@example.com");
  // The literal is split because \x takes every hex digit that follows, so "\x01c" would be one
  // escape. The length 6 counts a, tab, b, 0x01, c and 0x7f.
  EXPECT_EQ(EscapeControls(std::string("a\tb\x01"
                                       "c\x7f",
                                       6)),
            "a\\tb\\x01c\\x7f");
  // In UTF-8 é is the bytes C3 A9, negative where char is signed, so a bare "less than 0x20" test
  // would wrongly escape them.
  EXPECT_EQ(EscapeControls("Chloé"), "Chloé");
}

// The headers command: each file's name, its header lines unfolded and
// decoded; a file that cannot be read is named with the system's reason and
// the others are still listed.
TEST(HeaderText, TheHeadersCommandListsEachFile) {
  const auto dir = std::filesystem::temp_directory_path() / "corvane-header-text-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // PrintHeaders reads it.
  std::ofstream(dir / "a.eml", std::ios::binary)
      << "Message-ID: <1@x>\r\nFrom: Ann Lee <ann@example.com>\r\n"
         "To: =?UTF-8?B?Q2hsb8OpIER1cmFuZA==?= <chloe@example.fr>,\r\n"
         " Bob <bob@example.com>\r\nSubject: =?UTF-8?Q?Dear_Chlo=C3=A9?=\r\n"
         "X-Other: hidden\r\n\r\nSubject: not a header\r\n";
  std::ostringstream out, err;
  const int status =
      PrintHeaders({(dir / "a.eml").string(), (dir / "none.eml").string()}, out, err);
  EXPECT_EQ(status, 1);
  // Message-ID, X-Other and the Subject line after the blank line, which is body text, must not
  // appear.
  EXPECT_EQ(out.str(),
            "-- a.eml\nFrom: Ann Lee <ann@example.com>\n"
            "To: Chloé Durand <chloe@example.fr>, Bob <bob@example.com>\n"
            "Subject: Dear Chloé\n");
  EXPECT_EQ(err.str(), "outlook-sim: " + (dir / "none.eml").string() +
                           ": cannot read the file: No such file or directory\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace corvane::outlooksim
