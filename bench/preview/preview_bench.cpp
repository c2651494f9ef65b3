// The preview over 100,000 ticked recipients of 30 fields, with a 100 KB
// HTML e-mail naming all 30: SetItemToDisplay at positions 1, 50,000 and
// 100,000 (the time should not grow with the position) and
// CopyTemplateEnterField (the template made once per entry of the page).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "filesources/cls_external_file_info.h"
#include "merge/merge_floor.h"
#include "platform/ado/recordset.h"
#include "platform/forms/form.h"
#include "platform/outlook/outlook.h"
#include "platform/runtime/text.h"
#include "support/bench_machine.h"
#include "wizard/frm_wizard.h"

namespace {

using namespace corvane;

// The field count ties three places together: the names from FieldNames, the values given to each
// row, and the number of matched fields BM_SetItemToDisplay insists on. It has to stay at six or
// more, because six names are fixed.
constexpr int kFields = 30;
constexpr int kRows = 100000;

std::vector<std::string> FieldNames() {
  std::vector<std::string> names = {"Name", "Email", "FirstName", "LastName", "City", "Company"};
  // Numbering carries on from the named fields: with six of them the first added is Field7 and the
  // last Field30.
  for (int i = static_cast<int>(names.size()) + 1; i <= kFields; ++i)
    names.push_back("Field" + std::to_string(i));
  return names;
}

// About 100 KB of HTML with every field's marker spread through it.
std::string Body() {
  const auto names = FieldNames();
  const std::string paragraph =
      "<p>Our quarterly report is attached. Thank you for your continued support; "
      "we look forward to working with you in the new year.</p>\n";
  std::string html = "<html><body>";
  for (size_t f = 0; f < names.size(); ++f) {
    html += "<p>" + names[f] + ": [" + names[f] + "]</p>\n";
    // The target grows by a thirtieth of 100 KB per field, so the markers lie at roughly even
    // distances: 3,413 bytes after the first field, 102,400 after the last. Multiplying before
    // dividing keeps the rounding loss under one byte.
    while (html.size() < (f + 1) * 100 * 1024 / names.size())
      html += paragraph;
  }
  return html + "</body></html>";
}

// Shared by all the cases. The wizard pointer does not own the form, which is the default instance
// and goes away with ReleaseAllDefaults.
struct Setup {
  std::unique_ptr<bench::Machine> machine;
  wizard::frmWizard* wizard = nullptr;
  std::string entry;
};

// The wizard on its preview page over the recipients.
void Prepare(Setup& setup) {
  setup.machine = std::make_unique<bench::Machine>(
      bench::ReadWhole(std::filesystem::path(CORVANE_FIXTURES_DIR) / "merge" / "sending.json"),
      "preview");
  const auto& app = setup.machine->App();
  auto mail = outlook::As<outlook::MailItem>(app->CreateItem(outlook::OlItemType::olMailItem));
  mail->SetSubject("Report for [FirstName]");
  mail->SetHTMLBody(Body());
  mail->Save();
  common::Globals().gblnWizardInitiatedAtExplorer = true;
  wizard::frmWizard& w = forms::Default<wizard::frmWizard>();
  w.blnMailInspOpen = false;
  w.lstTemplates.Clear();
  w.lstTemplates.AddItem("<Start with BLANK email>");
  w.lstTemplates.AddItem("Report");
  // The IDs run parallel to the rows of lstTemplates: the blank entry has an empty ID, and index
  // 1, selected below, has the saved mail's. Outlook gives an item its EntryID on saving, hence
  // the Save above.
  w.TemplateEntryIDs = {"", mail->EntryID()};
  w.lstTemplates.SetListIndex(1);
  w.optCSV.SetValue(true);
  w.lstVReplaceFields.ListItems().Clear();
  std::vector<std::string> header = FieldNames();
  auto info = std::make_shared<filesources::clsExternalFileInfo>();
  for (std::string& name : header)
    info->AddToRS(name, "Sheet1", 1, true);
  w.oclsExtFileInfo = info;
  w.RecordsetCreate_ExternalFile();
  std::vector<std::string> names = header;
  names.push_back(wizard::kDoNotSendToColumn);
  names.push_back(wizard::kTickedColumn);
  // Names and values pair up by position, so each row needs 32 values in the order of names: 30
  // fields, then the do-not-send and ticked flags.
  for (int r = 1; r <= kRows; ++r) {
    std::vector<com::Variant> values;
    values.emplace_back("Person " + std::to_string(r));
    values.emplace_back("person" + std::to_string(r) + "@example.com");
    // Fields 1 and 2 were added above, so this starts at 3: row 7 gets "v3-7" as its FirstName.
    for (int f = 3; f <= kFields; ++f)
      values.emplace_back("v" + std::to_string(f) + "-" + std::to_string(r));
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
  // The comparison is with text, matching the string "True" stored in the rows rather than a
  // boolean.
  w.m_Rs->SetFilter("Orvath_CRV_Ticked='True'");
  bool addressBook = false;
  bool copy = true;
  // The template copy comes first, and its entry string is then handed to the first display. Both
  // calls run here, outside any timing.
  w.CopyTemplateEnterField(addressBook, setup.entry, copy);
  int32_t first = 1;
  bool fieldNames = true;
  bool blank = false;
  w.SetItemToDisplay(first, fieldNames, setup.entry, blank);
  setup.wizard = &w;
}

void BM_SetItemToDisplay(benchmark::State& state, Setup& setup) {
  wizard::frmWizard& w = *setup.wizard;
  // With fewer fields matched, the loop would time less work than the case claims.
  if (w.PreviewFieldIndexes().size() != static_cast<size_t>(kFields)) {
    state.SkipWithError("the e-mail's fields were not all found");
    return;
  }
  const int32_t position = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    // The arguments are made afresh on each pass, so nothing a call might leave in them reaches
    // the next.
    int32_t item = position;
    bool fieldNames = false;
    std::string entry;
    bool blank = false;
    const std::string path = w.SetItemToDisplay(item, fieldNames, entry, blank);
    if (path.empty() || setup.machine->MessagesShown() != 0) {
      state.SkipWithError(("no page: " + setup.machine->Ui().Report()).c_str());
      // SkipWithError does not leave the loop by itself.
      return;
    }
  }
  state.counters["recipients"] = kRows;
}

void BM_CopyTemplateEnterField(benchmark::State& state, Setup& setup) {
  wizard::frmWizard& w = *setup.wizard;
  for (auto _ : state) {
    bool addressBook = false;
    bool copy = true;
    if (w.CopyTemplateEnterField(addressBook, setup.entry, copy).empty()) {
      state.SkipWithError(("no template: " + setup.machine->Ui().Report()).c_str());
      return;
    }
  }
}

}  // namespace

// The recipients are made once for all cases, and released (with the
// wizard) before the process ends.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken out the flags it knows, so what remains is a mistake; checking now ends
  // the program before 100,000 rows are built.
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  {
    // The registered lambdas hold this object by reference, so it must outlive
    // RunSpecifiedBenchmarks.
    Setup setup;
    Prepare(setup);
    for (int32_t position : {1, kRows / 2, kRows})
      benchmark::RegisterBenchmark(
          "BM_SetItemToDisplay",
          [&setup](benchmark::State& state) { BM_SetItemToDisplay(state, setup); })
          ->ArgName("position")
          ->Arg(position)
          ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CopyTemplateEnterField", [&setup](benchmark::State& state) {
      BM_CopyTemplateEnterField(state, setup);
    })->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    // The forms go while the machine still exists; it is destroyed with setup at the closing
    // brace.
    forms::ReleaseAllDefaults();
  }
  benchmark::Shutdown();
  return 0;
}
