// Message stores: the store-id shape code decodes the provider from, entry
// ids, look-up by id, access rights, and saves that either happen whole or
// leave the store as it was.
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/text.h"
#include "sim/entry_id.h"
#include "sim/message_store.h"
#include "sim/sim_fixture.h"
#include "sim/sqlite_db.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

// The add-in's decoding: the first "0000" from character 9 on, then hex
// pairs up to the next "00".
std::string DecodeProviderAsTheAddInDoes(const std::string& storeId) {
  int64_t start = runtime::InStr(9, storeId, "0000");
  if (start == 0)
    return {};
  std::string rest = storeId.substr(static_cast<size_t>(start + 3));
  std::string out;
  for (size_t i = 0; i + 1 < rest.size(); i += 2) {
    std::string pair = rest.substr(i, 2);
    if (pair == "00")
      break;
    out += static_cast<char>(std::stoi(pair, nullptr, 16));
  }
  return out;
}

class Stores : public SimTest {
 protected:
  void SetUp() override { StartWithFixture("basic.json"); }
};

TEST_F(Stores, StoreIdsCarryTheProviderDllWhereTheAddInLooks) {
  struct Case {
    const char* store;
    const char* dll;
  } cases[] = {{"Personal Folders", "mspst.dll"},
               {"Mailbox - Ann Lee", "emsmdb.dll"},
               {"DMS Documents", "nrtms.dll"}};
  for (const auto& c : cases) {
    auto store = ns->Stores()->Item(c.store);
    std::string id = store->StoreID();
    SCOPED_TRACE(c.store);
    EXPECT_EQ(id.substr(0, 8), "00000000");
    EXPECT_EQ(id.substr(8, 32), "38A1BB1005E5101AA1BB08002B2A56C2");
    EXPECT_EQ(DecodeProviderAsTheAddInDoes(id), c.dll);
    EXPECT_EQ(ProviderDllOf(id), c.dll);
    EXPECT_EQ(id, runtime::UCase(id));
  }
  EXPECT_TRUE(ns->Stores()->Item("Personal Folders")->IsDataFileStore());
  EXPECT_EQ(ns->Stores()->Item("Personal Folders")->FilePath(),
            "C:\\Users\\ann\\Documents\\Outlook Files\\ann.pst");
  EXPECT_EQ(ns->Stores()->Item("Mailbox - Ann Lee")->ExchangeStoreType(),
            OlExchangeStoreType::olPrimaryExchangeMailbox);
}

TEST_F(Stores, EntryIdsAreUpperCaseHexWithoutSeparators) {
  auto inbox = Default(OlDefaultFolders::olFolderInbox);
  auto item = inbox->Items()->Item(1);
  for (const std::string& id : {inbox->EntryID(), item->EntryID(), inbox->StoreID()}) {
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
  }
}

TEST_F(Stores, LookUpByIdWithAndWithoutStoreId) {
  auto inbox = Default(OlDefaultFolders::olFolderInbox);
  auto item = inbox->Items()->Item(1);
  std::string subject = item->Subject();
  std::string entry = item->EntryID();
  std::string store = inbox->StoreID();
  item.reset();
  EXPECT_EQ(ns->GetItemFromID(entry)->Subject(), subject);
  EXPECT_EQ(ns->GetItemFromID(entry, store)->Subject(), subject);
  EXPECT_EQ(ns->GetFolderFromID(inbox->EntryID())->Name(), "Inbox");
  EXPECT_EQ(ns->GetFolderFromID(inbox->EntryID(), std::string_view(store))->Name(), "Inbox");

  std::string otherStore = ns->Stores()->Item("Mailbox - Ann Lee")->StoreID();
  struct Bad {
    const char* what;
    std::function<void()> call;
  } bad[] = {
      {"garbage", [&] { ns->GetItemFromID("not hex"); }},
      {"empty", [&] { ns->GetItemFromID(""); }},
      {"folder id as item", [&] { ns->GetItemFromID(inbox->EntryID()); }},
      {"item id as folder", [&] { ns->GetFolderFromID(entry); }},
      {"wrong store", [&] { ns->GetItemFromID(entry, std::string_view(otherStore)); }},
      {"unknown store id",
       [&] { ns->GetFolderFromID(inbox->EntryID(), std::string_view("00000000")); }},
  };
  for (const auto& b : bad)
    EXPECT_EQ(ErrorOf(b.call), err::kObjectNotFound) << b.what;
  auto deleted = ns->GetItemFromID(entry);
  deleted->Delete();  // to Deleted Items: a new id
  EXPECT_EQ(ErrorOf([&] { ns->GetItemFromID(entry); }), err::kObjectNotFound);
}

