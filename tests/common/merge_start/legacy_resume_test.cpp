// Send on the waiting e-mail on Outlook 2003: the merge resumes through the
// compose window's own wizard button ("Resume &Corvane" on the toolbar
// named after the application title), which the test stands up itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/merge_start.h"
#include "merge_start_test_support.h"
#include "platform/office/command_bar_controls.h"
#include "platform/office/command_bars.h"
#include "sim/window_surfaces.h"

namespace corvane::common {
namespace {

class LegacyResumeTest : public testing::MergeStartTest {
 protected:
  void SetUp() override {
    Start("11.0.0.8312");
    bars_ = office::CommandBarsHost::Create();
    surfaces_ = std::make_unique<sim::WindowSurfaces>(app_, 11, nullptr, bars_);
  }
  void TearDown() override {
    clicks_ = {};
    surfaces_.reset();
    bars_.reset();
    Stop();
  }

  // The toolbar of the compose window in front, with the wizard button.
  void WizardButton() {
    auto bars =
        std::dynamic_pointer_cast<office::CommandBars>(app_->ActiveInspector()->CommandBars());
    ASSERT_TRUE(bars);
    auto button = std::dynamic_pointer_cast<office::CommandBarButton>(
        bars->Add("Corvane", office::msoBarTop, false, true)->Controls()->Add());
    ASSERT_TRUE(button);
    button->SetCaption("Resume &Corvane");
    clicks_ = button->Click().Connect(
        [this](const std::shared_ptr<office::CommandBarButton>&, bool&) { ++clicked_; });
  }

  office::CommandBarsHostPtr bars_;
  std::unique_ptr<sim::WindowSurfaces> surfaces_;
  office::EventConnection clicks_;
  int clicked_ = 0;
};

TEST_F(LegacyResumeTest, SendOnAPlaceholderOnlyEmailPressesTheWizardButton) {
  auto mail = Compose("Bob Stone");
  WizardButton();
  Suspend(mail);
  bool cancel = false;
  ItemSendResume(mail, cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(clicked_, 1);
  EXPECT_EQ(mail->To(), "");
  EXPECT_TRUE(FormsShown().empty()) << Ui().Report();
}

TEST_F(LegacyResumeTest, ContinuingTheMergeFromTheQuestionPressesTheWizardButton) {
  auto mail = Compose("Bob Stone");
  WizardButton();
  Suspend(mail);
  mail->Recipients()->Add("Cy Moor <cy@example.com>");
  mail->Save();
  AnswerMergeOrSend("optContinueMerge");
  bool cancel = false;
  ItemSendResume(mail, cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(clicked_, 1);
  EXPECT_FALSE(HasPlaceholder(mail));
  EXPECT_EQ(FormsShown(), std::vector<std::string>{"frmMergeOrSend"});
}

}  // namespace
}  // namespace corvane::common
