// JetFile: header checks, then catalog, tables and query definitions through
// libmdb, whose output on a damaged file never reaches standard output.
#include "platform/dao/jet_file.h"

extern "C" {
#include <mdbtools.h>
}

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/dao/dao_errors.h"
#include "platform/dao/library_output.h"
#include "platform/dao/query_runner.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace corvane::dao {
namespace {

// Large enough for a memo field of Access's 65,535-character limit in UTF-8.
constexpr size_t kBindSize = 256 * 1024;

// The RC4 stream that hides part of the first page of every Jet file.
std::string Rc4(std::string_view key, std::string_view data) {
  std::array<uint8_t, 256> s{};
  for (int i = 0; i < 256; ++i) {
    s[i] = static_cast<uint8_t>(i);
  }
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + static_cast<uint8_t>(key[i % key.size()])) & 0xFF;
    std::swap(s[i], s[j]);
  }
  std::string out(data);
  for (size_t k = 0, i = 0, j = 0; k < out.size(); ++k) {
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    std::swap(s[i], s[j]);
    out[k] = static_cast<char>(out[k] ^ s[(s[i] + s[j]) & 0xFF]);
  }
  return out;
}

std::string Upper(std::string_view s) {
  return runtime::UCase(s);
}

}  // namespace

JetHeader CheckJetHeader(std::string_view page, uint64_t fileSize, const std::string& path) {
  constexpr std::string_view kJet = "Standard Jet DB";
  constexpr std::string_view kAce = "Standard ACE DB";
  if (page.size() < 0x80 || page.substr(0, 4) != std::string_view("\0\1\0\0", 4) ||
      (page.substr(4, kJet.size()) != kJet && page.substr(4, kAce.size()) != kAce)) {
    throw DaoError(err::kUnrecognizedFormat, path);
  }
  JetHeader header;
  const auto version = static_cast<unsigned char>(page[0x14]);
  if (version == 0) {
    header.engine = JetHeader::Engine::Jet3;
    header.pageSize = 2048;
  } else if (version == 1) {
    header.engine = JetHeader::Engine::Jet4;
    header.pageSize = 4096;
  } else if (version <= 6) {
    header.engine = JetHeader::Engine::Ace;
    header.pageSize = 4096;
  } else {
    throw DaoError(err::kUnrecognizedFormat, path);
  }
  // A database is a whole number of pages, at least the header page and the
  // first catalog page; anything else was cut off.
  if (fileSize % static_cast<uint64_t>(header.pageSize) != 0 ||
      fileSize < 3 * static_cast<uint64_t>(header.pageSize)) {
    throw DaoError(err::kUnrecognizedFormat, path);
  }
  if (header.engine == JetHeader::Engine::Jet3) {
    // Jet 3 keeps the password (20 bytes at 0x42) inside the RC4-hidden area
    // that starts at 0x18; no password leaves it all zero.
    const std::string plain = Rc4(std::string("\xC7\xDA\x39\x6B", 4), page.substr(0x18, 126));
    const std::string_view password = std::string_view(plain).substr(0x42 - 0x18, 20);
    header.hasPassword =
        std::any_of(password.begin(), password.end(), [](char c) { return c != '\0'; });
  }
  return header;
}

struct JetFile::Handle {
  MdbHandle* mdb = nullptr;
  ~Handle() {
    if (mdb != nullptr) {
      const StandardOutputSilenced quiet;
      mdb_close(mdb);
    }
  }
};

JetFile::JetFile(std::unique_ptr<Handle> handle, JetHeader header, std::string path)
    : handle_(std::move(handle)), header_(header), path_(std::move(path)) {}

JetFile::~JetFile() = default;

std::shared_ptr<JetFile> JetFile::Open(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code ec;
  const auto folder = path.parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    throw DaoError(err::kNotAValidPath, name);
  }
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw DaoError(err::kFileNotFound, name);
  }
  const uint64_t size = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  std::string page(4096, '\0');
  in.read(page.data(), static_cast<std::streamsize>(page.size()));
  page.resize(static_cast<size_t>(in.gcount()));
  const JetHeader header = CheckJetHeader(page, ec ? 0 : size, name);
  if (header.hasPassword) {
    throw DaoError(err::kNotAValidPassword);
  }
  const StandardOutputSilenced quiet;
  auto handle = std::make_unique<Handle>();
  handle->mdb = mdb_open(name.c_str(), MDB_NOFLAGS);
  if (handle->mdb == nullptr) {
    throw DaoError(err::kUnrecognizedFormat, name);
  }
  mdb_set_date_fmt(handle->mdb, "%Y-%m-%d %H:%M:%S");
  mdb_set_boolean_fmt_numbers(handle->mdb);
  mdb_set_bind_size(handle->mdb, kBindSize);
  if (mdb_read_catalog(handle->mdb, MDB_ANY) == nullptr) {
    throw DaoError(err::kUnrecognizedFormat, name);
  }
  MdbCatalogEntry* objects = mdb_get_catalogentry_by_name(handle->mdb, "MSysObjects");
  auto file = std::shared_ptr<JetFile>(new JetFile(std::move(handle), header, name));
  // The catalog itself must be whole: read it once with the row-count check.
  if (objects == nullptr) {
    throw DaoError(err::kDatabaseCorrupt, name);
  }
  file->ReadTable(objects);
  return file;
}

