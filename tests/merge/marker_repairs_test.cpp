// The marker repairs, one row per case: what each repair does to a marker
// taken apart by an editor, and that text around it is left alone.
#include "merge/marker_repairs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace corvane::merge {
namespace {

using Repair = std::function<std::string(const std::string&)>;

// Each row carries its own repair, so one table can mix single repairs with the whole sequence.
// `what` is only the label shown when a row fails.
struct Case {
  const char* what;
  Repair repair;
  std::string input;
  std::string expected;
};

const Repair kAnchor = [](const std::string& t) { return MarkerAnchorFix(t); };
const Repair kRtf = [](const std::string& t) { return MarkerRtfFix(t); };
const Repair kSpan = [](const std::string& t) { return MarkerSpanFix(t); };
// The two delimiters bound the stretch to collapse: in "Dear [<b>FirstName</b>]!" everything from
// "[<" to ">]" becomes "[FirstName]".
const Repair kWrap = [](const std::string& t) { return MarkerWrapFix(t, "[<", ">]"); };
// Unlike the repairs above, this one takes the opening bracket away, leaving "FirstName]", the
// form DoQuickMerge replaces.
const Repair kReverse = [](const std::string& t) { return MarkerReverseFix(t); };
const Repair kBracket = [](const std::string& t) { return MarkerBracketFix(t); };
// The quick merge's sequence for an HTML body under Word.
const Repair kHtmlSequence = [](const std::string& t) {
  // The innermost call runs first: wrap, anchor, reverse, bracket. For "[LastName</a>]" wrap finds
  // no "[<", anchor gives "[LastName]</A>", and reverse then finds "LastName]" whole and drops its
  // bracket.
  return MarkerBracketFix(MarkerReverseFix(MarkerAnchorFix(MarkerWrapFix(t, "[<", ">]"))));
};

TEST(MarkerRepairs, EachRepairPutsItsMarkersBackTogether) {
  // Holds a tag, a bracketed word that is no marker and a percent sign, so a repair that reacts to
  // those alone, without a field name, fails its "no marker" row.
  const std::string plain = "Dear customer, <b>thanks</b> (see [Other]) 100% sure.";
  // Reverse looks backwards from the name, so "[x] LastName]" loses the bracket of "[x]". Bracket
  // puts a "]" straight after the name and leaves the old one where it was: "[FullName</b>]"
  // becomes "FullName]</b>]".
  const Case cases[] = {
      {"anchor: no marker", kAnchor, plain, plain},
      {"anchor: any case, written exactly", kAnchor, "Hi [fullNAME</a>], bye",
       "Hi [FullName]</A>, bye"},
      {"anchor: all three", kAnchor, "[FirstName</A>][LastName</A>]",
       "[FirstName]</A>[LastName]</A>"},
      {"rtf: no marker", kRtf, plain, plain},
      {"rtf: closing words move behind the marker", kRtf, "x[FirstName\\ul0\\cf0}}}}\\f0\\fs20 ]y",
       "x[FirstName]\\ul0\\cf0}}}}\\f0\\fs20y"},
      {"span: no marker", kSpan, plain, plain},
      {"span: wrapped marker collapses", kSpan,
       "Hello [<span class=SpellE style=\"x\">FullName</span>], welcome",
       "Hello [FullName], welcome"},
      {"span: a closing span without an opening one stays", kSpan, "a</span>] b", "a</span>] b"},
      {"span: a closing span before the first opening one is passed over", kSpan,
       "x</span>] and [<span class=SpellE>LastName</span>]", "x</span>] and [LastName]"},
      {"wrap: no marker", kWrap, plain, plain},
      {"wrap: bold markup inside the brackets", kWrap, "Dear [<b>FirstName</b>]!",
       "Dear [FirstName]!"},
      {"wrap: a closing markup before the opening one is passed over", kWrap,
       "x>] [<i>LastName</i>]", "x>] [LastName]"},
      {"reverse: no marker", kReverse, "[Other] text", "[Other] text"},
      {"reverse: adjacent markers", kReverse, "[FirstName][LastName]", "FirstName]LastName]"},
      {"reverse: markup between bracket and name stays", kReverse, "[<b>FullName]", "<b>FullName]"},
      {"reverse: a lone name takes the nearest earlier bracket", kReverse, "[x] LastName]",
       "x] LastName]"},
      {"reverse: a name with no bracket before it is left", kReverse, "LastName] [x]",
       "LastName] [x]"},
      {"bracket: no marker", kBracket, plain, plain},
      {"bracket: end tag between name and bracket", kBracket, "[FullName</b>]", "FullName]</b>]"},
      {"bracket: URL-encoded opening bracket", kBracket, "%5bFirstName%5d", "FirstName]%5d"},
      {"html sequence: span-wrapped marker", kHtmlSequence,
       "<p>[<span class=SpellE>FullName</span>]</p>", "<p>FullName]</p>"},
      {"html sequence: anchored marker", kHtmlSequence, "<a href=x>[LastName</a>]",
       "<a href=x>LastName]</A>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.repair(c.input), c.expected);
  }
}

// "Grüße " is 6 characters but 8 bytes in UTF-8, so mixing the two counts would remove the wrong
// piece of text.
TEST(MarkerRepairs, TextOutsideAsciiKeepsItsCharacters) {
  // Positions count characters, so a name before a marker is not cut.
  EXPECT_EQ(MarkerReverseFix("Grüße [FirstName] – René"), "Grüße FirstName] – René");
  // Here text is cut out on both sides of the name, so an offset error would show in "Ça", in the
  // marker or in "ü".
  EXPECT_EQ(MarkerSpanFix("Ça [<span a>LastName</span>] ü"), "Ça [LastName] ü");
}

}  // namespace
}  // namespace corvane::merge
