// The window-wrapper collections and the four procedures that add and
// remove wrappers (see wrapper_collections.h).
#include "host/wrapper_collections.h"

#include "common/app_globals.h"
#include "common/default_templates.h"
#include "common/trace.h"
#include "host/expl_wrap.h"
#include "host/insp_wrap.h"
#include "platform/com/com_error.h"
#include "platform/outlook/item.h"
#include "platform/outlook/mail_item.h"

namespace corvane::host {

// Keeps one wrapper per open window in two collections held by the host state, keyed by the text
// of a counter. Adding gives a new wrapper its window and key, stores it, sets up its button and
// moves the counter on; removing first checks that the key still holds the same wrapper. Code here
// reaches the collections through ExplWraps and InspWraps, which make a missing one, so a read
// after a release finds an empty collection. On the explorer side errors reach the caller, while
// adding and removing inspectors swallows them.
std::string WrapKeyText(int64_t key) {
  return std::to_string(key);
}

ExplWrapCollection& ExplWraps() {
  HostGlobals& h = HostState();
  if (!h.g_colExplWrap)
    h.g_colExplWrap = std::make_shared<ExplWrapCollection>();
  return *h.g_colExplWrap;
}

InspWrapCollection& InspWraps() {
  HostGlobals& h = HostState();
  if (!h.g_colInspWrap)
    h.g_colInspWrap = std::make_shared<InspWrapCollection>();
  return *h.g_colInspWrap;
}

// The copied pointers keep each wrapper alive during the caller's walk, even when KillExpl removes
// it from the collection meanwhile.
std::vector<ExplorerWrapPtr> ExplorerWrappers() {
  std::vector<ExplorerWrapPtr> out;
  for (auto& [key, w] : ExplWraps().Snapshot())
    out.push_back(w);
  return out;
}

std::vector<clsInspWrapPtr> InspectorWrappers() {
  std::vector<clsInspWrapPtr> out;
  for (auto& [key, w] : InspWraps().Snapshot())
    out.push_back(w);
  return out;
}

clsInspWrapPtr FindInspectorWrapper(const outlook::InspectorPtr& inspector) {
  // Without this test a null argument could match a wrapper that holds no inspector, which AddInsp
  // may store after SetInspector has thrown.
  if (!inspector)
    return nullptr;
  for (auto& w : InspectorWrappers()) {
    if (w && w->Inspector() == inspector)
      return w;
  }
  return nullptr;
}

ExplorerWrapPtr FindExplorerWrapper(const outlook::ExplorerPtr& explorer) {
  if (!explorer)
    return nullptr;
  for (auto& w : ExplorerWrappers()) {
    if (w && w->Explorer() == explorer)
      return w;
  }
  return nullptr;
}

void ReleaseExplWraps() {
  // Moved out first: a wrapper's destructor may read the collection.
  auto old = std::move(HostState().g_colExplWrap);
  old.reset();
}

void ReleaseInspWraps() {
  // The host state is already null when the wrappers go, so a destructor that calls InspWraps gets
  // a new, empty collection and not the one being destroyed.
  auto old = std::move(HostState().g_colInspWrap);
  old.reset();
}

void AddExpl(const outlook::ExplorerPtr& explorer) {
  common::WriteLog("basExplCol.AddExpl");
  HostGlobals& h = HostState();
  auto wrap = std::make_shared<ExplorerWrap>();
  wrap->SetExplorer(explorer);
  const int64_t key = h.gExplWrapKey;
  wrap->SetKey(key);
  if (!ExplWraps().Add(WrapKeyText(key), wrap))
    throw com::ComError(457, "This key is already associated with an element of this collection",
                        "basExplCol.AddExpl");
  wrap->InitButton();
  ++h.gExplWrapKey;
  common::AppGlobals& g = common::Globals();
  // The flag is set before the call, so the step is not repeated when it throws or leads back
  // here.
  if (!g.gblnIntroEmailDone) {
    g.gblnIntroEmailDone = true;
    common::IntroEmailCreate();
  }
}

void KillExpl(int64_t key, const ExplorerWrapPtr& wrapper) {
  common::WriteLog("basExplCol.KillExpl");
  const std::string text = WrapKeyText(key);
  ExplorerWrapPtr item = ExplWraps().Find(text);
  if (!item)
    throw com::ComError(5, "Invalid procedure call or argument", "basExplCol.KillExpl");
  if (item != wrapper)
    throw com::ComError(1, "Unexpected Error in KillExpl", "basExplCol.KillExpl");
  ExplWraps().Remove(text);
}

std::string AddInsp(const outlook::InspectorPtr& inspector) {
  common::WriteLog("basOutlInsp.AddInsp");
  HostGlobals& h = HostState();
  auto wrap = std::make_shared<clsInspWrap>();
  // Each step has its own try block, so a wrapper that failed one step still goes through the
  // others and is stored.
  try {
    wrap->SetInspector(inspector);
  } catch (...) {
  }
  try {
    auto item = inspector ? inspector->CurrentItem() : nullptr;
    if (item && item->Class() == outlook::OlObjectClass::olMail) {
      if (auto mail = std::dynamic_pointer_cast<outlook::MailItem>(item))
        wrap->SetMailItem(mail);
    }
  } catch (...) {
  }
  const int64_t key = h.gInspWrapKey;
  const std::string text = WrapKeyText(key);
  try {
    wrap->SetKey(key);
  } catch (...) {
  }
  InspWraps().Add(text, wrap);  // a used key: not kept, as the collection refuses it
  try {
    wrap->InitButton();
  } catch (...) {
  }
  // Moves on even when the key was refused or the button failed, so the next inspector gets a
  // fresh key.
  ++h.gInspWrapKey;
  return text;
}

void KillInsp(int64_t key, const clsInspWrapPtr& wrapper) {
  common::WriteLog("basOutlInsp.KillInsp");
  try {
    const std::string text = WrapKeyText(key);
    // The test of wrapper itself keeps a missing key (null) from counting as a match for a null
    // argument.
    if (InspWraps().Find(text) == wrapper && wrapper)
      InspWraps().Remove(text);
  } catch (...) {
  }
}

}  // namespace corvane::host
