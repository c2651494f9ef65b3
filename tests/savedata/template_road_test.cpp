// The wizard's template road: with no entry id handed in, the preview
// template and the recipient's page are made from the template that the
// wizard's clsTemplates holds at the position chosen on page 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/mailbox_folders.h"
#include "platform/outlook/mail_item.h"
#include "preview/preview_test_support.h"
#include "savedata/cls_templates.h"
#include "wizard/frm_wizard.h"

namespace corvane::savedata {
namespace {

// Checks that the wizard finds the chosen template through its list object when it has no entry id
// to go by. The test files two templates, fills the wizard's list by hand and clears its ids, then
// runs the two steps in order: CopyTemplateEnterField prepares the preview template and
// SetItemToDisplay writes the recipient's page. Both get the same entryID variable, empty at the
// start of each case.
class TemplateRoadTest : public preview::testing::PreviewTest {
 protected:
  void PutTemplate(const std::string& subject, const std::string& html) {
    auto mail = outlook::As<outlook::MailItem>(app_->CreateItem(outlook::OlItemType::olMailItem));
    mail->SetSubject(subject);
    mail->SetHTMLBody(html);
    mail->Save();
    mail->Move(common::GetTemplatesFolder());
  }
};

TEST_F(TemplateRoadTest, WithoutAnEntryIdThePreviewTakesTheListsTemplateAtTheChosenPosition) {
  // Filed in the reverse of the list's order, so that taking the folder's first item for choice 1
  // would show Zeta instead of Alpha.
  PutTemplate("Zeta for [FirstName]", "<p>Zeta offer for [FirstName].</p>");
  PutTemplate("Alpha for [FirstName]", "<p>Alpha offer for [FirstName].</p>");
  LoadRecipients();
  wizard::frmWizard& w = W();
  common::Globals().gblnWizardInitiatedAtExplorer = true;
  w.blnMailInspOpen = false;
  w.oclsTemplates = std::make_shared<clsTemplates>();
  w.lstTemplates.Clear();
  // The blank entry takes index 0, so list index 1 is the first template by subject and index 2
  // the second.
  w.lstTemplates.AddItem("<Start with BLANK email>");
  w.lstTemplates.AddItem("Alpha for [FirstName]");
  w.lstTemplates.AddItem("Zeta for [FirstName]");
  // No entry ids by list index: the list object answers.
  w.TemplateEntryIDs.clear();

  const std::string firstName = ValueAt(1, "FirstName");
  struct Case {
    int32_t choice;
    std::string shown;
    const char* notShown;
  };
  for (const Case& c : {Case{2, "Zeta offer for " + firstName + ".", "Alpha offer"},
                        Case{1, "Alpha offer for " + firstName + ".", "Zeta offer"}}) {
    SCOPED_TRACE(c.shown);
    w.lstTemplates.SetListIndex(c.choice);
    bool addressBook = false;
    std::string entryID;
    bool copy = true;
    ASSERT_FALSE(w.CopyTemplateEnterField(addressBook, entryID, copy).empty()) << Ui().Report();
    int32_t first = 1;
    bool fieldNames = true;
    bool blank = false;
    EXPECT_EQ(w.SetItemToDisplay(first, fieldNames, entryID, blank), PageFile().string());
    const std::string page = Page();
    EXPECT_NE(page.find(c.shown), std::string::npos) << page;
    EXPECT_EQ(page.find(c.notShown), std::string::npos);
    EXPECT_EQ(page.find("[FirstName]"), std::string::npos) << "merged for the first recipient";
  }
  // Two were filed and two must remain: neither run may leave its working copy in the Templates
  // folder or use up a template.
  EXPECT_EQ(common::GetTemplatesFolder()->Items()->Count(), 2) << "the templates stay as they are";
}

}  // namespace
}  // namespace corvane::savedata
