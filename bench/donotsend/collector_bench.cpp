// The address collector in folder mode over N matching received e-mails
// from N / 2 senders (N 5,000, 10,000 and 20,000, with as many e-mails that
// do not match): the restriction, the address of each item and AddToRS,
// then the sort. And AddToRS alone, N distinct addresses added to a
// scratch table (N 1,000 to 20,000), so that the cost of the duplicate test
// per address can be seen not to grow with the table.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "donotsend/bas_do_not_send_list.h"
#include "donotsend/cls_do_not_send_list.h"
#include "platform/outlook/outlook.h"
#include "support/bench_machine.h"

namespace {

using namespace corvane;

// A profile whose Inbox holds `matching` unsubscribe replies from
// matching / 2 senders, and as many other received e-mails.
std::string Profile(int matching) {
  std::string items;
  for (int i = 0; i < matching * 2; ++i) {
    const bool reply = i % 2 == 0;
    const std::string sender = "sender" + std::to_string((i / 2) % (matching / 2)) + "@example.com";
    items += std::string(i ? "," : "") + R"({"Subject": ")" +
             (reply ? "Please unsubscribe me " : "Order ") + std::to_string(i) +
             R"(", "received": true, "sender": {"name": "S", "address": ")" +
             (reply ? sender : "other" + std::to_string(i) + "@example.com") +
             R"("}, "to": "Ann Lee <ann@example.com>"})";
  }
  return R"({"outlook_version": "16.0.0.4266", "clock": "2026-12-21 09:00:00",
    "user": {"name": "Ann Lee", "address": "ann@example.com"},
    "stores": [{"name": "Personal Folders", "kind": "pst",
      "folders": [{"name": "Inbox", "items": [)" +
         items + "]}]}]}";
}

void BM_CollectFolderMode(benchmark::State& state) {
  const int matching = static_cast<int>(state.range(0));
  bench::Machine machine(Profile(matching), "donotsend");
  auto inbox = machine.App()->GetNamespace("MAPI")->GetDefaultFolder(
      outlook::OlDefaultFolders::olFolderInbox);
  machine.App()->OpenExplorer(inbox)->Display();
  int16_t listed = 0;
  for (auto _ : state) {
    auto table = std::make_shared<donotsend::clsDoNotSendList>();
    table->InitialiseRS();
    if (!donotsend::FilterFolderToMakeRecordset(table, donotsend::kUnsubscribeMode, false))
      state.SkipWithError("the collection did not go through");
    listed = table->RecordCount();
  }
  state.counters["listed"] = listed;
  state.counters["per_item_us"] = benchmark::Counter(
      static_cast<double>(matching) / 1e6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollectFolderMode)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_AddToRS(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    donotsend::clsDoNotSendList table;
    table.InitialiseRS();
    for (int i = 0; i < count; ++i) {
      std::string address = "person" + std::to_string(i) + "@example.com";
      benchmark::DoNotOptimize(table.AddToRS(address));
    }
  }
  state.counters["per_add_us"] = benchmark::Counter(
      static_cast<double>(count) / 1e6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddToRS)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
