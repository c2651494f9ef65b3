// The category list of a large Outlook-source list: CategoryListLoad over
// every row of 100,000 rows holding 2,000 distinct categories (each row two
// names, every other spelling upper-cased), then SortArray. The target:
// both together under 0.3 s of CPU.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "filesources/contact_categories.h"
#include "platform/ado/recordset.h"
#include "platform/com/apartment.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/text.h"
#include "support/bench_wizard.h"
#include "wizard/frm_wizard.h"

namespace {

using namespace corvane;

constexpr int kRows = 100000;
constexpr int kDistinct = 2000;

// Padding to four digits makes text order agree with number order: Category 0009 sorts before
// Category 0010.
std::string CategoryName(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "Category %04d", k);
  return name;
}

// A wizard of its own apartment whose m_Rs holds the rows' Categories.
class CategoryRows {
 public:
  CategoryRows() {
    wizard = forms::New<wizard::frmWizard>();
    wizard->Load();
    auto rs = ado::Recordset::Create();
    rs->Fields().Append("Categories", ado::DataType::adVarChar, 2000);
    rs->Open();
    const std::vector<std::string> names = {"Categories"};
    for (int i = 0; i < kRows; ++i) {
      // Row 1 holds "CATEGORY 0001, Category 0010". As 7 and 2000 share no factor, the second name
      // runs through every category in mixed case within 2,000 rows, so each upper-cased spelling
      // also has a mixed-case one.
      std::string first = CategoryName(i % kDistinct);
      if (i % 2)
        first = runtime::UCase(first);
      const std::string text = first + ", " + CategoryName((i * 7 + 3) % kDistinct);
      rs->AddNew(names, std::vector<com::Variant>{com::Variant(text)});
    }
    wizard->m_Rs = rs;
  }
  // The forms are released while apartment_ still exists; it is declared before wizard, so it is
  // built first and destroyed last.
  ~CategoryRows() {
    wizard.reset();
    forms::ReleaseAllDefaults();
  }

  bench::WizardApartment apartment_;
  std::shared_ptr<wizard::frmWizard> wizard;
};

void BM_CategoryListLoadThenSort(benchmark::State& state) {
  CategoryRows rows;
  auto& rs = *rows.wizard->m_Rs;
  size_t listed = 0;
  for (auto _ : state) {
    // New for each pass, since a list carried over would already hold every name.
    filesources::CategoryArray list;
    std::string full;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
      rows.wizard->CategoryListLoad(list, full);
    rows.wizard->SortArray(list, true);
    listed = list.size();
    benchmark::DoNotOptimize(list);
  }
  // Telling the spellings apart would give 3,000: all 2,000 mixed-case names plus the 1,000
  // odd-numbered ones in capitals.
  if (listed != kDistinct)
    state.SkipWithError("the list does not hold every category once");
  state.counters["rows"] = kRows;
  state.counters["categories"] = static_cast<double>(listed);
}
BENCHMARK(BM_CategoryListLoadThenSort)->Unit(benchmark::kMillisecond);

void BM_SortArray(benchmark::State& state) {
  CategoryRows rows;
  filesources::CategoryArray list;
  // 37 and 2000 share no factor, so each category is added exactly once, out of order: 1963, 1926,
  // 1889 and so on.
  for (int k = kDistinct - 1; k >= 0; --k)
    list.Add(CategoryName((k * 37) % kDistinct));
  for (auto _ : state) {
    // SortArray sorts in place, so without a new copy later passes would get sorted input. The
    // copying is part of the measured time.
    filesources::CategoryArray copy = list;
    rows.wizard->SortArray(copy, true);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_SortArray)->Unit(benchmark::kMillisecond);

}  // namespace
