// Page 0 and the large previews on the stand-in Outlook: the template list's
// preview (row 0 by Outlook version, a template, one deleted meanwhile),
// the template manager by a right-click, the large preview of page 0 and of
// page 7 with the button states handed over and taken back, and the
// previews' context menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/mailbox_folders.h"
#include "common/registry_access.h"
#include "platform/forms/apartment_forms.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/forms/web_browser.h"
#include "platform/runtime/pump.h"
#include "preview/frm_email_preview.h"
#include "savedata/frm_template_list.h"
#include "wizard/navigation_test_support.h"

namespace corvane::wizard {
namespace {

// Serves both as the choice made in the popup menu and as the caption expected in it.
constexpr const char* kManagerCommand = "Add/Edit Templates (Template Manager)";
// Just the opening words, enough to pick out the question to answer. The right-click test compares
// the full text.
constexpr const char* kManagerQuestion = "Do you wish to close the wizard and go to the Template";

// Builds on the navigation fixture and adds a restart on another Outlook version, a wizard
// standing on page 0, and a way to inspect the large preview window while it is open.
class WizardTemplatePageTest : public testing::NavigationTest {
 protected:
  // The profile again, on that Outlook version.
  void OnVersion(const std::string& version) {
    // A loaded wizard has to be unloaded before the default forms are released and the profile
    // changes under it. HasDefault is asked first, so Wizard() is used only when there is one.
    if (forms::HasDefault<frmWizard>() && Wizard().IsLoaded())
      Wizard().Unload();
    forms::ReleaseAllDefaults();
    std::string profile = testing::kNavigationProfile;
    const std::string was = "16.0.0.4266";
    // The profile text must contain this version. If it did not, find would return npos and
    // replace would throw.
    profile.replace(profile.find(was), was.size(), version);
    StartText(profile);
    common::SaveSettingValue("FolderPath", savedata::testing::kFolderPath);
    common::testing::WizardStartSettled();
    common::SaveSettingValue("Disabled Tips", "2;3;");
  }
  // The wizard from a main window on page 0, its list filled.
  frmWizard& OnPageZero() {
    frmWizard& w = Open(true, false);
    int16_t page = kPageChooseEmail;
    int16_t next = kDirectionNext;
    w.SetStep(page, next);
    // Lets pending events run, so that the preview of the selected row is up before a test reads
    // it.
    runtime::DoEvents();
    return w;
  }
  static std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
  }
  // An empty string means that the browser has shown nothing yet, so callers need no check of
  // their own.
  static std::string LastPage(forms::WebBrowser& browser) {
    return browser.Shown().empty() ? "" : browser.Shown().back().content;
  }
  // The large window's state as its opener left it, the window closed.
  struct LargeWindow {
    std::string path;
    bool templates = false;
    int16_t buttons = -1;
    std::string count;
    bool navigationShown = false;
  };
  // Has to be called before the click that opens the window, since the handler runs while that
  // window is open. The state is copied before act runs and therefore shows what the opener set,
  // not what act changed. The handler keeps a reference to seen, which must outlive the window.
  void ExpectLargeWindow(LargeWindow& seen,
                         std::function<void(preview::frmEmailPreview&)> act = {}) {
    Ui().OnForm<preview::frmEmailPreview>([&seen, act](preview::frmEmailPreview& f) {
      seen.path = f.strCurrentHtmFilePath;
      seen.templates = f.blnLoadTemplates;
      seen.buttons = f.intDisableNavButton;
      seen.count = f.txtMaxCount.Text();
      seen.navigationShown = f.cmdPreviewNavigate(1).Visible();
      if (act)
        act(f);
      f.cmdClose.Click();
    });
  }
};

// The blank page is an .mht file on Outlook 2007 and an .html file on 2003. The large window must
// show the very file of the small preview, with its navigation buttons hidden, as a template has
// no recipients to page through.
TEST_F(WizardTemplatePageTest, RowZeroShowsTheBlankPageOfItsVersionInBothPreviews) {
  struct Case {
    const char* label;
    const char* version;
    const char* file;
  };
  const Case cases[] = {
      {"Outlook 2007", "12.0.0.6423", "temp_mht.mht"},
      {"Outlook 2003", "11.0.0.8312", "temp_html.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OnVersion(c.version);
    frmWizard& w = OnPageZero();
    ASSERT_EQ(w.lstTemplates.ListIndex(), 0);
    EXPECT_EQ(FileName(w.wbPreview.LocationURL()), c.file);
    EXPECT_NE(LastPage(w.wbPreview), "");
    EXPECT_EQ(w.lblTemplatePreviewStatus.Caption(), "Preview Complete");
    EXPECT_FALSE(w.lblTemplatePreviewStatus.Visible());
    LargeWindow seen;
    ExpectLargeWindow(seen);
    w.lblTemplateLargePreview_Click();
    EXPECT_EQ(seen.path, w.wbPreview.LocationURL());
    EXPECT_TRUE(seen.templates);
    EXPECT_FALSE(seen.navigationShown);
    EXPECT_TRUE(Ui().Failures().empty()) << Ui().Report();
  }
}

TEST_F(WizardTemplatePageTest, ATemplateShowsItsPageAndADeletedOneANoticeThatKeepsTheWizard) {
  TemplateMail("Autumn offer");
  outlook::MailItemPtr gone = TemplateMail("Winter offer");
  frmWizard& w = OnPageZero();
  // The blank row and the two templates: "Autumn offer" is row 1 and "Winter offer" row 2.
  ASSERT_EQ(w.lstTemplates.ListCount(), 3);

  w.lstTemplates.SetListIndex(1);
  runtime::DoEvents();
  EXPECT_EQ(FileName(w.wbPreview.LocationURL()), "temp_html.html");
  EXPECT_NE(LastPage(w.wbPreview).find("Autumn offer"), std::string::npos) << LastPage(w.wbPreview);
  EXPECT_EQ(w.lblTemplatePreviewStatus.Caption(), "Preview Complete");
  LargeWindow seen;
  ExpectLargeWindow(seen);
  w.lblTemplateLargePreview_Click();
  EXPECT_EQ(seen.path, w.wbPreview.LocationURL());
  EXPECT_TRUE(seen.templates);
  EXPECT_FALSE(seen.navigationShown);

  // Deleted after the list was filled: a notice, and the wizard goes on.
  const std::string subject = gone->Subject();
  // The first Delete only moves the mail to Deleted Items, so it is deleted there a second time to
  // be gone for good. The subject is read beforehand, while the item still exists, to find it
  // again.
  gone->Delete();
  Default(outlook::OlDefaultFolders::olFolderDeletedItems, subject)->Delete();
  const size_t messages = MessageCount();
  w.lstTemplates.SetListIndex(2);
  runtime::DoEvents();
  EXPECT_TRUE(w.IsLoaded());
  // The notice appears in the preview and its label, not in a message box, so the count must not
  // change.
  EXPECT_EQ(MessageCount(), messages) << Ui().Report();
  EXPECT_EQ(w.lblTemplatePreviewStatus.Caption(), "Template not available");
  EXPECT_TRUE(w.lblTemplatePreviewStatus.Visible());
  EXPECT_NE(LastPage(w.wbPreview).find("could not be opened"), std::string::npos)
      << LastPage(w.wbPreview);
  // Another row previews again.
  w.lstTemplates.SetListIndex(1);
  runtime::DoEvents();
  EXPECT_NE(LastPage(w.wbPreview).find("Autumn offer"), std::string::npos);
  // The label hides again, so the notice does not stay beside a template that can be shown.
  EXPECT_FALSE(w.lblTemplatePreviewStatus.Visible());
}

TEST_F(WizardTemplatePageTest, ARightClickOffersTheTemplateManagerAndYesClosesTheWizard) {
  TemplateMail("Autumn offer");
  frmWizard& w = OnPageZero();
  size_t menus = 0;
  // Counts the popup menus over the whole test so far, so the value taken between two clicks tells
  // which click opened one.
  const auto popups = [this] {
    size_t n = 0;
    for (const auto& r : Ui().Shown())
      n += r.kind == forms::UiRecord::Kind::PopupMenu ? 1 : 0;
    return n;
  };
  // A left button only previews; the right one pops up the menu; No keeps
  // the wizard as it was.
  Answer(kManagerQuestion, forms::vbNo);
  Ui().OnPopupMenu("mnuTemplates", std::string(kManagerCommand));
  Ui().OnForm<frmWizard>([&](frmWizard& shown) {
    shown.lstTemplates.MouseUp(forms::vbLeftButton, 0, 10, 10);
    // Taken after the left click and before the right one, so it must still be 0.
    menus = popups();
    shown.lstTemplates.MouseUp(forms::vbRightButton, 0, 120, 45);
    EXPECT_TRUE(shown.IsShown());
    // After No the wizard stays open, so the handler hides it to let the modal Show return.
    shown.Hide();
  });
  w.Show(forms::vbModal);
  EXPECT_EQ(menus, 0u) << "no menu for the left button";
  ASSERT_EQ(popups(), 1u) << Ui().Report();
  // The ASSERT above makes sure that a menu was recorded, so the search result can be read.
  const auto menu = *std::find_if(Ui().Shown().begin(), Ui().Shown().end(), [](const auto& r) {
    return r.kind == forms::UiRecord::Kind::PopupMenu;
  });
  EXPECT_EQ(menu.popupMenu.commands, (std::vector<std::string>{kManagerCommand}));
  EXPECT_EQ(menu.popupMenu.x, 120);
  EXPECT_EQ(menu.popupMenu.y, 45);
  EXPECT_EQ(Ui().Messages().back().title, "Add/Edit Templates - " + common::AppTitle());
  EXPECT_EQ(Ui().Messages().back().text,
            "Do you wish to close the wizard and go to the Template Manager?\r\n\r\n"
            "Template Manager can be used to edit existing or add new templates to Corvane.");
  EXPECT_EQ(Ui().Messages().back().style, forms::vbYesNo | forms::vbQuestion);
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_EQ(FormsShown("frmTemplateList"), 0u);

  // Yes: the wizard hides, the manager is shown, then the wizard is gone.
  Answer(kManagerQuestion, forms::vbYes);
  Ui().OnPopupMenu("mnuTemplates", std::string(kManagerCommand));
  bool wizardHidden = false;
  // Whether the wizard is hidden is noted at the moment the manager opens, as it is gone once Show
  // has returned.
  Ui().OnForm<savedata::frmTemplateList>([&](savedata::frmTemplateList& manager) {
    wizardHidden = !w.IsShown();
    manager.Hide();
  });
  // There is no Hide here: the answer Yes closes the wizard, and that ends the modal Show.
  Ui().OnForm<frmWizard>(
      [&](frmWizard& shown) { shown.lstTemplates.MouseUp(forms::vbRightButton, 0, 120, 45); });
  w.Show(forms::vbModal);
  EXPECT_TRUE(wizardHidden);
  EXPECT_EQ(FormsShown("frmTemplateList"), 1u);
  EXPECT_FALSE(w.IsLoaded());
}

// Row numbers in untick count from 1, so {2, 3} leaves only the first recipient. The value handed
// over is 0 for the first of several, where there is no previous one, and 2 for a single
// recipient, where both buttons are off.
TEST_F(WizardTemplatePageTest, TheLargePreviewOfPageSevenHandsTheButtonsOverAndTakesThemBack) {
  struct Case {
    const char* label;
    std::vector<int32_t> untick;  // of the three rows
    bool pageToLast;
    int16_t buttons;
    const char* count;
    bool previousAfter;
    bool nextAfter;
  };
  const Case cases[] = {
      {"the first of three", {}, false, 0, "3", false, true},
      {"a single recipient", {2, 3}, false, 2, "1", false, false},
      {"paged to the last of three", {}, true, 0, "3", true, false},
  };
  const auto file = Csv("people.csv",
                        "Name,Email\r\nAnn One,ann@example.org\r\nBen Two,ben@example.org\r\n"
                        "Cy Three,cy@example.org\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The mail needs a [Name] field, so that the preview's text shows which recipient is on view.
    Compose("Hello [Name]", "<p>Dear [Name]</p>");
    frmWizard& w = Open(false, true);
    CsvToTickPage(file, "Email", "Name");
    TickAllBut(c.untick);
    // Steps one page at a time from 5 to 7 and checks each arrival, so a refusal is reported on
    // the page where it happens.
    for (int16_t page = kPageReviewRecipients; page <= kPagePreview; ++page) {
      Next();
      ASSERT_EQ(w.CurrentStep(), page) << Ui().Report();
    }
    LargeWindow seen;
    ExpectLargeWindow(seen, [&](preview::frmEmailPreview& f) {
      // Paging happens after the state has been recorded, so the third case still sees 0 handed
      // over, although it ends on the last recipient.
      if (c.pageToLast)
        f.cmdPreviewNavigateEnd.Click();
    });
    w.lblLargeEmailPreview_Click();
    EXPECT_EQ(FileName(seen.path), "EmailPreview.html");
    EXPECT_FALSE(seen.templates);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.count, c.count);
    // On closing, the wizard's own buttons take the position reached in the large window. Paged to
    // the last of three, previous is on and next is off.
    EXPECT_EQ(w.cmdPreviewNavigate(0).Enabled(), c.previousAfter);
    EXPECT_EQ(w.cmdPreviewNavigate(1).Enabled(), c.nextAfter);
    EXPECT_EQ(w.wbEmailPreview.LocationURL(), seen.path);
    if (c.pageToLast) {
      EXPECT_NE(LastPage(w.wbEmailPreview).find("Dear Cy Three"), std::string::npos)
          << LastPage(w.wbEmailPreview);
    }
    EXPECT_TRUE(Ui().Failures().empty()) << Ui().Report();
    // Each case composes a new mail, so the wizard is unloaded and the open mail closed without
    // saving before the next one.
    w.Unload();
    if (auto inspector = app_->ActiveInspector())
      inspector->Close(outlook::OlInspectorClose::olDiscard);
  }
}

TEST_F(WizardTemplatePageTest, NeitherPreviewOpensAContextMenu) {
  struct Row {
    const char* label;
    bool (frmWizard::*handler)();
  };
  frmWizard& w = OnPageZero();
  // Both handlers are called through a member pointer. A false result is how a page's context menu
  // event is cancelled.
  for (const Row& r : {Row{"template preview", &frmWizard::htmlTemplate_oncontextmenu},
                       Row{"e-mail preview", &frmWizard::htmlPreview_oncontextmenu}}) {
    SCOPED_TRACE(r.label);
    EXPECT_FALSE((w.*r.handler)());
  }
  // The page-0 browser's document answers a person's right click with no menu.
  auto document = std::dynamic_pointer_cast<forms::HtmlDocument>(w.htmlTemplate);
  // The cast gives null if the wizard holds no document of this type, and the test must stop
  // before using it.
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(document->ContextMenu());
}

}  // namespace
}  // namespace corvane::wizard
