// The command bars of Word's toolbars and their calls by name.
#include "platform/word/command_bars.h"

#include <algorithm>

#include "platform/com/com_error.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"
#include "platform/word/errors.h"

namespace corvane::word {

namespace {

// Models the toolbars as a tree: bars hold control lists, and a popup control holds a further list
// of its own. The parts of one toolbar share a context, which carries edits back to the owning
// template and clicks on to the application's Run. Building from a spec is silent, while later
// edits are reported through the context as changes. A click goes to the hooked handlers first,
// each in the apartment that hooked it, and then to the control's macro unless a handler cancels
// it.
bool SameText(const std::string& a, const std::string& b) {
  return runtime::EqualsText(a, b);
}

// A caption without its accelerator marks ("&Help" is "Help"; "&&" is a
// literal "&").
std::string WithoutAccelerators(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      // Takes the mark and the character after it as one pair, so the second "&" of "&&" is not
      // read as a new mark: "Save && &Close" becomes "Save & Close".
      out += caption[++i] == '&' ? "&" : std::string(1, caption[i]);
      continue;
    }
    // An "&" gets this far only as the last character, where it marks nothing and is dropped.
    if (caption[i] != '&')
      out += caption[i];
  }
  return out;
}

// Both sides are stripped, so "Help" finds "&Help" and the reverse. A literal ampersand must be
// doubled in the text searched for as well, as a single one counts as a mark.
bool SameCaption(const std::string& a, const std::string& b) {
  return runtime::EqualsText(WithoutAccelerators(a), WithoutAccelerators(b));
}

std::string TextOf(const com::Variant& v) {
  return runtime::CStr(v);
}

// A position or a name: the variant's number, or nothing for a text.
bool IsPosition(const com::Variant& v) {
  return v.IsNumber();
}

}  // namespace

// --- CommandBarControl --------------------------------------------------------

CommandBarControl::CommandBarControl(std::shared_ptr<BarContext> context, const ControlSpec& spec)
    : context_(std::move(context)),
      type_(spec.type),
      caption_(spec.caption),
      tooltipText_(spec.tooltipText),
      onAction_(spec.onAction) {
  // Only a popup gets a list; for a button controls_ stays null, which Controls() turns into an
  // error. Child popups in the spec are built the same way, to whatever depth the spec has.
  if (type_ == msoControlPopup) {
    controls_ = std::make_shared<CommandBarControls>(context_);
    for (const ControlSpec& child : spec.controls)
      controls_->Append(child);
  }
  // Writes by name go through the same setters as C++ calls, so they are reported as changes too.
  // Type has no setter because the presence of the child list was settled from it above.
  Members()
      .Property("Type", [this] { return com::Variant(type_); })
      .Property(
          "Caption", [this] { return com::Variant(caption_); },
          [this](const com::Variant& v) { SetCaption(TextOf(v)); })
      .Property(
          "Visible", [this] { return com::Variant(visible_); },
          [this](const com::Variant& v) { SetVisible(runtime::CBool(v)); })
      .Property(
          "Enabled", [this] { return com::Variant(enabled_); },
          [this](const com::Variant& v) { SetEnabled(runtime::CBool(v)); })
      .Property(
          "TooltipText", [this] { return com::Variant(tooltipText_); },
          [this](const com::Variant& v) { SetTooltipText(TextOf(v)); })
      .Property(
          "Tag", [this] { return com::Variant(tag_); },
          [this](const com::Variant& v) { SetTag(TextOf(v)); })
      .Property(
          "OnAction", [this] { return com::Variant(onAction_); },
          [this](const com::Variant& v) { SetOnAction(TextOf(v)); })
      .Method("Controls", 0, 1,
              [this](std::span<com::Variant> a) {
                return a.empty() ? com::Variant(Controls()) : com::Variant(Controls()->Item(a[0]));
              })
      .Method("Delete", 0, 1,
              [this](std::span<com::Variant>) {
                // The optional argument is accepted, so that calls passing one work, but it has no
                // effect.
                Delete();
                return com::Variant();
              })
      .Method("Execute", 0, [this](std::span<com::Variant>) {
        Execute();
        return com::Variant();
      });
}

std::string CommandBarControl::TypeName() const {
  return type_ == msoControlPopup ? "CommandBarPopup" : "CommandBarButton";
}

