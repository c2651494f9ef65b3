// What the store writes: a move no property at all, and a quick merge each
// personalised body once (the copy of the e-mail shares the e-mail's body;
// the personalised save writes its own), however far the message then
// travels (Outbox, sent). Triggers put into the store's database log every
// property and large value written.
#include <gtest/gtest.h>

#include "platform/outlook/outlook.h"
#include "sim/merging/merge_run.h"
#include "sim/profile.h"
#include "sim/sim_fixture.h"
#include "sim/sqlite_db.h"

namespace corvane::sim::testing {
namespace {

namespace fs = std::filesystem;
using namespace outlook;

constexpr int64_t kHtmlTag = 0x10130102;  // PR_HTML

// Logs every property written to the store's database from now on (values
// of at least minBytes).
void LogPropertyWrites(const fs::path& storeFile, int minBytes) {
  Database db(storeFile);
  const std::string when = " WHEN length(NEW.value) >= " + std::to_string(minBytes);
  db.Exec("CREATE TABLE write_log(tag INTEGER NOT NULL, bytes INTEGER NOT NULL)");
  db.Exec("CREATE TRIGGER log_insert AFTER INSERT ON props" + when +
          " BEGIN INSERT INTO write_log VALUES(NEW.tag, length(NEW.value)); END");
  db.Exec("CREATE TRIGGER log_update AFTER UPDATE ON props" + when +
          " BEGIN INSERT INTO write_log VALUES(NEW.tag, length(NEW.value)); END");
  // Large values are kept apart from their properties; their tag is unknown
  // there (0).
  db.Exec("CREATE TRIGGER log_blob AFTER INSERT ON blobs WHEN length(NEW.data) >= " +
          std::to_string(minBytes) +
          " BEGIN INSERT INTO write_log VALUES(0, length(NEW.data)); END");
}

int64_t LoggedWrites(const fs::path& storeFile, const char* condition) {
  Database db(storeFile);
  Statement st(db.Handle(), std::string("SELECT COUNT(*) FROM write_log WHERE ") + condition);
  return st.Step() ? st.Int(0) : -1;
}

class StoreWrites : public SimTest {};

TEST_F(StoreWrites, AMoveWritesNoProperty) {
  auto mail = NewMail();
  mail->SetSubject("Moved");
  mail->SetHTMLBody("<html><body>" + std::string(20000, 'x') + "</body></html>");
  mail->Save();
  const fs::path storeFile = profile->StoresFolder() / "store-1.db";
  LogPropertyWrites(storeFile, 0);
  auto moved = As<MailItem>(mail->Move(Default(OlDefaultFolders::olFolderOutbox)));
  const std::string movedId = moved->EntryID();
  auto again = As<MailItem>(moved->Move(Default(OlDefaultFolders::olFolderInbox)));
  EXPECT_EQ(LoggedWrites(storeFile, "1"), 0);
  EXPECT_NE(again->EntryID(), movedId);
  EXPECT_EQ(again->Subject(), "Moved");
  EXPECT_EQ(again->HTMLBody().size(), 20000u + 26u);
  EXPECT_EQ(Default(OlDefaultFolders::olFolderInbox)->Items()->Count(), 1);
}

TEST_F(StoreWrites, ACopySharesTheBodyItDidNotChange) {
  const std::string html = "<html><body>" + std::string(20000, 'x') + "</body></html>";
  auto mail = NewMail();
  mail->SetSubject("Original");
  mail->SetHTMLBody(html);
  mail->Save();
  const fs::path storeFile = profile->StoresFolder() / "store-1.db";
  LogPropertyWrites(storeFile, 1000);
  // A copy is committed with the next write: each copy here is saved again,
  // so what it wrote can be read from another connection.
  auto copy = As<MailItem>(mail->Copy());
  copy->SetSubject("Copy");
  copy->Save();
  EXPECT_EQ(LoggedWrites(storeFile, "1"), 0);
  // A copy that carries a changed body writes its own; the original keeps its.
  mail->SetHTMLBody("<html><body>" + std::string(20000, 'y') + "</body></html>");
  auto changed = As<MailItem>(mail->Copy());
  changed->SetSubject("Changed");
  changed->Save();
  EXPECT_EQ(LoggedWrites(storeFile, "1"), 2);  // its HTML and its text
  // Copied again unchanged, the changed body is the blob just written: no
  // large value is written a second time.
  auto again = As<MailItem>(mail->Copy());
  again->SetSubject("Again");
  again->Save();
  EXPECT_EQ(LoggedWrites(storeFile, "1"), 2);
  EXPECT_EQ(again->HTMLBody().substr(12, 3), "yyy");
  mail->Close(OlInspectorClose::olDiscard);
  const std::string copyId = copy->EntryID();
  const std::string changedId = changed->EntryID();
  copy.reset();
  changed.reset();
  EXPECT_EQ(As<MailItem>(ns->GetItemFromID(copyId))->HTMLBody(), html);
  EXPECT_EQ(As<MailItem>(ns->GetItemFromID(changedId))->HTMLBody().substr(12, 3), "yyy");
  EXPECT_EQ(mail->HTMLBody(), html);
  // Removing the original leaves the copy's body whole.
  mail->Delete();
  As<MailItem>(Default(OlDefaultFolders::olFolderDeletedItems)->Items()->Item(1))->Delete();
  EXPECT_EQ(As<MailItem>(ns->GetItemFromID(copyId))->HTMLBody(), html);
  EXPECT_EQ(profile->State()->stores[0]->CheckIntegrity(), std::vector<std::string>{});
}

TEST(QuickMergeStoreWrites, EachPersonalisedBodyIsWrittenOnce) {
  constexpr int kMembers = 12;
  TempFolder temp;
  const fs::path root = temp.Path();
  Profile::BuildFromText(root / "profile", ListProfileText(kMembers), "writes.json").reset();
  const fs::path storeFile = root / "profile" / "stores" / "store-1.db";
  LogPropertyWrites(storeFile, 1000);
  {
    MergeHost host(root);
    auto app = host.Start(root / "profile");
    host.QuickMergeToTheList(50 * 1024);
    auto sent = app->Session()->GetDefaultFolder(OlDefaultFolders::olFolderSentMail)->Items();
    ASSERT_EQ(sent->Count(), kMembers);
  }
  // Each message's HTML and its text once, and a few for the e-mail itself
  // and the merge's working copy of it. No large value is written in place.
  const int64_t large = LoggedWrites(storeFile, "bytes >= 1000");
  EXPECT_LE(large, 2 * kMembers + 4);
  EXPECT_GE(large, 2 * kMembers);
  EXPECT_EQ(LoggedWrites(storeFile, ("tag = " + std::to_string(kHtmlTag)).c_str()), 0);
}

}  // namespace
}  // namespace corvane::sim::testing
