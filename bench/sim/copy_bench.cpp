// The copy a merge makes of its working e-mail for each recipient: a saved
// e-mail with a 50 KB HTML body, changed since it was saved (as the merge's
// working copy is), copied and the copy saved, 2,000 times. The e-mail's
// body is the same in every copy: only the first one stores it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/outlook/outlook.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace {

using namespace corvane;
using namespace corvane::outlook;

constexpr int kCopies = 2000;

std::string Html(char fill) {
  return "<html><body><p>" + std::string(50 * 1024, fill) + "</p></body></html>";
}

void BM_CopyOfAChangedBody(benchmark::State& state) {
  static std::atomic<int> n{0};
  const auto folder =
      std::filesystem::temp_directory_path() /
      ("corvane-bench-copy-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
  std::filesystem::remove_all(folder);
  auto profile = sim::Profile::BuildFromText(
      folder, R"({"clock": "2026-12-21 09:00:00", "stores": [{"name": "Personal Folders"}]})",
      "bench.json");
  auto app = sim::SimApplication::Start(profile);
  auto mail = As<MailItem>(app->CreateItem(OlItemType::olMailItem));
  mail->SetSubject("Working copy");
  mail->SetHTMLBody(Html('a'));
  mail->Save();
  mail->SetHTMLBody(Html('b'));
  for (auto _ : state) {
    for (int i = 0; i < kCopies; ++i) {
      auto copy = As<MailItem>(mail->Copy());
      copy->SetSubject("Copy " + std::to_string(i));
      copy->Save();
    }
  }
  state.SetItemsProcessed(state.iterations() * kCopies);
  mail.reset();
  app.reset();
  profile.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CopyOfAChangedBody)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
