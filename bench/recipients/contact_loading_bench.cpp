// The contact loaders on large folders: N contacts of a personal-folders
// store through the folder table (LoadContactsTableMethod; N 25,000, 50,000
// and 100,000) and N contacts of an Exchange mailbox through the item loop
// (ContactsLoad; N 2,500, 5,000 and 10,000, one in fifty with an Exchange
// address to resolve), so the cost can be seen to grow linearly.
//
// The add-in's own work (the values, the row, AddNew, the filter test and
// the label) is timed apart from the stand-in's reads in
// BM_ContactRowsOwnWork, on 100,000 rows read from the table beforehand.
// stored_ratio: the bytes m_Rs keeps for its rows against the raw text of
// the values it was given.
#include <benchmark/benchmark.h>

#include <string>

#include "common/registry_access.h"
#include "platform/ado/recordset.h"
#include "platform/outlook/outlook.h"
#include "platform/safeitems/safe_items.h"
#include "recipients/contact_field_index.h"
#include "recipients/contact_loading_support.h"
#include "support/bench_machine.h"
#include "wizard/frm_wizard.h"

namespace {

using namespace corvane;

// A profile whose store of that kind holds `count` contacts in Contacts.
std::string Profile(const char* kind, int count, bool exchangeAddresses) {
  std::string items;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    const bool ex = exchangeAddresses && i % 50 == 0;
    items +=
        std::string(i ? "," : "") + R"({"type": "contact", "FirstName": "First)" + n +
        R"(", "LastName": "Last)" + n + R"(", "FullName": "First)" + n + " Last" + n +
        R"(", "CompanyName": "Example Ltd", "JobTitle": "Engineer", "Categories": "Business",)" +
        R"( "BusinessAddressCity": "Springfield", "BusinessTelephoneNumber": "+1 555 01)" + n +
        R"(", "Email1Address": ")" +
        (ex ? std::string("/o=Example/ou=First Site/cn=Recipients/cn=dfox")
            : "user" + n + "@example.com") +
        R"(", "Email1AddressType": ")" + (ex ? "EX" : "SMTP") + R"("})";
  }
  return R"({"outlook_version": "16.0.0.4266", "clock": "2026-12-21 09:00:00",
    "user": {"name": "Ann Lee", "address": "ann@example.com"},
    "stores": [{"name": "Store", "kind": ")" +
         std::string(kind) + R"(", "mailbox_dn": "/o=Example/ou=First Site/cn=Recipients/cn=ann",
      "folders": [{"name": "Contacts", "items": [)" +
         items + R"(]}]}],
    "address_book": {"organization": "Example", "site": "First Site",
      "users": [{"id": "dana", "name": "Dana Fox", "alias": "dfox", "smtp": "dana@example.com"}]}})";
}

outlook::FolderPtr ContactsFolder(const bench::Machine& machine) {
  return machine.App()->GetNamespace("MAPI")->GetDefaultFolder(
      outlook::OlDefaultFolders::olFolderContacts);
}

// The rows of a table pass, every column of every row as text (index 0,
// strName, left empty), and the bytes of their values.
std::vector<std::vector<std::string>> TableRows(const outlook::FolderPtr& folder, size_t& bytes) {
  std::vector<std::vector<std::string>> rows;
  bytes = 0;
  auto table = folder->GetTable("");
  auto columns = table->Columns();
  columns->RemoveAll();
  for (int32_t i = 1; i <= recipients::kContactFieldLast; ++i)
    columns->Add(recipients::ContactFieldName(i));
  while (!table->EndOfTable()) {
    auto row = table->GetNextRow();
    std::vector<std::string> values(recipients::kContactFieldCount);
    for (int32_t i = 1; i <= recipients::kContactFieldLast; ++i) {
      values[static_cast<size_t>(i)] =
          recipients::ValueText(row->Value(recipients::ContactFieldName(i)));
      bytes += values[static_cast<size_t>(i)].size();
    }
    rows.push_back(std::move(values));
  }
  return rows;
}

enum class Path { Table, Items };

void RunLoad(benchmark::State& state, Path path) {
  const int count = static_cast<int>(state.range(0));
  bench::Machine machine(
      Profile(path == Path::Table ? "pst" : "exchange", count, path == Path::Items));
  auto w = forms::New<wizard::frmWizard>();
  w->Load();
  w->optOutlookContacts.SetValue(true);
  w->Initialize_OL_Contact_Fields();
  double stored = 0;
  size_t raw = 0;
  TableRows(ContactsFolder(machine), raw);
  for (auto _ : state) {
    state.PauseTiming();
    w->RecordsetCreate();
    outlook::FolderPtr folder = ContactsFolder(machine);
    state.ResumeTiming();
    if (path == Path::Table) {
      w->LoadContactsTableMethod(folder);
    } else {
      bool subFolders = false;
      w->ContactsLoad(folder, subFolders);
    }
    state.PauseTiming();
    stored = static_cast<double>(w->m_Rs->StoredBytes());
    if (w->m_Rs->RecordCount() != count)
      state.SkipWithError("not every contact made a row");
    if (machine.MessagesShown() != 0)
      state.SkipWithError("a message was shown");
    state.ResumeTiming();
  }
  // The raw text: the values read plus strName and the two flags.
  const double rawText = static_cast<double>(raw) + count * (24.0 + 10.0);
  state.counters["rows"] = count;
  state.counters["stored_ratio"] = stored / rawText;
  w.reset();
}

void BM_ContactsTableLoad(benchmark::State& state) {
  RunLoad(state, Path::Table);
}
void BM_ContactsItemLoad(benchmark::State& state) {
  RunLoad(state, Path::Items);
}

// The add-in's own work per contact, on rows the table gave beforehand:
// the values into varFieldValues, the display name, the row with its flags
// in one AddNew, the filter test and the status label. Its time is that of
// 100,000 contacts.
void BM_ContactRowsOwnWork(benchmark::State& state) {
  constexpr int kCount = 100000;
  bench::Machine machine(Profile("pst", kCount, false));
  auto w = forms::New<wizard::frmWizard>();
  w->Load();
  w->optOutlookContacts.SetValue(true);
  w->Initialize_OL_Contact_Fields();
  size_t raw = 0;
  const auto rows = TableRows(ContactsFolder(machine), raw);
  for (auto _ : state) {
    state.PauseTiming();
    w->RecordsetCreate();
    state.ResumeTiming();
    recipients::ContactRowAdder adder(w->varFieldList);
    com::SafeArray& values = w->varFieldValues.AsArray();
    for (const auto& row : rows) {
      for (int32_t i = 1; i <= recipients::kContactFieldLast; ++i)
        values[i] = row[static_cast<size_t>(i)];
      values[recipients::cfiStrName] = recipients::ComposeContactName(
          row[recipients::cfiFirstName], row[recipients::cfiLastName],
          row[recipients::cfiEMail1Address], row[recipients::cfiCompanyName]);
      if (adder.Add(*w->m_Rs, w->varFieldValues) && !w->AdvanceFilterPass())
        w->m_Rs->Delete();
      w->lblStatusStep2.SetCaption("Loading Contacts " + std::to_string(w->m_Rs_Recordcount()) +
                                   " ...");
      w->lblStatusStep2.Refresh();
    }
    state.PauseTiming();
    if (w->m_Rs->RecordCount() != kCount)
      state.SkipWithError("not every contact made a row");
    state.ResumeTiming();
  }
  state.counters["rows"] = kCount;
  w.reset();
}

BENCHMARK(BM_ContactsTableLoad)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactRowsOwnWork)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsItemLoad)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
