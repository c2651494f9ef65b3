// Word's command bars, as small as the add-in's template toolbar needs:
// bars by name, their controls by position or caption (buttons and pop-ups
// with controls of their own), a control's Caption, Visible, Enabled,
// TooltipText, Tag and OnAction, adding and deleting controls, and Execute,
// which runs the control's macro.
//
// A bar is built from a description (the toolbar a template brings). Any
// change made to a bar or its controls marks the template that brought it as
// changed (not Saved), as Word does for a customised toolbar.
//
// Lookups by caption compare without regard to case or accelerator marks
// ("Insert m-Field" finds "Insert &m-Field"). A bar or control not found
// raises 5.
//
// Click: Execute on a button (a person's click, or a call by name) raises
// the control's Click(Ctrl, CancelDefault) to the sinks hooked on that
// control, in connection order; when none set CancelDefault, its OnAction
// macro runs. A sink runs in the apartment that hooked it (as an event
// sink's call is marshalled to its own apartment) and is handed the control
// as that apartment sees it: the control itself in Word's apartment, a proxy
// anywhere else. A pop-up only opens: it raises nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/outlook/event.h"

namespace corvane::word {

inline constexpr int32_t msoControlButton = 1;
inline constexpr int32_t msoControlPopup = 10;

struct ControlSpec {
  int32_t type = msoControlButton;
  std::string caption;
  std::string tooltipText;
  std::string onAction;               // the macro Execute runs
  std::vector<ControlSpec> controls;  // of a pop-up
};

struct CommandBarSpec {
  std::string name;
  std::vector<ControlSpec> controls;
};

// What the controls of one bar share: where changes are reported and how a
// macro is run.
struct BarContext {
  // The apartment the bar's controls belong to (Word's).
  std::weak_ptr<com::Apartment> apartment;
  std::function<void()> changed;
  std::function<void(const std::string& macro)> runMacro;
  void Changed() const {
    if (changed)
      changed();
  }
};

class CommandBarControls;

class CommandBarControl : public com::DispatchObject {
 public:
  CommandBarControl(std::shared_ptr<BarContext> context, const ControlSpec& spec);
  std::string TypeName() const override;

  int32_t Type() const { return type_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  const std::string& TooltipText() const { return tooltipText_; }
  void SetTooltipText(std::string v);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v);
  const std::string& OnAction() const { return onAction_; }
  void SetOnAction(std::string v);
  // A pop-up's controls; raises 438 on a button, which has none.
  std::shared_ptr<CommandBarControls> Controls() const;
  // Removes the control from its bar or pop-up.
  void Delete();
  // What a click does: Click to the hooked sinks, then, unless one
  // cancelled, the OnAction macro (a pop-up only opens).
  void Execute();

  using ClickHandler = std::function<void(const com::ObjectPtr& ctrl, bool& cancelDefault)>;
  // Hooks Click for the apartment current now; the connection unhooks when
  // destroyed.
  [[nodiscard]] outlook::EventConnection OnClick(ClickHandler handler);
  size_t ClickSinkCount() const { return click_.SinkCount(); }

 private:
  friend class CommandBarControls;
  std::shared_ptr<BarContext> context_;
  int32_t type_;
  std::string caption_, tooltipText_, onAction_, tag_;
  bool visible_ = true, enabled_ = true;
  std::shared_ptr<CommandBarControls> controls_;  // pop-ups only
  CommandBarControls* parent_ = nullptr;
  outlook::Event<const com::ObjectPtr&, bool&> click_;
};

using CommandBarControlPtr = std::shared_ptr<CommandBarControl>;

class CommandBarControls : public com::DispatchObject {
 public:
  explicit CommandBarControls(std::shared_ptr<BarContext> context);
  std::string TypeName() const override { return "CommandBarControls"; }

  int32_t Count() const { return static_cast<int32_t>(controls_.size()); }
  // By 1-based position or by caption.
  CommandBarControlPtr Item(const com::Variant& indexOrCaption) const;
  // A new control at the end (or before the 1-based position `before`).
  CommandBarControlPtr Add(int32_t type = msoControlButton, int32_t before = 0);
  const std::vector<CommandBarControlPtr>& All() const { return controls_; }

 private:
  friend class CommandBarControl;
  friend class CommandBar;
  void Append(const ControlSpec& spec);
  void Remove(const CommandBarControl* control);

  std::shared_ptr<BarContext> context_;
  std::vector<CommandBarControlPtr> controls_;
};

class CommandBar : public com::DispatchObject {
 public:
  CommandBar(std::shared_ptr<BarContext> context, const CommandBarSpec& spec);
  std::string TypeName() const override { return "CommandBar"; }

  const std::string& Name() const { return name_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  const std::shared_ptr<CommandBarControls>& Controls() const { return controls_; }

 private:
  std::shared_ptr<BarContext> context_;
  std::string name_;
  bool visible_ = true;
  std::shared_ptr<CommandBarControls> controls_;
};

using CommandBarPtr = std::shared_ptr<CommandBar>;

class CommandBars : public com::DispatchObject {
 public:
  CommandBars();
  std::string TypeName() const override { return "CommandBars"; }

  int32_t Count() const { return static_cast<int32_t>(bars_.size()); }
  // By 1-based position or by name.
  CommandBarPtr Item(const com::Variant& indexOrName) const;
  CommandBarPtr Find(const std::string& name) const;  // null when absent

  void AddBar(CommandBarPtr bar) { bars_.push_back(std::move(bar)); }
  void RemoveBar(const std::string& name);

 private:
  std::vector<CommandBarPtr> bars_;
};

using CommandBarsPtr = std::shared_ptr<CommandBars>;

}  // namespace corvane::word
