// The about box: its texts from the globals and the library, the link's
// text for each kind of home page, the link's click and hover colours; the
// registry reader GetKeyValue on each value type and on a key the user may
// not open, and the system-information launcher on the machine's registry.
#include "settings/frm_about.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "platform/forms/msgbox_style.h"
#include "platform/win/desktop.h"
#include "platform/win/machine_registry.h"
#include "platform/win/system_info.h"
#include "settings/frm_settings.h"
#include "settings/settings_forms_test_support.h"

namespace corvane::settings {
namespace {

class AboutBoxTest : public testing::SettingsFormsTest {
 protected:
  // The texts the box shows.
  struct Shown {
    std::string caption, version, title, copyright, link;
  };
  // The handler has to be in place before AboutBoxShow, which runs it while the box is up. It
  // copies the captions before its click on OK ends the box. The local is captured by reference,
  // which is sound because the handler runs before this method returns.
  Shown ShowBox() {
    Shown shown;
    Ui().OnForm<frmAbout>([&](frmAbout& f) {
      // Filled by position, so the order here must match the order of the members of Shown.
      shown = {f.Caption(), f.lblVersion.Caption(), f.lblTitle.Caption(), f.lblCopyRight.Caption(),
               f.lblHomePage.Caption()};
      f.cmdOK.Click();
    });
    AboutBoxShow();
    return shown;
  }
};

TEST_F(AboutBoxTest, TheBoxShowsTheVersionTitleCopyrightAndTheHomePageWithoutItsScheme) {
  StartOutlook();
  common::AppGlobals& g = common::Globals();
  g.gCopyright = "Copyright (c) Orvath";
  struct Case {
    const char* homePage;
    const char* link;
  };
  const Case cases[] = {
      {"https://corvane.orvath.example/", "corvane.orvath.example/"},
      {"http://corvane.orvath.example/", "corvane.orvath.example/"},
      {"HTTPS://x", "x"},
      {"https://x", "x"},
      {"www.x.ex", "www.x.ex"},  // shorter than eight and no scheme: all of it
      {"http://", ""},
      {"ftp://files.example/", "ftp://files.example/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.homePage);
    // Set before the box is shown, since the link's text is made from this global.
    g.gHomePage = c.homePage;
    const Shown shown = ShowBox();
    EXPECT_EQ(shown.link, c.link);
    EXPECT_EQ(shown.caption, "About " + common::AppTitle());
    EXPECT_EQ(shown.version, "Version 3.0.53");
    EXPECT_EQ(shown.title, common::AppTitle());
    EXPECT_EQ(shown.copyright, "Copyright (c) Orvath");
  }
}

TEST_F(AboutBoxTest, String519IsTheLinkTextAndTheClickOpensTheFullAddress) {
  StartOutlook();
  if (!LoadResourceLibrary())
    GTEST_SKIP() << "the test resource library is not built";
  // Differs from the library's text on purpose: the label shows one address and the click must
  // open the other.
  common::Globals().gHomePage = "https://corvane.orvath.example/";
  Ui().OnForm<frmAbout>([](frmAbout& f) {
    EXPECT_EQ(f.lblHomePage.Caption(), "www.orvath.example/corvane/");
    ASSERT_TRUE(f.imgAboutPro.Picture());
    EXPECT_EQ(f.imgAboutPro.Picture()->PixelWidth(), 5);  // about_5x3.bmp
    f.lblHomePage.Click();
    // Following the link does not close the box, so OK is still needed to end it.
    EXPECT_TRUE(f.IsShown());
    f.cmdOK.Click();
  });
  AboutBoxShow();
  // Checked first and fatally, because the next line reads the first entry.
  ASSERT_EQ(Desktop().ShellExecutes().size(), 1u);
  EXPECT_EQ(Desktop().ShellExecutes()[0].file, "https://corvane.orvath.example/");
}

// The colour is changed by the mouse moves of the controls themselves. No leave event is involved:
// the link turns blue again when the pointer moves over a label next to it.
TEST_F(AboutBoxTest, TheLinkTurnsRedUnderThePointerAndBlueOverTheLabelsAlongIt) {
  StartOutlook();
  Ui().OnForm<frmAbout>([](frmAbout& f) {
    EXPECT_EQ(f.lblHomePage.ForeColor(), forms::RGB(0, 0, 255));
    f.lblHomePage.MouseMove();
    EXPECT_EQ(f.lblHomePage.ForeColor(), forms::RGB(255, 0, 0));
    f.imgAboutPro.MouseMove();  // the picture leaves it red
    EXPECT_EQ(f.lblHomePage.ForeColor(), forms::RGB(255, 0, 0));
    f.Label1.MouseMove();
    EXPECT_EQ(f.lblHomePage.ForeColor(), forms::RGB(0, 0, 255));
    // Made red again first; otherwise the blue left by Label1 would let the check of the
    // disclaimer pass without its handler doing anything.
    f.lblHomePage.MouseMove();
    f.lblDisclaimer.MouseMove();
    EXPECT_EQ(f.lblHomePage.ForeColor(), forms::RGB(0, 0, 255));
    f.CloseBox();
  });
  AboutBoxShow();
}

class KeyValueTest : public testing::SettingsFormsTest {
 protected:
  static constexpr const char* kKey = "SOFTWARE\\Orvath\\Test";
  // Writes one value under the machine key with full access, so the tests that call it take the
  // administrator's identity first. The key is created when it is missing and closed again after
  // the write.
  void Put(const char* name, const win::RegValue& value) {
    win::HKEY key;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, kKey, 0, win::KEY_ALL_ACCESS, key),
              win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValueEx(key, name, value), win::ERROR_SUCCESS);
    win::RegCloseKey(key);
  }
};

TEST_F(KeyValueTest, TextAndNumbersAreReadAndEveryOtherCaseAnswersFalse) {
  win::ScopedSystemInfo admin{common::testing::Administrator()};
  Put("sz", win::RegValue::String("C:\\Tools\\msinfo32.exe"));
  // Three bytes with no terminator: the reader must take the length from the value and must not
  // drop the last letter as if it were a NUL.
  Put("bare", win::RegValue{win::REG_SZ, {'a', 'b', 'c'}});  // stored without its NUL
  Put("dword", win::RegValue::Dword(42));
  Put("expand", win::RegValue::ExpandString("%ProgramFiles%\\x"));
  Put("long", win::RegValue::String(std::string(1500, 'x')));
  struct Case {
    const char* value;
    bool ok;
    const char* text;
  };
  // A number is given as decimal text. An expandable string and a string of 1500 characters are
  // refused, just like a value that is not there, and each refusal leaves an empty text.
  const Case cases[] = {
      {"sz", true, "C:\\Tools\\msinfo32.exe"},
      {"bare", true, "abc"},
      {"dword", true, "42"},
      {"expand", false, ""},
      {"long", false, ""},
      {"absent", false, ""},
  };
  auto about = forms::New<frmAbout>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Starts with other text, so a refused read has to clear it and cannot just leave it alone.
    std::string text = "the caller's";
    EXPECT_EQ(about->GetKeyValue(win::HKEY_LOCAL_MACHINE, kKey, c.value, text), c.ok);
    EXPECT_EQ(text, c.text);
  }
  std::string text = "the caller's";
  // Here the key itself is missing, not just the value; the text is cleared in the same way.
  EXPECT_FALSE(about->GetKeyValue(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing", "sz", text));
  EXPECT_EQ(text, "");
}

TEST_F(KeyValueTest, AStandardUserReadsTheMachineKeyButADeniedKeyAnswersFalse) {
  {
    // Lasts to the end of this block, so the value is written as administrator and read below as a
    // standard user.
    win::ScopedSystemInfo admin{common::testing::Administrator()};
    Put("sz", win::RegValue::String("text"));
  }
  win::ScopedSystemInfo user{win::SystemInfo{}};
  auto about = forms::New<frmAbout>();
  std::string text;
  // Succeeds first, so the refusal below can come from the denied access alone and not from the
  // user's rights or a missing value.
  EXPECT_TRUE(about->GetKeyValue(win::HKEY_LOCAL_MACHINE, kKey, "sz", text));
  EXPECT_EQ(text, "text");
  // The registry is told the key by its full path with the root's name, while the reader takes
  // root and subkey apart.
  win::CurrentRegistry().DenyAccess(std::string("HKEY_LOCAL_MACHINE\\") + kKey);
  EXPECT_FALSE(about->GetKeyValue(win::HKEY_LOCAL_MACHINE, kKey, "sz", text));
  EXPECT_EQ(text, "");
}

TEST_F(KeyValueTest, EveryReadClosesTheKey) {
  win::ScopedSystemInfo admin{common::testing::Administrator()};
  Put("sz", win::RegValue::String("text"));
  auto about = forms::New<frmAbout>();
  std::string text;
  // A close that fails would leave a handle behind: the knob counts the closes.
  const uint64_t before = win::CurrentRegistry().CloseKeyFailures().Calls();
  about->GetKeyValue(win::HKEY_LOCAL_MACHINE, kKey, "sz", text);
  about->GetKeyValue(win::HKEY_LOCAL_MACHINE, kKey, "absent", text);
  EXPECT_EQ(win::CurrentRegistry().CloseKeyFailures().Calls() - before, 2u);
}

class SysInfoTest : public KeyValueTest {
 protected:
  // The administrator's identity ends when this helper returns, so the launcher itself runs
  // without it.
  void SetPath(const char* key, const char* name, const std::string& text) {
    win::ScopedSystemInfo admin{common::testing::Administrator()};
    win::HKEY h;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, key, 0, win::KEY_ALL_ACCESS, h),
              win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValueEx(h, name, win::RegValue::String(text)), win::ERROR_SUCCESS);
    win::RegCloseKey(h);
  }
  // Makes a file that exists at the path, with its parent folders. Two bytes are enough, because
  // the test desktop records the start instead of running the program.
  std::filesystem::path Program(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    common::testing::WriteFile(path, "MZ");
    return path;
  }
  std::vector<std::string> Started() {
    std::vector<std::string> out;
    for (const auto& s : Desktop().ProgramStarts())
      out.push_back(s.program);
    return out;
  }
  // The first key's PATH holds the full name of the program; the second key's MSINFO holds a
  // folder, to which the launcher adds MSINFO32.EXE.
  static constexpr const char* kMsInfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
  static constexpr const char* kLocation = "SOFTWARE\\Microsoft\\Shared Tools Location";
};

