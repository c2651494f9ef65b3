// The safe-item session binding, the store tests (document-management
// stores, personal-folders stores, folder liveness), the Google Apps Sync
// detection and the copy without the Exchange message id.
#include "common/safe_item_binding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/app_globals.h"
#include "mailbox_test_support.h"
#include "platform/com/com_error.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/property_accessor.h"
#include "platform/outlook/store.h"
#include "platform/safeitems/rdo_session.h"

namespace corvane::common {
namespace {

// Exercises the helpers that bind the safe-item session to Outlook and those that classify stores,
// test whether a folder still exists, detect Google Apps Sync and copy mail. A test starts a
// simulated Outlook, then changes the shared globals, injects a fault or unregisters a library
// class, and calls the helper. Each start first stops the fixture's previous Outlook and sets
// gOutlookApp anew, so changes to that global must come after the start. Many tests end by
// requiring an empty message list, because a failure the helper handles itself must not reach the
// user.
constexpr const char* kMessageId =
    "http://schemas.microsoft.com/mapi/string/{D900C334-08A3-4163-8654-2BDB59CBAB2C}/"
    "PR_EMS_MESSAGE_ID";

class SafeItemBindingTest : public testing::MailboxTest {
 protected:
  // The root folder of the store of that display name.
  outlook::FolderPtr StoreRootNamed(const std::string& name) {
    // The explicit string_view makes this a lookup by display name.
    return Session()->Stores()->Item(std::string_view(name))->GetRootFolder();
  }
  std::string StoreIdOf(const std::string& name) {
    // Expected lists are built from the id read here, since the tests have no fixed store ids to
    // compare with.
    return Session()->Stores()->Item(std::string_view(name))->StoreID();
  }
};

TEST_F(SafeItemBindingTest, TheSessionIsBoundOnEveryVersionAndLeftAloneWithoutOutlook) {
  for (const char* version : {"9.0.0.2711", "10.0.0.6515", "12.0.0.6423", "16.0.0.4266"}) {
    SCOPED_TRACE(version);
    StartText(testing::PersonalProfile("[]", version));
    auto session = NewRDOSession();
    Globals().gRDOSession = session;
    // The session travels through Globals().gRDOSession; the local pointer shares it, so the
    // outcome can be inspected afterwards.
    InitializeRDOSession();
    EXPECT_TRUE(session->LoggedOn());
    EXPECT_EQ(session->Stores()->Item(1)->Name(), "Personal Folders");
  }
  // A fresh session is needed here, because the one left from the loop is already logged on and
  // would hide a missing binding.
  auto session = NewRDOSession();
  Globals().gRDOSession = session;
  Globals().gOutlookApp = nullptr;
  // With gOutlookApp null the call must return quietly: no logon and no message.
  InitializeRDOSession();
  EXPECT_FALSE(session->LoggedOn());
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(SafeItemBindingTest, Outlook2000LogsOnAndLaterVersionsHandOverTheAddInsOwnSession) {
  // Two Outlooks: the add-in's gOutlookApp ("Handed Over" store), and the
  // one started after it, which a logon reaches ("Personal Folders").
  struct Case {
    // The store name tells which of the two Outlooks the session reached: 9.0 must end in the one
    // started last, 10.0 and later in the one held by gOutlookApp.
    const char* version;
    const char* store;
  };
  const Case cases[] = {
      {"9.0.0.2711", "Personal Folders"},
      {"10.0.0.6515", "Handed Over"},
      {"11.0.0.8169", "Handed Over"},
      {"16.0.0.4266", "Handed Over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // Ends the previous round's Outlook before the new pair starts. The order of starting matters,
    // since a logon reaches the later one.
    Stop();
    auto handedOverProfile =
        sim::Profile::BuildFromText(scratch_.path() / ("handed-over-" + std::string(c.version)),
                                    R"({"outlook_version": ")" + std::string(c.version) + R"(",
            "user": {"name": "Ann Lee", "address": "ann@example.com"},
            "stores": [{"name": "Handed Over", "kind": "pst"}]})",
                                    "inline.json");
    // This Outlook is held by a local pointer and not by the fixture, so the Stop() inside
    // StartText leaves it running.
    auto handedOver = sim::SimApplication::Start(handedOverProfile);
    StartText(testing::PersonalProfile("[]", c.version));
    // Must follow StartText, which points gOutlookApp at the Outlook it has just started.
    Globals().gOutlookApp = handedOver;

    auto session = NewRDOSession();
    RDOSessionBind(*session);
    ASSERT_TRUE(session->LoggedOn());
    EXPECT_EQ(session->Stores()->Item(1)->Name(), c.store);
    // The session goes first, while both Outlooks still exist. Stop() then clears the reference in
    // gOutlookApp, and only after that is the local one dropped.
    session.reset();
    Stop();
    handedOver.reset();
  }
}

TEST_F(SafeItemBindingTest, ABindingErrorIsReportedAndLeavesTheSessionUnbound) {
  StartText(testing::PersonalProfile());
  // The missing session object is what raises error 424 inside the binding.
  Globals().gRDOSession = nullptr;
  // The answer has to be registered before the call that shows the message. The pattern fixes only
  // the error number at the start of the text.
  Ui().OnMessage(forms::TextMatch::Regex("^Error 424: "), forms::vbOK);
  InitializeRDOSession();
  // Stops the test when there is no message, because the next lines read element 0.
  ASSERT_EQ(Messages().size(), 1u) << Ui().Report();
  EXPECT_EQ(Messages()[0].style, forms::vbCritical);
  EXPECT_EQ(Messages()[0].title, "InitializeRDOSession - Corvane");
}

TEST_F(SafeItemBindingTest, PersonalFoldersAreKnownAndExchangeAndDocumentStoresAreNot) {
  StartFixture("exchange.json");
  struct Case {
    const char* store;
    const char* folder;
    bool known;
  };
  const Case cases[] = {
      {"Archive", "Old Projects", true},
      {"Mailbox - Ann Lee", "Projects", false},
      {"DMS Library", "Matters", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    // A subfolder and the root of the same store must give the same answer: the result depends on
    // the store, not on the folder's depth.
    EXPECT_EQ(IsKnownStoreProvider(FolderAt(c.folder, StoreRootNamed(c.store))), c.known);
    EXPECT_EQ(IsKnownStoreProvider(StoreRootNamed(c.store)), c.known);
  }
  EXPECT_FALSE(IsKnownStoreProvider(nullptr));
  // The test always hands over Outlook's session, so without it there is none.
  outlook::FolderPtr archive = StoreRootNamed("Archive");
  // The same archive was accepted in the loop above, so a false answer now can only come from the
  // missing Outlook.
  Globals().gOutlookApp = nullptr;
  EXPECT_FALSE(IsKnownStoreProvider(archive));
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(SafeItemBindingTest, ThePersonalFoldersTestHandsOverTheSessionOnOutlook2000Too) {
  StartText(testing::PersonalProfile("[]", "9.0.0.2711"));
  EXPECT_TRUE(IsKnownStoreProvider(Root()));
}

TEST_F(SafeItemBindingTest, TheProviderIsDecodedFromTheStoreEntryId) {
  // Flags, the wrapped-store provider id, version and flag bytes, then the
  // provider's DLL name with its zero byte.
  auto wrapped = [](const std::string& dllHex) {
    return "00000000"
           "38A1BB1005E5101AA1BB08002B2A56C2"
           "0000" +
           dllHex +
           "00"
           "0000AB12";
  };
  struct Case {
    std::string id;
    bool known;
  };
  const Case cases[] = {
      {wrapped("6D737073742E646C6C"), true},       // mspst.dll
      {wrapped("707374707278782E646C6C"), false},  // pstprxx.dll
      {wrapped("7073747072782E646C6C"), true},     // pstprx.dll
      {wrapped("4D535053542E444C4C"), true},       // MSPST.DLL
      {wrapped("656D736D64622E646C6C"), false},    // emsmdb.dll
      {wrapped("6D736E636F6E2E646C6C"), false},    // msncon.dll
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Whole names are compared without regard to case: MSPST.DLL passes, while pstprxx.dll fails
    // although it differs from pstprx.dll by one letter.
    EXPECT_EQ(StoreIdProviderCheck(c.id), c.known);
  }
  EXPECT_EQ(HexTextDecode("6D737073742E646C6C"), "mspst.dll");
  // Digits are taken in pairs, and a single one left over still makes a character: "41" gives A,
  // then "4" gives the character with code 4.
  EXPECT_EQ(HexTextDecode("414"), "A\x04");
  // No zero byte after the name: the length comes out negative.
  try {
    // The name bytes end the text here, so the search for the terminator finds nothing and the
    // call must raise. The next line is reached only if it does not.
    StoreIdProviderCheck("0000000038A1BB1005E5101AA1BB08002B2A56C200006D7370");
    ADD_FAILURE() << "no error";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), com::err::kInvalidProcedureCall);
  }
}

TEST_F(SafeItemBindingTest, DocumentManagementStoresAreListedBetweenCommas) {
  StartText(testing::PersonalProfile());
  // A list without entries is one comma. With entries each id has a comma on both sides, so a
  // search for an id with its commas cannot match part of a longer id.
  EXPECT_EQ(FileSiteConnectedList(), ",");

  StartFixture("exchange.json");
  EXPECT_EQ(FileSiteConnectedList(), "," + StoreIdOf("DMS Library") + ",");

  StartText(R"({"stores": [{"name": "Personal Folders", "kind": "pst"},
      {"name": "Library One", "kind": "document"}, {"name": "Library Two", "kind": "document"}]})");
  EXPECT_EQ(FileSiteConnectedList(),
            "," + StoreIdOf("Library One") + "," + StoreIdOf("Library Two") + ",");

