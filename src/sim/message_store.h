// MessageStore: one message store of the profile, kept in one SQLite
// database: its folders, its items as property bags with their recipient and
// attachment rows, the map of named properties, and what the store is (its
// display name, provider, record key).
//
// Every save is one transaction (a savepoint): a failure on the way leaves
// the database as it was. An item's properties are kept under its bag, a
// number that stays with it for its life, while its id (its entry id) changes
// on every move: a move rewrites the item's folder and id, never its data. Folders are held in
// memory as well and written through. The store also keeps the identity map of its open items (one
// live object per item).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/com/guid.h"
#include "sim/entry_id.h"
#include "sim/faults.h"
#include "sim/item_data.h"
#include "sim/sqlite_db.h"

namespace corvane::sim {

class ItemImpl;

enum class StoreKind { PersonalFolders, ExchangeMailbox, Other };

struct StoreConfig {
  std::string displayName = "Personal Folders";
  StoreKind kind = StoreKind::PersonalFolders;
  std::string providerDll;  // "" gives mspst.dll / emsmdb.dll by kind
  std::string filePath;     // personal folders: the path Outlook shows
  std::string serviceName;  // "MSPST MS", "MSEMS", "NRTMS" (a document-management store)
  std::string server = "exchange.example.com";
  std::string mailboxDn;
  bool unavailable = false;  // a store that cannot be opened
  // An Exchange store's OlExchangeStoreType: 0 the primary mailbox, 1 a
  // delegate's mailbox, 2 public folders, 4 an additional mailbox.
  int32_t exchangeStoreType = 0;
  bool createDefaultFolders = true;
};

struct FolderRow {
  int64_t id = 0;
  int64_t parent = 0;  // 0: the store's root
  std::string name;
  std::string containerClass;  // "IPF.Note", "IPF.Contact", ...
  int32_t defaultKind = 0;     // an olDefaultFolders number, or 0
  int32_t access = 0x3F;       // PR_ACCESS
  int64_t position = 0;
};

class MessageStore {
 public:
  // The writes a held transaction holds at most before it is committed.
  static constexpr int kHeldWriteGroup = 32;

  // Makes a new store database (replacing nothing: the file must not exist).
  static std::shared_ptr<MessageStore> Create(const std::filesystem::path& file,
                                              const StoreConfig& config);
  // Opens a store database made by Create.
  static std::shared_ptr<MessageStore> Open(const std::filesystem::path& file);
  ~MessageStore();
  MessageStore(const MessageStore&) = delete;
  MessageStore& operator=(const MessageStore&) = delete;

  // What is wrong with the database: SQLite's own integrity check, broken
  // references, item data that belongs to no item. Empty when it is sound.
  std::vector<std::string> CheckIntegrity();

  const StoreConfig& Config() const { return config_; }
  const RecordKey& Key() const { return key_; }
  const std::string& StoreId() const { return storeId_; }
  const std::filesystem::path& File() const { return file_; }

  // Failure injection: the profile's knobs.
  void SetFaults(Faults* faults);
  // Raises when the store cannot be opened (or its knob says so).
  void CheckAvailable();

  // ---- folders ----
  int64_t RootId() const { return rootId_; }
  const FolderRow* Folder(int64_t id) const;
  std::optional<int64_t> DefaultFolder(int32_t kind) const;
  std::vector<int64_t> Children(int64_t parent) const;
  int64_t CreateFolder(int64_t parent, std::string_view name, std::string_view containerClass,
                       int32_t defaultKind = 0, int32_t access = 0x3F);
  void RenameFolder(int64_t id, std::string_view name);
  void SetFolderAccess(int64_t id, int32_t access);
  void MoveFolder(int64_t id, int64_t newParent);
  // Removes a folder, its sub-folders and all their items.
  void DeleteFolderTree(int64_t id);
  bool IsInSubtree(int64_t id, int64_t ancestor) const;

  // ---- items ----
  std::vector<int64_t> ItemIds(int64_t folder);
  int64_t ItemCount(int64_t folder);
  struct Loaded {
    int64_t folder = 0;
    ItemData data;
  };
  std::optional<Loaded> LoadItem(int64_t id);
  // Writes an item (id 0: a new one) in one transaction; returns its id.
  // A bag that knows what changed since it matched the record writes only
  // that (PropBag::MarkStored).
  // copyOf: a stored item of this store the new item is a copy of, whose
  // large values it may share.
  // Commits with it a move the store held open (MoveItem).
  // hold: the write is held open like a move (a copy), committed with the
  // next write that is not held (the save that follows it), with a group of
  // held ones (kHeldWriteGroup), or when the store closes.
  int64_t SaveItem(int64_t id, int64_t folder, const ItemData& data, int64_t copyOf = 0,
                   bool hold = false);
  void DeleteItem(int64_t id);
  // Moves an item to another folder of this store; it gets a new id. A move
  // outside any other transaction is held open (a kill leaves the item where
  // it was, nothing lost) and committed with the next write, so a move and
  // the save that follows it (a submission) are one commit.
  int64_t MoveItem(int64_t id, int64_t folder);
  // Commits the held transaction, when there is one.
  void CommitHeld();
  // The bag of a stored item (raises when there is no such item), and the
  // folder holding the item whose bag that is (none once it was deleted).
  int64_t BagOfItem(int64_t id);
  std::optional<int64_t> FolderOfBag(int64_t bag);
  // Changes whenever an item is added, removed or moved.
  uint64_t Generation() const { return generation_; }

