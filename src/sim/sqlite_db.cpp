// The SQLite layer of the message stores.
#include "sim/sqlite_db.h"

#include <atomic>

namespace corvane::sim {

namespace {
// SQLite keeps only the latest error of a connection, so this has to run before another call is
// made on `db`.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(db));
}
}  // namespace

// The byte count is passed along, so the view needs no terminating zero. When preparing fails the
// constructor throws and the destructor does not run; SQLite leaves `stmt_` null then, so there is
// nothing to finalize.
Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
      SQLITE_OK)
    Fail(db, "prepare");
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, int64_t v) {
  if (sqlite3_bind_int64(stmt_, index, v) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

Statement& Statement::Bind(int index, double v) {
  if (sqlite3_bind_double(stmt_, index, v) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // `SQLITE_TRANSIENT` makes SQLite take its own copy before returning, so the caller's text may
  // go away at once.
  if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

Statement& Statement::BindBlob(int index, const void* data, size_t size) {
  // A null pointer would bind SQL NULL. For size 0 the address of this byte is passed with length
  // 0, so the column gets an empty blob instead.
  static const uint8_t kEmpty = 0;
  if (sqlite3_bind_blob(stmt_, index, size ? data : &kEmpty, static_cast<int>(size),
                        SQLITE_TRANSIENT) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

Statement& Statement::BindStatic(int index, std::string_view text) {
  static const char kEmpty = 0;
  if (sqlite3_bind_text(stmt_, index, text.empty() ? &kEmpty : text.data(),
                        static_cast<int>(text.size()), SQLITE_STATIC) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

Statement& Statement::BindBlobStatic(int index, const void* data, size_t size) {
  // Static for the same reason as in `BindStatic`: the pointer must still be good when the
  // statement is stepped.
  static const uint8_t kEmpty = 0;
  if (sqlite3_bind_blob(stmt_, index, size ? data : &kEmpty, static_cast<int>(size),
                        SQLITE_STATIC) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW)
    return true;
  if (rc == SQLITE_DONE)
    return false;
  // The message is copied before the reset, because a later call on the connection may replace it.
  // The reset ends the failed run so the statement can be stepped again.
  std::string message = sqlite3_errmsg(db_);
  sqlite3_reset(stmt_);
  throw SqliteError("step: " + message);
}

void Statement::Run() {
  // Rows, if there are any, are stepped over and dropped; a failure leaves through the exception
  // from `Step`.
  while (Step()) {
  }
  Reset();
}

// Resetting alone keeps the bound values. Clearing them as well means that a parameter the next
// user leaves unbound is NULL, not the value of the previous run, and that pointers from the
// static binds are let go.
void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::string Statement::Text(int col) const {
  // The text is asked for before its size: the first call may convert the value, and the size then
  // counts the bytes of the converted text. A NULL column gives an empty string.
  auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
  int n = sqlite3_column_bytes(stmt_, col);
  return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

std::string_view Statement::Bytes(int col) const {
  // SQLite returns a null pointer for a zero-length blob as well as for NULL, so both come back as
  // an empty view; `ColumnType` tells them apart.
  auto p = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
  int n = sqlite3_column_bytes(stmt_, col);
  return p ? std::string_view(p, static_cast<size_t>(n)) : std::string_view();
}

std::vector<uint8_t> Statement::Blob(int col) const {
  auto p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, col));
  int n = sqlite3_column_bytes(stmt_, col);
  return p ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>();
}

Database::Database(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still gives a handle, which holds the message and must be closed. It
    // is closed here because the destructor does not run for a constructor that throws.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError("open " + file.string() + ": " + message);
  }
  // Every transaction rolled back, SQLite's own automatic rollbacks included.
  sqlite3_rollback_hook(
      db_, [](void* self) { static_cast<Database*>(self)->NoteRollback(); }, this);
  // With a write-ahead log, readers can go on while one connection writes. Together with
  // `synchronous=NORMAL`, a power loss may cost the latest commits but does not corrupt the
  // database.
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=NORMAL");
  // The log is copied back into the database once it reaches 8192 pages.
  Exec("PRAGMA wal_autocheckpoint=8192");
  // SQLite's usual default is to leave foreign keys unenforced, and the setting belongs to the
  // connection, so it is made at each open.
  Exec("PRAGMA foreign_keys=ON");
  // The statement journals that let one statement of a save roll back alone
  // are held in memory rather than in a temporary file per statement; they
  // never take part in recovering the database after a crash.
  Exec("PRAGMA temp_store=MEMORY");
}

Database::~Database() {
  // The cached statements must be finalized first: `sqlite3_close` refuses to close a connection
  // that still has prepared statements.
  cache_.clear();
  sqlite3_close(db_);
}

void Database::Exec(std::string_view sql) {
  char* message = nullptr;
  std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // The message was allocated by SQLite, so it is copied and freed before the throw.
    std::string m = message ? message : "error";
    sqlite3_free(message);
    throw SqliteError(m);
  }
}

Statement& Database::Cached(std::string_view sql) {
  auto key = std::string(sql);
  auto it = cache_.find(key);
  if (it == cache_.end())
    it = cache_.emplace(key, std::make_unique<Statement>(db_, sql)).first;
  // The reset also ends a run still in progress, so the same SQL must not be asked for again while
  // its rows are being read. The reference itself stays good when the map grows, as the map holds
  // pointers.
  it->second->Reset();
  return *it->second;
}

Savepoint::Savepoint(Database& db) : db_(db) {
  static std::atomic<uint64_t> counter{0};
  // Each savepoint gets its own name, "sp1", "sp2" and so on, so a nested one is never mistaken
  // for the one around it.
  name_ = "sp" + std::to_string(++counter);
  db_.Exec("SAVEPOINT " + name_);
  // Counted only after the SAVEPOINT succeeded; if it throws, no destructor runs to take the count
  // back.
  ++db_.savepoints_;
}

Savepoint::~Savepoint() {
  if (done_)
    return;
  --db_.savepoints_;
  db_.NoteRollback();
  // `ROLLBACK TO` undoes the work but leaves the savepoint open, so a RELEASE has to follow.
  // Errors are swallowed because a destructor must not throw, and SQLite may already have rolled
  // back the whole transaction, savepoint included.
  try {
    db_.Exec("ROLLBACK TO " + name_);
    db_.Exec("RELEASE " + name_);
  } catch (...) {
  }
}

void Savepoint::Commit() {
  // If the RELEASE throws, `done_` is still false, so the destructor rolls the work back and
  // lowers the count.
  db_.Exec("RELEASE " + name_);
  done_ = true;
  --db_.savepoints_;
}

}  // namespace corvane::sim
