// The text rules: trimming, character positions on UTF-8, InStr/InStrRev,
// Replace, Split/Join, Like and case mapping, each with its edge cases.
#include "platform/runtime/text.h"

#include <gtest/gtest.h>

#include "support/error_of.h"

namespace corvane::runtime {
namespace {

using test_support::ErrorOf;

// Only the plain space is removed. Tabs, line breaks and the no-break space stay, and they also
// protect spaces further in: in " \r\nx\n " just the outermost space on each side goes.
TEST(TextTrim, RemovesBlanksOnly) {
  struct Row {
    const char* in;
    const char* trim;
    const char* ltrim;
    const char* rtrim;
  } rows[] = {
      {"  a b  ", "a b", "a b  ", "  a b"},
      {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},
      {" \r\nx\n ", "\r\nx\n", "\r\nx\n ", " \r\nx\n"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.in);
    EXPECT_EQ(Trim(r.in), r.trim);
    EXPECT_EQ(LTrim(r.in), r.ltrim);
    EXPECT_EQ(RTrim(r.in), r.rtrim);
  }
}

TEST(TextCharacters, LenLeftMidRightCountCharactersNotBytes) {
  const std::string s = "M\u00fcller \u041f\u0451\u0442\u0440 \U0001F600!";  // Müller Пётр 😀!
  // The name takes 6 characters, the Cyrillic word 4, the two spaces, the emoji and the
  // exclamation mark one each, which makes 14. In UTF-8 the same text is 22 bytes, and the emoji
  // alone is four of them.
  EXPECT_EQ(Len(s), 14);
  EXPECT_EQ(Left(s, 2), "M\u00fc");
  EXPECT_EQ(Right(s, 2), "\U0001F600!");
  EXPECT_EQ(Mid(s, 8, 4), "\u041f\u0451\u0442\u0440");
  EXPECT_EQ(Mid(s, 13), "\U0001F600!");
  // A length beyond the text is cut back to what is there and raises no error.
  EXPECT_EQ(Left(s, 100), s);
  EXPECT_EQ(Right(s, 100), s);
  // A start behind the last character gives an empty text, however far behind it is. Only starts
  // below 1 are errors, as the table of bad arguments shows.
  EXPECT_EQ(Mid(s, 15), "");
  EXPECT_EQ(Mid(s, 100, 3), "");
  EXPECT_EQ(Mid(s, 1, 0), "");
  EXPECT_EQ(Left(s, 0), "");
  EXPECT_EQ(Len(""), 0);
}

TEST(TextCharacters, DamagedUtf8KeepsItsBytes) {
  const std::string bad =
      "a\xFF"
      "b\xC3";  // a stray byte and a cut sequence
  // A byte that belongs to no valid sequence counts as a character of its own: "a", the stray
  // byte, "b" and the cut lead byte make 4. The cutting, case mapping and reversing below must
  // hand such bytes back unchanged.
  EXPECT_EQ(Len(bad), 4);
  EXPECT_EQ(Left(bad, 2), "a\xFF");
  EXPECT_EQ(Mid(bad, 2, 2),
            "\xFF"
            "b");
  EXPECT_EQ(UCase(bad),
            "A\xFF"
            "B\xC3");
  // A byte match inside a character is no match; between stray bytes it is.
  EXPECT_EQ(InStr("\xC3\xA9", "\xA9"), 0);
  // The first two bytes form one character, the stray \xFF is the second, and the lone \xA9 is the
  // third.
  EXPECT_EQ(InStr("\xC3\xA9\xFF\xA9", "\xA9"), 3);
  // The start counts characters too. Taken as a byte offset, 2 would point into the middle of the
  // first letter.
  EXPECT_EQ(InStr(2, "\xC3\xA9x\xC3\xA9x", "x"), 2);
  EXPECT_EQ(InStr(3, "\xC3\xA9x\xC3\xA9x", "x"), 4);
  EXPECT_EQ(StrReverse(bad),
            "\xC3"
            "b\xFF"
            "a");
}

// For the counts of Replace and Split and the start of InStrRev, -1 is a valid value with a
// meaning of its own, so the rows use -2 as the first bad one. Chr refuses 0xD800 because a
// surrogate is not a character by itself.
TEST(TextCharacters, BadArgumentsRaiseInvalidProcedureCall) {
  struct Row {
    const char* what;
    // The call is stored and not run while the table is built, so its error is raised inside
    // ErrorOf, where it can be compared.
    std::function<void()> call;
  } rows[] = {
      {"Mid start 0", [] { Mid("abc", 0); }},
      {"Mid start 0 with length", [] { Mid("abc", 0, 1); }},
      {"Mid negative length", [] { Mid("abc", 1, -1); }},
      {"Left negative", [] { Left("abc", -1); }},
      {"Right negative", [] { Right("abc", -1); }},
      {"InStr start 0", [] { InStr(0, "abc", "a"); }},
      {"InStrRev start 0", [] { InStrRev("abc", "a", 0); }},
      {"InStrRev start -2", [] { InStrRev("abc", "a", -2); }},
      {"Replace start 0", [] { Replace("abc", "a", "b", 0); }},
      {"Replace count -2", [] { Replace("abc", "a", "b", 1, -2); }},
      {"Split count -2", [] { Split("a b", " ", -2); }},
      {"Space negative", [] { Space(-1); }},
      {"String empty char", [] { String(3, ""); }},
      {"Chr surrogate", [] { Chr(0xD800); }},
      {"Chr negative", [] { Chr(-1); }},
      {"Asc empty", [] { Asc(""); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(ErrorOf(r.call), com::err::kInvalidProcedureCall);
  }
}

// An empty needle is found at the start position itself, up to one place behind the text: in "abc"
// start 4 gives 4 and start 5 gives 0. The German row expects 8 because the sharp s stays one
// character when case is ignored; widened to "ss" it would push the match to 9.
TEST(TextInStr, PositionsAreOneBasedInCharacters) {
  struct Row {
    int64_t start;
    const char* s;
    const char* find;
    Compare compare;
    int64_t expected;
  } rows[] = {
      {1, "abcabc", "c", Compare::Binary, 3},
      {4, "abcabc", "c", Compare::Binary, 6},
      {7, "abcabc", "c", Compare::Binary, 0},
      {1, "abc", "C", Compare::Binary, 0},
      {1, "abc", "C", Compare::Text, 3},
      {1, "abc", "", Compare::Binary, 1},
      {3, "abc", "", Compare::Binary, 3},
      {4, "abc", "", Compare::Binary, 4},
      {5, "abc", "", Compare::Binary, 0},
      {1, "", "a", Compare::Binary, 0},
      {1, "ab", "abc", Compare::Binary, 0},
      // Non-ASCII text compare: positions count characters, case folds beyond ASCII.
      {1, "Stra\u00dfe M\u00dcLLER", "m\u00fcller", Compare::Text, 8},
      {1, "Stra\u00dfe M\u00dcLLER", "m\u00fcller", Compare::Binary, 0},
      {1, "\u0393\u03b5\u03b9\u03ac \u03a3\u039f\u03a5", "\u03c3\u03bf\u03c5", Compare::Text, 6},
      {1, "\u041f\u0420\u0418\u0412\u0415\u0422", "\u0432\u0435\u0442", Compare::Text, 4},
      {2, "\u00e9a\u00c9", "\u00e9", Compare::Text, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.s) + " / " + r.find + " from " + std::to_string(r.start));
    EXPECT_EQ(InStr(r.start, r.s, r.find, r.compare), r.expected);
  }
  // The form without a start searches from the first character.
  EXPECT_EQ(InStr("x@y.com", "@"), 2);
}

// The start limits where a match may end, not where it may begin. In "abcabc" the second "abc"
// ends at 6, so start 5 finds only the one at 1 while start 6 finds the one at 4. A start of 4 in
// "abc" lies behind the text and gives 0, and an empty needle with the default start gives the
// last position, 3.
TEST(TextInStr, InStrRevSearchesBackFromStart) {
  struct Row {
    const char* s;
    const char* find;
    int64_t start;
    Compare compare;
    int64_t expected;
  } rows[] = {
      {"a\\b\\c.txt", "\\", -1, Compare::Binary, 4},
      {"a\\b\\c.txt", "\\", 3, Compare::Binary, 2},
      {"abcabc", "abc", 5, Compare::Binary, 1},
      {"abcabc", "abc", 6, Compare::Binary, 4},
      {"abcABC", "abc", -1, Compare::Text, 4},
      {"abc", "", -1, Compare::Binary, 3},
      {"abc", "x", 2, Compare::Binary, 0},
      {"abc", "a", 4, Compare::Binary, 0},
      {"\u00fcx\u00fc", "\u00dc", -1, Compare::Text, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.s) + " / " + r.find);
    EXPECT_EQ(InStrRev(r.s, r.find, r.start, r.compare), r.expected);
  }
}

// The search goes on behind the matched text and does not look at what was inserted. Otherwise
// replacing "a" with "aa" in "banana" would find its own output again and not end. For the same
// reason "aaa" with "aa" replaced by "a" gives "aa": one match, then the leftover letter.
TEST(TextReplace, LeftToRightWithoutRescanning) {
  // A count of -1 replaces all matches, 0 none, and 2 the first two from the left. An empty search
  // text changes nothing, and a start behind the text gives an empty result.
  struct Row {
    const char* s;
    const char* find;
    const char* with;
    int64_t start;
    int64_t count;
    Compare compare;
    const char* expected;
  } rows[] = {
      {"banana", "a", "aa", 1, -1, Compare::Binary, "baanaanaa"},
      {"aaa", "aa", "a", 1, -1, Compare::Binary, "aa"},  // non-overlapping
      {"aaaa", "aa", "b", 1, -1, Compare::Binary, "bb"},
      {"abcABC", "b", "x", 1, -1, Compare::Binary, "axcABC"},
      {"abcABC", "b", "x", 1, -1, Compare::Text, "axcAxC"},
      {"a-b-c-d", "-", "+", 1, 2, Compare::Binary, "a+b+c-d"},
      {"a-b-c-d", "-", "+", 1, 0, Compare::Binary, "a-b-c-d"},
      // The result begins at start, as VB's does.
      {"a-b-c-d", "-", "+", 3, -1, Compare::Binary, "b+c+d"},
      {"abc", "b", "x", 4, -1, Compare::Binary, ""},
      {"abc", "", "x", 1, -1, Compare::Binary, "abc"},
      {"abc", "b", "", 1, -1, Compare::Binary, "ac"},
      {"", "a", "b", 1, -1, Compare::Binary, ""},
      {"[FirstName] [firstname]", "[FIRSTNAME]", "[FirstName]x", 1, -1, Compare::Text,
       "[FirstName]x [FirstName]x"},
      {"Gr\u00fc\u00dfe GR\u00dc\u00dfE", "gr\u00fc\u00dfe", "Hi", 1, -1, Compare::Text, "Hi Hi"},
      {"\u00e4\u00e4\u00e4", "\u00e4", "ae", 2, -1, Compare::Binary, "aeae"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.s) + " / " + r.find + " -> " + r.with);
    EXPECT_EQ(Replace(r.s, r.find, r.with, r.start, r.count, r.compare), r.expected);
  }
}

// An empty text gives no parts at all, not one empty part, so callers cannot rely on a first
// element. Otherwise empty parts are kept, also at the ends: "," gives two. An empty delimiter
// gives the whole text as one part.
TEST(TextSplit, VbEdgeCases) {
  using V = std::vector<std::string>;
  // The count limits the number of parts, and the last one keeps the rest unsplit: "a,b,c" with 2
  // gives "a" and "b,c". A count of 0 gives no parts.
  struct Row {
    const char* s;
    const char* delimiter;
    int64_t count;
    Compare compare;
    V expected;
  } rows[] = {
      {"", " ", -1, Compare::Binary, V{}},
      {"", ",", -1, Compare::Binary, V{}},
      {"a", ",", -1, Compare::Binary, V{"a"}},
      {"a,b,", ",", -1, Compare::Binary, V{"a", "b", ""}},
      {",a", ",", -1, Compare::Binary, V{"", "a"}},
      {",", ",", -1, Compare::Binary, V{"", ""}},
      {"a,,b", ",", -1, Compare::Binary, V{"a", "", "b"}},
      {"a b", "", -1, Compare::Binary, V{"a b"}},
      {"a,b,c", ",", 2, Compare::Binary, V{"a", "b,c"}},
      {"a,b,c", ",", 1, Compare::Binary, V{"a,b,c"}},
      {"a,b,c", ",", 0, Compare::Binary, V{}},
      {"aXbxc", "x", -1, Compare::Binary, V{"aXb", "c"}},
      {"aXbxc", "x", -1, Compare::Text, V{"a", "b", "c"}},
      {"Send 5 e-mail(s) every 10 minute(s)", " ", -1, Compare::Binary,
       V{"Send", "5", "e-mail(s)", "every", "10", "minute(s)"}},
      {"a\r\nb\r\n", "\r\n", -1, Compare::Binary, V{"a", "b", ""}},
      {"\u00fc;\u00f6", ";", -1, Compare::Binary, V{"\u00fc", "\u00f6"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("[") + r.s + "] by [" + r.delimiter + "]");
    EXPECT_EQ(Split(r.s, r.delimiter, r.count, r.compare), r.expected);
  }
}

TEST(TextSplit, JoinIsItsInverse) {
  EXPECT_EQ(Join({}, ","), "");
  EXPECT_EQ(Join({"a"}, ","), "a");
  EXPECT_EQ(Join({"a", "", "b"}, ", "), "a, , b");
  // Without a delimiter the parts are joined with a single space.
  EXPECT_EQ(Join({"a", "b"}), "a b");
  for (const char* s : {"a,b,", ",", "x", "a,,b"}) {
    SCOPED_TRACE(s);
    // This holds because Split keeps empty parts at the ends. "a,b," splits into "a", "b" and an
    // empty text, and that last part is what brings the final comma back.
    EXPECT_EQ(Join(Split(s, ","), ","), s);
  }
}

// A pattern must cover the whole text. The question mark takes exactly one character, the star any
// run including none, the number sign one digit, and brackets one character from a set, or outside
// it after an exclamation mark.
TEST(TextLike, PatternClasses) {
  // Inside brackets the star and question mark stand for themselves, and so does a hyphen at
  // either edge. An empty pair matches no character at all, so "a[]b" fits "ab". In the address
  // pattern each [!.] demands a character other than a dot: "john@.com" fails right after the at
  // sign, and "john@example." fails because nothing follows its dot.
  struct Row {
    const char* s;
    const char* pattern;
    Compare compare;
    bool expected;
  } rows[] = {
      {"abc", "abc", Compare::Binary, true},
      {"abc", "ABC", Compare::Binary, false},
      {"abc", "ABC", Compare::Text, true},
      {"abc", "a?c", Compare::Binary, true},
      {"ac", "a?c", Compare::Binary, false},
      {"a", "*", Compare::Binary, true},
      {"", "*", Compare::Binary, true},
      {"", "?", Compare::Binary, false},
      {"abc", "a*", Compare::Binary, true},
      {"abc", "*c", Compare::Binary, true},
      {"abc", "*b*", Compare::Binary, true},
      {"abc", "*d*", Compare::Binary, false},
      {"a1", "a#", Compare::Binary, true},
      {"ab", "a#", Compare::Binary, false},
      {"b", "[a-c]", Compare::Binary, true},
      {"d", "[a-c]", Compare::Binary, false},
      {"B", "[a-c]", Compare::Binary, false},
      {"B", "[a-c]", Compare::Text, true},
      {"d", "[!a-c]", Compare::Binary, true},
      {"b", "[!a-c]", Compare::Binary, false},
      {"-", "[a-]", Compare::Binary, true},
      {"-", "[-a]", Compare::Binary, true},
      {"*", "[*]", Compare::Binary, true},
      {"x", "[*]", Compare::Binary, false},
      {"a?", "a[?]", Compare::Binary, true},
      {"ab", "a[]b", Compare::Binary, true},
      {"!", "!", Compare::Binary, true},
      {"\u00fc", "?", Compare::Binary, true},
      {"\u00dc", "[\u00e4\u00f6\u00fc]", Compare::Text, true},
      // The address test of the merge: "?*@[!.]*.[!.]*" and not "*@*@*".
      {"john@example.com", "?*@[!.]*.[!.]*", Compare::Binary, true},
      {"@example.com", "?*@[!.]*.[!.]*", Compare::Binary, false},
      {"john@.com", "?*@[!.]*.[!.]*", Compare::Binary, false},
      {"john@example", "?*@[!.]*.[!.]*", Compare::Binary, false},
      {"john@example.", "?*@[!.]*.[!.]*", Compare::Binary, false},
      {"a@b@c.com", "*@*@*", Compare::Binary, true},
      {"a@c.com", "*@*@*", Compare::Binary, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.s) + " Like " + r.pattern);
    EXPECT_EQ(Like(r.s, r.pattern, r.compare), r.expected);
  }
}

TEST(TextLike, UnclosedBracketIsAnInvalidPattern) {
  EXPECT_EQ(ErrorOf([] { Like("a", "[a"); }), 93);
  // A range that runs backwards gives the same error as a missing bracket, rather than a set that
  // matches nothing.
  EXPECT_EQ(ErrorOf([] { Like("a", "[z-a]"); }), 93);
}

// Each row is mapped in both directions, so it may hold only characters whose upper and lower
// forms lead back to each other.
TEST(TextCase, UpperAndLowerBeyondAscii) {
  struct Row {
    const char* lower;
    const char* upper;
  } rows[] = {
      {"abc xyz 123", "ABC XYZ 123"},
      {"m\u00fcller \u00e0\u00e9\u00ee\u00f5\u00f8\u00fe",
       "M\u00dcLLER \u00c0\u00c9\u00ce\u00d5\u00d8\u00de"},
      {"\u0142\u00f3d\u017a", "\u0141\u00d3D\u0179"},                          // Łódź
      {"\u03b1\u03b2\u03b3 \u03ac\u03ce", "\u0391\u0392\u0393 \u0386\u038f"},  // Greek
      {"\u043f\u0451\u0442\u0440", "\u041f\u0401\u0422\u0420"},                // Cyrillic
      {"\u0151\u0171", "\u0150\u0170"},                                        // Hungarian
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lower);
    EXPECT_EQ(UCase(r.lower), r.upper);
    EXPECT_EQ(LCase(r.upper), r.lower);
    EXPECT_TRUE(EqualsText(r.lower, r.upper));
  }
  // Characters without a single-character case partner stay as they are.
  EXPECT_EQ(UCase("\u00df\u00f7"), "\u00df\u00f7");
  // The capital of this letter is far from it in the code table. The fixed distance of 32 that
  // fits its neighbours would turn 0xFF into 0xDF, the sharp s.
  EXPECT_EQ(UCase("\u00ff"), "\u0178");
  EXPECT_FALSE(EqualsText("abc", "abd"));
  // A text that is only the beginning of the other is not equal to it, so the lengths count as
  // well as the shared characters.
  EXPECT_FALSE(EqualsText("abc", "ab"));
}

TEST(TextMisc, ReverseSpaceStringChrAsc) {
  EXPECT_EQ(StrReverse("ab\u00fc"), "\u00fcba");
  EXPECT_EQ(StrReverse(""), "");
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(Space(0), "");
  // Only the first character of the argument is repeated, and it is taken as a whole character
  // although it has two bytes in UTF-8.
  EXPECT_EQ(String(3, "\u00e4bc"), "\u00e4\u00e4\u00e4");
  EXPECT_EQ(Chr(10), "\n");
  // Chr and Asc work with Unicode code points and not with bytes, so the euro sign is the single
  // number 0x20AC in both directions. Asc looks at the first character and ignores the rest.
  EXPECT_EQ(Chr(0x20AC), "\u20ac");
  EXPECT_EQ(Asc("\u20acx"), 0x20AC);
  EXPECT_EQ(Asc("A"), 65);
  EXPECT_EQ(std::string(vbCrLf), "\r\n");
}

}  // namespace
}  // namespace corvane::runtime