  // Holds one transaction around many saves (a profile being built).
  class Bulk {
   public:
    explicit Bulk(MessageStore& store) : store_(store), sp_(*store.db_) {}
    void Commit() {
      sp_.Commit();
      store_.CommitHeld();
    }

   private:
    MessageStore& store_;
    Savepoint sp_;
  };

  // ---- named properties ----
  // The id of a named property (from 0xA000 up), made when create is set;
  // 0 when absent. name "" with a lid names it by number.
  uint16_t IdFromName(const com::GUID& set, std::string_view name, int32_t lid, bool create);
  struct Name {
    com::GUID set;
    std::string name;
    int32_t lid = -1;
  };
  std::optional<Name> NameFromId(uint16_t id) const;

  // ---- ids ----
  std::string FolderEntryId(int64_t id) const {
    return MakeEntryId(key_, EncodeNid(id, kNidFolder));
  }
  std::string ItemEntryId(int64_t id) const {
    return MakeEntryId(key_, EncodeNid(id, kNidMessage));
  }
  static uint32_t EncodeNid(int64_t row, uint32_t kind) {
    return static_cast<uint32_t>(row << 5) | kind;
  }

  // ---- open items ----
  std::shared_ptr<ItemImpl> OpenItem(int64_t id) const;
  void RegisterOpen(int64_t id, const std::shared_ptr<ItemImpl>& item);
  void ForgetOpen(int64_t id, const ItemImpl* item);

 private:
  MessageStore(std::filesystem::path file, std::unique_ptr<Database> db);
  void CreateSchema();
  void LoadMeta();
  void LoadFolders();
  void WriteRow(Statement& st);
  int64_t BagOf(int64_t id);
  std::optional<int64_t> StoredBlob(int64_t bag, int64_t tag);
  void DropBlobIfUnused(int64_t blob);
  void CollectGarbage();
  int64_t WriteBlob(std::string_view bytes);
  // The token the bags' notes of stored blobs are valid under now: a new one
  // whenever a blob may have gone (collected, or its write rolled back).
  uint64_t BlobToken();
  void RenewBlobToken();
  // Returns the blob the value is kept in (0: none). old: the blob the
  // record held under the tag (0: none).
  int64_t PutProp(int64_t bag, const Prop& p, int64_t old, int64_t reuse);
  void PutNotedProp(int64_t bag, const PropBag& props, const Prop& p, int64_t old, int64_t reuse);
  void RemoveProps(int64_t bag, uint16_t id, int64_t keep);
  void WriteProps(int64_t bag, const PropBag& props, int64_t copyOf);
  void RewriteProps(int64_t bag, const PropBag& props);
  void WriteChangedProps(int64_t bag, const PropBag& props);
  void WriteRows(int64_t bag, int kind, const std::vector<RowPtr>& rows);
  bool StoredRowsMatch(int64_t bag, const ItemData& data);
  // Begins the held transaction when no transaction is open.
  void HoldOpen();
  void NoteHeldWrite();

  std::filesystem::path file_;
  std::unique_ptr<Database> db_;
  StoreConfig config_;
  RecordKey key_{};
  std::string storeId_;
  int64_t rootId_ = 0;
  std::map<int64_t, FolderRow> folders_;
  int64_t nextPosition_ = 1;
  uint64_t generation_ = 1;
  std::map<std::tuple<std::string, std::string, int32_t>, uint16_t> namedByName_;
  std::map<uint16_t, Name> namedById_;
  Faults* faults_ = nullptr;
  Faults::Knob* writeKnob_ = nullptr;
  Faults::Knob* openKnob_ = nullptr;
  std::unordered_map<int64_t, std::weak_ptr<ItemImpl>> open_;
  static constexpr size_t kGarbageBatch = 64;
  std::vector<int64_t> garbage_;  // blobs that may be named by no property now
  bool held_ = false;             // a transaction begun by HoldOpen is open
  int heldWrites_ = 0;
  uint64_t blobToken_ = 0;
  uint64_t rollbacksSeen_ = 0;
};

// The default folders a new store gets: number, Outlook's name, container class.
struct DefaultFolderSpec {
  int32_t kind;
  const char* name;
  const char* containerClass;
};
const std::vector<DefaultFolderSpec>& DefaultFolderSpecs();

}  // namespace corvane::sim
