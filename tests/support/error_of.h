// Test helper shared by every suite: the VB error number that a call raises
// as a ComError (0 when it raises none), so tables can list expected errors
// beside expected values.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/com/com_error.h"

namespace corvane::test_support {

inline int32_t ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const com::ComError& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace corvane::test_support
