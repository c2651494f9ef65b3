// Message-box styles: the buttons a style offers, its default and cancel
// answers, and the names test output uses.
#include "platform/forms/msgbox_style.h"

#include <gtest/gtest.h>

namespace corvane::forms {
namespace {

// The buttons are compared in display order, since vbDefaultButton2 and vbDefaultButton3 pick the
// default by position.
TEST(MsgBoxStyleTest, ButtonsDefaultAndCancelAnswers) {
  struct Case {
    int32_t style;
    std::vector<int32_t> buttons;
    int32_t defaultAnswer;
    // 0 means that the box has no cancel answer, as with Yes/No and Abort/Retry/Ignore. A box with
    // OK alone is cancelled by OK.
    int32_t cancelAnswer;
  };
  const Case cases[] = {
      {vbOKOnly, {vbOK}, vbOK, vbOK},
      {vbOKCancel + vbDefaultButton2, {vbOK, vbCancel}, vbCancel, vbCancel},
      {vbAbortRetryIgnore + vbDefaultButton3, {vbAbort, vbRetry, vbIgnore}, vbIgnore, 0},
      {vbYesNoCancel + vbQuestion, {vbYes, vbNo, vbCancel}, vbYes, vbCancel},
      {vbYesNo + vbDefaultButton2, {vbYes, vbNo}, vbNo, 0},
      {vbRetryCancel + vbCritical, {vbRetry, vbCancel}, vbRetry, vbCancel},
      {vbOKOnly + vbDefaultButton3, {vbOK}, vbOK, vbOK},  // no third button: the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MsgBoxStyleName(c.style));
    EXPECT_EQ(MsgBoxButtons(c.style), c.buttons);
    EXPECT_EQ(MsgBoxDefaultAnswer(c.style), c.defaultAnswer);
    EXPECT_EQ(MsgBoxCancelAnswer(c.style), c.cancelAnswer);
  }
}

TEST(MsgBoxStyleTest, NamesSpellTheStyleAsVbCodeDoes) {
  struct Case {
    int32_t style;
    const char* name;
  };
  // A name lists the button set first, even when it is 0, then the icon, then other flags. For
  // example, 292 is 4 + 32 + 256. A value with an unknown part is not named in pieces but given
  // whole in hexadecimal: 7 + 128 = 135 = &H87.
  const Case cases[] = {
      {0, "vbOKOnly (0)"},
      {36, "vbYesNo + vbQuestion (36)"},
      {68, "vbYesNo + vbInformation (68)"},
      {vbYesNo + vbQuestion + vbDefaultButton2, "vbYesNo + vbQuestion + vbDefaultButton2 (292)"},
      {vbCritical + vbSystemModal, "vbOKOnly + vbCritical + vbSystemModal (4112)"},
      {vbExclamation + vbMsgBoxSetForeground,
       "vbOKOnly + vbExclamation + vbMsgBoxSetForeground (65584)"},
      {7 + 128, "&H87 (135)"},  // no such button set, no such icon
  };
  for (const Case& c : cases)
    EXPECT_EQ(MsgBoxStyleName(c.style), c.name);
  EXPECT_EQ(MsgBoxAnswerName(vbYes), "vbYes");
  EXPECT_EQ(MsgBoxAnswerName(vbIgnore), "vbIgnore");
  // A number that is no known answer is still printed, so test output stays readable.
  EXPECT_EQ(MsgBoxAnswerName(9), "answer 9");
}

}  // namespace
}  // namespace corvane::forms
