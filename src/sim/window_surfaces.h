// WindowSurfaces: the command bars and the ribbon of each of Outlook's
// windows, opened as the window opens and closed with it, as Outlook gives
// every explorer and inspector its own.
//
// Every window has command bars (its "Menu Bar" and toolbars). A window
// has a ribbon when the Outlook version gives its kind one (compose and
// read windows from Outlook 2007, the main window from Outlook 2010): the
// ribbon id follows what the window shows (an unsent e-mail
// "Microsoft.Outlook.Mail.Compose", a received one "...Mail.Read", a
// contact "Microsoft.Outlook.Contact", ...), and the window is every
// control's Context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/office/command_bars.h"
#include "platform/office/ribbon_host.h"
#include "platform/outlook/event.h"
#include "platform/outlook/windows.h"

namespace corvane::sim {

class SimApplication;

class WindowSurfaces {
 public:
  // `ribbons` null: an Outlook without ribbons. Windows already open get
  // their surfaces now, later ones as they open.
  WindowSurfaces(const std::shared_ptr<SimApplication>& app, int32_t outlookMajorVersion,
                 std::shared_ptr<office::RibbonHost> ribbons,
                 std::shared_ptr<office::CommandBarsHost> bars);
  ~WindowSurfaces();
  WindowSurfaces(const WindowSurfaces&) = delete;
  WindowSurfaces& operator=(const WindowSurfaces&) = delete;

  // The window's command bars and ribbon; null when the window has none
  // (or is not an open window of this Outlook).
  office::CommandBarsPtr CommandBarsOf(const com::ObjectPtr& window) const;
  std::shared_ptr<office::WindowRibbon> RibbonOf(const com::ObjectPtr& window) const;

  // The ribbon id of an inspector showing this item ("" for none).
  static std::string InspectorRibbonId(const outlook::OutlookItemPtr& item);

  const std::shared_ptr<office::RibbonHost>& Ribbons() const { return ribbons_; }
  const std::shared_ptr<office::CommandBarsHost>& Bars() const { return bars_; }

 private:
  struct Window;
  void Open(const com::ObjectPtr& window, office::WindowKind kind, const std::string& ribbonId,
            outlook::Event<>& closeEvent);
  void Close(const com::Object* window);

  int32_t major_;
  std::shared_ptr<office::RibbonHost> ribbons_;
  std::shared_ptr<office::CommandBarsHost> bars_;
  std::vector<std::unique_ptr<Window>> windows_;
  outlook::EventConnection newExplorer_;
  outlook::EventConnection newInspector_;
};

}  // namespace corvane::sim
