// The row loaders on real files: worksheet and CSV rows (data from C3,
// blanks trimmed and tabs kept, an all-empty row kept, numbers and dates
// through the one conversion, a long value cut and reported, a header-only
// sheet against an empty one, the CSV's sheet name ignored, a missing sheet
// reported while the next still loads, a filtered row removed at once, a
// cancel in the second of three sheets), and the rows of nwind.mdb's tables
// (fields in other orders, Null, a query the engine cannot open, an empty
// result, ".MDB", a cancel, an unreadable field).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "file_source_test_support.h"
#include "filesources/cls_external_file_info.h"
#include "platform/access/application.h"
#include "platform/ado/recordset.h"
#include "platform/dao/database.h"
#include "platform/dao/dbengine.h"
#include "platform/excel/excel_classes.h"
#include "platform/runtime/pump.h"
#include "savedata/cls_adv_filter.h"

namespace corvane::filesources {
namespace {

using Texts = std::vector<std::string>;
using testing::FilesFixture;
using testing::FileSourceTest;
using testing::Nwind;

class FileRowLoadingTest : public FileSourceTest {
 protected:
  // Maps the sheets (the first gives the list's columns) and makes m_Rs.
  void MapSheets(const std::filesystem::path& file, const Texts& sheets) {
    OpenBook(file);
    wizard->optExcelFile.SetValue(true);
    ASSERT_EQ(wizard->Initialize_Excel_Contact_Fields(&sheets), wizard::FieldsRead::Same);
    wizard->RecordsetCreate_ExternalFile();
  }
  int32_t Rows() { return wizard->m_Rs ? wizard->m_Rs_Recordcount() : 0; }
};

TEST_F(FileRowLoadingTest, SheetRowsArriveAsTheirValuesTrimmedOfBlanks) {
  MapSheets(FilesFixture("rows.xlsx"), {"People"});
  wizard->LoadCsvExcelContacts("People");
  const std::string cutN(1000, 'n');
  const std::string cutX(1000, 'x');
  EXPECT_EQ(Column("Name"), (Texts{"Smith", "", "Zoë", "Acme Ltd"}));
  // Tabs stay; the all-empty row is a row of empty values.
  EXPECT_EQ(Column("Note"), (Texts{"\tTabbed\t", "", cutN, cutX}));
  EXPECT_EQ(Column("Amount"), (Texts{"42", "", "3.5", "-1"}));
  EXPECT_EQ(Column("Joined"), (Texts{"3/5/2024", "", "3/5/2024 2:30:00 PM", ""}));
  EXPECT_EQ(Column(wizard::kTickedColumn), (Texts{"False", "False", "False", "False"}));
  EXPECT_EQ(Column(wizard::kDoNotSendToColumn), (Texts{"False", "False", "False", "False"}));
  EXPECT_EQ(wizard->lblStatusStep2.Caption(), "Loading Contacts 4 ...");
  EXPECT_TRUE(Messages().empty());
  // Both long texts were kept, cut to the column size, and are told once.
  wizard->FileLoadCutValuesReport();
  EXPECT_EQ(Shown(),
            Texts{"Values Cut - Corvane | 2 value(s) longer than 1000 characters were cut to 1000 "
                  "characters, in the field(s) Note."});
  wizard->FileLoadCutValuesReport();
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(FileRowLoadingTest, DataFromC3AndHeaderOnlyAgainstEmptySheets) {
  MapSheets(FilesFixture("columns.xlsx"), {"Offset"});
  wizard->LoadCsvExcelContacts("Offset");
  EXPECT_EQ(Column("Name"), (Texts{"r1 c1", "r2 c1"}));
  EXPECT_EQ(Column("Email"), (Texts{"r1 c2", "r2 c2"}));

  // "Empty" has no entry in the map and shows nothing; "HeaderOnly" does.
  MapSheets(FilesFixture("rows.xlsx"), {"HeaderOnly", "Empty"});
  wizard->LoadCsvExcelContacts("Empty");
  EXPECT_TRUE(Messages().empty());
  wizard->LoadCsvExcelContacts("HeaderOnly");
  EXPECT_EQ(Shown(), Texts{"No Contacts - Corvane | No contacts found in the sheet/table"});
  EXPECT_EQ(Rows(), 0);
}

TEST_F(FileRowLoadingTest, ACsvFileIsReadFromItsOnlySheetAndItsCellsStayAsWritten) {
  OpenBook(FilesFixture("rows.csv"));
  wizard->optCSV.SetValue(true);
  ASSERT_EQ(wizard->Initialize_Excel_Contact_Fields(), wizard::FieldsRead::Same);
  wizard->RecordsetCreate_ExternalFile();
  wizard->LoadCsvExcelContacts("not the sheet's name");
  EXPECT_EQ(Column("Name"), (Texts{"Smith", "Ann"}));
  EXPECT_EQ(Column("Zip"), (Texts{"01234", "007"}));
  EXPECT_EQ(Column("Formula"), (Texts{"=1+1", "+cmd"}));
  EXPECT_EQ(Column("Note"), (Texts{"\tTabbed\t", "plain"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FileRowLoadingTest, AMissingSheetIsReportedAndTheNextStillLoads) {
  MapSheets(FilesFixture("columns.xlsx"), {"First", "Reordered"});
  wizard->LoadCsvExcelContacts("Nowhere");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Shown().front(),
            "frmWizard.LoadCsvExcelContacts - Corvane | Error 9: Subscript out of range");
  wizard->LoadCsvExcelContacts("Reordered");
  // Reordered is City, Name, Email: each value at its own field.
  EXPECT_EQ(Column("City"), (Texts{"r1 c1", "r2 c1"}));
  EXPECT_EQ(Column("Name"), (Texts{"r1 c2", "r2 c2"}));
  EXPECT_EQ(Column("Email"), (Texts{"r1 c3", "r2 c3"}));
}

TEST_F(FileRowLoadingTest, ARowTheFilterRejectsIsRemovedAtOnce) {
  std::string body = savedata::AdvanceFilterInitialBody();
  body.insert(body.find("</rs:data>"),
              "    <z:row blnChecked='True' strCondition='DOESN&apos;T CONTAIN' strField='[Name]' "
              "strValue='smith'/>\r\n");
  ReplaceDataMail(savedata::kAdvanceFilterSubject, body);
  wizard->gclsAdvFilter = std::make_shared<savedata::clsAdvFilter>();
  ASSERT_TRUE(wizard->gclsAdvFilter->AdvanceFilterMailOpen());
  MapSheets(FilesFixture("rows.xlsx"), {"People"});
  // The rows in m_Rs as the second row's first value is read (5 values a row).
  std::vector<int32_t> atPump;
  runtime::ScopedPumpHook hook([&] { atPump.push_back(Rows()); });
  wizard->LoadCsvExcelContacts("People");
  ASSERT_GE(atPump.size(), 6u);
  EXPECT_EQ(atPump[5], 0);
  EXPECT_EQ(Column("Name"), (Texts{"", "Zoë", "Acme Ltd"}));
  // With the filter's e-mail unreadable, no row is tested.
  wizard->gAdvFilterEmailCorrupt = true;
  wizard->RecordsetCreate_ExternalFile();
  wizard->LoadCsvExcelContacts("People");
  EXPECT_EQ(Rows(), 4);
}

TEST_F(FileRowLoadingTest, ACancelInTheSecondOfThreeSheetsLeavesNoRows) {
  const Texts sheets = {"First", "Reordered", "CaseOnly"};
  MapSheets(FilesFixture("columns.xlsx"), sheets);
  // Six values a sheet: Cancel is pressed at the second sheet's third.
  int pumps = 0;
  runtime::ScopedPumpHook hook([&] {
    if (++pumps == 9)
      wizard->blnCancel = true;
  });
  std::vector<int32_t> after;
  for (const auto& sheet : sheets) {
    wizard->LoadCsvExcelContacts(sheet);
    after.push_back(Rows());
  }
  EXPECT_EQ(after, (std::vector<int32_t>{2, 0, 0}));
  EXPECT_TRUE(wizard->blnCancel);
  ASSERT_NE(wizard->m_Rs, nullptr);
  EXPECT_EQ(wizard->m_Rs->State(), ado::adStateOpen);
  EXPECT_EQ(pumps, 10);  // one more for the third sheet's first value
}

TEST_F(FileRowLoadingTest, TheListLoaderLoadsACsvSourceEndToEnd) {
  const auto excel = excel::RegisterExcelClasses();
  excel::RegisterExcelProgIds();
  OpenBook(FilesFixture("rows.csv"));
  wizard->optCSV.SetValue(true);
  ASSERT_EQ(wizard->Initialize_Excel_Contact_Fields(), wizard::FieldsRead::Same);
  CloseBook();
  wizard->txtFilePath.SetText(FilesFixture("rows.csv").string());
  ListItems({"rows"});  // the CSV's one item, not ticked
  wizard->cboEmail.SetText("Name");
  wizard->ListsLoad();
  EXPECT_EQ(Rows(), 2);
  auto rows = Pairs("Name", "Zip");
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows,
            (std::vector<std::pair<std::string, std::string>>{{"Ann", "007"}, {"Smith", "01234"}}));
  EXPECT_EQ(common::Globals().SourceWorkbook, nullptr);
}

class AccessRowLoadingTest : public FileRowLoadingTest {
 protected:
  void SetUp() override {
    FileRowLoadingTest::SetUp();
    CORVANE_REQUIRE_NWIND_FIXTURE();
    wizard->optAccessFile.SetValue(true);
    OpenDatabase(Nwind());
  }
  void OpenDatabase(const std::filesystem::path& path) {
    engine_ = dao::CreateDBEngine();
    wizard->AccessDatabase = engine_->OpenDatabase(path.string());
    wizard->txtFilePath.SetText(path.string());
  }
  // The map of these tables' fields, each at its ordinal in its table; the
  // first table's fields make the list's columns.
  void MapTables(const std::vector<std::pair<std::string, Texts>>& tables,
                 dao::DatabasePtr db = nullptr) {
    if (!db)
      db = wizard->AccessDatabase;
    auto map = std::make_shared<clsExternalFileInfo>();
    bool first = true;
    for (const auto& [table, fields] : tables) {
      const auto rs = db->OpenRecordset(table);
      if (!first)
        map->Reset_mRS_Temp();
      for (std::string field : fields) {
        int32_t ordinal = -1;
        for (int32_t i = 0; i < rs->Fields()->Count(); ++i)
          if (rs->Fields()->Item(i)->Name() == field)
            ordinal = i;
        ASSERT_GE(ordinal, 0) << field;
        map->AddToRS(field, table, ordinal, first);
      }
      first = false;
    }
    map->LoadFieldNamesIntoArray(wizard->varFieldList, wizard->varFieldValues);
    wizard->oclsExtFileInfo = map;
    wizard->RecordsetCreate_ExternalFile();
  }
  dao::DBEnginePtr engine_;
};

TEST_F(AccessRowLoadingTest, EachTableTakesItsValuesFromItsOwnFields) {
  MapTables({{"Customers", {"CompanyName", "Region", "Phone"}},
             {"Suppliers", {"Phone", "CompanyName", "Region"}}});
  wizard->LoadAccessTblContacts("Customers");
  wizard->LoadAccessTblContacts("Suppliers");
  EXPECT_EQ(Rows(), 91 + 29);
  const auto phones = Pairs("CompanyName", "Phone");
  const auto regions = Pairs("CompanyName", "Region");
  // A customer without a region (Null) and a supplier with one.
  EXPECT_NE(
      std::find(phones.begin(), phones.end(),
                std::make_pair(std::string("Alfreds Futterkiste"), std::string("030-0074321"))),
      phones.end());
  EXPECT_NE(std::find(regions.begin(), regions.end(),
                      std::make_pair(std::string("Alfreds Futterkiste"), std::string())),
            regions.end());
  EXPECT_NE(std::find(regions.begin(), regions.end(),
                      std::make_pair(std::string("New Orleans Cajun Delights"), std::string("LA"))),
            regions.end());
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(wizard->ListsLoading());
}

TEST_F(AccessRowLoadingTest, AQueryTheEngineCannotOpenIsRefusedAndTheNextLoads) {
  MapTables({{"Shippers", {"CompanyName", "Phone"}}});
  wizard->LoadAccessTblContacts("Quarterly Orders by Product");
  wizard->LoadAccessTblContacts("No such table");
  wizard->LoadAccessTblContacts("Shippers");
  EXPECT_EQ(Rows(), 3);
  const Texts shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0],
            "Query not supported - Corvane | At least one of the selected query is not supported "
            "in Corvane.\r\n\r\nEnsure that you select the correct Query or Table.");
  EXPECT_EQ(shown[1].rfind("LoadAccessTblContacts - Corvane | Error: 3078 : ", 0), 0u) << shown[1];
  EXPECT_EQ(Messages()[1].style, forms::vbOKOnly);
}

TEST_F(AccessRowLoadingTest, AnEmptyResultAddsNothingAndShowsNothing) {
  // A header row without rows, read through DAO's Excel driver.
  auto book =
      engine_->OpenDatabase(FilesFixture("no_rows.xlsx").string(), {}, true, "Excel 12.0 Xml");
  wizard->AccessDatabase = book;
  wizard->txtFilePath.SetText("C:\\Lists\\contacts.mdb");
  MapTables({{"Header$", {"Name", "Email"}}}, book);
  wizard->LoadAccessTblContacts("Header$");
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AccessRowLoadingTest, ACapitalMdbIsReadThroughTheAccessApplication) {
  const auto capitals = scratch_.path() / "NWIND.MDB";
  std::filesystem::copy_file(Nwind(), capitals);
  wizard->AccessDatabase = nullptr;
  wizard->txtFilePath.SetText(capitals.string());
  ASSERT_TRUE(wizard->LoadAccessTables(capitals.string()));
  ASSERT_EQ(wizard->AccessDatabase, nullptr);
  MapTables({{"Shippers", {"CompanyName", "Phone"}}}, wizard->AccessApplication->CurrentDb());
  wizard->LoadAccessTblContacts("Shippers");
  EXPECT_EQ(Column("CompanyName"), (Texts{"Speedy Express", "United Package", "Federal Shipping"}));
}

TEST_F(AccessRowLoadingTest, ACancelInTheFirstOfTwoTablesLeavesNoRows) {
  MapTables({{"Shippers", {"CompanyName", "Phone"}}, {"Suppliers", {"Phone", "CompanyName"}}});
  int pumps = 0;
  runtime::ScopedPumpHook hook([&] {
    if (++pumps == 4)
      wizard->blnCancel = true;
  });
  wizard->LoadAccessTblContacts("Shippers");
  EXPECT_EQ(Rows(), 0);
  EXPECT_FALSE(wizard->ListsLoading());
  wizard->LoadAccessTblContacts("Suppliers");
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(pumps, 5);
}

TEST_F(AccessRowLoadingTest, ARowTheListRefusesTakesNoStepOnThePreviousRow) {
  std::string body = savedata::AdvanceFilterInitialBody();
  body.insert(body.find("</rs:data>"),
              "    <z:row blnChecked='True' strCondition='DOESN&apos;T CONTAIN' strField='[Phone]' "
              "strValue='9831'/>\r\n");
  ReplaceDataMail(savedata::kAdvanceFilterSubject, body);
  wizard->gclsAdvFilter = std::make_shared<savedata::clsAdvFilter>();
  ASSERT_TRUE(wizard->gclsAdvFilter->AdvanceFilterMailOpen());
  MapTables({{"Shippers", {"CompanyName", "Phone"}}});
  // The first row fails the filter and is deleted; the second is refused:
  // its flags, its filter test and a delete must not reach the deleted row.
  wizard->m_Rs->Failures().FailOn(ado::Operation::AddNew, 2, 0x80040E21);
  wizard->LoadAccessTblContacts("Shippers");
  EXPECT_EQ(Column("CompanyName"), Texts{"Federal Shipping"});
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AccessRowLoadingTest, AnUnreadableFieldGivesNothingNotThePreviousRowsValue) {
  MapTables({{"Shippers", {"CompanyName", "Phone"}}});
  // The second row's company name cannot be read.
  engine_->Faults().FailCall("Field.Value", 3, com::ComError(3343, "Unreadable"));
  wizard->LoadAccessTblContacts("Shippers");
  EXPECT_EQ(Column("CompanyName"), (Texts{"Speedy Express", "", "Federal Shipping"}));
  EXPECT_EQ(Column("Phone"), (Texts{"(503) 555-9831", "(503) 555-3199", "(503) 555-9931"}));
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace corvane::filesources