TEST_F(SysInfoTest, TheProgramTheRegistryNamesIsStartedDirectly) {
  StartOutlook();
  const auto first = Program(scratch_.path() / "tools" / "msinfo32.exe");
  const auto folder = scratch_.path() / "location";
  const auto second = Program(folder / "MSINFO32.EXE");
  auto about = forms::New<frmAbout>();
  SetPath(kMsInfo, "PATH", first.string());
  about->StartSysInfo();
  // The first key still holds a good path. Denying access to it makes the launcher turn to the
  // second key.
  win::CurrentRegistry().DenyAccess(std::string("HKEY_LOCAL_MACHINE\\") + kMsInfo);
  SetPath(kLocation, "MSINFO", folder.string());
  about->StartSysInfo();
  // One start for each call, in order: the first from the full path, the second from the folder.
  EXPECT_EQ(Started(), (std::vector<std::string>{first.string(), second.string()}));
  for (const auto& s : Desktop().ProgramStarts())
    EXPECT_EQ(s.showCommand, win::SW_SHOWNORMAL);
  EXPECT_TRUE(Desktop().ShellExecutes().empty());
  EXPECT_TRUE(Messages().empty()) << Ui().Report();
}

TEST_F(SysInfoTest, AnythingButAnExistingExeThatStartsIsUnavailable) {
  StartOutlook();
  const auto folder = scratch_.path() / "location";
  struct Case {
    const char* label;
    std::string path;      // the first key's value; empty: the key is missing
    std::string location;  // the second key's folder
    uint32_t startError;
  };
  const auto script = Program(scratch_.path() / "tools" / "msinfo.cmd");
  const auto exe = Program(scratch_.path() / "tools" / "msinfo32.exe");
  // Each row breaks one condition. In the fourth the program exists, but the stored text with "
  // /report x" added is taken as one file name, and no such file exists.
  const Case cases[] = {
      {"no keys", "", "", 0},
      {"a folder without MSINFO32.EXE", "", folder.string(), 0},
      {"a program that is no .exe", script.string(), "", 0},
      {"a command line, not a file", exe.string() + " /report x", "", 0},
      {"an .exe that does not start", exe.string(), "", 5},
  };
  // The folder exists but is empty, so the second row fails for want of the program and not of the
  // folder.
  std::filesystem::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh registry and desktop for each row, or the keys and the start error of one row would
    // reach the next.
    win::ScopedRegistry registry;
    win::ScopedDesktop desktop;
    desktop.Get().SetProgramStartError(c.startError);
    // An empty text leaves the key uncreated, which is not the same as storing an empty value.
    if (!c.path.empty())
      SetPath(kMsInfo, "PATH", c.path);
    if (!c.location.empty())
      SetPath(kLocation, "MSINFO", c.location);
    const size_t before = Messages().size();
    Ui().OnMessage("System Information Is Unavailable At This Time", forms::vbOK);
    auto about = forms::New<frmAbout>();
    about->StartSysInfo();
    ASSERT_EQ(Messages().size(), before + 1) << Ui().Report();
    EXPECT_EQ(Messages().back().style, forms::vbOKOnly);
    EXPECT_EQ(Messages().back().title, common::AppTitle());
    // Asked of the row's own desktop. The last row does try to start its program, and the failed
    // try is not listed either.
    EXPECT_TRUE(desktop.Get().ProgramStarts().empty());
  }
}

}  // namespace
}  // namespace corvane::settings
