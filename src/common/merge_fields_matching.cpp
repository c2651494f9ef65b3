// Marker matching without regard to case, over UTF-8 text.
#include "common/merge_fields_matching.h"

#include <algorithm>

#include "platform/runtime/utf8.h"

namespace corvane::common::matching {

namespace {

// Compares text with marker literals and field names one folded code point at a time, while
// positions stay byte offsets into the original UTF-8. The MarkerMatcher constructor folds the
// name once and lists the opening and closing forms; Match tries those forms in order, and for
// each one MatchName carries candidate ends through the name. MatchName leaves its ends in at_ for
// Match to read back, so one matcher can't serve two matches at the same time.
constexpr std::string_view kCrLf = "\r\n";

// The folded code point at byte offset i, and its byte length.
char32_t FoldedAt(std::string_view s, size_t i, size_t& length) {
  length = 1;
  const auto byte = static_cast<unsigned char>(s[i]);
  // ASCII folds to upper case without decoding, so a literal given to MatchLiteral must be upper
  // case too: U"%5B" matches "%5b" in the text.
  if (byte < 0x80)
    return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
  return runtime::utf8::Fold(runtime::utf8::DecodeAt(s, i, length));
}

bool CrLfAt(std::string_view s, size_t i) {
  return s.size() >= i + 2 && s[i] == '\r' && s[i + 1] == '\n';
}

}  // namespace

std::u32string FoldedCodes(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    size_t length = 1;
    out.push_back(FoldedAt(s, i, length));
    i += length;
  }
  return out;
}

std::u32string BlankReadKey(std::string_view inner) {
  std::u32string out;
  out.reserve(inner.size());
  size_t i = 0;
  while (i < inner.size()) {
    // Taken as one unit: read apart, the blank and the line break would give two blanks, and "A
    // \r\nB" would not equal the key of "A B".
    if (inner[i] == ' ' && CrLfAt(inner, i + 1)) {
      out.push_back(U' ');
      i += 3;
      continue;
    }
    if (CrLfAt(inner, i)) {
      out.push_back(U' ');
      i += 2;
      continue;
    }
    size_t length = 1;
    out.push_back(FoldedAt(inner, i, length));
    i += length;
  }
  return out;
}

// An empty literal matches at i itself, which is how the NameAndBracket form goes straight to the
// name.
std::optional<size_t> MatchLiteral(std::string_view s, size_t i, const std::u32string& literal) {
  for (char32_t want : literal) {
    if (i >= s.size())
      return std::nullopt;
    size_t length = 0;
    if (FoldedAt(s, i, length) != want)
      return std::nullopt;
    i += length;
  }
  return i;
}

MarkerMatcher::MarkerMatcher(std::string_view fieldName, FormSet forms)
    : name_(FoldedCodes(fieldName)), lineBreaks_(forms != FormSet::NameAndBracket) {
  if (name_.empty())
    return;  // an empty name is no field: nothing can start a marker
  if (forms == FormSet::NameAndBracket) {
    forms_.push_back({U"", U"]", false});
    // The first character of the name in either case; any character beyond
    // ASCII may fold onto it.
    for (unsigned b = 0; b < 0x80; ++b)
      starts_[b] = runtime::utf8::Fold(b) == name_.front();
    for (unsigned b = name_.front() < 0x80 ? 0xC0 : 0x80; b < 256; ++b)
      starts_[b] = true;
    return;
  }
  forms_.push_back({U"[", U"]", true});
  forms_.push_back({U"%5B", U"%5D", false});
  if (forms == FormSet::ReplacerWithSpelling) {
    forms_.push_back({FoldedCodes("[<span class=SpellE>"), FoldedCodes("</span>]"), false});
    forms_.push_back({FoldedCodes("[<span \r\nclass=SpellE>"), FoldedCodes("</span>]"), false});
  }
  starts_[static_cast<unsigned char>('[')] = true;
  starts_[static_cast<unsigned char>('%')] = true;
}

std::optional<size_t> MarkerMatcher::Match(std::string_view s, size_t i) {
  for (const Form& form : forms_) {
    const std::optional<size_t> afterOpen = MatchLiteral(s, i, form.open);
    if (!afterOpen || !MatchName(s, *afterOpen, form.breakAfterBlank))
      continue;
    // The ends are in ascending order, so going backwards tries the longest spelling first.
    for (auto end = at_.rbegin(); end != at_.rend(); ++end) {
      if (const std::optional<size_t> afterClose = MatchLiteral(s, end->at, form.close))
        return afterClose;
    }
  }
  return std::nullopt;
}

// Fills at_ with the ends of the name's accepted spellings from byte offset
// i, in ascending order; false when there is none.
bool MarkerMatcher::MatchName(std::string_view s, size_t i, bool breakAfterBlank) {
  at_.assign(1, Cursor{i, 0, false});
  for (char32_t want : name_) {
    next_.clear();
    for (const Cursor& c : at_) {
      if (want == U' ' && lineBreaks_) {
        const bool blank = c.at < s.size() && s[c.at] == ' ';
        // The rules only ask whether kept is at most 1, so stopping at 2 lets cursors that differ
        // no further become duplicates.
        const auto kept = static_cast<uint8_t>(std::min(c.kept + 1, 2));
        if (blank)
          next_.push_back({c.at + 1, kept, c.broke});
        // A line break leaves kept unchanged. For "A B C D", the text "A B C\r\nD" fails because
        // kept is 2 at the third blank, while three line breaks pass.
        if (c.kept <= 1 && CrLfAt(s, c.at))
          next_.push_back({c.at + 2, c.kept, c.broke});
        if (breakAfterBlank && !c.broke && c.kept <= 1 && blank && CrLfAt(s, c.at + 1))
          next_.push_back({c.at + 3, kept, true});
        continue;
      }
      if (c.at >= s.size())
        continue;
      size_t length = 0;
      if (FoldedAt(s, c.at, length) == want)
        next_.push_back({c.at + length, c.kept, c.broke});
    }
    if (next_.empty())
      return false;
    if (next_.size() > 1) {
      // Sorting brings duplicates together for unique and gives the ascending order Match relies
      // on.
      std::sort(next_.begin(), next_.end());
      next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
    }
    at_.swap(next_);
  }
  return true;
}

}  // namespace corvane::common::matching
