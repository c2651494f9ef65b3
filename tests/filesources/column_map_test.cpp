// The column map clsExternalFileInfo: repeated names within a sheet get
// "_Copy_" suffixes (letter case does not make a name new), later sheets
// map each field to its own column and to the first sheet's list position,
// an unknown name maps to -1, the sheet filter takes apostrophes, and the
// file layout of the field lists is n + 3 names with Empty values.
#include "filesources/cls_external_file_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/common_test_support.h"
#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"

namespace corvane::filesources {
namespace {

using Names = std::vector<std::string>;

class ColumnMapTest : public common::testing::CommonTest {
 protected:
  // Records a sheet's headers (columns from 1) and gives back the names
  // recorded.
  Names AddSheet(const std::string& sheet, const Names& headers, bool first) {
    if (!first)
      map->Reset_mRS_Temp();
    Names recorded;
    int32_t column = 0;
    for (std::string h : headers) {
      map->AddToRS(h, sheet, ++column, first);
      recorded.push_back(h);
    }
    return recorded;
  }
  // mRS_AllSheets under its present filter, one "name|sheet|column|position"
  // per record.
  Names AllSheets() {
    Names out;
    for (int32_t i = 1; i <= map->AllSheets_Count(); ++i) {
      map->AllSheets_AbsolutePosition(i);
      out.push_back(map->strFieldName() + "|" + map->AllSheets_WorkSheetName() + "|" +
                    std::to_string(map->lngColumnIndex()) + "|" +
                    std::to_string(map->lngFieldListIndex()));
    }
    return out;
  }
  Names FirstSheet() {
    Names out;
    for (int32_t i = 1; i <= map->FirstSheet_Count(); ++i) {
      map->FirstSheet_AbsolutePosition(i);
      out.push_back(map->strFieldName() + "|" + std::to_string(map->lngFieldListIndex()));
    }
    return out;
  }

