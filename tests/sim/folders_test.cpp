// Folders: default folders by number, look-up by name, adding, renaming,
// paths, the root's parent, deleting, moving, and the folder picker.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/forms/errors.h"
#include "platform/forms/scripted_ui_host.h"
#include "sim/sim_fixture.h"

namespace corvane::sim::testing {
namespace {

using namespace outlook;

class Folders : public SimTest {};

// Checks name and item type for each number, since new items and sub-folders take their kind from
// the folder.
TEST_F(Folders, DefaultFoldersByNumber) {
  struct Case {
    OlDefaultFolders number;
    const char* name;
    OlItemType type;
  } cases[] = {
      {OlDefaultFolders::olFolderDeletedItems, "Deleted Items", OlItemType::olMailItem},
      {OlDefaultFolders::olFolderOutbox, "Outbox", OlItemType::olMailItem},
      {OlDefaultFolders::olFolderSentMail, "Sent Items", OlItemType::olMailItem},
      {OlDefaultFolders::olFolderInbox, "Inbox", OlItemType::olMailItem},
      {OlDefaultFolders::olFolderCalendar, "Calendar", OlItemType::olAppointmentItem},
      {OlDefaultFolders::olFolderContacts, "Contacts", OlItemType::olContactItem},
      {OlDefaultFolders::olFolderTasks, "Tasks", OlItemType::olTaskItem},
      {OlDefaultFolders::olFolderDrafts, "Drafts", OlItemType::olMailItem},
      {OlDefaultFolders::olFolderJunk, "Junk E-mail", OlItemType::olMailItem},
  };
  for (const auto& c : cases) {
    auto f = Default(c.number);
    EXPECT_EQ(f->Name(), c.name);
    EXPECT_EQ(f->DefaultItemType(), c.type) << c.name;
  }
  // The store of the default profile has no such folder, and asking for it raises an error instead
  // of returning null.
  EXPECT_EQ(ErrorOf([&] { Default(OlDefaultFolders::olFolderRssFeeds); }), err::kObjectNotFound);
}

TEST_F(Folders, InboxParentIsTheRootAndTheRootParentIsNoFolder) {
  auto root = As<Folder>(Default(OlDefaultFolders::olFolderInbox)->Parent());
  EXPECT_EQ(root->Name(), "Personal Folders");
  auto parent = root->Parent();
  ASSERT_TRUE(parent);
  // The root's parent is the namespace itself. The cast brings both pointers to the same base type
  // so that their identity can be compared.
  EXPECT_EQ(parent.get(), static_cast<com::Object*>(ns.get()));
  // As raises a type mismatch for an object of another kind, so code that climbs the parents to
  // the top has to expect an error there, not a null.
  EXPECT_EQ(ErrorOf([&] { As<Folder>(parent); }), com::err::kTypeMismatch);
}

TEST_F(Folders, ItemByNameIgnoresCaseAndRaisesWhenAbsent) {
  auto root = ns->Folders()->Item(1);
  EXPECT_EQ(root->Folders()->Item("inbox")->Name(), "Inbox");
  EXPECT_EQ(ns->Folders()->Item("personal folders")->Name(), "Personal Folders");
  // An unknown name and a number out of range raise different errors, so a caller can tell a
  // missing folder from a bad index.
  EXPECT_EQ(ErrorOf([&] { root->Folders()->Item("zz_Orvath_Corvane_Settings"); }),
            err::kObjectNotFound);
  EXPECT_EQ(ErrorOf([&] { root->Folders()->Item(99); }), err::kIndexOutOfBounds);
}

TEST_F(Folders, AddTakesTheParentsKindAndRefusesDuplicates) {
  auto root = ns->Folders()->Item(1);
  // Counted first and compared as a difference, so the test does not depend on how many folders a
  // new profile has.
  int32_t before = root->Folders()->Count();
  auto settings = root->Folders()->Add("zz_Orvath_Corvane_Settings");
  EXPECT_EQ(root->Folders()->Count(), before + 1);
  EXPECT_EQ(settings->DefaultItemType(), OlItemType::olMailItem);
  auto templates = settings->Folders()->Add("Templates");
  // Each backslash is doubled for C++: the path itself starts with two backslashes and has one
  // between the names.
  EXPECT_EQ(templates->FolderPath(), "\\\\Personal Folders\\zz_Orvath_Corvane_Settings\\Templates");
  // Names that differ just in case count as duplicates, in line with the look-up, which ignores
  // case too.
  EXPECT_EQ(ErrorOf([&] { root->Folders()->Add("ZZ_ORVATH_CORVANE_SETTINGS"); }), err::kCollision);
  auto contacts = Default(OlDefaultFolders::olFolderContacts)->Folders()->Add("Clients");
  EXPECT_EQ(contacts->DefaultItemType(), OlItemType::olContactItem);
  // An explicit type wins over the parent's: the root holds mail, yet this folder holds
  // appointments.
  auto typed = root->Folders()->Add("Agenda", OlDefaultFolders::olFolderCalendar);
  EXPECT_EQ(typed->DefaultItemType(), OlItemType::olAppointmentItem);
  EXPECT_EQ(ErrorOf([&] { root->Folders()->Add(""); }), err::kInvalidArgument);
  // Found again by entry id, in its store.
  EXPECT_EQ(
      ns->GetFolderFromID(templates->EntryID(), std::string_view(templates->StoreID()))->Name(),
      "Templates");
}

TEST_F(Folders, RenameKeepsTheEntryIdAndRefusesASiblingsName) {
  auto root = ns->Folders()->Item(1);
  auto f = root->Folders()->Add("Old");
  // Kept from before the rename; finding the folder by it afterwards shows that the id does not
  // depend on the name.
  std::string id = f->EntryID();
  f->SetName("New");
  EXPECT_EQ(ns->GetFolderFromID(id)->Name(), "New");
  // The collision is found despite the different case, and a refused rename leaves the current
  // name in place.
  EXPECT_EQ(ErrorOf([&] { f->SetName("inbox"); }), err::kCollision);
  EXPECT_EQ(f->Name(), "New");
}

TEST_F(Folders, DeleteMovesToDeletedItemsAndDefaultFoldersStay) {
  auto root = ns->Folders()->Item(1);
  auto f = root->Folders()->Add("Scratch");
  // Gives the folder one saved item, so that the count below shows the contents travel with the
  // folder.
  auto mail = As<MailItem>(f->Items()->Add(OlItemType::olMailItem));
  mail->Save();
  f->Delete();
  auto deleted = Default(OlDefaultFolders::olFolderDeletedItems);
  EXPECT_EQ(deleted->Folders()->Item("Scratch")->Items()->Count(), 1);
  // Deleting it again there removes it for good; the old reference then raises.
  auto again = deleted->Folders()->Item("Scratch");
  // Delete depends on where the folder is: outside Deleted Items it moves the folder there, inside
  // it removes it. After that even reading the name through the old reference raises.
  again->Delete();
  EXPECT_EQ(deleted->Folders()->Count(), 0);
  EXPECT_EQ(ErrorOf([&] { (void)again->Name(); }), err::kObjectDeleted);
  // Default folders refuse deletion, and with a different error from the one for an object already
  // gone.
  EXPECT_EQ(ErrorOf([&] { Default(OlDefaultFolders::olFolderInbox)->Delete(); }), err::kNoAccess);
}

TEST_F(Folders, MoveToWithinTheStore) {
  auto root = ns->Folders()->Item(1);
  auto a = root->Folders()->Add("A");
  auto b = root->Folders()->Add("B");
  // The reference b stays usable after the move and reports its new path. This differs from items,
  // where Move returns a new object and the old one is dead.
  b->MoveTo(a);
  EXPECT_EQ(b->FolderPath(), "\\\\Personal Folders\\A\\B");
  // A is now the parent of B, so this move would make a loop. The test asks for some error, not
  // for a particular one.
  EXPECT_NE(ErrorOf([&] { a->MoveTo(b); }), 0);  // into its own sub-folder
}

TEST_F(Folders, FoldersEnumerateInCreationOrder) {
  auto root = ns->Folders()->Item(1);
  auto first = root->Folders()->GetFirst();
  EXPECT_EQ(first->Name(), "Deleted Items");
  // The collection is held in a variable because GetNext continues from the position that GetFirst
  // set on the same object. The loop ends when GetNext returns null.
  auto folders = root->Folders();
  int count = 0;
  for (auto f = folders->GetFirst(); f; f = folders->GetNext())
    ++count;
  EXPECT_EQ(count, folders->Count());
}

// The picker is shown by the UI host; the profile has a second store that
// cannot be opened.
class PickFolder : public SimTest {
 protected:
  // Replaces the start of the base fixture with a profile of its own. The members below are
  // constructed before SetUp runs, so the scripted host is already in place.
  void SetUp() override {
    StartWithText(R"({
      "user": {"name": "Ann Lee", "address": "ann@example.com"},
      "clock": "2026-12-21 09:00:00",
      "stores": [{"name": "Personal Folders", "kind": "pst"},
                 {"name": "Old Archive", "kind": "pst", "file": "D:\\gone\\old.pst",
                  "unavailable": true}]
    })");
    // Two levels below Inbox, so that the order of the offered list can tell a depth-first walk
    // from a level-by-level one.
    projects = Default(OlDefaultFolders::olFolderInbox)->Folders()->Add("Projects");
    alpha = projects->Folders()->Add("Alpha");
  }
  // The folder paths handed to the most recent picker, or an empty list when none was shown;
  // back() must not be called on an empty history.
  std::vector<std::string> Offered() const {
    return host->Shown().empty() ? std::vector<std::string>{}
                                 : host->Shown().back().folderPick.folders;
  }

