// The MAPI level of the stand-in's session (outlook::MapiSession): the
// stores as MAPI describes them and messages read from the store in their
// saved state, whatever an open item holds unsaved. A message deleted here
// leaves its store for good (knob "Message.Delete").
#pragma once

#include <memory>

#include "platform/outlook/mapi_session.h"
#include "sim/session_state.h"

namespace corvane::sim {

std::shared_ptr<outlook::MapiSession> MakeMapiSession(std::shared_ptr<SessionState> state);

}  // namespace corvane::sim
