// The quick merge of an e-mail with a 50 KB HTML body addressed to one
// directory distribution list of N members (1,000 and 5,000): every member
// gets its own copy, personalised, moved to the Outbox and sent. The rate
// is messages per second; the cost should grow linearly with N.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/app_globals.h"
#include "merge/frm_progress_bar.h"
#include "merge/quick_merge.h"
#include "platform/forms/constants.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/outlook.h"
#include "platform/safeitems/registration.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"
#include "platform/win/machine_registry.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace {

using namespace corvane;

std::string ProfileText(int members) {
  std::string users;
  std::string ids;
  for (int i = 0; i < members; ++i) {
    const std::string n = std::to_string(i);
    if (i > 0) {
      users += ",";
      ids += ",";
    }
    users += R"({"id": "u)" + n + R"(", "name": "Member )" + n + R"( Person", "alias": "m)" + n +
             R"(", "smtp": "member)" + n + R"(@example.com", "first_name": "Member", )" +
             R"("last_name": "Person)" + n + R"("})";
    ids += "\"u" + n + "\"";
  }
  return R"({
    "outlook_version": "16.0.0.4266", "editor": "html",
    "clock": "2026-12-21 09:00:00",
    "accounts": [{"name": "ann@example.com", "address": "ann@example.com", "user": "Ann Lee"}],
    "stores": [{"name": "Personal Folders", "kind": "pst"}],
    "address_book": {"organization": "Example", "site": "First Site",
      "users": [)" +
         users + R"(],
      "lists": [{"id": "big", "name": "Big List", "alias": "biglist", "smtp": "big@example.com",
                 "members": [)" +
         ids + R"(]}]}
  })";
}

// About 50 KB of HTML with the three markers near the start and the end.
std::string Body() {
  std::string html = "<html><body><p>Dear [FirstName] [LastName],</p>";
  const std::string paragraph =
      "<p>Our quarterly report is attached. Thank you for your continued support; "
      "we look forward to working with you in the new year.</p>\n";
  while (html.size() < 50 * 1024)
    html += paragraph;
  html += "<p>Kind regards to [FullName]</p></body></html>";
  return html;
}

void BM_QuickMergeToOneList(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  static std::atomic<int> run{0};
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("corvane-bench-merge-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "temp");

  win::ScopedRegistry registry;
  win::ScopedDesktop desktop;
  win::ScopedFileSystemRoots roots(win::FileSystemRoots{folder / "temp", folder});
  auto ui = std::make_shared<forms::ScriptedUiHost>();
  forms::ScopedUiHost uiHost(ui);
  ui->OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();

  auto profile = sim::Profile::BuildFromText(folder / "profile", ProfileText(members), "bench");
  auto app = sim::SimApplication::Start(profile);
  std::optional<safeitems::Registration> library;
  library.emplace();
  common::Globals().gOutlookApp = app;
  const std::string body = Body();

  for (auto _ : state) {
    auto mail = outlook::As<outlook::MailItem>(app->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject("Report for [FirstName]");
    mail->SetTo("Big List");
    mail->SetHTMLBody(body);
    mail->Display();
    forms::Default<merge::frmProgressBar>().Show(forms::vbModal);
    state.PauseTiming();
    const auto& window = forms::Default<merge::frmProgressBar>();
    if (window.ProgBarItr != members)
      state.SkipWithError("not every member was reached");
    mail->Close(outlook::OlInspectorClose::olDiscard);
    state.ResumeTiming();
  }
  state.counters["messages_per_s"] =
      benchmark::Counter(static_cast<double>(members) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["members"] = members;

  common::Globals() = common::AppGlobals{};
  forms::ReleaseAllDefaults();
  library.reset();
  app.reset();
  profile.reset();
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_QuickMergeToOneList)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
