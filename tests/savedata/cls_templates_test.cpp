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
#include "platform/runtime/conversions.h"
#include "savedata/data_email_test_support.h"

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
  // Every row of the list as (subject, entry id), by position.
  static std::vector<std::pair<std::string, std::string>> Rows(clsTemplates& list) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int16_t i = 1; i <= list.TemplateCount(); ++i) {
      int16_t position = i;
      list.AbsolutePosition(position);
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

}  // namespace
}  // namespace corvane::savedata
