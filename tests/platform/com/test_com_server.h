// What the test server library and its test agree on: the server's class
// ids and ProgID.
#pragma once

#include "platform/com/guid.h"

namespace corvane::com::testing {

// The one class the server makes ("TestServer.Greeter").
inline const CLSID kGreeterClsid = *GUID::Parse("{6B1D3C2A-59E4-4F7B-9A0C-1E2D3F4A5B6C}");
inline constexpr const char* kGreeterProgId = "TestServer.Greeter";

}  // namespace corvane::com::testing
