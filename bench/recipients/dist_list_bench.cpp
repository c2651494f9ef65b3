// A distribution list of N members (N 2,500, 5,000 and 10,000) loaded into
// the recipient list by LoadDistListValues: every other member a one-off
// SMTP address, the others entries of a directory of 100 Exchange users,
// so the cost can be seen to grow linearly; the target is 10,000 members in
// under a second of CPU. stored_ratio: the bytes m_Rs keeps for its rows
// against the raw text of the values it was given.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ado/recordset.h"
#include "platform/outlook/outlook.h"
#include "platform/runtime/conversions.h"
#include "support/bench_machine.h"
#include "wizard/frm_wizard.h"

namespace {

using namespace corvane;

constexpr int kDirectoryUsers = 100;

// A profile whose personal store's Contacts hold one list of `count`
// members, and a directory of kDirectoryUsers users.
std::string Profile(int count) {
  std::string members;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    members +=
        std::string(i ? "," : "") +
        (i % 2 ? R"({"entry": "u)" + std::to_string(i % kDirectoryUsers) + R"("})"
               : R"({"name": "Member )" + n + R"(", "address": "member)" + n + R"(@example.org"})");
  }
  std::string users;
  for (int i = 0; i < kDirectoryUsers; ++i) {
    const std::string n = std::to_string(i);
    users += std::string(i ? "," : "") + R"({"id": "u)" + n + R"(", "name": "User )" + n +
             R"(", "smtp": "user)" + n + R"(@example.com", "first_name": "User", "last_name": ")" +
             n + R"(", "company": "Example Ltd", "office": "B-)" + n +
             R"(", "street": "1 High Street", "city": "London", "title": "Engineer"})";
  }
  return R"({"outlook_version": "16.0.0.4266", "clock": "2026-12-21 09:00:00",
    "user": {"name": "Ann Lee", "address": "ann@example.com"},
    "stores": [{"name": "Personal Folders", "kind": "pst",
      "folders": [{"name": "Contacts", "items": [
        {"type": "distlist", "DLName": "Everyone", "members": [)" +
         members + R"(]}]}]}],
    "address_book": {"organization": "Example", "site": "First Site", "users": [)" +
         users + "]}}";
}

// The bytes of every value of every row of the list.
double RawText(ado::Recordset& rs) {
  double bytes = 0;
  const int32_t fields = rs.Fields().Count();
  for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
    for (int32_t f = 0; f < fields; ++f) {
      const com::Variant v = rs.Fields(f).Value();
      if (!v.IsNull() && !v.IsEmpty())
        bytes += static_cast<double>(runtime::CStr(v).size());
    }
  }
  return bytes;
}

void BM_DistListLoad(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  bench::Machine machine(Profile(count), "distlist");
  auto w = forms::New<wizard::frmWizard>();
  w->Load();
  w->optDistList.SetValue(true);
  w->Initialize_OL_Contact_Fields();
  auto contacts = machine.App()->GetNamespace("MAPI")->GetDefaultFolder(
      outlook::OlDefaultFolders::olFolderContacts);
  std::string listId = contacts->Items()->Item(1)->EntryID();
  double stored = 0;
  double raw = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w->RecordsetCreate();
    outlook::FolderPtr folder = contacts;
    state.ResumeTiming();
    w->LoadDistListValues(folder, listId);
    state.PauseTiming();
    if (w->m_Rs->RecordCount() != count)
      state.SkipWithError("not every member made a row");
    if (machine.MessagesShown() != 0 || !w->UnreadMemberNames.empty())
      state.SkipWithError("a member was not read");
    stored = static_cast<double>(w->m_Rs->StoredBytes());
    raw = RawText(*w->m_Rs);
    state.ResumeTiming();
  }
  state.counters["rows"] = count;
  state.counters["stored_ratio"] = stored / raw;
  w.reset();
}

BENCHMARK(BM_DistListLoad)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
