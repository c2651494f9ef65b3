// The file-source row loaders on 100,000 rows of 10 columns with one checked
// filter row (every row passes it, so every row is kept): LoadCsvExcelContacts
// on a CSV file and on an .xlsx workbook (opened once, outside the timing:
// the loader's cost on top of the file reading), and LoadAccessTblContacts
// on a table of a row source built here (its rows are handed out when the
// loader opens them, inside the timing). The target: under 1 s of CPU each,
// the recipient list's rows under 2x the file's text.
//
// Counters: rows; pumps_per_s (window-message pumps, one per value read);
// text_MB (the bytes of the values); stored_ratio (the bytes the recipient
// list keeps for its rows against that text); peak_MB (the process's peak
// resident memory, the file reading and the source's own rows included).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_machine.h"
#include "common/app_globals.h"
#include "filesources/cls_external_file_info.h"
#include "platform/ado/recordset.h"
#include "platform/dao/database.h"
#include "platform/dao/row_source.h"
#include "platform/excel/application.h"
#include "platform/excel/workbook.h"
#include "platform/runtime/pump.h"
#include "savedata/cls_adv_filter.h"
#include "wizard/frm_wizard.h"
#include "xlsx_writer.h"

namespace {

using namespace corvane;

constexpr int kRows = 100000;
constexpr int kColumns = 10;
constexpr const char* kSheet = "Recipients";

constexpr const char* kProfile = R"({
  "outlook_version": "16.0.0.4266", "clock": "2026-12-21 09:00:00",
  "user": {"name": "Ann Lee", "address": "ann@example.com"},
  "stores": [{"name": "Personal Folders", "kind": "pst"}]
})";

// Row 1 is the header row.
std::string CellText(int r, int c) {
  if (r == 1)
    return c == 1 ? "Email" : "Field" + std::to_string(c);
  if (c == 1)
    return "person" + std::to_string(r) + "@example.com";
  return "value " + std::to_string(r) + "-" + std::to_string(c);
}

