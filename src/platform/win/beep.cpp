// Beep: counted, not played.
#include "platform/win/beep.h"

#include <atomic>

namespace corvane::win {

namespace {

std::atomic<uint64_t>& Beeps() {
  static std::atomic<uint64_t> beeps{0};
  return beeps;
}

}  // namespace

void Beep() {
  ++Beeps();
}

uint64_t BeepCount() {
  return Beeps().load();
}

}  // namespace corvane::win
