// The quick merge of an e-mail with a 50 KB HTML body addressed to one
// directory distribution list of N members (1,000 and 5,000): every member
// gets its own copy, personalised, moved to the Outbox and sent. The rate
// is messages per second; the cost should grow linearly with N, and the
// memory the merge keeps (rss_growth_mb, resident memory after the merge
// over before it) should not grow with N.
//
// Each run also times its floor: the same bytes (one sent message's stored
// properties and its .eml and envelope, N times) written by plain SQLite
// inserts, one transaction a message, and plain file writes, with the same
// sync policy (WAL, synchronous=NORMAL, the same checkpoint interval, the
// file system synced once per group of messages). floor_ratio is the merge's time over the floor's.
// On a shared machine the wall clock also holds waits for the file system's
// sync of everyone's writes; cpu_floor_ratio compares the processor time
// the two spent (user and system), which those waits do not change.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include <filesystem>
#include <memory>
#include <string>

#include "common/app_globals.h"
#include "merge/frm_progress_bar.h"
#include "merge/merge_floor.h"
#include "merge/quick_merge.h"
#include "merge/report_html.h"
#include "platform/forms/constants.h"
#include "platform/outlook/outlook.h"
#include "sim/application_impl.h"
#include "sim/merging/merge_run.h"
#include "sim/profile.h"
#include "sim/transport_files.h"
#include "support/bench_machine.h"

namespace {

using namespace corvane;

std::string Body() {
  return bench::ReportHtml("<p>Dear [FirstName] [LastName],</p>", "",
                           "<p>Kind regards to [FullName]</p>");
}

void BM_QuickMergeToOneList(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  bench::Machine machine(sim::testing::ListProfileText(members), "merge");
  const std::filesystem::path folder = machine.Folder();
  const auto& app = machine.App();
  const auto& profile = machine.Profile();
  const std::string body = Body();

  double mergeSeconds = 0;
  double mergeCpuSeconds = 0;
  int runs = 0;
  const double rssBefore = bench::ResidentMb();
  for (auto _ : state) {
    ++runs;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = bench::CpuSeconds();
    auto mail = outlook::As<outlook::MailItem>(app->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject("Report for [FirstName]");
    mail->SetTo("Big List");
    mail->SetHTMLBody(body);
    mail->Display();
    forms::Default<merge::frmProgressBar>().Show(forms::vbModal);
    state.PauseTiming();
    mergeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    mergeCpuSeconds += bench::CpuSeconds() - cpuStart;
    // What was sent, not how far the progress went: a copy in Sent Items and
    // an .eml for every member.
    auto sentItems = app->GetNamespace("MAPI")
                         ->GetDefaultFolder(outlook::OlDefaultFolders::olFolderSentMail)
                         ->Items();
    const auto outgoing = profile->OutgoingFolder();
    if (sentItems->Count() != members * runs ||
        bench::CountFiles(outgoing, ".eml") != members * runs)
      state.SkipWithError(
          ("not every member was sent a message: " + std::to_string(sentItems->Count()) +
           " in Sent Items, " + std::to_string(bench::CountFiles(outgoing, ".eml")) + " files")
              .c_str());
    mail->Close(outlook::OlInspectorClose::olDiscard);
    if (!state.error_occurred())
      state.ResumeTiming();
  }
  state.counters["messages_per_s"] =
      benchmark::Counter(static_cast<double>(members) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["members"] = members;
  state.counters["peak_rss_mb"] = bench::PeakMb();
  // What the merge itself kept: flat in the number of messages.
  state.counters["rss_growth_mb"] = bench::ResidentMb() - rssBefore;

  // The floor, timed apart from the merge, with what the merge wrote.
  const auto outgoing = profile->OutgoingFolder();
  const std::string eml = bench::ReadWhole(outgoing / "message-000001.eml");
  const std::string envelope = bench::ReadWhole(outgoing / "message-000001.envelope.json");
  const auto values =
      bench::StoredMessageValues(profile->StoresFolder() / "store-1.db", "Sent Items");
  const bench::Spent floor = bench::FloorTime(folder / "floor", members, values, eml, envelope);
  const double iterations = static_cast<double>(state.iterations());
  state.counters["floor_messages_per_s"] = static_cast<double>(members) / floor.seconds;
  state.counters["floor_ratio"] = mergeSeconds / iterations / floor.seconds;
  state.counters["cpu_us_per_message"] = mergeCpuSeconds / iterations / members * 1e6;
  state.counters["floor_cpu_us_per_message"] = floor.cpuSeconds / members * 1e6;
  state.counters["cpu_floor_ratio"] = mergeCpuSeconds / iterations / floor.cpuSeconds;
}

BENCHMARK(BM_QuickMergeToOneList)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
