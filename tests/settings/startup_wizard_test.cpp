// The start-up wizard: its pages and buttons, what Finish and Cancel store,
// the texts and pictures of the library or the built-in ones, the closing
// sentence, and the copy of the introduction e-mail into the Inbox with its
// failures (nothing half-made stays behind).
#include "settings/frm_startup_wizard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/app_globals.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/items.h"
#include "platform/outlook/mail_item.h"
#include "platform/runtime/clock.h"
#include "platform/win/files.h"
#include "settings/res_pictures.h"
#include "settings/settings_forms_test_support.h"

namespace corvane::settings {
namespace {

using testing::kAbsent;
using testing::SamePicture;

// Drives the wizard as a person would and then checks what it left in the settings and the Inbox.
// Show takes a script of clicks and checks, opens the wizard modally and lets the script play
// inside it; a script therefore ends by leaving through Finish, Cancel or the close box. Tests
// start Outlook first, since Inbox and WriteIntroEmail need the running application. The message
// copy is tested through the derived fixture, which calls it directly on a wizard that is not
// shown.
class StartupWizardTest : public testing::SettingsFormsTest {
 protected:
  // The script is registered before the modal call, which does not return until the wizard is
  // closed. The folder path is also set beforehand, so that the second page can display it.
  void Show(std::function<void(frmStartupWizard&)> person) {
    Ui().OnForm<frmStartupWizard>(std::move(person));
    auto wizard = forms::New<frmStartupWizard>();
    wizard->strFolderPath = "\\\\Personal Folders\\Pellmoor Settings\\Corvane";
    wizard->Show(forms::vbModal);
  }
  // Expects the wizard to be on page 0: four clicks on Next lead through pages 1, 2 and 3 to page
  // 4, the only one where Finish is enabled.
  static void ToLastPage(frmStartupWizard& w) {
    for (int i = 0; i < 4; ++i)
      w.cmdNav(kStartupNext).Click();
  }
  outlook::FolderPtr Inbox() {
    return Session()->GetDefaultFolder(outlook::OlDefaultFolders::olFolderInbox);
  }
  // Puts the file where CopyMsgToInbox looks for it. Tests that leave this call out exercise the
  // case without a file.
  void WriteIntroEmail() {
    WriteMsg(win::AppPath() / kIntroEmailFile, "Introducing Corvane", "Welcome to Corvane.");
  }
};

TEST_F(StartupWizardTest, NextAndBackMoveThroughThePagesAndFinishWaitsForTheLast) {
  StartOutlook();
  Show([](frmStartupWizard& w) {
    // The page in view has Left 0 and the others are parked at -10000. The result is the index of
    // the page in view, or -1 if there is none, and a second page at 0 fails the check.
    auto shownPage = [&w] {
      int32_t shown = -1;
      for (int32_t i = 0; i <= kStartupLastPage; ++i) {
        if (w.fraStep(i).Left() == 0) {
          EXPECT_EQ(shown, -1) << "two pages in view";
          shown = i;
        } else {
          EXPECT_EQ(w.fraStep(i).Left(), -10000);
        }
      }
      return shown;
    };
    EXPECT_EQ(w.Caption(), "Getting Started with " + common::AppTitle());
    EXPECT_EQ(shownPage(), 0);
    EXPECT_FALSE(w.cmdNav(kStartupBack).Enabled());
    EXPECT_FALSE(w.cmdNav(kStartupFinish).Enabled());
    for (int32_t page = 1; page <= kStartupLastPage; ++page) {
      SCOPED_TRACE(page);
      w.cmdNav(kStartupNext).Click();
      EXPECT_EQ(shownPage(), page);
      EXPECT_EQ(w.CurrentPage(), page);
      EXPECT_TRUE(w.cmdNav(kStartupBack).Enabled());
      // On pages 1 to 3 Next is enabled and Finish is not; on page 4 the two swap.
      EXPECT_EQ(w.cmdNav(kStartupNext).Enabled(), page != kStartupLastPage);
      EXPECT_EQ(w.cmdNav(kStartupFinish).Enabled(), page == kStartupLastPage);
      if (page == 1) {
        EXPECT_EQ(w.lblFolderPath.Caption(), "\\\\Personal Folders\\Pellmoor Settings\\Corvane");
      }
      if (page == 2) {
        EXPECT_TRUE(w.imgcrvPro1.Visible());
      }
    }
    EXPECT_TRUE(w.imgcrvPRO.Visible());
    w.cmdNav(kStartupBack).Click();
    EXPECT_EQ(shownPage(), 3);
    EXPECT_FALSE(w.cmdNav(kStartupFinish).Enabled());
    w.PressKey(forms::vbKeyF1);  // Help: nothing happens
    EXPECT_EQ(shownPage(), 3);
    w.cmdNav(kStartupCancel).Click();
  });
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(StartupWizardTest, TheBoxShowsTheStoredChoiceAndOnlyFinishStoresIt) {
  StartOutlook();
  common::SaveSettingValue(kIntroEmailCreatedName, "CREATED");  // no copy in this test
  // A stored value of kAbsent deletes the setting before the wizard opens, and an after value of
  // kAbsent means that nothing may have been written.
  struct Case {
    const char* label;
    std::string stored;
    int32_t shown;
    bool tick;          // the person toggles the box
    const char* leave;  // "finish", "cancel" or "close"
    const char* after;
  };
  // The comparison with "True" is case-sensitive: "TRUE" shows an empty box, and Finish then
  // overwrites it with "False". In the last two rows the box is ticked but the old state survives,
  // including the absence of a value.
  const Case cases[] = {
      {"capitals are not True", "TRUE", forms::vbUnchecked, false, "finish", "False"},
      {"True ticks it", "True", forms::vbChecked, false, "finish", "True"},
      {"ticked by the person", kAbsent, forms::vbUnchecked, true, "finish", "True"},
      {"Cancel", "False", forms::vbUnchecked, true, "cancel", "False"},
      {"the close box", kAbsent, forms::vbUnchecked, true, "close", kAbsent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Store(kDoNotShowStartupWizName, c.stored);
    Show([&c](frmStartupWizard& w) {
      EXPECT_EQ(w.chkDoNotShowStartupWiz.Value(), c.shown);
      if (c.tick)
        w.chkDoNotShowStartupWiz.Click();
      const std::string leave = c.leave;
      // Finish needs the walk to the last page because it is disabled earlier, while Cancel and
      // the close box are used straight from the first page.
      if (leave == "finish") {
        ToLastPage(w);
        w.cmdNav(kStartupFinish).Click();
      } else if (leave == "cancel") {
        w.cmdNav(kStartupCancel).Click();
      } else {
        w.CloseBox();
      }
    });
    EXPECT_EQ(Setting(kDoNotShowStartupWizName), c.after);
  }
  EXPECT_EQ(Inbox()->Items()->Count(), 0);
}

TEST_F(StartupWizardTest, TheTextsAndPicturesComeFromTheLibraryElseTheBuiltInOnes) {
  StartOutlook();
  // The built-in texts have to be checked before LoadResourceLibrary is called, since the second
  // half expects the library's texts instead.
  Show([](frmStartupWizard& w) {
    EXPECT_EQ(w.lblWelcome.Caption(), "Welcome to " + common::AppTitle() + ".");
    EXPECT_EQ(w.lblSentense1.Caption(),
              common::AppTitle() +
                  " is the EASIEST, QUICKEST and most POWERFUL personalized mailing tool for "
                  "Outlook.");
    EXPECT_EQ(w.lblSentence2.Caption(), "Corvane makes it quick and easy to ....");
    EXPECT_EQ(w.lblStep2Title.Caption(), "Corvane Settings Folder");
    EXPECT_TRUE(SamePicture(w.picIntro.Picture(), LoadResPicture(kResIntroPicture)));
    EXPECT_TRUE(w.Line2.Visible());
    EXPECT_TRUE(SamePicture(w.imgWizTopScreen3.Picture(), LoadResPicture(kResWizardTop)));
    w.cmdNav(kStartupCancel).Click();
  });
  if (!LoadResourceLibrary())
    GTEST_SKIP() << "the test resource library is not built";
  const std::string p = "Corvane Test Edition for Outlook";  // string 516
  Show([&p](frmStartupWizard& w) {
    EXPECT_EQ(w.lblSentence2.Caption(), p + " makes it quick and easy to ....");
    EXPECT_EQ(w.lblSentence3.Caption(),
              "This Wizard will setup " + p + " for you and help you get started.");
    EXPECT_EQ(w.lblStep2Title.Caption(), p + " Settings Folder");
    EXPECT_EQ(w.lblS2_1.Caption(),
              "The following folder has been created in Outlook by " + p + ":");
    EXPECT_EQ(w.lblS2_2.Caption(), "This folder is used by " + p + " to save its settings.");
    EXPECT_EQ(w.lblStep3Title.Caption(),
              "How easy is it to create personalized emails with " + p + "?");
    ASSERT_TRUE(w.picIntro.Picture());
    EXPECT_EQ(w.picIntro.Picture()->PixelWidth(), 5);  // 603: about_5x3.bmp
    EXPECT_FALSE(w.Line2.Visible());
    // All four page headers show the same library bitmap. Each pointer is asserted before its
    // width is read, because a missing picture would be a null dereference.
    for (forms::Image* header :
         {&w.imgWizTopScreen, &w.imgWizTopScreen1, &w.imgWizTopScreen2, &w.imgWizTopScreen3}) {
      ASSERT_TRUE(header->Picture());
      EXPECT_EQ(header->Picture()->PixelWidth(), 12);  // 607: header_12x7.bmp
    }
    EXPECT_FALSE(w.imgstep4.Picture());  // no 606 in the library: the design's picture
    w.cmdNav(kStartupCancel).Click();
  });
}

TEST_F(StartupWizardTest, TheClosingSentenceNamesTheWizardThatTheTitleCalls) {
  StartOutlook();
  for (const char* title : {"Corvane", "corvane velloran edition"}) {
    SCOPED_TRACE(title);
    common::Globals().AppTitle = title;
    // "Corvane" gives false, so the five Label29 parts must show and the four Label25 parts must
    // be hidden; "corvane velloran edition" gives true and the reverse. Checking both sets catches
    // a sentence mixed from the two.
    const bool plain = std::string(title).find("velloran") != std::string::npos;
    Show([plain](frmStartupWizard& w) {
      ToLastPage(w);
      for (int32_t i = 0; i <= 3; ++i)
        EXPECT_EQ(w.Label25(i).Visible(), plain) << "Label25(" << i << ")";
      for (int32_t i = 0; i <= 4; ++i)
        EXPECT_EQ(w.Label29(i).Visible(), !plain) << "Label29(" << i << ")";
      w.cmdNav(kStartupCancel).Click();
    });
  }
}

class IntroEmailCopyTest : public StartupWizardTest {
 protected:
  // Created with the fixture, before the test body starts Outlook, so the copy has to find the
  // application when it is called and not when the wizard is made.
  std::shared_ptr<frmStartupWizard> wizard_ = forms::New<frmStartupWizard>();
};

TEST_F(IntroEmailCopyTest, TheFileIsCopiedOnceAsAnUnreadReceivedMessage) {
  for (const char* version : {testing::kOutlook2016, "9.0.0.2711"}) {
    SCOPED_TRACE(version);
    StartOutlook(version);
    WriteIntroEmail();
    wizard_->CopyMsgToInbox();
    // The second call finds the marker "CREATED" and adds nothing, which is why the count below
    // stays at 1.
    wizard_->CopyMsgToInbox();
    EXPECT_EQ(Setting(kIntroEmailCreatedName), "CREATED");
    ASSERT_EQ(Inbox()->Items()->Count(), 1);
    auto mail = outlook::As<outlook::MailItem>(Inbox()->Items()->Item(1));
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->Subject(), "Introducing Corvane");
    EXPECT_NE(mail->Body().find("Welcome to Corvane."), std::string::npos);
    EXPECT_TRUE(mail->Sent());
    EXPECT_TRUE(mail->UnRead());
    // An exact match needs runtime::Now() to give the same time here as during the copy.
    EXPECT_EQ(mail->ReceivedTime(), runtime::Now());
    EXPECT_EQ(mail->SentOn(), runtime::Now());
  }
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(IntroEmailCopyTest, NothingIsCopiedAfterCreatedOrWithoutOutlook) {
  StartOutlook();
  WriteIntroEmail();
  common::SaveSettingValue(kIntroEmailCreatedName, "CREATED");
  wizard_->CopyMsgToInbox();
  EXPECT_EQ(Inbox()->Items()->Count(), 0);
  // The marker is reset so that it cannot be what stops the second call; only the null application
  // is left to do that. The Inbox can still be read afterwards because the fixture reaches it
  // through its own session.
  common::SaveSettingValue(kIntroEmailCreatedName, "NOTCREATED");
  common::Globals().gOutlookApp = nullptr;
  wizard_->CopyMsgToInbox();
  EXPECT_EQ(Setting(kIntroEmailCreatedName), "NOTCREATED");
  EXPECT_EQ(Inbox()->Items()->Count(), 0);
}

TEST_F(IntroEmailCopyTest, AMissingFileLeavesNotCreatedAndNoItem) {
  StartOutlook();
  wizard_->CopyMsgToInbox();
  // Setting would return "(absent)" for a name without a value, so this requires the marker to be
  // present and not merely different from "CREATED".
  EXPECT_EQ(Setting(kIntroEmailCreatedName), "NOTCREATED");
  EXPECT_EQ(Inbox()->Items()->Count(), 0);
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(IntroEmailCopyTest, AFailedWriteAtAnyPointLeavesEitherNothingOrTheWholeCopy) {
  StartOutlook();
  // Written before a fault is armed, so that the injected failures hit the copy and not the
  // preparation.
  WriteIntroEmail();
  // Every store write of the copy fails in turn, until one run meets none.
  for (uint64_t nth = 1;; ++nth) {
    SCOPED_TRACE(nth);
    // Each round starts from the same marker. If the copy made three writes, rounds 1 to 3 would
    // each lose one and round 4 would succeed.
    common::SaveSettingValue(kIntroEmailCreatedName, "NOTCREATED");
    Faults().FailNth("Store.Write", nth);
    wizard_->CopyMsgToInbox();
    // Faults are cleared before the Inbox and the marker are inspected, so a fault that was not
    // used up cannot disturb the checks.
    Faults().ClearAll();
    const int32_t count = Inbox()->Items()->Count();
    if (Setting(kIntroEmailCreatedName) == "CREATED") {
      ASSERT_EQ(count, 1);
      EXPECT_EQ(Inbox()->Items()->Item(1)->Subject(), "Introducing Corvane");
      // Success in the first round would mean that no write had failed, and the test would have
      // proved nothing.
      EXPECT_GT(nth, 1u);
      break;
    }
    EXPECT_EQ(count, 0) << "a half-made copy stayed in the Inbox";
    // Ends the otherwise unbounded loop if the copy never succeeds.
    ASSERT_LT(nth, 20u);
  }
}

}  // namespace
}  // namespace corvane::settings
