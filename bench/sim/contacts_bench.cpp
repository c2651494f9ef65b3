// A store with 100,000 contacts: creating them through the object model
// (Items.Add, fields, Save: one transaction each, or all inside one bulk
// transaction as a profile is built), enumerating them with GetFirst/GetNext
// reading two fields, and restricting them with a Jet filter.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <string>

#include "platform/outlook/outlook.h"
#include "sim/application_impl.h"
#include "sim/profile.h"

namespace {

using namespace corvane;
using namespace corvane::outlook;

// Builds a throwaway Outlook profile in a temporary folder, fills its contacts folder and times
// work on it. Bench owns the folder, the profile and the running application, and its Fill writes
// contacts in predictable patterns that the restriction's expected count relies on. Creation gets
// a new Bench for each iteration, while enumeration and restriction fill one in bulk before the
// timed loop and then only read it.
constexpr int kContacts = 100000;

struct Bench {
  std::filesystem::path folder;
  std::shared_ptr<sim::Profile> profile;
  std::shared_ptr<sim::SimApplication> app;

  Bench() {
    static std::atomic<int> n{0};
    // The process id and a counter keep the folders of concurrent runs and of successive Bench
    // objects apart.
    folder = std::filesystem::temp_directory_path() /
             ("corvane-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::filesystem::remove_all(folder);
    profile = sim::Profile::BuildFromText(
        folder, R"({"clock": "2026-12-21 09:00:00", "stores": [{"name": "Personal Folders"}]})",
        "bench.json");
    app = sim::SimApplication::Start(profile);
  }
  ~Bench() {
    // Both are released before the folder is deleted; left to the members' own destruction, they
    // would outlive their files.
    app.reset();
    profile.reset();
    std::filesystem::remove_all(folder);
  }
  FolderPtr Contacts() {
    return app->Session()->GetDefaultFolder(OlDefaultFolders::olFolderContacts);
  }

  void Fill(int count, bool bulk) {
    auto items = Contacts()->Items();
    std::optional<sim::MessageStore::Bulk> tx;
    if (bulk)
      tx.emplace(*profile->State()->stores[0]);
    for (int i = 0; i < count; ++i) {
      auto c = As<ContactItem>(items->Add(OlItemType::olContactItem));
      c->SetFirstName("First" + std::to_string(i));
      // The 1,000 last names repeat: "Last7" goes to contacts 7, 1007, 2007 and so on, 100 of
      // 100,000.
      c->SetLastName("Last" + std::to_string(i % 1000));
      c->SetEmail1Address("user" + std::to_string(i) + "@example.com");
      c->SetCompanyName("Company " + std::to_string(i % 97));
      c->Save();
    }
    if (tx)
      tx->Commit();
  }
};

void BM_CreateContacts(benchmark::State& state) {
  bool bulk = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    Bench b;
    state.ResumeTiming();
    b.Fill(kContacts, bulk);
    state.PauseTiming();
    b.app.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kContacts);
  state.SetLabel(bulk ? "one bulk transaction" : "one transaction per save");
}
BENCHMARK(BM_CreateContacts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EnumerateContacts(benchmark::State& state) {
  Bench b;
  b.Fill(kContacts, true);
  size_t chars = 0;
  for (auto _ : state) {
    auto items = b.Contacts()->Items();
    int n = 0;
    // GetNext continues from the position this items object holds, so one object must serve the
    // whole walk.
    for (auto item = items->GetFirst(); item; item = items->GetNext()) {
      auto c = As<ContactItem>(item);
      chars += c->LastName().size() + c->Email1Address().size();
      ++n;
    }
    if (n != kContacts)
      state.SkipWithError("wrong count");
  }
  benchmark::DoNotOptimize(chars);
  state.SetItemsProcessed(state.iterations() * kContacts);
}
BENCHMARK(BM_EnumerateContacts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RestrictContacts(benchmark::State& state) {
  Bench b;
  b.Fill(kContacts, true);
  for (auto _ : state) {
    // No company name is empty, so the second condition drops none of the 100 contacts named
    // Last7, and 100000 / 1000 is the expected count.
    auto r = b.Contacts()->Items()->Restrict("[LastName] = 'Last7' And [CompanyName] <> ''");
    if (r->Count() != kContacts / 1000)
      state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * kContacts);
}
BENCHMARK(BM_RestrictContacts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
