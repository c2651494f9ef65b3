// Display-name parsing.
#include "merge/display_name_parsing.h"

#include <string>

#include "platform/runtime/text.h"

namespace corvane::merge {

namespace {

// InStrRev that searches up to `start` and gives 0 for a start before the text.
int64_t FindBackFrom(const std::string& text, std::string_view find, int64_t start) {
  if (start < 1)
    return 0;
  return runtime::InStrRev(text, find, start);
}

}  // namespace

std::string DisplayNameBracketStrip(std::string_view name) {
  std::string out(name);
  if (out.empty())
    return "";
  if (runtime::Right(out, 1) == ")") {
    const int64_t k = runtime::InStrRev(out, "(");
    // Everything from the "(" goes; the blanks before it go with the trim.
    // (Cutting one character more would take the name's last letter when no
    // blank stands before the bracket.)
    out = k > 0 ? runtime::Left(out, k - 1) : runtime::Left(out, runtime::Len(out) - 1);
  }
  return runtime::Trim(out);
}

std::string DisplayNameAddressStrip(std::string_view name) {
  std::string out(name);
  const int64_t close = runtime::InStrRev(out, ")");
  if (close > 0) {
    const int64_t at = FindBackFrom(out, "@", close - 1);
    if (at > 0) {
      const int64_t open = FindBackFrom(out, "(", at - 1);
      if (open > 0) {
        out = runtime::RTrim(runtime::Left(out, open - 1)) + " " +
              runtime::LTrim(runtime::Mid(out, close + 1));
      }
    }
  }
  static constexpr std::string_view kEmailWord = "(E-MAIL)";
  const int64_t word = runtime::InStrRev(runtime::UCase(out), kEmailWord);
  if (word > 0) {
    // As with a bracketed note, only the bracketed word goes; the blank in
    // front of it goes with the trim.
    out = runtime::Trim(runtime::RTrim(runtime::Left(out, word - 1)) + " " +
                        runtime::LTrim(runtime::Mid(out, word + runtime::Len(kEmailWord))));
  }
  return runtime::Trim(out);
}

std::string FirstNameFromDisplayName(std::string_view name) {
  const std::string text(name);
  if (const int64_t comma = runtime::InStr(text, ","); comma > 0)
    return runtime::Trim(runtime::Mid(text, comma + 1));
  if (const int64_t blank = runtime::InStr(text, " "); blank > 0)
    return runtime::Trim(runtime::Left(text, blank - 1));
  return runtime::Trim(text);
}

std::string LastNameFromDisplayName(std::string_view name) {
  const std::string text(name);
  if (const int64_t comma = runtime::InStr(text, ","); comma > 0)
    return runtime::Trim(runtime::Left(text, comma - 1));
  if (const int64_t blank = runtime::InStrRev(text, " "); blank > 0)
    return runtime::Trim(runtime::Mid(text, blank + 1));
  return "";
}

}  // namespace corvane::merge