  std::shared_ptr<clsExternalFileInfo> map = std::make_shared<clsExternalFileInfo>();
};

TEST_F(ColumnMapTest, RepeatsWithinTheFirstSheetAreSuffixed) {
  struct Case {
    const char* label;
    Names headers;
    Names recorded;
  };
  const Case cases[] = {
      {"the same name three times",
       {"Name", "Name", "Name"},
       {"Name", "Name_Copy_1", "Name_Copy_2"}},
      // Both columns would otherwise be recorded, and the recipient list
      // could not hold two columns of one name.
      {"names differing only in case",
       {"Email", "EMAIL", "email"},
       {"Email", "EMAIL_Copy_1", "email_Copy_2"}},
      {"a repeat after another name",
       {"Email", "Name", "Email"},
       {"Email", "Name", "Email_Copy_1"}},
      {"a name that looks like a suffixed one",
       {"A_Copy_1", "A", "A"},
       {"A_Copy_1", "A", "A_Copy_2"}},
      {"apostrophes kept single",
       {"Owner's Email", "Owner's Email"},
       {"Owner's Email", "Owner's Email_Copy_1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    map = std::make_shared<clsExternalFileInfo>();
    EXPECT_EQ(AddSheet("Sheet1", c.headers, true), c.recorded);
    Names positions;
    for (size_t i = 0; i < c.recorded.size(); ++i)
      positions.push_back(c.recorded[i] + "|" + std::to_string(i));
    EXPECT_EQ(FirstSheet(), positions);
    EXPECT_EQ(map->TempRS_Count(), static_cast<int32_t>(c.recorded.size()));
    for (size_t i = 0; i < c.recorded.size(); ++i)
      EXPECT_EQ(map->GetFieldListPosition(c.recorded[i], true), static_cast<int32_t>(i));
  }
}

TEST_F(ColumnMapTest, LaterSheetsMapEachFieldToItsOwnColumnAndTheFirstSheetsPosition) {
  AddSheet("First", {"Name", "Email", "City"}, true);
  // Another order, another letter case.
  EXPECT_EQ(AddSheet("Bob's", {"city", "Name", "EMAIL"}, false), (Names{"city", "Name", "EMAIL"}));
  EXPECT_EQ(map->TempRS_Count(), 3);
  // A field the first sheet lacks and a repeat within the sheet.
  EXPECT_EQ(AddSheet("Third", {"Name", "Phone", "Name"}, false),
            (Names{"Name", "Phone", "Name_Copy_1"}));
  EXPECT_EQ(map->TempRS_Count(), 4);
  EXPECT_EQ(map->GetFieldListPosition("Phone", false), -1);

  map->Filter_mRS_AllSheets("Bob's");
  EXPECT_EQ(AllSheets(), (Names{"city|Bob's|1|2", "Name|Bob's|2|0", "EMAIL|Bob's|3|1"}));
  map->Filter_mRS_AllSheets("Third");
  EXPECT_EQ(AllSheets(), (Names{"Name|Third|1|0", "Phone|Third|2|-1", "Name_Copy_1|Third|3|-1"}));
  map->Filter_mRS_AllSheets("Nowhere' OR WorkSheetName<>'");
  EXPECT_EQ(map->AllSheets_Count(), 0);
  map->Filter_mRS_AllSheets_Clear();
  EXPECT_EQ(map->AllSheets_Count(), 9);
  map->AllSheets_AbsolutePosition(1);
  EXPECT_EQ(map->strFieldName(), "Name");
  EXPECT_EQ(map->strWorkSheetName(), "First");
  // The first sheet is untouched by the later ones.
  EXPECT_EQ(FirstSheet(), (Names{"Name|0", "Email|1", "City|2"}));
  // A new copy of the first sheet's names drops the later sheets' ones.
  map->Reset_mRS_Temp();
  EXPECT_EQ(map->TempRS_Count(), 3);
}

TEST_F(ColumnMapTest, ThePositionOutsideTheRecordsRaises3021) {
  AddSheet("First", {"Name"}, true);
  for (int32_t pos : {0, 2}) {
    SCOPED_TRACE(pos);
    EXPECT_THROW(map->FirstSheet_AbsolutePosition(pos), com::ComError);
    EXPECT_THROW(map->AllSheets_AbsolutePosition(pos), com::ComError);
  }
}

TEST_F(ColumnMapTest, TheFileLayoutIsTheFirstSheetsNamesAndTheThreeFlags) {
  AddSheet("First", {"Name", "Email", "Name"}, true);
  AddSheet("Second", {"Email", "Name", "Name"}, false);
  com::Variant names, values;
  map->LoadFieldNamesIntoArray(names, values);
  const com::SafeArray& n = names.AsArray();
  const com::SafeArray& v = values.AsArray();
  ASSERT_EQ(n.LBound(), 0);
  ASSERT_EQ(n.UBound(), 5);
  ASSERT_EQ(v.UBound(), 5);
  const Names expected = {"Name",
                          "Email",
                          "Name_Copy_1",
                          "Orvath_CRV_Duplicates",
                          "Orvath_CRV_DoNotSendTo",
                          "Orvath_CRV_Ticked"};
  for (int32_t i = 0; i <= 5; ++i) {
    EXPECT_EQ(*n[i].Get<std::string>(), expected[static_cast<size_t>(i)]);
    EXPECT_TRUE(v[i].IsEmpty()) << i;
  }
}

TEST_F(ColumnMapTest, AFirstSheetWithoutFieldsCannotSizeTheLists) {
  com::Variant names = com::Variant(std::string("kept")), values;
  try {
    map->LoadFieldNamesIntoArray(names, values);
    FAIL() << "no error";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), com::err::kSubscriptOutOfRange);
  }
  EXPECT_EQ(names, com::Variant(std::string("kept")));
}

TEST_F(ColumnMapTest, ANameCheckThatFailsIsReportedAndGivesNoName) {
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  EXPECT_EQ(map->CheckAndCorrectFieldName(nullptr, "Name", ""), "");
  const auto shown = Messages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().title, "clsExternalFileInfo.CheckAndCorrectFieldName - Corvane");
  EXPECT_EQ(shown.back().text.rfind("Error 91: ", 0), 0u) << shown.back().text;
}

}  // namespace
}  // namespace corvane::filesources
