// The text searches (InStr from every start, InStrRev, Replace, Split)
// checked against a plain character-by-character search on texts chosen to
// trip a linear search: needles that overlap themselves, near misses, case
// differences beyond ASCII and damaged UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/text.h"
#include "platform/runtime/utf8.h"

namespace corvane::runtime {
namespace {

// Turns a text into one code per character, so that an index into the result is a character
// position and not a byte offset. For a text comparison each code is folded in place, which keeps
// the length and therefore the positions. Both the text and the needle must go through here with
// the same compare mode.
std::vector<char32_t> Codes(std::string_view s, Compare compare) {
  std::vector<char32_t> codes = utf8::Decode(s).codes;
  if (compare == Compare::Text) {
    for (char32_t& c : codes)
      c = utf8::Fold(c);
  }
  return codes;
}

bool EqualAt(const std::vector<char32_t>& hay, const std::vector<char32_t>& needle, size_t i) {
  // Near the end of the text the needle no longer fits, and without this check the loop would read
  // past the last code. An empty needle passes and matches.
  if (i + needle.size() > hay.size())
    return false;
  for (size_t k = 0; k < needle.size(); ++k) {
    if (hay[i + k] != needle[k])
      return false;
  }
  return true;
}

// The plain forms of the searches: try every position.
int64_t PlainInStr(int64_t start, std::string_view s, std::string_view find, Compare compare) {
  const auto hay = Codes(s, compare);
  const auto needle = Codes(find, compare);
  // Positions count from 1 and indexes from 0. A start beyond the text skips the loop and gives 0,
  // the answer for not found; start itself must be at least 1.
  for (size_t i = static_cast<size_t>(start - 1); i < hay.size(); ++i) {
    if (EqualAt(hay, needle, i))
      return static_cast<int64_t>(i) + 1;
  }
  return 0;
}

int64_t PlainInStrRev(std::string_view s, std::string_view find, int64_t start, Compare compare) {
  const auto hay = Codes(s, compare);
  const auto needle = Codes(find, compare);
  if (start == -1)
    start = static_cast<int64_t>(hay.size());
  // A match has to end at or before start, so the first place tried is start minus the needle's
  // length. With "abcabc", "abc" and start 5 that is index 2, and the search walks down to index 0
  // and returns 1. The index is signed so that it can drop below zero and end the loop.
  for (int64_t p = start - static_cast<int64_t>(needle.size()); p >= 0; --p) {
    if (EqualAt(hay, needle, static_cast<size_t>(p)))
      return p + 1;
  }
  return 0;
}

// The number of non-overlapping occurrences from the left.
size_t PlainCount(std::string_view s, std::string_view find, Compare compare) {
  const auto hay = Codes(s, compare);
  const auto needle = Codes(find, compare);
  size_t n = 0;
  for (size_t i = 0; i < hay.size();) {
    if (EqualAt(hay, needle, i)) {
      ++n;
      // Skipping the whole needle keeps the matches from overlapping. The needle must not be
      // empty, or the loop would stand still here.
      i += needle.size();
    } else {
      ++i;
    }
  }
  return n;
}

struct SearchCase {
  const char* what;
  std::string hay;
  std::string find;
};

std::vector<SearchCase> Cases() {
  // In the long run of one letter the first match is at position 161, after 160 failed attempts
  // that each agree on 40 letters. The damaged text is written as two literals because a "b" right
  // after \xA9 would be read as part of the hex escape.
  return {
      {"self-overlapping needle", "aabaabaabaaab aabaaab", "aabaaab"},
      {"periodic needle", "abababababababc abababc", "ababc"},
      {"long run of one letter", std::string(200, 'a') + "b" + std::string(50, 'a'),
       std::string(40, 'a') + "b"},
      {"near misses at every place", "xyxyxyxyxz xyxz", "xyxz"},
      {"case beyond ASCII", "\u00fc\u00dc\u00fcx \u00dc\u00fc\u00dcX \u00fc\u00fcx",
       "\u00fc\u00fcx"},
      {"Greek and Cyrillic", "\u03a3\u03c3\u03c3 \u0416\u0436\u0416 \u03c3\u03a3", "\u03c3\u03a3"},
      {"damaged UTF-8",
       "a\xC3\xA9\xFF\xA9"
       "b\xC3\xA9\xA9 \xA9\xA9",
       "\xA9"},
      {"needle longer than the text", "abc", "abcd"},
      {"line breaks", "[A \r\nB \r\nC] [A\r\nB\r\nC]", "\r\nB"},
  };
}

TEST(TextSearch, InStrFromEveryStartFindsWhatTryingEveryPlaceFinds) {
  for (const SearchCase& c : Cases()) {
    for (Compare compare : {Compare::Binary, Compare::Text}) {
      SCOPED_TRACE(std::string(c.what) + (compare == Compare::Text ? " (text)" : " (binary)"));
      const int64_t length = Len(c.hay);
      // The last two starts lie just behind the text and one further on, where both searches must
      // return 0.
      for (int64_t start = 1; start <= length + 2; ++start) {
        SCOPED_TRACE(start);
        EXPECT_EQ(PlainInStr(start, c.hay, c.find, compare), InStr(start, c.hay, c.find, compare));
      }
    }
  }
}

TEST(TextSearch, InStrRevFromEveryStartFindsWhatTryingEveryPlaceFinds) {
  for (const SearchCase& c : Cases()) {
    for (Compare compare : {Compare::Binary, Compare::Text}) {
      SCOPED_TRACE(std::string(c.what) + (compare == Compare::Text ? " (text)" : " (binary)"));
      const int64_t length = Len(c.hay);
      // The start -1 means the end of the text, and 0 is skipped because InStrRev rejects it. The
      // loop stops at the length because beyond it the two differ: InStrRev returns 0 there, while
      // the plain search would still find matches.
      for (int64_t start = -1; start <= length; ++start) {
        if (start == 0)
          continue;
        SCOPED_TRACE(start);
        EXPECT_EQ(PlainInStrRev(c.hay, c.find, start, compare),
                  InStrRev(c.hay, c.find, start, compare));
      }
    }
  }
}

TEST(TextSearch, ReplaceAndSplitFindEveryOccurrenceFromTheLeft) {
  for (const SearchCase& c : Cases()) {
    for (Compare compare : {Compare::Binary, Compare::Text}) {
      SCOPED_TRACE(std::string(c.what) + (compare == Compare::Text ? " (text)" : " (binary)"));
      const size_t n = PlainCount(c.hay, c.find, compare);
      // The replacement is a byte that occurs in none of the texts or needles, so counting it in
      // the result counts the replacements.
      const std::string replaced = Replace(c.hay, c.find, "\x01", 1, -1, compare);
      EXPECT_EQ(n, static_cast<size_t>(std::count(replaced.begin(), replaced.end(), '\x01')));
      // Each replacement shortens the text by the needle's length less one. In the first case 21
      // characters with two matches of 7 leave 21 - 2 * 6 = 9.
      EXPECT_EQ(Len(c.hay) - static_cast<int64_t>(n) * (Len(c.find) - 1), Len(replaced));
      const std::vector<std::string> parts = Split(c.hay, c.find, -1, compare);
      EXPECT_EQ(n + 1, parts.size());
      // A text comparison may split at a delimiter in another case, and Join would put back the
      // spelling of the needle, so only the binary split has to restore the text.
      if (compare == Compare::Binary) {
        EXPECT_EQ(c.hay, Join(parts, c.find));
      }
    }
  }
}

}  // namespace
}  // namespace corvane::runtime
