// A window's bars and each bar: lookup by name, Add, FindControl, Delete,
// and the window's close.
#include "platform/office/command_bars.h"

#include <algorithm>

#include "platform/com/com_error.h"
#include "platform/com/name_compare.h"
#include "platform/runtime/conversions.h"

namespace corvane::office {

namespace {

[[noreturn]] void Invalid() {
  throw com::ComError(com::err::kInvalidProcedureCall, "Office");
}

bool Given(std::span<com::Variant> a, size_t i) {
  return i < a.size() && !a[i].IsEmpty() && a[i].Get<com::ErrorValue>() == nullptr;
}

// Criteria are combined with "and". Zero or an empty tag switches one off, so a call with none set
// matches the first control it meets. Tags are compared exactly, case included.
bool Matches(const CommandBarControl& c, int32_t type, int32_t id, std::string_view tag,
             bool visibleOnly) {
  return (type == 0 || c.Type() == type) && (id == 0 || c.Id() == id) &&
         (tag.empty() || c.Tag() == tag) && (!visibleOnly || c.Visible());
}

// Walks depth first in bar order, testing a pop-up before its contents. If pop-up A holds a match
// b and a match c follows A on the bar, a recursive search returns b and a flat one returns c.
CommandBarControlPtr Search(const CommandBar& bar, int32_t type, int32_t id, std::string_view tag,
                            bool visibleOnly, bool recursive) {
  for (const auto& control : bar.Items()) {
    if (Matches(*control, type, id, tag, visibleOnly))
      return control;
    if (!recursive || control->Type() != msoControlPopup)
      continue;
    // A hidden pop-up hides its contents: a control inside it isn't found by a visible-only search
    // even if its own Visible is true.
    if (visibleOnly && !control->Visible())
      continue;
    // The static cast relies on the type msoControlPopup being given only to CommandBarPopup
    // objects, the pairing that CommandBarControls::Add keeps.
    auto popup = std::static_pointer_cast<CommandBarPopup>(control);
    if (auto found = Search(*popup->CommandBar(), type, id, tag, visibleOnly, true))
      return found;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------

CommandBar::CommandBar(std::string name, MsoBarType type, MsoBarPosition position, bool temporary,
                       bool builtIn, std::weak_ptr<CommandBarsHost> host)
    : name_(std::move(name)),
      type_(type),
      position_(position),
      temporary_(temporary),
      builtIn_(builtIn),
      host_(std::move(host)) {
  Members()
      .Property(
          "Name", [this] { return com::Variant(Name()); },
          [this](const com::Variant& v) { SetName(runtime::CStr(v)); })
      .Property(
          "Visible", [this] { return com::Variant(Visible()); },
          [this](const com::Variant& v) { SetVisible(runtime::CBool(v)); })
      .Property(
          "Enabled", [this] { return com::Variant(Enabled()); },
          [this](const com::Variant& v) { SetEnabled(runtime::CBool(v)); })
      .Property(
          "Position", [this] { return com::Variant(static_cast<int32_t>(Position())); },
          [this](const com::Variant& v) {
            SetPosition(static_cast<MsoBarPosition>(runtime::CLng(v)));
          })
      .Property("Type",
                [this] {
                  // The C++ getters Type() and BuiltIn() don't check for deletion, so these two
                  // properties call Alive themselves to raise as the others do.
                  Alive("Type");
                  return com::Variant(static_cast<int32_t>(type_));
                })
      .Property("BuiltIn",
                [this] {
                  Alive("BuiltIn");
                  return com::Variant(builtIn_);
                })
      .Property("Controls", [this] { return com::Variant(Controls()); })
      .Method("Delete", 0,
              [this](std::span<com::Variant>) {
                Delete();
                return com::Variant();
              })
      .Method("FindControl", 0, 5, [this](std::span<com::Variant> a) {
        return com::Variant(FindControl(
            Given(a, 0) ? runtime::CLng(a[0]) : 0, Given(a, 1) ? runtime::CLng(a[1]) : 0,
            Given(a, 2) ? runtime::CStr(a[2]) : std::string(), Given(a, 3) && runtime::CBool(a[3]),
            Given(a, 4) && runtime::CBool(a[4])));
      });
}

void CommandBar::Alive(std::string_view member) const {
  if (deleted_)
    throw com::ComError(com::err::kE_Fail,
                        "Method '" + std::string(member) + "' of object 'CommandBar' failed",
                        "Office");
}

// Only sets flags: items_ stays filled, and objects still held elsewhere raise from their Alive
// checks. The call on each control is virtual, which lets a pop-up add its own handling.
void CommandBar::MarkDeleted() {
  deleted_ = true;
  for (const auto& control : items_)
    control->MarkDeleted();
}

const std::string& CommandBar::Name() const {
  Alive("Name");
  return name_;
}

void CommandBar::SetName(std::string v) {
  Alive("Name");
  if (v.empty())
    Invalid();
  // The lookup also matches names differing only in case. Comparing with this lets a bar keep its
  // name or change just its case, such as "Tools" to "TOOLS". A bar without a window skips the
  // check.
  if (auto window = window_.lock()) {
    auto other = window->Find(v);
    if (other && other.get() != this)
      Invalid();
  }
  name_ = std::move(v);
}

MsoBarPosition CommandBar::Position() const {
  Alive("Position");
  return position_;
}

void CommandBar::SetPosition(MsoBarPosition v) {
  Alive("Position");
  // The last test ties position to type: msoBarPopup is allowed for pop-up bars and for no others.
  // Moving a normal bar to msoBarPopup compares true with false and raises, as does moving a
  // pop-up bar to the top.
  if (v < msoBarLeft || v > msoBarMenuBar || (v == msoBarPopup) != (type_ == msoBarTypePopup))
    Invalid();
  position_ = v;
}

bool CommandBar::Visible() const {
  Alive("Visible");
  return visible_;
}

void CommandBar::SetVisible(bool v) {
  Alive("Visible");
  visible_ = v;
}

bool CommandBar::Enabled() const {
  Alive("Enabled");
  return enabled_;
}

void CommandBar::SetEnabled(bool v) {
  Alive("Enabled");
  enabled_ = v;
}

CommandBarControlsPtr CommandBar::Controls() const {
  Alive("Controls");
  // Made on demand because shared_from_this() doesn't work inside the constructor. The collection
  // holds the bar weakly, so caching it here creates no ownership cycle.
  if (!controls_) {
    auto self = std::static_pointer_cast<CommandBar>(
        std::const_pointer_cast<com::Object>(shared_from_this()));
    controls_ = std::make_shared<CommandBarControls>(self);
  }
  return controls_;
}

void CommandBar::Delete() {
  Alive("Delete");
  if (builtIn_ || type_ == msoBarTypePopup)
    Invalid();
  // Erasing from bars_ may drop the last other reference to this bar. Holding self keeps the
  // object alive until MarkDeleted has run.
  auto self = std::static_pointer_cast<CommandBar>(
      std::const_pointer_cast<com::Object>(shared_from_this()));
  if (auto window = window_.lock())
    std::erase(window->bars_, self);
  MarkDeleted();
}

CommandBarControlPtr CommandBar::FindControl(int32_t type, int32_t id, std::string_view tag,
                                             bool visibleOnly, bool recursive) const {
  Alive("FindControl");
  return Search(*this, type, id, tag, visibleOnly, recursive);
}

// ---------------------------------------------------------------------------

CommandBars::CommandBars(WindowKind kind, std::weak_ptr<CommandBarsHost> host)
    : kind_(kind), host_(std::move(host)) {
  Members()
      .Property("Count", [this] { return com::Variant(Count()); })
      .Method("Item", 1, [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); })
      .Method("", 1, [this](std::span<com::Variant> a) { return com::Variant(Item(a[0])); })
      .Method("Add", 0, 4,
              [this](std::span<com::Variant> a) {
                return com::Variant(
                    Add(Given(a, 0) ? runtime::CStr(a[0]) : std::string(),
                        Given(a, 1) ? static_cast<MsoBarPosition>(runtime::CLng(a[1])) : msoBarTop,
                        Given(a, 2) && runtime::CBool(a[2]), Given(a, 3) && runtime::CBool(a[3])));
              })
      .Method("FindControl", 0, 4,
              [this](std::span<com::Variant> a) {
                return com::Variant(FindControl(Given(a, 0) ? runtime::CLng(a[0]) : 0,
                                                Given(a, 1) ? runtime::CLng(a[1]) : 0,
                                                Given(a, 2) ? runtime::CStr(a[2]) : std::string(),
                                                Given(a, 3) && runtime::CBool(a[3])));
              })
      .Property("ActiveMenuBar", [this] { return com::Variant(ActiveMenuBar()); });
}

// Dropping the last reference closes the window as an explicit Close does; after an earlier Close
// this does nothing. Weak pointers to this object have already expired here, so the host is handed
// a plain reference.
CommandBars::~CommandBars() {
  Close();
}

namespace {
// Takes the closed_ flag and raises E_FAIL when it is true; otherwise it simply returns.
void Open(bool closed) {
  if (closed)
    throw com::ComError(com::err::kE_Fail, "The window of these command bars is closed", "Office");
}
}  // namespace

int32_t CommandBars::Count() const {
  Open(closed_);
  return static_cast<int32_t>(bars_.size());
}

CommandBarPtr CommandBars::Find(std::string_view name) const {
  if (closed_)
    return nullptr;
  // The exact pass covers all bars before case is ignored, so with "tools" ahead of "Tools",
  // asking for "Tools" gives the second. Reading name_ directly avoids the deletion check in
  // Name().
  for (const auto& bar : bars_) {
    if (bar->name_ == name)
      return bar;
  }
  for (const auto& bar : bars_) {
    if (com::NamesEqual(bar->name_, name))
      return bar;
  }
  return nullptr;
}

CommandBarPtr CommandBars::Item(const com::Variant& indexOrName) const {
  Open(closed_);
  if (const std::string* name = indexOrName.Get<std::string>()) {
    if (auto bar = Find(*name))
      return bar;
    Invalid();
  }
  int32_t index = runtime::CLng(indexOrName);
  if (index < 1 || index > Count())
    Invalid();
  return bars_[static_cast<size_t>(index - 1)];
}

CommandBarPtr CommandBars::Add(const std::string& name, MsoBarPosition position, bool menuBar,
                               bool temporary) {
  Open(closed_);
  if (auto host = host_.lock(); host && host->FailAdd(host->barsAddKnob_))
    throw com::ComError(com::err::kE_Fail, "Method 'Add' of object 'CommandBars' failed", "Office");
  if (position < msoBarLeft || position > msoBarMenuBar)
    Invalid();
  std::string barName = name;
  // An unnamed bar gets the lowest free number: with "Custom 1" and "Custom 3" taken it becomes
  // "Custom 2". Find ignores case, so "custom 1" also occupies its number. A name given by the
  // caller is never altered, only refused when taken.
  if (barName.empty()) {
    for (int n = 1;; ++n) {
      barName = "Custom " + std::to_string(n);
      if (!Find(barName))
        break;
    }
  } else if (Find(barName)) {
    Invalid();
  }
  // A pop-up position wins over menuBar. The position msoBarMenuBar alone doesn't make a menu bar;
  // that takes the menuBar argument.
  MsoBarType type = position == msoBarPopup ? msoBarTypePopup
                    : menuBar               ? msoBarTypeMenuBar
                                            : msoBarTypeNormal;
  auto bar = std::make_shared<CommandBar>(barName, type, position, temporary, false, host_);
  bar->visible_ = false;  // a new bar shows when the add-in makes it visible
  // The back pointer is weak since the window owns its bars. SetName needs it to detect duplicate
  // names, and Delete needs it to leave the window's list.
  bar->window_ = std::static_pointer_cast<CommandBars>(
      std::const_pointer_cast<com::Object>(shared_from_this()));
  bars_.push_back(bar);
  return bar;
}

CommandBarControlPtr CommandBars::FindControl(int32_t type, int32_t id, std::string_view tag,
                                              bool visibleOnly) const {
  Open(closed_);
  for (const auto& bar : bars_) {
    // A visible-only search skips a hidden bar whole, pop-ups included. Pop-ups are always
    // searched here, whereas CommandBar::FindControl leaves that to its caller.
    if (visibleOnly && !bar->visible_)
      continue;
    if (auto found = Search(*bar, type, id, tag, visibleOnly, true))
      return found;
  }
  return nullptr;
}

CommandBarPtr CommandBars::ActiveMenuBar() const {
  Open(closed_);
  // The first bar of menu type wins. Added bars go to the end of the list, so a later menu bar
  // doesn't displace an earlier one; visibility plays no part.
  for (const auto& bar : bars_) {
    if (bar->type_ == msoBarTypeMenuBar)
      return bar;
  }
  return nullptr;
}

void CommandBars::Close() {
  if (closed_)
    return;
  // The host must be told first, while the bars are still listed and not yet marked deleted. After
  // the next steps Find gives null, the bars' getters raise and the list is empty, leaving nothing
  // to carry over to a later window.
  if (auto host = host_.lock())
    host->WindowClosing(*this);
  closed_ = true;
  // Callers may still hold bars or controls, so these are marked before the list lets go of them;
  // otherwise such references would go on answering as if the window were open.
  for (const auto& bar : bars_)
    bar->MarkDeleted();
  bars_.clear();
}

}  // namespace corvane::office
