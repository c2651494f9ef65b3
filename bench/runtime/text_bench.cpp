// The text rules on an e-mail-sized HTML body: scanning it field by field
// with InStr (as the merge-field scanner does) and replacing every field.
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
