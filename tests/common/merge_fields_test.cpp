// The merge-field scanner and replacer and the HTML and XML text helpers.
#include "common/merge_fields.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/merge_fields_template.h"
#include "fields_test_support.h"
#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/text.h"
#include "wizard/frm_wizard.h"

namespace corvane::common {
namespace {

using testing::TextArray;

// Pins down by example how merge markers are found and replaced in message text, and what the
// small HTML and XML helpers return. The scanner tests run on a fixture with the default wizard
// form, because GetFieldNamesToMerge takes its names from the caller's array or from the wizard's
// list, as its last argument selects, and the wizard's source option changes which names count.
// The replacement tests need no form: beside fixed tables they compare MergeFieldReplace and
// MergeTemplate with Chain, a slow reference, on spellings that BlankSpellings generates or on
// random texts. The helper tests at the end are independent of each other.
constexpr std::string_view CRLF = "\r\n";

class MergeFieldsTest : public testing::FieldsTest {
 protected:
  // Gives the default instance by reference. The scanner reads this same instance, so an option or
  // a list set through it changes the next scan.
  wizard::frmWizard& Wizard() { return forms::Default<wizard::frmWizard>(); }
};

// --- GetFieldNamesToMerge ----------------------------------------------

struct ScanCase {
  const char* what;
  std::vector<std::string> names;
  std::string text;
  // Zero-based indexes into names, joined by commas, in the order of names and not of the text:
  // "[l] [b] [k]" meets 11, 1 and 10 but gives "1,10,11".
  std::string expected;
};

TEST_F(MergeFieldsTest, ScannerListsThePlainMarkersFound) {
  const std::vector<std::string> three{"FirstName", "LastName", "Company"};
  const std::vector<ScanCase> cases{
      {"case ignored", three, "Dear [firstname] [LASTNAME]", "0,1"},
      {"unclosed marker", three, "Dear [FirstName", ""},
      {"ascending, each once", three, "[Company] [FirstName] [company]", "0,2"},
      {"blank inside brackets is kept", three, "[ FirstName] [LastName ]", ""},
      {"other forms do not count", three, "%5bFirstName%5d [<span class=SpellE>Company</span>]",
       ""},
      {"an empty name is no field", {"", "A"}, "[] [a]", "1"},
      {"a name with blanks", {"First Name", "Name"}, "[first name]", "0"},
      {"more than ten fields",
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"},
       "[l] [b] [k]",
       "1,10,11"},
  };
  for (const ScanCase& c : cases) {
    // The scanner trims the string it is given in place, so each case hands it a copy.
    std::string text = c.text;
    EXPECT_EQ(c.expected, GetFieldNamesToMerge(text, TextArray(c.names), false)) << c.what;
  }
  // A failing scan still returns a result and reports through a message box, so the results above
  // do not prove by themselves that no error occurred.
  EXPECT_TRUE(Ui().Shown().empty()) << Ui().Report();
}

TEST_F(MergeFieldsTest, ScannerTrimsTheCallersTextAndGivesNothingForBlanks) {
  std::string blanks = "   ";
  EXPECT_EQ("", GetFieldNamesToMerge(blanks, TextArray({"A"}), false));
  EXPECT_EQ("", blanks);
  std::string text = "  [A]\r\nbody  ";
  EXPECT_EQ("0", GetFieldNamesToMerge(text, TextArray({"A"}), false));
  // Only the outer blanks go; the line break inside the text stays.
  EXPECT_EQ("[A]\r\nbody", text);
}

TEST_F(MergeFieldsTest, ScannerReadsNoIndexFromAValueThatIsNoArrayAndSkipsUnreadableNames) {
  std::string text = "[A] [B]";
  // A string in place of an array is not taken as a list of one name, although "[A]" stands in the
  // text.
  EXPECT_EQ("", GetFieldNamesToMerge(text, com::Variant("A"), false));
  EXPECT_EQ("", GetFieldNamesToMerge(text, com::Variant(), false));
  // The Null is passed over but keeps its place, so "B" is reported as 2 and not as 1.
  std::vector<com::Variant> names{com::Variant("A"), com::Variant::Null(), com::Variant("B")};
  EXPECT_EQ("0,2", GetFieldNamesToMerge(text, com::Variant(com::SafeArray::Of(names)), false));
}

TEST_F(MergeFieldsTest, ScannerLeavesOutTheFlagColumnsOfAFileSource) {
  // The flag columns stand at 2, 3 and 4. The text names those at 2 and 4 besides "Email" at 1, so
  // a file source gives "1" where a source that examines every name gives "1,2,4".
  const std::vector<std::string> fileFields{"Name", "Email", wizard::kDuplicatesColumn,
                                            wizard::kDoNotSendToColumn, wizard::kTickedColumn};
  const std::string text = "[Email] [Orvath_CRV_Ticked] [Orvath_CRV_Duplicates]";
  for (forms::OptionButton* option :
       {&Wizard().optCSV, &Wizard().optExcelFile, &Wizard().optAccessFile}) {
    option->SetValue(true);
    std::string t = text;
    EXPECT_EQ("1", GetFieldNamesToMerge(t, TextArray(fileFields), false)) << option->Name();
    // The same names again, this time through the wizard's list: with true as the last argument
    // the empty Variant passed as the array does not matter.
    Wizard().varFieldList = TextArray(fileFields);
    EXPECT_EQ("1", GetFieldNamesToMerge(t, com::Variant(), true)) << option->Name();
  }
  // An Outlook source examines every name.
  Wizard().optGAL.SetValue(true);
  std::string t = text;
  EXPECT_EQ("1,2,4", GetFieldNamesToMerge(t, TextArray(fileFields), false));
}

TEST_F(MergeFieldsTest, ScannerWithTheWizardListReadsItThroughTheAccessors) {
  std::string text = "[] [Title]";
  // The list is not made yet: only the empty name at 0, which is no field.
  EXPECT_EQ("", GetFieldNamesToMerge(text, TextArray({"Title"}), true));
  Wizard().varFieldList = TextArray({"FirstName", "Title"});
  // "Title" is at 0 in the array passed and at 1 in the wizard's list. The result "1" shows that
  // the array passed is ignored.
  EXPECT_EQ("1", GetFieldNamesToMerge(text, TextArray({"Title", "x"}), true));
}

TEST_F(MergeFieldsTest, ScannerErrorIsReportedWithTheIndexesFoundSoFar) {
  // Answers the message box that the failing scan shows, which is examined further down.
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
  // The recordset at index 2 cannot be read as a name. Unlike a Null it ends the scan, so "C" at 3
  // is missing from the result although "[C]" is in the text.
  std::vector<com::Variant> names{com::Variant("A"), com::Variant("B"),
                                  com::Variant(ado::Recordset::Create()), com::Variant("C")};
  Wizard().varFieldList = com::Variant(com::SafeArray::Of(names));
  std::string text = "[A] [B] [C]";
  EXPECT_EQ("0,1", GetFieldNamesToMerge(text, com::Variant(), true));
  const auto shown = Messages();
  ASSERT_EQ(1u, shown.size()) << Ui().Report();
  // With a start position of 0, rfind can match only at the beginning, so this checks that the
  // text starts with "Error ".
  EXPECT_EQ(0u, shown[0].text.rfind("Error ", 0)) << shown[0].text;
  EXPECT_EQ(forms::vbCritical, shown[0].style);
  EXPECT_EQ("basGlobals.GetFieldNamesToMerge - Corvane", shown[0].title);
}

TEST(WizardFieldListTest, AccessorsFollowTheListsBoundsAndRaiseOutsideThem) {
  // This test does not use the fixture, so it clears the forms itself, here and at the end.
  // Otherwise a list left on the default wizard could change what a later test sees.
  testing::ClearForms();
  wizard::frmWizard& w = forms::Default<wizard::frmWizard>();
  int32_t zero = 0;
  EXPECT_EQ(0, w.varFieldList_GetLBound());
  EXPECT_EQ(0, w.varFieldList_GetCount());
  // With no list set, both bounds are 0 and item 0 reads as empty text. A loop from the lower to
  // the upper bound therefore runs once, on an empty name, and does not raise.
  EXPECT_EQ("", w.varFieldList_GetItem(zero));
  w.varFieldList = TextArray({"A", "B", "C"});
  EXPECT_EQ(0, w.varFieldList_GetLBound());
  EXPECT_EQ(2, w.varFieldList_GetCount());  // the upper bound, not the count
  int32_t two = 2;
  EXPECT_EQ("C", w.varFieldList_GetItem(two));
  int32_t three = 3;
  try {
    w.varFieldList_GetItem(three);
    // Reached only when the call does not raise; without it the test would pass in that case too.
    ADD_FAILURE() << "no error";
  } catch (const com::ComError& e) {
    EXPECT_EQ(com::err::kSubscriptOutOfRange, e.Number());
  }
  testing::ClearForms();
}

// --- MergeFieldReplace -------------------------------------------------

// The replacement as a chain of whole-text replacements, with the
// recursion over the name's blanks: the reference for names with few
// blanks, where its cost does not matter.
std::string Chain(std::string s, const std::string& n, const std::string& v, bool spell) {
  // Replaces one marker throughout s, ignoring case, and leaves the result in s for the next call.
  // Text inserted by one call is therefore searched by the following ones, so the values compared
  // against this reference must hold no marker. An empty name is outside its use as well: it would
  // replace "[]", which MergeFieldReplace leaves alone.
  auto r = [&](const std::string& marker) {
    s = runtime::Replace(s, marker, v, 1, -1, runtime::Compare::Text);
  };
  r("[" + n + "]");
  r("%5b" + n + "%5d");
  if (spell) {
    r("[<span class=SpellE>" + n + "</span>]");
    r("[<span \r\nclass=SpellE>" + n + "</span>]");
  }
  // A name without blanks ends the recursion. Each call below passes on a name with one blank
  // fewer, so this point is always reached.
  const size_t first = n.find(' ');
  if (first == std::string::npos)
    return s;
  // A blank followed by a line break is tried in the plain bracket form only, not in the URL or
  // spelling forms.
  std::string n1 = n;
  n1.replace(first, 1, " \r\n");
  r("[" + n1 + "]");
  // Only the first two remaining blanks are varied at each level, and n1 and n2 each change just
  // one of them. For "A B C" this yields "[A \r\nB C]" and "[A B \r\nC]", but never a blank with a
  // line break at both places.
  const size_t second = n.find(' ', first + 1);
  if (second != std::string::npos) {
    std::string n2 = n;
    n2.replace(second, 1, " \r\n");
    r("[" + n2 + "]");
    // Turns the second blank into a line break and keeps the first, so the recursion can still
    // write the first one as a blank with a line break: "A B\r\nC" leads to "[A \r\nB\r\nC]".
    std::string n3 = n;
    n3.replace(second, 1, "\r\n");
    s = Chain(s, n3, v, spell);
  }
  // With the first blank turned into a line break, the next one becomes the first of the shorter
  // name and is varied in its turn.
  std::string n4 = n;
  n4.replace(first, 1, "\r\n");
  return Chain(s, n4, v, spell);
}

struct ReplaceCase {
  const char* what;
  std::string text;
  std::string name;
  std::string value;
  // True accepts the SpellE span forms in addition to the plain and URL-encoded ones.
  bool spell;
  std::string expected;
};

TEST(MergeFieldReplaceTest, ReplacesEveryAcceptedForm) {
  // Inserted text is not searched again: "[A] [B]" with the value "[B] [A]" for A gives "[B] [A]
  // [B]", where the new "[A]" stays. The rows marked as no form matter as much as the others,
  // since they fix which spellings must be left in the text unchanged.
  const std::vector<ReplaceCase> cases{
      {"plain and URL-encoded, any case", "Hi [FIRSTNAME], see page.htm?n=%5BFirstName%5D",
       "FirstName", "Ann", false, "Hi Ann, see page.htm?n=Ann"},
      {"spelling form off", "[<span class=SpellE>FirstName</span>]", "FirstName", "Ann", false,
       "[<span class=SpellE>FirstName</span>]"},
      {"spelling form on", "[<span class=SpellE>FirstName</span>]", "FirstName", "Ann", true,
       "Ann"},
      {"spelling form with Word's line break", "[<SPAN \r\nclass=spelle>FirstName</span>]",
       "FirstName", "Ann", true, "Ann"},
      {"blank as a line break", "[First\r\nName]", "First Name", "Ann", false, "Ann"},
      {"line break after the blank", "[First \r\nName]", "First Name", "Ann", false, "Ann"},
      {"blank kept", "<p>[first name]</p>", "First Name", "Ann", false, "<p>Ann</p>"},
      {"line break before the blank is no form", "[First\r\n Name]", "First Name", "Ann", false,
       "[First\r\n Name]"},
      {"brackets in the value are inserted unchanged", "[A] [B]", "A", "[B] [A]", false,
       "[B] [A] [B]"},
      {"nothing trimmed inside the brackets", "[ FirstName]", "FirstName", "Ann", false,
       "[ FirstName]"},
      {"empty name matches nothing", "[] %5b%5d", "", "Ann", true, "[] %5b%5d"},
      {"letters beyond ASCII compare without case", "[ÉCOLE] [école]", "École", "x", false, "x x"},
      {"a longer name is another field", "[FirstNames] [FirstName]", "FirstName", "Ann", false,
       "[FirstNames] Ann"},
      {"adjacent markers", "[a][A]%5Ba%5D", "a", "1", false, "111"},
      {"a bracket before the marker", "[[a]]", "a", "1", false, "[1]"},
      {"a blank and a line break at both blanks is no form", "[A \r\nB \r\nC]", "A B C", "v", false,
       "[A \r\nB \r\nC]"},
      {"line breaks inside the spelling form", "[<span class=SpellE>A\r\nB</span>]", "A B", "v",
       true, "v"},
      {"a line break for the blank in the URL form", "%5bA\r\nB%5d", "A B", "v", false, "v"},
      {"a blank and a line break is no URL form", "%5bA \r\nB%5d", "A B", "v", false,
       "%5bA \r\nB%5d"},
      {"a blank and a line break is no spelling form", "[<span class=SpellE>A \r\nB</span>]", "A B",
       "v", true, "[<span class=SpellE>A \r\nB</span>]"},
  };
  for (const ReplaceCase& c : cases)
    EXPECT_EQ(c.expected, MergeFieldReplace(c.text, c.name, c.value, c.spell)) << c.what;
}

// Every way of writing the blanks of a name: each as a blank, a line break,
// or a blank followed by a line break.
std::vector<std::string> BlankSpellings(const std::string& name) {
  const std::vector<std::string> words = runtime::Split(name, " ");
  std::vector<std::string> spellings{words[0]};
  // Extends each spelling made so far by the next word with each of the three separators, so a
  // name of n blanks gives 3 to the power n spellings: 9 for "A B C", 81 for four blanks.
  for (size_t w = 1; w < words.size(); ++w) {
    std::vector<std::string> longer;
    for (const std::string& s : spellings)
      for (const char* separator : {" ", "\r\n", " \r\n"})
        longer.push_back(s + separator + words[w]);
    spellings = longer;
  }
  return spellings;
}

TEST(MergeFieldReplaceTest, GivesTheChainsResultWhereverTheChainFindsAForm) {
  // Every form the chain replaces for names of up to three blanks, each in
  // a text of its own, and all of them together.
  const std::vector<std::string> names{"FirstName", "First Name", "A B C", "Post code of town"};
  for (const std::string& name : names) {
    const std::vector<std::string> spellings = BlankSpellings(name);
    std::string all;
    for (const std::string& spelling : spellings) {
      for (const std::string& form : {"[" + spelling + "]", "%5B" + spelling + "%5d",
                                      "[<span class=SpellE>" + spelling + "</span>]"}) {
        const std::string text = "<p>x " + form + " y</p>";
        for (bool spell : {false, true}) {
          const std::string chain = Chain(text, name, "<V>", spell);
          // A form that the chain leaves alone is not compared here; such forms are covered by the
          // joint text after the loops.
          if (chain != text) {
            EXPECT_EQ(chain, MergeFieldReplace(text, name, "<V>", spell))
                << name << " in " << runtime::Replace(text, CRLF, "\\r\\n");
          }
        }
        // The separator keeps neighbouring forms apart, so that no marker can arise across two of
        // them.
        all += form + " | ";
      }
    }
    const std::string chain = Chain(all, name, "<V>", true);
    const std::string pass = MergeFieldReplace(all, name, "<V>", true);
    // All the forms in one text: the one pass replaces what the chain does
    // and leaves what the chain leaves.
    EXPECT_EQ(chain, pass) << name;
  }
}

TEST(MergeFieldReplaceTest, OfTheNameABCReplacesTheEightFormsButNotTheNinth) {
  // Two blanks with three spellings each make nine combinations. These are the eight that Chain
  // reaches for this name.
  const std::vector<std::string> forms{
      "[A B C]",        "[A \r\nB C]", "[A B \r\nC]",    "[A B\r\nC]",
      "[A \r\nB\r\nC]", "[A\r\nB C]",  "[A\r\nB \r\nC]", "[A\r\nB\r\nC]",
  };
  for (const std::string& form : forms) {
    SCOPED_TRACE(runtime::Replace(form, CRLF, "\\r\\n"));
    // The result is "v" alone, so the brackets and line breaks of the marker are consumed with the
    // name.
    EXPECT_EQ("v", MergeFieldReplace(form, "A B C", "v", false));
  }
  // A line break after each of the two blanks is no form of the field.
  EXPECT_EQ("[A \r\nB \r\nC]", MergeFieldReplace("[A \r\nB \r\nC]", "A B C", "v", true));
}

// Every spelling of the blanks of names of up to four blanks, in each form,
// alone in a text: the one pass replaces exactly what the chain does.
TEST(MergeFieldReplaceTest, ReplacesExactlyTheChainsSpellings) {
  // The last four are names whose markers are not found by looking the
  // name up: two blanks in a row, a per cent sign, an angle bracket, a line
  // break of its own.
  const std::vector<std::string> names{
      "First Name",   "A B C", "Post code of town", "w x y z v", "A  B",
      "50% of total", "x<y z", "Line\r\nBreak here"};
  size_t replaced = 0;
  size_t kept = 0;
  for (const std::string& name : names) {
    const std::vector<std::string> spellings = BlankSpellings(name);
    for (const std::string& spelling : spellings) {
      for (const std::string& form : {"[" + spelling + "]", "%5B" + spelling + "%5d",
                                      "[<span class=SpellE>" + spelling + "</span>]",
                                      "[<span \r\nclass=SpellE>" + spelling + "</span>]"}) {
        for (bool spell : {false, true}) {
          const std::string text = "<p>x " + form + " y</p>";
          SCOPED_TRACE(runtime::Replace(text, CRLF, "\\r\\n") + (spell ? " (spell)" : ""));
          const std::string chain = Chain(text, name, "<V>", spell);
          // Compared whether or not the chain changed the text, so a form that the chain leaves
          // must be left here too.
          EXPECT_EQ(chain, MergeFieldReplace(text, name, "<V>", spell));
          // Counts by what the chain did, the conditional choosing which of the two counters is
          // incremented.
          ++(chain == text ? kept : replaced);
        }
      }
    }
  }
  // Both outcomes occur in numbers: the table is no trivial one.
  EXPECT_GT(replaced, 100u);
  EXPECT_GT(kept, 100u);
}

// Texts made of marker pieces at random, compiled for several fields at
// once (some found by lookup, some by a scan of their own): the same as the
// chain applied field after field, since no value holds a marker.
TEST(MergeFieldReplaceTest, ACompiledTemplateGivesTheChainFieldAfterField) {
  // The names overlap on purpose, so their order matters: in "[A]b]" the field "a" comes before
  // "A]b" and takes "[A]", which gives "<1>b]". In "%5bA]b%5d" the field "a" finds nothing and
  // "A]b" is replaced.
  const std::vector<std::string> names{"A B", "a", "x y z", "A]b", "50% b", "A  B"};
  // Loose pieces, and whole markers that the loose pieces can extend or cut.
  const std::vector<std::string> pieces{"[",
                                        "]",
                                        "%5b",
                                        "%5D",
                                        " ",
                                        "\r\n",
                                        "A",
                                        "b",
                                        "x",
                                        "y z",
                                        "<span",
                                        " class=SpellE>",
                                        "</span>",
                                        "50%",
                                        "[A",
                                        "B]",
                                        " \r\n",
                                        "[a]",
                                        "[A\r\nB]",
                                        "%5bx y\r\nz%5d",
                                        "[<span class=SpellE>a</span>]",
                                        "[A]b]",
                                        "[50% b]",
                                        "[A  B]",
                                        "[x \r\ny z]"};
  // The fixed seed makes every run build the same texts, so a failing round can be repeated.
  std::mt19937 random(20261227);
  int changed = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Between 5 and 34 pieces.
    const int count = 5 + static_cast<int>(random() % 30);
    for (int p = 0; p < count; ++p)
      text += pieces[random() % pieces.size()];
    const bool spell = round % 2 == 1;
    std::vector<TemplateField> fields;
    std::vector<std::string> values;
    std::string expected = text;
    for (size_t f = 0; f < names.size(); ++f) {
      fields.push_back({names[f], spell ? MarkerRule::ReplacerWithSpelling : MarkerRule::Replacer});
      // The values "<0>" to "<5>" differ by field, so a marker credited to the wrong field shows
      // up in the comparison.
      values.push_back("<" + std::to_string(f) + ">");
      expected = Chain(expected, names[f], values.back(), spell);
    }
    // The views point into the strings of values, so they are made only once that vector is
    // complete; a later push_back could move the strings and leave the views dangling. The order
    // is that of fields, one value for each.
    const std::vector<std::string_view> views(values.begin(), values.end());
    SCOPED_TRACE(runtime::Replace(text, CRLF, "\\r\\n") + (spell ? " (spell)" : ""));
    // Asserts rather than expects, so the first differing text ends the test instead of thousands
    // of rounds adding to the output.
    ASSERT_EQ(expected, MergeTemplate(text, fields).Render(views));
    changed += expected != text ? 1 : 0;
  }
  // Markers occur in many of the texts, not just a few.
  EXPECT_GT(changed, 1500) << changed;
}

TEST(MergeFieldReplaceTest, ANameOfThirtyBlanksIsReplacedInOnePass) {
  // Blanks 1 to 10 and 12 written as line breaks, 11 as a blank and a line
  // break, the rest kept: an accepted spelling.
  std::string name = "w0";
  std::string written = "w0";
  // The expected text is written by hand because Chain could not supply it: its calls roughly
  // double with each blank, about 1.6 billion for thirty. The spelling is one it would accept:
  // once blanks 1 to 10 are line breaks, 11 is the first remaining blank and 12 the second, so 12
  // can become a line break and 11 then take a blank and a line break. The capital "W" also makes
  // the match depend on ignoring case.
  for (int i = 1; i <= 30; ++i) {
    name += " w" + std::to_string(i);
    written += std::string(i <= 10 || i == 12 ? "\r\n"
                           : i == 11          ? " \r\n"
                                              : " ") +
               "W" + std::to_string(i);
  }
  // Holds two complete markers, one in brackets and one URL-encoded, and at the very end an
  // opening bracket with the name but no closing one, which must stay.
  const std::string body = std::string(20000, 'x') + "[" + written + "]" + std::string(20000, 'y') +
                           "%5b" + name + "%5D" + "[" + name;
  const std::string out = MergeFieldReplace(body, name, "Ann", false);
  EXPECT_EQ(std::string(20000, 'x') + "Ann" + std::string(20000, 'y') + "Ann" + "[" + name, out);
}

// --- The small text helpers -------------------------------------------

TEST(MergeTextHelpersTest, LineBreakReplaceKeepsTheCarriageReturn) {
  // Only the line feed is exchanged for the tag, so a carriage return before it remains in the
  // text.
  EXPECT_EQ("12 Main St\r<BR>Springfield", LineBreakReplace("12 Main St\r\nSpringfield"));
  EXPECT_EQ("<BR><BR>a", LineBreakReplace("\n\na"));
  EXPECT_EQ("no break", LineBreakReplace("no break"));
}

TEST(MergeTextHelpersTest, BlankReplaceTakesTheReplacementOnlyForTheEmptyText) {
  // Blank here means a text of length zero: a single space is returned as it is, and the number 0
  // becomes "0" and is not replaced.
  EXPECT_EQ("n/a", BlankReplace(com::Variant(""), com::Variant("n/a")));
  EXPECT_EQ(" ", BlankReplace(com::Variant(" "), com::Variant("n/a")));
  EXPECT_EQ("0", BlankReplace(com::Variant(int32_t{0}), com::Variant("n/a")));
  EXPECT_EQ("n/a", BlankReplace(com::Variant(), com::Variant("n/a")));  // Empty is ""
  try {
    // Null is not treated as empty; it raises, so a caller holding a value that may be Null has to
    // deal with that first.
    BlankReplace(com::Variant::Null(), com::Variant("n/a"));
    ADD_FAILURE() << "no error";
  } catch (const com::ComError& e) {
    EXPECT_EQ(com::err::kInvalidUseOfNull, e.Number());
  }
}

TEST(MergeTextHelpersTest, StripSpellTagsRemovesSpellingSpansOnly) {
  // Each SpellE opening tag is removed together with the closing tag that belongs to it, and is
  // removed even when none follows. In the nested case two openings use up two closings and the
  // third "</span>" stays. The closing tag of a GramE span also stays, as its opening tag does.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"[<span class=SpellE>FirstName</span>] and <span class=GramE>x</span>",
       "[FirstName] and <span class=GramE>x</span>"},
      {"a <span class=SpellE>b", "a b"},
      {"<SPAN CLASS=spelle>a</SPAN>b</span>", "ab</span>"},
      {"<span\r\nclass=SpellE>a</span>|<span \r\nclass=SpellE>b</span>|"
       "<span\r\n class=SpellE>c</span>",
       "a|b|c"},
      {"<span class=SpellE>a<span class=SpellE>b</span>c</span>d</span>", "abcd</span>"},
      {"<span class=SpellE>a</span><span class=SpellE></span>", "a"},
      {"no spans", "no spans"},
  };
  for (const auto& [html, expected] : cases)
    EXPECT_EQ(expected, StripSpellTags(html)) << html;
}

