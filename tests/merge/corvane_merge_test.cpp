// Personalising one text (Corvane, DoCorvane, EMailDisplayGet, CorrectDate)
// and the case arrows, on recipient lists filled as the loaders fill them:
// a CSV fixture for the file source, rows by name for an Outlook source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/merge_fields.h"
#include "merge/mails_make_test_support.h"
#include "platform/runtime/text.h"

namespace corvane::merge::testing {
namespace {

using MergedText = wizard::frmWizard::MergedText;

// The helpers set up the state a merge reads from the wizard: the case list, the current row of
// m_Rs and the field list. Tests change that state between merges, so the order of these calls
// matters.
class CorvaneTest : public MailsMakeTest {
 protected:
  // The field index list of a text, as the run makes it.
  std::vector<std::string> Indexes(std::string text) {
    const std::string list = common::GetFieldNamesToMerge(text, W().varFieldList, false);
    // A text without merge fields gives an empty vector here, with no call to Split.
    return list.empty() ? std::vector<std::string>{} : runtime::Split(list, ",");
  }
  std::string Merge(const std::string& text, MergedText kind, bool spell = false) {
    // The indexes come from the text as it stands before any case has run, so a marker that only a
    // case's replacement brings in is not among them.
    return W().Corvane(text, kind, Indexes(text), spell);
  }
  void AddCase(const std::string& marker, const std::string& criterion, const std::string& value,
               const std::string& replacement, bool ticked = true) {
    // Index 0 puts the item at the end of the list, so cases stand, and are applied, in the order
    // in which a test adds them.
    auto item = W().lstVReplaceFields.ListItems().Add(0, "", "IF " + marker + " " + criterion);
    // Sub-items are read by position: 1 marker, 2 criterion, 3 comparison value, 4 the fixed word,
    // 5 replacement. The item's own text is only the readable form of the first two.
    item->SetSubItems(1, marker);
    item->SetSubItems(2, criterion);
    item->SetSubItems(3, value);
    item->SetSubItems(4, "THEN");
    item->SetSubItems(5, replacement);
    item->Checked = ticked;
  }
  // Positions count from 1. The merge calls take no row argument, so this has to come before them.
  void Row(int32_t position) { W().m_Rs->SetAbsolutePosition(position); }

