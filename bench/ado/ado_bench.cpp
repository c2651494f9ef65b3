// The recipient list at its largest: 100,000 rows of 64 text columns (61
// contact fields and the three flags). Each benchmark times one of the
// operations the wizard runs on the whole list: appending the rows, sorting
// by a text column, filtering on the flag columns, the Find loop, and the
// XML save and open. The "bytes_per_row" counters compare the storage with
// the text it holds.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ado/recordset.h"
#include "platform/ado/stream.h"
#include "recipient_list.h"

namespace corvane::ado {
namespace {

using bench::ColumnNames;
using bench::EmptyList;
using bench::kRows;
using bench::RowValues;

struct List {
  RecordsetPtr rs;
  size_t textBytes = 0;
  size_t heapGrowth = 0;
};

// The bytes the allocator has handed out and not taken back. Unlike the
// process's resident size, this does not depend on what earlier benchmarks
// freed: memory they returned to the allocator is reused without the
// resident size growing, which made a full run report 0.
size_t HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

const List& FullList() {
  static const List list = [] {
    List l;
    const size_t before = HeapBytesInUse();
    l.rs = EmptyList();
    const auto names = ColumnNames();
    for (int r = 0; r < kRows; ++r)
      l.rs->AddNew(names, RowValues(r, l.textBytes));
    l.heapGrowth = HeapBytesInUse() - before;
    return l;
  }();
  return list;
}

void BM_AppendRows(benchmark::State& state) {
  const auto names = ColumnNames();
  std::vector<std::vector<com::Variant>> rows;
  size_t textBytes = 0;
  for (int r = 0; r < kRows; ++r)
    rows.push_back(RowValues(r, textBytes));
  for (auto _ : state) {
    auto rs = EmptyList();
    for (const auto& row : rows)
      rs->AddNew(names, row);
    benchmark::DoNotOptimize(rs->RecordCount());
  }
  state.counters["text_bytes_per_row"] = static_cast<double>(textBytes) / kRows;
}

void BM_SortByTextColumn(benchmark::State& state) {
  auto rs = FullList().rs->Clone();
  for (auto _ : state) {
    rs->SetSort("[strName] ASC");
    benchmark::DoNotOptimize(rs->AbsolutePosition());
    state.PauseTiming();
    rs->SetSort("");
    state.ResumeTiming();
  }
}

void BM_FilterOnFlags(benchmark::State& state) {
  auto rs = FullList().rs->Clone();
  for (auto _ : state) {
    rs->SetFilter(
        "Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Duplicates='False' AND "
        "Orvath_CRV_Ticked='True'");
    benchmark::DoNotOptimize(rs->RecordCount());
  }
  state.counters["rows_in_view"] = rs->RecordCount();
}

// The do-not-send marking loop: sort by address, then for an address Find
// the first hit and every further one from the last hit's bookmark; the
// address is that of the last row, so the search walks the whole list.
void BM_FindLoop(benchmark::State& state) {
  auto rs = FullList().rs->Clone();
  rs->SetSort("[EMail1Address] ASC");
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    rs->Find("[EMail1Address]='user99999@example.com'", 0, SearchDirection::adSearchForward,
             com::Variant(int32_t{adBookmarkFirst}));
    while (!rs->IsEOF()) {
      ++hits;
      rs->Find("[EMail1Address]='user99999@example.com'", 1, SearchDirection::adSearchForward,
               rs->Bookmark());
    }
  }
  state.counters["hits"] = hits;
}

void BM_SaveXml(benchmark::State& state) {
  auto rs = FullList().rs->Clone();
  size_t size = 0;
  for (auto _ : state) {
    auto stream = Stream::Create();
    stream->SetCharset("utf-8");
    stream->Open();
    rs->Save(*stream, adPersistXML);
    size = static_cast<size_t>(stream->Size());
  }
  state.counters["xml_bytes"] = static_cast<double>(size);
}

void BM_OpenXml(benchmark::State& state) {
  auto stream = Stream::Create();
  stream->SetCharset("utf-8");
  stream->Open();
  FullList().rs->Clone()->Save(*stream, adPersistXML);
  for (auto _ : state) {
    stream->SetPosition(0);
    auto rs = Recordset::Create();
    rs->Open(*stream);
    benchmark::DoNotOptimize(rs->RecordCount());
  }
}

// Storage per row against the text it holds (no timing of interest): the
// rows' blocks and bookkeeping as the recordset counts them, and the heap
// memory taken while the list was built.
void BM_MemoryPerRow(benchmark::State& state) {
  const List& l = FullList();
  for (auto _ : state)
    benchmark::DoNotOptimize(l.rs->RecordCount());
  state.counters["text_bytes_per_row"] = static_cast<double>(l.textBytes) / kRows;
  state.counters["stored_bytes_per_row"] = static_cast<double>(l.rs->StoredBytes()) / kRows;
  state.counters["heap_bytes_per_row"] = static_cast<double>(l.heapGrowth) / kRows;
}

BENCHMARK(BM_AppendRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortByTextColumn)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterOnFlags)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FindLoop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveXml)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenXml)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MemoryPerRow)->Iterations(1);

}  // namespace
}  // namespace corvane::ado

BENCHMARK_MAIN();
