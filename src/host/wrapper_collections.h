// The window-wrapper collections: every explorer (main window) and every
// mail or post inspector the add-in serves has a wrapper, kept under the
// decimal text of a counter that only grows ("0", "1", ...; never reused in
// a process, even after its wrapper is gone).
//
// AddExpl wraps an explorer (its toolbar and Menu Bar menu) and, on the
// first explorer of a connection, runs the introduction e-mail step;
// KillExpl removes an explorer's wrapper and raises error 1 "Unexpected
// Error in KillExpl" when the key holds another wrapper; a missing key
// raises too. AddInsp wraps an inspector and never raises; KillInsp removes
// an inspector's wrapper and never raises.
//
// A collection read while released (after OutAddIn's uninitialisation) is
// made empty at that moment, so readers never see a missing one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/host_globals.h"
#include "platform/outlook/windows.h"

namespace corvane::host {

class ExplorerWrap;
class clsInspWrap;
using ExplorerWrapPtr = std::shared_ptr<ExplorerWrap>;
using clsInspWrapPtr = std::shared_ptr<clsInspWrap>;

// The collections of the current apartment (made empty when released).
ExplWrapCollection& ExplWraps();
InspWrapCollection& InspWraps();
// The wrappers, in collection order (a copy: safe to walk while closing).
std::vector<ExplorerWrapPtr> ExplorerWrappers();
std::vector<clsInspWrapPtr> InspectorWrappers();
// The wrapper whose inspector or explorer is this window; null when none.
clsInspWrapPtr FindInspectorWrapper(const outlook::InspectorPtr& inspector);
ExplorerWrapPtr FindExplorerWrapper(const outlook::ExplorerPtr& explorer);

// Releases both collections (their wrappers go unless someone holds them).
void ReleaseExplWraps();
void ReleaseInspWraps();

// Raises what the wrapping raises.
void AddExpl(const outlook::ExplorerPtr& explorer);
// Raises 1 "Unexpected Error in KillExpl" when key holds another wrapper,
// and the collection's error when the key is missing.
void KillExpl(int64_t key, const ExplorerWrapPtr& wrapper);
// The new wrapper's key text; never raises.
std::string AddInsp(const outlook::InspectorPtr& inspector);
// Never raises; nothing happens for a missing key or another wrapper.
void KillInsp(int64_t key, const clsInspWrapPtr& wrapper);

// The decimal text of a key number.
std::string WrapKeyText(int64_t key);

}  // namespace corvane::host
