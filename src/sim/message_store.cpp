// The SQLite message store: schema, folders, items, named properties.
#include "sim/message_store.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "platform/outlook/errors.h"

namespace corvane::sim {

namespace {

constexpr int kRecipientRows = 0;
constexpr int kAttachmentRows = 1;
constexpr uint16_t kFirstNamedId = 0xA000;

// Items keep their entry-id number in items.id, which a move changes, and
// their properties under items.bag, which never changes: a move rewrites one
// small items row and leaves every property where it is. Properties and rows
// live in ordinary rowid tables, so a 50 KB body sits in its own record and
// overflow pages and the (bag, tag) keys are compared in a small index,
// never by reading the values. A value of kBlobBytes or more is kept once in
// blobs and named by its id, so the copy of an item shares its body with
// the original until one of them changes it; a large value written again
// with the same bytes (found by their hash) is the same blob.
const char* kSchema = R"sql(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE folders(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name TEXT NOT NULL,
  container_class TEXT NOT NULL, default_kind INTEGER NOT NULL, access INTEGER NOT NULL,
  position INTEGER NOT NULL);
CREATE TABLE items(id INTEGER PRIMARY KEY AUTOINCREMENT,
  folder INTEGER NOT NULL REFERENCES folders(id), bag INTEGER NOT NULL);
CREATE INDEX items_by_folder ON items(folder, id);
CREATE UNIQUE INDEX items_by_bag ON items(bag);
CREATE TABLE blobs(id INTEGER PRIMARY KEY, hash INTEGER NOT NULL, data BLOB NOT NULL);
CREATE INDEX blobs_by_hash ON blobs(hash);
CREATE TABLE props(bag INTEGER NOT NULL, tag INTEGER NOT NULL, value,
  blob INTEGER REFERENCES blobs(id));
CREATE UNIQUE INDEX props_by_bag ON props(bag, tag);
CREATE INDEX props_by_blob ON props(blob) WHERE blob IS NOT NULL;
CREATE TABLE rows(bag INTEGER NOT NULL, kind INTEGER NOT NULL, pos INTEGER NOT NULL,
  tag INTEGER NOT NULL, value);
CREATE UNIQUE INDEX rows_by_bag ON rows(bag, kind, pos, tag);
CREATE TABLE named(id INTEGER PRIMARY KEY, guid TEXT NOT NULL, name TEXT NOT NULL,
  lid INTEGER NOT NULL, UNIQUE(guid, name, lid));
)sql";

// The layout above; a store made with another layout is refused on open.
constexpr const char* kSchemaVersion = "4";
constexpr size_t kBlobBytes = 2048;

// The bytes of a text or binary value (null for any other kind).
std::string_view BytesOfValue(const Prop& p) {
  if (const auto* s = std::get_if<std::string>(&p.value))
    return *s;
  if (const auto* b = std::get_if<Bytes>(&p.value))
    return {reinterpret_cast<const char*>(b->data()), b->size()};
  return {};
}

// A 64-bit hash of bytes, eight at a time: it only finds candidates, whose
// bytes are then compared.
int64_t HashOf(std::string_view bytes) {
  uint64_t h = 0x9E3779B97F4A7C15ULL ^ bytes.size();
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i)
    h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ULL;
  h ^= h >> 32;
  return static_cast<int64_t>(h);
}

bool IsLarge(const Prop& p) {
  return BytesOfValue(p).size() >= kBlobBytes;
}

const char* KindText(StoreKind k) {
  switch (k) {
    case StoreKind::PersonalFolders:
      return "pst";
    case StoreKind::ExchangeMailbox:
      return "exchange";
    case StoreKind::Other:
      return "other";
  }
  return "pst";
}

StoreKind KindFromText(const std::string& s) {
  if (s == "exchange")
    return StoreKind::ExchangeMailbox;
  if (s == "other")
    return StoreKind::Other;
  return StoreKind::PersonalFolders;
}

void BindValue(Statement& st, int index, const Prop& p) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          st.BindNull(index);
        } else if constexpr (std::is_same_v<T, int32_t>) {
          st.Bind(index, int64_t{v});
        } else if constexpr (std::is_same_v<T, bool>) {
          st.Bind(index, int64_t{v ? 1 : 0});
        } else if constexpr (std::is_same_v<T, double>) {
          st.Bind(index, v);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          st.Bind(index, v);
        } else if constexpr (std::is_same_v<T, SysTime>) {
          st.Bind(index, v.serial);
        } else if constexpr (std::is_same_v<T, std::string>) {
          st.BindStatic(index, std::string_view(v));
        } else if constexpr (std::is_same_v<T, Bytes>) {
          st.BindBlobStatic(index, v.data(), v.size());
        } else {
          Bytes packed;
          for (const auto& s : v) {
            uint32_t n = static_cast<uint32_t>(s.size());
            for (int i = 0; i < 4; ++i)
              packed.push_back(static_cast<uint8_t>(n >> (8 * i)));
            packed.insert(packed.end(), s.begin(), s.end());
          }
          st.BindBlob(index, packed.data(), packed.size());
        }
      },
      p.value);
}

