// The application's command bars: each window's built-in bars, what the
// windows of a kind keep from each other (non-temporary additions), and
// the routing of a click to every button that shares the clicked one's Tag.
#include "platform/office/command_bars.h"

#include <algorithm>
#include <exception>

#include "platform/com/com_error.h"

namespace corvane::office {

namespace {

struct ControlSpec {
  MsoControlType type = msoControlButton;
  int32_t id = kCustomControlId;
  std::string caption, tag, parameter, tooltipText, onAction;
  bool beginGroup = false, visible = true, enabled = true;
  int32_t priority = 0;
  int32_t faceId = 0;
  MsoButtonStyle style = msoButtonAutomatic;
  forms::PicturePtr picture, mask;
  std::vector<ControlSpec> controls;  // of a pop-up
};

struct BarSpec {
  std::string name;
  MsoBarType type = msoBarTypeNormal;
  MsoBarPosition position = msoBarTop;
  bool visible = true;
  bool enabled = true;
  std::vector<ControlSpec> controls;
};

// A non-temporary control the add-in put on a built-in bar or pop-up.
struct Addition {
  std::string barName;
  std::vector<std::string> path;  // captions of the built-in pop-ups above it
  ControlSpec spec;
};

ControlSpec Menu(std::string caption, int32_t id, std::vector<ControlSpec> items = {}) {
  ControlSpec s;
  s.type = msoControlPopup;
  s.id = id;
  s.caption = std::move(caption);
  s.controls = std::move(items);
  return s;
}

ControlSpec Button(std::string caption, int32_t id) {
  ControlSpec s;
  s.id = id;
  s.caption = std::move(caption);
  return s;
}

std::vector<BarSpec> BuiltInBars(WindowKind kind, const CommandBarsOptions& options) {
  BarSpec menu{"Menu Bar", msoBarTypeMenuBar, msoBarTop, true, true, {}};
  menu.controls.push_back(Menu("&File", 30002));
  menu.controls.push_back(Menu("&Edit", 30003));
  menu.controls.push_back(Menu("&View", 30004));
  if (kind == WindowKind::Inspector) {
    menu.controls.push_back(Menu("&Insert", 30005));
    menu.controls.push_back(Menu("F&ormat", 30006));
  } else {
    menu.controls.push_back(Menu("&Go", 30216));
  }
  menu.controls.push_back(Menu("&Tools", 30007));
  menu.controls.push_back(Menu("&Actions", 30131));
  if (options.helpMenu)
    menu.controls.push_back(
        Menu("&Help", kHelpMenuId, {Button("Outlook &Help", 984), Button("&About Outlook", 927)}));
  BarSpec standard{"Standard", msoBarTypeNormal, msoBarTop, true, true, {}};
  if (kind == WindowKind::Inspector)
    standard.controls.push_back(Button("&Send", 2617));
  standard.controls.push_back(Button("&Print", 4));
  standard.controls.push_back(Button("&Delete", 478));
  return {menu, standard};
}

ControlSpec SpecOf(const CommandBarControl& c, bool keepTemporary) {
  ControlSpec s;
  s.type = c.Type();
  s.id = c.Id();
  s.caption = c.Caption();
  s.tag = c.Tag();
  s.parameter = c.Parameter();
  s.tooltipText = c.TooltipText();
  s.onAction = c.OnAction();
  s.beginGroup = c.BeginGroup();
  s.visible = c.Visible();
  s.enabled = c.Enabled();
  s.priority = c.Priority();
  if (c.Type() == msoControlButton) {
    const auto& b = static_cast<const CommandBarButton&>(c);
    s.faceId = b.FaceId();
    s.style = b.Style();
    s.picture = b.Picture();
    s.mask = b.Mask();
  } else {
    const auto& p = static_cast<const CommandBarPopup&>(c);
    for (const auto& child : p.CommandBar()->Items()) {
      if (keepTemporary || !child->Temporary())
        s.controls.push_back(SpecOf(*child, keepTemporary));
    }
  }
  return s;
}

}  // namespace

struct CommandBarsHost::Persisted {
  WindowKind kind = WindowKind::Explorer;
  std::vector<BarSpec> bars;
  std::vector<Addition> additions;
};

namespace {

CommandBarControlPtr Build(CommandBar& bar, const ControlSpec& s, bool added) {
  CommandBarControlPtr c = bar.Controls()->Add(s.type, s.id, s.parameter, 0, false);
  c->SetCaption(s.caption);
  c->SetTag(s.tag);
  c->SetTooltipText(s.tooltipText);
  c->SetOnAction(s.onAction);
  c->SetBeginGroup(s.beginGroup);
  c->SetVisible(s.visible);
  c->SetEnabled(s.enabled);
  c->SetPriority(s.priority);
  if (s.type == msoControlButton) {
    auto& b = static_cast<CommandBarButton&>(*c);
    if (s.faceId != 0)
      b.SetFaceId(s.faceId);
    b.SetStyle(s.style);
    if (s.picture)
      b.SetPicture(s.picture);
    if (s.mask)
      b.SetMask(s.mask);
  } else {
    auto& p = static_cast<CommandBarPopup&>(*c);
    for (const auto& child : s.controls)
      Build(*p.CommandBar(), child, added);
  }
  return c;
}

}  // namespace

std::shared_ptr<CommandBarsHost> CommandBarsHost::Create() {
  return std::make_shared<CommandBarsHost>();
}

CommandBarsPtr CommandBarsHost::OpenWindow(WindowKind kind, CommandBarsOptions options) {
  auto window = std::make_shared<CommandBars>(kind, weak_from_this());
  building_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{building_};
  auto makeBar = [&](const BarSpec& spec, bool builtIn) {
    auto bar = std::make_shared<CommandBar>(spec.name, spec.type, spec.position, false, builtIn,
                                            weak_from_this());
    bar->visible_ = spec.visible;
    bar->enabled_ = spec.enabled;
    bar->window_ = window;
    window->bars_.push_back(bar);
    return bar;
  };
  for (const BarSpec& spec : BuiltInBars(kind, options)) {
    auto bar = makeBar(spec, true);
    for (const ControlSpec& c : spec.controls)
      Build(*bar, c, false);
  }
  // Built-in content is not the add-in's: it is never kept from window to window.
  std::function<void(CommandBar&)> unmark = [&](CommandBar& bar) {
    for (const auto& c : bar.Items()) {
      c->added_ = false;
      if (c->Type() == msoControlPopup)
        unmark(*static_cast<CommandBarPopup&>(*c).CommandBar());
    }
  };
  for (const auto& bar : window->bars_)
    unmark(*bar);

  auto kept = std::find_if(persisted_.begin(), persisted_.end(),
                           [kind](const auto& p) { return p->kind == kind; });
  if (kept != persisted_.end()) {
    for (const Addition& a : (*kept)->additions) {
      CommandBarPtr bar = window->Find(a.barName);
      for (const std::string& caption : a.path) {
        if (!bar)
          break;
        auto popup = bar->Controls()->Find(caption);
        bar = popup && popup->Type() == msoControlPopup
                  ? static_cast<CommandBarPopup&>(*popup).CommandBar()
                  : nullptr;
      }
      if (bar && !bar->Controls()->Find(a.spec.caption))
        Build(*bar, a.spec, true);
    }
    for (const BarSpec& spec : (*kept)->bars) {
      if (window->Find(spec.name))
        continue;
      auto bar = makeBar(spec, false);
      for (const ControlSpec& c : spec.controls)
        Build(*bar, c, true);
    }
  }
  std::erase_if(windows_, [](const auto& w) { return w.expired(); });
  windows_.push_back(window);
  return window;
}

std::vector<CommandBarsPtr> CommandBarsHost::Windows() const {
  std::vector<CommandBarsPtr> out;
  for (const auto& w : windows_) {
    if (auto window = w.lock(); window && !window->Closed())
      out.push_back(window);
  }
  return out;
}

void CommandBarsHost::WindowClosing(CommandBars& window) {
  auto p = std::make_shared<Persisted>();
  p->kind = window.Kind();
  std::function<void(const CommandBar&, const std::string&, std::vector<std::string>)> walk =
      [&](const CommandBar& bar, const std::string& barName, std::vector<std::string> path) {
        for (const auto& c : bar.Items()) {
          if (c->Temporary())
            continue;
          if (c->added_) {
            p->additions.push_back({barName, path, SpecOf(*c, false)});
          } else if (c->Type() == msoControlPopup) {
            auto next = path;
            next.push_back(c->Caption());
            walk(*static_cast<const CommandBarPopup&>(*c).CommandBar(), barName, next);
          }
        }
      };
  for (const auto& bar : window.bars_) {
    if (bar->Temporary())
      continue;
    if (bar->BuiltIn()) {
      walk(*bar, bar->name_, {});
      continue;
    }
    BarSpec spec{bar->name_, bar->type_, bar->position_, bar->visible_, bar->enabled_, {}};
    for (const auto& c : bar->Items()) {
      if (!c->Temporary())
        spec.controls.push_back(SpecOf(*c, false));
    }
    p->bars.push_back(std::move(spec));
  }
  std::erase_if(persisted_, [&](const auto& old) { return old->kind == p->kind; });
  persisted_.push_back(std::move(p));
  std::erase_if(windows_, [&](const auto& w) {
    auto l = w.lock();
    return !l || l.get() == &window;
  });
}

void CommandBarsHost::RouteClick(const CommandBarButtonPtr& clicked) {
  // The clicked button's own sinks first, then those of every other button
  // with the same non-empty Tag, in every open window.
  std::vector<CommandBarButtonPtr> targets{clicked};
  const std::string tag = clicked->Tag();
  if (!tag.empty()) {
    std::function<void(const CommandBar&)> walk = [&](const CommandBar& bar) {
      for (const auto& c : bar.Items()) {
        if (c->Type() == msoControlPopup) {
          walk(*static_cast<const CommandBarPopup&>(*c).CommandBar());
        } else if (c != clicked && c->Tag() == tag) {
          targets.push_back(std::static_pointer_cast<CommandBarButton>(c));
        }
      }
    };
    for (const auto& window : Windows()) {
      for (const auto& bar : window->Bars())
        walk(*bar);
    }
  }
  bool cancelDefault = false;
  for (const auto& target : targets) {
    if (target->Deleted())
      continue;
    try {
      target->click_.Raise(clicked, cancelDefault);
    } catch (const com::ComError& e) {
      sinkErrors_.push_back("Click of \"" + target->caption_ + "\": " + std::to_string(e.Number()) +
                            " " + e.Description());
    } catch (const std::exception& e) {
      sinkErrors_.push_back("Click of \"" + target->caption_ + "\": " + e.what());
    }
  }
  if (!cancelDefault)
    defaultActions_.push_back({clicked->caption_, clicked->Id(), tag, clicked->onAction_});
}

void CommandBarsHost::ClickControl(const CommandBarsPtr& window, std::string_view barName,
                                   const std::vector<std::string>& captionPath) {
  auto refuse = [&](const std::string& why) {
    throw com::ComError(com::err::kInvalidProcedureCall, why, "CommandBars");
  };
  if (!window || window->Closed())
    refuse("The window is closed");
  CommandBarPtr bar = window->Find(barName);
  if (!bar) {
    std::string names;
    for (const auto& b : window->Bars())
      names += (names.empty() ? "\"" : ", \"") + b->name_ + "\"";
    refuse("The window has no command bar \"" + std::string(barName) +
           "\"; its bars: " + (names.empty() ? std::string("none") : names));
  }
  if (!bar->Visible())
    refuse("The command bar \"" + std::string(barName) + "\" is hidden");
  if (captionPath.empty())
    refuse("No control named to click on \"" + std::string(barName) + "\"");
  CommandBarControlPtr control;
  for (size_t i = 0; i < captionPath.size(); ++i) {
    control = bar->Controls()->Find(captionPath[i]);
    if (!control) {
      std::string captions;
      for (const auto& c : bar->Items())
        captions += (captions.empty() ? "\"" : ", \"") + c->Caption() + "\"";
      refuse("No control \"" + captionPath[i] + "\" on \"" + bar->name_ +
             "\"; its controls: " + (captions.empty() ? std::string("none") : captions));
    }
    if (!control->Visible() || !control->Enabled())
      refuse("The control \"" + captionPath[i] + "\" is hidden or disabled");
    if (i + 1 < captionPath.size()) {
      if (control->Type() != msoControlPopup)
        refuse("\"" + captionPath[i] + "\" is not a menu");
      bar = static_cast<CommandBarPopup&>(*control).CommandBar();
    }
  }
  control->Execute();
}

}  // namespace corvane::office