TEST_F(Stores, UnavailableStoreRaisesWhenOpened) {
  auto roots = ns->Folders();
  EXPECT_EQ(roots->Count(), 4);
  EXPECT_EQ(roots->Item(1)->Name(), "Personal Folders");
  EXPECT_EQ(ErrorOf([&] { roots->Item(3); }), err::kStoreUnavailable);
  EXPECT_EQ(ErrorOf([&] { roots->Item("Archive (offline)"); }), err::kStoreUnavailable);
  EXPECT_EQ(ns->Stores()->Item(3)->DisplayName(), "Archive (offline)");
}

TEST_F(Stores, FolderAccessRightsRefuseCreation) {
  auto readOnly = ns->Folders()->Item(1)->Folders()->Item("Read Only");
  EXPECT_EQ(readOnly->PropertyAccessor()->GetProperty(tags::PR_ACCESS), com::Variant(int32_t{2}));
  auto item = readOnly->Items()->Add("IPM.Note");
  EXPECT_EQ(ErrorOf([&] { item->Save(); }), err::kNoAccess);
  EXPECT_EQ(ErrorOf([&] { readOnly->Folders()->Add("Sub"); }), err::kNoAccess);
  auto mail = NewMail();
  mail->Save();
  EXPECT_EQ(ErrorOf([&] { mail->Move(readOnly); }), err::kNoAccess);
  EXPECT_EQ(mail->Subject(), "");  // still alive, still in Drafts
  // Rights can be granted through the property.
  readOnly->PropertyAccessor()->SetProperty(tags::PR_ACCESS, com::Variant(int32_t{access::kAll}));
  item->Save();
  EXPECT_EQ(readOnly->Items()->Count(), 1);
}

class FailedSaves : public SimTest {};

TEST_F(FailedSaves, AFailedWriteLeavesTheStoreAsItWas) {
  auto drafts = Default(OlDefaultFolders::olFolderDrafts);
  // How many rows the second save writes, counted on a twin (then moved to
  // Deleted Items).
  uint64_t rowWrites = 0;
  {
    auto twin = NewMail();
    twin->SetSubject("First version");
    twin->SetTo("a@x.com; b@x.com");
    twin->Save();
    twin->SetSubject("Second version");
    twin->SetTo("c@x.com");
    const uint64_t before = app->Faults().Calls("Store.Write");
    twin->Save();
    rowWrites = app->Faults().Calls("Store.Write") - before;
    twin->Delete();
  }
  ASSERT_GE(rowWrites, 3u);
  auto mail = NewMail();
  mail->SetSubject("First version");
  mail->SetTo("a@x.com; b@x.com");
  mail->Save();
  std::string id = mail->EntryID();
  mail->SetSubject("Second version");
  mail->SetTo("c@x.com");
  // Fail each row write in turn: the item on disk stays the first version.
  for (uint64_t nth = 1; nth <= rowWrites; ++nth) {
    app->Faults().FailNth("Store.Write", nth);
    EXPECT_EQ(ErrorOf([&] { mail->Save(); }), err::kOperationFailed) << nth;
    EXPECT_FALSE(mail->Saved());
  }
  app->Faults().Clear("Store.Write");
  // What the store holds, read past the open object.
  auto store = profile->State()->stores[0];
  auto parsed = ParseEntryId(id);
  auto loaded = store->LoadItem(parsed->row());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->data.props.Text(tags::PR_SUBJECT), "First version");
  EXPECT_EQ(loaded->data.recipients.size(), 2u);
  // A new item whose save fails is not in the store at all.
  auto fresh = NewMail();
  fresh->SetSubject("Never");
  app->Faults().FailNth("Store.Write", 2);
  EXPECT_NE(ErrorOf([&] { fresh->Save(); }), 0);
  EXPECT_EQ(fresh->EntryID(), "");
  EXPECT_EQ(drafts->Items()->Count(), 1);
  // And the save works once the fault is gone.
  mail->Save();
  EXPECT_EQ(store->LoadItem(parsed->row())->data.props.Text(tags::PR_SUBJECT), "Second version");
}

TEST_F(FailedSaves, ReopenedProfileHoldsWhatWasSaved) {
  auto mail = NewMail();
  mail->SetSubject("Persisted");
  mail->Attachments();
  mail->Save();
  std::string id = mail->EntryID();
  mail.reset();
  ns.reset();
  app.reset();
  auto folder = profile->Folder();
  profile.reset();
  profile = Profile::Open(folder);
  app = SimApplication::Start(profile);
  ns = app->Session();
  EXPECT_EQ(ns->GetItemFromID(id)->Subject(), "Persisted");
}