  // Must be declared before useHost, which is initialised from it: members are constructed in the
  // order of their declaration.
  std::shared_ptr<forms::ScriptedUiHost> host = std::make_shared<forms::ScriptedUiHost>();
  forms::ScopedUiHost useHost{host};
  FolderPtr projects;
  FolderPtr alpha;
};

TEST_F(PickFolder, ReturnsTheFolderPickedOrNothingOnCancel) {
  // Two rules with the same title answer the two calls in turn: first a path, then a cancel. The
  // path is in another case than the folders, so the match has to ignore case, while the folder
  // returned shows its real spelling.
  host->OnPickFolder("Select Folder", "\\\\personal folders\\INBOX\\projects\\alpha");
  host->OnPickFolder("Select Folder", std::nullopt);
  FolderPtr picked = ns->PickFolder();
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->EntryID(), alpha->EntryID());
  EXPECT_EQ(picked->FolderPath(), "\\\\Personal Folders\\Inbox\\Projects\\Alpha");
  EXPECT_EQ(ns->PickFolder(), nullptr);
  // Both answers must have been used, which proves that the picker was shown twice.
  EXPECT_TRUE(host->UnusedRules().empty());
}

TEST_F(PickFolder, OffersEveryFolderOfTheStoresThatOpenDepthFirst) {
  host->OnPickFolder("Select Folder", std::nullopt);
  ns->PickFolder();
  const std::vector<std::string> offered = Offered();
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered.front(), "\\\\Personal Folders");
  // Position of a path in the offered list. A missing path gives offered.size(), so "less than
  // size" below means "was offered".
  const auto at = [&](const std::string& path) {
    return std::find(offered.begin(), offered.end(), path) - offered.begin();
  };
  const auto inbox = at("\\\\Personal Folders\\Inbox");
  ASSERT_LT(inbox, static_cast<long>(offered.size()));
  // Directly after Inbox come its child and then its grandchild, before any sibling of Inbox: with
  // Inbox at n, Projects is at n + 1 and Alpha at n + 2.
  EXPECT_EQ(at("\\\\Personal Folders\\Inbox\\Projects"), inbox + 1);
  EXPECT_EQ(at("\\\\Personal Folders\\Inbox\\Projects\\Alpha"), inbox + 2);
  EXPECT_LT(at("\\\\Personal Folders\\Contacts"), static_cast<long>(offered.size()));
  EXPECT_TRUE(std::none_of(offered.begin(), offered.end(), [](const std::string& p) {
    return p.find("Old Archive") != std::string::npos;
  }));
}

