// The Global Address List loader (LoadGLobalAddrList) on directories of N
// mail users with 40 properties each (N 5,000, 10,000 and 20,000), so the
// cost can be seen to grow linearly: every entry is resolved by its address
// through the safe-item library and read field by field.
//
// stored_ratio: the bytes m_Rs keeps for its rows against the raw text of
// the values it was given.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ado/recordset.h"
#include "platform/runtime/conversions.h"
#include "support/bench_machine.h"
#include "wizard/frm_wizard.h"

namespace {

using namespace corvane;

// Directory properties beyond the named ones, to make 40 per user.
constexpr const char* kExtraTags[] = {
    "0x3A4F001E", "0x3A45001E", "0x3A30001E", "0x3A2E001E", "0x3A23001E", "0x3A51001E",
    "0x3A57001E", "0x3A59001E", "0x3A5A001E", "0x3A5B001E", "0x3A5D001E", "0x3A09001E",
    "0x3A46001E", "0x3A48001E", "0x3A4E001E", "0x3A15001E", "0x3A2B001E", "0x3A25001E",
};

// A profile whose directory holds `count` mail users.
std::string Profile(int count) {
  std::string users;
  users.reserve(static_cast<size_t>(count) * 900);
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    users += std::string(i ? "," : "") + R"({"name": "First)" + n + " Last" + n +
             R"(", "alias": "user)" + n + R"(", "smtp": "user)" + n +
             R"(@example.com", "first_name": "First)" + n + R"(", "last_name": "Last)" + n +
             R"(", "title": "Engineer", "department": "Research", "company": "Example Ltd",)" +
             R"( "office": "B-)" + n + R"(", "phone": "+1 555 01)" + n +
             R"(", "mobile": "+1 555 02)" + n +
             R"(", "street": "1 Main Street", "city": "Springfield", "state": "IL",)" +
             R"( "postal_code": "62701", "country": "United States", "fields": {)";
    for (size_t t = 0; t < std::size(kExtraTags); ++t)
      users += std::string(t ? ", " : "") + "\"" + kExtraTags[t] + "\": \"value " +
               std::to_string(t) + " of " + n + "\"";
    users += "}}";
  }
  return R"({"outlook_version": "16.0.0.4266", "clock": "2026-12-21 09:00:00",
    "user": {"name": "Ann Lee", "address": "ann@example.com"},
    "stores": [{"name": "Mailbox", "kind": "exchange",
      "mailbox_dn": "/o=Example/ou=First Site/cn=Recipients/cn=ann"}],
    "address_book": {"organization": "Example", "site": "First Site", "users": [)" +
         users + "]}}";
}

// The bytes of every value of every row of m_Rs.
double RawText(ado::Recordset& rs) {
  double bytes = 0;
  if (rs.RecordCount() == 0)
    return bytes;
  const int32_t columns = rs.Fields().Count();
  for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
    for (int32_t c = 0; c < columns; ++c) {
      const com::Variant v = rs.Fields(c).Value();
      if (!v.IsNull())
        bytes += static_cast<double>(runtime::CStr(v).size());
    }
  return bytes;
}

void BM_GalLoad(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  bench::Machine machine(Profile(count), "gal");
  auto w = forms::New<wizard::frmWizard>();
  w->Load();
  w->optGAL.SetValue(true);
  w->Initialize_OL_Contact_Fields();
  double stored = 0;
  double raw = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w->RecordsetCreate();
    state.ResumeTiming();
    w->LoadGLobalAddrList();
    state.PauseTiming();
    if (w->m_Rs->RecordCount() != count)
      state.SkipWithError("not every mail user made a row");
    if (machine.MessagesShown() != 0)
      state.SkipWithError("a message was shown");
    stored = static_cast<double>(w->m_Rs->StoredBytes());
    raw = RawText(*w->m_Rs);
    state.ResumeTiming();
  }
  state.counters["rows"] = count;
  state.counters["stored_ratio"] = raw > 0 ? stored / raw : 0;
  w.reset();
}

BENCHMARK(BM_GalLoad)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(2)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