Prop ReadValue(const Statement& st, int col, PropTag tag) {
  if (st.ColumnType(col) == SQLITE_NULL)
    return {tag, std::monostate{}};
  switch (tag.type) {
    case PropType::Boolean:
      return {tag, st.Int(col) != 0};
    case PropType::I2:
    case PropType::Long:
    case PropType::Error:
      return {tag, static_cast<int32_t>(st.Int(col))};
    case PropType::I8:
    case PropType::Currency:
      return {tag, st.Int(col)};
    case PropType::R4:
    case PropType::Double:
    case PropType::AppTime:
      return {tag, st.Real(col)};
    case PropType::SysTime:
      return {tag, SysTime{st.Real(col)}};
    case PropType::String8:
    case PropType::Unicode:
      return {tag, st.Text(col)};
    case PropType::MvString8:
    case PropType::MvUnicode: {
      Bytes packed = st.Blob(col);
      std::vector<std::string> out;
      size_t i = 0;
      while (i + 4 <= packed.size()) {
        uint32_t n = 0;
        for (int k = 0; k < 4; ++k)
          n |= uint32_t{packed[i + static_cast<size_t>(k)]} << (8 * k);
        i += 4;
        if (i + n > packed.size())
          break;
        out.emplace_back(packed.begin() + static_cast<std::ptrdiff_t>(i),
                         packed.begin() + static_cast<std::ptrdiff_t>(i + n));
        i += n;
      }
      return {tag, std::move(out)};
    }
    default:
      return {tag, st.Blob(col)};
  }
}

[[noreturn]] void StoreFailure(const SqliteError& e) {
  outlook::Raise(outlook::err::kOperationFailed, std::string("The operation failed. ") + e.what());
}

}  // namespace

const std::vector<DefaultFolderSpec>& DefaultFolderSpecs() {
  static const std::vector<DefaultFolderSpec> specs = {
      {3, "Deleted Items", "IPF.Note"},   {6, "Inbox", "IPF.Note"},
      {4, "Outbox", "IPF.Note"},          {5, "Sent Items", "IPF.Note"},
      {9, "Calendar", "IPF.Appointment"}, {10, "Contacts", "IPF.Contact"},
      {11, "Journal", "IPF.Journal"},     {12, "Notes", "IPF.StickyNote"},
      {13, "Tasks", "IPF.Task"},          {16, "Drafts", "IPF.Note"},
      {23, "Junk E-mail", "IPF.Note"},
  };
  return specs;
}

MessageStore::MessageStore(std::filesystem::path file, std::unique_ptr<Database> db)
    : file_(std::move(file)), db_(std::move(db)) {}

std::shared_ptr<MessageStore> MessageStore::Create(const std::filesystem::path& file,
                                                   const StoreConfig& config) {
  if (std::filesystem::exists(file))
    throw SqliteError("store file already exists: " + file.string());
  auto store =
      std::shared_ptr<MessageStore>(new MessageStore(file, std::make_unique<Database>(file)));
  store->config_ = config;
  com::GUID g = com::GUID::New();
  std::memcpy(store->key_.data(), &g.Data1, 4);
  std::memcpy(store->key_.data() + 4, &g.Data2, 2);
  std::memcpy(store->key_.data() + 6, &g.Data3, 2);
  std::memcpy(store->key_.data() + 8, g.Data4.data(), 8);
  Savepoint sp(*store->db_);
  store->CreateSchema();
  auto put = [&](const char* k, const std::string& v) {
    store->db_->Cached("INSERT OR REPLACE INTO meta(key, value) VALUES(?, ?)")
        .Bind(1, k)
        .Bind(2, v)
        .Run();
  };
  put("display_name", config.displayName);
  put("kind", KindText(config.kind));
  put("provider_dll", config.providerDll);
  put("file_path", config.filePath);
  put("service_name", config.serviceName);
  put("server", config.server);
  put("mailbox_dn", config.mailboxDn);
  put("unavailable", config.unavailable ? "1" : "0");
  put("exchange_store_type", std::to_string(config.exchangeStoreType));
  put("record_key", HexEncode(store->key_.data(), store->key_.size()));
  put("schema", kSchemaVersion);
  sp.Commit();
  store->LoadMeta();
  store->rootId_ = store->CreateFolder(0, config.displayName, "IPF.Note");
  if (config.createDefaultFolders) {
    for (const auto& spec : DefaultFolderSpecs())
      store->CreateFolder(store->rootId_, spec.name, spec.containerClass, spec.kind);
  }
  return store;
}

std::shared_ptr<MessageStore> MessageStore::Open(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file))
    throw SqliteError("no store file: " + file.string());
  auto store =
      std::shared_ptr<MessageStore>(new MessageStore(file, std::make_unique<Database>(file)));
  store->LoadMeta();
  store->LoadFolders();
  // What a session that ended without collecting left unnamed.
  store->db_->Exec(
      "DELETE FROM blobs WHERE NOT EXISTS (SELECT 1 FROM props WHERE blob = blobs.id)");
  return store;
}

