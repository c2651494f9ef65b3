// The desktop as the add-in touches it: the foreground window
// (GetForegroundWindow / SetForegroundWindow), the shell's ShellExecute and
// HTML Help's HtmlHelp, and CreateProcess for starting a program. Nothing is opened or shown here:
// the desktop records each call, so tests and scenarios can see what a person would have seen open,
// and answers as the platform would.
//
// One desktop is current per process; ScopedDesktop installs a fresh one
// for a scope. Window handles are the forms runtime's (forms::Hwnd).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::win {

using HWND = int64_t;

// ShowWindow commands.
inline constexpr int32_t SW_HIDE = 0;
inline constexpr int32_t SW_SHOWNORMAL = 1;
// HtmlHelp commands.
inline constexpr uint32_t HH_DISPLAY_TOPIC = 0;
inline constexpr uint32_t HH_DISPLAY_TOC = 1;
inline constexpr uint32_t HH_CLOSE_ALL = 0x12;

struct ShellExecuteCall {
  HWND owner = 0;
  std::string verb;
  std::string file;
  std::string parameters;
  std::string directory;
  int32_t showCommand = SW_SHOWNORMAL;
};

// One program started by CreateProcess.
struct ProgramStart {
  std::string program;  // the executable's path, as given
  int32_t showCommand = SW_SHOWNORMAL;
};

struct HtmlHelpCall {
  HWND caller = 0;
  std::string file;  // as given: "C:\...\Corvane.chm::/Reference/x.htm"
  uint32_t command = HH_DISPLAY_TOPIC;
  uint64_t data = 0;
};

class Desktop {
 public:
  HWND Foreground() const { return foreground_; }
  // What the person brought to the front (no call is recorded).
  void SetForeground(HWND window) { foreground_ = window; }
  // Every successful SetForegroundWindow, in order.
  const std::vector<HWND>& ForegroundCalls() const { return foregroundCalls_; }

  const std::vector<ShellExecuteCall>& ShellExecutes() const { return shellExecutes_; }
  // What ShellExecute answers: above 32 is success (the default, 42);
  // 2 (file not found), 31 (no association) and the like are failures.
  void SetShellExecuteResult(int64_t result) { shellExecuteResult_ = result; }

  const std::vector<HtmlHelpCall>& HtmlHelps() const { return htmlHelps_; }
  // Every program that was started, in order (failed starts are not listed).
  const std::vector<ProgramStart>& ProgramStarts() const { return programStarts_; }
  // Makes every later CreateProcess fail with that error code (say
  // ERROR_ACCESS_DENIED, 5), as a program the user may not run does; 0, the
  // default, lets them start.
  void SetProgramStartError(uint32_t error) { programStartError_ = error; }
  // The help window HTML Help shows, 0 while none is open.
  HWND HelpWindow() const { return helpWindow_; }

 private:
  friend bool SetForegroundWindow(HWND window);
  friend int64_t ShellExecute(HWND, std::string_view, std::string_view, std::string_view,
                              std::string_view, int32_t);
  friend HWND HtmlHelp(HWND, std::string_view, uint32_t, uint64_t);
  friend uint32_t CreateProcess(std::string_view, int32_t);

  HWND foreground_ = 0;
  std::vector<HWND> foregroundCalls_;
  std::vector<ShellExecuteCall> shellExecutes_;
  int64_t shellExecuteResult_ = 42;
  std::vector<HtmlHelpCall> htmlHelps_;
  HWND helpWindow_ = 0;
  std::vector<ProgramStart> programStarts_;
  uint32_t programStartError_ = 0;
};

Desktop& CurrentDesktop();

// Installs a fresh desktop until destroyed, then puts the previous back.
class ScopedDesktop {
 public:
  ScopedDesktop();
  ~ScopedDesktop();
  ScopedDesktop(const ScopedDesktop&) = delete;
  ScopedDesktop& operator=(const ScopedDesktop&) = delete;

  Desktop& Get() const { return *current_; }

 private:
  std::shared_ptr<Desktop> previous_;
  std::shared_ptr<Desktop> current_;
};

// The window in front, 0 when none is.
HWND GetForegroundWindow();
// Brings a window to the front; false (and nothing changes) for 0.
bool SetForegroundWindow(HWND window);

// ShellExecuteA: records the call and returns the desktop's result.
int64_t ShellExecute(HWND owner, std::string_view verb, std::string_view file,
                     std::string_view parameters, std::string_view directory, int32_t showCommand);

// HtmlHelpA: records the call; the help window's handle when the help file
// (the part of `file` before "::") exists, else 0, as HTML Help fails.
// HH_CLOSE_ALL closes every help window of the process (its file is not
// read) and returns 0.
HWND HtmlHelp(HWND caller, std::string_view file, uint32_t command, uint64_t data);

// CreateProcessA with an application name and no command line: the program
// file itself is started, nothing is parsed or handed to a shell. Records the
// start and returns the new process's id (above 0); 0, with the last error
// set, when the path names no file (ERROR_FILE_NOT_FOUND, 2) or the
// desktop's start error is set.
uint32_t CreateProcess(std::string_view applicationName, int32_t showCommand);

}  // namespace corvane::win
