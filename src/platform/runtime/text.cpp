// VB's text rules over UTF-8 text: positions and lengths count characters,
// text compare folds case with the runtime's own case tables.
#include "platform/runtime/text.h"

#include <algorithm>
#include <cstring>

#include "platform/com/com_error.h"
#include "platform/runtime/utf8.h"

namespace corvane::runtime {

namespace {

using utf8::Characters;

[[noreturn]] void InvalidCall() {
  throw com::ComError(com::err::kInvalidProcedureCall);
}

std::string Slice(std::string_view s, const Characters& c, size_t from, size_t to) {
  const size_t count = c.codes.size();
  from = std::min(from, count);
  to = std::min(std::max(to, from), count);
  return std::string(s.substr(c.offsets[from], c.offsets[to] - c.offsets[from]));
}

std::vector<char32_t> Folded(const std::vector<char32_t>& codes, Compare compare) {
  if (compare == Compare::Binary)
    return codes;
  std::vector<char32_t> out(codes.size());
  std::transform(codes.begin(), codes.end(), out.begin(), utf8::Fold);
  return out;
}

// A text searched for, with its Knuth-Morris-Pratt table: a search reads
// each character of the text it searches once, whatever the needle holds,
// so no search is quadratic. Never empty (the callers answer an empty find
// themselves).
class Needle {
 public:
  explicit Needle(std::vector<char32_t> codes) : codes_(std::move(codes)), fail_(codes_.size(), 0) {
    size_t k = 0;
    for (size_t i = 1; i < codes_.size(); ++i) {
      while (k > 0 && codes_[i] != codes_[k])
        k = fail_[k - 1];
      if (codes_[i] == codes_[k])
        ++k;
      fail_[i] = k;
    }
  }

  size_t size() const { return codes_.size(); }

  // Takes the next character of the text; true when the needle ends with it.
  bool Step(size_t& matched, char32_t c) const {
    while (matched > 0 && codes_[matched] != c)
      matched = fail_[matched - 1];
    if (codes_[matched] == c)
      ++matched;
    return matched == codes_.size();
  }

  // Index of the first occurrence in hay at or after from, or npos.
  size_t Find(const std::vector<char32_t>& hay, size_t from) const {
    size_t matched = 0;
    for (size_t i = from; i < hay.size(); ++i) {
      if (Step(matched, hay[i]))
        return i + 1 - codes_.size();
    }
    return std::string::npos;
  }

 private:
  std::vector<char32_t> codes_;
  std::vector<size_t> fail_;
};

// Byte offset of the first occurrence of find in s at or after from, or
// npos; linear in the text searched (glibc's memmem is the two-way search).
size_t FindBytes(std::string_view s, std::string_view find, size_t from) {
  if (from > s.size())
    return std::string_view::npos;
  const void* at = memmem(s.data() + from, s.size() - from, find.data(), find.size());
  return at ? static_cast<size_t>(static_cast<const char*>(at) - s.data()) : std::string_view::npos;
}

bool IsBlank(char c) {
  return c == ' ';
}

// True when the 8 bytes at p are all ASCII.
bool AsciiWord(const char* p) {
  uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ull) == 0;
}

// The byte offset n characters after the byte offset from (or the text's end).
// Runs of ASCII are skipped eight bytes at a time: scanners call InStr with a
// moving start on long HTML bodies.
size_t Advance(std::string_view s, size_t from, int64_t n) {
  size_t i = from;
  int64_t k = 0;
  while (k < n && i < s.size()) {
    if (n - k >= 8 && s.size() - i >= 8 && AsciiWord(s.data() + i)) {
      i += 8;
      k += 8;
      continue;
    }
    size_t length = 1;
    if (static_cast<unsigned char>(s[i]) >= 0x80)
      utf8::DecodeAt(s, i, length);
    i += length;
    ++k;
  }
  return i;
}

}  // namespace

std::string LTrim(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i]))
    ++i;
  return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1]))
    --n;
  return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) {
  return LTrim(RTrim(s));
}

int64_t Len(std::string_view s) {
  int64_t n = 0;
  size_t i = 0;
  while (i < s.size()) {
    if (s.size() - i >= 8 && AsciiWord(s.data() + i)) {
      i += 8;
      n += 8;
      continue;
    }
    size_t length = 1;
    if (static_cast<unsigned char>(s[i]) >= 0x80)
      utf8::DecodeAt(s, i, length);
    i += length;
    ++n;
  }
  return n;
}

std::string Left(std::string_view s, int64_t n) {
  if (n < 0)
    InvalidCall();
  return std::string(s.substr(0, Advance(s, 0, n)));
}

std::string Right(std::string_view s, int64_t n) {
  if (n < 0)
    InvalidCall();
  const int64_t count = Len(s);
  if (n >= count)
    return std::string(s);
  return std::string(s.substr(Advance(s, 0, count - n)));
}

std::string Mid(std::string_view s, int64_t start) {
  if (start < 1)
    InvalidCall();
  return std::string(s.substr(Advance(s, 0, start - 1)));
}

