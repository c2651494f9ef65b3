// The template marker (the AddEditTemplate user property) and Save
// Template, which files the e-mail of the active compose window into the
// Templates folder without its marker.
#include <gtest/gtest.h>

#include <string>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/outlook/user_property.h"
#include "savedata/data_email_test_support.h"
#include "savedata/template_properties.h"
#include "savedata/template_save.h"
#include "sim/faults.h"

namespace corvane::savedata {
namespace {

class TemplateMarkerTest : public testing::DataEmailTest {
 protected:
  bool HasMarkerProperty(const outlook::MailItemPtr& mail) {
    return mail->UserProperties()->Find(kTemplateMarkerProperty) != nullptr;
  }
  int32_t TemplatesCount() { return common::GetTemplatesFolder()->Items()->Count(); }
};

// The marker as the manager writes it (saved at once); its tags are found
// in any case, the text between them must match exactly.
TEST_F(TemplateMarkerTest, TheWrittenMarkerIsSavedAndItsTagsAreFoundInAnyCase) {
  struct Case {
    const char* label;
    const char* value;
    bool marked;
  };
  const Case cases[] = {
      {"the marker value", kTemplateMarkerValue, true},
      {"tags in capitals", "<CRV_TEMP>showSaveTemplatebutton</CRV_TEMP>", true},
      {"middle text in other case", "<crv_temp>ShowSaveTemplateButton</crv_temp>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto mail = SavedMail(c.label);
    const uint64_t saves = Faults().Calls("Item.Save");
    AddTemplateUserProperties(mail, c.value);
    EXPECT_EQ(Faults().Calls("Item.Save"), saves + 1) << "the marked e-mail is saved";
    EXPECT_EQ(GetTemplateItemProperty(mail), c.value);
    EXPECT_EQ(common::IsTemplateEditItem(mail), c.marked);
  }
  EXPECT_FALSE(common::IsTemplateEditItem(SavedMail("no property")));
  EXPECT_EQ(GetTemplateItemProperty(SavedMail("none either")), "");
}

TEST_F(TemplateMarkerTest, RemovingTheMarkerSavesOnlyAnItemThatHadIt) {
  auto unmarked = SavedMail("plain");
  uint64_t saves = Faults().Calls("Item.Save");
  DeleteTemplateUserProperties(unmarked);
  EXPECT_EQ(Faults().Calls("Item.Save"), saves) << "an unmarked item is not saved";

  auto marked = SavedMail("marked");
  AddTemplateUserProperties(marked, kTemplateMarkerValue);
  saves = Faults().Calls("Item.Save");
  DeleteTemplateUserProperties(marked);
  EXPECT_EQ(Faults().Calls("Item.Save"), saves + 1);
  EXPECT_FALSE(HasMarkerProperty(marked));
  EXPECT_FALSE(common::IsTemplateEditItem(marked));
}

TEST_F(TemplateMarkerTest, AnItemThatCannotTakeTheMarkerStaysUnmarkedWithoutAMessage) {
  auto mail = SavedMail("refuses");
  Faults().FailNth("Item.Save", 1);
  AddTemplateUserProperties(mail, kTemplateMarkerValue);
  EXPECT_TRUE(Messages().empty());
  AddTemplateUserProperties(nullptr, kTemplateMarkerValue);
  EXPECT_TRUE(Messages().empty());
}

// Save Template on the e-mail in front: with a subject it is filed into the
// Templates folder without its marker; without one nothing is filed; a
// filing that fails is told.
TEST_F(TemplateMarkerTest, SaveTemplateFilesTheEmailInFrontWithoutItsMarker) {
  struct Case {
    const char* label;
    const char* subject;
    bool moveFails;
    int32_t filed;
    const char* told;  // the last message's start, "" for none
  };
  const Case cases[] = {
      {"a subject", "Spring offer", false, 1, ""},
      {"an empty subject", "  ", false, 0, "You must enter a subject for the Corvane Template."},
      {"the filing fails", "Autumn offer", true, 0, "Your template could not be saved."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartText(common::testing::PersonalProfile());
    auto mail = SavedMail(c.subject);
    AddTemplateUserProperties(mail, kTemplateMarkerValue);
    mail->Display();
    const size_t before = Messages().size();
    if (c.moveFails)
      Faults().FailNth("Item.Move", 1);
    TemplateSave();
    EXPECT_EQ(TemplatesCount(), c.filed);
    const auto shown = MessagesFrom(before);
    if (std::string(c.told).empty()) {
      EXPECT_TRUE(shown.empty());
      auto filed = outlook::As<outlook::MailItem>(common::GetTemplatesFolder()->Items()->Item(1));
      EXPECT_EQ(filed->Subject(), c.subject);
      EXPECT_FALSE(HasMarkerProperty(filed)) << "the marker goes with the filing";
    } else {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back().text.rfind(c.told, 0), 0u) << shown.back().text;
      EXPECT_EQ(shown.back().style, forms::vbInformation);
    }
  }
  EXPECT_EQ(Messages().back().title, "Template not saved - " + common::AppTitle());
}

// Without a Templates folder (none can be made) there is nowhere to file
// the e-mail: Save Template ends without a message, the e-mail saved where
// it was.
TEST_F(TemplateMarkerTest, SaveTemplateWithoutATemplatesFolderEndsSilently) {
  auto mail = SavedMail("Nowhere to go");
  mail->Display();
  Faults().FailNth("Folders.Add", 1, true);
  TemplateSave();
  EXPECT_TRUE(Messages().empty()) << Messages().front().text;
  EXPECT_FALSE(HasSubFolder(Root(), "Pellmoor Settings"));
  EXPECT_TRUE(ItemIn(Drafts(), "Nowhere to go"));
}

}  // namespace
}  // namespace corvane::savedata