// Reports a change even when the new caption equals the old one, as do the setters below. A caller
// that wants the template to stay Saved must compare first or set Saved again afterwards.
void CommandBarControl::SetCaption(std::string v) {
  caption_ = std::move(v);
  context_->Changed();
}
void CommandBarControl::SetVisible(bool v) {
  visible_ = v;
  context_->Changed();
}
void CommandBarControl::SetEnabled(bool v) {
  enabled_ = v;
  context_->Changed();
}
void CommandBarControl::SetTooltipText(std::string v) {
  tooltipText_ = std::move(v);
  context_->Changed();
}
void CommandBarControl::SetTag(std::string v) {
  tag_ = std::move(v);
  context_->Changed();
}
void CommandBarControl::SetOnAction(std::string v) {
  onAction_ = std::move(v);
  context_->Changed();
}

std::shared_ptr<CommandBarControls> CommandBarControl::Controls() const {
  if (!controls_)
    throw com::ComError(com::err::kMethodNotSupported, "Microsoft Word");
  return controls_;
}

void CommandBarControl::Delete() {
  // Clearing the parent first makes a second Delete a no-op, without another change report. A
  // control that was never placed in a list has no parent and is left alone too.
  if (CommandBarControls* parent = std::exchange(parent_, nullptr)) {
    parent->Remove(this);
    context_->Changed();
  }
}

void CommandBarControl::Execute() {
  // A popup only opens its list, so it raises no click and runs no macro.
  if (type_ == msoControlPopup)
    return;
  // The control and the macro name are kept: a sink may delete the control
  // or change its action while the click runs.
  const com::ObjectPtr self = shared_from_this();
  const std::string action = onAction_;
  const std::shared_ptr<BarContext> context = context_;
  bool cancelDefault = false;
  // The flag is passed by reference, so a handler can set it to keep the macro below from running.
  click_.Raise(self, cancelDefault);
  if (cancelDefault || action.empty())
    return;
  // For a loaded template this leads to Application::Run, so an action naming a macro that is not
  // loaded raises from there, after the handlers have run.
  if (context->runMacro)
    context->runMacro(action);
}

outlook::EventConnection CommandBarControl::OnClick(ClickHandler handler) {
  // The apartment current at the time of hooking is where the handler will run, so this must be
  // called from the sink's own apartment. Both apartments are held weakly, so that a hooked click
  // does not keep either alive.
  std::weak_ptr<com::Apartment> sinkApartment = com::Apartment::Current().weak_from_this();
  std::weak_ptr<com::Apartment> owner = context_->apartment;
  return click_.Connect([handler = std::move(handler), sinkApartment, owner](
                            const com::ObjectPtr& ctrl, bool& cancelDefault) {
    std::shared_ptr<com::Apartment> into = sinkApartment.lock();
    if (!into)
      return;  // the apartment that hooked the click has ended
    std::shared_ptr<com::Apartment> from = owner.lock();
    // The handler gets the control as seen from its own apartment, not the raw object. If the
    // toolbar's apartment has ended, there is nothing to marshal from and the control is passed as
    // it is.
    com::ObjectPtr seen = from ? com::Marshal(ctrl, *from, *into) : ctrl;
    com::ApartmentScope scope(*into);
    handler(seen, cancelDefault);
  });
}

// --- CommandBarControls -------------------------------------------------------

CommandBarControls::CommandBarControls(std::shared_ptr<BarContext> context)
    : context_(std::move(context)) {
  Members()
      .Property("Count", [this] { return com::Variant(Count()); })
      .Method("Item", 1, [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); })
      .Method("", 1, [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); })
      .Method("Add", 0, 5, [this](std::span<com::Variant> a) {
        // Of the up to five arguments only the first, the type, and the fourth, the position to
        // insert before, are read. An omitted or Empty type means 1, a button; an omitted position
        // becomes 0, which Add treats as "at the end".
        const int32_t type = a.size() >= 1 && !a[0].IsEmpty() ? runtime::CLng(a[0]) : 1;
        const int32_t before = a.size() >= 4 && !a[3].IsEmpty() ? runtime::CLng(a[3]) : 0;
        return com::Variant(Add(type, before));
      });
}

