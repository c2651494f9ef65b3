// The tips window: which tips show for the stored "Disabled Tips", what
// Close stores (and what the title bar's close box and browse mode never
// store), the browsing bounds, arrows and hover twins, and the pictures of
// each Outlook generation and the header.
#include "settings/tips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/res_pictures.h"
#include "settings/settings_forms_test_support.h"

namespace corvane::settings {
namespace {

using testing::kAbsent;
using testing::SamePicture;

// (The common test support closes tip 2 by itself whenever it comes.)
class TipsTest : public testing::SettingsFormsTest {};

TEST_F(TipsTest, ASwitchedOffTipIsSkippedAndCloseWithTheBoxTickedSwitchesItOff) {
  StartOutlook();
  struct Case {
    const char* label;
    std::string stored;
    int16_t tip;
    bool shown;
    bool tick;
    bool closeBox;  // the title bar's close box instead of Close
    const char* after;
  };
  const Case cases[] = {
      {"nothing stored, ticked", kAbsent, 1, true, true, false, "1;"},
      {"already off", "1;", 1, false, false, false, "1;"},
      {"another tip, ticked", "1;", 3, true, true, false, "1;3;"},
      {"13 is neither 1 nor 3", "13;", 1, true, false, false, "13;"},
      {"blanks only", "   ", 1, true, false, false, "   "},
      {"ticked, closed by the title bar", kAbsent, 4, true, true, true, kAbsent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Store(kDisabledTipsName, c.stored);
    const size_t before = Ui().Forms().size();
    if (c.shown) {
      Ui().OnForm<frmTips>([&c](frmTips& t) {
        EXPECT_EQ(t.mnCurTip, c.tip);
        EXPECT_TRUE(t.chkDoNotShowTips.Visible());
        EXPECT_FALSE(t.imgBack.Visible());
        EXPECT_FALSE(t.imgNext.Visible());
        if (c.tick)
          t.chkDoNotShowTips.Click();
        if (c.closeBox) {
          t.CloseBox();
        } else {
          t.cmdClose.Click();
        }
      });
    }
    DisplayTip(c.tip);
    EXPECT_EQ(Ui().Forms().size(), before + (c.shown ? 1 : 0)) << Ui().Report();
    EXPECT_EQ(Setting(kDisabledTipsName), c.after);
  }
}

TEST_F(TipsTest, EachTipHasItsLinesAndTheOutlook2007PictureOfItsPosition) {
  StartOutlook();
  const std::vector<std::pair<const char*, const char*>> lines = {
      {"Get Started with ONE BUTTON CLICK. ",
       "The Wizard will take you through the process step-by step."},
      {"Corvane: An overview of the process.",
       "What are the steps that the Wizard will take you through?"},
      {"You are now ready to edit and format your email message.",
       "Click Resume Corvane Wizard when your email is ready for sending"},
      {"How to save your Template?", "The template is just an email saved in a special folder."},
  };
  int16_t checked = 0;
  Ui().OnForm<frmTips>([&](frmTips& t) {
    EXPECT_EQ(t.Caption(), "Tips for " + common::AppTitle());
    for (int16_t tip = 1; tip <= 4; ++tip) {
      SCOPED_TRACE(tip);
      EXPECT_EQ(t.mnCurTip, tip);
      EXPECT_EQ(t.lblTipHeadline.Caption(), lines[tip - 1].first);
      EXPECT_EQ(t.lblHeadline2.Caption(), lines[tip - 1].second);
      EXPECT_TRUE(SamePicture(t.imgMain.Picture(), LoadResPicture(TipPictureName(tip, true))));
      EXPECT_FALSE(SamePicture(t.imgMain.Picture(), LoadResPicture(TipPictureName(tip, false))));
      checked = tip;
      t.imgNext.Click();
    }
    t.cmdClose.Click();
  });
  DisplayTip(0);
  EXPECT_EQ(checked, 4);
}

TEST_F(TipsTest, BrowsingStaysWithinTheFourTipsAndNeverStoresAnything) {
  for (const char* version : {testing::kOutlook2016, testing::kOutlook2003}) {
    SCOPED_TRACE(version);
    StartOutlook(version);
    const bool outlook2007 = version == testing::kOutlook2016;
    Store(kDisabledTipsName, "1;");
    std::vector<int16_t> seen;
    Ui().OnForm<frmTips>([&](frmTips& t) {
      EXPECT_FALSE(t.chkDoNotShowTips.Visible());
      EXPECT_TRUE(t.imgBack.Visible());
      EXPECT_TRUE(t.imgNext.Visible());
      seen.push_back(t.mnCurTip);
      t.imgBack.Click();  // on tip 1: stays
      seen.push_back(t.mnCurTip);
      for (int i = 0; i < 4; ++i) {
        t.imgNext.Click();  // the fourth click, on tip 4: stays
        seen.push_back(t.mnCurTip);
        EXPECT_TRUE(SamePicture(t.imgMain.Picture(),
                                LoadResPicture(TipPictureName(t.mnCurTip, outlook2007))));
      }
      t.imgBack.Click();
      seen.push_back(t.mnCurTip);
      t.cmdClose.Click();
    });
    DisplayTip(0);
    EXPECT_EQ(seen, (std::vector<int16_t>{1, 1, 2, 3, 4, 4, 3}));
    EXPECT_EQ(Setting(kDisabledTipsName), "1;");
  }
}

TEST_F(TipsTest, TheArrowsSwapForTheirHoverTwinsWhileAMoveIsPossible) {
  StartOutlook();
  Ui().OnForm<frmTips>([](frmTips& t) {
    // On tip 1 the back arrow keeps the default pointer and stays itself.
    t.imgBack.MouseMove();
    EXPECT_TRUE(t.imgBack.Visible());
    EXPECT_EQ(t.imgBack.MousePointer(), forms::vbDefault);
    // The next arrow turns into its hover twin; clicking that moves on.
    t.imgNext.MouseMove();
    EXPECT_FALSE(t.imgNext.Visible());
    EXPECT_TRUE(t.imgNextHover.Visible());
    EXPECT_EQ(t.imgNext.MousePointer(), forms::vbCustom);
    t.imgNextHover.Click();
    t.imgNextHover.Click();
    EXPECT_EQ(t.mnCurTip, 3);
    EXPECT_TRUE(t.imgNextHover.Visible());
    t.imgNextHover.Click();  // reaches tip 4: the plain arrow is back
    EXPECT_EQ(t.mnCurTip, 4);
    EXPECT_TRUE(t.imgNext.Visible());
    EXPECT_FALSE(t.imgNextHover.Visible());
    t.imgNext.MouseMove();  // the last tip: nothing to move to
    EXPECT_TRUE(t.imgNext.Visible());
    EXPECT_EQ(t.imgNext.MousePointer(), forms::vbDefault);
    // Back through the hover twin down to tip 1.
    t.imgBack.MouseMove();
    EXPECT_TRUE(t.imgBackHover.Visible());
    for (int i = 0; i < 3; ++i)
      t.imgBackHover.Click();
    EXPECT_EQ(t.mnCurTip, 1);
    EXPECT_TRUE(t.imgBack.Visible());
    EXPECT_FALSE(t.imgBackHover.Visible());
    // The pointer over the picture puts both arrows back.
    t.imgNext.MouseMove();
    t.imgMain.MouseMove();
    EXPECT_TRUE(t.imgNext.Visible());
    EXPECT_FALSE(t.imgNextHover.Visible());
    t.cmdClose.Click();
  });
  DisplayTip(0);
}

TEST_F(TipsTest, ASingleTipKeepsItsArrowsHiddenWhereverThePointerGoes) {
  StartOutlook();
  Ui().OnForm<frmTips>([](frmTips& t) {
    t.imgMain.MouseMove();
    t.MouseMove();
    EXPECT_FALSE(t.imgBack.Visible());
    EXPECT_FALSE(t.imgNext.Visible());
    t.cmdClose.Click();
  });
  DisplayTip(2);
}

TEST_F(TipsTest, TheHeaderIsBitmap607OfTheLibraryElseTheBuiltInBanner) {
  StartOutlook();
  forms::PicturePtr top, top1;
  auto look = [&](frmTips& t) {
    top = t.imgtop.Picture();
    top1 = t.imgtop1.Picture();
    t.cmdClose.Click();
  };
  Ui().OnForm<frmTips>(look);
  DisplayTip(1);
  EXPECT_TRUE(SamePicture(top, LoadResPicture(kResWizardTop)));
  EXPECT_TRUE(SamePicture(top1, LoadResPicture(kResWizardTop)));
  if (!LoadResourceLibrary())
    GTEST_SKIP() << "the test resource library is not built";
  common::Globals().clsRes = nullptr;  // the window reads the file with a reader of its own
  Ui().OnForm<frmTips>(look);
  DisplayTip(1);
  ASSERT_TRUE(top && top1);
  EXPECT_EQ(top->PixelWidth(), 12);  // header_12x7.bmp
  EXPECT_EQ(top1->PixelHeight(), 7);
}

TEST_F(TipsTest, ATipNumberOutsideOneToFourReachesTheCaller) {
  StartOutlook();
  Ui().OnForm<frmTips>([](frmTips& t) { t.CloseBox(); });
  try {
    DisplayTip(5);
    FAIL() << "no error";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), 9);
  }
}

}  // namespace
}  // namespace corvane::settings
