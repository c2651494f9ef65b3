// The large preview of page 7 with the Outlook Address Book as source: a
// picked distribution list shows the list's notice in the large window and,
// afterwards, on the wizard's page, with the buttons set from the position.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../merge/gal_addr_bk_test_support.h"
#include "common/preview_page_files.h"
#include "platform/forms/apartment_forms.h"
#include "platform/outlook/mail_item.h"
#include "preview/frm_email_preview.h"

namespace corvane::wizard {
namespace {

class LargePreviewDLTest : public merge::testing::GalAddrBkTest {};

TEST_F(LargePreviewDLTest, APickedListShowsItsNoticeInBothPreviews) {
  auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
  mail->SetSubject("Hi [FirstName]");
  mail->SetHTMLBody("<p>Dear [FirstName]</p>");
  mail->Save();
  ChooseTemplate(mail);
  frmWizard& w = W();
  Pick({"Fay Moss", "Merge Inner", "Bert Ames"});
  int16_t page = kPagePreview;
  int16_t next = kDirectionNext;
  w.SetStep(page, next);
  struct Row {
    const char* label;
    int32_t shown;  // the pick on show (wbEmailPreview's Tag)
    bool list;
    int16_t buttons;
  };
  const Row rows[] = {
      {"a person, the first of three", 1, false, 0},
      {"the list, the second of three", 2, true, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    if (r.shown == 2)
      w.cmdPreviewNavigate_Click(1);
    ASSERT_EQ(w.wbEmailPreview.Tag(), std::to_string(r.shown));
    std::string path;
    int16_t buttons = -1;
    std::string count;
    Ui().OnForm<preview::frmEmailPreview>([&](preview::frmEmailPreview& f) {
      path = f.strCurrentHtmFilePath;
      buttons = f.intDisableNavButton;
      count = f.txtMaxCount.Text();
      f.cmdClose.Click();
    });
    w.lblLargeEmailPreview_Click();
    bool blankEmail = false;
    const std::string notice = common::Create_GALAddrBk_DL_Preview(blankEmail);
    // The window shows the list's notice for the marker it was handed.
    if (r.list) {
      EXPECT_EQ(path, notice);
      EXPECT_EQ(w.wbEmailPreview.LocationURL(), notice);
    } else {
      EXPECT_EQ(std::filesystem::path(path).filename(), "EmailPreview.html");
    }
    EXPECT_EQ(buttons, r.buttons);
    EXPECT_EQ(count, "3");
    EXPECT_EQ(w.cmdPreviewNavigate(0).Enabled(), r.shown != 1);
    EXPECT_TRUE(w.cmdPreviewNavigate(1).Enabled());
  }
}

}  // namespace
}  // namespace corvane::wizard
