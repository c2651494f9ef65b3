// The recipient grid of page 4 on N rows of a file-source list: binding
// and laying out the columns; placing the tick boxes (the same cost at 100
// and 100,000 rows: only the rows in view are read); Select All and
// Un-Select All; a header sort. The targets: binding and layout under
// 50 ms, each bulk tick change and a header sort under 0.5 s of CPU at
// 100,000 rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "platform/ado/recordset.h"
#include "platform/com/apartment.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/runtime/clock.h"
#include "support/bench_wizard.h"
#include "wizard/frm_wizard.h"

namespace {

using namespace corvane;

// A wizard of its own apartment with a loaded list of `rows` rows, bound
// and laid out, none ticked.
class Grid {
 public:
  explicit Grid(int rows) {
    wizard = forms::New<wizard::frmWizard>();
    wizard->Load();
    wizard->optCSV.SetValue(true);
    wizard->cboEmail.SetText("Email");
    for (forms::ComboBox* box : {&wizard->cboName, &wizard->cboCompany}) {
      box->AddItem(" < none >");
      box->AddItem("Name");
      box->SetListIndex(0);
    }
    wizard->cboName.SetListIndex(1);
    wizard->dgVData.Move(0, 0, 9000, forms::DataGrid::kHeaderHeight + 12 * 240);
    auto rs = ado::Recordset::Create();
    for (const char* f : {wizard::kTickedColumn, "Email", "Name", "City", wizard::kDuplicatesColumn,
                          wizard::kDoNotSendToColumn})
      rs->Fields().Append(f, ado::DataType::adVarWChar, 100);
    rs->Open();
    const std::vector<std::string> names = {
        wizard::kTickedColumn,     "Email", "Name", "City", wizard::kDuplicatesColumn,
        wizard::kDoNotSendToColumn};
    for (int i = 0; i < rows; ++i) {
      const std::string n = std::to_string((i * 7919) % rows);
      rs->AddNew(names,
                 std::vector<com::Variant>{
                     com::Variant(std::string("False")), com::Variant("p" + n + "@x.com"),
                     com::Variant("Person " + n), com::Variant(std::string("Town")),
                     com::Variant(std::string("False")), com::Variant(std::string("False"))});
    }
    rs->SetFilter("Orvath_CRV_DoNotSendTo<>'True' AND Orvath_CRV_Duplicates='False'");
    wizard->m_Rs = rs;
    wizard->m_Rs_Clone = rs->Clone();
    Bind();
    wizard->dgVData.SetTag("0");
  }
  ~Grid() {
    wizard.reset();
    forms::ReleaseAllDefaults();
  }
  void Bind() {
    wizard->dgVData.SetDataSource(wizard->m_Rs);
    wizard->SetCheckboxFormat();
    wizard->chkShowAllFields_Click();
  }

  bench::WizardApartment apartment_;
  std::shared_ptr<wizard::frmWizard> wizard;
};

void BM_BindAndLayout(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  for (auto _ : state)
    grid.Bind();
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_BindAndLayout)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BoxPositioning(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  int32_t step = 0;
  for (auto _ : state) {
    grid.wizard->dgVData.Scroll(0, (++step % 2) ? 5 : -5);
    grid.wizard->DataGridCheckBoxesPosition(0, grid.wizard->cb);
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_BoxPositioning)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_SelectAll(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    grid.wizard->cmdDataSelectAll_Click();
    state.PauseTiming();
    grid.wizard->cmdDataDeselectAll_Click();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SelectAll)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UnSelectAll(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    grid.wizard->cmdDataSelectAll_Click();
    state.ResumeTiming();
    grid.wizard->cmdDataDeselectAll_Click();
  }
}
BENCHMARK(BM_UnSelectAll)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_HeaderSort(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  for (auto _ : state)
    grid.wizard->dgVData_HeadClick(1);
}
BENCHMARK(BM_HeaderSort)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
