/*
 * Expands one seed into two words of state that each draw advances, so the number and order of
 * draws decide what later callers get.
 */
#include "platform/time/Random.hpp"

namespace eng {

static uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  s_[0] = SplitMix(x);
  s_[1] = SplitMix(x);
}

uint32_t Random::NextU32() {
  // xorshift128+
  uint64_t a = s_[0];
  const uint64_t b = s_[1];
  s_[0] = b;
  a ^= a << 23;
  s_[1] = a ^ b ^ (a >> 17) ^ (b >> 26);
  return uint32_t((s_[1] + b) >> 32);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  // The high half of the product stays below span: span 6 with draw 0x80000000 gives 3.
  return int(int64_t(min) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

float Random::Value() { return float(NextU32() >> 8) * (1.f / 16777216.f); }

float Random::Range(float min, float max) {
  // The top draw, 16777215, gives 1, so max is reachable.
  float v = float(NextU32() >> 8) * (1.f / 16777215.f);
  return min + (max - min) * v;
}

}  // namespace eng
