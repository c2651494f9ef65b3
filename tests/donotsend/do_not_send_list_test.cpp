// The do-not-send table in its data e-mail: the first use, loads of bodies
// written by hand and by ADO, a damaged body left alone, the stored form of
// addresses with apostrophes, the marking of recipients, and the table
// operations the editor and the wizard use.
#include "donotsend/cls_do_not_send_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/runtime/conversions.h"
#include "savedata/data_email.h"
#include "savedata/data_email_test_support.h"

namespace corvane::donotsend {
namespace {

using savedata::testing::FixtureText;
using savedata::testing::kFolderPath;
using savedata::testing::kNoBreakSpace;

// A body as ADO writes the table: the initial schema and these rows.
std::string BodyWithRows(const std::vector<std::string>& rows) {
  // Rows go in as raw text ahead of the closing rs:data tag, in the order given. Nothing is
  // escaped here, so a row with an apostrophe would end its strEMail attribute early; callers pass
  // plain addresses.
  std::string body = DoNotSendInitialBody();
  std::string data;
  for (const auto& r : rows)
    data += "    <z:row strEMail='" + r + "'/>\r\n";
  // The initial body must contain the closing tag: find would otherwise return npos and insert
  // would throw.
  body.insert(body.find("</rs:data>"), data);
  return body;
}

// The table's addresses in its current order.
std::vector<std::string> Addresses(clsDoNotSendList& list) {
  std::vector<std::string> out;
  // Positions in the table count from 1 to RecordCount. The position goes in through the copy
  // "at", so the loop counter stays out of the call's reach.
  for (int16_t i = 1; i <= list.RecordCount(); ++i) {
    int16_t at = i;
    list.AbsolutePosition(at);
    out.push_back(list.strDNSLEMail());
  }
  return out;
}

// The message is spelled out in full, folder path and program title included, so that the
// damaged-body test compares every character, line breaks too.
std::string CorruptedText() {
  return "The list of your 'DO NOT SEND LIST' appears to be corrupted. \r\n\r\n"
         "This data is saved in an e-mail labeled Corvane Do not Send List in the folder " +
         std::string(kFolderPath) +
         ". This error can only occur if someone has changed the e-mail by hand.\r\n\r\n"
         "You can correct this by:\r\n"
         "1. Deleting/renaming your old data email so that " +
         common::AppTitle() +
         " can automatically make a new email to save its data OR\r\n"
         "2. Manually fixing the error in the data email";
}

class DoNotSendListTest : public savedata::testing::DataEmailTest {
 protected:
  // Reads the body from the mailbox, not from a clsDoNotSendList, so a test sees what was really
  // written.
  std::string Stored() { return StoredBody(kDoNotSendSubject); }
};

TEST_F(DoNotSendListTest, FirstUseMakesTheDataEmailWithTheExactInitialBody) {
  // The fixture pins the text and the next line pins its length, so a change made to the function
  // and the fixture together still shows up as a wrong size.
  EXPECT_EQ(DoNotSendInitialBody(), FixtureText("savedata", "donotsend_initial_body.xml"));
  EXPECT_EQ(DoNotSendInitialBody().size(), 660u);
  clsDoNotSendList list;
  ASSERT_TRUE(list.LoadDoNotSendList());
  EXPECT_EQ(list.RecordCount(), 0);
  // The load alone has already written the e-mail; no DoNotSendListSave was called. The Drafts
  // check after it makes sure that the new item did not stay behind there.
  EXPECT_EQ(Stored(), DoNotSendInitialBody());
  EXPECT_EQ(Drafts()->Items()->Count(), 0);
  EXPECT_TRUE(Messages().empty());
  // A second instance finds it and makes no other.
  clsDoNotSendList again;
  ASSERT_TRUE(again.LoadDoNotSendList());
  EXPECT_EQ(WithSubject(Settings(), kDoNotSendSubject).size(), 1u);
}

TEST_F(DoNotSendListTest, BodiesWithTextAroundAndNoBreakSpacesLoad) {
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> expected;
  };
  // Held as a std::string so that it can be joined to the literals in the cases with +.
  const std::string nb = kNoBreakSpace;
  const Case cases[] = {
      {"a signature before and after the XML",
       "Kept by Corvane\r\n" + BodyWithRows({"b@x.com", "a@x.com"}) + "\r\n-- \r\nAnn",
       {"a@x.com", "b@x.com"}},
      {"no-break spaces between attributes and inside an address",
       BodyWithRows({"c" + nb + "@x.com"}) + nb,
       {"c@x.com"}},
      {"the ADO form after edits, with entities",
       FixtureText("ado", "pending_changes.xml"),
       {"added1@example.com", "added2@example.com", "kept@example.com", "new@example.com"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The data e-mail is replaced before a new list object is made, so each round starts from this
    // body and not from rows loaded in the round before.
    ReplaceDataMail(kDoNotSendSubject, c.body);
    clsDoNotSendList list;
    ASSERT_TRUE(list.LoadDoNotSendList());
    EXPECT_EQ(Addresses(list), c.expected);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DoNotSendListTest, ADamagedBodyIsReportedAndNeverRewritten) {
  // The bodies are damaged in different ways: nothing at all, text without XML, tags that are
  // opened but not closed, and closed tags with no table between them. All must give the same
  // single message.
  const char* bodies[] = {"", "just some text", "<xml><s:Schema>", "<xml>no table</xml>"};
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    ReplaceDataMail(kDoNotSendSubject, body);
    // Messages add up over the rounds, so each round counts from its own start.
    const size_t before = Messages().size();
    clsDoNotSendList list;
    EXPECT_FALSE(list.LoadDoNotSendList());
    const auto shown = MessagesFrom(before);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, CorruptedText());
    EXPECT_EQ(shown[0].style, forms::vbInformation);
    EXPECT_EQ(shown[0].title, common::AppTitle());
    // The failed load leaves an unopened table: changing it raises, and a
    // save fails with its message.
    std::string address = "a@x.com";
    EXPECT_THROW(list.AddToRS(address), com::ComError);
    EXPECT_FALSE(list.DoNotSendListSave());
    // Even a good table is not written over the damaged body.
    clsDoNotSendList scratch;
    // InitialiseRS gives this object an open table without reading the mailbox. Its save can
    // therefore only be refused because of the damaged body, not because of the state of the
    // table.
    scratch.InitialiseRS();
    scratch.AddToRS(address);
    EXPECT_FALSE(scratch.DoNotSendListSave());
    EXPECT_EQ(Stored(), body);
    // The failed load and the two failed saves must not add a second data e-mail beside the
    // damaged one either.
    EXPECT_EQ(WithSubject(Settings(), kDoNotSendSubject).size(), 1u);
  }
}

TEST_F(DoNotSendListTest, TheFirstItemWithTheExactSubjectIsUsed) {
  // Placed before the first load. The load must pass over it and make its own e-mail, which is why
  // RecordCount is 0 and not 1.
  PutDataMail("corvane do not send list", BodyWithRows({"lower@x.com"}));
  clsDoNotSendList list;
  ASSERT_TRUE(list.LoadDoNotSendList());
  EXPECT_EQ(list.RecordCount(), 0) << "the item differing in case is not the data e-mail";
  ASSERT_EQ(WithSubject(Settings(), kDoNotSendSubject).size(), 1u);
  // This item comes after the empty one made by the first load. Reading it by mistake would give a
  // count of 1.
  PutDataMail(kDoNotSendSubject, BodyWithRows({"second@x.com"}));
  clsDoNotSendList again;
  ASSERT_TRUE(again.LoadDoNotSendList());
  EXPECT_EQ(again.RecordCount(), 0) << "the first one in item order wins";
}

TEST_F(DoNotSendListTest, AddressesAreStoredWithDoubledApostrophesAndFoundIgnoringCase) {
  clsDoNotSendList list;
  ASSERT_TRUE(list.LoadDoNotSendList());
  struct Case {
    std::string address;
    bool added;
    std::string written;
  };
  const Case cases[] = {
      {"o'neil@x.com", true, "o''neil@x.com"},  {"o'neil@x.com", false, "o''neil@x.com"},
      {"O'NEIL@X.COM", false, "O''NEIL@X.COM"}, {"bob@x.com", true, "bob@x.com"},
      {"Bob@X.com", false, "Bob@X.com"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // AddToRS changes the string it is given, and the cases are const, so it works on a copy.
    std::string address = c.address;
    EXPECT_EQ(list.AddToRS(address), c.added);
    EXPECT_EQ(address, c.written);
  }
  ASSERT_TRUE(list.DoNotSendListSave());
  // In the body each apostrophe is written as an entity, so the doubled one appears as two
  // entities in a row. The reload below turns them back into two apostrophes and does not fold
  // them into one.
  EXPECT_NE(Stored().find("strEMail='o&#x27;&#x27;neil@x.com'"), std::string::npos) << Stored();
  clsDoNotSendList reloaded;
  ASSERT_TRUE(reloaded.LoadDoNotSendList());
  EXPECT_EQ(Addresses(reloaded), (std::vector<std::string>{"bob@x.com", "o''neil@x.com"}));
}

TEST_F(DoNotSendListTest, NoSettingsFolderShowsTheFolderMessage) {
  Faults().FailNth("Folders.Add", 1, true);
  clsDoNotSendList list;
  EXPECT_FALSE(list.LoadDoNotSendList());
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{savedata::FolderNotFoundText(kFolderPath)});
  EXPECT_EQ(Messages()[0].style, forms::vbCritical);
  EXPECT_EQ(Messages()[0].title, common::AppTitle());
  // Gives the object an open table, so that the save gets past the unopened-table failure and
  // meets the missing folder instead.
  list.InitialiseRS();
  EXPECT_FALSE(list.DoNotSendListSave());
  // Skips the message of the load. The save shows two of its own: first the folder message again,
  // then the one naming DoNotSendListSave.
  const auto shown = MessagesFrom(1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, savedata::FolderNotFoundText(kFolderPath));
  EXPECT_EQ(shown[1].text, "Unable to find mail item that is used to save e-mail addresses");
  EXPECT_EQ(shown[1].title, "Error: DoNotSendListSave - " + common::AppTitle());
  EXPECT_EQ(shown[1].style, forms::vbCritical);
}

TEST_F(DoNotSendListTest, AFailedMoveLeavesNoStrayDataEmail) {
  Faults().FailNth("Item.Move", 1, false);
  clsDoNotSendList list;
  EXPECT_FALSE(list.LoadDoNotSendList());
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{savedata::FolderNotFoundText(kFolderPath)});
  // The item whose move failed must be gone from Drafts, and the next line checks that it did not
  // reach the settings folder.
  EXPECT_EQ(Drafts()->Items()->Count(), 0);
  EXPECT_TRUE(WithSubject(Settings(), kDoNotSendSubject).empty());
  // The next use makes it where it belongs.
  clsDoNotSendList again;
  EXPECT_TRUE(again.LoadDoNotSendList());
  EXPECT_EQ(Stored(), DoNotSendInitialBody());
}

TEST_F(DoNotSendListTest, WithGoogleAppsSyncTheNewDataEmailIsMovedUnsaved) {
  common::Globals().gblnGoogleApp = true;
  // Saving an item is set to fail, so the load can succeed without a message only if this path
  // does not depend on that save.
  Faults().FailNth("Item.Save", 1, true);
  clsDoNotSendList list;
  EXPECT_TRUE(list.LoadDoNotSendList());
  EXPECT_EQ(Stored(), DoNotSendInitialBody());
  EXPECT_TRUE(Messages().empty());
}

// A recipient recordset of the wizard: an e-mail column named by a file's
// header and the flag column, every row unflagged.
ado::RecordsetPtr Recipients(const std::string& column, const std::vector<std::string>& emails) {
  auto rs = ado::Recordset::Create();
  rs->Fields().Append("strName", ado::DataType::adVarChar, 255);
  rs->Fields().Append(column, ado::DataType::adVarChar, 255);
  // The flag is text, "True" or "False", not a Boolean; Flagged compares with the same text.
  rs->Fields().Append(kDoNotSendFlagColumn, ado::DataType::adVarChar, 10);
  rs->Open();
  int n = 0;
  for (const auto& e : emails) {
    rs->AddNew(std::vector<std::string>{"strName", column, kDoNotSendFlagColumn},
               std::vector<com::Variant>{com::Variant("r" + std::to_string(++n)), com::Variant(e),
                                         com::Variant("False")});
  }
  return rs;
}

std::vector<std::string> Flagged(ado::Recordset& rs, const std::string& column) {
  std::vector<std::string> out;
  // Walks the rows in the recordset's current order, so the result shows the sort as well as the
  // flags.
  for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
    if (rs.Fields(kDoNotSendFlagColumn).Value() == com::Variant("True"))
      out.push_back(runtime::CStr(rs.Fields(column).Value()));
  return out;
}

TEST_F(DoNotSendListTest, MarkingFlagsListedRecipientsWhateverTheColumnName) {
  // The last name would read as two columns if its brackets were taken as delimiters: the sort
  // text becomes "[a], [b] ASC". Marking must still treat it as one column.
  const char* columns[] = {"EMail1Address", "E-mail Address", "a], [b"};
  for (const char* column : columns) {
    SCOPED_TRACE(column);
    clsDoNotSendList list;
    list.InitialiseRS();
    for (std::string a : {"o'neil@x.com", "Carol@X.com"})
      list.AddToRS(a);
    auto rs = Recipients(column, {"zed@x.com", "o'neil@x.com", "carol@x.com", "bob@x.com",
                                  "CAROL@x.com", "o''neil@x.com"});
    // A recipient without an address (Null) is never marked.
    rs->AddNew(com::Variant("strName"), com::Variant("no address"));
    com::Variant main(rs);
    std::string name = column;
    list.SetDoNotSendToIn_RS(main, name);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Flagged(*rs, column),
              (std::vector<std::string>{"carol@x.com", "CAROL@x.com", "o'neil@x.com"}));
    // The sort set while marking stays on the recipient recordset. It also explains the order
    // above: the two carols come before o'neil, although o'neil was added first.
    EXPECT_EQ(rs->Sort(), "[" + std::string(column) + "] ASC");
  }
}

