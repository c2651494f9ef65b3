// Each window's command bars and ribbon, kept beside the window.
#include "sim/window_surfaces.h"

#include <algorithm>

#include "platform/office/ribbon.h"
#include "platform/outlook/outlook.h"
#include "sim/application_impl.h"

namespace corvane::sim {

// Keeps one record per open window, pairing the window's identity with the command bars and ribbon
// opened for it. The constructor walks the windows already there and then connects to the
// new-window events, so both routes end in Open. Each window's own close event leads to Close,
// which takes the record out of the list before closing its surfaces. Lookups scan the list and
// compare key by address without dereferencing it. The destructor first stops new arrivals, then
// drains the list through Close.
struct WindowSurfaces::Window {
  const com::Object* key;
  std::weak_ptr<com::Object> window;
  office::CommandBarsPtr bars;
  std::shared_ptr<office::WindowRibbon> ribbon;
  outlook::EventConnection closed;
};

WindowSurfaces::WindowSurfaces(const std::shared_ptr<SimApplication>& app,
                               int32_t outlookMajorVersion,
                               std::shared_ptr<office::RibbonHost> ribbons,
                               std::shared_ptr<office::CommandBarsHost> bars)
    : major_(outlookMajorVersion), ribbons_(std::move(ribbons)), bars_(std::move(bars)) {
  // Both handlers capture this, so their connections must end before the object does; the
  // destructor drops them first.
  auto openExplorer = [this](const outlook::ExplorerPtr& e) {
    Open(e, office::WindowKind::Explorer, std::string(office::ribbon_id::kExplorer), e->OnClose());
  };
  // The ribbon id is worked out once, from the item shown at this moment; an inspector without an
  // item still gets command bars.
  auto openInspector = [this](const outlook::InspectorPtr& i) {
    Open(i, office::WindowKind::Inspector, InspectorRibbonId(i->CurrentItem()), i->OnClose());
  };
  auto explorers = app->Explorers();
  for (int32_t n = 1; n <= explorers->Count(); ++n)
    openExplorer(explorers->Item(n));
  auto inspectors = app->Inspectors();
  for (int32_t n = 1; n <= inspectors->Count(); ++n)
    openInspector(inspectors->Item(n));
  newExplorer_ = explorers->NewExplorer().Connect(openExplorer);
  newInspector_ = inspectors->NewInspector().Connect(openInspector);
}

WindowSurfaces::~WindowSurfaces() {
  // New windows must stop arriving before the loop below, or one could be added while the list is
  // drained. Close erases the record it is given, so the loop ends.
  newExplorer_.Disconnect();
  newInspector_.Disconnect();
  while (!windows_.empty())
    Close(windows_.back()->key);
}

std::string WindowSurfaces::InspectorRibbonId(const outlook::OutlookItemPtr& item) {
  namespace id = office::ribbon_id;
  if (!item)
    return {};
  using C = outlook::OlObjectClass;
  switch (item->Class()) {
    case C::olMail: {
      // A failed cast counts as unsent and gives the compose ribbon.
      auto mail = std::dynamic_pointer_cast<outlook::MailItem>(item);
      return std::string(mail && mail->Sent() ? id::kMailRead : id::kMailCompose);
    }
    case C::olPost:
      // A post is told apart by its entry id: empty means compose, anything else read.
      return std::string(item->EntryID().empty() ? id::kPostCompose : id::kPostRead);
    case C::olContact:
      return std::string(id::kContact);
    case C::olDistributionList:
      return std::string(id::kDistributionList);
    case C::olAppointment:
      return std::string(id::kAppointment);
    case C::olMeetingRequest:
      return std::string(id::kMeetingRequestRead);
    case C::olTask:
      return std::string(id::kTask);
    case C::olReport:
      return std::string(id::kReport);
    default:
      return {};
  }
}

void WindowSurfaces::Open(const com::ObjectPtr& window, office::WindowKind kind,
                          const std::string& ribbonId, outlook::Event<>& closeEvent) {
  if (!window || CommandBarsOf(window))
    return;
  auto w = std::make_unique<Window>();
  w->key = window.get();
  w->window = window;
  if (bars_)
    w->bars = bars_->OpenWindow(kind);
  // The window hands its bars out as its CommandBars member.
  if (auto e = std::dynamic_pointer_cast<SimExplorer>(window))
    e->SetCommandBars(w->bars);
  if (auto i = std::dynamic_pointer_cast<SimInspector>(window))
    i->SetCommandBars(w->bars);
  // A window gets a ribbon only with a ribbon host, a known id and a version that has that ribbon;
  // otherwise the pointer stays null.
  if (ribbons_ && !ribbonId.empty() && office::HasRibbon(ribbonId, major_))
    w->ribbon = ribbons_->OpenWindow(ribbonId, window);
  // Copied out because w is moved into the list below. The sink holds the bare address, so the
  // window's own event does not keep the window alive.
  const com::Object* key = w->key;
  w->closed = closeEvent.Connect([this, key] { Close(key); });
  windows_.push_back(std::move(w));
}

void WindowSurfaces::Close(const com::Object* window) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [window](const std::unique_ptr<Window>& w) { return w->key == window; });
  if (it == windows_.end())
    return;
  // With the record already out of the list, a lookup made while the surfaces close finds nothing,
  // and a repeated Close returns early.
  std::unique_ptr<Window> closing = std::move(*it);
  windows_.erase(it);
  if (closing->ribbon)
    closing->ribbon->Close();
  if (closing->bars)
    closing->bars->Close();
  // The close event is running this very sink: let it finish before the
  // connection goes.
  closing->closed = outlook::EventConnection();
}

office::CommandBarsPtr WindowSurfaces::CommandBarsOf(const com::ObjectPtr& window) const {
  for (const auto& w : windows_) {
    if (w->key == window.get())
      return w->bars;
  }
  return nullptr;
}

std::shared_ptr<office::WindowRibbon> WindowSurfaces::RibbonOf(const com::ObjectPtr& window) const {
  for (const auto& w : windows_) {
    if (w->key == window.get())
      return w->ribbon;
  }
  return nullptr;
}

}  // namespace corvane::sim
