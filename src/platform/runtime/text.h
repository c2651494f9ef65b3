// VB's text rules, stated once: the add-in's procedures depend on them
// exactly (1-based positions, blanks-only trimming, replacement that never
// rescans inserted text). Text is UTF-8; positions and lengths count
// characters (code points), not bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::runtime {

enum class Compare { Binary, Text };  // vbBinaryCompare, vbTextCompare

// Trim, LTrim, RTrim: remove blanks (character 32) only, never tabs or line breaks.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

int64_t Len(std::string_view s);
std::string Left(std::string_view s, int64_t n);
std::string Right(std::string_view s, int64_t n);
// Mid(s, start [, length]): start is 1-based; error 5 for start < 1 or length < 0.
std::string Mid(std::string_view s, int64_t start);
std::string Mid(std::string_view s, int64_t start, int64_t length);

// InStr([start,] s, find [, compare]): 1-based position or 0. An empty find
// gives start (when start <= Len(s) + 1). Error 5 for start < 1. The search
// reads the text from start on and stops at the first match; the part
// before start is only stepped over (eight ASCII bytes at a time) to find
// where start lies. InStr, InStrRev, Replace and Split are linear in the
// text they read, whatever the text searched for.
int64_t InStr(std::string_view s, std::string_view find, Compare compare = Compare::Binary);
int64_t InStr(int64_t start, std::string_view s, std::string_view find,
              Compare compare = Compare::Binary);
int64_t InStrRev(std::string_view s, std::string_view find, int64_t start = -1,
                 Compare compare = Compare::Binary);

// Replace(s, find, with [, start [, count [, compare]]]): left to right,
// non-overlapping, inserted text never rescanned; count -1 = all. As VB
// does, the result begins at start.
std::string Replace(std::string_view s, std::string_view find, std::string_view with,
                    int64_t start = 1, int64_t count = -1, Compare compare = Compare::Binary);

// Split: "" gives an empty array; a trailing delimiter gives a trailing empty
// piece; an empty delimiter gives the whole text as one piece; count -1 = all.
std::vector<std::string> Split(std::string_view s, std::string_view delimiter = " ",
                               int64_t count = -1, Compare compare = Compare::Binary);
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter = " ");

// Like with ?, *, #, [list], [!list] and ranges [a-z]; binary compare
// (case-sensitive) unless Compare::Text. "[]" matches the empty string; a '-'
// first or last in a list is itself; an unclosed '[' or a descending range
// raises 93 "Invalid pattern string".
bool Like(std::string_view s, std::string_view pattern, Compare compare = Compare::Binary);

// Case mapping beyond ASCII (the Latin, Greek and Cyrillic letters at least).
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// Case-insensitive equality with the same folding as Compare::Text.
bool EqualsText(std::string_view a, std::string_view b);

std::string StrReverse(std::string_view s);
std::string Space(int64_t n);
std::string String(int64_t n, std::string_view character);
// Chr and Asc over Unicode code points (Chr(10) = "\n"; AscW of the first character).
std::string Chr(int32_t code);
int32_t Asc(std::string_view s);

inline constexpr std::string_view vbCrLf = "\r\n";
inline constexpr std::string_view vbCr = "\r";
inline constexpr std::string_view vbLf = "\n";
inline constexpr std::string_view vbTab = "\t";

}  // namespace corvane::runtime