TEST_F(DoNotSendListTest, MarkingAnEmptyOrMissingRecordsetDoesNothing) {
  clsDoNotSendList list;
  list.InitialiseRS();
  std::string a = "a@x.com";
  list.AddToRS(a);
  std::string column = "EMail1Address";
  com::Variant nothing(nullptr);
  list.SetDoNotSendToIn_RS(nothing, column);
  auto empty = Recipients(column, {});
  com::Variant main(empty);
  list.SetDoNotSendToIn_RS(main, column);
  // An unset sort shows that the call left an empty recordset alone; the marking of a filled one
  // leaves a sort behind.
  EXPECT_EQ(empty->Sort(), "");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DoNotSendListTest, RemovingARowNeedsAPositionInsideTheTable) {
  clsDoNotSendList list;
  list.InitialiseRS();
  for (std::string a : {"a@x.com", "b@x.com", "c@x.com"})
    list.AddToRS(a);
  // With three rows the valid positions are 1 to 3, so these lie just below, just above and on the
  // negative side. A refusal is only a false result: no message appears and no row goes.
  for (int16_t position : {0, 4, -1}) {
    SCOPED_TRACE(position);
    EXPECT_FALSE(list.EmailRemoveFromRS(position));
    EXPECT_EQ(list.RecordCount(), 3);
  }
  int16_t second = 2;
  EXPECT_TRUE(list.EmailRemoveFromRS(second));
  EXPECT_EQ(Addresses(list), (std::vector<std::string>{"a@x.com", "c@x.com"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DoNotSendListTest, TablesCompareAddressForAddressCountingCase) {
  // The addresses are taken by value because AddToRS may rewrite each string it gets.
  auto table = [](std::vector<std::string> addresses) {
    auto list = std::make_shared<clsDoNotSendList>();
    list->InitialiseRS();
    for (auto& a : addresses)
      list->AddToRS(a);
    return list;
  };
  struct Case {
    const char* what;
    std::vector<std::string> mine, theirs;
    bool same;
  };
  const Case cases[] = {
      {"both empty", {}, {}, true},
      {"the same in another order", {"a@x.com", "b@x.com"}, {"b@x.com", "a@x.com"}, true},
      {"another letter case", {"a@x.com"}, {"A@x.com"}, false},
      {"another count", {"a@x.com"}, {"a@x.com", "b@x.com"}, false},
      {"one address differs", {"a@x.com", "b@x.com"}, {"a@x.com", "c@x.com"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto mine = table(c.mine);
    auto theirs = table(c.theirs);
    com::Variant kept;
    theirs->GetRS_DoNotSendList(kept);
    EXPECT_EQ(kept.AsObject(), theirs->mRSNew.AsObject()) << "the table itself, not a copy";
    EXPECT_EQ(mine->IsSame_DoNotSendList(kept), c.same);
  }
}

TEST_F(DoNotSendListTest, DuplicatesRemoveKeepsOneOfEachExactAddress) {
  clsDoNotSendList list;
  list.InitialiseRS();
  auto rs = std::dynamic_pointer_cast<ado::Recordset>(list.mRSNew.AsObject());
  // Rows added directly: AddToRS would refuse the repeats.
  for (const char* a : {"b@x.com", "a@x.com", "", "a@x.com", "A@x.com", "b@x.com"})
    rs->AddNew(com::Variant("strEMail"), com::Variant(a));
  list.DuplicatesRemove();
  EXPECT_EQ(Addresses(list), (std::vector<std::string>{"a@x.com", "A@x.com", "b@x.com"}));
}

TEST_F(DoNotSendListTest, MembersAreCalledByNameWithByReferenceArguments) {
  auto list = std::make_shared<clsDoNotSendList>();
  com::CallByName(list, "InitialiseRS", com::CallKind::Method);
  com::Variant address("d'arcy@x.com");
  // The Variant is passed by reference, so the doubled apostrophe comes back to the caller through
  // a call by name just as it does through a direct call.
  EXPECT_EQ(com::CallByName(list, "AddToRS", com::CallKind::Method, address), com::Variant(true));
  EXPECT_EQ(address, com::Variant("d''arcy@x.com"));
  EXPECT_EQ(com::CallByName(list, "RecordCount", com::CallKind::Method), com::Variant(int16_t{1}));
  com::CallByName(list, "AbsolutePosition", com::CallKind::Method, com::Variant(int16_t{1}));
  EXPECT_EQ(com::CallByName(list, "strDNSLEMail", com::CallKind::PropertyGet),
            com::Variant("d''arcy@x.com"));
  EXPECT_TRUE(com::CallByName(list, "mRSNew", com::CallKind::PropertyGet).IsObject());
  EXPECT_EQ(com::CallByName(list, "DoNotSendListSave", com::CallKind::Method), com::Variant(true));
  EXPECT_NE(Stored().find("d&#x27;&#x27;arcy@x.com"), std::string::npos) << Stored();
}

}  // namespace
}  // namespace corvane::donotsend
