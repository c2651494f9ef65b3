// The step engine on a loaded file-source list of N rows, every third one
// ticked: entering page 5 (the review grid's filter, columns and widths)
// and page 7 by Next (the ticked filter; no preview page is written
// here). The target: each under 0.2 s of CPU at 100,000 rows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "platform/ado/recordset.h"
#include "platform/com/apartment.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/runtime/clock.h"
#include "support/bench_wizard.h"
#include "wizard/frm_wizard.h"

namespace {

using namespace corvane;

// Times how long the wizard takes to enter two of its pages on a list built in memory.
// LoadedWizard opens the form in its own apartment, sets it up for a CSV source and gives it a
// filled recordset, all before the timed loop. Each iteration then calls Enter, which first puts
// the wizard back on the earlier page so that the same step can run again.
class LoadedWizard {
 public:
  explicit LoadedWizard(int rows) {
    wizard = forms::New<wizard::frmWizard>();
    wizard->Load();
    wizard->optCSV.SetValue(true);
    wizard->cboEmail.SetText("Email");
    for (forms::ComboBox* box : {&wizard->cboName, &wizard->cboCompany}) {
      box->AddItem(" < none >");
      box->AddItem("Name");
      box->SetListIndex(0);
    }
    // Index 1 is "Name"; the company box stays at index 0, " < none >".
    wizard->cboName.SetListIndex(1);
    auto rs = ado::Recordset::Create();
    const std::vector<std::string> names = {
        wizard::kTickedColumn,     "Email", "Name", "City", wizard::kDuplicatesColumn,
        wizard::kDoNotSendToColumn};
    for (const std::string& f : names)
      rs->Fields().Append(f, ado::DataType::adVarWChar, 100);
    rs->Open();
    for (int i = 0; i < rows; ++i) {
      // Scatters the numbers so the rows are not in order: with 1,000 rows, row 1 gets 919 and row
      // 2 gets 838. At both sizes used, 7919 shares no factor with the row count, so no number
      // repeats. The int product would overflow beyond about 271,000 rows.
      const std::string n = std::to_string((i * 7919) % rows);
      // The values pair with names by position, so both lists must keep the same order. With 1,000
      // rows, 334 are ticked and 100 are marked do-not-send.
      rs->AddNew(names, std::vector<com::Variant>{
                            com::Variant(std::string(i % 3 == 0 ? "True" : "False")),
                            com::Variant("p" + n + "@x.com"), com::Variant("Person " + n),
                            com::Variant(std::string("Town")), com::Variant(std::string("False")),
                            com::Variant(std::string(i % 10 == 0 ? "True" : "False"))});
    }
    wizard->m_Rs = rs;
    wizard->dgVData.SetDataSource(rs);
  }
  ~LoadedWizard() {
    // Done in the body, while the apartment_ member is still alive, because members are destroyed
    // only afterwards.
    wizard.reset();
    forms::ReleaseAllDefaults();
  }
  // Shows `from` without its work, then enters `page` by Next.
  void Enter(int16_t from, int16_t page) {
    wizard->setStep_WordEditor(from);
    int16_t next = wizard::kDirectionNext;
    wizard->SetStep(page, next);
  }

  bench::WizardApartment apartment_;
  std::shared_ptr<wizard::frmWizard> wizard;
};

void BM_EnterReviewPage(benchmark::State& state) {
  LoadedWizard w(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    w.Enter(wizard::kPageTickRecipients, wizard::kPageReviewRecipients);
    benchmark::DoNotOptimize(w.wizard->lblViewOnlyContactsCount.Caption());
  }
  state.counters["shown"] = static_cast<double>(w.wizard->m_Rs->RecordCount());
}
BENCHMARK(BM_EnterReviewPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EnterPreviewPage(benchmark::State& state) {
  LoadedWizard w(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    w.Enter(wizard::kPageCases, wizard::kPagePreview);
    benchmark::DoNotOptimize(w.wizard->cmdPreviewNavigate(1).Enabled());
  }
  // Read after the last step, so it counts the rows left by the page's filter, not all rows
  // loaded.
  state.counters["ticked"] = static_cast<double>(w.wizard->m_Rs->RecordCount());
}
BENCHMARK(BM_EnterPreviewPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
