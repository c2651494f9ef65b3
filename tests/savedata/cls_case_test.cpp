// The case table in its data e-mail: the first start's table, loads of
// bodies written by hand and by ADO, damaged bodies left alone, the row
// buffer and its operations with their refusals, and two objects sharing
// the data e-mail.
#include "savedata/cls_case.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "data_email_test_support.h"
#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "savedata/data_email.h"
#include "support/run_command.h"

namespace corvane::savedata {
namespace {

using testing::FixtureText;
using testing::kFolderPath;
using testing::kNoBreakSpace;

// One row of the case table, with strField2 as the second member. The braced rows below depend on
// this member order. Equality and printing serve the vector comparisons.
struct CaseRow {
  std::string field, field2, condition, value;
  bool checked = false;
  friend bool operator==(const CaseRow&, const CaseRow&) = default;
  friend std::ostream& operator<<(std::ostream& os, const CaseRow& r) {
    return os << "{" << r.field << "|" << r.field2 << "|" << r.condition << "|" << r.value << "|"
              << r.checked << "}";
  }
};

// The rows as the wizard walks them: AbsolutePosition "1" to Count.
std::vector<CaseRow> Rows(clsCASE& cases) {
  // Each step moves the object and refills its buffer. The calls to Count and the getters also
  // clear ErrorReport, so a test has to read the report before it collects rows.
  std::vector<CaseRow> rows;
  for (int32_t i = 1; i <= cases.Count(); ++i) {
    cases.SetAbsolutePosition(std::to_string(i));
    rows.push_back({cases.strField(), cases.strField2(), cases.strCondition(), cases.strValue(),
                    cases.blnChecked()});
  }
  return rows;
}

// These stand in stored order, which is not alphabetical: [LastName] comes before [FullName].
// Tests that compare with this list therefore also show that the case table is not sorted on load.
std::vector<CaseRow> DefaultRows() {
  std::vector<CaseRow> rows;
  for (const char* f :
       {"[FirstName]", "[LastName]", "[FullName]", "[CompanyName]", "[NickName]", "[JobTitle]"})
    rows.push_back({f, "", "IS EMPTY", "", true});
  return rows;
}

// Changes the buffer only; the table is untouched until Update. Call it after AddNew, which
// empties the buffer, or after Edit.
void Fill(clsCASE& cases, const CaseRow& row) {
  cases.SetstrField(row.field);
  cases.SetstrField2(row.field2);
  cases.SetstrCondition(row.condition);
  cases.SetstrValue(row.value);
  cases.SetblnChecked(row.checked);
}

std::string CorruptedText() {
  // The folder path and the application title are put in at run time, so only the fixed wording is
  // spelled out here. The line breaks and the blank before the first one are part of the expected
  // text.
  return "The list of your CASES appears to be corrupted. \r\n\r\n"
         "This data is saved in an e-mail labeled Corvane CASES in the folder " +
         std::string(kFolderPath) +
         ". This error can only occur if someone has changed the e-mail by hand.\r\n\r\n"
         "You can correct this by:\r\n"
         "1. Deleting/renaming your old data email so that " +
         common::AppTitle() +
         " can automatically make a new email to save its data OR\r\n"
         "2. Manually fixing the error in the data email";
}

class CaseTableTest : public testing::DataEmailTest {
 protected:
  std::string Stored() { return StoredBody(kCasesSubject); }
};

TEST_F(CaseTableTest, TheFirstLoadMakesTheDataEmailWithTheSixDefaultCases) {
  // Ties the generated body to the fixture before it serves as the reference for the tests that
  // follow.
  EXPECT_EQ(CasesInitialBody(), FixtureText("savedata", "cases_initial_body.xml"));
  clsCASE cases;
  ASSERT_TRUE(cases.LoadList());
  EXPECT_EQ(Stored(), CasesInitialBody());
  EXPECT_EQ(Rows(cases), DefaultRows());
  // A new data e-mail starts in Drafts and is then moved to the settings folder, so an item left
  // here would mean the move was not completed.
  EXPECT_EQ(Drafts()->Items()->Count(), 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(CaseTableTest, BodiesByHandAndByAdoLoad) {
  const std::string nb = kNoBreakSpace;
  // Both searches hit the first row. The first replace swaps the one blank before strField2 for a
  // no-break space; the second replaces zero characters, so it inserts two no-break spaces in
  // front of the blank before strValue and keeps that blank.
  std::string spaced = CasesInitialBody();
  // No-break spaces between attributes, in place of a blank and beside
  // one, as an editor that reflowed the body by hand would leave them.
  spaced.replace(spaced.find(" strField2='' strValue=''/>"), 1, nb);
  spaced.replace(spaced.find(" strValue=''/>"), 0, nb + nb);
  struct Case {
    const char* what;
    std::string body;
    std::vector<CaseRow> expected;
  };
  // The first body has the XML surrounded by ordinary text, as a signature would leave it, so the
  // loader has to find the table inside the body. The last one expects decoded characters: an
  // apostrophe, an ampersand and angle brackets, not their entities.
  const Case cases[] = {
      {"text before and after the XML",
       "Please do not change this e-mail.\r\n" + CasesInitialBody() + "\r\n\r\n--\r\nAnn Lee",
       DefaultRows()},
      {"no-break spaces between attributes", spaced, DefaultRows()},
      {"ADO's form after edits, with entities",
       FixtureText("savedata", "cases_after_edits.xml"),
       {{"[FirstName]", "", "IS EMPTY", "", true},
        {"[LastName]", "Customer", "IS EMPTY", "", false},
        {"[CompanyName]", "O'Brien & Sons", "CONTAINS", "<Ltd>", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the item instead of adding one: of several items with the same subject the first is
    // used, so an added body would never be read.
    ReplaceDataMail(kCasesSubject, c.body);
    clsCASE table;
    ASSERT_TRUE(table.LoadList());
    EXPECT_EQ(Rows(table), c.expected);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(CaseTableTest, ANoBreakSpaceInsideAValueSurvivesLoadAndSave) {
  // The counterpart of the spacing case above: between attributes a no-break space counts as a
  // blank, but inside a value it is data and must not be turned into one.
  const std::string text = "Dear" + std::string(kNoBreakSpace) + "friend";
  {
    // The block ends this object's life before the rounds start, so they can get the text only
    // from the data e-mail.
    clsCASE cases;
    ASSERT_TRUE(cases.LoadList());
    cases.AddNew();
    Fill(cases, {"[FirstName]", text, "IS EMPTY", "", true});
    ASSERT_TRUE(cases.Update());
  }
  // Each round loads, checks and saves the row unchanged. The second round therefore reads a body
  // written from a loaded table, which would expose a character lost or doubled on the way
  // through.
  for (int round = 0; round < 2; ++round) {
    clsCASE cases;
    ASSERT_TRUE(cases.LoadList());
    ASSERT_EQ(cases.Count(), 7);
    // Six default rows and the added one, so the new row is number 7.
    cases.SetAbsolutePosition("7");
    EXPECT_EQ(cases.strField2(), text);
    ASSERT_TRUE(cases.Edit());
    ASSERT_TRUE(cases.Update());
  }
}

TEST_F(CaseTableTest, AWrittenBodyIsWellFormedAndReadsBackRowForRow) {
  // The added row carries both kinds of quote, an ampersand and angle brackets, which would break
  // the XML if they were written unescaped. The value goes in with blanks around it and is
  // expected back trimmed, as "O'Brien".
  std::vector<CaseRow> rows = DefaultRows();
  rows.push_back({"[Company Name]", "Dear \"friends\" & <partners>", "CONTAINS", "O'Brien", false});
  {
    clsCASE cases;
    ASSERT_TRUE(cases.LoadList());
    cases.AddNew();
    Fill(cases, {rows.back().field, rows.back().field2, "CONTAINS", "  O'Brien  ", false});
    ASSERT_TRUE(cases.Update());
  }
  const std::string body = Stored();
  // Guards the checks below: an unchanged body would be well formed too, but would prove nothing
  // about the writing.
  EXPECT_NE(body, CasesInitialBody());
  // The lint step runs only where xmllint is installed. Elsewhere the row-for-row comparison still
  // runs.
  if (test_support::RunCommand("command -v xmllint").status == 0) {
    const std::filesystem::path file = scratch_.path() / "written.xml";
    common::testing::WriteFile(file, body);
    const auto lint =
        test_support::RunCommand("xmllint --noout " + test_support::ShellQuote(file.string()));
    EXPECT_EQ(lint.status, 0) << lint.output;
  }
  clsCASE again;
  ASSERT_TRUE(again.LoadList());
  EXPECT_EQ(Rows(again), rows);
}

TEST_F(CaseTableTest, ADamagedBodyIsReportedAndStaysByteForByte) {
  // Four kinds of damage: no text at all, text without XML, XML that breaks off inside the schema,
  // and the real body cut after 900 characters.
  const std::string damaged[] = {"", "hello", "<xml xmlns:s='x'><s:Schema>",
                                 CasesInitialBody().substr(0, 900)};
  for (const std::string& body : damaged) {
    SCOPED_TRACE(body.substr(0, 40));
    ReplaceDataMail(kCasesSubject, body);
    // Messages pile up over the passes, so each pass notes the count and looks only at what came
    // after it.
    const size_t before = Messages().size();
    clsCASE cases;
    EXPECT_FALSE(cases.LoadList());
    const auto shown = MessagesFrom(before);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, CorruptedText());
    EXPECT_EQ(shown[0].style, forms::vbInformation);
    EXPECT_EQ(shown[0].title, common::AppTitle());
    // The table is not open: the changes raise to the caller.
    cases.AddNew();
    // The AddNew before this gives Update a mode. Without one, Update would return false with a
    // report and never reach the closed table, so nothing would be thrown.
    EXPECT_THROW(cases.Update(), com::ComError);
    EXPECT_THROW(cases.Delete(), com::ComError);
    EXPECT_THROW(cases.DeleteAll(), com::ComError);
    // A good table handed to the save is not written over it either.
    clsCASE good;
    auto rs = ado::Recordset::Create();
    OpenTableFromText(*rs, CasesInitialBody());
    // The recordset is valid and the object is new, so only the stored body can be the cause of
    // the refusal. The comparison below then shows it was left as it was.
    EXPECT_FALSE(good.CaseSave(com::Variant(rs)));
    EXPECT_EQ(MessagesFrom(before).back().title, "Error:CaseSave - " + common::AppTitle());
    EXPECT_EQ(Stored(), body);
  }
}

TEST_F(CaseTableTest, TheFirstItemWithTheExactSubjectIsTheDataEmail) {
  // The subject match is case-sensitive, so this item does not count. The two that do match differ
  // in size, three rows against six, which tells the first from the second.
  PutDataMail("Corvane Cases", FixtureText("savedata", "cases_after_edits.xml"));
  PutDataMail(kCasesSubject, FixtureText("savedata", "cases_after_edits.xml"));
  PutDataMail(kCasesSubject, CasesInitialBody());
  clsCASE cases;
  ASSERT_TRUE(cases.LoadList());
  EXPECT_EQ(cases.Count(), 3) << "the first of the two with the exact subject";
}

TEST_F(CaseTableTest, WithoutASettingsFolderLoadAndSaveFail) {
  // The failure lasts through both calls. The load gives one message; the save gives the same one
  // and then its own, so two are expected after the first.
  Faults().FailNth("Folders.Add", 1, true);
  clsCASE cases;
  EXPECT_FALSE(cases.LoadList());
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{FolderNotFoundText(kFolderPath)});
  EXPECT_EQ(Messages()[0].style, forms::vbCritical);
  auto rs = ado::Recordset::Create();
  OpenTableFromText(*rs, CasesInitialBody());
  EXPECT_FALSE(cases.CaseSave(com::Variant(rs)));
  const auto shown = MessagesFrom(1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, FolderNotFoundText(kFolderPath));
  EXPECT_EQ(shown[1].text, "Unable to find mail item that is used to save e-mail addresses");
  // With no item to save to, the title has a blank after "Error:"; the one for a damaged body has
  // none.
  EXPECT_EQ(shown[1].title, "Error: CaseSave - " + common::AppTitle());
  EXPECT_EQ(shown[1].style, forms::vbCritical);
}

TEST_F(CaseTableTest, UpdateNeedsAModeAndKeepsIt) {
  clsCASE cases;
  ASSERT_TRUE(cases.LoadList());
  // The setters accept values without AddNew or Edit, but Update then refuses them and touches
  // neither the table nor the data e-mail.
  Fill(cases, {"[Title]", "Sir", "IS NOT EMPTY", "", true});
  EXPECT_FALSE(cases.Update());
  EXPECT_EQ(cases.ErrorReport(), "AddNew or Edit method must be done before the Update");
  EXPECT_EQ(Stored(), CasesInitialBody()) << "nothing saved";
  EXPECT_EQ(cases.Count(), 6);

  cases.AddNew();
  // AddNew has emptied the buffer, so the values filled in before it are gone and must be set
  // again.
  EXPECT_EQ(cases.strField(), "");
  EXPECT_FALSE(cases.blnChecked());
  Fill(cases, {"[Title]", "Sir", "IS EQUAL TO", "  Mr  ", true});
  ASSERT_TRUE(cases.Update());
  EXPECT_EQ(cases.strValue(), "Mr") << "the buffer keeps the trimmed value";
  // A successful Update does not end Add mode, so a second call appends the buffer again. The
  // table goes from six rows to eight, the last two identical, and a caller that wants one row
  // must call Update once.
  ASSERT_TRUE(cases.Update()) << "the mode stays Add";
  clsCASE reloaded;
  ASSERT_TRUE(reloaded.LoadList());
  std::vector<CaseRow> expected = DefaultRows();
  expected.push_back({"[Title]", "Sir", "IS EQUAL TO", "Mr", true});
  expected.push_back(expected.back());
  EXPECT_EQ(Rows(reloaded), expected);
}

TEST_F(CaseTableTest, EditChangesTheCurrentRow) {
  clsCASE cases;
  ASSERT_TRUE(cases.LoadList());
  // The position comes first, because Edit works on the current row. Positions count from 1, so
  // "4" is expected[3], [CompanyName]. The two setters change only their own fields; the others
  // keep what the move read into the buffer.
  cases.SetAbsolutePosition("4");
  ASSERT_TRUE(cases.Edit());
  cases.SetstrField2("our customer");
  cases.SetblnChecked(false);
  ASSERT_TRUE(cases.Update());
  clsCASE other;
  ASSERT_TRUE(other.LoadList());
  std::vector<CaseRow> expected = DefaultRows();
  expected[3].field2 = "our customer";
  expected[3].checked = false;
  EXPECT_EQ(Rows(other), expected);
}

TEST_F(CaseTableTest, EditAndDeleteOnAnEmptyTableAreRefused) {
  clsCASE cases;
  ASSERT_TRUE(cases.LoadList());
  cases.DeleteAll();
  EXPECT_EQ(cases.Count(), 0);
  // An emptied table is still a readable body without row elements. This is different from an
  // empty e-mail body, which counts as damaged.
  const std::string emptied = Stored();
  EXPECT_EQ(emptied.find("<z:row"), std::string::npos) << emptied;
  // With no current record, Edit and Delete return false and leave a reason in the report. They
  // raise only when the table is not open at all.
  EXPECT_FALSE(cases.Edit());
  EXPECT_EQ(cases.ErrorReport(), "Cannot go to Edit mode as there is no current record");
  EXPECT_FALSE(cases.Delete());
  // Read before Count is called, since Count clears the report.
  EXPECT_EQ(cases.ErrorReport(), "No active record to delete");
  EXPECT_EQ(cases.Count(), 0);
  EXPECT_EQ(cases.ErrorReport(), "") << "Count clears the report";
  cases.DeleteAll();
  EXPECT_EQ(Stored(), emptied);
  EXPECT_TRUE(Messages().empty());
}

// A row's key finds the row wherever deletions and additions around it
// have moved it; a key no live row has finds nothing.
TEST_F(CaseTableTest, ARowKeyFindsItsRowAfterOtherRowsAreDeletedOrAdded) {
  clsCASE cases;
  ASSERT_TRUE(cases.LoadList());
  std::vector<std::string> keys;
  for (int32_t i = 1; i <= cases.Count(); ++i) {
    // Keys are collected while all six rows are in place, so keys[i - 1] belongs to row i from
    // here on, whatever is deleted later.
    keys.push_back(cases.RowKey(i));
    EXPECT_FALSE(keys.back().empty()) << i;
    EXPECT_EQ(cases.PositionOfKey(keys.back()), i);
  }
  // Positions just outside the range 1 to 6 give an empty key and no message.
  EXPECT_EQ(cases.RowKey(0), "");
  EXPECT_EQ(cases.RowKey(7), "");
  // Rows 2 and 5 ([LastName], [NickName]) deleted, one row added at the end.
  for (const char* position : {"5", "2"}) {
    // The higher position goes first, so the lower one still points at the intended row. Deleting
    // 2 first would move [JobTitle] to position 5 and remove it instead of [NickName].
    cases.SetAbsolutePosition(position);
    ASSERT_TRUE(cases.Delete());
  }
  cases.AddNew();
  Fill(cases, {"[Title]", "Sir or Madam", "IS EMPTY", "", true});
  ASSERT_TRUE(cases.Update());
  const std::string added = cases.RowKey(cases.Count());
  // Position 0 means the key finds no row. For example, keys[5] started at 6 and has lost two rows
  // before it, so it is expected at 4, and the added row follows at 5.
  struct Row {
    const char* what;
    std::string key;
    int32_t position;
    const char* field;
  } rows[] = {
      {"first, before the deletions", keys[0], 1, "[FirstName]"},
      {"third, after one deletion", keys[2], 2, "[FullName]"},
      {"fourth", keys[3], 3, "[CompanyName]"},
      {"sixth, after two deletions", keys[5], 4, "[JobTitle]"},
      {"added", added, 5, "[Title]"},
      {"deleted", keys[1], 0, ""},
      {"deleted later", keys[4], 0, ""},
      {"empty", "", 0, ""},
      {"no row's", "no key", 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(cases.PositionOfKey(r.key), r.position);
    if (r.position > 0) {
      // Goes to the position and reads the field, so the key is shown to lead to the right row and
      // not merely to the right number.
      cases.SetAbsolutePosition(std::to_string(r.position));
      EXPECT_EQ(cases.strField(), r.field);
      EXPECT_EQ(cases.RowKey(r.position), r.key);
    }
  }
  // Six original keys and the added one must make seven. Deleted rows' keys are included, so a new
  // row must not take over the key of a deleted one, or an old key would find the wrong row.
  std::set<std::string> distinct(keys.begin(), keys.end());
  distinct.insert(added);
  EXPECT_EQ(distinct.size(), keys.size() + 1) << "no two rows share a key";
  EXPECT_TRUE(Messages().empty());
}

TEST_F(CaseTableTest, DeleteAllRemovesLastToFirstSavingEachTime) {
  clsCASE cases;
  ASSERT_TRUE(cases.LoadList());
  // Armed after the load, because creating the data e-mail saves as well and would shift the
  // count.
  Faults().FailNth("Item.Save", 4, false);
  const size_t before = Messages().size();
  cases.DeleteAll();
  // The fourth save failed with its message; the rows are gone from memory
  // and the data e-mail holds what the last good save wrote: the first row.
  const auto shown = MessagesFrom(before);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Error:CaseSave - " + common::AppTitle());
  EXPECT_EQ(cases.Count(), 0);
  clsCASE reloaded;
  ASSERT_TRUE(reloaded.LoadList());
  // One failed save does not stop DeleteAll. A later save in the same run succeeds, so the reload
  // finds a table without rows.
  EXPECT_EQ(Rows(reloaded), std::vector<CaseRow>{});
}

TEST_F(CaseTableTest, AbsolutePositionOutsideTheTableKeepsTheBuffer) {
  PutDataMail(kCasesSubject, FixtureText("savedata", "cases_after_edits.xml"));
  clsCASE cases;
  ASSERT_TRUE(cases.LoadList());
  struct Case {
    const char* position;
    const char* what;
  };
  const Case cases_[] = {{"0", "zero"}, {"4", "the count plus one"}, {"x", "not a number"}};
  // Puts row 3 in the buffer as a known state, so a refused move that changed any field would
  // show.
  cases.SetAbsolutePosition("3");
  const CaseRow third{"[CompanyName]", "O'Brien & Sons", "CONTAINS", "<Ltd>", true};
  for (const auto& c : cases_) {
    SCOPED_TRACE(c.what);
    const size_t before = Messages().size();
    cases.SetAbsolutePosition(c.position);
    const auto shown = MessagesFrom(before);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "AbsolutePosition Get Error - Corvane");
    EXPECT_EQ(shown[0].style, forms::vbExclamation);
    EXPECT_FALSE(shown[0].text.empty());
    // The report has to be compared before the getters below, because reading the buffer clears
    // it.
    EXPECT_EQ(cases.ErrorReport(), shown[0].text);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
    // inside the braces.
    EXPECT_EQ((CaseRow{cases.strField(), cases.strField2(), cases.strCondition(), cases.strValue(),
                       cases.blnChecked()}),
              third);
    EXPECT_EQ(cases.ErrorReport(), "") << "reading the buffer clears the report";
  }
  // The refused moves have left the table's own position alone too, not just the buffer.
  EXPECT_EQ(cases.AbsolutePosition(), "3");
}

TEST_F(CaseTableTest, ANullFieldStopsTheBufferFillWhereItStands) {
  std::string body = CasesInitialBody();
  // The second row without strCondition: it reads as Null.
  body.replace(body.find("strCondition='IS EMPTY' strField='[LastName]'"),
               std::string("strCondition='IS EMPTY' ").size(), "");
  PutDataMail(kCasesSubject, body);
  clsCASE cases;
  ASSERT_TRUE(cases.LoadList());
  // Loads row 1 first, so values left over from it can be told from those read from row 2.
  cases.SetAbsolutePosition("1");
  const size_t before = Messages().size();
  cases.SetAbsolutePosition("2");
  ASSERT_EQ(MessagesFrom(before).size(), 1u);
  EXPECT_EQ(cases.ErrorReport(), MessagesFrom(before)[0].text);
  // Fields read before the Null one came from row 2; the rest are row 1's.
  EXPECT_EQ(cases.strField(), "[LastName]");
  // Row 2 has no condition any more, so this text can only be what row 1 left. After such a
  // failure the buffer mixes two rows and should not be saved as it stands.
  EXPECT_EQ(cases.strCondition(), "IS EMPTY");
}

TEST_F(CaseTableTest, AFailedMoveOfANewDataEmailLeavesNoStray) {
  // Fails the first move only. The call then returns null with the folder-not-found message,
  // although the folder is there, and the half-made item is gone from Drafts. The next call starts
  // afresh and succeeds.
  Faults().FailNth("Item.Move", 1, false);
  clsCASE cases;
  EXPECT_EQ(cases.CaseMailGet(), nullptr);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{FolderNotFoundText(kFolderPath)});
  EXPECT_EQ(Drafts()->Items()->Count(), 0);
  EXPECT_TRUE(WithSubject(Settings(), kCasesSubject).empty());
  ASSERT_TRUE(cases.CaseMailGet());
  EXPECT_EQ(WithSubject(Settings(), kCasesSubject).size(), 1u);
}

TEST_F(CaseTableTest, WithGoogleAppsSyncANewDataEmailIsMovedWithoutASave) {
  // Saves keep failing for the whole test, so the success further down proves that no save was
  // tried.
  Faults().FailNth("Item.Save", 1, true);
  {
    clsCASE cases;
    // This error is thrown to the caller and not turned into a message and a null result, as a
    // failed move is.
    EXPECT_THROW(cases.CaseMailGet(), com::ComError) << "without it the save comes first";
  }
  common::Globals().gblnGoogleApp = true;
  clsCASE cases;
  ASSERT_TRUE(cases.CaseMailGet());
  EXPECT_EQ(Stored(), CasesInitialBody());
  // Also shows that the failed first attempt left nothing behind in Drafts.
  EXPECT_EQ(Drafts()->Items()->Count(), 0);
}

TEST_F(CaseTableTest, AChangeThroughOneObjectIsSeenByAnotherAfterItsLoad) {
  // Each object holds its own table in memory; the data e-mail is the only thing they share. An
  // object that has not loaded since another's change works on old rows.
  clsCASE first;
  clsCASE second;
  ASSERT_TRUE(first.LoadList());
  ASSERT_TRUE(second.LoadList());
  first.SetAbsolutePosition("1");
  ASSERT_TRUE(first.Delete());
  EXPECT_EQ(second.Count(), 6) << "not before its next load";
  ASSERT_TRUE(second.LoadList());
  EXPECT_EQ(second.Count(), 5);
  // [FirstName] was deleted, so the row that used to be second is now first.
  second.SetAbsolutePosition("1");
  EXPECT_EQ(second.strField(), "[LastName]");
}

TEST_F(CaseTableTest, TheSettingsFolderTestsAndStartUp) {
  clsCASE cases;
  EXPECT_FALSE(cases.GetDefaultFolder()) << "a new mailbox has none";
  // On a new mailbox this makes the folder but not the case table's e-mail, whereas the filter's
  // method of the same name has made its e-mail after such calls. CaseMailGet creates it here, and
  // calling this again adds no second one.
  cases.CreateCorvaneFolder();
  EXPECT_TRUE(cases.GetDefaultFolder());
  EXPECT_TRUE(WithSubject(Settings(), kCasesSubject).empty()) << "the folder was there by then";
  ASSERT_TRUE(cases.CaseMailGet());
  cases.CreateCorvaneFolder();
  EXPECT_EQ(WithSubject(Settings(), kCasesSubject).size(), 1u);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(CaseTableTest, TheOlderSettingsFolderCountsAsTheFolder) {
  // The mailbox starts with just a folder under this other name, and nothing is created first, so
  // the test passes only if that name is accepted as well.
  StartText(common::testing::PersonalProfile(R"([{"name": "zz_Orvath_Corvane_Settings"}])"));
  clsCASE cases;
  EXPECT_TRUE(cases.GetDefaultFolder());
}

TEST_F(CaseTableTest, MembersAreCalledByName) {
  // Held by a shared pointer because that is what CallByName is given here. The names are plain
  // text, so a renamed member would be noticed only at run time.
  auto cases = std::make_shared<clsCASE>();
  EXPECT_EQ(com::CallByName(cases, "LoadList", com::CallKind::Method), com::Variant(true));
  EXPECT_EQ(com::CallByName(cases, "Count", com::CallKind::PropertyGet), com::Variant(6));
  com::CallByName(cases, "AbsolutePosition", com::CallKind::PropertyPut, com::Variant("2"));
  EXPECT_EQ(com::CallByName(cases, "strField", com::CallKind::PropertyGet),
            com::Variant("[LastName]"));
  // The same sequence as with direct calls: position, Edit, one setter, Update. The second object
  // then loads the data e-mail and finds the change, so calls by name really save.
  EXPECT_EQ(com::CallByName(cases, "Edit", com::CallKind::Method), com::Variant(true));
  com::CallByName(cases, "strField2", com::CallKind::PropertyPut, com::Variant("Customer"));
  EXPECT_EQ(com::CallByName(cases, "Update", com::CallKind::Method), com::Variant(true));
  EXPECT_TRUE(com::CallByName(cases, "m_RsCASE", com::CallKind::PropertyGet).IsObject());
  EXPECT_TRUE(com::CallByName(cases, "CaseMailGet", com::CallKind::Method).IsObject());
  clsCASE other;
  ASSERT_TRUE(other.LoadList());
  other.SetAbsolutePosition("2");
  EXPECT_EQ(other.strField2(), "Customer");
}

}  // namespace
}  // namespace corvane::savedata
