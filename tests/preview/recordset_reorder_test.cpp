// The recipient recordset rewritten with its tick column first (and last
// again): the text rewrite on its own, the round trip through "m_Rs.xml"
// with every row and character kept, and the failures after which m_Rs
// keeps its rows instead of reopening from a missing or stale file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../common/common_test_support.h"
#include "platform/ado/ado_errors.h"
#include "platform/ado/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/runtime/conversions.h"
#include "preview/temp_files.h"
#include "wizard/frm_wizard.h"

namespace corvane::preview {
namespace {

namespace fs = std::filesystem;

class ReorderTest : public common::testing::CommonTest {
 protected:
  void SetUp() override {
    // A standing answer to every message box, so a test that provokes an error does not stop at
    // it. The tests read what was shown through Messages().
    Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
    wizard = forms::New<wizard::frmWizard>();
  }
  void TearDown() override {
    wizard.reset();
    forms::ReleaseAllDefaults();
  }

  // A recordset with these text columns and rows.
  static ado::RecordsetPtr Table(const std::vector<std::string>& columns,
                                 const std::vector<std::vector<std::string>>& rows) {
    auto rs = ado::Recordset::Create();
    // The columns are appended before Open because ADO refuses new fields on an open recordset.
    for (const auto& c : columns)
      rs->Fields().Append(c, ado::DataType::adVarChar, 1000);
    rs->Open();
    for (const auto& row : rows) {
      std::vector<com::Variant> values;
      for (const auto& v : row)
        values.push_back(com::Variant(v));
      rs->AddNew(columns, values);
    }
    return rs;
  }
  static std::vector<std::string> Names(ado::Recordset& rs) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < rs.Fields().Count(); ++i)
      out.push_back(rs.Fields(i).Name());
    return out;
  }
  // Every row, its values in the given column order, in the view's order.
  static std::vector<std::vector<std::string>> Rows(ado::Recordset& rs,
                                                    const std::vector<std::string>& columns) {
    std::vector<std::vector<std::string>> out;
    // MoveFirst raises an error on a recordset without rows, so an empty one is answered before
    // the loop. The walk itself leaves the cursor past the last row.
    if (rs.RecordCount() == 0)
      return out;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
      std::vector<std::string> row;
      for (const auto& c : columns) {
        const auto v = rs.Fields(c).Value();
        // Null and the empty text both come out as "", so a comparison through Rows does not tell
        // them apart.
        row.push_back(v.IsNull() ? "" : runtime::CStr(v));
      }
      out.push_back(row);
    }
    return out;
  }
  fs::path ReorderFile() const { return fs::path(CreateTempFolders()) / "m_Rs.xml"; }

  std::shared_ptr<wizard::frmWizard> wizard;
};

// The tick column stands last here. Moving it to the front is therefore visible, and putting it
// back last restores exactly this list.
const std::vector<std::string> kColumns = {"strName", "EMail1Address", "Orvath_CRV_Duplicates",
                                           "Orvath_CRV_DoNotSendTo", "Orvath_CRV_Ticked"};
// Chosen to be easy to damage: letters outside ASCII, an apostrophe inside a value, and a value
// that looks like the quoted name the rewrite searches for.
const std::vector<std::vector<std::string>> kRows = {
    {"Zoë Ångström", "zoe@x", "False", "False", "True"},
    {"日本 名前", "jp@x", "True", "False", "False"},
    // A value holding the column's name, as the schema writes it.
    {"'Orvath_CRV_Ticked'", "o'neil@x", "False", "True", "False"},
};

