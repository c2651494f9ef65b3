// The objects this library has handed out through its class factories,
// followed so that DllCanUnloadNow can tell whether any is still alive.
#pragma once

#include "platform/com/object.h"

namespace corvane::addin {

// Notes an object made by one of the library's factories.
void TrackObject(const com::ObjectPtr& object);
// True while any object noted is still held by someone.
bool AnyObjectAlive();

}  // namespace corvane::addin