  StartText(testing::PersonalProfile("[]", "9.0.0.2711"));
  EXPECT_EQ(FileSiteConnectedList(), ",");

  UninstallLibrary("crvRDOSession");
  // Without the session class the result is empty text, which differs from the single comma that
  // means no such store is connected.
  EXPECT_EQ(FileSiteConnectedList(), "");
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(SafeItemBindingTest, AFolderIsAliveWhileItsNameAndStoreCanBeRead) {
  StartText(testing::PersonalProfile(R"([{"name": "Gone Soon"}])"));
  outlook::FolderPtr folder = FolderAt("Gone Soon");
  EXPECT_TRUE(IsObjectAlive(folder));
  folder->Delete();
  // The first Delete only moves the folder, so it has to be fetched again from Deleted Items
  // before it can be removed for good.
  outlook::FolderPtr deleted = FolderAt("Deleted Items\\Gone Soon");
  ASSERT_TRUE(deleted);
  deleted->Delete();  // removed for good
  // The pointer is still set at this point; only an attempt to read the folder shows that it is
  // gone.
  EXPECT_FALSE(IsObjectAlive(deleted));
  EXPECT_FALSE(IsObjectAlive(nullptr));
}

TEST_F(SafeItemBindingTest, GoogleAppsSyncIsFoundByTheUsersTypeOrARootPath) {
  struct Case {
    const char* what;
    std::string profile;
    const char* raisingStore;  // a store whose every use raises
    bool found;
  };
  const std::string googleUser = R"({"name": "Ann Lee", "address": "ann@example.com",
                                     "type": "GOOG"})";
  const Case cases[] = {
      {"an ordinary profile", testing::PersonalProfile(), nullptr, false},
      {"the current user's type", testing::PersonalProfile("[]", "16.0.0.4266", googleUser),
       nullptr, true},
      {"the current user's type on Outlook 2000",
       testing::PersonalProfile("[]", "9.0.0.2711", googleUser), nullptr, true},
      {"a root path beginning with \\\\Google, in any case",
       R"({"stores": [{"name": "Personal Folders", "kind": "pst"},
                      {"name": "GOOGLE Apps - ann@example.com", "kind": "pst"}]})",
       nullptr, true},
      {"a store whose tests raise",
       R"({"stores": [{"name": "Personal Folders", "kind": "pst"},
                      {"name": "Broken", "kind": "pst"}]})",
       "Broken", true},
      {"google elsewhere in the path is no marker",
       R"({"stores": [{"name": "My google mail", "kind": "pst"}]})", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Comes before the fault is set, because Faults() belongs to the Outlook started here.
    StartText(c.profile);
    // Makes every opening of that store fail from the first on. The row expects true, so a store
    // that raises counts as a sign of Google Apps Sync.
    if (c.raisingStore)
      Faults().FailNth(std::string("Store.Open:") + c.raisingStore, 1, true);
    // Restarting Outlook does not reset this flag, so a true left by an earlier row would spoil
    // the next one.
    Globals().gblnGoogleApp = false;
    EXPECT_EQ(GoogleAppConnected(), c.found);
    EXPECT_EQ(Globals().gblnGoogleApp, c.found);
    Faults().ClearAll();
  }
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(SafeItemBindingTest, GoogleAppsSyncIsNotFoundWhenTheLibraryCannotServe) {
  StartText(testing::PersonalProfile("[]", "16.0.0.4266",
                                     R"({"name": "Ann", "address": "a@x.com", "type": "GOOG"})"));
  // The user's type alone would give true, as the test above shows, so the false result comes from
  // the unregistered class.
  UninstallLibrary("crvRDOSession");
  Globals().gblnGoogleApp = false;
  EXPECT_FALSE(GoogleAppConnected());
  EXPECT_FALSE(Globals().gblnGoogleApp);
  // A flag already set stays set.
  Globals().gblnGoogleApp = true;
  // Here the return value and the flag disagree: the early way out returns false without clearing
  // what an earlier detection stored.
  EXPECT_FALSE(GoogleAppConnected());
  EXPECT_TRUE(Globals().gblnGoogleApp);
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(SafeItemBindingTest, TheCopyLosesTheMessageIdFromOutlook2003OnAndIsAlwaysACopy) {
  struct Case {
    const char* version;
    bool removed;
  };
  const Case cases[] = {
      {"9.0.0.2711", false}, {"10.0.0.6515", false}, {"11.0.0.8169", true},
      {"12.0.0.6423", true}, {"14.0.0.4760", true},  {"16.0.0.4266", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    StartText(testing::PersonalProfile("[]", c.version));
    auto mail = SavedMail("Merged");
    // The id is set and saved before copying, so each version starts from an item that has it.
    mail->PropertyAccessor()->SetProperty(kMessageId, com::Variant("<id-1@exchange.example>"));
    mail->Save();
    // Reading a property the item lacks raises an error, so the exception serves as the answer no.
    auto hasId = [](const outlook::OutlookItemPtr& item) {
      try {
        item->PropertyAccessor()->GetProperty(kMessageId);
        return true;
      } catch (const com::ComError&) {
        return false;
      }
    };
    auto copy = std::dynamic_pointer_cast<outlook::MailItem>(MailItemCopyWithoutMessageId(mail));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, mail) << "a copy, never the item itself";
    EXPECT_NE(copy->EntryID(), mail->EntryID());
    EXPECT_EQ(copy->Subject(), "Merged");
    // The change lies between 10.0 and 11.0: on 9.0 and 10.0 both items keep the id, from 11.0 on
    // both lose it.
    EXPECT_EQ(hasId(copy), !c.removed);
    EXPECT_EQ(hasId(mail), !c.removed) << "removed from the item in memory";
  }
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(SafeItemBindingTest, AnItemWithoutTheMessageIdIsCopiedWithoutAnError) {
  // Both versions are ones where the id is removed, so the removal meets an item that has none and
  // must tolerate that.
  for (const char* version : {"11.0.0.8169", "16.0.0.4266"}) {
    SCOPED_TRACE(version);
    StartText(testing::PersonalProfile("[]", version));
    auto mail = SavedMail("No id");
    auto copy = MailItemCopyWithoutMessageId(mail);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, mail);
  }
  // A null item is an error for the caller to handle, unlike the null folder that IsObjectAlive
  // answers with false.
  EXPECT_THROW(MailItemCopyWithoutMessageId(nullptr), com::ComError);
}

}  // namespace
}  // namespace corvane::common
