// The floor of the merge benchmarks: the same bytes a merge stored and
// wrote for one message (its stored properties, its .eml and envelope), n
// times, through plain SQLite inserts (one transaction a message) and plain
// file writes, with the store's sync policy (WAL, synchronous=NORMAL, the
// same checkpoint interval, the file system synced once per group of
// messages). A merge's floor_ratio is its time over the floor's.
#pragma once

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/transport_files.h"

namespace corvane::bench {

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline int CountFiles(const std::filesystem::path& folder, const std::string& extension) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == extension)
      ++n;
  return n;
}

inline void Exec(sqlite3* db, const char* sql) {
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

// The properties of the first message filed in the folder of that name,
// read from the store's database as it is on disk.
inline std::vector<StoredValue> StoredMessageValues(const std::filesystem::path& storeFile,
                                                    const std::string& folderName) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(storeFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT p.tag, CASE WHEN p.blob IS NULL THEN p.value ELSE b.data END FROM "
                     "props p LEFT JOIN blobs b ON b.id = p.blob WHERE p.bag = (SELECT bag FROM "
                     "items WHERE folder = (SELECT id FROM folders WHERE name = ?1) "
                     "ORDER BY id LIMIT 1)",
                     -1, &st, nullptr);
  sqlite3_bind_text(st, 1, folderName.c_str(), -1, SQLITE_TRANSIENT);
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

inline void WritePlainFile(const std::filesystem::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot write " + path.string());
  ::close(fd);
}

inline void SyncFileSystemOf(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::syncfs(fd);
  ::close(fd);
}

// The processor time this process has used so far, in seconds.
inline double CpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The wall and processor time a run took.
struct Spent {
  double seconds = 0;
  double cpuSeconds = 0;
};

// The floor: the same bytes, n times, through plain SQLite inserts and plain
// file writes (none when eml and envelope are empty). Returns the time it
// took.
inline Spent FloorTime(const std::filesystem::path& folder, int n,
                       const std::vector<StoredValue>& values, const std::string& eml,
                       const std::string& envelope) {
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
    if (eml.empty() && envelope.empty())
      continue;  // a message kept in Drafts has no files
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

}  // namespace corvane::bench