TEST_F(ReorderTest, TheTextRewriteMovesOnlyTheTickColumnsDefinition) {
  auto rs = Table(kColumns, kRows);
  const std::string saved = rs->SaveXml();
  bool first = false;
  // A working copy is handed over and the saved text kept aside, so the comparisons hold even if
  // the rewrite changes its argument. The flag is false to move the column to the front and true
  // to put it last.
  std::string xml = saved;
  const std::string moved = wizard->ProcessXMLToReorderColumns(xml, first);
  ASSERT_FALSE(moved.empty());
  EXPECT_EQ(moved.size(), saved.size()) << "the definition is moved, not changed";
  // Searching with name= in front aims at the definitions; the third row's value holds the quoted
  // column name without that prefix.
  EXPECT_LT(moved.find("name='Orvath_CRV_Ticked'"), moved.find("name='strName'"));
  // Reverting puts it back behind the last definition (the white space
  // around it stays where it was).
  bool last = true;
  std::string back = moved;
  const std::string reverted = wizard->ProcessXMLToReorderColumns(back, last);
  EXPECT_EQ(reverted.size(), saved.size());
  auto reopened = ado::Recordset::Create();
  // The reverted text is judged by opening it, not by comparing it with the saved text, since the
  // white space may now sit elsewhere. Its size, columns and rows must still agree.
  reopened->OpenXml(reverted);
  EXPECT_EQ(Names(*reopened), kColumns);
  EXPECT_EQ(Rows(*reopened, kColumns), kRows);

  // Without a tick column both directions change nothing.
  auto plain = Table({"a", "b"}, {{"1", "2"}});
  for (bool revert : {false, true}) {
    std::string text = plain->SaveXml();
    const std::string before = text;
    EXPECT_EQ(wizard->ProcessXMLToReorderColumns(text, revert), before) << revert;
  }
  EXPECT_TRUE(Messages().empty());
}

// 32767 is the largest number a signed 16-bit integer can hold, so a text position kept in one
// would overflow on a table this wide.
TEST_F(ReorderTest, ADefinitionPastThe32767thCharacterIsMovedToo) {
  std::vector<std::string> columns;
  for (int i = 0; i < 400; ++i)
    columns.push_back("Field number " + std::to_string(i));
  columns.push_back("Orvath_CRV_Ticked");
  std::vector<std::string> row(columns.size(), "v");
  auto rs = Table(columns, {row});
  std::string xml = rs->SaveXml();
  // Checks the test's own premise: if the definitions became shorter, the column would no longer
  // lie beyond the limit and the test would prove nothing.
  ASSERT_GT(xml.find("'Orvath_CRV_Ticked'"), 32767u);
  bool first = false;
  const std::string moved = wizard->ProcessXMLToReorderColumns(xml, first);
  ASSERT_FALSE(moved.empty());
  auto reopened = ado::Recordset::Create();
  reopened->OpenXml(moved);
  EXPECT_EQ(reopened->Fields(0).Name(), "Orvath_CRV_Ticked");
  EXPECT_EQ(reopened->Fields(1).Name(), "Field number 0");
  // 400 numbered fields plus the tick column: the move neither dropped a definition nor left a
  // second copy behind.
  EXPECT_EQ(reopened->Fields().Count(), 401);
}

TEST_F(ReorderTest, ATextTheRewriteCannotReadGivesItsMessageAndNothing) {
  // The definition breaks off before its closing bracket, so its end cannot be found. The rewrite
  // reports this in a message and returns an empty text, which is how a caller recognises the
  // failure.
  std::string xml = "<xml><s:AttributeType name='Orvath_CRV_Ticked'";
  bool first = false;
  EXPECT_EQ(wizard->ProcessXMLToReorderColumns(xml, first), "");
  const auto shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Error 5 (Invalid procedure call or argument) in procedure "
            "ProcessXMLToReorderColumns of Form Form1");
  EXPECT_EQ(shown[0].title, "Corvane");
  EXPECT_EQ(shown[0].style, forms::vbOKOnly);
}

