// The host's per-apartment state, kept in a slot of the current apartment.
#include "host/host_globals.h"

#include "platform/com/apartment.h"

namespace corvane::host {

HostGlobals& HostState() {
  return com::Apartment::Current().Slot<HostGlobals>();
}

HostGlobals& HostState(com::Apartment& apartment) {
  return apartment.Slot<HostGlobals>();
}

}  // namespace corvane::host
