/*
 * Compares the wheel's z angle with the one kept from the last frame and turns the change into
 * sounds.
 */
#include "presentation/WheelTickSound.hpp"

#include <cmath>

#include "platform/audio/AudioSource.hpp"
#include "presentation/ProgressLink.hpp"
#include "presentation/SoundNames.hpp"

namespace {
void Play(eng::Component& c, Sfx clip) {
  if (!ProgressLink::SoundOn()) return;
  if (auto* src = c.GetComponent<eng::AudioSource>())
    if (const eng::AudioClip* s = SoundClip(clip)) src->PlayOneShot(s);
}
}  // namespace

void WheelTickSound::OnEnable() {
  // Starting from the current angle keeps a wheel already turned from sounding on enabling.
  last_ = transform().localEulerAngles().z;
  turning_ = false;
}

void WheelTickSound::LateUpdate() {
  const float angle = transform().localEulerAngles().z;
  if (angle == last_) {
    if (turning_) Play(*this, Sfx::wheel_prize);
    // Cleared so that each stop sounds the prize once.
    turning_ = false;
    return;
  }
  // A new spin starts again from 0: no ticks for the jump back.
  if (angle > last_ && std::floor(angle / 45.f) != std::floor(last_ / 45.f)) {
    // One tick a frame at most: 40 to 140 degrees crosses three edges but adds one.
    ++ticks_;
    Play(*this, Sfx::wheel_tick);
  }
  turning_ = true;
  last_ = angle;
}
