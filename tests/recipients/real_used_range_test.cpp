// RealUsedRange on real workbooks: nothing for a sheet without values, the
// single cell of a lone value, the whole block of a sheet that runs past
// row 65,536 (its header row included), and an old-format sheet.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/excel/application.h"
#include "platform/excel/range.h"
#include "platform/excel/worksheet.h"
#include "recipient_list_test_support.h"

namespace corvane::recipients {
namespace {

using testing::RecipientListTest;

TEST_F(RecipientListTest, TheUsedBlockOfRealWorkbooks) {
  const std::filesystem::path here(CORVANE_FIXTURES_DIR);
  struct Case {
    const char* label;
    std::filesystem::path file;
    const char* sheet;
    // "" for nothing; "used" for the sheet's UsedRange (no formatted blanks).
    std::string address;
  };
  const Case cases[] = {
      {"an empty sheet", here / "recipients" / "empty.xlsx", "Empty", ""},
      {"a lone value in B3", here / "recipients" / "b3_only.xlsx", "Lone", "$B$3"},
      {"values down to row 70,001", here / "recipients" / "rows_70001.xlsx", "Contacts",
       "$B$1:$C$70001"},
      {"an old-format sheet starting at C3", here / "files" / "contacts.xls", "Offset", "used"},
  };
  excel::Application excelApp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto book = excelApp.Workbooks()->Open(c.file.string());
    auto sheet = book->Worksheets()->Item(std::string_view(c.sheet));
    const std::string expected = c.address == "used" ? sheet->UsedRange()->Address() : c.address;
    auto range = wizard->RealUsedRange(sheet);
    if (expected.empty()) {
      EXPECT_EQ(range, nullptr);
    } else {
      ASSERT_NE(range, nullptr);
      EXPECT_EQ(range->Address(), expected);
    }
    book->Close();
  }
}

}  // namespace
}  // namespace corvane::recipients