TEST(MergeTextHelpersTest, HasXmlSpecialCharsFindsTheFiveCharacters) {
  for (const char* text : {"Tom & Jerry", "it's", "a>b", "a<b", "say \"hi\""})
    EXPECT_TRUE(HasXmlSpecialChars(text)) << text;
  // A semicolon or a number sign on its own does not count, although both occur in XML character
  // references.
  for (const char* text : {"unsubscribe", "", "c#r#v18", "a;b"})
    EXPECT_FALSE(HasXmlSpecialChars(text)) << text;
}

TEST(MergeTextHelpersTest, GetXmlOnlyCutsTheFirstBlock) {
  // The block runs from the first opening tag, with or without attributes, to the closing tag
  // after it. A closing tag that stands before the opening one makes no block. Without a block the
  // whole text comes back trimmed, so a result that is not empty does not prove that XML was
  // found.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"  note <XML a='1'><s/></XML> regards ", "<XML a='1'><s/></XML>"},
      {"</xml> text <xml>", "</xml> text <xml>"},
      {"  no block  ", "no block"},
      {"<xml>one</xml><xml>two</xml>", "<xml>one</xml>"},
      {"   ", ""},
      {"x <xml a>\r\n<r/>\r\n</xml>\r\n", "<xml a>\r\n<r/>\r\n</xml>"},
  };
  for (const auto& [text, expected] : cases) {
    // The caller's string must stay as it was even where the result is trimmed, unlike the text
    // given to GetFieldNamesToMerge.
    const std::string before = text;
    EXPECT_EQ(expected, GetXML_Only(text)) << text;
    EXPECT_EQ(before, text);
  }
}

TEST(MergeTextHelpersTest, GetBodyFormatOfHtmlReadsTheConversionComment) {
  // Blank text gives 0, and HTML without a conversion comment gives 2. Position matters for the
  // plain-text comment: after "<html>" it gives 1, but at the very start of the text it is not
  // counted and the result is 2.
  const std::vector<std::pair<std::string, int16_t>> cases{
      {"", 0},
      {"   ", 0},
      {"<html><!-- Converted from text/rtf format -->", 3},
      {"<html><!-- CONVERTED FROM TEXT/PLAIN FORMAT -->", 1},
      {"<!-- Converted from text/plain format --><html>", 2},
      {"<html><body>hello</body></html>", 2},
  };
  for (const auto& [html, expected] : cases)
    EXPECT_EQ(expected, GetBodyFormatOfHtml(html)) << html;
}

}  // namespace
}  // namespace corvane::common
