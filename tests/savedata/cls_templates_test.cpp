// clsTemplates: the Templates folder read into a list sorted by subject.
#include "savedata/cls_templates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/mailbox_folders.h"
#include "platform/com/com_error.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/outlook/mail_item.h"
#include "platform/outlook/namespace.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "savedata/data_email_test_support.h"
#include "sim/faults.h"

namespace corvane::savedata {
namespace {

class TemplatesTest : public testing::DataEmailTest {
 protected:
  // A saved, unsent e-mail with that subject filed into the Templates folder;
  // its entry id there.
  std::string PutTemplate(const std::string& subject) {
    auto mail = SavedMail(subject);
    mail->Save();
    return mail->Move(common::GetTemplatesFolder())->EntryID();
  }
  // The subjects of the list, by position.
  static std::vector<std::string> Subjects(clsTemplates& list) {
    std::vector<std::string> subjects;
    for (const auto& row : Rows(list))
      subjects.push_back(row.first);
    return subjects;
  }
  outlook::FolderPtr DeletedItems() {
    return Session()->GetDefaultFolder(outlook::OlDefaultFolders::olFolderDeletedItems);
  }
  // Every row of the list as (subject, entry id), by position.
  static std::vector<std::pair<std::string, std::string>> Rows(clsTemplates& list) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int32_t i = 1; i <= list.TemplateCount(); ++i) {
      list.AbsolutePosition(i);
      rows.emplace_back(list.strTemplateSubject(), list.strTemplateEntryID());
    }
    return rows;
  }
};

TEST_F(TemplatesTest, MailTemplatesAreListedBySubjectBlankOnesAsNoSubject) {
  const std::string zeta = PutTemplate("zeta offer");
  const std::string blank = PutTemplate("   ");
  const std::string alpha = PutTemplate("Alpha letter");
  const std::string padded = PutTemplate(" beta ");
  auto post = common::GetTemplatesFolder()->Items()->Add(outlook::OlItemType::olPostItem);
  post->SetSubject("a post is no template");
  post->Save();

  clsTemplates list;
  EXPECT_EQ(list.strTemplateSubject(), "");
  EXPECT_EQ(list.strTemplateEntryID(), "");
  EXPECT_EQ(Rows(list), (std::vector<std::pair<std::string, std::string>>{{" beta ", padded},
                                                                          {"<No Subject>", blank},
                                                                          {"Alpha letter", alpha},
                                                                          {"zeta offer", zeta}}));
}

TEST_F(TemplatesTest, TheListIsReadOnceAndPositionsOutsideItRaise) {
  PutTemplate("first");
  clsTemplates list;
  PutTemplate("second");
  EXPECT_EQ(list.TemplateCount(), 1);
  EXPECT_EQ(clsTemplates().TemplateCount(), 2);
  for (int16_t bad : {0, 2, -1}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(list.AbsolutePosition(bad), com::ComError);
  }
}

TEST_F(TemplatesTest, AnEmptyFolderGivesAnEmptyListAndItsMembersAnswerByName) {
  clsTemplates empty;
  EXPECT_EQ(empty.TemplateCount(), 0);
  PutTemplate("by name");
  auto list = std::make_shared<clsTemplates>();
  EXPECT_EQ(runtime::CInt(com::CallByName(list, "TemplateCount", com::CallKind::Method)), 1);
  std::vector<com::Variant> args{com::Variant(int16_t{1})};
  com::CallByName(list, "AbsolutePosition", com::CallKind::Method, args);
  EXPECT_EQ(runtime::CStr(com::CallByName(list, "strTemplateSubject", com::CallKind::PropertyGet)),
            "by name");
}

