// The ribbons of the windows: documents asked once per ribbon id, answers
// of the callbacks kept per window until invalidated, clicks and dynamic
// menus.
#include "platform/office/ribbon_host.h"

#include <algorithm>
#include <exception>

#include "platform/com/com_error.h"
#include "platform/runtime/conversions.h"

namespace corvane::office {

// One registered add-in. Paint and OpenWindow hold these through shared pointers copied from
// addIns_, so an entry stays usable even when a callback removes the add-in halfway through a
// loop.
struct RibbonHost::AddIn {
  std::string progId;
  com::ObjectPtr object;
  // Having an entry means GetCustomUI was already asked for that ribbon id. Keys start at 1, so a
  // stored 0 matches nothing in documents_ and reads as "asked, no document".
  std::map<std::string, int64_t> documents;  // ribbon id -> key (0: none)
};

// A parsed document, shared by the windows with its ribbon id. The per-window answers live in
// WindowRibbon, keyed by this document's key and the control id.
struct RibbonHost::Document {
  int64_t key = 0;
  std::string progId;
  std::string ribbonId;
  RibbonDocument document;
  RibbonUIPtr ui;
};

namespace {

// Callers rely on this not returning: the lines after a check use the optional or pointer that was
// just tested.
[[noreturn]] void Refuse(const std::string& message) {
  throw com::ComError(com::err::kInvalidProcedureCall, message, "Ribbon");
}

// Exact and case-sensitive: "true" and "1" count, while "True", "0" or an empty value give false.
bool IsTrue(const std::string& v) {
  return v == "true" || v == "1";
}

}  // namespace

// The host has to be owned by a shared_ptr, because OpenWindow and DocumentFor hand out
// weak_from_this(), which would be empty for a host made any other way.
std::shared_ptr<RibbonHost> RibbonHost::Create() {
  return std::make_shared<RibbonHost>();
}

// windows_ holds plain pointers, and a window can outlive the host. Such a window then finds no
// host to lock: Paint returns nothing and Click refuses.
RibbonHost::~RibbonHost() {
  for (WindowRibbon* w : windows_)
    w->host_.reset();
}

// The interface is checked before anything changes, so a refused object leaves an add-in already
// registered under the same progId in place. An accepted one replaces it and moves to the end of
// the painting order.
bool RibbonHost::AddAddIn(const std::string& progId, com::ObjectPtr addIn) {
  if (!dynamic_cast<IRibbonExtensibility*>(addIn.get()))
    return false;
  RemoveAddIn(progId);
  auto a = std::make_shared<AddIn>();
  a->progId = progId;
  a->object = std::move(addIn);
  addIns_.push_back(std::move(a));
  return true;
}

void RibbonHost::RemoveAddIn(std::string_view progId) {
  auto it = std::find_if(addIns_.begin(), addIns_.end(),
                         [&](const auto& a) { return a->progId == progId; });
  if (it == addIns_.end())
    return;
  // Erasing a key of 0 does nothing, so ribbons for which the add-in gave no document need no
  // special case.
  for (const auto& [ribbonId, key] : (*it)->documents)
    documents_.erase(key);
  addIns_.erase(it);
  for (WindowRibbon* w : windows_)
    w->Drop(progId);
}

std::shared_ptr<WindowRibbon> RibbonHost::OpenWindow(const std::string& ribbonId,
                                                     com::ObjectPtr context) {
  auto window = std::make_shared<WindowRibbon>(weak_from_this(), ribbonId, std::move(context));
  // Registered before any add-in is asked, so that an Invalidate made from an onLoad callback
  // already reaches this window.
  windows_.push_back(window.get());
  // GetCustomUI and onLoad run add-in code that may add or remove add-ins, which would break
  // iteration over addIns_ itself. The copy also keeps each AddIn alive while DocumentFor holds a
  // reference to it.
  auto snapshot = addIns_;
  for (const auto& a : snapshot)
    DocumentFor(*a, ribbonId);
  return window;
}

int32_t RibbonHost::CustomUiRequests(std::string_view ribbonId) const {
  auto it = requests_.find(std::string(ribbonId));
  return it == requests_.end() ? 0 : it->second;
}

int32_t RibbonHost::WholeInvalidations(std::string_view ribbonId) const {
  auto it = wholeInvalidations_.find(std::string(ribbonId));
  return it == wholeInvalidations_.end() ? 0 : it->second;
}

void RibbonHost::Record(RibbonFailure failure) {
  failures_.push_back(std::move(failure));
}

// Gives the add-in's document for a ribbon id, asking for it on first use. The result is null when
// there is none, and the plain pointer lasts only while documents_ holds the document, so Paint
// takes a shared_ptr before running callbacks.
RibbonHost::Document* RibbonHost::DocumentFor(AddIn& addIn, const std::string& ribbonId) {
  auto known = addIn.documents.find(ribbonId);
  if (known != addIn.documents.end()) {
    auto it = documents_.find(known->second);
    return it == documents_.end() ? nullptr : it->second.get();
  }
  // Written before the call, so that a paint started from inside GetCustomUI finds the entry and
  // does not ask a second time.
  addIn.documents[ribbonId] = 0;  // asked once, whatever the answer
  ++requests_[ribbonId];
  // Holds the object through the call, even if the add-in removes itself while running.
  com::ObjectPtr keep = addIn.object;
  const std::string progId = addIn.progId;
  std::string xml;
  try {
    xml = dynamic_cast<IRibbonExtensibility&>(*keep).GetCustomUI(ribbonId);
  } catch (const com::ComError& e) {
    Record({progId, ribbonId, "GetCustomUI", "", e.Number(), e.Description()});
    return nullptr;
  } catch (const std::exception& e) {
    Record({progId, ribbonId, "GetCustomUI", "", com::err::kE_Unexpected, e.what()});
    return nullptr;
  }
  // An empty answer means the add-in has nothing for this ribbon; it is not recorded as a failure.
  if (xml.empty())
    return nullptr;
  auto doc = std::make_shared<Document>();
  try {
    doc->document = RibbonDocument::Parse(xml);
  } catch (const com::ComError& e) {
    Record({progId, ribbonId, "GetCustomUI", "", e.Number(),
            "Error found in Custom UI XML of \"" + progId + "\" for \"" + ribbonId +
                "\": " + e.Description()});
    return nullptr;
  }
  // Keys are not reused. When an add-in is removed and added again its document gets a new key, so
  // answers cached under the old key are not found and an old RibbonUI has nothing to invalidate.
  doc->key = nextDocumentKey_++;
  doc->progId = progId;
  doc->ribbonId = ribbonId;
  doc->ui = std::make_shared<RibbonUI>(weak_from_this(), doc->key);
  // Stored before onLoad runs, because Invalidate ignores a key that documents_ does not hold.
  documents_[doc->key] = doc;
  // The add-in may have been removed while GetCustomUI ran.
  auto owner = std::find_if(addIns_.begin(), addIns_.end(),
                            [&](const auto& a) { return a.get() == &addIn; });
  // The search compares addresses rather than progIds: an add-in registered meanwhile under the
  // same progId is a different entry and must not receive this document.
  if (owner == addIns_.end()) {
    documents_.erase(doc->key);
    return nullptr;
  }
  addIn.documents[ribbonId] = doc->key;
  std::string onLoad = doc->document.OnLoad();
  if (!onLoad.empty()) {
    com::Variant arg(doc->ui);
    CallBack(progId, ribbonId, onLoad, "", std::span<com::Variant>(&arg, 1));
  }
  // Looked up again because onLoad may have removed its own add-in and, with it, this document.
  auto it = documents_.find(doc->key);
  return it == documents_.end() ? nullptr : it->second.get();
}

// Finds the add-in by progId at the time of the call. When it has gone, the result is nullopt with
// nothing recorded; when the call throws, the failure is recorded first. Callers see both as "no
// answer".
std::optional<com::Variant> RibbonHost::CallBack(const std::string& progId,
                                                 const std::string& ribbonId,
                                                 const std::string& callback,
                                                 const std::string& controlId,
                                                 std::span<com::Variant> args) {
  // A copy of the pointer, so the object survives a callback that removes its own add-in.
  com::ObjectPtr object;
  for (const auto& a : addIns_) {
    if (a->progId == progId)
      object = a->object;
  }
  if (!object)
    return std::nullopt;
  try {
    return object->Invoke(callback, com::CallKind::Method, args);
  } catch (const com::ComError& e) {
    Record({progId, ribbonId, callback, controlId, e.Number(), e.Description()});
  } catch (const std::exception& e) {
    Record({progId, ribbonId, callback, controlId, com::err::kE_Unexpected, e.what()});
  }
  return std::nullopt;
}

// A null controlId means the whole document. That is counted once per call, however many windows
// are open, and a key whose document was removed is ignored.
void RibbonHost::Invalidate(int64_t documentKey, const std::string* controlId) {
  auto document = documents_.find(documentKey);
  if (document == documents_.end())
    return;
  if (!controlId)
    ++wholeInvalidations_[document->second->ribbonId];
  for (WindowRibbon* w : windows_)
    w->InvalidateCache(documentKey, controlId);
}

void RibbonHost::Forget(WindowRibbon* window) {
  std::erase(windows_, window);
}

// ---------------------------------------------------------------------------

WindowRibbon::WindowRibbon(std::weak_ptr<RibbonHost> host, std::string ribbonId,
                           com::ObjectPtr context)
    : host_(std::move(host)), ribbonId_(std::move(ribbonId)), context_(std::move(context)) {}

WindowRibbon::~WindowRibbon() {
  Close();
}

// Runs its body once, so the destructor can call it after an explicit Close. A callback may close
// the window during Paint or OpenMenu, which is why both test closed_ again after calling out.
void WindowRibbon::Close() {
  if (closed_)
    return;
  closed_ = true;
  if (auto host = host_.lock())
    host->Forget(this);
  cache_.clear();
  menus_.clear();
  openMenu_.clear();
  context_.reset();
}

// Marks answers as outdated without asking anything; the next Paint or OpenMenu does that. The
// counter rises even when no entry matches, since the control being asked right now may not be in
// cache_ yet.
void WindowRibbon::InvalidateCache(int64_t documentKey, const std::string* controlId) {
  ++invalidations_;
  for (auto& [key, cached] : cache_) {
    if (key.first == documentKey && (!controlId || key.second == *controlId))
      cached.asked = false;  // the earlier answer stays until a new one comes
  }
  for (auto& [key, stale] : menuStale_) {
    if (key.first == documentKey && (!controlId || key.second == *controlId))
      stale = true;
  }
}

// Only the open menu needs clearing here. Cached answers of the removed add-in stay under document
// keys that Paint no longer looks up.
void WindowRibbon::Drop(std::string_view progId) {
  std::erase_if(openMenu_, [&](const MenuItem& m) { return m.progId == progId; });
}

// Walks each document's tree with an explicit stack, taking a control's answers from cache_ or
// asking its callbacks. Callbacks can re-enter the host, so the loop works on copies and shared
// pointers.
std::vector<RibbonControlState> WindowRibbon::Paint() {
  if (closed_)
    Refuse("The window's ribbon is closed");
  std::vector<RibbonControlState> out;
  auto host = host_.lock();
  if (!host)
    return out;
  auto addIns = host->addIns_;
  for (const auto& addIn : addIns) {
    RibbonHost::Document* found = host->DocumentFor(*addIn, ribbonId_);
    if (!found || closed_)
      continue;
    // Keeps the tree alive while the stack holds pointers to its nodes, even if a callback removes
    // the add-in.
    std::shared_ptr<RibbonHost::Document> doc = host->documents_.at(found->key);
    // What a node inherits: the id of the nearest enclosing control that has one, and whether
    // everything above it is visible.
    struct Frame {
      const RibbonNode* node;
      std::string parentId;
      bool parentVisible;
    };
    std::vector<Frame> stack{{&doc->document.Root(), "", true}};
    while (!stack.empty()) {
      Frame f = stack.back();
      stack.pop_back();
      const RibbonNode& node = *f.node;
      std::string id = node.Id();
      // Structure nodes and controls without an id are not painted and pass both inherited values
      // on unchanged. A group inside a tab inside tabs thus gets the tab's id as its parent.
      bool visible = f.parentVisible;
      std::string parentId = f.parentId;
      if (node.IsControl() && !id.empty()) {
        auto key = std::make_pair(doc->key, id);
        auto hit = cache_.find(key);
        RibbonControlState painted;
        if (hit != cache_.end() && hit->second.asked) {
          painted = hit->second.state;
        } else {
          // Earlier answers stay when a callback fails now.
          RibbonControlState s = hit != cache_.end() ? hit->second.state : RibbonControlState{};
          // Compared after the callbacks. If it was 4 and getLabel calls Invalidate, the counter
          // becomes 5 and the answers are stored with asked false, so the next paint asks again.
          const uint64_t before = invalidations_;
          s.id = id;
          s.element = node.element;
          s.progId = doc->progId;
          s.tag = node.AttributeOr("tag");
          s.imageMso = node.AttributeOr("imageMso");
          auto control = std::make_shared<RibbonControl>(id, s.tag, context_);
          auto ask = [&](std::string_view callbackAttr) -> std::optional<com::Variant> {
            const std::string* name = node.Attribute(callbackAttr);
            if (!name)
              return std::nullopt;
            com::Variant arg(control);
            auto result =
                host->CallBack(doc->progId, ribbonId_, *name, id, std::span<com::Variant>(&arg, 1));
            return result;
          };
          // The static attribute wins over the callback. With neither, or when the call or the
          // conversion to text fails, `into` keeps the value it had.
          auto text = [&](std::string_view fixed, std::string_view callback, std::string& into) {
            if (const std::string* v = node.Attribute(fixed)) {
              into = *v;
            } else if (auto r = ask(callback)) {
              try {
                into = runtime::CStr(*r);
              } catch (const com::ComError& e) {
                host->Record({doc->progId, ribbonId_, node.AttributeOr(callback), id, e.Number(),
                              e.Description()});
              }
            }
          };
          auto flag = [&](std::string_view fixed, std::string_view callback, bool& into) {
            if (const std::string* v = node.Attribute(fixed)) {
              into = IsTrue(*v);
            } else if (auto r = ask(callback)) {
              try {
                into = runtime::CBool(*r);
              } catch (const com::ComError& e) {
                host->Record({doc->progId, ribbonId_, node.AttributeOr(callback), id, e.Number(),
                              e.Description()});
              }
            }
          };
          text("label", "getLabel", s.label);
          flag("visible", "getVisible", s.visible);
          flag("enabled", "getEnabled", s.enabled);
          text("supertip", "getSupertip", s.supertip);
          text("screentip", "getScreentip", s.screentip);
          if (auto r = ask("getImage"))
            s.image = *r;
          else if (!s.imageMso.empty())
            s.image = com::Variant(s.imageMso);
          // Registers the menu so that InvalidateCache can mark it. try_emplace leaves an existing
          // entry alone, so repainting does not make content already fetched stale.
          if (node.element == "dynamicMenu")
            menuStale_.try_emplace(key, true);
          // Close has emptied cache_, and storing the answer now would fill it again; the controls
          // painted so far are returned.
          if (closed_)
            return out;
          // An invalidation while the callbacks ran: ask again next time.
          cache_[key] = Cached{invalidations_ == before, s};
          painted = s;
        }
        // The parent's visibility goes into this copy, not into the cache. Otherwise a button
        // first painted under a hidden group would stay hidden after only the group was
        // invalidated and shown.
        RibbonControlState state = painted;
        state.parentId = parentId;
        state.visible = state.visible && f.parentVisible;
        visible = state.visible;
        parentId = id;
        out.push_back(std::move(state));
      }
      // Pushed last to first, so the first child is popped next and its whole subtree comes before
      // its sibling.
      for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
        stack.push_back({&*it, parentId, visible});
    }
  }
  return out;
}

std::string WindowRibbon::ControlIds() {
  std::string ids;
  for (const auto& s : Paint())
    ids += (ids.empty() ? "" : ", ") + s.id;
  return ids.empty() ? "none" : ids;
}

// Paints the whole ribbon, so it may run callbacks. Ids are unique only within a document; when
// two add-ins use the same one, the add-in registered first wins.
std::optional<RibbonControlState> WindowRibbon::Control(std::string_view id) {
  for (auto& s : Paint()) {
    if (s.id == id)
      return s;
  }
  return std::nullopt;
}

bool WindowRibbon::Click(std::string_view id) {
  if (closed_)
    Refuse("The window's ribbon is closed");
  auto host = host_.lock();
  if (!host)
    Refuse("The window's ribbon is closed");
  std::string progId, tag, onAction;
  // A control of the menu open now, or else a control the ribbon shows.
  auto item = std::find_if(openMenu_.begin(), openMenu_.end(),
                           [&](const MenuItem& m) { return m.node.Id() == id; });
  if (item != openMenu_.end()) {
    progId = item->progId;
    tag = item->tag;
    onAction = item->node.AttributeOr("onAction");
    // These are the flags found when the menu was opened; a click does not ask getVisible or
    // getEnabled again.
    if (!item->visible || !item->enabled)
      Refuse("The menu item \"" + std::string(id) + "\" is hidden or disabled");
  } else {
    auto state = Control(id);
    if (!state)
      Refuse("The ribbon of " + ribbonId_ + " has no control \"" + std::string(id) +
             "\"; its controls: " + ControlIds());
    if (!state->visible)
      Refuse("The ribbon control \"" + std::string(id) + "\" is hidden");
    if (!state->enabled)
      Refuse("The ribbon control \"" + std::string(id) + "\" is disabled");
    progId = state->progId;
    tag = state->tag;
    // The painted state does not carry onAction, so it is read from the document of the add-in
    // that painted the control, not from another add-in with the same control id.
    for (const auto& addIn : host->addIns_) {
      if (addIn->progId != progId)
        continue;
      auto key = addIn->documents.find(ribbonId_);
      if (key == addIn->documents.end())
        continue;
      auto doc = host->documents_.find(key->second);
      if (doc == host->documents_.end())
        continue;
      if (const RibbonNode* node = doc->second->document.Find(id))
        onAction = node->AttributeOr("onAction");
    }
  }
  if (onAction.empty())
    Refuse("The ribbon control \"" + std::string(id) + "\" has no onAction");
  // Cleared before the call, so a menu opened by onAction itself remains. The item's progId, tag
  // and onAction were copied out above because this destroys it.
  openMenu_.clear();  // a click closes the menu
  com::Variant arg(std::make_shared<RibbonControl>(std::string(id), tag, context_));
  return host
      ->CallBack(progId, ribbonId_, onAction, std::string(id), std::span<com::Variant>(&arg, 1))
      .has_value();
}

std::vector<RibbonControlState> WindowRibbon::OpenMenu(std::string_view dynamicMenuId) {
  // Painting first also raises the error for a closed window and creates the menu's entry in
  // menuStale_.
  auto state = Control(dynamicMenuId);
  auto host = host_.lock();
  if (!state || state->element != "dynamicMenu" || !host)
    Refuse("The ribbon of " + ribbonId_ + " has no dynamic menu \"" + std::string(dynamicMenuId) +
           "\"");
  if (!state->visible || !state->enabled)
    Refuse("The dynamic menu \"" + std::string(dynamicMenuId) + "\" is hidden or disabled");
  std::shared_ptr<RibbonHost::Document> doc;
  for (const auto& [key, d] : host->documents_) {
    if (d->progId == state->progId && d->ribbonId == ribbonId_)
      doc = d;
  }
  if (!doc)
    Refuse("The dynamic menu \"" + std::string(dynamicMenuId) + "\" is gone");
  const RibbonNode* node = doc->document.Find(dynamicMenuId);
  auto key = std::make_pair(doc->key, std::string(dynamicMenuId));
  bool everyDrop = IsTrue(node->AttributeOr("invalidateContentOnDrop", "false"));
  if (everyDrop || menuStale_[key] || !menus_.count(key)) {
    // Emptied and marked fresh before the call. A failed getContent therefore leaves an empty menu
    // that is not asked again until an invalidation, unless invalidateContentOnDrop is set, while
    // an Invalidate made inside getContent marks it stale again.
    menus_[key].clear();
    menuStale_[key] = false;
    if (const std::string* getContent = node->Attribute("getContent")) {
      com::Variant arg(
          std::make_shared<RibbonControl>(std::string(dynamicMenuId), state->tag, context_));
      auto result = host->CallBack(doc->progId, ribbonId_, *getContent, std::string(dynamicMenuId),
                                   std::span<com::Variant>(&arg, 1));
      if (result && !closed_) {
        try {
          RibbonNode menu = ParseMenuContent(runtime::CStr(*result));
          menus_[key] = menu.children;
        } catch (const com::ComError& e) {
          host->Record({doc->progId, ribbonId_, *getContent, std::string(dynamicMenuId), e.Number(),
                        e.Description()});
        }
      }
    }
  }
  if (closed_)
    Refuse("The window's ribbon is closed");
  // The items, asked as the menu shows them.
  openMenu_.clear();
  std::vector<RibbonControlState> out;
  // A copy, since the stack points into these nodes and a callback may reopen the menu and replace
  // menus_[key].
  const std::vector<RibbonNode> items = menus_[key];
  struct Frame {
    const RibbonNode* node;
    std::string parentId;
  };
  std::vector<Frame> stack;
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    stack.push_back({&*it, std::string(dynamicMenuId)});
  // Item answers are not cached: labels and flags are asked at each opening, even when the content
  // itself is reused.
  while (!stack.empty()) {
    Frame f = stack.back();
    stack.pop_back();
    const RibbonNode& n = *f.node;
    RibbonControlState s;
    s.id = n.Id();
    s.element = n.element;
    s.parentId = f.parentId;
    s.progId = doc->progId;
    s.tag = n.AttributeOr("tag");
    s.imageMso = n.AttributeOr("imageMso");
    auto control = std::make_shared<RibbonControl>(s.id, s.tag, context_);
    auto ask = [&](std::string_view attr) -> std::optional<com::Variant> {
      const std::string* name = n.Attribute(attr);
      if (!name)
        return std::nullopt;
      com::Variant arg(control);
      return host->CallBack(doc->progId, ribbonId_, *name, s.id, std::span<com::Variant>(&arg, 1));
    };
    // A value that cannot be converted ends this block. If getVisible returns one, the enabled
    // state and both tips keep their defaults. A callback that fails gives nullopt instead, and
    // the next property is still asked.
    try {
      if (const std::string* v = n.Attribute("label"))
        s.label = *v;
      else if (auto r = ask("getLabel"))
        s.label = runtime::CStr(*r);
      if (const std::string* v = n.Attribute("visible"))
        s.visible = IsTrue(*v);
      else if (auto r = ask("getVisible"))
        s.visible = runtime::CBool(*r);
      if (const std::string* v = n.Attribute("enabled"))
        s.enabled = IsTrue(*v);
      else if (auto r = ask("getEnabled"))
        s.enabled = runtime::CBool(*r);
      if (const std::string* v = n.Attribute("supertip"))
        s.supertip = *v;
      else if (auto r = ask("getSupertip"))
        s.supertip = runtime::CStr(*r);
      if (const std::string* v = n.Attribute("screentip"))
        s.screentip = *v;
      else if (auto r = ask("getScreentip"))
        s.screentip = runtime::CStr(*r);
    } catch (const com::ComError& e) {
      host->Record({doc->progId, ribbonId_, "", s.id, e.Number(), e.Description()});
    }
    if (auto r = ask("getImage"))
      s.image = *r;
    else if (!s.imageMso.empty())
      s.image = com::Variant(s.imageMso);
    // Stores a copy of the node, because Click needs its id and onAction after `items` is gone.
    openMenu_.push_back({doc->progId, doc->key, n, s.tag, s.visible, s.enabled});
    out.push_back(s);
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it)
      stack.push_back({&*it, s.id});
  }
  return out;
}

}  // namespace corvane::office