// A save of an item already stored leaves the store holding exactly what the
// item holds: changed values rewritten, unchanged ones kept, removed ones
// gone, new ones added.
TEST_F(FailedSaves, ASecondSaveStoresExactlyWhatTheItemNowHolds) {
  const PropTag kKept{0x6701, PropType::Unicode};
  const PropTag kRemoved{0x6702, PropType::Unicode};
  const PropTag kAdded{0x6703, PropType::Long};
  auto mail = NewMail();
  mail->SetSubject("First version");
  mail->SetBody(std::string(100000, 'b'));
  mail->PropertyAccessor()->SetProperty(kKept, com::Variant(std::string("kept")));
  mail->PropertyAccessor()->SetProperty(kRemoved, com::Variant(std::string("removed")));
  mail->Save();

  mail->SetSubject("Second version");
  mail->PropertyAccessor()->DeleteProperty(kRemoved);
  mail->PropertyAccessor()->SetProperty(kAdded, com::Variant(int32_t{42}));
  mail->Save();

  auto store = profile->State()->stores[0];
  auto loaded = store->LoadItem(ParseEntryId(mail->EntryID())->row());
  ASSERT_TRUE(loaded);
  const PropBag& props = loaded->data.props;
  EXPECT_EQ(props.Text(tags::PR_SUBJECT), "Second version");
  EXPECT_EQ(props.Text(tags::PR_BODY), std::string(100000, 'b'));
  EXPECT_EQ(props.Text(kKept), "kept");
  EXPECT_EQ(props.Find(kRemoved), nullptr);
  EXPECT_EQ(props.Long(kAdded), 42);
}

// A property whose type changes under the same id leaves one stored row,
// whichever way the item is saved; a large value moves in and out of the
// blob table with it.
TEST_F(FailedSaves, ATypeChangeUnderOneIdLeavesOneStoredValue) {
  const PropTag kText{0x6711, PropType::Unicode};
  const PropTag kLong{0x6711, PropType::Long};
  auto mail = NewMail();
  mail->PropertyAccessor()->SetProperty(kText, com::Variant(std::string(5000, 't')));
  mail->Save();
  mail->PropertyAccessor()->SetProperty(kLong, com::Variant(int32_t{7}));
  mail->Save();
  auto store = profile->State()->stores[0];
  const int64_t row = ParseEntryId(mail->EntryID())->row();
  Database db(profile->StoresFolder() / "store-1.db");
  const auto count = [&](const std::string& sql) {
    Statement st(db.Handle(), sql);
    return st.Step() ? st.Int(0) : -1;
  };
  const int64_t bag = store->BagOfItem(row);
  EXPECT_EQ(count("SELECT COUNT(*) FROM props WHERE bag = " + std::to_string(bag) +
                  " AND (tag >> 16) = 26385"),
            1);
  EXPECT_EQ(store->LoadItem(row)->data.props.Long(kLong), 7);
  mail->Close(OlInspectorClose::olDiscard);
  store.reset();
  // The text's blob is gone once the store collects what no one names.
  mail.reset();
  ns.reset();
  app.reset();
  auto folder = profile->Folder();
  profile.reset();
  profile = Profile::Open(folder);
  EXPECT_EQ(count("SELECT COUNT(*) FROM blobs WHERE length(data) = 10000 OR length(data) = 5000"),
            0);
  EXPECT_EQ(profile->State()->stores[0]->CheckIntegrity(), std::vector<std::string>{});
}

