// JetFile: an Access database (.mdb Jet 3/4, .accdb ACE) read through
// mdbtools' libmdb, read-only, as a RowSource.
//
// Before libmdb sees the file, its header is checked here with bounds-checked
// reads: the Jet or ACE signature, a known version, a size that is a whole
// number of pages (a cut-off file is refused), and, for Jet 3 files, the
// database password stored in the header (a protected database raises 3031;
// no password is asked for or kept).
//
// Tables: the catalog's tables with their attributes (system and hidden
// bits as DAO reports them), in name order. Queries: the saved queries with
// their DAO type. Rows: a table's rows with typed values; Null stays Null
// (libmdb cannot tell an empty text from Null, so a zero-length text reads
// as Null). OLE and binary fields read as Null. A table whose pages end
// before its stated row count raises 3049 instead of giving part of it.
// Saved queries: an action query is never run (3219); a select query of the
// simple shape query_runner.h describes is run over the rows read here;
// other queries raise 3219 or 3061 as that header says. A name is looked up
// among the catalog's objects; it is never taken as SQL.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/dao/row_source.h"

namespace corvane::dao {

struct JetHeader {
  enum class Engine { Jet3, Jet4, Ace } engine = Engine::Jet3;
  int32_t pageSize = 2048;
  bool hasPassword = false;
};

// Checks the first page of a database file; raises 3343 for a file that is
// no Access database or is cut off, 3031 for a password.
JetHeader CheckJetHeader(std::string_view firstPage, uint64_t fileSize, const std::string& path);

class JetFile : public RowSource {
 public:
  // Raises 3024 (no file), 3044 (no such folder), 3343, 3031.
  static std::shared_ptr<JetFile> Open(const std::filesystem::path& path);
  ~JetFile() override;
  JetFile(const JetFile&) = delete;
  JetFile& operator=(const JetFile&) = delete;

  std::vector<TableInfo> Tables() override;
  std::vector<QueryInfo> Queries() override;
  RowSet OpenRows(std::string_view name) override;

  const JetHeader& Header() const { return header_; }

 private:
  struct Handle;
  JetFile(std::unique_ptr<Handle> handle, JetHeader header, std::string path);
  RowSet ReadTable(void* catalogEntry);
  RowSet OpenRowsAt(std::string_view name, int depth);
  void LoadQueries();

  std::unique_ptr<Handle> handle_;
  JetHeader header_;
  std::string path_;
  bool queriesLoaded_ = false;
  std::vector<QueryInfo> queries_;
  std::map<std::string, int32_t> queryIds_;  // upper-cased name -> MSysObjects Id
  RowSet msysQueries_;
};

}  // namespace corvane::dao