TEST_F(ReorderTest, TheReorderPutsTheTickColumnFirstThenLastWithEveryRowAndCharacter) {
  wizard->m_Rs = Table(kColumns, kRows);
  // A second pointer to the same recordset, used below to show that the reorder reopens that
  // object and does not put a new one in m_Rs. Other holders of the pointer therefore see the new
  // order too.
  const auto original = wizard->m_Rs;
  // A filter and a sort in force: the save still carries every row.
  wizard->m_Rs->SetFilter("Orvath_CRV_Ticked='True'");
  bool first = false;
  wizard->Query_m_Rs_Reorder_Columns(first);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(wizard->m_Rs, original) << "the same object, reopened";
  EXPECT_EQ(Names(*wizard->m_Rs),
            (std::vector<std::string>{"Orvath_CRV_Ticked", "strName", "EMail1Address",
                                      "Orvath_CRV_Duplicates", "Orvath_CRV_DoNotSendTo"}));
  // Values are fetched by name in the old column order, so the move itself does not disturb the
  // comparison. The filter let one row of three through; finding three here shows that it is no
  // longer in force.
  EXPECT_EQ(Rows(*wizard->m_Rs, kColumns), kRows);
  EXPECT_TRUE(fs::exists(ReorderFile()));
  EXPECT_NE(common::testing::ReadFile(ReorderFile()).find("Zoë Ångström"), std::string::npos)
      << "the file is UTF-8";

  bool last = true;
  wizard->Query_m_Rs_Reorder_Columns(last);
  EXPECT_EQ(Names(*wizard->m_Rs), kColumns);
  EXPECT_EQ(Rows(*wizard->m_Rs, kColumns), kRows);
  int32_t second = 2;
  EXPECT_EQ(runtime::CStr(wizard->getRecordValue(second)), "False");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReorderTest, AFailedSaveOrWriteKeepsTheRowsInsteadOfAnotherLoadsFile) {
  // Another load's rewrite is still in the working folder.
  auto other = Table(kColumns, {{"Other load", "other@x", "False", "False", "False"}});
  // The stale file is valid and has the same columns, so reopening from it would succeed quietly
  // and bring in the other load's single row. The row check at the end of each case would reveal
  // that.
  ASSERT_TRUE(TextFileWrite(ReorderFile().string(), other->SaveXml()));

  struct Case {
    const char* label;
    std::function<void()> breakIt;
    std::string text;
  };
  const Case cases[] = {
      {"the save fails",
       [this] {
         wizard->m_Rs->Failures().FailOn(ado::Operation::Save, 1, ado::adoerr::kUnspecified);
       },
       "Error: "},
      {"the file cannot be written",
       [this] {
         // A folder where the file's temporary copy goes: the write fails.
         fs::path partial = ReorderFile();
         // The += adds to the file name and gives m_Rs.xml.partial beside the target; /= would
         // name something inside it. The folder is left in place, so a case added after this one
         // would meet it too.
         partial += ".partial";
         fs::create_directories(partial);
       },
       "Error: Path/File access error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const size_t before = Messages().size();
    wizard->m_Rs = Table(kColumns, kRows);
    // Runs after the fresh table is assigned, because the first case plants its failure in the
    // recordset that m_Rs holds at that moment.
    c.breakIt();
    bool first = false;
    wizard->Query_m_Rs_Reorder_Columns(first);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), before + 1);
    // A search with rfind from position 0 can match at the start alone, so this tests for a prefix
    // and leaves the rest of the error text open.
    EXPECT_EQ(shown.back().text.rfind(c.text, 0), 0u) << shown.back().text;
    EXPECT_EQ(shown.back().title, "Error:M_Rs_XMLSave - Corvane");
    EXPECT_EQ(shown.back().style, forms::vbCritical);
    ASSERT_EQ(wizard->m_Rs->State(), ado::adStateOpen);
    EXPECT_EQ(Names(*wizard->m_Rs), kColumns) << "not reordered, not replaced";
    EXPECT_EQ(Rows(*wizard->m_Rs, kColumns), kRows);
  }
}

TEST_F(ReorderTest, TheRecordCountAnswersZeroWithoutARecordsetAndCountsUnderTheFilter) {
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 0);
  wizard->m_Rs = ado::Recordset::Create();
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 0) << "not open";
  wizard->m_Rs = Table(kColumns, {});
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 0);
  wizard->m_Rs = Table(kColumns, kRows);
  wizard->m_Rs->SetFilter("Orvath_CRV_Duplicates='False'");
  // Rows one and three have "False" in the duplicates column and row two has "True", so the filter
  // leaves 2 of 3.
  EXPECT_EQ(wizard->m_Rs_Recordcount(), 2);
}

TEST_F(ReorderTest, TextFilesReadBackWhatWasWrittenAndDeleteOnce) {
  const std::string path = (fs::path(CreateTempFolders()) / "note.txt").string();
  EXPECT_EQ(TextFileRead(path), "") << "no file";
  EXPECT_FALSE(FileDelete(path));
  ASSERT_TRUE(TextFileWrite(path, "Zoë\r\nline two"));
  // The text comes back with a line end after its last line although it was written without one.
  // Write and read are thus not exact opposites, and a caller comparing the two must allow for it.
  EXPECT_EQ(TextFileRead(path), "Zoë\r\nline two\r\n");
  EXPECT_TRUE(FileDelete(path));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(FileDelete(path));
}

}  // namespace
}  // namespace corvane::preview
