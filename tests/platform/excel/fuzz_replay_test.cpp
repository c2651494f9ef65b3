// Replays every fuzz seed and every input that once made a reader fail
// (fuzz/files/seeds and fuzz/files/regressions) through the readers the
// fuzz targets drive: each must end normally or with a FileError.
#include <gtest/gtest.h>

#include <filesystem>

#include "excel_test_support.h"
#include "platform/excel/csv_reader.h"
#include "platform/excel/file_error.h"
#include "platform/excel/xlsx_reader.h"

namespace corvane::excel {
namespace {

std::vector<std::filesystem::path> Inputs(const std::string& target) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path root = std::filesystem::path(CORVANE_SOURCE_DIR) / "fuzz" / "files";
  for (const char* kind : {"seeds", "regressions"}) {
    const auto dir = root / kind / target;
    if (!std::filesystem::is_directory(dir)) {
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.is_regular_file()) {
        files.push_back(entry.path());
      }
    }
  }
  return files;
}

TEST(FuzzReplay, CsvReaderInputs) {
  const auto files = Inputs("fuzz_csv_reader");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.string());
    try {
      ParseCsv(DecodeCsvBytes(testing::ReadAll(f)).utf8, "replay");
    } catch (const FileError&) {
    }
  }
}

TEST(FuzzReplay, XlsxSheetInputs) {
  const XlsxSheetContext context{{"Name", "Email", ""}, {false, true}, false};
  const auto files = Inputs("fuzz_xlsx_sheet");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.string());
    try {
      ParseXlsxSheet(testing::ReadAll(f), context, "replay");
    } catch (const FileError&) {
    }
  }
}

}  // namespace
}  // namespace corvane::excel
