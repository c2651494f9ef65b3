// UiShowLog: a running account of what the add-in puts on the screen, for a
// person watching a scripted run (outlook-sim run --show). Each line starts
// with what it is:
//   form     a form as it is shown: its name, caption and whether modal,
//            then its visible controls with their texts and values
//   message  a message box as it appears: title, text, buttons, and the
//            answer the script gave ("no answer" when none did)
//   dialog   a file dialog, folder picker or Select Names dialog and its answer
//   progress the controls of a shown form that changed since it was last
//            written (a progress bar's status, say); checked at every pass
//            of the message pump and written at most once per interval of
//            wall-clock time for each form, the last change always written
//            before the form goes
//   closed   a form hidden or unloaded
// Line breaks inside a text are written as "\n" continuation lines,
// indented, so every entry is easy to tell apart.
#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/scripted_ui_host.h"
#include "platform/runtime/pump.h"

namespace corvane::forms {

class UiShowLog : public UiShowObserver {
 public:
  using Interval = std::chrono::steady_clock::duration;
  static constexpr Interval kDefaultInterval = std::chrono::milliseconds(250);

  // Watches the message pump while it lives (progress lines).
  explicit UiShowLog(std::ostream& out, Interval progressInterval = kDefaultInterval);
  ~UiShowLog() override;
  UiShowLog(const UiShowLog&) = delete;
  UiShowLog& operator=(const UiShowLog&) = delete;

  // A line of the script's own (an action on a form), written as it happens.
  void Note(const std::string& text);

  // UiShowObserver.
  void FormShown(const Form& form, bool modal) override;
  void FormHidden(const Form& form) override;
  void Answered(const UiRecord& record) override;

 private:
  struct Watched {
    std::weak_ptr<const com::Object> form;
    const Form* raw = nullptr;
    std::vector<std::string> written;  // the control lines last written
    std::vector<std::string> seen;     // and as the last pass of the pump saw them
    std::chrono::steady_clock::time_point writtenAt;
  };

  // Writes the changes of each shown form whose interval has passed (all
  // of them when `force`).
  void Poll(bool force);
  void WriteChanges(Watched& w, const std::vector<std::string>& now);
  void WriteText(const std::string& lead, const std::string& text);

  std::ostream& out_;
  Interval interval_;
  std::vector<Watched> watched_;
  std::optional<runtime::ScopedPumpHook> hook_;
};

}  // namespace corvane::forms
