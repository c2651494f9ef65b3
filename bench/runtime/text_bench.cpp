// The text rules on an e-mail-sized HTML body: scanning it field by field
// with InStr (as the merge-field scanner does), with and without regard to
// case, and replacing every field; and searches for needles that nearly
// match everywhere, which stay linear in the text.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/runtime/text.h"

namespace corvane::runtime {
namespace {

std::string Body(int fields) {
  std::string body = "<html><body>";
  for (int i = 0; i < fields; ++i) {
    body += "<p>Gr\u00fc\u00dfe, [FirstName] [LastName]! Ihre Nummer: [Field" + std::to_string(i) +
            "]</p>\r\n";
  }
  return body + "</body></html>";
}

void ScanFieldsBinary(benchmark::State& state) {
  const std::string body = Body(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int64_t found = 0;
    for (int64_t at = InStr(1, body, "["); at > 0; at = InStr(at + 1, body, "["))
      ++found;
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(ScanFieldsBinary)->Arg(100)->Arg(1000);

// The same scan comparing without regard to case, from each marker found
// to the next: the search reads from its start position on.
void ScanFieldsText(benchmark::State& state) {
  const std::string body = Body(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int64_t found = 0;
    for (int64_t at = InStr(1, body, "[field", Compare::Text); at > 0;
         at = InStr(at + 1, body, "[field", Compare::Text))
      ++found;
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ScanFieldsText)->Arg(100)->Arg(1000)->Arg(10000)->Complexity();

// One search far into a long text for a needle that nearly matches at
// every place: linear in the text whatever the needle.
void SearchNearMisses(benchmark::State& state) {
  const std::string hay = std::string(static_cast<size_t>(state.range(0)), 'a') + "b";
  const std::string find = std::string(1000, 'a') + "b";
  for (auto _ : state) {
    benchmark::DoNotOptimize(InStr(1, hay, find, Compare::Text));
    benchmark::DoNotOptimize(InStr(1, hay, find, Compare::Binary));
    benchmark::DoNotOptimize(InStrRev(hay, "b" + find, -1, Compare::Binary));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * hay.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(SearchNearMisses)->Arg(1 << 14)->Arg(1 << 17)->Arg(1 << 20)->Complexity();

void ReplaceFieldText(benchmark::State& state) {
  const std::string body = Body(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(Replace(body, "[firstname]", "Anna", 1, -1, Compare::Text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(ReplaceFieldText)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace corvane::runtime