// A number is a position from 1, and other values are compared as captions. The first match in bar
// order wins, and the lists inside popups are not searched.
CommandBarControlPtr CommandBarControls::Item(const com::Variant& indexOrCaption) const {
  if (IsPosition(indexOrCaption)) {
    const int32_t index = runtime::CLng(indexOrCaption);
    if (index < 1 || index > Count())
      Raise(err::kInvalidArgument);
    return controls_[static_cast<size_t>(index - 1)];
  }
  const std::string caption = TextOf(indexOrCaption);
  for (const CommandBarControlPtr& c : controls_) {
    if (SameCaption(c->Caption(), caption))
      return c;
  }
  Raise(err::kInvalidArgument, caption);
}

CommandBarControlPtr CommandBarControls::Add(int32_t type, int32_t before) {
  if (type != msoControlButton && type != msoControlPopup)
    Raise(err::kInvalidArgument);
  ControlSpec spec;
  spec.type = type;
  auto control = std::make_shared<CommandBarControl>(context_, spec);
  // A plain pointer back to the list, through which Delete later finds where to remove the
  // control.
  control->parent_ = this;
  // With three controls, before = 2 inserts at offset 1 and the old second becomes the third.
  // Positions outside 1 to 3, such as 0 or 4, append instead of raising.
  if (before >= 1 && before <= Count())
    controls_.insert(controls_.begin() + (before - 1), control);
  else
    controls_.push_back(control);
  context_->Changed();
  return control;
}

// Used when a toolbar is built from its spec. It differs from Add in reporting no change, so that
// loading a template does not by itself mark it unsaved.
void CommandBarControls::Append(const ControlSpec& spec) {
  auto control = std::make_shared<CommandBarControl>(context_, spec);
  control->parent_ = this;
  controls_.push_back(std::move(control));
}

// Matches by address, since captions need not be unique. Reporting the change is left to the
// caller.
void CommandBarControls::Remove(const CommandBarControl* control) {
  std::erase_if(controls_, [control](const CommandBarControlPtr& c) { return c.get() == control; });
}

// --- CommandBar ---------------------------------------------------------------

CommandBar::CommandBar(std::shared_ptr<BarContext> context, const CommandBarSpec& spec)
    : context_(std::move(context)),
      name_(spec.name),
      controls_(std::make_shared<CommandBarControls>(context_)) {
  for (const ControlSpec& c : spec.controls)
    controls_->Append(c);
  Members()
      .Property("Name", [this] { return com::Variant(name_); })
      .Property(
          "Visible", [this] { return com::Variant(visible_); },
          [this](const com::Variant& v) { SetVisible(runtime::CBool(v)); })
      .Method("Controls", 0, 1, [this](std::span<com::Variant> a) {
        return a.empty() ? com::Variant(controls_) : com::Variant(controls_->Item(a[0]));
      });
}

// Showing or hiding a bar counts as a customisation and is reported like a control's edit.
void CommandBar::SetVisible(bool v) {
  visible_ = v;
  context_->Changed();
}

// --- CommandBars --------------------------------------------------------------

CommandBars::CommandBars() {
  Members()
      .Property("Count", [this] { return com::Variant(Count()); })
      .Method("Item", 1, [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); })
      .Method("", 1, [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); });
}

// Bar names are compared as they stand, without regard to case but with any "&" kept, unlike
// captions.
CommandBarPtr CommandBars::Find(const std::string& name) const {
  for (const CommandBarPtr& bar : bars_) {
    if (SameText(bar->Name(), name))
      return bar;
  }
  return nullptr;
}

// Find returns null for an unknown name, but this raises, with the name in the error; a position
// outside 1 to Count() raises as well.
CommandBarPtr CommandBars::Item(const com::Variant& indexOrName) const {
  if (IsPosition(indexOrName)) {
    const int32_t index = runtime::CLng(indexOrName);
    if (index < 1 || index > Count())
      Raise(err::kInvalidArgument);
    return bars_[static_cast<size_t>(index - 1)];
  }
  const std::string name = TextOf(indexOrName);
  if (CommandBarPtr bar = Find(name))
    return bar;
  Raise(err::kInvalidArgument, name);
}

// Removes whatever bars carry the name and does nothing when there is none, so unloading a
// template need not check first which of its bars are present.
void CommandBars::RemoveBar(const std::string& name) {
  std::erase_if(bars_, [&](const CommandBarPtr& b) { return SameText(b->Name(), name); });
}

}  // namespace corvane::word
