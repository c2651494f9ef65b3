// The do-not-send list editor over a stored table of N addresses (N 10,000
// and 30,000; the table counts its rows in 16 bits): opening it (the load,
// the entries and the horizontal extent), and deleting 1,000 selected
// entries spread over the list, which loads the table once and saves it
// once.
#include <benchmark/benchmark.h>

#include <string>

#include "common/registry_access.h"
#include "donotsend/cls_do_not_send_list.h"
#include "donotsend/frm_do_not_send_list.h"
#include "support/bench_machine.h"

namespace {

using namespace corvane;

const char* const kProfile = R"({"outlook_version": "16.0.0.4266", "clock": "2026-12-21 09:00:00",
    "user": {"name": "Ann Lee", "address": "ann@example.com"},
    "stores": [{"name": "Personal Folders", "kind": "pst",
      "folders": [{"name": "Inbox", "items": []}]}]})";

// Stores a table of `count` addresses in the data e-mail.
void StoreTable(int count) {
  donotsend::clsDoNotSendList table;
  table.LoadDoNotSendList();
  for (int i = 0; i < count; ++i) {
    std::string address = "person" + std::to_string(i) + "@example.com";
    table.AddToRS(address);
  }
  table.DoNotSendListSave();
}

void BM_EditorOpen(benchmark::State& state) {
  bench::Machine machine(kProfile, "donotsend-editor");
  StoreTable(static_cast<int>(state.range(0)));
  auto& editor = forms::Default<donotsend::frmDoNotSendList>();
  for (auto _ : state) {
    editor.Load();
    benchmark::DoNotOptimize(editor.lstDoNotSendEmailAddress.ListCount());
    state.PauseTiming();
    editor.Unload();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorOpen)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_EditorDeleteThousand(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  bench::Machine machine(kProfile, "donotsend-editor");
  auto& editor = forms::Default<donotsend::frmDoNotSendList>();
  for (auto _ : state) {
    state.PauseTiming();
    StoreTable(count);
    editor.Load();
    auto& list = editor.lstDoNotSendEmailAddress;
    for (int32_t i = 0; i < list.ListCount(); ++i)
      list.SetSelected(i, i % (count / 1000) == 0);
    state.ResumeTiming();
    editor.deleteEmail();
    state.PauseTiming();
    if (list.ListCount() != count - 1000)
      state.SkipWithError("not exactly the selected entries went");
    editor.Unload();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorDeleteThousand)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
