// The process's current desktop and its recorded calls.
#include "platform/win/desktop.h"

#include <filesystem>
#include <system_error>

#include "platform/win/last_error.h"

namespace corvane::win {

namespace {

// Records window, shell, help and program calls on the current desktop object instead of carrying
// them out, and answers from its state. Each call fetches that object anew, so a ScopedDesktop
// redirects both records and answers until it ends. Help and program starts also depend on whether
// the named file exists on disk.
std::shared_ptr<Desktop>& Current() {
  static std::shared_ptr<Desktop> desktop = std::make_shared<Desktop>();
  return desktop;
}

}  // namespace

Desktop& CurrentDesktop() {
  return *Current();
}

ScopedDesktop::ScopedDesktop() : previous_(Current()), current_(std::make_shared<Desktop>()) {
  Current() = current_;
}

ScopedDesktop::~ScopedDesktop() {
  Current() = previous_;
}

HWND GetForegroundWindow() {
  return CurrentDesktop().Foreground();
}

bool SetForegroundWindow(HWND window) {
  if (window == 0)
    return false;
  Desktop& d = CurrentDesktop();
  d.foreground_ = window;
  d.foregroundCalls_.push_back(window);
  return true;
}

int64_t ShellExecute(HWND owner, std::string_view verb, std::string_view file,
                     std::string_view parameters, std::string_view directory, int32_t showCommand) {
  Desktop& d = CurrentDesktop();
  d.shellExecutes_.push_back({owner, std::string(verb), std::string(file), std::string(parameters),
                              std::string(directory), showCommand});
  return d.shellExecuteResult_;
}

HWND HtmlHelp(HWND caller, std::string_view file, uint32_t command, uint64_t data) {
  Desktop& d = CurrentDesktop();
  // Recorded ahead of the checks, so closing calls and calls for a missing file are listed too.
  d.htmlHelps_.push_back({caller, std::string(file), command, data});
  if (command == HH_CLOSE_ALL) {
    d.helpWindow_ = 0;
    return 0;
  }
  // Only the part before "::" is a file: "guide.chm::/intro.htm" is checked as "guide.chm".
  // Without "::", find gives npos and substr keeps the whole text.
  std::string_view chm = file.substr(0, file.find("::"));
  std::error_code ec;
  if (chm.empty() || !std::filesystem::is_regular_file(std::filesystem::path(chm), ec))
    return 0;
  if (d.helpWindow_ == 0)
    d.helpWindow_ = 0x4E0000;  // one help window, reused by every call
  return d.helpWindow_;
}

uint32_t CreateProcess(std::string_view applicationName, int32_t showCommand) {
  constexpr uint32_t kFileNotFound = 2;
  constexpr uint32_t kFirstProcessId = 0x1200;
  Desktop& d = CurrentDesktop();
  std::error_code ec;
  const bool isFile = !applicationName.empty() &&
                      std::filesystem::is_regular_file(std::filesystem::path(applicationName), ec);
  // A missing file takes precedence; the desktop's programStartError_ counts only for a file that
  // exists.
  const uint32_t error = !isFile ? kFileNotFound : d.programStartError_;
  if (error != 0) {
    SetLastError(error);
    return 0;
  }
  d.programStarts_.push_back({std::string(applicationName), showCommand});
  // The start is already in the list, so the first gets 0x1200 + 4 = 0x1204 and the second 0x1208.
  // Failed starts are not recorded and use up no id.
  return kFirstProcessId + 4 * static_cast<uint32_t>(d.programStarts_.size());
}

}  // namespace corvane::win