// A move is held open and committed with the store's next write: the store
// itself sees the item moved at once, another reader of the file (what a
// kill leaves) sees it where it was until that write, then moved.
TEST(HeldMoves, AMoveCommitsWithTheNextWriteOrWhenTheStoreCloses) {
  TempFolder temp;
  const auto file = temp.Path() / "store.db";
  auto store = MessageStore::Create(file, StoreConfig{});
  const int64_t drafts = *store->DefaultFolder(16);
  const int64_t outbox = *store->DefaultFolder(4);
  ItemData data;
  data.props.SetText(tags::PR_SUBJECT, "Moving");
  const int64_t id = store->SaveItem(0, drafts, data);
  auto folderOnDisk = [&](int64_t bag) {
    Database reader(file);
    Statement st(reader.Handle(), "SELECT folder FROM items WHERE bag = ?");
    st.Bind(1, bag);
    return st.Step() ? st.Int(0) : int64_t{0};
  };
  const int64_t bag = store->BagOfItem(id);
  struct Case {
    const char* label;
    std::function<void(int64_t moved)> write;
  } cases[] = {{"a save of the moved item",
                [&](int64_t moved) {
                  auto loaded = store->LoadItem(moved);
                  loaded->data.props.SetText(tags::PR_SUBJECT, "Submitted");
                  store->SaveItem(moved, outbox, loaded->data);
                }},
               {"a save of another item", [&](int64_t) { store->SaveItem(0, drafts, data); }},
               {"a bulk load", [&](int64_t) {
                  MessageStore::Bulk bulk(*store);
                  store->SaveItem(0, drafts, data);
                  bulk.Commit();
                }}};
  int64_t current = id;
  int64_t from = drafts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const int64_t to = from == drafts ? outbox : drafts;
    current = store->MoveItem(current, to);
    EXPECT_EQ(store->FolderOfBag(bag), std::optional<int64_t>(to));
    EXPECT_EQ(folderOnDisk(bag), from);
    c.write(current);
    EXPECT_EQ(folderOnDisk(bag), to);
    from = to;
  }
  const int64_t last = from == drafts ? outbox : drafts;
  store->MoveItem(current, last);
  store.reset();
  EXPECT_EQ(folderOnDisk(bag), last);
  EXPECT_EQ(MessageStore::Open(file)->CheckIntegrity(), std::vector<std::string>{});
}

// Held saves (a copy's) are committed with the next write that is not held;
// a long run of them with none between is committed a group at a time, so a
// kill loses at most the last group. Another reader of the file sees what a
// kill would leave.
TEST(HeldSaves, ARunOfHeldSavesIsCommittedInGroupsAndWithTheNextWrite) {
  TempFolder temp;
  const auto file = temp.Path() / "store.db";
  auto store = MessageStore::Create(file, StoreConfig{});
  const int64_t drafts = *store->DefaultFolder(16);
  auto onDisk = [&] {
    Database reader(file);
    Statement st(reader.Handle(), "SELECT COUNT(*) FROM items WHERE folder = ?");
    st.Bind(1, drafts);
    return st.Step() ? st.Int(0) : int64_t{-1};
  };
  ItemData data;
  data.props.SetText(tags::PR_SUBJECT, "Held");
  data.props.SetText(tags::PR_BODY, std::string(5000, 'b'));
  constexpr int kGroup = MessageStore::kHeldWriteGroup;
  const int held = 2 * kGroup + 3;
  for (int i = 1; i <= held; ++i) {
    store->SaveItem(0, drafts, data, 0, true);
    EXPECT_EQ(store->ItemCount(drafts), i);
    ASSERT_EQ(onDisk(), (i / kGroup) * kGroup) << "after held save " << i;
  }
  store->SaveItem(0, drafts, data);
  EXPECT_EQ(onDisk(), held + 1);
  // A held save, then the store closed: committed on the way out.
  store->SaveItem(0, drafts, data, 0, true);
  store.reset();
  EXPECT_EQ(onDisk(), held + 2);
  EXPECT_EQ(MessageStore::Open(file)->CheckIntegrity(), std::vector<std::string>{});
}

