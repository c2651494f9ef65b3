// ListsLoad's step 5 on N Outlook-layout rows (10% of them duplicates of
// earlier addresses in other letter case) with 5,000 addresses on the
// do-not-send list (half of them in the list): the sort, the duplicate
// marks, the categories, the do-not-send marks, the clone, the binding and
// the grid refresh; the tick-column reorder (a save to XML, the rewrite and
// the reopen) is timed apart in its own benchmark. N is 25,000, 50,000 and
// 100,000, so the cost can be seen to grow linearly.
//
// Counters: rows; raw_text_MB (the bytes of all values); stored_ratio (the
// bytes the recordset keeps for its rows against the raw text); peak_MB
// (the most memory the timed part had allocated at once beyond what was
// allocated when it began, counted by this program's operator new) and
// peak_ratio (the rows' bytes plus that peak, against the raw text).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/mailbox_folders.h"
#include "common/registry_access.h"
#include "donotsend/cls_do_not_send_list.h"
#include "platform/ado/recordset.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui_host.h"
#include "platform/outlook/outlook.h"
#include "platform/safeitems/registration.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"
#include "platform/win/machine_registry.h"
#include "sim/application_impl.h"
#include "sim/profile.h"
#include "support/bench_do_not_send.h"
#include "support/bench_machine.h"
#include "wizard/frm_wizard.h"

namespace {

using namespace corvane;

constexpr int kDoNotSend = 5000;

constexpr const char* kProfile = R"({
  "outlook_version": "16.0.0.4266", "clock": "2026-12-21 09:00:00",
  "user": {"name": "Ann Lee", "address": "ann@example.com"},
  "stores": [{"name": "Personal Folders", "kind": "pst"}]
})";

// The bytes allocated through operator new now, and the most since the
// last ResetPeak.
std::atomic<size_t> gLive{0};
std::atomic<size_t> gPeak{0};

void ResetPeak() {
  gPeak = gLive.load();
}
double PeakAboveMB(size_t baseline) {
  return static_cast<double>(gPeak.load() - std::min(gPeak.load(), baseline)) / (1024.0 * 1024.0);
}

// Addresses 0, 36, 72, ... of the list (2,500 of them) and 2,500 others,
// as the do-not-send data e-mail.
void PutDoNotSendList(sim::SimApplication& app) {
  std::vector<std::string> addresses;
  for (int i = 0; i < kDoNotSend; ++i) {
    addresses.push_back(i % 2 == 0 ? "user" + std::to_string(i * 18) + "@example.com"
                                   : "nobody" + std::to_string(i) + "@example.org");
  }
  bench::PutDoNotSendMail(app, addresses);
}

struct Contact {
  std::vector<com::Variant> values;
  size_t bytes = 0;
};

const std::vector<std::string> kNames = {"strName",
                                         "EMail1Address",
                                         "FirstName",
                                         "LastName",
                                         "FullName",
                                         "CompanyName",
                                         "JobTitle",
                                         "Categories",
                                         "EntryID",
                                         "BusinessAddressCity",
                                         "BusinessTelephoneNumber"};

// Row i: 90% distinct addresses, every tenth row repeats an earlier address
// in capitals.
std::vector<Contact> Contacts(int rows, size_t& rawBytes) {
  std::vector<Contact> out;
  out.reserve(static_cast<size_t>(rows));
  rawBytes = 0;
  static const char* kCategories[] = {"Business", "Personal, Business", "", "Holiday Cards"};
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i);
    std::string email = "user" + n + "@example.com";
    if (i % 10 == 9)
      email = "USER" + std::to_string(i / 2) + "@EXAMPLE.COM";
    Contact c;
    const std::vector<std::string> texts = {
        "Person " + n + " (Example Ltd)", email,         "First" + n,    "Last" + n,
        "First" + n + " Last" + n,        "Example Ltd", "Engineer",     kCategories[i % 4],
        "00000000A1B2C3D4E5F6" + n,       "Springfield", "+1 555 01" + n};
    for (const auto& t : texts) {
      c.bytes += t.size();
      c.values.push_back(com::Variant(t));
    }
    rawBytes += c.bytes + 10;  // the two flags written by the loader
    out.push_back(std::move(c));
  }
  return out;
}

