// RibbonHost: the ribbons of an Office application's windows, built from
// the add-ins' custom UI documents, with the add-ins' callbacks called by
// name (com::Object::Invoke on the add-in object), as Office calls them.
//
// The first window with a ribbon id makes the host ask each add-in, once,
// GetCustomUI(ribbonId); a document refused (ribbon_document.h) or a failed
// GetCustomUI leaves that add-in out of that ribbon and is recorded, as
// Office does. A document's onLoad is called once, with its IRibbonUI.
//
// Each window has its own ribbon (WindowRibbon), made by OpenWindow with the
// window object as every control's Context. Paint gives what a person sees:
// each control's label, visibility, enabled state, supertip, screentip and
// image, from the static attribute or by asking the callback (get...). The
// answers are kept per control and window until the document's IRibbonUI
// invalidates them (Invalidate: every control; InvalidateControl: one);
// then the next paint asks again. A failed callback (an error raised, a
// callback the add-in lacks) is recorded, and the control keeps its earlier
// answer or, before any, the default (label "", visible, enabled).
//
// Click calls onAction(control). OpenMenu opens a dynamic menu: getContent
// (control) is asked at every opening when the menu has
// invalidateContentOnDrop="true", else at the first opening after an
// invalidation; the returned menu XML is parsed (a refused one gives an
// empty menu and a recorded failure) and its buttons can then be clicked by
// id, with their tag as the control's Tag. Controls of an ordinary menu or
// split button are clicked the same way.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/variant.h"
#include "platform/office/ribbon.h"
#include "platform/office/ribbon_document.h"

namespace corvane::office {

// One control as painted.
struct RibbonControlState {
  std::string id;
  std::string element;   // "button", "dynamicMenu", ...
  std::string parentId;  // the enclosing control's id ("" at the top)
  std::string progId;    // the add-in whose document holds it
  std::string label;
  bool visible = true;
  bool enabled = true;
  std::string supertip;
  std::string screentip;
  std::string imageMso;
  com::Variant image;  // what getImage returned (a picture or an imageMso text); Empty without
  std::string tag;
};

// A failed call into an add-in, or a document refused.
struct RibbonFailure {
  std::string progId;
  std::string ribbonId;
  std::string callback;   // the callback's name, or "GetCustomUI"
  std::string controlId;  // "" for document-wide calls
  int32_t number = 0;
  std::string description;
};

class WindowRibbon;

class RibbonHost : public std::enable_shared_from_this<RibbonHost> {
 public:
  static std::shared_ptr<RibbonHost> Create();
  ~RibbonHost();

  // An add-in whose documents the host will ask for (`addIn` must
  // implement IRibbonExtensibility, else it is ignored and false returned).
  // Windows already open get the add-in's controls at their next paint.
  bool AddAddIn(const std::string& progId, com::ObjectPtr addIn);
  // The add-in's controls vanish from every window; its documents are
  // forgotten (its IRibbonUI objects no longer do anything).
  void RemoveAddIn(std::string_view progId);

  // A window's ribbon: `context` is the Explorer or Inspector. The window
  // owner keeps it and closes it (Close or destruction) with the window.
  std::shared_ptr<WindowRibbon> OpenWindow(const std::string& ribbonId, com::ObjectPtr context);

  // How many times GetCustomUI was asked for a ribbon id, over all add-ins.
  int32_t CustomUiRequests(std::string_view ribbonId) const;
  // How many times a document of that ribbon id was invalidated whole
  // (IRibbonUI.Invalidate), over all add-ins.
  int32_t WholeInvalidations(std::string_view ribbonId) const;
  const std::vector<RibbonFailure>& Failures() const { return failures_; }

 private:
  friend class RibbonUI;
  friend class WindowRibbon;
  struct AddIn;
  struct Document;

  Document* DocumentFor(AddIn& addIn, const std::string& ribbonId);
  void Invalidate(int64_t documentKey, const std::string* controlId);
  void Record(RibbonFailure failure);
  // A callback by name on the add-in; nullopt (and a recorded failure) when it fails.
  std::optional<com::Variant> CallBack(const std::string& progId, const std::string& ribbonId,
                                       const std::string& callback, const std::string& controlId,
                                       std::span<com::Variant> args);
  void Forget(WindowRibbon* window);

  std::vector<std::shared_ptr<AddIn>> addIns_;
  std::map<int64_t, std::shared_ptr<Document>> documents_;
  int64_t nextDocumentKey_ = 1;
  std::map<std::string, int32_t> requests_;
  std::map<std::string, int32_t> wholeInvalidations_;
  std::vector<WindowRibbon*> windows_;
  std::vector<RibbonFailure> failures_;
};

class WindowRibbon {
 public:
  WindowRibbon(std::weak_ptr<RibbonHost> host, std::string ribbonId, com::ObjectPtr context);
  ~WindowRibbon();
  WindowRibbon(const WindowRibbon&) = delete;
  WindowRibbon& operator=(const WindowRibbon&) = delete;

  const std::string& RibbonId() const { return ribbonId_; }
  const com::ObjectPtr& Context() const { return context_; }

  // Every control of every add-in's document, depth first in document
  // order, asking the callbacks of controls not yet asked or invalidated.
  std::vector<RibbonControlState> Paint();
  // One control as painted; nullopt when no document has it.
  std::optional<RibbonControlState> Control(std::string_view id);
  // The ids of the controls painted, for messages ("a, b, c"; "none").
  std::string ControlIds();

  // A click on a control (of the documents, or of the menu opened last):
  // onAction(control). Raises com::ComError 5 with a clear message when the
  // window has no such control, or it is hidden, disabled or has no
  // onAction. Returns false when the callback failed (recorded by the host).
  bool Click(std::string_view id);
  // Opens a dynamic menu and returns its items as painted. Raises
  // com::ComError 5 when the window has no dynamic menu of that id.
  std::vector<RibbonControlState> OpenMenu(std::string_view dynamicMenuId);

  // The window closes: its controls and answers go; later calls raise 5.
  void Close();
  bool Closed() const { return closed_; }

 private:
  friend class RibbonHost;
  struct Cached {
    bool asked = false;
    RibbonControlState state;
  };
  struct MenuItem {
    std::string progId;
    int64_t documentKey = 0;
    RibbonNode node;
    std::string tag;
    bool visible = true;
    bool enabled = true;
  };
  void InvalidateCache(int64_t documentKey, const std::string* controlId);
  void Drop(std::string_view progId);

  std::weak_ptr<RibbonHost> host_;
  std::string ribbonId_;
  com::ObjectPtr context_;
  bool closed_ = false;
  std::map<std::pair<int64_t, std::string>, Cached> cache_;  // (document, control id)
  std::map<std::pair<int64_t, std::string>, std::vector<RibbonNode>>
      menus_;  // dynamic menu content
  std::vector<MenuItem> openMenu_;
  std::map<std::pair<int64_t, std::string>, bool> menuStale_;
  uint64_t invalidations_ = 0;  // counts invalidations, to spot one during a paint
};

}  // namespace corvane::office
