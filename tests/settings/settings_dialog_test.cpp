// The settings dialog with a scripted person: what it shows for the stored
// values, what OK writes (and what it leaves alone on Outlook 2003), Cancel,
// the tabs, the library's texts and pictures, Show Tips, and the reload of
// the default templates with its three messages.
#include "settings/frm_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/default_templates.h"
#include "common/mailbox_folders.h"
#include "platform/forms/msgbox_style.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/win/files.h"
#include "platform/win/machine_registry.h"
#include "settings/res_pictures.h"
#include "settings/settings_forms_test_support.h"
#include "settings/tips.h"

namespace corvane::settings {
namespace {

using testing::kAbsent;

class SettingsDialogTest : public testing::SettingsFormsTest {
 protected:
  // Shows the dialog; `person` acts on it and must close it.
  void Show(std::function<void(frmSettings&)> person) {
    // Handed over before the dialog is shown, because SettingsDialogShow does not return until the
    // person has closed it.
    Ui().OnForm<frmSettings>(std::move(person));
    SettingsDialogShow();
  }
};

TEST_F(SettingsDialogTest, TheStoredValuesAreShownAndOkNormalisesThem) {
  StartOutlook();
  struct Case {
    const char* label;
    std::string contacts, html, fast;
    bool method2;
    int32_t entry;
    int32_t ticked;
    const char* storedContacts;
    const char* storedHtml;
    const char* storedFast;
  };
  // An empty or absent method means method 1; other text means method 2 and is written back as
  // "2", so a stored "1" becomes "2". The letter and the truth value are matched with their case:
  // "b" selects entry 0 and is saved as "A", and "true" leaves the box clear and is saved as
  // "False".
  const Case cases[] = {
      {"nothing stored", kAbsent, kAbsent, kAbsent, false, 0, forms::vbChecked, "", "A", "True"},
      {"method stored empty", "", "A", "True", false, 0, forms::vbChecked, "", "A", "True"},
      {"any other method text", "1", "B", "False", true, 1, forms::vbUnchecked, "2", "B", "False"},
      {"lower-case b and true", "2", "b", "true", true, 0, forms::vbUnchecked, "2", "A", "False"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Storing kAbsent stands for having no value at all, which the dialog must treat like its
    // defaults.
    Store(kContactsLoadMethodName, c.contacts);
    Store(kHtmlRoutineName, c.html);
    Store(kUseFastLoadingName, c.fast);
    Show([&](frmSettings& f) {
      // The two option buttons exclude each other, so exactly one of them is set whatever was
      // stored.
      EXPECT_EQ(f.optOld.Value(), c.method2);
      EXPECT_EQ(f.optnew.Value(), !c.method2);
      EXPECT_EQ(f.cboHTMLRoutine.ListIndex(), c.entry);
      EXPECT_TRUE(f.chkFastLoading.Visible());
      EXPECT_EQ(f.chkFastLoading.Value(), c.ticked);
      f.cmdOK.Click();
    });
    EXPECT_EQ(Setting(kContactsLoadMethodName), c.storedContacts);
    EXPECT_EQ(Setting(kHtmlRoutineName), c.storedHtml);
    EXPECT_EQ(Setting(kUseFastLoadingName), c.storedFast);
  }
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(SettingsDialogTest, ThePersonsChoicesAreWrittenOnlyByOk) {
  StartOutlook();
  // Moves each of the three settings away from its default. The box starts ticked when nothing is
  // stored, so one click clears it.
  auto changeEverything = [](frmSettings& f) {
    f.optOld.Click();
    f.chkFastLoading.Click();
    f.tsSettings.ClickTab(2);
    f.cboHTMLRoutine.Choose("B");
  };
  Show([&](frmSettings& f) {
    changeEverything(f);
    f.cmdCancel.Click();
  });
  Show([&](frmSettings& f) {
    changeEverything(f);
    // The close box must drop the choices just as Cancel does.
    f.CloseBox();
  });
  // Still absent, not merely at their defaults: leaving without OK writes nothing, not even the
  // values the dialog showed.
  for (const char* name : {kContactsLoadMethodName, kHtmlRoutineName, kUseFastLoadingName})
    EXPECT_EQ(Setting(name), kAbsent) << name;

  Show([&](frmSettings& f) {
    changeEverything(f);
    f.cmdOK.Click();
  });
  EXPECT_EQ(Setting(kContactsLoadMethodName), "2");
  EXPECT_EQ(Setting(kHtmlRoutineName), "B");
  EXPECT_EQ(Setting(kUseFastLoadingName), "False");
  // Method 1 again: the empty text, which an absent value also means.
  Show([&](frmSettings& f) {
    // The dialog opens with method 2 from the save above, so this click is a real change back.
    f.optnew.Click();
    f.cmdOK.Click();
  });
  EXPECT_EQ(Setting(kContactsLoadMethodName), "");
}

TEST_F(SettingsDialogTest, OnOutlook2003TheFastLoadingBoxIsHiddenAndItsValueLeftAlone) {
  StartOutlook(testing::kOutlook2003);
  // Both starting points matter: OK must not create the value when it is absent, nor change it
  // when it is there. The hidden box is clear in both cases.
  for (const char* before : {kAbsent, "False"}) {
    SCOPED_TRACE(before);
    Store(kUseFastLoadingName, before);
    Show([&](frmSettings& f) {
      EXPECT_FALSE(f.chkFastLoading.Visible());
      EXPECT_EQ(f.chkFastLoading.Value(), forms::vbUnchecked);
      f.cmdOK.Click();
    });
    EXPECT_EQ(Setting(kUseFastLoadingName), before);
    // This value was written, so OK did save the dialog and left out the hidden setting alone.
    EXPECT_EQ(Setting(kContactsLoadMethodName), "");
  }
}

TEST_F(SettingsDialogTest, EachTabShowsItsOwnFrameAlone) {
  StartOutlook();
  Show([](frmSettings& f) {
    EXPECT_EQ(f.Caption(), common::AppTitle() + " Settings");
    // Visited from the last to the first because the dialog opens on tab 1; in this order each
    // click moves to another tab.
    const std::vector<std::pair<int32_t, const char*>> clicks = {
        {3, "Other"}, {2, "HTML Routine"}, {1, "Loading Contacts"}};
    // The state before any click: the first frame is up and the other two are hidden.
    EXPECT_TRUE(f.fraSettings(1).Visible());
    EXPECT_FALSE(f.fraSettings(2).Visible());
    EXPECT_FALSE(f.fraSettings(3).Visible());
    for (const auto& [tab, caption] : clicks) {
      SCOPED_TRACE(caption);
      f.tsSettings.ClickTab(tab);
      EXPECT_EQ(f.tsSettings.SelectedItem()->Caption, caption);
      // The frames are numbered from 1, like the tabs, so the same number finds both.
      for (int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(f.fraSettings(i).Visible(), i == tab) << "frame " << i;
    }
    f.cmdCancel.Click();
  });
}

TEST_F(SettingsDialogTest, TheProductNameAndHeaderComeFromTheLibraryElseTheBuiltInOnes) {
  StartOutlook();
  // The sentence after the product name, which stays the same when the library supplies another
  // name.
  const std::string tail =
      " has two methods of loading Contacts. We recommend that you use the Method 1 as it is "
      "faster.";
  // Runs before the library is loaded, so it sees the built-in name and picture. The order of the
  // two halves cannot be changed.
  Show([&](frmSettings& f) {
    EXPECT_EQ(f.lblSetence1.Caption(), "Corvane" + tail);
    EXPECT_TRUE(
        testing::SamePicture(f.imgSettingTopScreen.Picture(), LoadResPicture(kResSettingsScreen)));
    f.cmdCancel.Click();
  });
  if (!LoadResourceLibrary())
    GTEST_SKIP() << "the test resource library is not built";
  Show([&](frmSettings& f) {
    EXPECT_EQ(f.lblSetence1.Caption(), "Corvane Test Edition for Outlook" + tail);
    ASSERT_TRUE(f.imgSettingTopScreen.Picture());
    // The width tells the library's picture from the built-in one without comparing pixels.
    EXPECT_EQ(f.imgSettingTopScreen.Picture()->PixelWidth(), 4);  // settings_4x4.bmp
    f.cmdCancel.Click();
  });
}

TEST_F(SettingsDialogTest, ShowTipsBrowsesEveryTipAndTheDialogStaysOpen) {
  StartOutlook();
  // Tip 1 is marked as disabled, yet browsing from the settings must still begin with it.
  Store(kDisabledTipsName, "1;");
  std::vector<int16_t> seen;
  // In place before the settings dialog opens, because the click on the button there brings up the
  // tips form.
  Ui().OnForm<frmTips>([&](frmTips& t) {
    EXPECT_FALSE(t.chkDoNotShowTips.Visible());
    seen.push_back(t.mnCurTip);
    // The first tip is noted before the loop, so three steps to the next one give 1, 2, 3, 4.
    for (int i = 0; i < 3; ++i) {
      t.imgNext.Click();
      seen.push_back(t.mnCurTip);
    }
    t.cmdClose.Click();
  });
  Show([&](frmSettings& f) {
    f.cmdStartUpWizard.Click();
    // Reached after the tips form has closed: the settings dialog beneath it is still up.
    EXPECT_TRUE(f.IsShown());
    f.cmdCancel.Click();
  });
  EXPECT_EQ(seen, (std::vector<int16_t>{1, 2, 3, 4}));
  // Looking through the tips this way leaves the list of disabled ones as it was.
  EXPECT_EQ(Setting(kDisabledTipsName), "1;");
}

class TemplateReloadTest : public SettingsDialogTest {
 protected:
  std::filesystem::path Folder() { return win::AppPath() / "Templates"; }
  // Counts the items in the mailbox folder, not the files on disk, so it shows what was really
  // imported.
  int32_t TemplateCount() { return common::GetTemplatesFolder()->Items()->Count(); }
  // Clicks the link on the tab "Other"; the dialog's state after the reload.
  void Reload(std::function<void()> before = [] {}) {
    // The extra step runs with the dialog already up and the tab chosen, just before the click on
    // the link. The label and the pointer are read before Cancel, while the form is still shown.
    Show([this, before](frmSettings& f) {
      f.tsSettings.ClickTab(3);
      before();
      f.lblReloadDefaultTemplates.Click();
      statusShown_ = f.lblStatusLoadingTemplates.Visible();
      pointer_ = f.MousePointer();
      f.cmdCancel.Click();
    });
  }
  // Both members start with values the tests do not expect, so a handler that never ran would fail
  // the checks and not pass by chance.
  bool statusShown_ = true;
  int32_t pointer_ = -1;
};

TEST_F(TemplateReloadTest, TheTemplatesAreCopiedWhateverTheStoredValueSays) {
  StartOutlook();
  WriteMsg(Folder() / "offer.msg", "Our offer", "Dear [FirstName],");
  WriteMsg(Folder() / "welcome.msg", "Welcome", "Hello [FirstName],");
  // A stored "False" must not stop a reload that the person asked for, and the reload must not
  // change it.
  Store("ImportDefaultTemplates", "False");
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
  Reload();
  EXPECT_EQ(TemplateCount(), 2);
  EXPECT_EQ(Setting("ImportDefaultTemplates"), "False");
  // Fatal, because the first message is read below; exactly one also means that the copies
  // themselves raised none.
  ASSERT_EQ(Messages().size(), 1u) << Ui().Report();
  EXPECT_EQ(Messages()[0].text, "The Default Corvane Templates have been successfully loaded.");
  EXPECT_EQ(Messages()[0].title, "Import successful - " + common::AppTitle());
  EXPECT_EQ(Messages()[0].style, forms::vbInformation);
  EXPECT_FALSE(statusShown_);
  EXPECT_EQ(pointer_, forms::vbDefault);
}

TEST_F(TemplateReloadTest, AnEmptyFolderIsNamedInsteadOfASuccess) {
  StartOutlook();
  // The folder exists but holds no template, so the message has to name it for the person to find.
  std::filesystem::create_directories(Folder());
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
  Reload();
  ASSERT_EQ(Messages().size(), 1u) << Ui().Report();
  EXPECT_NE(Messages()[0].text.find(common::DefaultTemplatesFolder()), std::string::npos)
      << Messages()[0].text;
  EXPECT_EQ(Messages()[0].text.find("successfully"), std::string::npos);
  EXPECT_EQ(Messages()[0].style, forms::vbInformation);
  // With nothing copied, the setting is not even created.
  EXPECT_EQ(Setting("ImportDefaultTemplates"), kAbsent);
  EXPECT_FALSE(statusShown_);
}

TEST_F(TemplateReloadTest, WhenEveryCopyFailsNoSuccessIsReported) {
  StartOutlook();
  std::filesystem::create_directories(Folder());
  // Has the right extension but not the content, so it is picked up as a template and fails when
  // it is opened.
  common::testing::WriteFile(Folder() / "broken.msg", "not a message file");
  // Answers each message, since a failed copy brings at least two: its own report and then the
  // closing one.
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  Reload();
  ASSERT_GE(Messages().size(), 2u) << Ui().Report();  // the copy's own report first
  EXPECT_EQ(Messages().back().text,
            "Problem encounted while loading the Default Corvane Templates.");
  // Looks through the whole list, so a success reported before the final failure would be found
  // too.
  for (const auto& m : Messages())
    EXPECT_EQ(m.text.find("successfully"), std::string::npos) << m.text;
  EXPECT_EQ(TemplateCount(), 0);
}

TEST_F(TemplateReloadTest, AFailureOutsideTheCopiesIsReportedAndTheDialogSettles) {
  StartOutlook();
  // A good template: here the copy can succeed, and the failure has to come from the step after
  // it.
  WriteMsg(Folder() / "offer.msg", "Our offer", "Dear [FirstName],");
  Store("ImportDefaultTemplates", "True");
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  // Once the dialog is up, the settings store refuses the value the import
  // writes after the copies.
  Reload([this] {
    // Done inside the dialog and not at the start of the test, because the dialog reads its own
    // values from the same key while it opens.
    win::CurrentRegistry().DenyAccess(
        std::string("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\") +
        common::kSettingsApp + "\\" + common::kSettingsSection);
  });
  ASSERT_FALSE(Messages().empty()) << Ui().Report();
  EXPECT_EQ(Messages().back().text,
            "Problem encounted while loading the Default Corvane Templates.");
  EXPECT_EQ(Messages().back().title, "Import unsuccessful - " + common::AppTitle());
  // The failure path must tidy up like the success path: the status text is hidden and the pointer
  // is back to normal.
  EXPECT_FALSE(statusShown_);
  EXPECT_EQ(pointer_, forms::vbDefault);
}

}  // namespace
}  // namespace corvane::settings