std::vector<TableInfo> JetFile::Tables() {
  std::vector<TableInfo> tables;
  GPtrArray* catalog = handle_->mdb->catalog;
  for (guint i = 0; catalog != nullptr && i < catalog->len; ++i) {
    const auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
    if (entry->object_type == MDB_TABLE || entry->object_type == MDB_LINKED_TABLE) {
      int32_t attributes = entry->flags & (dbSystemObject | dbHiddenObject);
      if (entry->object_type == MDB_LINKED_TABLE) {
        attributes |= dbAttachedTable;
      }
      tables.push_back(TableInfo{entry->object_name, attributes});
    }
  }
  std::stable_sort(tables.begin(), tables.end(), [](const TableInfo& a, const TableInfo& b) {
    return Upper(a.name) < Upper(b.name);
  });
  return tables;
}

namespace {

com::Variant ConvertField(int type, const char* text, int length) {
  if (length <= 0) {
    return com::Variant::Null();
  }
  const std::string s(text, static_cast<size_t>(length));
  switch (type) {
    case MDB_BOOL:
      return com::Variant(s != "0");
    case MDB_BYTE:
      return com::Variant(static_cast<uint8_t>(std::strtol(s.c_str(), nullptr, 10)));
    case MDB_INT:
      return com::Variant(static_cast<int16_t>(std::strtol(s.c_str(), nullptr, 10)));
    case MDB_LONGINT:
      return com::Variant(static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 10)));
    case MDB_FLOAT:
      return com::Variant(std::strtof(s.c_str(), nullptr));
    case MDB_DOUBLE:
    case MDB_NUMERIC:
      return com::Variant(std::strtod(s.c_str(), nullptr));
    case MDB_MONEY: {
      // Exact: "12.3400" to 123400 ten-thousandths.
      const bool negative = !s.empty() && s[0] == '-';
      int64_t whole = 0, fraction = 0;
      int digits = 0;
      bool afterPoint = false;
      for (char c : s) {
        if (c == '.') {
          afterPoint = true;
        } else if (c >= '0' && c <= '9') {
          if (!afterPoint) {
            whole = whole * 10 + (c - '0');
          } else if (digits < 4) {
            fraction = fraction * 10 + (c - '0');
            ++digits;
          }
        }
      }
      for (; digits < 4; ++digits) {
        fraction *= 10;
      }
      const int64_t scaled = whole * 10000 + fraction;
      return com::Variant(com::Currency{negative ? -scaled : scaled});
    }
    case MDB_DATETIME: {
      int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
      if (std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec) >= 3 &&
          y >= 100 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31) {
        return com::Variant(runtime::DateTimeSerial(y, mo, d, h, mi, sec));
      }
      return com::Variant(s);
    }
    case MDB_OLE:
    case MDB_BINARY:
    case MDB_COMPLEX:
      return com::Variant::Null();
    default:
      return com::Variant(s);
  }
}

}  // namespace

RowSet JetFile::ReadTable(void* catalogEntry) {
  const StandardOutputSilenced quiet;
  auto* entry = static_cast<MdbCatalogEntry*>(catalogEntry);
  MdbTableDef* table = mdb_read_table(entry);
  if (table == nullptr) {
    throw DaoError(err::kUnrecognizedFormat, path_);
  }
  struct TableCloser {
    MdbTableDef* t;
    ~TableCloser() { mdb_free_tabledef(t); }
  } closer{table};
  if (mdb_read_columns(table) == nullptr) {
    throw DaoError(err::kUnrecognizedFormat, path_);
  }
  mdb_rewind_table(table);
  const size_t n = table->num_cols;
  RowSet rows;
  std::vector<std::vector<char>> buffers(n, std::vector<char>(kBindSize + 1, '\0'));
  std::vector<int> lengths(n, 0);
  std::vector<int> types(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
    rows.fieldNames.emplace_back(column->name);
    types[i] = column->col_type;
    mdb_bind_column(table, static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
  }
  const size_t declared = table->num_rows;
  while (mdb_fetch_row(table)) {
    std::vector<com::Variant> row;
    row.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      const int length = std::min<int>(lengths[i], static_cast<int>(kBindSize));
      row.push_back(ConvertField(types[i], buffers[i].data(), length));
      lengths[i] = 0;
    }
    rows.rows.push_back(std::move(row));
  }
  // The table's definition states its row count; fewer rows read means its
  // data pages are missing (a file cut at a page boundary), and a partial
  // table must not pass for the whole.
  if (rows.rows.size() != declared) {
    throw DaoError(err::kDatabaseCorrupt, path_);
  }
  return rows;
}

