// Sending N selected drafts (500, 1,000 and 2,000), each with a 50 KB HTML
// body, from the drafts dialog through the named account b: each draft's
// recipients are resolved, it is moved to the Outbox, saved and sent. The
// rate is drafts per second (the cost should grow linearly with N); the
// memory counters are the resident size before and after the run and the
// peak, which should not grow with N beyond the store's own cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/drafts_send.h"
#include "merge/frm_draft_send.h"
#include "merge/report_html.h"
#include "platform/forms/constants.h"
#include "platform/outlook/outlook.h"
#include "sim/application_impl.h"
#include "sim/windows_impl.h"
#include "support/bench_machine.h"

namespace {

using namespace corvane;

constexpr const char* kProfile = R"({
  "outlook_version": "16.0.0.4266", "editor": "html",
  "clock": "2026-12-21 09:00:00",
  "user": {"name": "Ann Lee", "address": "ann@example.com"},
  "accounts": [
    {"name": "a", "address": "ann@example.com", "user": "Ann Lee", "type": "exchange"},
    {"name": "b", "address": "ann.b@mail.example.org", "user": "Ann B", "type": "pop3"}
  ],
  "stores": [{"name": "Mailbox - Ann Lee", "kind": "exchange", "default": true,
              "server": "exch01.example.com"}]
})";

std::string Body() {
  return bench::ReportHtml("<p>Dear customer,</p>", "", "");
}

void BM_SendSelectedDrafts(benchmark::State& state) {
  const int drafts = static_cast<int>(state.range(0));
  bench::Machine machine(kProfile, "drafts");
  machine.Ui()
      .OnForm<merge::frmDraftSend>([](merge::frmDraftSend& dialog) {
        dialog.cboAccounts.Choose("b");
        dialog.cmdSend.Click();
      })
      .Always();
  const auto& app = machine.App();
  auto ns = app->GetNamespace("MAPI");
  auto draftsFolder = ns->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDrafts);
  auto explorer = std::dynamic_pointer_cast<sim::SimExplorer>(app->OpenExplorer(draftsFolder));
  const std::string body = Body();

  double before = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<com::ObjectPtr> selection;
    selection.reserve(static_cast<size_t>(drafts));
    for (int i = 0; i < drafts; ++i) {
      auto mail = outlook::As<outlook::MailItem>(app->CreateItem(outlook::OlItemType::olMailItem));
      mail->SetSubject("Quarterly report " + std::to_string(i));
      mail->SetTo("customer" + std::to_string(i) + "@example.net");
      mail->SetHTMLBody(body);
      mail->Save();
      selection.push_back(mail);
    }
    explorer->Select(std::move(selection));
    before = bench::ResidentMb();
    state.ResumeTiming();
    common::DraftsSend();
    state.PauseTiming();
    if (draftsFolder->Items()->Count() != 0 || common::Globals().glngProgressCount != drafts)
      state.SkipWithError("not every draft went out");
    state.ResumeTiming();
  }
  state.counters["drafts_per_s"] =
      benchmark::Counter(static_cast<double>(drafts) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["drafts"] = drafts;
  state.counters["rss_before_MB"] = before;
  state.counters["rss_after_MB"] = bench::ResidentMb();
  state.counters["rss_peak_MB"] = bench::PeakMb();
}

BENCHMARK(BM_SendSelectedDrafts)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
