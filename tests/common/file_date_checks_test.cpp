// The file and date-time tests, and the filtered recordset clone.
#include "common/file_date_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/recordset_filter.h"
#include "common_test_support.h"
#include "platform/ado/recordset.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/dates.h"

namespace corvane::common {
namespace {

// Checks path existence, date-time order and the filtered recordset clone against small fixed
// inputs. The existence and filter tests run on the common test machine, because one writes to its
// scratch folder and the other reads its scripted message boxes; the date test needs no machine
// and walks a table. The filter tests share a four-row recordset built in their fixture's
// constructor, and Rows turns a returned Variant back into a recordset to count what the filter
// let through.
class FileDateChecksTest : public testing::CommonTest {};

TEST_F(FileDateChecksTest, FileExistsForFilesAndFolders) {
  testing::WriteFile(scratch_.path() / "a.txt", "x");
  EXPECT_TRUE(FileExists((scratch_.path() / "a.txt").string()));
  EXPECT_TRUE(FileExists(scratch_.path().string()));
  EXPECT_FALSE(FileExists((scratch_.path() / "missing.txt").string()));
  EXPECT_FALSE(FileExists(""));
}

TEST(CompareDateTimeTest, TrueWhenTheSecondLiesAfterTheFirst) {
  using runtime::DateTimeSerial;
  struct Case {
    com::Date first, second;
    bool after;
  };
  // Comparing just the dates would fail the second row, and just the clock times the fourth, where
  // 23:59:59 comes before 0:00:01 of the next day. Equal moments give false.
  const std::vector<Case> cases{
      {DateTimeSerial(2026, 12, 21, 10, 0, 0), DateTimeSerial(2026, 12, 21, 10, 0, 0), false},
      {DateTimeSerial(2026, 12, 21, 10, 0, 0), DateTimeSerial(2026, 12, 21, 10, 0, 1), true},
      {DateTimeSerial(2026, 12, 21, 10, 0, 1), DateTimeSerial(2026, 12, 21, 10, 0, 0), false},
      {DateTimeSerial(2026, 12, 21, 23, 59, 59), DateTimeSerial(2026, 12, 22, 0, 0, 1), true},
      {DateTimeSerial(2026, 12, 22, 0, 0, 1), DateTimeSerial(2026, 12, 21, 23, 59, 59), false},
      {DateTimeSerial(2026, 12, 21, 8, 0, 0), DateTimeSerial(2027, 1, 1, 7, 0, 0), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.after, CompareDateTime(c.first, c.second))
        << c.first.serial << " " << c.second.serial;
}

class FilterFieldTest : public testing::CommonTest {
 protected:
  FilterFieldTest() {
    rs_->Fields().Append("Last Name", ado::DataType::adVarWChar, 255);
    rs_->Fields().Append("WorkSheetName", ado::DataType::adVarWChar, 255);
    rs_->Open();
    // Two rows share a name but not a sheet, and the last name is itself a piece of filter syntax,
    // so a wrong condition shows up as a wrong count.
    for (const auto& [name, sheet] :
         std::vector<std::pair<std::string, std::string>>{{"O'Neil", "Sheet1"},
                                                          {"O'Neil", "Bob's list"},
                                                          {"Smith", "Bob's list"},
                                                          {"x' OR [Last Name]<>'", "Sheet1"}}) {
      rs_->AddNew({"Last Name", "WorkSheetName"}, {com::Variant(name), com::Variant(sheet)});
      rs_->Update();
    }
  }
  int32_t Rows(const com::Variant& filtered) {
    auto clone = std::dynamic_pointer_cast<ado::Recordset>(filtered.AsObject());
    EXPECT_NE(nullptr, clone);
    // The -1 keeps a result that is no recordset apart from a filter that matches nothing, which
    // gives 0.
    return clone ? clone->RecordCount() : -1;
  }
  std::shared_ptr<ado::Recordset> rs_ = ado::Recordset::Create();
};

TEST_F(FilterFieldTest, FiltersACloneAndLeavesTheCallersTextAndRecordset) {
  std::string value = "O'Neil";
  // An empty sheet name leaves the sheet out of the condition, so both O'Neil rows count.
  EXPECT_EQ(2, Rows(FilterField(rs_, "Last Name", value, "")));
  EXPECT_EQ("O'Neil", value);
  const com::Variant bySheet = FilterField(rs_, "Last Name", value, "Bob's list");
  EXPECT_EQ(1, Rows(bySheet));
  // The condition as the recordset reads it back: names bracketed, the
  // apostrophes of the value and of the sheet name doubled.
  EXPECT_EQ(com::Variant("[Last Name] = 'O''Neil' AND [WorkSheetName] = 'Bob''s list'"),
            bySheet.AsObject()
                ? std::dynamic_pointer_cast<ado::Recordset>(bySheet.AsObject())->Filter()
                : com::Variant());
  // Smith stands only on Bob's list, so AND finds nothing; joined by OR the conditions would find
  // three rows.
  EXPECT_EQ(0, Rows(FilterField(rs_, "Last Name", "Smith", "Sheet1")));
  // Without doubled apostrophes this value would turn the condition into [Last Name] = 'x' OR
  // [Last Name]<>'' and match all four rows.
  EXPECT_EQ(1, Rows(FilterField(rs_, "Last Name", "x' OR [Last Name]<>'", "")));
  EXPECT_EQ(4, rs_->RecordCount());
  EXPECT_TRUE(Ui().Shown().empty()) << Ui().Report();
}

TEST_F(FilterFieldTest, AnUnknownFieldIsReportedAndGivesEmpty) {
  // FilterField handles the error itself: the user gets one critical box and the caller an Empty
  // Variant, not an exception.
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
  EXPECT_TRUE(FilterField(rs_, "Surname", "Smith", "").IsEmpty());
  const auto shown = Messages();
  ASSERT_EQ(1u, shown.size()) << Ui().Report();
  EXPECT_EQ("Globals.FilterField - Corvane", shown[0].title);
  EXPECT_EQ(forms::vbCritical, shown[0].style);
}

}  // namespace
}  // namespace corvane::common
