// Reading a 100,000-row recipient list from CSV and from .xlsx through the
// automation surface the add-in uses: open the workbook, find the used block
// with Cells.Find "*", then read every cell's text row by row, as the loader
// does. The files are written once, at start, into the temp folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/excel/application.h"
#include "xlsx_writer.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 5;

// Rows and columns count from 1. The text depends only on r and c, so the CSV and the workbook,
// both filled from here, hold the same cells.
std::string CellText(int r, int c) {
  if (r == 1) {
    static const char* kHeaders[] = {"Name", "Email", "Company", "City", "Zip"};
    return kHeaders[c - 1];
  }
  switch (c) {
    case 1:
      return "Person " + std::to_string(r);
    case 2:
      return "person" + std::to_string(r) + "@example.com";
    case 3:
      return "Company " + std::to_string(r % 977);
    case 4:
      return r % 3 == 0 ? "Łódź" : "München";
    default:
      // Stays at five digits: row 2 gives 10002, row 89999 wraps to 10000, and the largest
      // possible value is 99998.
      return std::to_string(10000 + r % 89999);
  }
}

// Owns the temp folder for its whole lifetime. The process id in the name keeps two runs at the
// same time from overwriting or deleting each other's files.
struct Files {
  std::filesystem::path dir;
  std::filesystem::path csv;
  std::filesystem::path xlsx;
  Files() {
    dir = std::filesystem::temp_directory_path() /
          ("corvane-bench-files-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    csv = dir / "recipients.csv";
    xlsx = dir / "recipients.xlsx";
    std::ofstream out(csv, std::ios::binary);
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kColumns; ++c) {
        // Every field is quoted but nothing is escaped, which works only while CellText returns no
        // double quote.
        out << (c > 1 ? "," : "") << '"' << CellText(r, c) << '"';
      }
      out << "\r\n";
    }
    out.close();
    corvane::excel::testing::WriteXlsx(xlsx, "Recipients", kRows, kColumns, CellText);
  }
  ~Files() {
    // With an error_code a file system failure is not thrown; an exception leaving a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

void ReadThroughAutomation(benchmark::State& state, const std::filesystem::path& path) {
  auto app = corvane::excel::CreateExcelApplication();
  for (auto _ : state) {
    const auto book = app->Workbooks()->Open(path.string());
    const auto ws = book->Worksheets()->Item(1);
    // A backward search from A1 wraps round to the end of the sheet, so its first hit gives the
    // last used row. The second search goes by columns, because the last used row need not reach
    // the last used column.
    corvane::excel::FindOptions last;
    last.after = ws->Range("A1");
    last.searchDirection = corvane::excel::xlPrevious;
    const int rows = ws->Cells()->Find(corvane::com::Variant("*"), last)->Row();
    last.searchOrder = corvane::excel::xlByColumns;
    const int columns = ws->Cells()->Find(corvane::com::Variant("*"), last)->Column();
    const auto block = ws->Range(ws->Cells(1, 1), ws->Cells(rows, columns));
    size_t bytes = 0;
    // Starts below the header. The block begins at A1, so its relative indices equal the sheet's.
    for (int r = 2; r <= rows; ++r) {
      for (int c = 1; c <= columns; ++c) {
        bytes += block->Cells(r, c)->Text().size();
      }
    }
    benchmark::DoNotOptimize(bytes);
    book->Close();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  // The byte rate counts the file's size on disk, not the text summed in the loop.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_Csv100kRows(benchmark::State& state) {
  ReadThroughAutomation(state, TheFiles().csv);
}
void BM_Xlsx100kRows(benchmark::State& state) {
  ReadThroughAutomation(state, TheFiles().xlsx);
}

// The gap between this and the full read is the cost of the searches and the cell reads.
void BM_OpenOnlyCsv100kRows(benchmark::State& state) {
  auto app = corvane::excel::CreateExcelApplication();
  for (auto _ : state) {
    app->Workbooks()->Open(TheFiles().csv.string())->Close();
  }
}
void BM_OpenOnlyXlsx100kRows(benchmark::State& state) {
  auto app = corvane::excel::CreateExcelApplication();
  for (auto _ : state) {
    app->Workbooks()->Open(TheFiles().xlsx.string())->Close();
  }
}

BENCHMARK(BM_Csv100kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xlsx100kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenOnlyCsv100kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenOnlyXlsx100kRows)->Unit(benchmark::kMillisecond);

}  // namespace
