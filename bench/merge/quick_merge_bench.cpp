// The quick merge of an e-mail with a 50 KB HTML body addressed to one
// directory distribution list of N members (1,000 and 5,000): every member
// gets its own copy, personalised, moved to the Outbox and sent. The rate
// is messages per second; the cost should grow linearly with N, and the
// memory the merge keeps (rss_growth_mb, resident memory after the merge
// over before it) should not grow with N.
//
// Each run also times its floor: the same bytes (one sent message's stored
// properties and its .eml and envelope, N times) written by plain SQLite
// inserts, one transaction a message, and plain file writes, with the same
// sync policy (WAL, synchronous=NORMAL, the same checkpoint interval, the
// file system synced once per group of messages). floor_ratio is the merge's time over the floor's.
// On a shared machine the wall clock also holds waits for the file system's
// sync of everyone's writes; cpu_floor_ratio compares the processor time
// the two spent (user and system), which those waits do not change.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include <filesystem>
#include <memory>
#include <string>

#include "common/app_globals.h"
#include "merge/frm_progress_bar.h"
#include "merge/quick_merge.h"
#include "platform/forms/constants.h"
#include "platform/outlook/outlook.h"
#include "sim/application_impl.h"
#include "sim/merging/merge_run.h"
#include "sim/profile.h"
#include "sim/transport_files.h"
#include "support/bench_machine.h"

namespace {

using namespace corvane;

// About 50 KB of HTML with the three markers near the start and the end.
std::string Body() {
  std::string html = "<html><body><p>Dear [FirstName] [LastName],</p>";
  const std::string paragraph =
      "<p>Our quarterly report is attached. Thank you for your continued support; "
      "we look forward to working with you in the new year.</p>\n";
  while (html.size() < 50 * 1024)
    html += paragraph;
  html += "<p>Kind regards to [FullName]</p></body></html>";
  return html;
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int CountFiles(const std::filesystem::path& folder, const std::string& extension) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == extension)
      ++n;
  return n;
}

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
}

// One stored message: its property values as the store holds them.
struct StoredValue {
  int64_t tag = 0;
  int type = SQLITE_NULL;
  int64_t number = 0;
  double real = 0;
  std::string bytes;
};

// The properties of the first message filed in Sent Items, read from the
// store's database as it is on disk.
std::vector<StoredValue> SentMessageValues(const std::filesystem::path& storeFile) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(storeFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT p.tag, CASE WHEN p.blob IS NULL THEN p.value ELSE b.data END FROM "
                     "props p LEFT JOIN blobs b ON b.id = p.blob WHERE p.bag = (SELECT bag FROM "
                     "items WHERE folder = (SELECT id FROM folders WHERE name = 'Sent Items') "
                     "ORDER BY id LIMIT 1)",
                     -1, &st, nullptr);
  std::vector<StoredValue> out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    StoredValue v;
    v.tag = sqlite3_column_int64(st, 0);
    v.type = sqlite3_column_type(st, 1);
    v.number = sqlite3_column_int64(st, 1);
    v.real = sqlite3_column_double(st, 1);
    if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
      const void* p = sqlite3_column_blob(st, 1);
      v.bytes.assign(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st, 1)));
    }
    out.push_back(std::move(v));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// The processor time this process has used so far, in seconds.
double CpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void WritePlainFile(const std::filesystem::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot write " + path.string());
  ::close(fd);
}

void SyncFileSystemOf(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::syncfs(fd);
  ::close(fd);
}

struct Spent {
  double seconds = 0;
  double cpuSeconds = 0;
};

