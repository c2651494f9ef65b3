// The desktop's recorded calls: foreground window, ShellExecute, HtmlHelp.
#include "platform/win/desktop.h"

#include <gtest/gtest.h>

#include "win_test_support.h"

namespace corvane::win {
namespace {

// SetForeground arranges the state without leaving a record, while SetForegroundWindow is the call
// under test and is recorded. Window 0 is refused: the old window stays in front and the attempt
// is not recorded, so 0x99 is the sole entry.
TEST(Desktop, ForegroundWindowIsSetAndRecorded) {
  ScopedDesktop desktop;
  EXPECT_EQ(0, GetForegroundWindow());
  desktop.Get().SetForeground(0x1234);
  EXPECT_EQ(0x1234, GetForegroundWindow());
  EXPECT_TRUE(desktop.Get().ForegroundCalls().empty());
  EXPECT_FALSE(SetForegroundWindow(0));
  EXPECT_EQ(0x1234, GetForegroundWindow());
  EXPECT_TRUE(SetForegroundWindow(0x99));
  EXPECT_EQ(0x99, GetForegroundWindow());
  EXPECT_EQ(std::vector<HWND>{0x99}, desktop.Get().ForegroundCalls());
}

// The answer is 42 until a test sets another. ShellExecute reports success with values above 32,
// so 2 stands for a failed launch, and that call is recorded like the successful one.
TEST(Desktop, ShellExecuteIsRecordedAndAnswersTheSetResult) {
  ScopedDesktop desktop;
  EXPECT_EQ(42, ShellExecute(7, "Open", "https://x.example/", "", "", SW_SHOWNORMAL));
  desktop.Get().SetShellExecuteResult(2);
  EXPECT_EQ(2, ShellExecute(0, "Open", "C:\\missing.txt", "-a", "C:\\", SW_HIDE));
  const auto& calls = desktop.Get().ShellExecutes();
  ASSERT_EQ(2u, calls.size());
  EXPECT_EQ(7, calls[0].owner);
  EXPECT_EQ("Open", calls[0].verb);
  EXPECT_EQ("https://x.example/", calls[0].file);
  EXPECT_EQ("-a", calls[1].parameters);
  EXPECT_EQ("C:\\", calls[1].directory);
  EXPECT_EQ(SW_HIDE, calls[1].showCommand);
}

TEST(Desktop, HtmlHelpOpensAWindowOnlyForAnExistingFile) {
  ScopedDesktop desktop;
  testing::TempDir dir;
  std::string chm = (dir.path() / "Corvane.chm").string();
  testing::WriteBytes(chm, "ITSF");
  // The part before "::" is the file whose existence counts; the topic after it is not looked up,
  // but the record keeps the whole string unchanged.
  HWND first = HtmlHelp(0, chm + "::/Reference/a%20b.htm#x", HH_DISPLAY_TOC, 0);
  EXPECT_NE(0, first);
  // A second call reuses the open help window and so returns the same handle.
  EXPECT_EQ(first, HtmlHelp(0, chm, HH_DISPLAY_TOPIC, 0));
  EXPECT_EQ(0, HtmlHelp(0, (dir.path() / "none.chm").string() + "::/x.htm", HH_DISPLAY_TOC, 0));
  const auto& calls = desktop.Get().HtmlHelps();
  // The call for the absent file returned 0 and is still recorded, which makes three.
  ASSERT_EQ(3u, calls.size());
  EXPECT_EQ(chm + "::/Reference/a%20b.htm#x", calls[0].file);
  EXPECT_EQ(HH_DISPLAY_TOC, calls[0].command);
  EXPECT_EQ(HH_DISPLAY_TOPIC, calls[1].command);
}

// HH_CLOSE_ALL needs no file name and returns 0 whether or not a window was open, so HelpWindow is
// what shows the effect.
TEST(Desktop, HtmlHelpCloseAllClosesTheHelpWindow) {
  ScopedDesktop desktop;
  testing::TempDir dir;
  std::string chm = (dir.path() / "Corvane.chm").string();
  testing::WriteBytes(chm, "ITSF");
  EXPECT_EQ(0, desktop.Get().HelpWindow()) << "no help window before any call";
  HWND shown = HtmlHelp(0, chm + "::/a.htm", HH_DISPLAY_TOC, 0);
  EXPECT_EQ(shown, desktop.Get().HelpWindow());
  EXPECT_EQ(0, HtmlHelp(0, "", HH_CLOSE_ALL, 0));
  EXPECT_EQ(0, desktop.Get().HelpWindow());
  EXPECT_EQ(0, HtmlHelp(0, "", HH_CLOSE_ALL, 0)) << "closing with none open is harmless";
  EXPECT_NE(0, HtmlHelp(0, chm, HH_DISPLAY_TOPIC, 0)) << "help opens again afterwards";
  // Both closing calls are recorded, so the order is TOC, CLOSE_ALL, CLOSE_ALL, TOPIC, and index 1
  // is the first close.
  ASSERT_EQ(4u, desktop.Get().HtmlHelps().size());
  EXPECT_EQ(HH_CLOSE_ALL, desktop.Get().HtmlHelps()[1].command);
}

}  // namespace
}  // namespace corvane::win