// m_Rs made and filled as the loaders do.
void Load(wizard::frmWizard& w, const std::vector<Contact>& contacts) {
  w.RecordsetCreate();
  const com::Variant no(std::string("False"));
  for (const Contact& c : contacts) {
    w.m_Rs->AddNew(kNames, c.values);
    w.m_Rs->Fields(wizard::kTickedColumn).SetValue(no);
    w.m_Rs->Fields(wizard::kDoNotSendToColumn).SetValue(no);
  }
}

void BM_ListsLoadStep5WithoutTheReorder(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  bench::Machine machine(kProfile);
  PutDoNotSendList(*machine.App());
  size_t raw = 0;
  const auto contacts = Contacts(rows, raw);
  auto w = forms::New<wizard::frmWizard>();
  w->Load();
  w->optOutlookContacts.SetValue(true);
  w->cboEmail.SetText("Email1Address");
  double peak = 0;
  double stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w->cboSaveDeleteCat.Clear();
    Load(*w, contacts);
    size_t baseline = gLive.load();
    ResetPeak();
    state.ResumeTiming();
    w->ListsLoadMarkRows();
    state.PauseTiming();
    peak = std::max(peak, PeakAboveMB(baseline));
    bool first = false;
    w->Query_m_Rs_Reorder_Columns(first);
    baseline = gLive.load();
    ResetPeak();
    state.ResumeTiming();
    w->ListsLoadShowRows();
    state.PauseTiming();
    peak = std::max(peak, PeakAboveMB(baseline));
    stored = static_cast<double>(w->m_Rs->StoredBytes());
    if (machine.MessagesShown() != 0)
      state.SkipWithError("a message was shown");
    if (w->lblDoNotSendToListCountStatus.Tag() == "0")
      state.SkipWithError("no do-not-send row was marked");
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["raw_text_MB"] = static_cast<double>(raw) / (1024.0 * 1024.0);
  state.counters["stored_ratio"] = stored / static_cast<double>(raw);
  state.counters["peak_MB"] = peak;
  state.counters["peak_ratio"] = (stored + peak * 1024.0 * 1024.0) / static_cast<double>(raw);
  w.reset();
}

void BM_TickColumnReorder(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  bench::Machine machine(kProfile);
  PutDoNotSendList(*machine.App());
  size_t raw = 0;
  const auto contacts = Contacts(rows, raw);
  auto w = forms::New<wizard::frmWizard>();
  w->Load();
  w->optOutlookContacts.SetValue(true);
  w->cboEmail.SetText("Email1Address");
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Load(*w, contacts);
    w->ListsLoadMarkRows();
    const size_t baseline = gLive.load();
    ResetPeak();
    state.ResumeTiming();
    bool first = false;
    w->Query_m_Rs_Reorder_Columns(first);
    state.PauseTiming();
    peak = std::max(peak, PeakAboveMB(baseline));
    if (w->m_Rs->Fields(0).Name() != wizard::kTickedColumn || w->m_Rs->RecordCount() != rows)
      state.SkipWithError("the reorder did not keep every row with the tick column first");
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["raw_text_MB"] = static_cast<double>(raw) / (1024.0 * 1024.0);
  state.counters["peak_MB"] = peak;
  w.reset();
}

BENCHMARK(BM_ListsLoadStep5WithoutTheReorder)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickColumnReorder)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Counting allocation for the peak counters (malloc and free behind
// operator new and delete, which GCC would take for a mismatch).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p)
    throw std::bad_alloc();
  const size_t live = gLive += malloc_usable_size(p);
  size_t peak = gPeak.load();
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
  }
  return p;
}
void operator delete(void* p) noexcept {
  if (!p)
    return;
  gLive -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  operator delete(p);
}
