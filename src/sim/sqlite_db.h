// A thin RAII layer over SQLite for the message stores: a connection, a
// prepared statement with typed binds and reads, and a savepoint that rolls
// back unless committed, so a save either happens whole or not at all.
//
// Error style: every SQLite failure throws SqliteError with the database's
// message; the stores turn it into the platform's error at their boundary.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane::sim {

class SqliteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, int64_t v);
  Statement& Bind(int index, double v);
  Statement& Bind(int index, std::string_view text);
  Statement& BindBlob(int index, const void* data, size_t size);
  // Binds without a copy: the bytes must stay as they are until the
  // statement is reset (Run resets it).
  Statement& BindStatic(int index, std::string_view text);
  Statement& BindBlobStatic(int index, const void* data, size_t size);
  Statement& BindNull(int index);

  // Runs to the next row: true while there is one.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();
  void Reset();

  int ColumnType(int col) const { return sqlite3_column_type(stmt_, col); }
  int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
  double Real(int col) const { return sqlite3_column_double(stmt_, col); }
  std::string Text(int col) const;
  std::vector<uint8_t> Blob(int col) const;
  // The column's bytes, valid until the next step or reset.
  std::string_view Bytes(int col) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Database {
 public:
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(std::string_view sql);
  // A statement kept prepared for the connection's life, reset for reuse.
  Statement& Cached(std::string_view sql);
  int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  sqlite3* Handle() const { return db_; }
  // How many Savepoints are open on the connection now.
  int OpenSavepoints() const { return savepoints_; }
  // How many times work on the connection was rolled back (a Savepoint
  // undone, or NoteRollback after a ROLLBACK): what was written before may
  // be gone.
  uint64_t Rollbacks() const { return rollbacks_; }
  void NoteRollback() { ++rollbacks_; }

 private:
  friend class Savepoint;
  sqlite3* db_ = nullptr;
  int savepoints_ = 0;
  uint64_t rollbacks_ = 0;
  std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
};

// SAVEPOINT ... RELEASE, rolled back by the destructor unless Commit ran.
// Savepoints nest, so a bulk load may hold one around many saves.
class Savepoint {
 public:
  explicit Savepoint(Database& db);
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;
  void Commit();

 private:
  Database& db_;
  std::string name_;
  bool done_ = false;
};

}  // namespace corvane::sim
