// The merge to the names picked in the address book: one picked Exchange
// list of N users (1,000 and 5,000) of the stand-in directory, a ~50 KB
// HTML template holding Outlook field markers, every message kept in
// Drafts. The rate is messages per second, to be set beside the wizard's
// merge run into Drafts (bench_mails_make); the cost should grow linearly
// with N and the memory the run keeps (rss_growth_mb) should not.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "common/app_globals.h"
#include "merge/gal_addr_bk.h"
#include "merge/merge_floor.h"
#include "merge/report_html.h"
#include "merge/send_using_pref_acct.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/outlook/outlook.h"
#include "support/bench_machine.h"
#include "wizard/frm_wizard.h"

namespace {

using namespace corvane;

// The directory profile with N more users, all members of "Bench List".
std::string Profile(int n) {
  std::string text = bench::ReadWhole(std::filesystem::path(CORVANE_FIXTURES_DIR) / "profiles" /
                                      "exchange_directory.json");
  std::string users;
  std::string members;
  for (int i = 1; i <= n; ++i) {
    const std::string id = "bench" + std::to_string(i);
    users += "{\"id\": \"" + id + "\", \"name\": \"Bench User " + std::to_string(i) +
             "\", \"alias\": \"" + id + "\", \"smtp\": \"" + id +
             "@example.com\", \"first_name\": \"First" + std::to_string(i) +
             "\", \"last_name\": \"Last" + std::to_string(i) +
             "\", \"department\": \"Dept & Co\", \"city\": \"City" + std::to_string(i % 97) +
             "\", \"street\": \"" + std::to_string(i) + " High Street\"},\n";
    members += (i > 1 ? ", \"" : "\"") + id + "\"";
  }
  const std::string usersKey = "\"users\": [";
  text.insert(text.find(usersKey) + usersKey.size(), users);
  const std::string listsKey = "\"lists\": [";
  text.insert(text.find(listsKey) + listsKey.size(),
              "{\"id\": \"bench\", \"name\": \"Bench List\", \"alias\": \"benchlist\", "
              "\"smtp\": \"bench@example.com\", \"members\": [" +
                  members + "]},\n");
  return text;
}

std::string Body() {
  return bench::ReportHtml(
      "<p>Dear [FirstName] [LastName] of [Department],</p><p>[BusinessAddress]</p>",
      "<p>Your reference: [EMail1Address] [BusinessAddressCity]</p>",
      "<p>Kind regards to [FullName]</p>");
}

void BM_GALAddrBkMailsMake(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bench::Machine machine(Profile(n), "gal-addr-bk");
  const auto& app = machine.App();
  auto ns = app->GetNamespace("MAPI");

  // The template, in a folder of its own so Drafts holds only the run's messages.
  auto templates =
      ns->GetDefaultFolder(outlook::OlDefaultFolders::olFolderInbox)->Folders()->Add("Templates");
  auto mail = outlook::As<outlook::MailItem>(app->CreateItem(outlook::OlItemType::olMailItem));
  mail->SetSubject("Report for [FirstName]");
  mail->SetHTMLBody(Body());
  mail->Save();
  mail = outlook::As<outlook::MailItem>(mail->Move(templates));

  common::Globals().gblnWizardInitiatedAtExplorer = true;
  wizard::frmWizard& w = forms::Default<wizard::frmWizard>();
  w.blnMailInspOpen = false;
  w.lstTemplates.Clear();
  w.lstTemplates.AddItem("<Start with BLANK email>");
  w.lstTemplates.AddItem("Report");
  w.TemplateEntryIDs = {"", mail->EntryID()};
  w.lstTemplates.SetListIndex(1);
  w.lstVReplaceFields.ListItems().Clear();
  w.optGALAddrBk.SetValue(true);
  w.Initialize_OL_Contact_Fields();
  forms::NamesByType picked;
  picked.to = {"Bench List"};
  machine.Ui().OnSelectNames(forms::TextMatch::Any(), std::optional<forms::NamesByType>(picked));
  w.ListGALAddrBk();
  w.lblRuleLink.SetCaption(wizard::kRuleAllAtOnceCaption);
  w.lblScheduleLink.SetCaption(wizard::kScheduleNowCaption);
  w.optNotSendNDraft.SetValue(true);
  w.cboAccounts.Clear();
  w.cboAccounts.AddItem(merge::kDefaultAccountEntry);
  w.cboAccounts.SetListIndex(0);
  int16_t last = wizard::kPageCreateAndSend;
  w.setStep_WordEditor(last);

  const double rssBefore = bench::ResidentMb();
  for (auto _ : state) {
    w.lngXEmailsMerged = 0;
    common::Globals().glngProgressCount = 0;
    bool merge = true;
    bool second = true;
    int16_t step = wizard::kPageCreateAndSend;
    merge::GALAddrBkMailsMake(w, merge, second, step);
    if (w.lngXEmailsMerged != n || machine.MessagesShown() != 0)
      state.SkipWithError(("the run made " + std::to_string(w.lngXEmailsMerged) + " of " +
                           std::to_string(n) + " messages; shown: " + machine.Ui().Report())
                              .c_str());
  }
  state.counters["messages_per_s"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["users"] = n;
  state.counters["peak_rss_mb"] = bench::PeakMb();
  state.counters["rss_growth_mb"] = bench::ResidentMb() - rssBefore;
}

BENCHMARK(BM_GALAddrBkMailsMake)
    ->ArgNames({"users"})
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
