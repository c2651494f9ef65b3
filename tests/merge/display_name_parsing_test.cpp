// Display-name parsing, one row per name.
#include "merge/display_name_parsing.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::merge {
namespace {

// Runs a table of names through four parsers and compares each result exactly, so a blank left
// behind fails just as a wrong word does. The parsers share one signature, which lets a row pick
// its parser by function pointer and one loop serve them all. The loop carries nothing from one
// row to the next, so rows can be added or reordered freely. An empty expected string is a real
// result, as for a name that is only a bracket group or the last name of a single word.
struct Case {
  std::string (*parse)(std::string_view);
  const char* what;
  std::string input;
  std::string expected;
};

TEST(DisplayNameParsing, NamesComeOutClean) {
  const Case cases[] = {
      {DisplayNameBracketStrip, "bracket: note", "John Smith (Sales)", "John Smith"},
      {DisplayNameBracketStrip, "bracket: no blank before it keeps the last letter", "Smith(Sales)",
       "Smith"},
      {DisplayNameBracketStrip, "bracket: only a group", "(Sales)", ""},
      {DisplayNameBracketStrip, "bracket: a closing one alone", "Smith)", "Smith"},
      {DisplayNameBracketStrip, "bracket: empty", "", ""},
      {DisplayNameBracketStrip, "bracket: none, trimmed", "  Cher ", "Cher"},
      {DisplayNameBracketStrip, "bracket: not at the end", "John (Sales) Smith",
       "John (Sales) Smith"},
      {DisplayNameAddressStrip, "address: bracketed address", "John Smith (john@example.com)",
       "John Smith"},
      {DisplayNameAddressStrip, "address: a word after it is kept",
       "John Smith (john@example.com) Sales", "John Smith Sales"},
      {DisplayNameAddressStrip, "address: the word E-mail", "John Smith (E-mail)", "John Smith"},
      {DisplayNameAddressStrip, "address: E-MAIL in any case", "John Smith (e-MAIL)", "John Smith"},
      {DisplayNameAddressStrip, "address: no blank before E-mail", "Smith(E-mail)", "Smith"},
      {DisplayNameAddressStrip, "address: E-mail 2 is not recognised", "John (E-mail 2)",
       "John (E-mail 2)"},
      {DisplayNameAddressStrip, "address: an @ without a bracket, trimmed",
       " john@example.com Smith ", "john@example.com Smith"},
      {FirstNameFromDisplayName, "first: last name first", "Smith, John", "John"},
      {FirstNameFromDisplayName, "first: two words", "John Smith", "John"},
      {FirstNameFromDisplayName, "first: three words", "Mary Ann Smith", "Mary"},
      {FirstNameFromDisplayName, "first: one word", "Cher", "Cher"},
      {LastNameFromDisplayName, "last: last name first", "Smith, John", "Smith"},
      {LastNameFromDisplayName, "last: two words", "John Smith", "Smith"},
      {LastNameFromDisplayName, "last: three words", "Mary Ann Smith", "Smith"},
      {LastNameFromDisplayName, "last: one word", "Cher", ""},
  };
  for (const Case& c : cases) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the bad rows, and
    // this label tells which row each came from.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.parse(c.input), c.expected);
  }
}

}  // namespace
}  // namespace corvane::merge