std::string Mid(std::string_view s, int64_t start, int64_t length) {
  if (start < 1 || length < 0)
    InvalidCall();
  const size_t from = Advance(s, 0, start - 1);
  const size_t to = Advance(s, from, length);
  return std::string(s.substr(from, to - from));
}

int64_t InStr(std::string_view s, std::string_view find, Compare compare) {
  return InStr(1, s, find, compare);
}

int64_t InStr(int64_t start, std::string_view s, std::string_view find, Compare compare) {
  if (start < 1)
    InvalidCall();
  if (find.empty()) {
    return start <= Len(s) + 1 ? start : 0;
  }
  if (compare == Compare::Binary) {
    // Byte search, kept on character boundaries (a stray byte may make a byte
    // match fall inside a character), without decoding the whole text.
    size_t offset = Advance(s, 0, start - 1);
    if (offset >= s.size())
      return 0;
    int64_t index = start;
    size_t at = FindBytes(s, find, offset);
    while (at != std::string_view::npos) {
      // Count the characters up to the match, eight ASCII bytes at a time.
      while (offset < at) {
        if (at - offset >= 8 && AsciiWord(s.data() + offset)) {
          offset += 8;
          index += 8;
        } else {
          offset = Advance(s, offset, 1);
          ++index;
        }
      }
      if (offset == at)
        return index;
      at = FindBytes(s, find, offset);
    }
    return 0;
  }
  // Text compare: the characters from start on are folded one at a time and
  // fed to the search, which stops at the first match; nothing before start
  // is decoded.
  const size_t offset = Advance(s, 0, start - 1);
  const Needle needle(Folded(utf8::Decode(find).codes, compare));
  size_t matched = 0;
  int64_t index = start;
  for (size_t i = offset; i < s.size(); ++index) {
    size_t length = 1;
    if (needle.Step(matched, utf8::Fold(utf8::DecodeAt(s, i, length))))
      return index + 1 - static_cast<int64_t>(needle.size());
    i += length;
  }
  return 0;
}

int64_t InStrRev(std::string_view s, std::string_view find, int64_t start, Compare compare) {
  if (start == 0 || start < -1)
    InvalidCall();
  const Characters hay = utf8::Decode(s);
  const auto count = static_cast<int64_t>(hay.codes.size());
  if (start == -1)
    start = count;
  if (start > count)
    return 0;
  if (find.empty())
    return start;
  // The last occurrence ending at or before start is the first one of the
  // reversed needle in the reversed text before start.
  std::vector<char32_t> reversed(hay.codes.rend() - start, hay.codes.rend());
  reversed = Folded(reversed, compare);
  std::vector<char32_t> needleCodes = Folded(utf8::Decode(find).codes, compare);
  std::reverse(needleCodes.begin(), needleCodes.end());
  const Needle needle(std::move(needleCodes));
  const size_t at = needle.Find(reversed, 0);
  if (at == std::string::npos)
    return 0;
  return start - static_cast<int64_t>(at + needle.size()) + 1;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with, int64_t start,
                    int64_t count, Compare compare) {
  if (start < 1 || count < -1)
    InvalidCall();
  const Characters hay = utf8::Decode(s);
  const size_t total = hay.codes.size();
  const auto from = static_cast<size_t>(start - 1);
  if (from >= total)
    return {};
  if (find.empty() || count == 0)
    return Slice(s, hay, from, total);
  const auto h = Folded(hay.codes, compare);
  const Needle needle(Folded(utf8::Decode(find).codes, compare));
  std::string out;
  out.reserve(s.size());
  size_t pos = from;
  int64_t done = 0;
  while (count == -1 || done < count) {
    const size_t at = needle.Find(h, pos);
    if (at == std::string::npos)
      break;
    out += Slice(s, hay, pos, at);
    out += with;
    pos = at + needle.size();  // continue after the match: the inserted text is never rescanned
    ++done;
  }
  out += Slice(s, hay, pos, total);
  return out;
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter, int64_t count,
                               Compare compare) {
  if (count < -1)
    InvalidCall();
  std::vector<std::string> parts;
  if (s.empty() || count == 0)
    return parts;
  if (delimiter.empty() || count == 1) {
    parts.emplace_back(s);
    return parts;
  }
  const Characters hay = utf8::Decode(s);
  const auto h = Folded(hay.codes, compare);
  const Needle needle(Folded(utf8::Decode(delimiter).codes, compare));
  size_t pos = 0;
  while (count == -1 || static_cast<int64_t>(parts.size()) < count - 1) {
    const size_t at = needle.Find(h, pos);
    if (at == std::string::npos)
      break;
    parts.push_back(Slice(s, hay, pos, at));
    pos = at + needle.size();
  }
  parts.push_back(Slice(s, hay, pos, hay.codes.size()));
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0)
      out += delimiter;
    out += parts[i];
  }
  return out;
}