// The floor: the same bytes, n times, through plain SQLite inserts and plain
// file writes. Returns the time it took.
Spent FloorTime(const std::filesystem::path& folder, int n, const std::vector<StoredValue>& values,
                const std::string& eml, const std::string& envelope) {
  std::filesystem::create_directories(folder / "out");
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  sqlite3* db = nullptr;
  sqlite3_open_v2((folder / "floor.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                  nullptr);
  Exec(db, "PRAGMA journal_mode=WAL");
  Exec(db, "PRAGMA synchronous=NORMAL");
  Exec(db, "PRAGMA wal_autocheckpoint=8192");
  Exec(db, "CREATE TABLE props(bag INTEGER NOT NULL, tag INTEGER NOT NULL, value)");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO props(bag, tag, value) VALUES(?, ?, ?)", -1, &insert,
                     nullptr);
  for (int i = 0; i < n; ++i) {
    Exec(db, "BEGIN");
    for (const auto& v : values) {
      sqlite3_bind_int64(insert, 1, i + 1);
      sqlite3_bind_int64(insert, 2, v.tag);
      switch (v.type) {
        case SQLITE_INTEGER:
          sqlite3_bind_int64(insert, 3, v.number);
          break;
        case SQLITE_FLOAT:
          sqlite3_bind_double(insert, 3, v.real);
          break;
        case SQLITE_TEXT:
          sqlite3_bind_text(insert, 3, v.bytes.data(), static_cast<int>(v.bytes.size()),
                            SQLITE_STATIC);
          break;
        case SQLITE_BLOB:
          sqlite3_bind_blob(insert, 3, v.bytes.data(), static_cast<int>(v.bytes.size()),
                            SQLITE_STATIC);
          break;
        default:
          sqlite3_bind_null(insert, 3);
      }
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    Exec(db, "COMMIT");
    const std::string name = "message-" + std::to_string(i + 1);
    WritePlainFile(folder / "out" / (name + ".envelope.json"), envelope);
    WritePlainFile(folder / "out" / (name + ".eml"), eml);
    if ((i + 1) % sim::OutgoingFiles::kSyncGroup == 0)
      SyncFileSystemOf(folder / "out");
  }
  SyncFileSystemOf(folder / "out");
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          CpuSeconds() - cpuStart};
}

void BM_QuickMergeToOneList(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  bench::Machine machine(sim::testing::ListProfileText(members), "merge");
  const std::filesystem::path folder = machine.Folder();
  const auto& app = machine.App();
  const auto& profile = machine.Profile();
  const std::string body = Body();

  double mergeSeconds = 0;
  double mergeCpuSeconds = 0;
  int runs = 0;
  const double rssBefore = bench::ResidentMb();
  for (auto _ : state) {
    ++runs;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    auto mail = outlook::As<outlook::MailItem>(app->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject("Report for [FirstName]");
    mail->SetTo("Big List");
    mail->SetHTMLBody(body);
    mail->Display();
    forms::Default<merge::frmProgressBar>().Show(forms::vbModal);
    state.PauseTiming();
    mergeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    mergeCpuSeconds += CpuSeconds() - cpuStart;
    // What was sent, not how far the progress went: a copy in Sent Items and
    // an .eml for every member.
    auto sentItems = app->GetNamespace("MAPI")
                         ->GetDefaultFolder(outlook::OlDefaultFolders::olFolderSentMail)
                         ->Items();
    const auto outgoing = profile->OutgoingFolder();
    if (sentItems->Count() != members * runs || CountFiles(outgoing, ".eml") != members * runs)
      state.SkipWithError(
          ("not every member was sent a message: " + std::to_string(sentItems->Count()) +
           " in Sent Items, " + std::to_string(CountFiles(outgoing, ".eml")) + " files")
              .c_str());
    mail->Close(outlook::OlInspectorClose::olDiscard);
    if (!state.error_occurred())
      state.ResumeTiming();
  }
  state.counters["messages_per_s"] =
      benchmark::Counter(static_cast<double>(members) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["members"] = members;
  state.counters["peak_rss_mb"] = bench::PeakMb();
  // What the merge itself kept: flat in the number of messages.
  state.counters["rss_growth_mb"] = bench::ResidentMb() - rssBefore;

  // The floor, timed apart from the merge, with what the merge wrote.
  const auto outgoing = profile->OutgoingFolder();
  const std::string eml = ReadWhole(outgoing / "message-000001.eml");
  const std::string envelope = ReadWhole(outgoing / "message-000001.envelope.json");
  const auto values = SentMessageValues(profile->StoresFolder() / "store-1.db");
  const Spent floor = FloorTime(folder / "floor", members, values, eml, envelope);
  const double iterations = static_cast<double>(state.iterations());
  state.counters["floor_messages_per_s"] = static_cast<double>(members) / floor.seconds;
  state.counters["floor_ratio"] = mergeSeconds / iterations / floor.seconds;
  state.counters["cpu_us_per_message"] = mergeCpuSeconds / iterations / members * 1e6;
  state.counters["floor_cpu_us_per_message"] = floor.cpuSeconds / members * 1e6;
  state.counters["cpu_floor_ratio"] = mergeCpuSeconds / iterations / floor.cpuSeconds;
}

BENCHMARK(BM_QuickMergeToOneList)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