// Only unsent e-mails are templates: a post, a note and a sent or a
// received e-mail filed among them are passed over.
TEST_F(TemplatesTest, OnlyUnsentMailItemsOfTheFolderAreListed) {
  StartText(common::testing::PersonalProfile(R"([
    {"name": "Pellmoor Settings", "type": "mail", "folders": [
      {"name": "Corvane", "folders": [{"name": "Templates", "items": [
        {"type": "post", "Subject": "A post"},
        {"type": "mail", "Subject": "Sent copy", "sent": true, "to": "Bob <bob@example.com>"},
        {"type": "mail", "Subject": "Draft template"},
        {"type": "mail", "Subject": "Received copy", "received": true,
         "sender": {"name": "Bob", "address": "bob@example.com"}, "to": "Ann <ann@example.com>"}
      ]}]}]}])"));
  auto note = common::GetTemplatesFolder()->Items()->Add(outlook::OlItemType::olNoteItem);
  note->Save();
  ASSERT_EQ(common::GetTemplatesFolder()->Items()->Count(), 5);

  clsTemplates list;
  EXPECT_EQ(Subjects(list), std::vector<std::string>{"Draft template"});
}

// The folder's order does not matter: the list is by subject. A subject
// longer than the list's field is kept cut to the field's size, so the
// template still lists under its own subject, not as "<No Subject>".
TEST_F(TemplatesTest, TheListIsBySubjectAndALongSubjectIsCutToTheFieldsSize) {
  PutTemplate("Zebra");
  PutTemplate("Apple");
  PutTemplate("Mango");
  const std::string longSubject = "Yearly report " + std::string(1200, 'y');
  PutTemplate(longSubject);

  clsTemplates list;
  EXPECT_EQ(Subjects(list), (std::vector<std::string>{"Apple", "Mango",
                                                      runtime::Left(longSubject, 1000), "Zebra"}));
  list.AbsolutePosition(1);
  EXPECT_EQ(list.strTemplateSubject(), "Apple");
}

// TemplateRemoveFromRS moves the template into Deleted Items and drops its
// row; a position past the end or a move that fails changes nothing.
TEST_F(TemplatesTest, RemovingATemplateMovesItToDeletedItemsAndLaterRowsMoveUp) {
  struct Case {
    const char* label;
    int32_t position;
    bool moveFails;
    bool removed;
    std::vector<std::string> left;
    std::vector<std::string> deleted;
  };
  const Case cases[] = {
      {"one past the last row", 4, false, false, {"A", "B", "C"}, {}},
      {"the move fails", 2, true, false, {"A", "B", "C"}, {}},
      {"the second of three", 2, false, true, {"A", "C"}, {"B"}},
      {"the last", 3, false, true, {"A", "B"}, {"C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartText(common::testing::PersonalProfile());
    PutTemplate("C");
    PutTemplate("A");
    PutTemplate("B");
    clsTemplates list;
    if (c.moveFails)
      Faults().FailNth("Item.Move", 1);
    EXPECT_EQ(list.TemplateRemoveFromRS(c.position), c.removed);
    EXPECT_EQ(Subjects(list), c.left);
    std::vector<std::string> deleted;
    for (int32_t i = 1; i <= DeletedItems()->Items()->Count(); ++i)
      deleted.push_back(DeletedItems()->Items()->Item(i)->Subject());
    EXPECT_EQ(deleted, c.deleted);
    EXPECT_EQ(common::GetTemplatesFolder()->Items()->Count(), 3 - static_cast<int32_t>(c.removed));
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(TemplatesTest, AnEmptyListRemovesNothingAndTheRemovalAnswersByName) {
  clsTemplates empty;
  EXPECT_FALSE(empty.TemplateRemoveFromRS(1));
  PutTemplate("only");
  auto list = std::make_shared<clsTemplates>();
  std::vector<com::Variant> args{com::Variant(int16_t{1})};
  EXPECT_EQ(com::CallByName(list, "TemplateRemoveFromRS", com::CallKind::Method, args),
            com::Variant(true));
  EXPECT_EQ(list->TemplateCount(), 0);
  EXPECT_EQ(DeletedItems()->Items()->Count(), 1);
}

}  // namespace
}  // namespace corvane::savedata