MessageStore::~MessageStore() {
  try {
    CommitHeld();
    CollectGarbage();
  } catch (...) {
    // Left for the next open to collect.
  }
}

std::vector<std::string> MessageStore::CheckIntegrity() {
  std::vector<std::string> problems;
  try {
    CommitHeld();
    Statement check(db_->Handle(), "PRAGMA integrity_check");
    while (check.Step())
      if (check.Text(0) != "ok")
        problems.push_back(check.Text(0));
    Statement keys(db_->Handle(), "PRAGMA foreign_key_check");
    while (keys.Step())
      problems.push_back("a row of " + keys.Text(0) + " names a missing " + keys.Text(2));
    Statement orphans(db_->Handle(),
                      "SELECT 'props', bag FROM props WHERE bag NOT IN (SELECT bag FROM items) "
                      "UNION ALL SELECT 'rows', bag FROM rows WHERE bag NOT IN (SELECT bag FROM "
                      "items) UNION ALL SELECT 'props', bag FROM props WHERE blob IS NOT NULL AND "
                      "blob NOT IN (SELECT id FROM blobs)");
    while (orphans.Step())
      problems.push_back("the " + orphans.Text(0) + " of item data " +
                         std::to_string(orphans.Int(1)) + " belong to no item");
  } catch (const SqliteError& e) {
    problems.push_back(e.what());
  }
  return problems;
}

void MessageStore::CreateSchema() {
  db_->Exec(kSchema);
}

void MessageStore::LoadMeta() {
  std::map<std::string, std::string> meta;
  Statement st(db_->Handle(), "SELECT key, value FROM meta");
  while (st.Step())
    meta[st.Text(0)] = st.Text(1);
  if (meta["schema"] != kSchemaVersion)
    throw SqliteError("the store " + file_.string() +
                      " was made by an older version of the stand-in Outlook; build the profile "
                      "again");
  config_.displayName = meta["display_name"];
  config_.kind = KindFromText(meta["kind"]);
  config_.providerDll = meta["provider_dll"];
  config_.filePath = meta["file_path"];
  config_.serviceName = meta["service_name"];
  config_.server = meta["server"];
  config_.mailboxDn = meta["mailbox_dn"];
  config_.unavailable = meta["unavailable"] == "1";
  const std::string& storeType = meta["exchange_store_type"];  // absent in older stores
  config_.exchangeStoreType = storeType.empty() ? 0 : std::stoi(storeType);
  auto key = HexDecode(meta["record_key"]);
  if (!key || key->size() != 16)
    throw SqliteError("store has no record key: " + file_.string());
  std::memcpy(key_.data(), key->data(), 16);

  StoreIdParts parts;
  parts.exchange = config_.kind == StoreKind::ExchangeMailbox;
  parts.dll = !config_.providerDll.empty() ? config_.providerDll
              : parts.exchange             ? "emsmdb.dll"
                                           : "mspst.dll";
  parts.path = config_.filePath;
  parts.server = config_.server;
  parts.mailboxDn = config_.mailboxDn;
  storeId_ = MakeStoreId(key_, parts);

  Statement named(db_->Handle(), "SELECT id, guid, name, lid FROM named");
  while (named.Step()) {
    Name n{*com::GUID::Parse(named.Text(1)), named.Text(2), static_cast<int32_t>(named.Int(3))};
    auto id = static_cast<uint16_t>(named.Int(0));
    namedByName_[{n.set.ToString(), n.name, n.lid}] = id;
    namedById_[id] = n;
  }
}

void MessageStore::LoadFolders() {
  Statement st(db_->Handle(),
               "SELECT id, parent, name, container_class, default_kind, access, position FROM "
               "folders");
  while (st.Step()) {
    FolderRow f{st.Int(0),
                st.Int(1),
                st.Text(2),
                st.Text(3),
                static_cast<int32_t>(st.Int(4)),
                static_cast<int32_t>(st.Int(5)),
                st.Int(6)};
    if (f.parent == 0)
      rootId_ = f.id;
    nextPosition_ = std::max(nextPosition_, f.position + 1);
    folders_[f.id] = std::move(f);
  }
}

void MessageStore::SetFaults(Faults* faults) {
  faults_ = faults;
  writeKnob_ = faults ? &faults->Get("Store.Write") : nullptr;
  openKnob_ = faults ? &faults->Get("Store.Open:" + config_.displayName) : nullptr;
}

void MessageStore::CheckAvailable() {
  if (config_.unavailable)
    outlook::Raise(outlook::err::kStoreUnavailable,
                   "Cannot open the set of folders \"" + config_.displayName + "\".");
  if (openKnob_)
    openKnob_->Check();
}

const FolderRow* MessageStore::Folder(int64_t id) const {
  auto it = folders_.find(id);
  return it == folders_.end() ? nullptr : &it->second;
}

