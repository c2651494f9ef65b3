// The wizard's merge run over N recipients (2,000 and 20,000) loaded from a
// CSV source of 20 fields, with a ~50 KB HTML template holding [Field]
// markers: once kept in Drafts, once sent through the Outbox. The rate is
// messages per second; the cost should grow linearly with N, and the memory
// the run keeps (rss_growth_mb, beyond the recipient list, which is loaded
// before it is measured) should not grow with N.
//
// Each case also times its floor (merge_floor.h): the bytes one message
// left in the store (and, when sent, its .eml and envelope), N times,
// through plain SQLite and plain file writes. floor_ratio is the run's time
// over the floor's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "filesources/cls_external_file_info.h"
#include "merge/merge_floor.h"
#include "merge/report_html.h"
#include "merge/send_using_pref_acct.h"
#include "platform/ado/recordset.h"
#include "platform/forms/form.h"
#include "platform/outlook/outlook.h"
#include "platform/runtime/text.h"
#include "sim/profile.h"
#include "support/bench_machine.h"
#include "wizard/frm_wizard.h"

namespace {

using namespace corvane;

constexpr int kFields = 20;

std::string Profile() {
  return bench::ReadWhole(std::filesystem::path(CORVANE_FIXTURES_DIR) / "merge" / "sending.json");
}

// The 20 field names: six named ones, then Field7 to Field20.
std::vector<std::string> FieldNames() {
  std::vector<std::string> names = {"Name", "Email", "FirstName", "LastName", "City", "Company"};
  for (int i = static_cast<int>(names.size()) + 1; i <= kFields; ++i)
    names.push_back("Field" + std::to_string(i));
  return names;
}

// The CSV source: a header and n rows.
std::filesystem::path WriteCsv(const std::filesystem::path& folder, int n) {
  const auto names = FieldNames();
  const auto path = folder / "recipients.csv";
  std::ofstream out(path, std::ios::binary);
  out << runtime::Join(names, ",") << "\r\n";
  for (int r = 1; r <= n; ++r) {
    out << "Person " << r << ",person" << r << "@example.com,First" << r << ",Last" << r << ",City"
        << (r % 97) << ",Company & Sons " << (r % 13);
    for (int f = 7; f <= kFields; ++f)
      out << ",v" << f << "-" << r;
    out << "\r\n";
  }
  return path;
}

std::string Body() {
  return bench::ReportHtml("<p>Dear [FirstName] [LastName] of [Company],</p><p>City: [City]</p>",
                           "<p>Your reference: [Field7] [Field12]</p>",
                           "<p>Kind regards to [Name]</p>");
}

// The recipient list read from the CSV file into m_Rs as the CSV loader
// fills it, every row ticked, with the field list and the name choices.
void LoadRecipients(wizard::frmWizard& w, const std::filesystem::path& csv) {
  std::ifstream in(csv, std::ios::binary);
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = runtime::Split(runtime::Replace(line, "\r", ""), ",");
  w.optCSV.SetValue(true);
  // The saved cases the wizard's load lists name Outlook fields this list
  // lacks: the run merges fields only.
  w.lstVReplaceFields.ListItems().Clear();
  auto info = std::make_shared<filesources::clsExternalFileInfo>();
  for (std::string name : header)
    info->AddToRS(name, "Sheet1", 1, true);
  w.oclsExtFileInfo = info;
  w.RecordsetCreate_ExternalFile();
  std::vector<std::string> names = header;
  names.push_back(wizard::kDoNotSendToColumn);
  names.push_back(wizard::kTickedColumn);
  while (std::getline(in, line)) {
    std::vector<com::Variant> values;
    for (const auto& v : runtime::Split(runtime::Replace(line, "\r", ""), ","))
      values.emplace_back(v);
    values.emplace_back("False");
    values.emplace_back("True");
    w.m_Rs->AddNew(names, values);
  }
  std::vector<com::Variant> list(header.begin(), header.end());
  for (const char* flag :
       {wizard::kDuplicatesColumn, wizard::kDoNotSendToColumn, wizard::kTickedColumn})
    list.emplace_back(flag);
  w.varFieldList = com::Variant(com::SafeArray::Of(list));
  w.cboEmail.Clear();
  w.cboName.Clear();
  w.cboEmail.AddItem("Email");
  w.cboEmail.SetListIndex(0);
  w.cboName.AddItem(" < No Name >");
  w.cboName.AddItem("Name");
  w.cboName.SetListIndex(1);
}

void BM_MailsMake(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool outbox = state.range(1) != 0;
  bench::Machine machine(Profile(), "mails-make");
  const auto& app = machine.App();
  auto ns = app->GetNamespace("MAPI");
  const auto csv = WriteCsv(machine.Folder(), n);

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
  LoadRecipients(w, csv);
  w.lblRuleLink.SetCaption(wizard::kRuleAllAtOnceCaption);
  w.lblScheduleLink.SetCaption(wizard::kScheduleNowCaption);
  if (outbox)
    w.optSendNSave.SetValue(true);
  else
    w.optNotSendNDraft.SetValue(true);
  w.cboAccounts.Clear();
  w.cboAccounts.AddItem(merge::kDefaultAccountEntry);
  w.cboAccounts.SetListIndex(0);
  int16_t last = wizard::kPageCreateAndSend;
  w.setStep_WordEditor(last);

  double seconds = 0;
  const double rssBefore = bench::ResidentMb();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    w.MailsMake(true);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (w.lngXEmailsMerged != n || machine.MessagesShown() != 0)
      state.SkipWithError(("the run made " + std::to_string(w.lngXEmailsMerged) + " of " +
                           std::to_string(n) + " messages; shown: " + machine.Ui().Report())
                              .c_str());
  }
  state.counters["messages_per_s"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["recipients"] = n;
  state.counters["peak_rss_mb"] = bench::PeakMb();
  state.counters["rss_growth_mb"] = bench::ResidentMb() - rssBefore;

  const auto& profile = machine.Profile();
  std::string eml;
  std::string envelope;
  if (outbox) {
    eml = bench::ReadWhole(profile->OutgoingFolder() / "message-000001.eml");
    envelope = bench::ReadWhole(profile->OutgoingFolder() / "message-000001.envelope.json");
  }
  const auto values = bench::StoredMessageValues(profile->StoresFolder() / "store-1.db",
                                                 outbox ? "Sent Items" : "Drafts");
  const double floorSeconds =
      bench::FloorTime(machine.Folder() / "floor", n, values, eml, envelope).seconds;
  state.counters["floor_messages_per_s"] = static_cast<double>(n) / floorSeconds;
  state.counters["floor_ratio"] = seconds / static_cast<double>(state.iterations()) / floorSeconds;
}

BENCHMARK(BM_MailsMake)
    ->ArgNames({"recipients", "outbox"})
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
