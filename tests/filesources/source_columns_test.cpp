// The columns of a file source on real files: the ticked items of the
// source list; the column map and the file layout built from worksheets
// (other column orders and letter case pass; one more, one fewer, one
// replaced and A, A against A, B do not; repeats and case-only repeats
// within a sheet; empty headers; data from C3; apostrophes) and from the
// tables and queries of nwind.mdb, with the error paths (a missing sheet, a
// query asking for parameters) and the silent pre-read of the source page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_source_test_support.h"
#include "filesources/cls_external_file_info.h"
#include "platform/ado/recordset.h"
#include "platform/dao/dao_test_support.h"

namespace corvane::filesources {
namespace {

using Texts = std::vector<std::string>;
using testing::FilesFixture;
using testing::FileSourceTest;
using testing::Nwind;
using wizard::FieldsRead;

Texts WithFlags(Texts names) {
  names.insert(names.end(),
               {"Orvath_CRV_Duplicates", "Orvath_CRV_DoNotSendTo", "Orvath_CRV_Ticked"});
  return names;
}

const char* ResultName(FieldsRead r) {
  switch (r) {
    case FieldsRead::Same:
      return "Same";
    case FieldsRead::Differ:
      return "Differ";
    case FieldsRead::Failed:
      return "Failed";
  }
  return "?";
}

class SourceColumnsTest : public FileSourceTest {
 protected:
  // One sheet's records of the column map: "name|column|position".
  Texts MapOf(const std::string& sheet) {
    auto& map = *wizard->oclsExtFileInfo;
    map.Filter_mRS_AllSheets(sheet);
    Texts out;
    for (int32_t i = 1; i <= map.AllSheets_Count(); ++i) {
      map.AllSheets_AbsolutePosition(i);
      out.push_back(map.strFieldName() + "|" + std::to_string(map.lngColumnIndex()) + "|" +
                    std::to_string(map.lngFieldListIndex()));
    }
    map.Filter_mRS_AllSheets_Clear();
    return out;
  }
};

TEST_F(SourceColumnsTest, TheTickedItemsInListOrder) {
  struct Case {
    const char* label;
    Texts ticked;
    bool any;
    Texts array;
  };
  const Case cases[] = {
      {"none ticked", {}, false, {""}},
      {"the second and fourth of five", {"b", "d"}, true, {"b", "d"}},
      {"all five", {"a", "b", "c", "d", "e"}, true, {"a", "b", "c", "d", "e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ListItems({"a", "b", "c", "d", "e"});
    Tick(c.ticked);
    Texts array = {"left", "over"};
    EXPECT_EQ(wizard->lstViewSource_Selected(array), c.any);
    EXPECT_EQ(array, c.array);
  }
  ListItems({});
  Texts array;
  EXPECT_FALSE(wizard->lstViewSource_Selected(array));
  EXPECT_EQ(array, Texts{""});
}

TEST_F(SourceColumnsTest, LaterSheetsMustBringTheFirstSheetsFieldNames) {
  struct Case {
    const char* label;
    Texts sheets;
    FieldsRead result;
  };
  const Case cases[] = {
      {"another column order", {"First", "Reordered"}, FieldsRead::Same},
      {"three orders and letter cases", {"First", "Reordered", "CaseOnly"}, FieldsRead::Same},
      {"one header more", {"First", "Extra"}, FieldsRead::Differ},
      {"one header fewer", {"First", "Fewer"}, FieldsRead::Differ},
      {"one header replaced", {"First", "Replaced"}, FieldsRead::Differ},
      {"a mismatch stops the reading", {"First", "Fewer", "Reordered"}, FieldsRead::Differ},
      // As many headers and no new name, but the second A has no place.
      {"A, A against A, B", {"AB", "AA"}, FieldsRead::Differ},
      {"empty headers skipped on both sides", {"First", "Gaps"}, FieldsRead::Same},
  };
  OpenBook(FilesFixture("columns.xlsx"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_STREQ(ResultName(wizard->Initialize_Excel_Contact_Fields(&c.sheets)),
                 ResultName(c.result));
    // The file layout is the first sheet's, also after a mismatch.
    if (c.sheets.front() == "First") {
      EXPECT_EQ(FieldList(), WithFlags({"Name", "Email", "City"}));
    }
  }
  EXPECT_TRUE(Messages().empty());

  // Each sheet's fields keep their own columns and the first sheet's places.
  const Texts three = {"First", "Reordered", "CaseOnly"};
  ASSERT_EQ(wizard->Initialize_Excel_Contact_Fields(&three), FieldsRead::Same);
  EXPECT_EQ(MapOf("First"), (Texts{"Name|1|0", "Email|2|1", "City|3|2"}));
  EXPECT_EQ(MapOf("Reordered"), (Texts{"City|1|2", "Name|2|0", "Email|3|1"}));
  EXPECT_EQ(MapOf("CaseOnly"), (Texts{"NAME|1|0", "email|2|1", "City|3|2"}));
  const Texts gaps = {"First", "Gaps"};
  ASSERT_EQ(wizard->Initialize_Excel_Contact_Fields(&gaps), FieldsRead::Same);
  EXPECT_EQ(MapOf("Gaps"), (Texts{"Name|1|0", "Email|3|1", "City|5|2"}));
}

TEST_F(SourceColumnsTest, OneSheetsHeadersBecomeTheFileLayout) {
  struct Case {
    const char* label;
    const char* sheet;
    Texts fields;
    Texts map;
  };
  const Case cases[] = {
      {"repeated names",
       "Repeats",
       {"Name", "Name_Copy_1", "Name_Copy_2"},
       {"Name|1|0", "Name_Copy_1|2|1", "Name_Copy_2|3|2"}},
      {"names differing only in case",
       "CaseRepeat",
       {"Email", "EMAIL_Copy_1", "Name"},
       {"Email|1|0", "EMAIL_Copy_1|2|1", "Name|3|2"}},
      {"empty and padded headers",
       "Gaps",
       {"Name", "Email", "City"},
       {"Name|1|0", "Email|3|1", "City|5|2"}},
      {"data from C3", "Offset", {"Name", "Email"}, {"Name|1|0", "Email|2|1"}},
      {"apostrophes in the sheet and a header",
       "Bob's",
       {"Owner's Email", "Name"},
       {"Owner's Email|1|0", "Name|2|1"}},
  };
  OpenBook(FilesFixture("columns.xlsx"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Texts sheets = {c.sheet};
    ASSERT_EQ(wizard->Initialize_Excel_Contact_Fields(&sheets), FieldsRead::Same);
    EXPECT_EQ(FieldList(), WithFlags(c.fields));
    EXPECT_EQ(MapOf(c.sheet), c.map);
    // The recipient list can be made with one column per field.
    wizard->RecordsetCreate_ExternalFile();
    ASSERT_NE(wizard->m_Rs, nullptr);
    EXPECT_EQ(wizard->m_Rs->State(), ado::adStateOpen);
    EXPECT_EQ(wizard->m_Rs->Fields().Count(), static_cast<int32_t>(c.fields.size()) + 3);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SourceColumnsTest, WithoutAListEverySheetIsReadAndEmptyOnesArePassedOver) {
  struct Case {
    const char* label;
    const char* file;
    Texts fields;
  };
  const Case cases[] = {
      // Blank and the chart sheet are passed over; More has People's fields.
      {"three sheets and a chart", "three_sheets.xlsx", {"Name", "Email", "Amount"}},
      {"a CSV file", "rfc4180.csv", {"Name", "Email", "Note"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OpenBook(FilesFixture(c.file));
    EXPECT_EQ(wizard->Initialize_Excel_Contact_Fields(), FieldsRead::Same);
    EXPECT_EQ(FieldList(), WithFlags(c.fields));
  }
  EXPECT_EQ(MapOf("rfc4180"), (Texts{"Name|1|0", "Email|2|1", "Note|3|2"}));
  // A ticked sheet without used cells is passed over: the next is the first.
  OpenBook(FilesFixture("three_sheets.xlsx"));
  const Texts blankFirst = {"Blank", "More", "People"};
  EXPECT_EQ(wizard->Initialize_Excel_Contact_Fields(&blankFirst), FieldsRead::Same);
  EXPECT_EQ(FieldList(), WithFlags({"Email", "Name", "Amount"}));
  // A list longer than the workbook has sheets is cut to that many.
  OpenBook(FilesFixture("three_sheets.xlsx"));
  const Texts five = {"More", "Blank", "People", "Blank", "No such sheet"};
  EXPECT_EQ(wizard->Initialize_Excel_Contact_Fields(&five), FieldsRead::Same);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SourceColumnsTest, AMissingSheetIsReportedOnceAndTheFieldListsKeepTheirLayout) {
  OpenBook(FilesFixture("columns.xlsx"));
  const Texts first = {"First"};
  ASSERT_EQ(wizard->Initialize_Excel_Contact_Fields(&first), FieldsRead::Same);
  const Texts missing = {"AB", "Nowhere"};
  EXPECT_EQ(wizard->Initialize_Excel_Contact_Fields(&missing), FieldsRead::Failed);
  EXPECT_EQ(FieldList(), WithFlags({"Name", "Email", "City"}));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(
      Shown().front(),
      "frmWizard.Initialize_Excel_Contact_Fields - Corvane | Error 9: Subscript out of range");
  EXPECT_EQ(Messages().front().style, forms::vbCritical);
}

class AccessColumnsTest : public SourceColumnsTest {
 protected:
  void SetUp() override {
    SourceColumnsTest::SetUp();
    CORVANE_REQUIRE_NWIND_FIXTURE();
    wizard->optAccessFile.SetValue(true);
  }
  void Open(const std::filesystem::path& path) {
    wizard->txtFilePath.SetText(path.string());
    ASSERT_TRUE(wizard->LoadAccessTables(path.string()));
  }
};

TEST_F(AccessColumnsTest, TheFieldsOfTablesAndQueriesCountFromZero) {
  const auto capitals = scratch_.path() / "NWIND.MDB";
  std::filesystem::copy_file(Nwind(), capitals);
  for (const auto& path : {Nwind(), capitals}) {
    SCOPED_TRACE(path.filename().string());
    Open(path);
    const Texts shippers = {"Shippers"};
    ASSERT_EQ(wizard->Initialize_Access_Contact_Fields(&shippers), FieldsRead::Same);
    EXPECT_EQ(FieldList(), WithFlags({"ShipperID", "CompanyName", "Phone"}));
    EXPECT_EQ(MapOf("Shippers"), (Texts{"ShipperID|0|0", "CompanyName|1|1", "Phone|2|2"}));
    const Texts other = {"Shippers", "Categories"};
    EXPECT_EQ(wizard->Initialize_Access_Contact_Fields(&other), FieldsRead::Differ);
    const Texts query = {"Current Product List"};
    EXPECT_EQ(wizard->Initialize_Access_Contact_Fields(&query), FieldsRead::Same);
    EXPECT_EQ(FieldList(), WithFlags({"ProductID", "ProductName"}));
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AccessColumnsTest, AParameterQueryIsReportedOnlyWhenTicked) {
  Open(Nwind());
  const Texts shippers = {"Shippers"};
  ASSERT_EQ(wizard->Initialize_Access_Contact_Fields(&shippers), FieldsRead::Same);
  // The source page's pre-read of every listed item meets a query that
  // asks for parameters: no box, and the lists keep their layout.
  ListItems({"Categories", "Sales by Year"});
  EXPECT_EQ(wizard->Initialize_Access_Contact_Fields(), FieldsRead::Failed);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(FieldList(), WithFlags({"ShipperID", "CompanyName", "Phone"}));
  // Ticked, the same query is reported.
  const Texts ticked = {"Shippers", "Sales by Year"};
  EXPECT_EQ(wizard->Initialize_Access_Contact_Fields(&ticked), FieldsRead::Failed);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Shown().front().rfind(
                "frmWizard.Initialize_Access_Contact_Fields - Corvane | Error 3061: ", 0),
            0u)
      << Shown().front();
  EXPECT_EQ(FieldList(), WithFlags({"ShipperID", "CompanyName", "Phone"}));
}

}  // namespace
}  // namespace corvane::filesources