  // An Outlook-source list with these rows (columns by name).
  void OutlookRows(const std::vector<std::vector<std::pair<std::string, std::string>>>& rows) {
    wizard::frmWizard& w = W();
    // The source kind is chosen first, then the recordset and its fields are made; the rows below
    // are added by column name and rely on those columns.
    w.optOutlookContacts.SetValue(true);
    w.RecordsetCreate();
    w.Initialize_OL_Contact_Fields();
    // AddNew takes names and values as parallel lists. A row may leave columns out, and these then
    // hold Null, as JobTitle does in the escaping test.
    for (const auto& row : rows) {
      std::vector<std::string> names;
      std::vector<com::Variant> values;
      for (const auto& [n, v] : row) {
        names.push_back(n);
        values.push_back(com::Variant(v));
      }
      w.m_Rs->AddNew(names, values);
    }
    // Merges read the current row, so a test starts on its first row instead of wherever the last
    // AddNew left the position.
    w.m_Rs->MoveFirst();
  }
};

// Every criterion and replacement kind on the cases fixture (Ann Lee / Ann
// / Berlin / 12; Bea / "" / Paris / "9 items"; Carl / Carl / a two-line
// city / abc), one case at a time.
TEST_F(CorvaneTest, DoCorvaneAppliesEachCriterionToTheCurrentRow) {
  LoadCsv("cases.csv", "Email", "Name");
  struct Case {
    const char* what;
    int32_t row;
    const char* marker;
    const char* criterion;
    const char* value;
    const char* replacement;
    const char* text;
    const char* expected;
  };
  // A text that comes back unchanged means the condition failed. IS EMPTY is the exception: on a
  // filled field it puts in the field's value, so the marker is gone either way. Markers match in
  // any letter case, but values compare with case. Number comparisons take the leading digits: "9
  // items" is 9 and so less than 10, while "abc" and an empty value are 0.
  const Case cases[] = {
      {"IS EMPTY with a value: the value, any letter case", 1, "[FirstName]", "IS EMPTY", "",
       "Customer", "Hi [firstNAME], [FirstName]!", "Hi Ann, Ann!"},
      {"IS EMPTY without a value: the fixed text", 2, "[FirstName]", "IS EMPTY", "", "Customer",
       "Hi [FirstName]!", "Hi Customer!"},
      {"IS EMPTY without a value: another field", 2, "[FirstName]", "IS EMPTY", "", "[City]",
       "Hi [FirstName]!", "Hi Paris!"},
      {"IS NOT EMPTY holds", 1, "[FirstName]", "IS NOT EMPTY", "", "[Name]", "Hi [FirstName]!",
       "Hi Ann Lee!"},
      {"IS NOT EMPTY fails", 2, "[FirstName]", "IS NOT EMPTY", "", "[Name]", "Hi [FirstName]!",
       "Hi [FirstName]!"},
      {"IS EQUAL TO counts case", 1, "[FirstName]", "IS EQUAL TO", "ann", "X", "[FirstName]",
       "[FirstName]"},
      {"IS EQUAL TO holds", 1, "[FirstName]", "IS EQUAL TO", "Ann", "X", "[FirstName]", "X"},
      {"IS NOT EQUAL TO holds", 1, "[FirstName]", "IS NOT EQUAL TO", "ann", "X", "[FirstName]",
       "X"},
      {"CONTAINS counts case", 1, "[Name]", "CONTAINS", "lee", "X", "[Name]", "[Name]"},
      {"CONTAINS holds", 1, "[Name]", "CONTAINS", "Lee", "X", "[Name]", "X"},
      {"IS GREATER THAN holds", 1, "[Amount]", "IS GREATER THAN", "10", "big", "[Amount]", "big"},
      {"IS GREATER THAN: 9 items is 9", 2, "[Amount]", "IS GREATER THAN", "10", "big", "[Amount]",
       "[Amount]"},
      {"IS GREATER THAN: abc is 0", 3, "[Amount]", "IS GREATER THAN", "10", "big", "[Amount]",
       "[Amount]"},
      {"IS LESS THAN: 0 is not less than 0", 2, "[FirstName]", "IS LESS THAN", "", "X",
       "[FirstName]", "[FirstName]"},
      {"IS LESS THAN holds", 2, "[Amount]", "IS LESS THAN", "10", "small", "[Amount]", "small"},
      {"a field the source lacks", 1, "[Nope]", "IS EMPTY", "", "X", "[Nope]", "[Nope]"},
      {"a criterion outside the seven", 1, "[FirstName]", "STARTS WITH", "A", "X", "[FirstName]",
       "[FirstName]"},
      {"a marker not in the text", 1, "[City]", "IS NOT EMPTY", "", "X", "Hello", "Hello"},
      {"letters of several bytes before the marker", 1, "[FirstName]", "IS EMPTY", "", "Customer",
       "Chère Zoë, 山田 [FirstName], à [firstname]!", "Chère Zoë, 山田 Ann, à Ann!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Row(c.row);
    // Called directly, without the field pass that Corvane adds, so a marker that a failed
    // condition leaves behind stays visible in the result.
    EXPECT_EQ(
        W().DoCorvane(c.text, c.marker, c.replacement, c.criterion, c.value, MergedText::Plain),
        c.expected);
  }
  // This covers the unknown field and the unknown criterion too: both leave the text alone without
  // a message.
  EXPECT_TRUE(Ui().Messages().empty()) << "a failing case shows nothing";
}

// Corvane: the cases in list order, then the listed fields in one pass.
TEST_F(CorvaneTest, CasesThenFieldsInOnePass) {
  LoadCsv("cases.csv", "Email", "Name");
  struct Case {
    const char* what;
    int32_t row;
    std::vector<std::vector<std::string>> cases;  // marker, criterion, value, replacement
    const char* text;
    const char* expected;
  };
  // Row 2 has an empty FirstName and Paris as its City. In the third entry the case first gives
  // "Hi friend in [City] from [City]"; City is already listed because the text names it, so the
  // field pass fills both places.
  const std::vector<Case> cases = {
      {"no merge field: unchanged even with a ticked case",
       2,
       {{"[FirstName]", "IS EMPTY", "", "Customer"}},
       "Hello [Nope]",
       "Hello [Nope]"},
      {"a failing condition leaves the marker to the field",
       1,
       {{"[City]", "IS EQUAL TO", "Rome", "Italy"}},
       "[City]",
       "Berlin"},
      {"a case's fixed text is merged",
       2,
       {{"[FirstName]", "IS EMPTY", "", "friend in [City]"}},
       "Hi [FirstName] from [City]",
       "Hi friend in Paris from Paris"},
      {"a value a case puts in is not merged again",
       1,
       {{"[Amount]", "IS NOT EMPTY", "", "[Name]"}},
       "[Amount] [Name]",
       "Ann Lee Ann Lee"},
      {"an IS EMPTY case above consumes the marker",
       2,
       {{"[FirstName]", "IS EMPTY", "", "A"}, {"[FirstName]", "IS EMPTY", "", "B"}},
       "[FirstName]",
       "A"},
      {"a failing case above leaves the marker to the next",
       1,
       {{"[FirstName]", "IS EQUAL TO", "Bea", "A"}, {"[FirstName]", "IS NOT EMPTY", "", "B"}},
       "[FirstName]",
       "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases left from the previous entry would come first in the list and could consume the
    // marker.
    W().lstVReplaceFields.ListItems().Clear();
    for (const auto& k : c.cases)
      AddCase(k[0], k[1], k[2], k[3]);
    Row(c.row);
    EXPECT_EQ(Merge(c.text, MergedText::Plain), c.expected);
  }
  // An unticked case is not applied.
  W().lstVReplaceFields.ListItems().Clear();
  AddCase("[FirstName]", "IS EMPTY", "", "Customer", false);
  Row(2);
  // The two spaces are right: with its case unticked, the empty FirstName merges as nothing
  // between "Hi " and " Paris".
  EXPECT_EQ(Merge("Hi [FirstName] [City]", MergedText::Plain), "Hi  Paris");
}

// Values are data: escaped into HTML and RTF, never merged again; a case's
// fixed text goes in as written.
TEST_F(CorvaneTest, ValuesAreWrittenAsTheBodyHoldsText) {
  // The values hold what could go wrong in a body: markup, another field's marker, RTF control
  // characters and line breaks.
  OutlookRows({{{"FirstName", "<b>[LastName]</b> & Co"},
                {"LastName", "Smith"},
                {"CompanyName", "{Acme}\\Ltd"},
                {"HomeAddress", "1 Road\r\nTown"},
                {"BusinessAddress", "2 Way\r\nCity"}}});
  struct Case {
    const char* what;
    const char* text;
    MergedText kind;
    const char* expected;
  };
  // FirstName holds the text [LastName]. A second pass would turn it into Smith, so its survival
  // proves the single pass. In RTF a backslash goes before each brace and backslash. In an HTML
  // address only the line feed is replaced; the carriage return before it stays.
  const Case cases[] = {
      {"subject: raw, one pass", "[FirstName]", MergedText::Plain, "<b>[LastName]</b> & Co"},
      {"HTML: escaped, unmerged", "<p>[FirstName]</p>", MergedText::Html,
       "<p>&lt;b&gt;[LastName]&lt;/b&gt; &amp; Co</p>"},
      {"RTF: braces and backslash", "{\\rtf1 [CompanyName]}", MergedText::Rtf,
       "{\\rtf1 \\{Acme\\}\\\\Ltd}"},
      {"HTML address: line feed to <BR>", "[HomeAddress]", MergedText::Html, "1 Road\r<BR>Town"},
      {"plain address: unchanged", "[HomeAddress]", MergedText::Plain, "1 Road\r\nTown"},
      {"a Null value reads as empty", "[JobTitle]|", MergedText::Html, "|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Merge(c.text, c.kind), c.expected);
  }
  // A value a case puts in is not merged again either.
  AddCase("[CompanyName]", "IS NOT EMPTY", "", "[FirstName]");
  // The two markers tell the sources apart: the [LastName] that arrives inside FirstName's value
  // stays as text, while the one written in the template becomes Smith.
  EXPECT_EQ(Merge("[CompanyName]/[LastName]", MergedText::Plain), "<b>[LastName]</b> & Co/Smith");
  W().lstVReplaceFields.ListItems().Clear();
  // A case's address replacement gets "<BR>" only in HTML; its fixed text
  // goes in as written, markup and all.
  AddCase("[LastName]", "IS NOT EMPTY", "", "[BusinessAddress]");
  EXPECT_EQ(Merge("[LastName]", MergedText::Plain), "2 Way\r\nCity");
  // The same case gives two results because the kind of text, not the case, decides how a field's
  // value is written.
  EXPECT_EQ(Merge("[LastName]", MergedText::Html), "2 Way\r<BR>City");
  W().lstVReplaceFields.ListItems().Clear();
  AddCase("[LastName]", "IS NOT EMPTY", "", "<i>Sir</i>");
  // The same markup coming from a field would be escaped. Here it belongs to the replacement text,
  // so the tags reach the body.
  EXPECT_EQ(Merge("[LastName]", MergedText::Html), "<i>Sir</i>");
}

// With the file source a line feed in City is escaped as a character reference, &#10;, where an
// Outlook address column gets <BR>.
TEST_F(CorvaneTest, FileSourceAddressColumnsKeepTheirLineBreaks) {
  LoadCsv("cases.csv", "Email", "Name");
  Row(3);
  // The file's line break inside the cell reads as one line feed.
  EXPECT_EQ(Merge("<p>[City]</p>", MergedText::Html), "<p>Old&#10;Town</p>");
}

TEST_F(CorvaneTest, OutlookMissingDatesAreRepairedInTheRow) {
  // 1/1/4501 is the date Outlook stores for "none"; the anniversary is an ordinary date that must
  // pass through untouched.
  OutlookRows({{{"FirstName", "Ann"}, {"Birthday", "1/1/4501"}, {"Anniversary", "3/4/2020"}}});
  EXPECT_EQ(Merge("[FirstName] [Birthday] [Anniversary]", MergedText::Plain), "Ann  3/4/2020");
  // The merge writes to the recordset: after it the row itself holds an empty Birthday, so later
  // reads of that row see the repaired value.
  EXPECT_EQ(runtime::CStr(W().m_Rs->Fields("Birthday").Value()), "");
  EXPECT_EQ(runtime::CStr(W().m_Rs->Fields("Anniversary").Value()), "3/4/2020");

  EXPECT_EQ(W().CorrectDate(""), "");
  // Spaces around the date do not hide it. The next check shows that the whole date counts, not
  // the year 4501 alone.
  EXPECT_EQ(W().CorrectDate(" 1/1/4501 "), "");
  EXPECT_EQ(W().CorrectDate("2/1/4501"), "2/1/4501");
  // Nothing has been reported so far, empty text included, so the one message counted below
  // belongs to "no date".
  EXPECT_TRUE(Ui().Messages().empty());
  // Text that is no date is reported but still returned as it came, so the merge keeps the value.
  EXPECT_EQ(W().CorrectDate("no date"), "no date");
  ASSERT_EQ(Ui().Messages().size(), 1u);
  EXPECT_EQ(Ui().Messages()[0].title, "frmWizard.CorrectDate - Corvane");
  EXPECT_EQ(Ui().Messages()[0].text, "Error 13: Type mismatch");
}

TEST_F(CorvaneTest, DisplayNameByTheNameChoice) {
  OutlookRows({{{"FirstName", "Ann"},
                {"LastName", "Lee"},
                {"FullName", "Dr Ann Lee"},
                {"CompanyName", "Acme"}},
               {{"CompanyName", "Acme"}}});
  wizard::frmWizard& w = W();
  // The position in this list is the choice: 0 no name, 1 first and last name, 2 full name, 3 the
  // default.
  for (const char* entry : {" < No Name >", "FirstName \" \" LastName", "FullName", "Default"})
    w.cboName.AddItem(entry);
  struct Case {
    int32_t row;
    int32_t choice;
    const char* expected;
  };
  // On row 1 the default gives first and last name, not FullName; on row 2, where both are empty,
  // it falls back to the company. Choice 1 on that row must give an empty string, not the lone
  // space between two empty names.
  const Case cases[] = {{1, 0, ""},        {1, 1, "Ann Lee"}, {1, 2, "Dr Ann Lee"},
                        {1, 3, "Ann Lee"}, {2, 3, "Acme"},    {2, 1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.choice));
    Row(c.row);
    w.cboName.SetListIndex(c.choice);
    EXPECT_EQ(w.EMailDisplayGet(), c.expected);
  }
  // For a file source the last argument names the display column, so City supplies the name and
  // row 1 gives Berlin.
  LoadCsv("cases.csv", "Email", "City");
  Row(1);
  EXPECT_EQ(w.EMailDisplayGet(), "Berlin");
  // The no-name choice wins over the file's display column as well.
  w.cboName.SetListIndex(0);
  EXPECT_EQ(w.EMailDisplayGet(), "");
}

// The arrows move the selected case and its tick; nothing selected moves
// nothing; the ends do nothing.
TEST_F(CorvaneTest, ArrowsMoveTheSelectedCase) {
  wizard::frmWizard& w = W();
  AddCase("[A]", "IS EMPTY", "1", "a", true);
  AddCase("[B]", "IS NOT EMPTY", "2", "b", false);
  AddCase("[C]", "CONTAINS", "3", "c", true);
  auto& items = w.lstVReplaceFields.ListItems();
  // Writes each row as marker, tick (+ or -), value and the THEN column, so a move that loses the
  // tick or a later sub-item shows up in the string.
  const auto order = [&] {
    std::string out;
    for (int32_t i = 1; i <= items.Count(); ++i)
      out += items.Item(i)->SubItems(1) + (items.Item(i)->Checked ? "+" : "-") +
             items.Item(i)->SubItems(3) + items.Item(i)->SubItems(4);
    return out;
  };
  // Index 1 is the up arrow and 3 the down arrow.
  w.cmdUpDown_Click(3);
  EXPECT_EQ(order(), "[A]+1THEN[B]-2THEN[C]+3THEN") << "nothing selected";
  // With no row selected neither end is selected: both arrows stay on.
  EXPECT_TRUE(w.cmdUpDown(1).Enabled());
  EXPECT_TRUE(w.cmdUpDown(3).Enabled());

  items.Item(1)->SetSelected(true);
  w.cmdUpDown_Click(1);
  EXPECT_EQ(order(), "[A]+1THEN[B]-2THEN[C]+3THEN") << "the first row up";
  w.cmdUpDown_Click(3);
  EXPECT_EQ(order(), "[B]-2THEN[A]+1THEN[C]+3THEN");
  // The selection goes along with the moved case, so repeated clicks carry the same case further.
  EXPECT_EQ(w.lstVReplaceFields.SelectedItem()->Index(), 2);
  EXPECT_TRUE(w.cmdUpDown(1).Enabled());
  EXPECT_TRUE(w.cmdUpDown(3).Enabled());
  // Setting the button's value to true acts as a click, so this takes the path through the control
  // instead of calling the handler.
  w.cmdUpDown(3).SetValue(true);
  EXPECT_EQ(order(), "[B]-2THEN[C]+3THEN[A]+1THEN");
  EXPECT_FALSE(w.cmdUpDown(3).Enabled());
  // A direct call gets past the disabled button, so the handler has to stop at the last row by
  // itself.
  w.cmdUpDown_Click(3);
  EXPECT_EQ(order(), "[B]-2THEN[C]+3THEN[A]+1THEN") << "the last row down";
  // The item's own text moves with its sub-items; the order string above does not include it.
  EXPECT_EQ(items.Item(3)->Text(), "IF [A] IS EMPTY");
}

}  // namespace
}  // namespace corvane::merge::testing
