// Matching merge-field markers in a text without regard to case: the folded
// code points of a text, a literal matched at a byte offset, and the
// matcher of one field's written forms. Shared by the replacer, its
// compiled template and the spelling-span stripper.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::common::matching {

// The folded code points of a text, for comparisons without regard to case.
std::u32string FoldedCodes(std::string_view s);

// The byte offset after `literal` (folded) matched at byte offset i of s,
// or nullopt.
std::optional<size_t> MatchLiteral(std::string_view s, size_t i, const std::u32string& literal);

// The folded code points of a marker's inner text with each line-break
// spelling of a blank (a line break, or a blank followed by one) read as a
// blank: for a name without line breaks and without two blanks in a row,
// every accepted spelling gives the folded name.
std::u32string BlankReadKey(std::string_view inner);

// Which written forms of a field's marker count.
enum class FormSet {
  // The replacer's forms: "[N]", "%5bN%5d" (either case of the codes), and
  // for a name with blanks the line-break spellings of those blanks that the
  // replacer's recursion over the blanks gives (see MarkerMatcher).
  Replacer,
  // The same and the name inside Word's spelling-mark span, with and
  // without the line break Word writes after "<span ".
  ReplacerWithSpelling,
  // The quick merge's marker: the name followed by "]", nothing else.
  NameAndBracket,
};

// Finds the markers of one field at a given byte offset.
//
// For the replacer's forms a blank of the name may be written as a blank
// (S), a line break (C) or a blank followed by a line break (B), within the
// replacer's rules: a blank is written C only while at most one earlier
// blank was kept (written S or B); at most one blank is written B, and only
// while at most one earlier blank was kept; B only in the plain "[N]" form.
// These are exactly the spellings that replacing the first or second
// remaining blank by a line break, name by name, produces, with the blank +
// line break tried for the first two remaining blanks of each such name.
// The spellings are matched by carrying the set of candidate ends (with
// the count of kept blanks) along the name, so the work is bounded by the
// name's length times a small constant per candidate end, never by the
// number of combinations.
class MarkerMatcher {
 public:
  MarkerMatcher(std::string_view fieldName, FormSet forms);

  // The end of a marker starting at byte offset i of s, or nullopt. Of
  // several possible ends (only a name holding line breaks or brackets of
  // its own can give more than one) the longest of the first form that
  // matches is taken.
  std::optional<size_t> Match(std::string_view s, size_t i);

  // Whether a marker can start with this byte.
  bool CanStartWith(unsigned char byte) const { return starts_[byte]; }

 private:
  struct Form {
    std::u32string open;
    std::u32string close;
    bool breakAfterBlank;  // a blank may be written B
  };
  struct Cursor {
    size_t at;
    uint8_t kept;  // blanks written S or B so far, counted up to 2
    bool broke;    // one blank was written B
    bool operator<(const Cursor& o) const {
      return at != o.at ? at < o.at : kept != o.kept ? kept < o.kept : broke < o.broke;
    }
    bool operator==(const Cursor& o) const = default;
  };

  bool MatchName(std::string_view s, size_t i, bool breakAfterBlank);

  std::u32string name_;
  bool lineBreaks_;
  std::vector<Form> forms_;
  std::vector<Cursor> at_, next_;
  bool starts_[256] = {};
};

}  // namespace corvane::common::matching
