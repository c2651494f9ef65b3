// The generator behind Rnd: x = (x * 0x43FD43FD + 0xC39EC3) mod 2^24, started
// at 0x50000 as VB starts it; Randomize mixes the seed's high word into the
// middle bytes of the state.
#include "platform/runtime/random.h"

#include <bit>
#include <cstdint>

#include "platform/runtime/clock.h"

namespace corvane::runtime {

namespace {

uint32_t& State() {
  static uint32_t state = 0x50000;
  return state;
}

void Step() {
  State() = (State() * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
}

float Current() {
  return static_cast<float>(State()) / 16777216.0f;
}

}  // namespace

void Randomize() {
  Randomize(Timer());
}

void Randomize(double seed) {
  const auto bits = std::bit_cast<uint64_t>(seed);
  const auto high = static_cast<uint32_t>(bits >> 32);
  const uint32_t mixed = ((high & 0xFFFFu) ^ (high >> 16)) << 8;
  State() = (State() & 0xFF0000FFu) | (mixed & 0x00FFFF00u);
}

float Rnd() {
  return Rnd(1.0f);
}

float Rnd(float number) {
  if (number < 0) {
    const auto bits = std::bit_cast<uint32_t>(number);
    State() = (bits + (bits >> 24)) & 0xFFFFFFu;
  }
  if (number != 0)
    Step();
  return Current();
}

}  // namespace corvane::runtime
