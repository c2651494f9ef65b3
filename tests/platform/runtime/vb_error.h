// Test helper: the VB error number a call raises (0 when it raises none).
#pragma once

#include <functional>

#include "platform/com/com_error.h"

namespace corvane::runtime::testing {

inline int32_t ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const com::ComError& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace corvane::runtime::testing
