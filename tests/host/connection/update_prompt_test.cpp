// The update prompt at start-up: the stored LastCheckUpdateDate against the
// profile's clock (2026-12-21, a United States short date).
#include <gtest/gtest.h>

#include <optional>

#include "connection_test_support.h"

namespace corvane::host::testing {
namespace {

// Checks whether connecting shows the update prompt for a stored LastCheckUpdateDate, and what the
// setting holds afterwards. A case stores its value or leaves it out, connects once under a fixed
// clock, then looks for the prompt among the forms shown and reads the setting back. The value has
// to be stored before Connect, which acts on it. Only a readable date before the clock's day
// prompts, and the stored text then stays as it was. An absent or unreadable value is replaced by
// 12/27/2026, six days after the clock's day, without a prompt.
struct PromptCase {
  const char* name;
  std::optional<std::string> stored;  // nullopt: the value is absent
  bool prompt;
  std::string after;
};

class UpdatePromptTest : public ConnectionTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(UpdatePromptTest, TheStoredDateDecides) {
  const PromptCase& c = GetParam();
  StartOutlook({.clock = "2026-12-21 09:00:00"});
  // nullopt writes nothing, which keeps a missing value apart from the stored empty string of the
  // Empty case.
  if (c.stored)
    common::SaveSettingValue("LastCheckUpdateDate", *c.stored);
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  const auto forms = FormsShown();
  const bool prompted =
      std::find(forms.begin(), forms.end(), "frmConfirmCheckUpdate") != forms.end();
  EXPECT_EQ(prompted, c.prompt);
  EXPECT_EQ(Setting("LastCheckUpdateDate"), c.after);
}

// YesterdayWithBlanks pins two rules at once: the blanks do not stop the date from being read, and
// the stored text keeps them.
INSTANTIATE_TEST_SUITE_P(
    Dates, UpdatePromptTest,
    ::testing::Values(PromptCase{"FirstStart", std::nullopt, false, "12/27/2026"},
                      PromptCase{"Empty", "", false, "12/27/2026"},
                      PromptCase{"DoNotCheck", "DoNotCheck", false, "DoNotCheck"},
                      PromptCase{"DoNotCheckInOtherCaseIsNoDate", "donotcheck", false,
                                 "12/27/2026"},
                      PromptCase{"Today", "12/21/2026", false, "12/21/2026"},
                      PromptCase{"Yesterday", "12/20/2026", true, "12/20/2026"},
                      PromptCase{"YesterdayWithBlanks", "  12/20/2026 ", true, "  12/20/2026 "},
                      PromptCase{"NextWeek", "12/27/2026", false, "12/27/2026"},
                      PromptCase{"NoDate", "soon", false, "12/27/2026"}),
    [](const auto& param) { return std::string(param.param.name); });

using UpdatePromptWindowsTest = ConnectionTest;

// The whole list of forms is compared, so a second form shown at start-up would fail this test
// too.
TEST_F(UpdatePromptWindowsTest, AComposeWindowAloneStillGetsThePrompt) {
  StartOutlook({.explorer = false});
  OpenNewMail();
  common::SaveSettingValue("LastCheckUpdateDate", "12/01/2026");
  CloseTipsAndPrompts();
  ASSERT_TRUE(Connect());
  EXPECT_EQ(FormsShown(), (std::vector<std::string>{"frmConfirmCheckUpdate"}));
}

}  // namespace
}  // namespace corvane::host::testing