void JetFile::LoadQueries() {
  if (queriesLoaded_) {
    return;
  }
  queriesLoaded_ = true;
  const StandardOutputSilenced quiet;
  MdbCatalogEntry* objects = mdb_get_catalogentry_by_name(handle_->mdb, "MSysObjects");
  if (objects == nullptr) {
    return;
  }
  const RowSet all = ReadTable(objects);
  auto column = [&](const RowSet& set, std::string_view name) -> size_t {
    for (size_t i = 0; i < set.fieldNames.size(); ++i) {
      if (runtime::EqualsText(set.fieldNames[i], name)) {
        return i;
      }
    }
    return set.fieldNames.size();
  };
  const size_t id = column(all, "Id"), name = column(all, "Name"), type = column(all, "Type"),
               flags = column(all, "Flags");
  if (std::max({id, name, type, flags}) >= all.fieldNames.size()) {
    return;
  }
  for (const auto& row : all.rows) {
    const auto* t = row[type].Get<int16_t>();
    const auto* n = row[name].Get<std::string>();
    const auto* i = row[id].Get<int32_t>();
    if (t == nullptr || *t != 5 || n == nullptr || i == nullptr) {
      continue;
    }
    const auto* f = row[flags].Get<int32_t>();
    queries_.push_back(QueryInfo{*n, f == nullptr ? dbQSelect : (*f & 0xF0)});
    queryIds_[Upper(*n)] = *i;
  }
  std::stable_sort(queries_.begin(), queries_.end(), [](const QueryInfo& a, const QueryInfo& b) {
    return Upper(a.name) < Upper(b.name);
  });
  if (MdbCatalogEntry* defs = mdb_get_catalogentry_by_name(handle_->mdb, "MSysQueries")) {
    msysQueries_ = ReadTable(defs);
  }
}

std::vector<QueryInfo> JetFile::Queries() {
  LoadQueries();
  return queries_;
}

RowSet JetFile::OpenRows(std::string_view name) {
  return OpenRowsAt(name, 0);
}

RowSet JetFile::OpenRowsAt(std::string_view name, int depth) {
  GPtrArray* catalog = handle_->mdb->catalog;
  for (guint i = 0; catalog != nullptr && i < catalog->len; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
    if (entry->object_type == MDB_TABLE && runtime::EqualsText(entry->object_name, name)) {
      return ReadTable(entry);
    }
  }
  LoadQueries();
  const auto query = queryIds_.find(Upper(name));
  if (query == queryIds_.end()) {
    throw DaoError(err::kObjectNotFound, name);
  }
  // A query built on itself, directly or through others, cannot be run.
  if (depth > 16) {
    throw DaoError(err::kInvalidOperation);
  }
  const auto& f = msysQueries_.fieldNames;
  const auto at = [&](std::string_view column) {
    return static_cast<size_t>(
        std::find_if(f.begin(), f.end(),
                     [&](const std::string& s) { return runtime::EqualsText(s, column); }) -
        f.begin());
  };
  const size_t objectId = at("ObjectId"), attribute = at("Attribute"), flag = at("Flag"),
               name1 = at("Name1"), name2 = at("Name2"), expression = at("Expression");
  if (std::max({objectId, attribute, flag, name1, name2, expression}) >= f.size()) {
    throw DaoError(err::kInvalidOperation);
  }
  auto text = [](const com::Variant& v) {
    const auto* s = v.Get<std::string>();
    return s == nullptr ? std::string() : *s;
  };
  std::vector<QueryDefinitionRow> definition;
  int kind = 1;
  for (const auto& row : msysQueries_.rows) {
    const auto* o = row[objectId].Get<int32_t>();
    const auto* a = row[attribute].Get<uint8_t>();
    if (o == nullptr || a == nullptr || *o != query->second) {
      continue;
    }
    QueryDefinitionRow d;
    d.attribute = *a;
    if (const auto* k = row[flag].Get<int16_t>()) {
      d.flag = *k;
    }
    d.name1 = text(row[name1]);
    d.name2 = text(row[name2]);
    d.expression = text(row[expression]);
    if (d.attribute == 1) {
      kind = d.flag;
    }
    definition.push_back(std::move(d));
  }
  // Make-table, append, update, delete and data-definition queries change
  // the database: they are never opened, let alone run.
  if (kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 7) {
    throw DaoError(err::kInvalidOperation);
  }
  return RunSavedQuery(name, definition, [this, depth](std::string_view source) {
    return OpenRowsAt(source, depth + 1);
  });
}

}  // namespace corvane::dao