// A bag notes which blob holds each large value it saved, so the next save
// of the same bytes (a merge's copies of one e-mail) names that blob without
// hashing or reading it. Once that blob may be gone (collected, or its write
// rolled back) and its id given to other bytes, the note is not taken: the
// item saved again holds its own body, not the bytes now under that id.
TEST(BlobNotes, ANoteOfAGoneBlobIsNotTaken) {
  const std::string body(5000, 'a');
  struct Case {
    const char* label;
    std::function<void(MessageStore&, int64_t folder, ItemData&)> noteThenLose;
  } cases[] = {
      {"the blob collected once nothing names it",
       [](MessageStore& store, int64_t folder, ItemData& d) {
         store.DeleteItem(store.SaveItem(0, folder, d));
         // Enough other large values dropped for the store to collect them.
         for (int i = 0; i < 70; ++i) {
           ItemData other;
           other.props.SetText(tags::PR_BODY, std::string(5000, 'b') + std::to_string(i));
           store.DeleteItem(store.SaveItem(0, folder, other));
         }
       }},
      {"the save that wrote it rolled back",
       [](MessageStore& store, int64_t folder, ItemData& d) {
         MessageStore::Bulk bulk(store);
         store.SaveItem(0, folder, d);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder temp;
    const auto file = temp.Path() / "store.db";
    auto store = MessageStore::Create(file, StoreConfig{});
    const int64_t drafts = *store->DefaultFolder(16);
    ItemData d;
    d.props.SetText(tags::PR_BODY, body);
    c.noteThenLose(*store, drafts, d);
    // Other bytes, likely under the id the gone blob had.
    ItemData other;
    other.props.SetText(tags::PR_BODY, std::string(5000, 'c'));
    const int64_t otherId = store->SaveItem(0, drafts, other);
    const int64_t id = store->SaveItem(0, drafts, d);
    const std::string saved = store->LoadItem(id)->data.props.Text(tags::PR_BODY);
    EXPECT_TRUE(saved == body) << "holds " << saved.substr(0, 8) << "...";
    const std::string others = store->LoadItem(otherId)->data.props.Text(tags::PR_BODY);
    EXPECT_TRUE(others == std::string(5000, 'c')) << "holds " << others.substr(0, 8) << "...";
    EXPECT_EQ(store->CheckIntegrity(), std::vector<std::string>{});
  }
}

// A save writes an item's recipient and attachment rows again only when they
// changed, and then exactly as the item holds them.
TEST(RowSaves, RowsAreWrittenWhenTheyChangeAndOnlyThen) {
  TempFolder temp;
  const auto file = temp.Path() / "store.db";
  auto store = MessageStore::Create(file, StoreConfig{});
  const int64_t drafts = *store->DefaultFolder(16);
  auto row = [](const char* name, int32_t type) {
    auto r = std::make_shared<Row>();
    r->props.SetText(tags::PR_DISPLAY_NAME, name);
    r->props.SetLong(tags::PR_RECIPIENT_TYPE, type);
    return r;
  };
  // Every row written from here on is counted.
  Database(file).Exec(
      "CREATE TABLE rows_written(n INTEGER NOT NULL); INSERT INTO rows_written VALUES(0); "
      "CREATE TRIGGER count_rows AFTER INSERT ON rows BEGIN UPDATE rows_written SET n = n + 1; "
      "END");
  auto rowsWritten = [&] {
    Database reader(file);
    Statement st(reader.Handle(), "SELECT n FROM rows_written");
    return st.Step() ? st.Int(0) : int64_t{-1};
  };
  // What the store holds: each row's name and type, in order, recipients
  // then attachments.
  auto stored = [&](int64_t id) {
    std::string out;
    auto loaded = store->LoadItem(id);
    for (const auto& r : loaded->data.recipients)
      out += r->props.Text(tags::PR_DISPLAY_NAME) + "/" +
             std::to_string(r->props.Long(tags::PR_RECIPIENT_TYPE)) + ";";
    for (const auto& a : loaded->data.attachments)
      out += "@" + a->props.Text(tags::PR_ATTACH_FILENAME) + ";";
    return out;
  };
  ItemData data;
  data.props.SetText(tags::PR_SUBJECT, "Rows");
  data.recipients = {row("Ann", 1), row("Bob", 2)};
  const int64_t id = store->SaveItem(0, drafts, data);
  struct Case {
    const char* label;
    std::function<void(ItemData&)> change;
    bool rewritten;
    const char* after;
  } cases[] = {
      {"nothing changed", [](ItemData&) {}, false, "Ann/1;Bob/2;"},
      {"a subject changed", [](ItemData& d) { d.props.SetText(tags::PR_SUBJECT, "New"); }, false,
       "Ann/1;Bob/2;"},
      {"a type changed",
       [](ItemData& d) { d.recipients[1]->props.SetLong(tags::PR_RECIPIENT_TYPE, 3); }, true,
       "Ann/1;Bob/3;"},
      {"a property gone from a row",
       [](ItemData& d) { d.recipients[0]->props.Erase(tags::PR_RECIPIENT_TYPE.id); }, true,
       "Ann/0;Bob/3;"},
      {"a row detached", [](ItemData& d) { d.recipients[0]->detached = true; }, true, "Bob/3;"},
      {"a row added", [&](ItemData& d) { d.recipients.push_back(row("Cy", 1)); }, true,
       "Bob/3;Cy/1;"},
      {"an attachment added",
       [](ItemData& d) {
         auto a = std::make_shared<Row>();
         a->props.SetText(tags::PR_ATTACH_FILENAME, "a.txt");
         d.attachments.push_back(a);
       },
       true, "Bob/3;Cy/1;@a.txt;"},
      {"nothing changed again", [](ItemData&) {}, false, "Bob/3;Cy/1;@a.txt;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const int64_t before = rowsWritten();
    c.change(data);
    store->SaveItem(id, drafts, data);
    EXPECT_EQ(rowsWritten() != before, c.rewritten);
    EXPECT_EQ(stored(id), c.after);
  }
  EXPECT_EQ(store->CheckIntegrity(), std::vector<std::string>{});
}

}  // namespace
}  // namespace corvane::sim::testing
