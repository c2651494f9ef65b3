// "Goto Email to Edit" on the stand-in Outlook: the three starts of the
// hand-over (a new e-mail, a template's copy, the open e-mail), its
// failures, which bring the wizard back, and its two callers (Next from
// page 7 and the exit dialog of Cancel).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "common/placeholder_recipient.h"
#include "common/registry_access.h"
#include "filesources/connect_bridge_support.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/application.h"
#include "platform/outlook/windows.h"
#include "preview/frm_exit_wizard.h"
#include "sim/faults.h"
#include "wizard/navigation_test_support.h"

namespace corvane::wizard {
namespace {

// Extends the navigation fixture with the steps these tests share: choosing on page 0, reading the
// e-mail in the active compose window, and going from page 7 into the hand-over.
class WizardEmailEditTest : public testing::NavigationTest {
 protected:
  // The wizard from a main window on page 0, with `row` chosen.
  frmWizard& OnPageZero(int32_t row) {
    // Opened as from a main window; the tests that start on an open e-mail call Open(false, true)
    // instead. The page is entered before the row is chosen.
    frmWizard& w = Open(true, false);
    int16_t page = kPageChooseEmail;
    int16_t next = kDirectionNext;
    w.SetStep(page, next);
    w.lstTemplates.SetListIndex(row);
    return w;
  }
  // Gives null when no compose window is open, so callers have to assert before they use the
  // result.
  outlook::OutlookItemPtr ActiveItem() {
    auto inspector = app_->ActiveInspector();
    return inspector ? inspector->CurrentItem() : nullptr;
  }
  // EmailOpenForEdit as the page-7 Next reaches it, the wizard shown
  // modally; `again` is the person at a second showing.
  void GotoEmailToEditByNext(frmWizard& w, std::function<void(frmWizard&)> again = nullptr) {
    // The option is set and the callbacks are queued before the modal Show, which blocks. The
    // first callback clicks Next; the optional second one serves the showing that follows a
    // failure. Show returns once the wizard is hidden.
    ShowPage(kPagePreview);
    w.optGotoEmailEdit.SetValue(true);
    Ui().OnForm<frmWizard>([&](frmWizard& shown) { shown.cmdNav(kNavNext).Click(); });
    if (again)
      Ui().OnForm<frmWizard>(std::move(again));
    w.Show(forms::vbModal);
  }
};

// The starts differ in what is edited: a new draft, a draft copied from a template, or the open
// e-mail itself, which adds no draft. Row 0 is the blank e-mail, so row 2 is the second of the two
// templates.
TEST_F(WizardEmailEditTest, TheThreeStartsOpenOneEmailWithThePlaceholderAndRecordIt) {
  struct Case {
    const char* label;
    bool fromMainWindow;
    int32_t row;  // page 0's choice (main window)
    int32_t draftsGained;
  };
  const Case cases[] = {
      {"main window, blank e-mail", true, 0, 1},
      {"main window, a template", true, 2, 1},
      {"an open e-mail", false, 0, 0},
  };
  TemplateMail("Autumn offer");
  TemplateMail("Winter offer");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Emptied for each case, so an ID recorded by the previous one cannot be taken for this one's.
    common::Globals().gWizardLoadedOnInsptEID.clear();
    outlook::MailItemPtr open;
    frmWizard* wp = nullptr;
    if (c.fromMainWindow) {
      wp = &OnPageZero(c.row);
    } else {
      open = Compose("Open offer", "<p>Dear [FirstName]</p>");
      wp = &Open(false, true);
    }
    frmWizard& w = *wp;
    // Counted after the e-mail was composed and the wizard opened, so the difference is the
    // hand-over's alone.
    const size_t drafts = MailsIn(outlook::OlDefaultFolders::olFolderDrafts).size();
    GotoEmailToEditByNext(w);

    EXPECT_TRUE(w.IsLoaded());
    EXPECT_FALSE(w.IsShown()) << "hidden while the e-mail is edited";
    EXPECT_EQ(w.CurrentStep(), kPagePreview) << "the wizard waits on page 7";
    EXPECT_TRUE(common::Globals().gWizardLoaded);
    EXPECT_TRUE(w.blnMailInspOpen);
    EXPECT_EQ(MailsIn(outlook::OlDefaultFolders::olFolderDrafts).size(), drafts + c.draftsGained);
    outlook::OutlookItemPtr edited = ActiveItem();
    ASSERT_NE(edited, nullptr) << Ui().Report();
    EXPECT_EQ(common::Globals().gWizardLoadedOnInsptEID, edited->EntryID());
    EXPECT_TRUE(common::IsPlaceholderOnlyRecipient(edited));
    if (open) {
      EXPECT_EQ(edited->EntryID(), open->EntryID());
    }
    // Subject, entry ID and folder count together prove that a copy of the chosen template is
    // edited while the original stays where it was.
    if (c.row == 2) {
      EXPECT_EQ(edited->Subject(), "Winter offer");
      // The template keeps its recipient and text in the Templates folder.
      auto kept =
          outlook::As<outlook::MailItem>(ItemIn(common::GetTemplatesFolder(), "Winter offer"));
      ASSERT_NE(kept, nullptr);
      EXPECT_EQ(kept->To(), "kept@example.org");
      EXPECT_NE(kept->EntryID(), edited->EntryID());
      EXPECT_EQ(common::GetTemplatesFolder()->Items()->Count(), 2);
    }
    EXPECT_TRUE(Ui().Failures().empty()) << Ui().Report();
    w.Unload();
    // Closed without saving, as a window left open could be returned by ActiveItem in the next
    // case.
    if (auto inspector = app_->ActiveInspector())
      inspector->Close(outlook::OlInspectorClose::olDiscard);
  }
}

// State goes into the globals only when both conditions hold: a version before 2007 and a start
// from the main window. The other two rows each break one of them.
TEST_F(WizardEmailEditTest, BeforeOutlook2007AWizardFromTheMainWindowHandsItsStateOver) {
  struct Case {
    const char* label;
    const char* version;
    bool fromMainWindow;
    bool handedOver;
  };
  const Case cases[] = {
      {"Outlook 2003, main window", "11.0.0.8169", true, true},
      {"Outlook 2003, an open e-mail", "11.0.0.8169", false, false},
      {"Outlook 2016, main window", "16.0.0.4266", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string profile = testing::kNavigationProfile;
    // The version in the profile is 11 characters long, hence the length of the replaced part. For
    // the 2016 row the text stays the same.
    profile.replace(profile.find("16.0.0.4266"), 11, c.version);
    StartText(profile);
    common::SaveSettingValue("FolderPath", savedata::testing::kFolderPath);
    common::testing::WizardStartSettled();
    common::SaveSettingValue("Disabled Tips", "2;3;");
    filesources::testing::ConnectRegistration connect;
    connect.Register();
    if (!c.fromMainWindow)
      Compose("Open offer", "<p>Dear [FirstName]</p>");
    frmWizard& w = c.fromMainWindow ? OnPageZero(0) : Open(false, true);
    w.CcFieldText = "Email1Address";
    w.AttachmentFields = {"2", "4"};
    common::AppGlobals& g = common::Globals();
    // Marker values: an empty global would not show whether the hand-over wrote nothing or wrote
    // an empty text.
    g.gstrCC_4Word = "untouched";
    g.gstrAttach_4Word = "untouched";
    GotoEmailToEditByNext(w);
    EXPECT_EQ(g.gstrCC_4Word, c.handedOver ? "Email1Address" : "untouched");
    EXPECT_EQ(g.gstrAttach_4Word, c.handedOver ? "2,4" : "untouched");
    EXPECT_TRUE(Ui().Failures().empty()) << Ui().Report();
    w.Unload();
    if (auto inspector = app_->ActiveInspector())
      inspector->Close(outlook::OlInspectorClose::olDiscard);
    // The next case starts another Outlook version, so no default form may survive from this one.
    forms::ReleaseAllDefaults();
  }
}

// Three ways to fail, at the template, at the copy and at the compose window, must end alike: one
// error message, the wizard shown again on page 7, and neither a draft nor a stray copy left
// behind.
TEST_F(WizardEmailEditTest, AFailureIsToldAndBringsTheWizardBackOnItsPage) {
  struct Case {
    const char* label;
    bool fromMainWindow;
    const char* fault;  // a stand-in knob, or "" for none
    bool deleteTemplate;
    bool emailLeftOpen;  // the merge still belongs to an open e-mail
  };
  const Case cases[] = {
      {"the template deleted after page 0", true, "", true, false},
      {"the copy cannot be moved to Drafts", true, "Item.Move", false, false},
      {"no compose window for the open e-mail", false, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    common::Globals().gWizardLoadedOnInsptEID.clear();
    outlook::MailItemPtr chosen = TemplateMail(std::string("Offer for ") + c.label);
    frmWizard& w = c.fromMainWindow ? OnPageZero(1) : Open(false, true);
    // Taken before the deletion, which is why the later check subtracts 1 in that case.
    const int32_t templates = common::GetTemplatesFolder()->Items()->Count();
    if (c.deleteTemplate) {
      const std::string subject = chosen->Subject();
      // Deleted after page 0 has listed it, so the wizard still holds a choice whose item is gone.
      // It is removed from Deleted Items as well, leaving no copy there to be found.
      chosen->Delete();
      Default(outlook::OlDefaultFolders::olFolderDeletedItems, subject)->Delete();
    }
    if (*c.fault)
      Faults().FailNth(c.fault, 1);
    const size_t drafts = MailsIn(outlook::OlDefaultFolders::olFolderDrafts).size();
    const size_t messages = MessageCount();
    // Brought back, the wizard is shown again; the person leaves it then.
    size_t shownAgain = 0;
    // Hiding the form here ends the second showing. The counter proves that it came back once and
    // not repeatedly.
    GotoEmailToEditByNext(w, [&](frmWizard& again) {
      ++shownAgain;
      EXPECT_EQ(again.CurrentStep(), kPagePreview);
      again.Hide();
    });

    EXPECT_EQ(shownAgain, 1u) << Ui().Report();
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.CurrentStep(), kPagePreview);
    EXPECT_FALSE(common::Globals().gWizardLoaded) << "no merge is left suspended";
    EXPECT_EQ(common::Globals().gWizardLoadedOnInsptEID, "");
    // The flag must return to its value at the start: false from the main window, true from an
    // open e-mail.
    EXPECT_EQ(w.blnMailInspOpen, !c.fromMainWindow) << "as the wizard was started";
    EXPECT_EQ(MailsIn(outlook::OlDefaultFolders::olFolderDrafts).size(), drafts);
    EXPECT_EQ(common::GetTemplatesFolder()->Items()->Count(),
              templates - (c.deleteTemplate ? 1 : 0))
        << "no stray copy is left among the templates";
    const std::vector<std::string> titles = TitlesFrom(messages);
    // Comparing the complete list of new titles also rules out a second message for the same
    // failure.
    EXPECT_EQ(titles, (std::vector<std::string>{"frmWizard.EmailOpenForEdit"}));
    EXPECT_EQ(Ui().Messages().back().style, forms::vbCritical);
    // A search with rfind limited to position 0 tests for a prefix: the text must begin with
    // "Error ".
    EXPECT_EQ(Ui().Messages().back().text.rfind("Error ", 0), 0u) << Ui().Messages().back().text;
    // Cleared so that a fault that was set up cannot reach the next case.
    Faults().ClearAll();
    w.Unload();
  }
}

// Reaches the same hand-over through the exit dialog, then checks that the wizard has forgotten it
// had been on its last page.
TEST_F(WizardEmailEditTest, CancelsGotoEmailToEditOpensTheEmailAndClearsTheLastStep) {
  outlook::MailItemPtr open = Compose("Open offer", "<p>Dear [FirstName]</p>");
  frmWizard& w = Open(false, true);
  int16_t last = kPageCreateAndSend;
  int16_t next = kDirectionNext;
  w.SetStep(last, next);
  // Finish must be enabled first, otherwise the final check would prove nothing.
  ASSERT_TRUE(w.cmdNav(kNavFinish).Enabled());
  Ui().OnForm<frmWizard>([&](frmWizard& shown) {
    // The dialog's callback is registered inside the wizard's, before Cancel is clicked, because
    // that click opens the dialog and has to find its answer waiting.
    Ui().OnForm<preview::frmExitWizard>([](preview::frmExitWizard& d) {
      d.optGotoEmailEdit.SetValue(true);
      d.cmdOk.Click();
    });
    shown.cmdNav(kNavCancel).Click();
  });
  w.Show(forms::vbModal);
  EXPECT_FALSE(w.IsShown());
  EXPECT_TRUE(common::Globals().gWizardLoaded);
  EXPECT_EQ(common::Globals().gWizardLoadedOnInsptEID, open->EntryID());
  // Checked on the e-mail composed at the start, which shows that the open item itself was
  // prepared and not a copy.
  EXPECT_TRUE(common::IsPlaceholderOnlyRecipient(open));
  // Finish is no longer offered until page 9 is entered again.
  int16_t again = kPageSendingRule;
  w.SetStep(again, next);
  EXPECT_FALSE(w.cmdNav(kNavFinish).Enabled());
}

}  // namespace
}  // namespace corvane::wizard
