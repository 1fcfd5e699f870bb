#pragma once
// The one seeded random source. Same seed, same sequence, on every machine.
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  uint32_t NextU32();
  // Integer in [min, max); min when max <= min.
  int Range(int min, int max);
  // Float in [min, max].
  float Range(float min, float max);
  // Float in [0, 1).
  float Value();

 private:
  uint64_t seed_ = 1;
  uint64_t s_[2] = {0, 0};
};

}  // namespace eng
