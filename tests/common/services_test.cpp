// The program's message box, error reports, help, the shell and the trace.
#include <gtest/gtest.h>

#include "common/error_report.h"
#include "common/help.h"
#include "common/message_box.h"
#include "common/shell_open.h"
#include "common/trace.h"
#include "common_test_support.h"
#include "platform/forms/msgbox_style.h"

namespace corvane::common {
namespace {

// Runs the shared helpers for message boxes, error reports, help, opening files and addresses, and
// logging against a recording desktop and scripted message boxes. A test first sets the window in
// front and the answers that the boxes will give, then calls the helper, and last reads back the
// recorded boxes, help calls and shell calls. The fixture adds nothing of its own to CommonTest,
// so all desktop, message and folder state comes from there.
class ServicesTest : public testing::CommonTest {};

TEST_F(ServicesTest, MsgBoxTopIsOwnedByTheForegroundWindowAndBringsItBack) {
  Desktop().SetForeground(0x5150);
  Ui().OnMessage("Cancel the other Corvane?", forms::vbNo);
  EXPECT_EQ(forms::vbNo, MsgBoxTop("Cancel the other Corvane?", forms::vbYesNo + forms::vbQuestion,
                                   "Merge in progress - Corvane"));
  auto shown = Messages();
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ(0x5150, shown[0].owner);
  EXPECT_EQ("Cancel the other Corvane?", shown[0].text);
  // The style reaches the box as passed: vbYesNo is 4 and vbQuestion is 32, which add up to 36.
  EXPECT_EQ(36, shown[0].style);
  EXPECT_EQ("Merge in progress - Corvane", shown[0].title);
  // One recorded call means that the window found in front before the box was put back there once.
  EXPECT_EQ(std::vector<win::HWND>{0x5150}, Desktop().ForegroundCalls());
}

TEST_F(ServicesTest, MsgBoxTopWithNothingInFrontIsUnowned) {
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK);
  EXPECT_EQ(forms::vbOK, MsgBoxTop("Done.", forms::vbInformation, "Done - Corvane"));
  ASSERT_EQ(1u, Messages().size());
  // With no foreground window set, the owner is 0 and there is no window to bring back afterwards.
  EXPECT_EQ(0, Messages()[0].owner);
  EXPECT_TRUE(Desktop().ForegroundCalls().empty());
}

TEST_F(ServicesTest, ErrorReportsNameTheProcedureAndTheApplicationTitle) {
  Globals().AppTitle = "Corvane Test Edition";
  // Four procedures are reported on below but only three fail, so exactly three boxes are
  // expected; the empty lambda must show none.
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Times(3);
  EXPECT_FALSE(ReportErrors("basGlobals.Step", [] { throw com::ComError(91); }));
  EXPECT_FALSE(ReportErrors(
      "frmX.Load", [] { throw std::runtime_error("bad thing"); }, forms::vbInformation));
  EXPECT_TRUE(ReportErrors("basGlobals.Fine", [] {}));
  ReportError("basA.B", com::ComError(5, "Invalid procedure call or argument", "x"));
  auto shown = Messages();
  ASSERT_EQ(3u, shown.size()) << Ui().Report();
  // ComError(91) is thrown with a number alone, so the text comes from the standard description of
  // that number.
  EXPECT_EQ("Error 91: Object variable or With block variable not set", shown[0].text);
  EXPECT_EQ("basGlobals.Step - Corvane Test Edition", shown[0].title);
  EXPECT_EQ(forms::vbCritical, shown[0].style);
  // A std::exception has no error number, so the report uses 51 and takes the text from what().
  EXPECT_EQ("Error 51: bad thing", shown[1].text);
  EXPECT_EQ(forms::vbInformation, shown[1].style);
  EXPECT_EQ("Error 5: Invalid procedure call or argument", shown[2].text);
}

TEST_F(ServicesTest, ResumeNextKeepsTheLastErrorAndRunsOn) {
  ResumeNext steps("basGlobals.Test");
  int ran = 0;
  // Step catches the exception, returns false and leaves the number for the caller to read, so the
  // sequence can go on.
  EXPECT_FALSE(steps.Step([] { throw com::ComError(438); }));
  EXPECT_EQ(438, steps.Number());
  EXPECT_TRUE(steps.Step([&] { ++ran; }));
  EXPECT_EQ(438, steps.Number()) << "a good step does not clear the error";
  steps.Clear();
  EXPECT_EQ(0, steps.Number());
  // An exception that is not a ComError is caught too and is stored as kInternalError.
  EXPECT_FALSE(steps.Step([] { throw std::logic_error("x"); }));
  EXPECT_EQ(kInternalError, steps.Number());
  EXPECT_EQ(1, ran);
}

TEST_F(ServicesTest, HelpOpensTheFileBesideTheAddin) {
  testing::WriteFile(AddinFolder() / "Corvane.chm", "ITSF");
  std::string chm = (AddinFolder() / "Corvane.chm").string();
  HelpShow(4711);
  HelpShow();
  HelpTopicShow("Reference/extFileFormat.htm#OutlookFields");
  HelpTopicShow("Getting%20Started/Wizard.htm");
  const auto& calls = Desktop().HtmlHelps();
  ASSERT_EQ(4u, calls.size());
  EXPECT_EQ(chm, calls[0].file);
  EXPECT_EQ(win::HH_DISPLAY_TOPIC, calls[0].command);
  EXPECT_EQ(0u, calls[0].data);
  EXPECT_EQ(calls[0].file, calls[1].file) << "the context number plays no part";
  // The topic is appended after "::/" unchanged: the # anchor stays, and %20 is not decoded in the
  // next topic.
  EXPECT_EQ(chm + "::/Reference/extFileFormat.htm#OutlookFields", calls[2].file);
  EXPECT_EQ(win::HH_DISPLAY_TOC, calls[2].command);
  EXPECT_EQ(chm + "::/Getting%20Started/Wizard.htm", calls[3].file);
  for (const auto& c : calls)
    EXPECT_EQ(0, c.caller);
  EXPECT_TRUE(Messages().empty()) << "a missing topic is HTML Help's to report";
}

TEST_F(ServicesTest, ShellOpenOpensWhatItIsGivenOwnedByTheWindowInFront) {
  Desktop().SetForeground(0x77);
  // ShellExecute reports failure with values of 32 or less, so 2 is a failure, yet no message may
  // follow.
  Desktop().SetShellExecuteResult(2);  // the result is not examined
  ShellOpen(com::Variant("https://corvane.orvath.example/download/"));
  ShellOpen(com::Variant("C:\\Program Files\\Corvane\\readme.txt"));
  const auto& calls = Desktop().ShellExecutes();
  ASSERT_EQ(2u, calls.size());
  EXPECT_EQ(0x77, calls[0].owner);
  EXPECT_EQ("Open", calls[0].verb);
  EXPECT_EQ("https://corvane.orvath.example/download/", calls[0].file);
  EXPECT_EQ("", calls[0].parameters);
  EXPECT_EQ("", calls[0].directory);
  EXPECT_EQ(win::SW_SHOWNORMAL, calls[0].showCommand);
  EXPECT_EQ("C:\\Program Files\\Corvane\\readme.txt", calls[1].file);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ServicesTest, ShellOpenCheckedOpensOnlyWebAndMailAddresses) {
  struct Case {
    const char* target;
    bool opened;
  } cases[] = {
      {"https://corvane.orvath.example/new", true},
      {"HTTP://corvane.orvath.example/", true},
      {"  https://x.example/  ", true},
      {"mailto:support@orvath.example?subject=Hi", true},
      {"C:\\Windows\\System32\\calc.exe", false},
      {"\\\\server\\share\\setup.exe", false},
      {"file:///C:/Windows/System32/calc.exe", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://x.example/\r\nC:\\evil.exe", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // The count is taken before each call so that a refused target is shown to have started
    // nothing, rather than merely to have returned false.
    size_t before = Desktop().ShellExecutes().size();
    EXPECT_EQ(c.opened, ShellOpenChecked(c.target)) << c.target;
    EXPECT_EQ(before + (c.opened ? 1 : 0), Desktop().ShellExecutes().size()) << c.target;
  }
  // The first three cases all open, so index 2 is the third one, and its surrounding blanks were
  // trimmed before the call.
  EXPECT_EQ("https://x.example/", Desktop().ShellExecutes()[2].file);
}

TEST_F(ServicesTest, WriteLogDoesNothing) {
  EXPECT_TRUE(WriteLog("basGlobals.Anything_Error", 10000).IsEmpty());
  EXPECT_TRUE(WriteLog("x").IsEmpty());
  // is_empty throws on a missing path, so both folders must exist for this check to pass.
  EXPECT_TRUE(std::filesystem::is_empty(scratch_.path() / "temp"));
  EXPECT_TRUE(std::filesystem::is_empty(AddinFolder()));
}

}  // namespace
}  // namespace corvane::common