namespace {

// One element of a Like pattern; every element but Star matches one character.
struct LikeElement {
  enum Kind { Literal, AnyChar, Star, Digit, Set } kind = Literal;
  char32_t code = 0;
  bool negate = false;
  std::vector<std::pair<char32_t, char32_t>> ranges;

  bool Matches(char32_t c) const {
    switch (kind) {
      case Literal:
        return c == code;
      case AnyChar:
        return true;
      case Digit:
        return c >= '0' && c <= '9';
      case Set: {
        const bool in = std::any_of(ranges.begin(), ranges.end(),
                                    [c](const auto& r) { return c >= r.first && c <= r.second; });
        return in != negate;
      }
      case Star:
        return false;
    }
    return false;
  }
};

std::vector<LikeElement> ParseLike(const std::vector<char32_t>& p) {
  std::vector<LikeElement> out;
  size_t i = 0;
  while (i < p.size()) {
    const char32_t c = p[i];
    LikeElement e;
    if (c == '?') {
      e.kind = LikeElement::AnyChar;
    } else if (c == '*') {
      e.kind = LikeElement::Star;
    } else if (c == '#') {
      e.kind = LikeElement::Digit;
    } else if (c == '[') {
      size_t j = i + 1;
      e.kind = LikeElement::Set;
      if (j < p.size() && p[j] == '!') {
        e.negate = true;
        ++j;
      }
      while (j < p.size() && p[j] != ']') {
        const char32_t lo = p[j];
        if (j + 2 < p.size() && p[j + 1] == '-' && p[j + 2] != ']') {
          const char32_t hi = p[j + 2];
          if (hi < lo)
            throw com::ComError(com::err::kInvalidPatternString);
          e.ranges.emplace_back(lo, hi);
          j += 3;
        } else {
          e.ranges.emplace_back(lo, lo);
          ++j;
        }
      }
      if (j >= p.size())
        throw com::ComError(com::err::kInvalidPatternString);
      i = j + 1;
      // "[]" matches the empty string: it adds no element.
      if (!(e.ranges.empty() && !e.negate))
        out.push_back(std::move(e));
      continue;
    } else {
      e.code = c;
    }
    out.push_back(std::move(e));
    ++i;
  }
  return out;
}

}  // namespace

bool Like(std::string_view s, std::string_view pattern, Compare compare) {
  const auto text = Folded(utf8::Decode(s).codes, compare);
  const auto patternCodes = Folded(utf8::Decode(pattern).codes, compare);
  const std::vector<LikeElement> elements = ParseLike(patternCodes);
  // Greedy matching with a return to the last star, as for shell wildcards.
  size_t t = 0, e = 0;
  size_t starElement = std::string::npos, starText = 0;
  while (t < text.size()) {
    if (e < elements.size() && elements[e].kind != LikeElement::Star &&
        elements[e].Matches(text[t])) {
      ++t;
      ++e;
    } else if (e < elements.size() && elements[e].kind == LikeElement::Star) {
      starElement = e++;
      starText = t;
    } else if (starElement != std::string::npos) {
      e = starElement + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (e < elements.size() && elements[e].kind == LikeElement::Star)
    ++e;
  return e == elements.size();
}

std::string UCase(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    size_t length = 1;
    utf8::Append(out, utf8::ToUpper(utf8::DecodeAt(s, i, length)));
    i += length;
  }
  return out;
}

std::string LCase(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    size_t length = 1;
    utf8::Append(out, utf8::ToLower(utf8::DecodeAt(s, i, length)));
    i += length;
  }
  return out;
}

bool EqualsText(std::string_view a, std::string_view b) {
  return Folded(utf8::Decode(a).codes, Compare::Text) ==
         Folded(utf8::Decode(b).codes, Compare::Text);
}

std::string StrReverse(std::string_view s) {
  const Characters c = utf8::Decode(s);
  std::string out;
  out.reserve(s.size());
  for (size_t i = c.codes.size(); i > 0; --i)
    out.append(s.substr(c.offsets[i - 1], c.offsets[i] - c.offsets[i - 1]));
  return out;
}

std::string Space(int64_t n) {
  if (n < 0)
    InvalidCall();
  return std::string(static_cast<size_t>(n), ' ');
}

std::string String(int64_t n, std::string_view character) {
  if (n < 0 || character.empty())
    InvalidCall();
  const Characters c = utf8::Decode(character);
  const std::string one = Slice(character, c, 0, 1);
  std::string out;
  out.reserve(one.size() * static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i)
    out += one;
  return out;
}

std::string Chr(int32_t code) {
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    InvalidCall();
  std::string out;
  utf8::Append(out, static_cast<char32_t>(code));
  return out;
}

int32_t Asc(std::string_view s) {
  if (s.empty())
    InvalidCall();
  size_t length = 1;
  const char32_t c = utf8::DecodeAt(s, 0, length);
  return c >= utf8::kStrayBase ? static_cast<int32_t>(c - utf8::kStrayBase)
                               : static_cast<int32_t>(c);
}

}  // namespace corvane::runtime
