// Command bars: the bars of one window (CommandBars), each bar
// (CommandBar), and the host that holds every window's bars in one
// application (CommandBarsHost).
//
// Every window (explorer or inspector) has its own CommandBars, made by the
// host when the window opens: the built-in "Menu Bar" (with "&File",
// "&Edit", "&View", "&Tools", "&Actions" and, unless the options say
// otherwise, the "&Help" pop-up) and the "Standard" toolbar. CommandBars.Item
// finds a bar by 1-based index or by name (exactly as given, then without
// regard to case); a missing one raises 5, "Invalid procedure call or
// argument". Add makes a bar (a name already used raises 5); FindControl
// searches every bar and pop-up of the window and returns Nothing when
// nothing matches.
//
// The host can be told to make Add fail (a knob per kind of Add), for the
// add-in's paths that handle a bar or control that could not be made.
//
// When the window closes (CommandBars::Close, or the window owner dropping
// the last reference), its temporary bars and controls vanish; the others
// are kept by the host and every later window of the same kind starts with
// them, as Office keeps a customised toolbar.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/office/command_bar_controls.h"
#include "platform/win/failure_knob.h"

namespace corvane::office {

class CommandBars;

class CommandBar : public com::DispatchObject {
 public:
  CommandBar(std::string name, MsoBarType type, MsoBarPosition position, bool temporary,
             bool builtIn, std::weak_ptr<CommandBarsHost> host);
  std::string TypeName() const override { return "CommandBar"; }

  const std::string& Name() const;
  void SetName(std::string v);
  MsoBarType Type() const { return type_; }
  MsoBarPosition Position() const;
  void SetPosition(MsoBarPosition v);
  bool Visible() const;
  void SetVisible(bool v);
  bool Enabled() const;
  void SetEnabled(bool v);
  bool BuiltIn() const { return builtIn_; }
  bool Temporary() const { return temporary_; }
  CommandBarControlsPtr Controls() const;
  // Removes a bar from its window; built-in bars raise 5 as in Office.
  void Delete();
  bool Deleted() const { return deleted_; }
  // FindControl over this bar (and its pop-ups when recursive).
  CommandBarControlPtr FindControl(int32_t type = 0, int32_t id = 0, std::string_view tag = {},
                                   bool visibleOnly = false, bool recursive = false) const;

  // The controls, for the host and tests.
  const std::vector<CommandBarControlPtr>& Items() const { return items_; }

 private:
  friend class CommandBarControls;
  friend class CommandBarControl;
  friend class CommandBarPopup;
  friend class CommandBars;
  friend class CommandBarsHost;
  void Alive(std::string_view member) const;
  void MarkDeleted();  // the bar and every control on it

  std::string name_;
  MsoBarType type_;
  MsoBarPosition position_;
  bool temporary_;
  bool builtIn_;
  bool visible_ = true;
  bool enabled_ = true;
  bool deleted_ = false;
  std::weak_ptr<CommandBarsHost> host_;
  std::vector<CommandBarControlPtr> items_;
  mutable CommandBarControlsPtr controls_;  // made at the first Controls
  std::weak_ptr<CommandBars> window_;
};

using CommandBarPtr = std::shared_ptr<CommandBar>;

enum class WindowKind { Explorer, Inspector };

struct CommandBarsOptions {
  bool helpMenu = true;  // the Menu Bar's "&Help" pop-up
};

class CommandBars : public com::DispatchObject {
 public:
  CommandBars(WindowKind kind, std::weak_ptr<CommandBarsHost> host);
  ~CommandBars() override;
  std::string TypeName() const override { return "CommandBars"; }

  WindowKind Kind() const { return kind_; }
  int32_t Count() const;
  // By 1-based index or by name; raises 5 when absent.
  CommandBarPtr Item(const com::Variant& indexOrName) const;
  CommandBarPtr Find(std::string_view name) const;  // null when absent
  CommandBarPtr Add(const std::string& name, MsoBarPosition position = msoBarTop,
                    bool menuBar = false, bool temporary = false);
  // The first control of the window matching every criterion given (type
  // 0, id 0, an empty tag: not a criterion), over every bar and pop-up;
  // null (Nothing) when none does.
  CommandBarControlPtr FindControl(int32_t type = 0, int32_t id = 0, std::string_view tag = {},
                                   bool visibleOnly = false) const;
  // The window's menu bar ("Menu Bar").
  CommandBarPtr ActiveMenuBar() const;
  const std::vector<CommandBarPtr>& Bars() const { return bars_; }

  // The window closes: temporary bars and controls vanish; the rest is
  // kept by the host for the next window of this kind. Later calls raise 5.
  void Close();
  bool Closed() const { return closed_; }

 private:
  friend class CommandBarsHost;
  friend class CommandBar;
  WindowKind kind_;
  std::weak_ptr<CommandBarsHost> host_;
  std::vector<CommandBarPtr> bars_;
  bool closed_ = false;
};

using CommandBarsPtr = std::shared_ptr<CommandBars>;

// The default action of a click nobody cancelled.
struct CommandBarDefaultAction {
  std::string caption;
  int32_t id = 0;
  std::string tag;
  std::string onAction;
};

class CommandBarsHost : public std::enable_shared_from_this<CommandBarsHost> {
 public:
  static std::shared_ptr<CommandBarsHost> Create();

  // The bars of a window opening now.
  CommandBarsPtr OpenWindow(WindowKind kind, CommandBarsOptions options = {});
  // The windows whose bars are open.
  std::vector<CommandBarsPtr> Windows() const;

  // A person's click on a control of a window, found by caption through
  // the bar's controls (a path of captions: {"Corvane", "Settings..."}
  // from the bar named `barName`). Raises 5 with a clear message when the
  // path finds nothing or the control is hidden or disabled.
  void ClickControl(const CommandBarsPtr& window, std::string_view barName,
                    const std::vector<std::string>& captionPath);

  const std::vector<CommandBarDefaultAction>& DefaultActions() const { return defaultActions_; }

  // Make CommandBars.Add / CommandBarControls.Add fail on demand (E_FAIL,
  // "Method 'Add' of object '...' failed"), in every window.
  win::FailureKnob& BarsAddKnob() { return barsAddKnob_; }
  win::FailureKnob& ControlsAddKnob() { return controlsAddKnob_; }
  // Errors raised by Click sinks (swallowed there, as Office swallows them).
  const std::vector<std::string>& SinkErrors() const { return sinkErrors_; }

 private:
  friend class CommandBarButton;
  friend class CommandBars;
  friend class CommandBarControls;
  void RouteClick(const CommandBarButtonPtr& clicked);
  // Whether an add-in's Add is to fail now (never while a window's own
  // content is being made).
  bool FailAdd(win::FailureKnob& knob) { return !building_ && knob.ShouldFail(); }
  void WindowClosing(CommandBars& window);

  struct Persisted;
  std::vector<std::weak_ptr<CommandBars>> windows_;
  std::vector<std::shared_ptr<Persisted>> persisted_;  // non-temporary additions per kind
  std::vector<CommandBarDefaultAction> defaultActions_;
  std::vector<std::string> sinkErrors_;
  win::FailureKnob barsAddKnob_;
  win::FailureKnob controlsAddKnob_;
  bool building_ = false;
};

using CommandBarsHostPtr = std::shared_ptr<CommandBarsHost>;

}  // namespace corvane::office