std::optional<int64_t> MessageStore::DefaultFolder(int32_t kind) const {
  for (const auto& [id, f] : folders_)
    if (f.defaultKind == kind)
      return id;
  return std::nullopt;
}

std::vector<int64_t> MessageStore::Children(int64_t parent) const {
  std::vector<const FolderRow*> rows;
  for (const auto& [id, f] : folders_)
    if (f.parent == parent && id != parent)
      rows.push_back(&f);
  std::sort(rows.begin(), rows.end(),
            [](const FolderRow* a, const FolderRow* b) { return a->position < b->position; });
  std::vector<int64_t> out;
  for (auto* r : rows)
    out.push_back(r->id);
  return out;
}

int64_t MessageStore::CreateFolder(int64_t parent, std::string_view name,
                                   std::string_view containerClass, int32_t defaultKind,
                                   int32_t access) {
  try {
    FolderRow f{0,           parent, std::string(name), std::string(containerClass),
                defaultKind, access, nextPosition_};
    Savepoint sp(*db_);
    db_->Cached(
           "INSERT INTO folders(parent, name, container_class, default_kind, access, position) "
           "VALUES(?, ?, ?, ?, ?, ?)")
        .Bind(1, parent)
        .Bind(2, name)
        .Bind(3, containerClass)
        .Bind(4, int64_t{defaultKind})
        .Bind(5, int64_t{access})
        .Bind(6, f.position)
        .Run();
    f.id = db_->LastInsertId();
    sp.Commit();
    CommitHeld();
    ++nextPosition_;
    folders_[f.id] = f;
    return f.id;
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
}

void MessageStore::RenameFolder(int64_t id, std::string_view name) {
  try {
    db_->Cached("UPDATE folders SET name = ? WHERE id = ?").Bind(1, name).Bind(2, id).Run();
    CommitHeld();
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
  folders_[id].name = std::string(name);
}

void MessageStore::SetFolderAccess(int64_t id, int32_t access) {
  try {
    db_->Cached("UPDATE folders SET access = ? WHERE id = ?")
        .Bind(1, int64_t{access})
        .Bind(2, id)
        .Run();
    CommitHeld();
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
  folders_[id].access = access;
}

void MessageStore::MoveFolder(int64_t id, int64_t newParent) {
  int64_t position = nextPosition_;
  try {
    db_->Cached("UPDATE folders SET parent = ?, position = ? WHERE id = ?")
        .Bind(1, newParent)
        .Bind(2, position)
        .Bind(3, id)
        .Run();
    CommitHeld();
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
  ++nextPosition_;
  folders_[id].parent = newParent;
  folders_[id].position = position;
}

bool MessageStore::IsInSubtree(int64_t id, int64_t ancestor) const {
  for (int64_t cur = id; cur != 0;) {
    if (cur == ancestor)
      return true;
    const FolderRow* f = Folder(cur);
    if (!f)
      return false;
    cur = f->parent;
  }
  return false;
}

void MessageStore::DeleteFolderTree(int64_t id) {
  std::vector<int64_t> doomed;
  for (const auto& [fid, f] : folders_)
    if (IsInSubtree(fid, id))
      doomed.push_back(fid);
  try {
    Savepoint sp(*db_);
    for (int64_t fid : doomed) {
      db_->Cached("DELETE FROM props WHERE bag IN (SELECT bag FROM items WHERE folder = ?)")
          .Bind(1, fid)
          .Run();
      db_->Cached("DELETE FROM rows WHERE bag IN (SELECT bag FROM items WHERE folder = ?)")
          .Bind(1, fid)
          .Run();
      db_->Cached("DELETE FROM items WHERE folder = ?").Bind(1, fid).Run();
      db_->Cached("DELETE FROM folders WHERE id = ?").Bind(1, fid).Run();
    }
    db_->Cached("DELETE FROM blobs WHERE NOT EXISTS (SELECT 1 FROM props WHERE blob = blobs.id)")
        .Run();
    RenewBlobToken();
    sp.Commit();
    CommitHeld();
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
  for (int64_t fid : doomed)
    folders_.erase(fid);
  ++generation_;
}

std::vector<int64_t> MessageStore::ItemIds(int64_t folder) {
  std::vector<int64_t> out;
  try {
    Statement& st = db_->Cached("SELECT id FROM items WHERE folder = ? ORDER BY id");
    st.Bind(1, folder);
    while (st.Step())
      out.push_back(st.Int(0));
    st.Reset();
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
  return out;
}

int64_t MessageStore::ItemCount(int64_t folder) {
  try {
    Statement& st = db_->Cached("SELECT COUNT(*) FROM items WHERE folder = ?");
    st.Bind(1, folder);
    int64_t n = st.Step() ? st.Int(0) : 0;
    st.Reset();
    return n;
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
}

std::optional<MessageStore::Loaded> MessageStore::LoadItem(int64_t id) {
  try {
    Loaded out;
    Statement& head = db_->Cached("SELECT folder, bag FROM items WHERE id = ?");
    head.Bind(1, id);
    if (!head.Step()) {
      head.Reset();
      return std::nullopt;
    }
    out.folder = head.Int(0);
    const int64_t bag = head.Int(1);
    head.Reset();
    Statement& props = db_->Cached(
        "SELECT p.tag, p.value, b.data, p.blob FROM props p LEFT JOIN blobs b ON b.id = p.blob "
        "WHERE p.bag = ?");
    props.Bind(1, bag);
    while (props.Step()) {
      PropTag tag(static_cast<uint32_t>(props.Int(0)));
      const bool inBlob = props.ColumnType(3) != SQLITE_NULL;
      out.data.props.Set(ReadValue(props, inBlob ? 2 : 1, tag));
      if (inBlob)
        out.data.props.NoteStoredAs(tag.Value(), props.Int(3), BlobToken());
    }
    props.Reset();
    Statement& rows =
        db_->Cached("SELECT kind, pos, tag, value FROM rows WHERE bag = ? ORDER BY kind, pos");
    rows.Bind(1, bag);
    while (rows.Step()) {
      auto& list = rows.Int(0) == kRecipientRows ? out.data.recipients : out.data.attachments;
      auto pos = static_cast<size_t>(rows.Int(1));
      while (list.size() <= pos)
        list.push_back(std::make_shared<Row>());
      PropTag tag(static_cast<uint32_t>(rows.Int(2)));
      list[pos]->props.Set(ReadValue(rows, 3, tag));
    }
    rows.Reset();
    return out;
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
}

void MessageStore::WriteRow(Statement& st) {
  if (writeKnob_)
    writeKnob_->Check();
  st.Run();
}

int64_t MessageStore::BagOf(int64_t id) {
  Statement& st = db_->Cached("SELECT bag FROM items WHERE id = ?");
  st.Bind(1, id);
  if (!st.Step()) {
    st.Reset();
    throw SqliteError("no item " + std::to_string(id) + " in the store");
  }
  const int64_t bag = st.Int(0);
  st.Reset();
  return bag;
}

std::optional<int64_t> MessageStore::StoredBlob(int64_t bag, int64_t tag) {
  Statement& st = db_->Cached("SELECT blob FROM props WHERE bag = ? AND tag = ?");
  st.Bind(1, bag).Bind(2, tag);
  std::optional<int64_t> blob;
  if (st.Step() && st.ColumnType(0) != SQLITE_NULL)
    blob = st.Int(0);
  st.Reset();
  return blob;
}

// A blob no property may name any more is collected with others in a while
// rather than at once: the body of an unsaved item copied again and again
// (a merge's working copy) is then written once, not once a copy.
void MessageStore::DropBlobIfUnused(int64_t blob) {
  garbage_.push_back(blob);
  if (garbage_.size() >= kGarbageBatch)
    CollectGarbage();
}

void MessageStore::CollectGarbage() {
  std::vector<int64_t> candidates;
  candidates.swap(garbage_);
  bool removed = false;
  for (int64_t blob : candidates) {
    db_->Cached(
           "DELETE FROM blobs WHERE id = ? AND NOT EXISTS (SELECT 1 FROM props WHERE blob = ?)")
        .Bind(1, blob)
        .Bind(2, blob)
        .Run();
    removed = removed || sqlite3_changes(db_->Handle()) > 0;
  }
  if (removed)
    RenewBlobToken();
}

uint64_t MessageStore::BlobToken() {
  if (blobToken_ == 0 || db_->Rollbacks() != rollbacksSeen_) {
    rollbacksSeen_ = db_->Rollbacks();
    RenewBlobToken();
  }
  return blobToken_;
}

void MessageStore::RenewBlobToken() {
  // Unique to this store object and this moment: a note made under another
  // store, or before a blob went, never matches.
  std::random_device entropy;
  blobToken_ = ((uint64_t{entropy()} << 32) ^ entropy()) | 1;
}

// The blob holding these bytes: one already stored, else a new one.
int64_t MessageStore::WriteBlob(std::string_view bytes) {
  const int64_t hash = HashOf(bytes);
  Statement& same = db_->Cached("SELECT id, data FROM blobs WHERE hash = ?");
  same.Bind(1, hash);
  int64_t found = 0;
  while (!found && same.Step())
    if (same.Bytes(1) == bytes)
      found = same.Int(0);
  same.Reset();
  if (found)
    return found;
  Statement& st = db_->Cached("INSERT INTO blobs(hash, data) VALUES(?, ?)");
  st.Bind(1, hash).BindBlobStatic(2, bytes.data(), bytes.size());
  WriteRow(st);
  return db_->LastInsertId();
}

// Writes one property of a bag, replacing what the bag held under its tag
// (`old`: the blob that held it, 0 none; blob ids start at 1): a large
// value into a blob of its own (or into `reuse`, a blob that holds these
// bytes already).
int64_t MessageStore::PutProp(int64_t bag, const Prop& p, int64_t old, int64_t reuse) {
  const int64_t tag = int64_t{p.tag.Value()};
  int64_t blob = 0;
  if (IsLarge(p)) {
    blob = reuse ? reuse : WriteBlob(BytesOfValue(p));
  }
  Statement& st = db_->Cached(
      "INSERT INTO props(bag, tag, value, blob) VALUES(?, ?, ?, ?) ON CONFLICT(bag, tag) DO "
      "UPDATE SET value = excluded.value, blob = excluded.blob");
  st.Bind(1, bag).Bind(2, tag);
  if (blob) {
    st.BindNull(3).Bind(4, blob);
  } else {
    BindValue(st, 3, p);
    st.BindNull(4);
  }
  WriteRow(st);
  if (old && old != blob)
    DropBlobIfUnused(old);
  return blob;
}

// PutProp for a property of `props`, taking the blob the bag noted as
// holding the value's bytes (no hash, no read), and noting the one written.
void MessageStore::PutNotedProp(int64_t bag, const PropBag& props, const Prop& p, int64_t old,
                                int64_t reuse) {
  const uint32_t tag = p.tag.Value();
  if (!reuse && IsLarge(p))
    reuse = props.StoredAs(tag, BlobToken());
  const int64_t blob = PutProp(bag, p, old, reuse);
  if (blob)
    props.NoteStoredAs(tag, blob, BlobToken());
}

// Removes every property of a bag stored under an id (whatever its type),
// but for the tag `keep`.
void MessageStore::RemoveProps(int64_t bag, uint16_t id, int64_t keep) {
  // The tags of an id are one range of the (bag, tag) index.
  const int64_t first = int64_t{id} << 16;
  std::vector<int64_t> blobs;
  Statement& st = db_->Cached(
      "DELETE FROM props WHERE bag = ? AND tag BETWEEN ? AND ? AND tag <> ? RETURNING blob");
  st.Bind(1, bag).Bind(2, first).Bind(3, first | 0xFFFF).Bind(4, keep);
  while (st.Step())
    if (st.ColumnType(0) != SQLITE_NULL)
      blobs.push_back(st.Int(0));
  st.Reset();
  for (int64_t blob : blobs)
    DropBlobIfUnused(blob);
}

// A new bag's properties. copyOf: the bag of the item this one is a copy
// of; a large value the copy did not change since it was read shares that
// item's blob instead of being written again.
void MessageStore::WriteProps(int64_t bag, const PropBag& props, int64_t copyOf) {
  const auto& changed = props.Changed();
  for (const auto& p : props.All()) {
    int64_t reuse = 0;
    if (copyOf && IsLarge(p) && !props.AllChanged() &&
        std::find(changed.begin(), changed.end(), p.tag.id) == changed.end())
      reuse = StoredBlob(copyOf, int64_t{p.tag.Value()}).value_or(0);
    PutNotedProp(bag, props, p, 0, reuse);
  }
}

// Rewrites the properties of a stored item. A large value that is already
// stored as it is is left alone, so saving an item whose body did not
// change does not rewrite the body. Properties the bag no longer holds are
// removed.
void MessageStore::RewriteProps(int64_t bag, const PropBag& props) {
  const auto& all = props.All();
  std::vector<int64_t> wanted;
  wanted.reserve(all.size());
  for (const auto& p : all)
    wanted.push_back(int64_t{p.tag.Value()});
  std::sort(wanted.begin(), wanted.end());
  std::vector<int64_t> stale;
  Statement& tags = db_->Cached("SELECT tag FROM props WHERE bag = ?");
  tags.Bind(1, bag);
  while (tags.Step()) {
    const int64_t tag = tags.Int(0);
    if (!std::binary_search(wanted.begin(), wanted.end(), tag))
      stale.push_back(tag);
  }
  tags.Reset();
  for (int64_t tag : stale)
    RemoveProps(bag, static_cast<uint16_t>(tag >> 16), -1);
  for (const auto& p : all) {
    if (IsLarge(p)) {
      const int64_t noted = props.StoredAs(p.tag.Value(), BlobToken());
      if (noted && StoredBlob(bag, int64_t{p.tag.Value()}) == noted)
        continue;
      Statement& st = db_->Cached(
          "SELECT b.data FROM props p JOIN blobs b ON b.id = p.blob WHERE p.bag = ? AND p.tag = "
          "?");
      st.Bind(1, bag).Bind(2, int64_t{p.tag.Value()});
      bool same = false;
      if (st.Step()) {
        const std::string_view bytes = BytesOfValue(p);
        same = st.Bytes(0) == bytes;
      }
      st.Reset();
      if (same)
        continue;
    }
    PutNotedProp(bag, props, p, StoredBlob(bag, int64_t{p.tag.Value()}).value_or(0), 0);
  }
}

// Writes what changed since the bag last matched this record: each changed
// id is stored as the bag now holds it, or removed when the bag no longer
// holds it. Nothing else is read or written.
void MessageStore::WriteChangedProps(int64_t bag, const PropBag& props) {
  for (uint16_t id : props.Changed()) {
    const Prop* p = props.Find(id);
    const int64_t keep = p ? int64_t{p->tag.Value()} : -1;
    // What the record holds under the id, in one read: the blob of the tag
    // written now, and whether another type under the same id (another
    // tag, which goes) is there too.
    const int64_t first = int64_t{id} << 16;
    Statement& st =
        db_->Cached("SELECT tag, blob FROM props WHERE bag = ? AND tag BETWEEN ? AND ?");
    st.Bind(1, bag).Bind(2, first).Bind(3, first | 0xFFFF);
    int64_t old = 0;
    bool others = false;
    while (st.Step()) {
      if (st.Int(0) != keep)
        others = true;
      else if (st.ColumnType(1) != SQLITE_NULL)
        old = st.Int(1);
    }
    st.Reset();
    if (others)
      RemoveProps(bag, id, keep);
    if (p)
      PutNotedProp(bag, props, *p, old, 0);
  }
}

// Whether the rows stored under a bag hold exactly what the item's rows
// hold now, value for value, as WriteRows would write them.
bool MessageStore::StoredRowsMatch(int64_t bag, const ItemData& data) {
  struct Expected {
    int64_t kind;
    int64_t pos;
    const Prop* prop;
  };
  std::vector<Expected> expected;
  auto add = [&](int kind, const std::vector<RowPtr>& rows) {
    int64_t pos = 0;
    for (const auto& r : rows) {
      if (r->detached)
        continue;
      const size_t first = expected.size();
      for (const auto& p : r->props.All())
        expected.push_back({kind, pos, &p});
      std::sort(expected.begin() + static_cast<std::ptrdiff_t>(first), expected.end(),
                [](const Expected& a, const Expected& b) {
                  return a.prop->tag.Value() < b.prop->tag.Value();
                });
      ++pos;
    }
  };
  add(kRecipientRows, data.recipients);
  add(kAttachmentRows, data.attachments);
  Statement& st =
      db_->Cached("SELECT kind, pos, tag, value FROM rows WHERE bag = ? ORDER BY kind, pos, tag");
  st.Bind(1, bag);
  size_t i = 0;
  bool same = true;
  while (same && st.Step()) {
    if (i == expected.size()) {
      same = false;
      break;
    }
    const Expected& e = expected[i++];
    const PropTag tag(static_cast<uint32_t>(st.Int(2)));
    same = st.Int(0) == e.kind && st.Int(1) == e.pos && tag.Value() == e.prop->tag.Value() &&
           ReadValue(st, 3, tag).value == e.prop->value;
  }
  st.Reset();
  return same && i == expected.size();
}

void MessageStore::WriteRows(int64_t bag, int kind, const std::vector<RowPtr>& rows) {
  int64_t pos = 0;
  for (const auto& r : rows) {
    if (r->detached)
      continue;
    for (const auto& p : r->props.All()) {
      Statement& st =
          db_->Cached("INSERT INTO rows(bag, kind, pos, tag, value) VALUES(?, ?, ?, ?, ?)");
      st.Bind(1, bag).Bind(2, int64_t{kind}).Bind(3, pos).Bind(4, int64_t{p.tag.Value()});
      BindValue(st, 5, p);
      WriteRow(st);
    }
    ++pos;
  }
}

void MessageStore::HoldOpen() {
  if (held_ || !sqlite3_get_autocommit(db_->Handle()))
    return;
  db_->Exec("BEGIN");
  held_ = true;
}

// One more write joined the held transaction; a long run of them (copies
// or moves made one after another, with no other write between) is
// committed in groups, so a kill loses at most the last group.
void MessageStore::NoteHeldWrite() {
  if (held_ && ++heldWrites_ >= kHeldWriteGroup)
    CommitHeld();
}

void MessageStore::CommitHeld() {
  // Inside a Savepoint (a Bulk), its owner commits when it is done.
  if (!held_ || db_->OpenSavepoints() > 0)
    return;
  held_ = false;
  heldWrites_ = 0;
  // A failure SQLite rolled the whole transaction back for leaves none open.
  if (sqlite3_get_autocommit(db_->Handle()))
    return;
  try {
    db_->Exec("COMMIT");
  } catch (const SqliteError& e) {
    // Undone rather than left open with no one to commit it: the caller is
    // told its write failed.
    try {
      if (!sqlite3_get_autocommit(db_->Handle()))
        db_->Exec("ROLLBACK");
    } catch (const SqliteError&) {
    }
    StoreFailure(e);
  }
}

int64_t MessageStore::SaveItem(int64_t id, int64_t folder, const ItemData& data, int64_t copyOf,
                               bool hold) {
  try {
    if (hold)
      HoldOpen();
    Savepoint sp(*db_);
    int64_t bag = 0;
    const bool fresh = id == 0;
    if (fresh) {
      // A new item's data is kept under its first id, which stays its bag
      // through every move.
      db_->Cached("INSERT INTO items(folder, bag) VALUES(?, 0)").Bind(1, folder).Run();
      id = db_->LastInsertId();
      bag = id;
      db_->Cached("UPDATE items SET bag = id WHERE id = ?").Bind(1, id).Run();
      WriteProps(bag, data.props, copyOf ? BagOf(copyOf) : 0);
    } else {
      bag = BagOf(id);
      if (data.props.AllChanged())
        RewriteProps(bag, data.props);
      else
        WriteChangedProps(bag, data.props);
    }
    // A stored item's rows are written again only when they changed.
    if (fresh || !StoredRowsMatch(bag, data)) {
      if (!fresh)
        db_->Cached("DELETE FROM rows WHERE bag = ?").Bind(1, bag).Run();
      WriteRows(bag, kRecipientRows, data.recipients);
      WriteRows(bag, kAttachmentRows, data.attachments);
    }
    sp.Commit();
    ++generation_;
    if (hold)
      NoteHeldWrite();
    else
      CommitHeld();
    return id;
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
}

void MessageStore::DeleteItem(int64_t id) {
  try {
    Savepoint sp(*db_);
    const int64_t bag = BagOf(id);
    std::vector<int64_t> blobs;
    Statement& st = db_->Cached("SELECT blob FROM props WHERE bag = ? AND blob IS NOT NULL");
    st.Bind(1, bag);
    while (st.Step())
      blobs.push_back(st.Int(0));
    st.Reset();
    db_->Cached("DELETE FROM props WHERE bag = ?").Bind(1, bag).Run();
    db_->Cached("DELETE FROM rows WHERE bag = ?").Bind(1, bag).Run();
    db_->Cached("DELETE FROM items WHERE id = ?").Bind(1, id).Run();
    for (int64_t blob : blobs)
      DropBlobIfUnused(blob);
    sp.Commit();
    ++generation_;
    CommitHeld();
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
}

int64_t MessageStore::MoveItem(int64_t id, int64_t folder) {
  try {
    // The item gets a new id (its entry id changes, as Outlook's does) and
    // keeps its bag: no property is read or written.
    HoldOpen();
    Savepoint sp(*db_);
    const int64_t bag = BagOf(id);
    db_->Cached("DELETE FROM items WHERE id = ?").Bind(1, id).Run();
    db_->Cached("INSERT INTO items(folder, bag) VALUES(?, ?)").Bind(1, folder).Bind(2, bag).Run();
    int64_t newId = db_->LastInsertId();
    sp.Commit();
    ++generation_;
    NoteHeldWrite();
    return newId;
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
}

int64_t MessageStore::BagOfItem(int64_t id) {
  try {
    return BagOf(id);
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
}

std::optional<int64_t> MessageStore::FolderOfBag(int64_t bag) {
  try {
    Statement& st = db_->Cached("SELECT folder FROM items WHERE bag = ?");
    st.Bind(1, bag);
    std::optional<int64_t> folder;
    if (st.Step())
      folder = st.Int(0);
    st.Reset();
    return folder;
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
}

uint16_t MessageStore::IdFromName(const com::GUID& set, std::string_view name, int32_t lid,
                                  bool create) {
  auto key = std::make_tuple(set.ToString(), std::string(name), name.empty() ? lid : -1);
  auto it = namedByName_.find(key);
  if (it != namedByName_.end())
    return it->second;
  if (!create)
    return 0;
  uint16_t id =
      namedById_.empty() ? kFirstNamedId : static_cast<uint16_t>(namedById_.rbegin()->first + 1);
  if (id < kFirstNamedId || id == 0xFFFF)
    outlook::Raise(outlook::err::kOperationFailed,
                   "The store has no room for more named properties.");
  try {
    db_->Cached("INSERT INTO named(id, guid, name, lid) VALUES(?, ?, ?, ?)")
        .Bind(1, int64_t{id})
        .Bind(2, std::get<0>(key))
        .Bind(3, std::get<1>(key))
        .Bind(4, int64_t{std::get<2>(key)})
        .Run();
    CommitHeld();
  } catch (const SqliteError& e) {
    StoreFailure(e);
  }
  namedByName_[key] = id;
  namedById_[id] = Name{set, std::string(name), std::get<2>(key)};
  return id;
}

std::optional<MessageStore::Name> MessageStore::NameFromId(uint16_t id) const {
  auto it = namedById_.find(id);
  if (it == namedById_.end())
    return std::nullopt;
  return it->second;
}

std::shared_ptr<ItemImpl> MessageStore::OpenItem(int64_t id) const {
  auto it = open_.find(id);
  return it == open_.end() ? nullptr : it->second.lock();
}

void MessageStore::RegisterOpen(int64_t id, const std::shared_ptr<ItemImpl>& item) {
  open_[id] = item;
}

void MessageStore::ForgetOpen(int64_t id, const ItemImpl* item) {
  auto it = open_.find(id);
  if (it == open_.end())
    return;
  auto live = it->second.lock();
  if (!live || live.get() == item)
    open_.erase(it);
}

}  // namespace corvane::sim
