// The wizard form as the merge start uses it: the page it opens on, the
// frame swap that puts a page on show, and what its unload resets.
#include "wizard/frm_wizard.h"

#include <gtest/gtest.h>

#include "common/app_globals.h"
#include "platform/forms/form.h"
#include "wizard/wizard_test_support.h"

namespace corvane::wizard {
namespace {

// Checks the wizard form's state from outside: which page frame is in view, which navigation
// buttons are enabled, and which globals and controls change when it loads and unloads. The start
// page depends on a global flag and a public variable of the form, so both are set before Load. A
// page counts as on show when its frame's Left is 0, and PagesOnShow collects all such pages so
// that a second frame left in view is caught too.
class FrmWizardTest : public testing::WizardTest {
 protected:
  // The pages whose frames stand at the left edge.
  std::vector<int32_t> PagesOnShow(frmWizard& w) {
    std::vector<int32_t> out;
    // Only the position is looked at; whether a frame is enabled is checked separately.
    for (int32_t page = 0; page < kPageCount; ++page)
      if (w.fraStep(page).Left() == 0)
        out.push_back(page);
    return out;
  }
};

TEST_F(FrmWizardTest, TheLoadOpensOnTheEmailPageUnlessStartedOnAnOpenEmail) {
  struct Case {
    bool explorer;
    bool mailInspOpen;
    int16_t page;
    bool back;
  };
  // Only the last row, an open email and no start from the explorer, skips the email page. Back is
  // off even there, since the source page is then where the wizard begins.
  const Case cases[] = {
      {true, false, kPageChooseEmail, false},
      {false, false, kPageChooseEmail, false},
      {true, true, kPageChooseEmail, false},
      {false, true, kPageChooseSource, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.explorer << c.mailInspOpen);
    auto w = forms::New<frmWizard>();
    common::Globals().gblnWizardInitiatedAtExplorer = c.explorer;
    w->blnMailInspOpen = c.mailInspOpen;
    // Checked before Load, because merely touching the form must not load it ahead of the flags.
    EXPECT_FALSE(w->IsLoaded()) << "a public variable does not load the form";
    w->Load();
    EXPECT_EQ(w->CurrentStep(), c.page);
    EXPECT_EQ(PagesOnShow(*w), std::vector<int32_t>{c.page});
    EXPECT_EQ(w->cmdNav(kNavBack).Enabled(), c.back);
    EXPECT_TRUE(w->cmdNav(kNavNext).Enabled());
    EXPECT_FALSE(w->cmdNav(kNavFinish).Enabled());
    EXPECT_EQ(w->Caption(), "Corvane");
    w->Unload();
  }
}

TEST_F(FrmWizardTest, TheFrameSwapPutsExactlyOnePageOnShow) {
  auto w = forms::New<frmWizard>();
  w->blnMailInspOpen = true;
  w->Load();
  // Read from the form, not assumed, since the first swap must disable whichever page the load
  // opened.
  int16_t previous = w->CurrentStep();
  // Page 7 comes twice to show that a frame disabled on leaving is enabled again on return. No
  // page may follow itself, or previous and page would be the same frame and the two Enabled
  // checks would contradict each other.
  for (int16_t page : {int16_t{7}, int16_t{9}, int16_t{7}, int16_t{0}}) {
    SCOPED_TRACE(page);
    // A copy is passed, so page keeps its value for the checks whatever the call does with its
    // argument.
    int16_t step = page;
    w->setStep_WordEditor(step);
    EXPECT_EQ(w->CurrentStep(), page);
    EXPECT_EQ(PagesOnShow(*w), std::vector<int32_t>{page});
    EXPECT_TRUE(w->fraStep(page).Enabled());
    EXPECT_FALSE(w->fraStep(previous).Enabled()) << "the page left is disabled";
    previous = page;
    // Back is off only on page 0 and Next only on page 9; pages between have both.
    EXPECT_EQ(w->cmdNav(kNavBack).Enabled(), page != 0);
    EXPECT_EQ(w->cmdNav(kNavNext).Enabled(), page != 9);
    EXPECT_FALSE(w->cmdNav(kNavFinish).Enabled()) << "page 9 reached without the step engine";
  }
  w->Unload();
}

TEST_F(FrmWizardTest, TheUnloadRecordsThatNoWizardIsOpen) {
  auto w = forms::New<frmWizard>();
  w->Load();
  common::AppGlobals& g = common::Globals();
  // Set after Load to values that differ from the reset ones, so the checks below can tell that
  // Unload changed them.
  g.gWizardLoaded = true;
  g.gWizardLoadedOnInsptEID = "00AB";
  g.gblnWizardInitiatedAtExplorer = true;
  w->blnMailInspOpen = true;
  // Moves the choice away from the Outlook contacts option, which must be selected again once the
  // controls are reset.
  w->optGALAddrBk.SetValue(true);
  // A false result would mean that the form refused to unload, and the checks after it would say
  // nothing.
  ASSERT_TRUE(w->Unload());
  EXPECT_FALSE(g.gWizardLoaded);
  EXPECT_EQ(g.gWizardLoadedOnInsptEID, "");
  EXPECT_FALSE(g.gblnWizardInitiatedAtExplorer);
  EXPECT_TRUE(w->blnMailInspOpen) << "the form's own variables survive the unload";
  EXPECT_TRUE(w->optOutlookContacts.Value()) << "the controls go back to the design";
  EXPECT_EQ(w->m_Rs_Recordcount(), 0) << "no recipient list yet";
}

TEST_F(FrmWizardTest, TheSourceOptionsAndThePreviewOptionsAreSeparateGroups) {
  auto w = forms::New<frmWizard>();
  w->optCSV.SetValue(true);
  // Selecting an option clears the others of its own group, so optCSV staying selected shows that
  // this one belongs to another group.
  w->optGotoEmailEdit.SetValue(true);
  EXPECT_TRUE(w->optCSV.Value());
  EXPECT_FALSE(w->optOutlookContacts.Value());
  EXPECT_FALSE(w->optContinueSendEmail.Value());
  w->optContinueSendEmail.SetValue(true);
  EXPECT_TRUE(w->optCSV.Value()) << "selecting on the preview page leaves the source alone";
  w->Unload();
}

// The Outlook contact field names are there with the instance, without a
// load: 61 names, the three address fields among the common ones and again
// at the head of their groups.
TEST_F(FrmWizardTest, TheOutlookFieldNamesAreReadWithoutLoadingTheForm) {
  // The default instance is used without Load, and IsLoaded is checked after the reads to show
  // that none of them loaded it.
  frmWizard& w = forms::Default<frmWizard>();
  EXPECT_EQ(w.varOutlookFieldNames_GetLBound(), 0);
  EXPECT_EQ(w.varOutlookFieldNames_GetCount(), 60) << "the upper bound, not the number";
  // The address fields appear twice: BusinessAddress at 9 and 16, MailingAddress at 10 and 45,
  // HomeAddress at 11 and 36.
  const std::pair<int32_t, const char*> entries[] = {
      {0, "LastName"},        {1, "FirstName"},    {9, "BusinessAddress"},  {10, "MailingAddress"},
      {11, "HomeAddress"},    {12, "Anniversary"}, {16, "BusinessAddress"}, {36, "HomeAddress"},
      {45, "MailingAddress"}, {60, "WebPage"}};
  for (auto [index, name] : entries) {
    int32_t i = index;
    EXPECT_EQ(w.varOutlookFieldNames_GetItem(i), name) << index;
  }
  EXPECT_FALSE(w.IsLoaded());
  // The first index past the upper bound of 60; it must raise an error, not give an empty name.
  int32_t outside = 61;
  EXPECT_THROW(w.varOutlookFieldNames_GetItem(outside), com::ComError);
}

}  // namespace
}  // namespace corvane::wizard
