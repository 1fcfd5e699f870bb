/*
 * Moves a showing's clock forward only, stopping exactly at its length.
 */
#include "platform/ads/AdShowing.hpp"

#include <algorithm>

namespace eng {

void AdShowing::Advance(float seconds) {
  if (seconds > 0.f) elapsed_ = std::min(length, elapsed_ + seconds);
}

}  // namespace eng