size_t TextBytes() {
  size_t bytes = 0;
  for (int r = 2; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      bytes += CellText(r, c).size();
  return bytes;
}

struct Files {
  std::filesystem::path dir, csv, xlsx;
  Files() {
    dir = std::filesystem::temp_directory_path() /
          ("corvane-bench-filerows-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    csv = dir / "recipients.csv";
    xlsx = dir / "recipients.xlsx";
    std::ofstream out(csv, std::ios::binary);
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kColumns; ++c)
        out << (c > 1 ? "," : "") << CellText(r, c);
      out << "\r\n";
    }
    out.close();
    excel::testing::WriteXlsx(xlsx, kSheet, kRows, kColumns, CellText);
  }
  ~Files() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

// A table of the database, built in memory.
class BenchRows : public dao::RowSource {
 public:
  BenchRows() {
    for (int c = 1; c <= kColumns; ++c)
      rows_.fieldNames.push_back(CellText(1, c));
    for (int r = 2; r <= kRows; ++r) {
      std::vector<com::Variant> row;
      for (int c = 1; c <= kColumns; ++c)
        row.emplace_back(CellText(r, c));
      rows_.rows.push_back(std::move(row));
    }
  }
  std::vector<dao::TableInfo> Tables() override { return {{kSheet, 0}}; }
  std::vector<dao::QueryInfo> Queries() override { return {}; }
  dao::RowSet OpenRows(std::string_view) override { return rows_; }

 private:
  dao::RowSet rows_;
};

// The filter with one checked row that every recipient passes.
std::shared_ptr<savedata::clsAdvFilter> OnePassingRow() {
  auto table = ado::Recordset::Create();
  for (const char* f : {"strField", "strCondition", "strValue"})
    table->Fields().Append(f, ado::DataType::adVarWChar, 255);
  table->Fields().Append("blnChecked", ado::DataType::adBoolean);
  table->Open();
  table->AddNew(std::vector<std::string>{"strField", "strCondition", "strValue", "blnChecked"},
                std::vector<com::Variant>{com::Variant(std::string("[Email]")),
                                          com::Variant(std::string("CONTAINS")),
                                          com::Variant(std::string("@")), com::Variant(true)});
  auto filter = std::make_shared<savedata::clsAdvFilter>();
  filter->m_RsAdvSettings = com::Variant(table);
  return filter;
}

void Report(benchmark::State& state, wizard::frmWizard& w, int64_t pumps) {
  const double text = static_cast<double>(TextBytes());
  state.counters["rows"] = w.m_Rs_Recordcount();
  state.counters["pumps_per_s"] =
      benchmark::Counter(static_cast<double>(pumps), benchmark::Counter::kIsRate);
  state.counters["text_MB"] = text / (1024.0 * 1024.0);
  state.counters["stored_ratio"] = static_cast<double>(w.m_Rs->StoredBytes()) / text;
  state.counters["peak_MB"] = bench::PeakMb();
}

void LoadSheet(benchmark::State& state, const std::filesystem::path& file, bool csv) {
  bench::Machine machine(kProfile, "filerows");
  auto w = forms::New<wizard::frmWizard>();
  w->Load();
  (csv ? w->optCSV : w->optExcelFile).SetValue(true);
  w->gclsAdvFilter = OnePassingRow();
  auto book = excel::CreateExcelApplication()->Workbooks()->Open(file.string());
  common::Globals().SourceWorkbook = book;
  w->txtFilePath.SetText(file.string());
  const std::vector<std::string> sheets = {csv ? std::string("recipients") : kSheet};
  if (w->Initialize_Excel_Contact_Fields(csv ? nullptr : &sheets) != wizard::FieldsRead::Same) {
    state.SkipWithError("the columns could not be read");
    return;
  }
  int64_t pumps = 0;
  runtime::ScopedPumpHook hook([&] { ++pumps; });
  for (auto _ : state) {
    state.PauseTiming();
    w->RecordsetCreate_ExternalFile();
    state.ResumeTiming();
    w->LoadCsvExcelContacts(sheets.front());
  }
  Report(state, *w, pumps);
  book->Close();
  common::Globals().SourceWorkbook = nullptr;
}

void BM_LoadCsvExcelContacts_Csv(benchmark::State& state) {
  LoadSheet(state, TheFiles().csv, true);
}
void BM_LoadCsvExcelContacts_Xlsx(benchmark::State& state) {
  LoadSheet(state, TheFiles().xlsx, false);
}

void BM_LoadAccessTblContacts(benchmark::State& state) {
  bench::Machine machine(kProfile, "filerows");
  auto w = forms::New<wizard::frmWizard>();
  w->Load();
  w->optAccessFile.SetValue(true);
  w->gclsAdvFilter = OnePassingRow();
  w->txtFilePath.SetText("C:\\Lists\\recipients.mdb");
  w->AccessDatabase = std::make_shared<dao::Database>(
      "recipients.mdb", "", std::make_shared<BenchRows>(), std::make_shared<excel::FaultPlan>());
  auto map = std::make_shared<filesources::clsExternalFileInfo>();
  for (int c = 1; c <= kColumns; ++c) {
    std::string name = CellText(1, c);
    map->AddToRS(name, kSheet, c - 1, true);
  }
  map->LoadFieldNamesIntoArray(w->varFieldList, w->varFieldValues);
  w->oclsExtFileInfo = map;
  int64_t pumps = 0;
  runtime::ScopedPumpHook hook([&] { ++pumps; });
  for (auto _ : state) {
    state.PauseTiming();
    w->RecordsetCreate_ExternalFile();
    state.ResumeTiming();
    w->LoadAccessTblContacts(kSheet);
  }
  Report(state, *w, pumps);
}

BENCHMARK(BM_LoadCsvExcelContacts_Csv)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LoadCsvExcelContacts_Xlsx)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LoadAccessTblContacts)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
