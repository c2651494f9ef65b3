// The merge-field marker repairs.
#include "merge/marker_repairs.h"

#include <array>
#include <string>

#include "platform/runtime/text.h"

namespace corvane::merge {

namespace {

using runtime::Compare;

// No name is contained in another, so a replacement for one never touches the marker of another.
constexpr std::array<const char*, 3> kNames = {"FullName", "FirstName", "LastName"};

// InStr from `start`, giving 0 past the end of the text instead of raising.
int64_t Find(int64_t start, const std::string& text, std::string_view find, Compare compare) {
  if (start < 1 || start > runtime::Len(text))
    return 0;
  return runtime::InStr(start, text, find, compare);
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view with) {
  return runtime::Replace(text, find, with, 1, -1, Compare::Text);
}

// The part from an opening markup through a closing markup, replaced by the
// clean marker of the first name it holds.
void CollapsePart(std::string& text, const std::string& part) {
  for (const char* name : kNames) {
    // The order of kNames decides, not the order in the text: a part holding LastName and then
    // FullName becomes "[FullName]". A part with no name stays as it is.
    if (runtime::InStr(part, name, Compare::Text) > 0)
      text = ReplaceText(text, part, std::string("[") + name + "]");
  }
}

}  // namespace

std::string MarkerAnchorFix(std::string_view text) {
  std::string out(text);
  for (const char* name : kNames)
    out = ReplaceText(out, std::string("[") + name + "</A>]", std::string("[") + name + "]</A>");
  return out;
}

std::string MarkerRtfFix(std::string_view text) {
  static constexpr std::string_view kRtfClose = "\\ul0\\cf0}}}}\\f0\\fs20";
  std::string out(text);
  for (const char* name : kNames) {
    // The control words must match as a whole, with the blank before the bracket; a run with
    // another font size is left alone.
    out = ReplaceText(out, std::string("[") + name + std::string(kRtfClose) + " ]",
                      std::string("[") + name + "]" + std::string(kRtfClose));
  }
  return out;
}

std::string MarkerSpanFix(std::string_view text) {
  static constexpr std::string_view kClose = "</span>]";
  static constexpr std::string_view kOpen = "[<span";
  std::string out(text);
  int64_t a = Find(1, out, kClose, Compare::Text);
  while (a > 0) {
    // The opening is sought from the start of the text each time. For a bracketed FullName inside
    // a span tag without attributes, b is 1, a is 16 and c is 24, so the part is 23 characters
    // long.
    const int64_t b = Find(1, out, kOpen, Compare::Binary);
    if (b != 0 && b < a) {
      const int64_t c = a + static_cast<int64_t>(kClose.size());
      CollapsePart(out, runtime::Mid(out, b, c - b));
      a = c;
    }
    a = Find(a + 1, out, kClose, Compare::Text);
  }
  return out;
}

std::string MarkerWrapFix(std::string_view text, std::string_view openMarkup,
                          std::string_view closeMarkup) {
  std::string out(text);
  if (openMarkup.empty() || closeMarkup.empty())
    return out;
  int64_t a = Find(1, out, closeMarkup, Compare::Text);
  while (a > 0) {
    const int64_t b = Find(1, out, openMarkup, Compare::Binary);
    // No closing before the first opening can have a partner, so the search jumps past that
    // opening.
    if (b >= a) {
      a = b + 1;
    } else if (b != 0) {
      const int64_t c = a + runtime::Len(closeMarkup);
      CollapsePart(out, runtime::Mid(out, b, c - b));
      a = c;
    }
    a = Find(a + 1, out, closeMarkup, Compare::Text);
  }
  return out;
}

// Reversing the text turns the search for the nearest earlier occurrence into a plain forward one.
// The text to remove is looked for as given, so one of several characters must be handed in
// reversed too; "[" reads the same both ways.
std::string MarkerTextRemove(std::string_view text, std::string_view reversedPattern,
                             std::string_view remove) {
  std::string reversed = runtime::StrReverse(text);
  if (reversedPattern.empty() || remove.empty())
    return std::string(text);
  const int64_t removeLength = runtime::Len(remove);
  int64_t a = Find(1, reversed, reversedPattern, Compare::Text);
  while (a > 0) {
    int64_t b = Find(a, reversed, remove, Compare::Text);
    if (b <= a) {
      b = a + 1;
    } else {
      // For "[FullName]" the reversed text is "]emaNlluF[": a is 1, b is 10, and cutting position
      // 10 leaves "FullName]" once turned back.
      reversed = runtime::Left(reversed, b - 1) + runtime::Mid(reversed, b + removeLength);
    }
    a = Find(b, reversed, reversedPattern, Compare::Text);
  }
  return runtime::StrReverse(reversed);
}

std::string MarkerReverseFix(std::string_view text) {
  std::string out(text);
  for (const char* name : kNames)
    out = MarkerTextRemove(out, runtime::StrReverse(std::string(name) + "]"), "[");
  return out;
}

// Must run after MarkerReverseFix: a marker still whole would come out as "FullName]]", since only
// its opening half is replaced.
std::string MarkerBracketFix(std::string_view text) {
  std::string out(text);
  for (const char* name : kNames)
    out = ReplaceText(out, std::string("[") + name, std::string(name) + "]");
  for (const char* name : kNames)
    out = ReplaceText(out, std::string("%5b") + name, std::string(name) + "]");
  return out;
}

}  // namespace corvane::merge
