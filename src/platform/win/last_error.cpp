// The last-error code of the calling thread.
#include "platform/win/last_error.h"

namespace corvane::win {

namespace {
thread_local uint32_t lastError = 0;
}

uint32_t GetLastError() {
  return lastError;
}
void SetLastError(uint32_t code) {
  lastError = code;
}

}  // namespace corvane::win
