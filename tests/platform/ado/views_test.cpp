// Filter, Sort and Find with every string the add-in uses, and the views of
// clones: shared rows and bookmarks, own cursors, the record-change event,
// and AbsolutePosition and Bookmark under a filter and a sort.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ado/ado_errors.h"
#include "platform/ado/ado_test_util.h"
#include "platform/ado/recordset.h"
#include "platform/runtime/conversions.h"

namespace corvane::ado {
namespace {

using testing::ColumnValues;
using testing::ErrorOf;
using testing::kNull;
using testing::MakeTable;
using Names = std::vector<std::string>;

// The tests build small tables, put a filter, a sort or a search on them, and compare the rows
// left in view, in order, with a list of expected names. A filter or sort settles the view when it
// is set; the cursor, AbsolutePosition and Find then work within that view, while bookmarks
// identify rows independently of it. Clones share the rows but have a view and cursor of their
// own. The order of these columns matters, because some tests address them by index: 0 is strName
// and 5 is Orvath_CRV_Ticked.
const std::vector<std::string> kRecipientColumns = {"strName",
                                                    "EMail1Address",
                                                    "Company Name",
                                                    "Orvath_CRV_Duplicates",
                                                    "Orvath_CRV_DoNotSendTo",
                                                    "Orvath_CRV_Ticked"};

// Six recipients in load order. dave's duplicate flag was never written
// (Null); Eve's is "".
RecordsetPtr Recipients() {
  // Alice and dave have addresses that differ only in case, and so do the companies of bob and
  // Eve, which exercises case-blind matching and ties in a sort. Frank has no company at all.
  // Changing a row here changes the expected lists of nearly every test below.
  return MakeTable(kRecipientColumns, {
                                          {"Alice", "a@x", "Zeta", "False", "False", "True"},
                                          {"bob", "B@y", "alpha", "True", "False", "False"},
                                          {"Carol", "c@z", "Beta", "False", "True", "True"},
                                          {"dave", "A@X", "gamma", kNull, "False", "True"},
                                          {"Eve", "e@w", "Alpha", "", "True", "False"},
                                          {"Frank", "f@v", kNull, "True", "False", "True"},
                                      });
}

// The column map of a file source (clsExternalFileInfo's recordsets).
RecordsetPtr ColumnMap() {
  // "Email" and "email" sit on different sheets, and "Name" appears twice, so a filter on the
  // field alone can return two rows. The apostrophes in "O'Brien" and "O'Sheet" must be doubled in
  // a filter string.
  return MakeTable({"FieldName", "WorkSheetName"}, {
                                                       {"Email", "Sheet1"},
                                                       {"Name", "Sheet1"},
                                                       {"O'Brien", "Sheet 2"},
                                                       {"email", "Sheet 2"},
                                                       {"Name", "O'Sheet"},
                                                   });
}

// The do-not-send table; "o''b@x" is an address stored with its apostrophe doubled.
RecordsetPtr DoNotSend() {
  // Both o'b@x and o''b@x are present, so a criterion that undoubles its quotes once too often or
  // too seldom picks the wrong row instead of none.
  return MakeTable({"strEMail"}, {{"b@x"}, {"o'b@x"}, {"A@x"}, {"o''b@x"}, {"c@x"}}, 250);
}

// The names are the expected values of one column in view order, so a case fails on a wrong order
// as well as on a wrong row.
struct FilterCase {
  const char* filter;
  Names names;
};

TEST(RecordsetFilter, RecipientFlagFiltersGiveTheirRows) {
  // Take DoNotSendTo<>'True' AND Duplicates='False': the first half leaves Alice, bob, dave and
  // Frank; bob and Frank are flagged True and dave's Null equals nothing, so only Alice stays. In
  // the comparison below 'B', "Beta" is out because a longer text sorts after its own prefix. LIKE
  // '*' still leaves out Frank, whose company is Null.
  const FilterCase cases[] = {
      {"Orvath_CRV_DoNotSendTo='True'", {"Carol", "Eve"}},
      {"Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Duplicates='True'", {"bob", "Frank"}},
      {"Orvath_CRV_DoNotSendTo<>'True'", {"Alice", "bob", "dave", "Frank"}},
      {"Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Duplicates='False'", {"Alice"}},
      {"Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Ticked='True'", {"Alice", "dave", "Frank"}},
      {"Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Duplicates='True' AND "
       "Orvath_CRV_Ticked='True'",
       {"Frank"}},
      {"Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Duplicates='False' AND "
       "Orvath_CRV_Ticked='True'",
       {"Alice"}},
      {"Orvath_CRV_Ticked='True'", {"Alice", "Carol", "dave", "Frank"}},
      {"Orvath_CRV_Duplicates='True'", {"bob", "Frank"}},
      // Null matches no comparison; "" is a value like any other.
      {"Orvath_CRV_Duplicates<>'True'", {"Alice", "Carol", "Eve"}},
      {"orvath_crv_ticked = 'TRUE'", {"Alice", "Carol", "dave", "Frank"}},
      {"[EMail1Address]='a@x'", {"Alice", "dave"}},
      {"[EMail1Address] LIKE 'a*'", {"Alice", "dave"}},
      {"[Company Name] LIKE '%ET%'", {"Alice", "Carol"}},
      {"[Company Name] LIKE '*'", {"Alice", "bob", "Carol", "dave", "Eve"}},
      {"[Company Name] < 'B'", {"bob", "Eve"}},
      {"[Company Name] >= 'gamma'", {"Alice", "dave"}},
      {"strName='Alice' OR strName='BOB'", {"Alice", "bob"}},
      {"(strName='Alice' AND Orvath_CRV_Ticked='True') OR (strName='Eve')", {"Alice", "Eve"}},
      {"", {"Alice", "bob", "Carol", "dave", "Eve", "Frank"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    // A fresh table for each case keeps one filter from affecting the next.
    auto rs = Recipients();
    rs->SetFilter(c.filter);
    EXPECT_EQ(rs->RecordCount(), static_cast<int32_t>(c.names.size()));
    EXPECT_EQ(ColumnValues(*rs, "strName"), c.names);
  }
}

TEST(RecordsetFilter, ColumnMapAndDoNotSendFiltersGiveTheirRows) {
  const FilterCase map[] = {
      {"WorkSheetName='Sheet1'", {"Email", "Name"}},
      {"WorkSheetName='O''Sheet'", {"Name"}},
      {"FieldName = 'EMAIL'", {"Email", "email"}},
      {"FieldName = 'email' AND WorkSheetName='Sheet 2'", {"email"}},
      {"FieldName = 'O''Brien'", {"O'Brien"}},
      {"FieldName='Name'", {"Name", "Name"}},
  };
  for (const auto& c : map) {
    SCOPED_TRACE(c.filter);
    // The original handle is gone after this statement, so the clone has to work without the
    // caller holding on to it.
    auto rs = ColumnMap()->Clone();
    rs->SetFilter(c.filter);
    EXPECT_EQ(ColumnValues(*rs, "FieldName"), c.names);
  }
  // Inside a literal each pair of apostrophes stands for one: 'o''b@x' means o'b@x, and the four
  // in 'o''''b@x' mean the two stored in o''b@x.
  const FilterCase dns[] = {
      {"strEMail = 'o''b@x'", {"o'b@x"}},
      {"strEMail = 'o''''b@x'", {"o''b@x"}},
      {"strEMail = 'a@X'", {"A@x"}},
  };
  for (const auto& c : dns) {
    SCOPED_TRACE(c.filter);
    auto rs = DoNotSend()->Clone();
    rs->SetFilter(c.filter);
    EXPECT_EQ(ColumnValues(*rs, "strEMail"), c.names);
  }
}

TEST(RecordsetFilter, ClearingAndRefusingFilters) {
  auto rs = Recipients();
  rs->SetFilter("Orvath_CRV_Ticked='True'");
  EXPECT_EQ(rs->Filter(), com::Variant("Orvath_CRV_Ticked='True'"));
  // The constant and the empty string both clear the filter, but after the constant the property
  // reads back as the number 0.
  rs->SetFilter(com::Variant(int32_t{adFilterNone}));
  EXPECT_EQ(rs->RecordCount(), 6);
  EXPECT_EQ(rs->Filter(), com::Variant(int32_t{0}));
  rs->SetFilter("Orvath_CRV_Ticked='True'");
  rs->SetFilter("");
  EXPECT_EQ(rs->RecordCount(), 6);

  // A filter that leaves 4 of 6 rows is set first, so that a refused filter which cleared the view
  // would show up as a count of 6.
  rs->SetFilter("Orvath_CRV_Ticked='True'");
  // Refused are an OR group joined by AND, an unclosed quote, a pattern with only a leading
  // wildcard, and a stray bracket. A well-formed filter on an unknown column raises the
  // item-not-found error instead.
  const struct {
    const char* filter;
    int32_t error;
  } bad[] = {
      {"(strName='Alice' OR strName='bob') AND Orvath_CRV_Ticked='True'",
       adoerr::kArgumentsWrongType},
      {"strName='Alice", adoerr::kArgumentsWrongType},
      {"[EMail1Address] LIKE '%x'", adoerr::kArgumentsWrongType},
      {"NoSuchField='1'", adoerr::kItemNotFound},
      {"[Orvath_CRV_Ticked]] ASC", adoerr::kArgumentsWrongType},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(ErrorOf([&] { rs->SetFilter(c.filter); }), c.error);
    EXPECT_EQ(rs->RecordCount(), 4) << "a refused filter keeps the previous one";
  }
}

TEST(RecordsetFilter, MembershipIsFixedWhenTheFilterIsSet) {
  auto rs = Recipients();
  rs->SetFilter("Orvath_CRV_Ticked='True'");
  rs->MoveFirst();
  // The edit makes Alice fail the filter that is in force, yet the view is not evaluated again.
  rs->Fields("Orvath_CRV_Ticked").SetValue(com::Variant("False"));
  EXPECT_EQ(rs->RecordCount(), 4) << "an edited row stays in the view";
  EXPECT_EQ(rs->AbsolutePosition(), 1);
  // Setting the same string again does evaluate every row anew, and now Alice drops out.
  rs->SetFilter("Orvath_CRV_Ticked='True'");
  EXPECT_EQ(ColumnValues(*rs, "strName"), (Names{"Carol", "dave", "Frank"}));
  // Gus is not ticked, so the filter would reject him; he is in view only because he was added
  // through this recordset.
  rs->AddNew(Names{"strName", "Orvath_CRV_Ticked"}, {com::Variant("Gus"), com::Variant("False")});
  EXPECT_EQ(ColumnValues(*rs, "strName"), (Names{"Carol", "dave", "Frank", "Gus"}))
      << "a row added through the recordset joins its view";
}

// The names give the whole expected order, ties included.
struct SortCase {
  const char* sort;
  Names names;
};

TEST(RecordsetSort, SortStringsGiveTheirOrders) {
  // In the two-key case the rows with DoNotSendTo False come first, ordered by the duplicate flag:
  // dave (Null), Alice (False), then bob and Frank (True). The True rows follow, Eve with ""
  // before Carol with False. Equal keys keep their load order in descending sorts too: Ticked DESC
  // gives Alice, Carol, dave, Frank, not the reverse.
  const SortCase cases[] = {
      {"strName", {"Alice", "bob", "Carol", "dave", "Eve", "Frank"}},
      {"strName DESC", {"Frank", "Eve", "dave", "Carol", "bob", "Alice"}},
      // "a@x" and "A@X" sort together, in the order they were added.
      {"[EMail1Address]", {"Alice", "dave", "bob", "Carol", "Eve", "Frank"}},
      {"[EMail1Address] ASC", {"Alice", "dave", "bob", "Carol", "Eve", "Frank"}},
      // Null first, then "" before any text.
      {"[Orvath_CRV_DoNotSendTo] ASC, [Orvath_CRV_Duplicates] ASC",
       {"dave", "Alice", "bob", "Frank", "Eve", "Carol"}},
      {"[Orvath_CRV_Ticked] ASC", {"bob", "Eve", "Alice", "Carol", "dave", "Frank"}},
      {"[Orvath_CRV_Ticked] DESC", {"Alice", "Carol", "dave", "Frank", "bob", "Eve"}},
      {"[Company Name] ASC", {"Frank", "bob", "Eve", "Carol", "dave", "Alice"}},
      {"[Company Name] DESC", {"Alice", "dave", "Carol", "bob", "Eve", "Frank"}},
      {"", {"Alice", "bob", "Carol", "dave", "Eve", "Frank"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sort);
    auto rs = Recipients();
    rs->SetSort(c.sort);
    EXPECT_EQ(ColumnValues(*rs, "strName"), c.names);
  }
}

TEST(RecordsetSort, TheOtherTablesSortStrings) {
  auto dns = DoNotSend();
  dns->SetSort("strEMail ASC");
  // The second character decides the last two rows: an apostrophe sorts before the letter b.
  EXPECT_EQ(ColumnValues(*dns, "strEMail"), (Names{"A@x", "b@x", "c@x", "o''b@x", "o'b@x"}));
  auto cats = MakeTable({"strCategory"}, {{"work"}, {"Family"}, {"ärger"}, {"Zoo"}});
  cats->SetSort("strCategory ASC");
  // Case is ignored, but "ä" is not sorted next to "a": it comes after "Zoo", as its character
  // code does.
  EXPECT_EQ(ColumnValues(*cats, "strCategory"), (Names{"Family", "work", "Zoo", "ärger"}));
  cats->SetSort("strCategory DESC");
  EXPECT_EQ(ColumnValues(*cats, "strCategory"), (Names{"ärger", "Zoo", "work", "Family"}));
  auto templates = MakeTable({"Subject", "EntryID"}, {{"b", "1"}, {"A", "2"}, {"c", "3"}});
  templates->SetSort("Subject ASC");
  // The subjects sort as A, b, c, and the entry IDs show that whole rows moved, not just the key
  // column.
  EXPECT_EQ(ColumnValues(*templates, "EntryID"), (Names{"2", "1", "3"}));
  auto filters = MakeTable({"strField"}, {{"[LastName]"}, {"[CompanyName]"}});
  filters->SetSort("strField");
  // Brackets in stored values are plain data; they mark a column name only inside a sort or filter
  // string.
  EXPECT_EQ(ColumnValues(*filters, "strField"), (Names{"[CompanyName]", "[LastName]"}));
}

TEST(RecordsetSort, SortAndFilterCoexistAndEditsDoNotMoveRows) {
  auto rs = Recipients();
  rs->SetFilter("Orvath_CRV_DoNotSendTo<>'True'");
  rs->SetSort("strName DESC");
  EXPECT_EQ(ColumnValues(*rs, "strName"), (Names{"Frank", "dave", "bob", "Alice"}));
  // The new filter is applied to all rows, not to the previous view: Carol enters and bob leaves,
  // and both changes respect the descending order.
  rs->SetFilter("Orvath_CRV_Ticked='True'");
  EXPECT_EQ(ColumnValues(*rs, "strName"), (Names{"Frank", "dave", "Carol", "Alice"}))
      << "the sort stays";
  rs->MoveFirst();
  // Frank becomes Aaron, who belongs last in a descending sort, but keeps the first place until a
  // sort is set again.
  rs->Fields("strName").SetValue(com::Variant("Aaron"));
  EXPECT_EQ(ColumnValues(*rs, "strName"), (Names{"Aaron", "dave", "Carol", "Alice"}))
      << "an edit does not re-sort";
  EXPECT_EQ(rs->Sort(), "strName DESC");
  EXPECT_EQ(ErrorOf([&] { rs->SetSort("[No Such] ASC"); }), adoerr::kItemNotFound);
  EXPECT_EQ(ErrorOf([&] { rs->SetSort("[Orvath_CRV_Ticked]] ASC"); }), adoerr::kArgumentsWrongType);
}

// The Find loop of the add-in: first hit from the first row, then from the
// last hit's bookmark skipping one row, until EOF.
Names FindAll(Recordset& rs, const std::string& criterion, const std::string& column) {
  Names hits;
  rs.SetAbsolutePosition(1);
  // Skipping no rows lets the first row itself be a hit.
  rs.Find(criterion, 0, SearchDirection::adSearchForward, com::Variant(int32_t{adBookmarkFirst}));
  while (!rs.IsEOF()) {
    hits.push_back(*rs.Fields(column).Value().Get<std::string>());
    // The skip of one steps off the current hit. With 0 the search would find the same row again
    // and the loop would never end.
    rs.Find(criterion, 1, SearchDirection::adSearchForward, rs.Bookmark());
  }
  return hits;
}

TEST(RecordsetFind, CriteriaFindTheirRowsInViewOrder) {
  // Find follows the same matching rules as a filter: case is ignored, and Frank's Null company
  // does not satisfy <>''.
  const struct {
    const char* criterion;
    Names names;
  } cases[] = {
      {"[EMail1Address]='A@x'", {"Alice", "dave"}},
      {"[strName] LIKE '%a%'", {"Alice", "Carol", "dave", "Frank"}},
      {"[Orvath_CRV_Ticked] <> 'True'", {"bob", "Eve"}},
      {"[Company Name]<>''", {"Alice", "bob", "Carol", "dave", "Eve"}},
      {"[strName]='nobody'", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.criterion);
    auto rs = Recipients();
    EXPECT_EQ(FindAll(*rs, c.criterion, "strName"), c.names);
  }
  auto sorted = Recipients();
  sorted->SetSort("strName DESC");
  // The search walks the sorted view, so the hits come in descending order rather than load order.
  EXPECT_EQ(FindAll(*sorted, "[strName] LIKE '%a%'", "strName"),
            (Names{"Frank", "dave", "Carol", "Alice"}));

  auto dns = DoNotSend();
  EXPECT_EQ(FindAll(*dns, "[strEMail]='o''b@x'", "strEMail"), (Names{"o'b@x"}));
  auto map = ColumnMap();
  map->Find("FieldName='email'", 0, SearchDirection::adSearchForward,
            com::Variant(int32_t{adBookmarkFirst}));
  // AbsolutePosition counts from 1, so subtracting 1 gives the zero-based index. The first row,
  // "Email", is the hit although the criterion is in lower case.
  EXPECT_EQ(map->AbsolutePosition() - 1, 0);
  // Starting at the first row rules out a miss caused by the cursor; a search without a hit ends
  // at EOF.
  map->Find("FieldName='nothing'", 0, SearchDirection::adSearchForward,
            com::Variant(int32_t{adBookmarkFirst}));
  EXPECT_TRUE(map->IsEOF());
}

TEST(RecordsetFind, MarkingRowsDuringTheLoopNeitherMovesNorDropsThem) {
  auto rs = Recipients();
  rs->SetSort("[EMail1Address] ASC");
  // The view is now Alice, dave, bob, Frank: the two spellings of a@x are tied and keep their load
  // order.
  rs->SetFilter("Orvath_CRV_DoNotSendTo<>'True'");
  int marked = 0;
  rs->Find("[EMail1Address]='a@x'", 0, SearchDirection::adSearchForward,
           com::Variant(int32_t{adBookmarkFirst}));
  while (!rs->IsEOF()) {
    // This value contradicts the filter in force. If the row left the view at once, the bookmark
    // passed to the next Find would no longer be valid there and dave could be missed.
    rs->Fields("Orvath_CRV_DoNotSendTo").SetValue(com::Variant("True"));
    ++marked;
    rs->Find("[EMail1Address]='a@x'", 1, SearchDirection::adSearchForward, rs->Bookmark());
  }
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(rs->RecordCount(), 4);
}

TEST(RecordsetFind, BackwardSearchesAndBadCriteria) {
  auto rs = Recipients();
  rs->MoveLast();
  // The search starts from Frank, who is ticked, and the first unticked row going backwards is
  // Eve.
  rs->Find("Orvath_CRV_Ticked='False'", 0, SearchDirection::adSearchBackward);
  EXPECT_EQ(rs->Fields("strName").Value(), com::Variant("Eve"));
  rs->Find("Orvath_CRV_Ticked='False'", 1, SearchDirection::adSearchBackward);
  EXPECT_EQ(rs->Fields("strName").Value(), com::Variant("bob"));
  // Only Alice lies before bob, and she is ticked, so a backward search that fails ends at BOF,
  // the mirror of EOF.
  rs->Find("Orvath_CRV_Ticked='False'", 1, SearchDirection::adSearchBackward);
  EXPECT_TRUE(rs->IsBOF());
  rs->MoveFirst();
  // Find takes a single comparison, so AND and OR are refused here although a filter accepts them.
  for (const char* bad : {"a='1' AND b='2'", "strName='x' OR strName='y'", "[strName] LIKE '*x'",
                          "strName=", "[nope]='x'"}) {
    SCOPED_TRACE(bad);
    const int32_t e = ErrorOf([&] { rs->Find(bad); });
    // Some of these strings are wrong in two ways, such as a compound criterion on columns that do
    // not exist, so either error is accepted.
    EXPECT_TRUE(e == adoerr::kArgumentsWrongType || e == adoerr::kItemNotFound) << e;
  }
  // A structured condition carries column, operator and value separately. Frank is the last row,
  // so a forward search from the current row reaches him only if the refused criteria did not
  // leave the cursor at EOF.
  const Condition structured{"EMail1Address", CompareOp::Equal, Literal::Of("f@v")};
  rs->Find(structured);
  EXPECT_EQ(rs->Fields("strName").Value(), com::Variant("Frank"));
}

TEST(RecordsetFilter, StructuredCriteriaTakeAnyTextLiterally) {
  // The column name holds a bracket, quotes and the word AND, and the value looks like the start
  // of an OR clause. Pasted into a filter string, either would be read as syntax; as separate
  // parts they are compared as they stand.
  auto rs = MakeTable({"Header ] with 'quotes' AND"}, {{"x' OR 'a'='a"}, {"plain"}});
  rs->SetFilter(Criteria::Where(
      {"Header ] with 'quotes' AND", CompareOp::Equal, Literal::Of("x' OR 'a'='a")}));
  EXPECT_EQ(rs->RecordCount(), 1);
  // The same awkward name must work as a sort key, and sorting must not lift the filter.
  rs->SetSort(std::vector<SortKey>{{"Header ] with 'quotes' AND", true}});
  EXPECT_EQ(rs->RecordCount(), 1);
}

// A structured LIKE searches as the text form does: wildcards at the end or
// at both ends, and a pattern the text form refuses raises the same 3001
// rather than matching nothing; the view and the cursor stay as they were.
TEST(RecordsetFind, StructuredLikeKeepsTheTextFormsPatternRule) {
  // "%50%%" and "%a*b%" are refused for a wildcard inside the pattern, "*x" for a wildcard at the
  // front alone. A lone "%" matches all six rows, since no name is Null.
  const struct {
    const char* pattern;
    Names names;  // empty with refused: the pattern raises
    bool refused;
  } cases[] = {
      {"%a%", {"Alice", "Carol", "dave", "Frank"}, false},
      {"b*", {"bob"}, false},
      {"%", {"Alice", "bob", "Carol", "dave", "Eve", "Frank"}, false},
      {"%50%%", {}, true},
      {"%a*b%", {}, true},
      {"*x", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    // The predicate must agree with what Find and SetFilter do, so that callers can test a pattern
    // beforehand.
    EXPECT_EQ(LikePatternSupported(c.pattern), !c.refused);
    auto rs = Recipients();
    const Condition like{"strName", CompareOp::Like, Literal::Of(c.pattern)};
    if (c.refused) {
      // Moving two rows on from the first puts the cursor at position 3, so a refused search that
      // reset it would be noticed.
      rs->Move(2);
      EXPECT_EQ(ErrorOf([&] { rs->Find(like, 0, SearchDirection::adSearchForward); }),
                adoerr::kArgumentsWrongType);
      EXPECT_EQ(rs->AbsolutePosition(), 3) << "the cursor did not move";
      EXPECT_EQ(ErrorOf([&] { rs->SetFilter(Criteria::Where(like)); }),
                adoerr::kArgumentsWrongType);
      EXPECT_EQ(rs->RecordCount(), 6) << "the view is unchanged";
      continue;
    }
    Names found;
    rs->Find(like, 0, SearchDirection::adSearchForward, com::Variant(int32_t{adBookmarkFirst}));
    while (!rs->IsEOF()) {
      found.push_back(runtime::CStr(rs->Fields("strName").Value()));
      rs->Find(like, 1, SearchDirection::adSearchForward, rs->Bookmark());
    }
    EXPECT_EQ(found, c.names);
  }
}

TEST(RecordsetClone, SharesRowsAndBookmarksWithItsOwnCursorFilterAndSort) {
  auto rs = Recipients();
  // The filter is set before cloning, so the clone's six rows prove that it was not inherited.
  rs->SetFilter("Orvath_CRV_Ticked='True'");
  auto clone = rs->Clone();
  EXPECT_EQ(clone->RecordCount(), 6) << "a clone starts with no filter";
  EXPECT_EQ(clone->Filter(), com::Variant(int32_t{0}));
  clone->SetSort("strName DESC");
  EXPECT_EQ(rs->AbsolutePosition(), 1);
  EXPECT_EQ(rs->Fields("strName").Value(), com::Variant("Alice"))
      << "the original keeps its cursor";

  // A bookmark taken from one reaches the same row in the other.
  rs->SetAbsolutePosition(3);  // dave
  // The clone's view runs Frank, Eve, dave and so on, and its cursor lands on dave by row, not by
  // a copied position.
  clone->SetBookmark(rs->Bookmark());
  EXPECT_EQ(clone->Fields("strName").Value(), com::Variant("dave"));
  EXPECT_EQ(clone->AbsolutePosition(), 3) << "dave is third in the clone's descending order";
  clone->Fields("Orvath_CRV_Ticked").SetValue(com::Variant("False"));
  EXPECT_EQ(rs->Fields("Orvath_CRV_Ticked").Value(), com::Variant("False"))
      << "the rows are shared";

  // Rows added through either show in the other, unless its filter hides them.
  clone->AddNew(Names{"strName"}, {com::Variant("Zed")});
  // Zed was added through the clone with no ticked flag, so this filter hides him. Dave still
  // counts, although he was just unticked, because membership is not evaluated again.
  EXPECT_EQ(rs->RecordCount(), 4);
  rs->SetFilter("");
  EXPECT_EQ(rs->RecordCount(), 7);
  rs->AddNew(Names{"strName"}, {com::Variant("Yan")});
  // The clone has no filter and sees the six original rows, Zed and Yan.
  EXPECT_EQ(clone->RecordCount(), 8);

  // A bookmark of a row outside the view is refused.
  rs->SetFilter("strName='Yan'");
  // The clone's first row is not Yan, the only row the original now shows, so its bookmark points
  // outside that view.
  clone->MoveFirst();
  EXPECT_EQ(ErrorOf([&] { rs->SetBookmark(clone->Bookmark()); }), adoerr::kArgumentsWrongType);
  // Deleting through one removes the row from both.
  rs->Delete();
  // The refused bookmark left the original on Yan, so it is Yan that goes: 8 rows become 7.
  EXPECT_EQ(clone->RecordCount(), 7);
}

TEST(RecordsetClone, AWriteThroughTheCloneRaisesItsRecordChangeEvent) {
  auto rs = Recipients();
  auto clone = rs->Clone();
  std::vector<EventReason> seen;
  Recordset* from = nullptr;
  {
    // The subscription lives as long as this object. It is destroyed at the end of the block, and
    // the handler, which refers to local variables, is not called after that.
    Subscription hook = clone->OnRecordChangeComplete([&](const RecordChangeEvent& e) {
      seen.push_back(e.reason);
      from = e.recordset;
      EXPECT_EQ(e.status, adStatusOK);
    });
    EXPECT_TRUE(hook.Connected());
    clone->SetAbsolutePosition(2);
    // A single field write is reported as one update event.
    clone->Fields(5).SetValue(com::Variant("True"));
    EXPECT_EQ(seen, (std::vector<EventReason>{EventReason::adRsnUpdate}));
    EXPECT_EQ(from, clone.get());
    rs->Fields(5).SetValue(com::Variant("True"));
    EXPECT_EQ(seen.size(), 1u) << "a write through the original is the original's event";
    clone->AddNew(Names{"strName"}, {com::Variant("New")});
    clone->Delete();
    // Adding a row with its values and deleting it raise one event each, so the list grows from
    // one entry to three.
    EXPECT_EQ(seen, (std::vector<EventReason>{EventReason::adRsnUpdate, EventReason::adRsnAddNew,
                                              EventReason::adRsnDelete}));
  }
  clone->MoveFirst();
  clone->Fields(5).SetValue(com::Variant("False"));
  EXPECT_EQ(seen.size(), 3u) << "no call after the subscription is gone";
}

TEST(RecordsetClone, CancellingARowThatACloneDeletedIsHarmless) {
  auto rs = Recipients();
  auto clone = rs->Clone();
  // Without values the new row stays pending, yet the clone already sees it as its last row.
  rs->AddNew();
  clone->MoveLast();
  clone->Delete();
  // The pending row is already gone, so cancelling must not remove another in its place; both
  // counts return to 6.
  rs->CancelUpdate();
  EXPECT_EQ(rs->RecordCount(), 6);
  EXPECT_EQ(clone->RecordCount(), 6);
}

TEST(RecordsetClone, AHandlerMayDisconnectOrWriteDuringTheEvent) {
  auto rs = Recipients();
  int calls = 0;
  // It is declared before the handler is attached so that the handler can capture it by reference
  // and disconnect itself.
  Subscription first;
  first = rs->OnRecordChangeComplete([&](const RecordChangeEvent&) {
    ++calls;
    first.Disconnect();
  });
  Subscription second = rs->OnRecordChangeComplete([&](const RecordChangeEvent&) { ++calls; });
  rs->Fields(0).SetValue(com::Variant("x"));
  rs->Fields(0).SetValue(com::Variant("y"));
  // The first write calls both handlers, even though one disconnects during the event; the second
  // write reaches only the other: 2 + 1 = 3.
  EXPECT_EQ(calls, 3);
}

TEST(RecordsetViews, PositionAndBookmarkFollowTheFilteredAndSortedView) {
  auto rs = Recipients();
  rs->SetFilter("Orvath_CRV_Ticked='True'");  // Alice, Carol, dave, Frank
  rs->SetSort("strName DESC");                // Frank, dave, Carol, Alice
  EXPECT_EQ(rs->RecordCount(), 4);
  rs->SetAbsolutePosition(2);
  EXPECT_EQ(rs->Fields("strName").Value(), com::Variant("dave"));
  const com::Variant daveMark = rs->Bookmark();
  // Positions run from 1 to the number of rows in view, here 4.
  EXPECT_EQ(ErrorOf([&] { rs->SetAbsolutePosition(5); }), adoerr::kArgumentsWrongType);
  rs->SetSort("strName");
  rs->SetBookmark(daveMark);
  // Ascending, the view is Alice, Carol, dave, Frank, so the same row has moved from second to
  // third place.
  EXPECT_EQ(rs->AbsolutePosition(), 3) << "the bookmark outlives the new sort";
  rs->SetFilter("");
  rs->SetBookmark(daveMark);
  // Without the filter bob comes in ahead of dave, who is now fourth.
  EXPECT_EQ(rs->AbsolutePosition(), 4) << "and the new filter";
  EXPECT_EQ(ErrorOf([&] { rs->SetBookmark(com::Variant(99.0)); }), adoerr::kArgumentsWrongType);
  EXPECT_EQ(ErrorOf([&] { rs->SetBookmark(com::Variant("x")); }), adoerr::kArgumentsWrongType);
  // A bookmark must be a whole number that names a row. NaN and 1e300 have to be caught before any
  // conversion to an integer, which C++ leaves undefined for them; 1.5 must not be rounded to a
  // neighbouring row.
  for (double bad : {std::nan(""), 1e300, -1.0, 1.5, 0.0}) {
    EXPECT_EQ(ErrorOf([&] { rs->SetBookmark(com::Variant(bad)); }), adoerr::kArgumentsWrongType)
        << bad;
  }
}

}  // namespace
}  // namespace corvane::ado
