// The quick merge's progress window without a run: its progress step and
// its one-time activation.
#include "merge/frm_progress_bar.h"

#include <gtest/gtest.h>

#include "../common/common_test_support.h"

namespace corvane::merge {
namespace {

// Adds nothing to the common fixture: these tests drive the window directly and start no Outlook
// profile.
class ProgressBarTest : public common::testing::CommonTest {};

TEST_F(ProgressBarTest, EachStepGrowsTheBarAndCountsInTheStatus) {
  auto window = forms::New<frmProgressBar>();
  window->Load();
  EXPECT_EQ(window->ProgBarItr, 0);
  EXPECT_EQ(window->lblStatus.Caption(), "Processing e-mails");
  // Set by hand because no run is there to count the recipients; it is the total in both the
  // status text and the bar's share.
  window->ProgBarMax = 5;
  for (int i = 0; i < 3; ++i)
    window->UpdateProgBar();
  EXPECT_EQ(window->lblStatus.Caption(), "Processing e-mail 3 of 5 ...");
  // The full bar is 80 narrower than its frame. The product comes before the division, as 3 / 5
  // alone would be 0 in whole numbers.
  EXPECT_EQ(window->lbl1progressbar.Width(), (window->lbl1bar.Width() - 80) * 3 / 5);
  // A new load starts the count again.
  window->Unload();
  window->Load();
  EXPECT_EQ(window->ProgBarItr, 0);
}

TEST_F(ProgressBarTest, TheDesignTextsAreTheSystemsOwn) {
  // The window is not loaded here, so the texts must be in place from its creation.
  auto window = forms::New<frmProgressBar>();
  EXPECT_EQ(window->Caption(), "Sending personalized e-mails");
  EXPECT_EQ(window->lbltxt1.Caption(),
            "QuickMerge will only replace the following fields:     [FirstName], [LastName] "
            "and/or [FullName]");
  EXPECT_EQ(window->lbltxt2.Caption(), "Click OK to continue");
  EXPECT_EQ(window->cmdOK.Caption(), "&OK");
  EXPECT_EQ(window->cmdCancel.Caption(), "&Cancel");
}

}  // namespace
}  // namespace corvane::merge
