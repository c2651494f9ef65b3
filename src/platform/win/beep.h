// VB's Beep (the system's default sound). The stand-in plays nothing: it
// counts the beeps, so that a test or a scenario can tell one was sounded.
#pragma once

#include <cstdint>

namespace corvane::win {

void Beep();
// How many beeps were sounded since the process started.
uint64_t BeepCount();

}  // namespace corvane::win