TEST_F(PickFolder, AnUnscriptedPickerOrNoHostRaisesAScriptError) {
  EXPECT_THROW(ns->PickFolder(), forms::UnexpectedUi);
  // The host also keeps a record of the failure, and its text lists the offered folders, so
  // whoever writes the script can see which paths are possible.
  ASSERT_EQ(host->Failures().size(), 1u);
  EXPECT_NE(host->Failures()[0].find("\\\\Personal Folders\\Inbox\\Projects\\Alpha"),
            std::string::npos)
      << host->Failures()[0];
  // Puts "no host" in place of the fixture's host until the end of the test.
  forms::ScopedUiHost none(nullptr);
  EXPECT_THROW(ns->PickFolder(), forms::UiScriptError);
}

// A host that answers with a folder the picker never offered.
class WrongFolderHost : public forms::ScriptedUiHost {
 public:
  // Ignores the request, so the answer cannot depend on what was offered.
  std::optional<std::string> PickFolder(const forms::FolderPickRequest&) override {
    return "\\\\Personal Folders\\Nowhere";
  }
};

TEST_F(PickFolder, AnAnswerThatIsNoOfferedFolderRaisesAScriptError) {
  forms::ScopedUiHost wrong(std::make_shared<WrongFolderHost>());
  // Uses try and catch instead of EXPECT_THROW because the text of the exception is checked as
  // well: it must name the path that was answered.
  try {
    ns->PickFolder();
    FAIL() << "no exception";
  } catch (const forms::UiScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("\\\\Personal Folders\\Nowhere"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace corvane::sim::testing
