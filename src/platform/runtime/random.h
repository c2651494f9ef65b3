// VB's Randomize and Rnd: the runtime's own 24-bit generator, so that a seed
// gives the same sequence VB gives.
#pragma once

namespace corvane::runtime {

// Randomize: seeds the generator from Timer; Randomize(n) from the number n.
void Randomize();
void Randomize(double seed);

// Rnd: the next number in [0, 1). Rnd(n): n < 0 restarts the sequence from n
// (the same n always gives the same number), n = 0 repeats the last number,
// n > 0 is the next number.
float Rnd();
float Rnd(float number);

}  // namespace corvane::runtime
