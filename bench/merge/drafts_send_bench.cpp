// Sending N selected drafts (500, 1,000 and 2,000), each with a 50 KB HTML
// body, from the drafts dialog through the named account b: each draft's
// recipients are resolved, it is moved to the Outbox, saved and sent. The
// rate is drafts per second (the cost should grow linearly with N); the
// memory counters are the resident size before and after the run and the
// peak, which should not grow with N beyond the store's own cache.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/drafts_send.h"
#include "merge/frm_draft_send.h"
#include "platform/forms/constants.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/outlook.h"
#include "platform/safeitems/registration.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"
#include "platform/win/machine_registry.h"
#include "sim/application_impl.h"
#include "sim/profile.h"
#include "sim/windows_impl.h"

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

// About 50 KB of HTML.
std::string Body() {
  std::string html = "<html><body><p>Dear customer,</p>";
  const std::string paragraph =
      "<p>Our quarterly report is attached. Thank you for your continued support; "
      "we look forward to working with you in the new year.</p>\n";
  while (html.size() < 50 * 1024)
    html += paragraph;
  return html + "</body></html>";
}

// The resident size now, in MB.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double PeakMb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_SendSelectedDrafts(benchmark::State& state) {
  const int drafts = static_cast<int>(state.range(0));
  static std::atomic<int> run{0};
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("corvane-bench-drafts-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "temp");

  win::ScopedRegistry registry;
  win::ScopedDesktop desktop;
  win::ScopedFileSystemRoots roots(win::FileSystemRoots{folder / "temp", folder});
  auto ui = std::make_shared<forms::ScriptedUiHost>();
  forms::ScopedUiHost uiHost(ui);
  ui->OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  ui->OnForm<merge::frmDraftSend>([](merge::frmDraftSend& dialog) {
      dialog.cboAccounts.Choose("b");
      dialog.cmdSend.Click();
    }).Always();

  auto profile = sim::Profile::BuildFromText(folder / "profile", kProfile, "bench");
  auto app = sim::SimApplication::Start(profile);
  std::optional<safeitems::Registration> library;
  library.emplace();
  common::Globals().gOutlookApp = app;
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
    before = ResidentMb();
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
  state.counters["rss_after_MB"] = ResidentMb();
  state.counters["rss_peak_MB"] = PeakMb();

  common::Globals() = common::AppGlobals{};
  forms::ReleaseAllDefaults();
  explorer.reset();
  draftsFolder.reset();
  ns.reset();
  library.reset();
  app.reset();
  profile.reset();
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_SendSelectedDrafts)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
