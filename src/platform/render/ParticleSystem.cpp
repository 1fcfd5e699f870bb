/*
 * Simulates one emitter's particles in a single array. Update feeds a time step to Simulate, which
 * moves and removes old particles, then emits new ones, then ends the effect through Finish. Two
 * flags carry the state: emitting_ while new particles are due, and playing_ until the last one
 * has gone.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/World.hpp"
#include "platform/math/Maths.hpp"

namespace eng {

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) {
    Clear();
    // Otherwise Play could return early and the effect would not restart.
    playing_ = false;
    Play();
  }
}

// Stop(true) clears playing_ itself, so being disabled does not trigger the stop action.
void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  Stop(true);
}

void ParticleSystem::Play() {
  // Both flags are tested, so a system that is only finishing its last particles can start again,
  // and those particles live on.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.f;
  rateCarry_ = 0.f;
  nextBurst_ = 0;
  // Bursts at time 0 appear at once, so a pooled effect shows on the frame it is activated.
  Simulate(0.f);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  // Particles beyond the cap are dropped, not owed to a later step.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) EmitOne();
}

// The order of the random draws matters: moving one changes the look that a given seed produces.
void ParticleSystem::EmitOne() {
  Random& rnd = world().lookRandom;
  Particle p;
  glm::vec3 origin = transform().position();
  if (shapeRadius > 0.f) {
    float a = rnd.Value() * 6.2831853f;
    // The square root spreads particles evenly over the disc: a quarter of them land within half
    // the radius, which holds a quarter of the area.
    float r = shapeRadius * std::sqrt(rnd.Value());
    origin += glm::vec3(eng::math::Cos(a) * r, eng::math::Sin(a) * r, 0.f);
  }
  p.position = origin;
  float dirDeg = angle + (rnd.Value() - 0.5f) * spread;
  float dir = glm::radians(dirDeg);
  float speed = startSpeed * (1.f - speedVariation * rnd.Value());
  p.velocity = glm::vec3(eng::math::Cos(dir), eng::math::Sin(dir), 0.f) * speed;
  p.lifetime = std::max(0.01f, startLifetime * (1.f - lifetimeVariation * rnd.Value()));
  p.color = glm::mix(startColor, startColor2, rnd.Value());
  p.size = startSize;
  p.rotation = rnd.Value() * 360.f;
  p.spin = (rnd.Value() * 2.f - 1.f) * spinSpeed;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.f) dt = 0.f;
  // Age and move the live particles.
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    // The floor at zero stops a long step from reversing the motion.
    if (drag > 0.f) p.velocity *= std::max(0.f, 1.f - drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    p.size = startSize + (endSize - startSize) * t;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (emitting_) {
    // With duration 1, time_ 0.9 and a step of 0.3, the first pass emits for 0.1 s and the second
    // for the remaining 0.2 s.
    float end = time_ + dt;
    // A loop may wrap inside one step; emit the rest of this loop first.
    while (true) {
      float stop = std::min(end, duration);
      // nextBurst_ only moves forward within a loop, so bursts must be listed by rising time.
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= stop + 1e-6f) {
        Emit(bursts[nextBurst_].count);
        ++nextBurst_;
      }
      if (rateOverTime > 0.f) {
        // At 30 per second a step of 0.05 s owes 1.5 particles: one is emitted and 0.5 carried
        // over.
        rateCarry_ += rateOverTime * std::max(0.f, stop - time_);
        int n = int(rateCarry_);
        rateCarry_ -= float(n);
        Emit(n);
      }
      // Without the duration test, a looping system of zero length would subtract nothing and
      // never leave the loop.
      if (end < duration || duration <= 0.f) {
        time_ = end;
        break;
      }
      if (!looping) {
        time_ = duration;
        emitting_ = false;
        break;
      }
      end -= duration;
      time_ = 0.f;
      nextBurst_ = 0;
    }
  }
  // Kept last because the stop action may switch off or destroy the object.
  if (playing_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
  playing_ = false;
  switch (stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      gameObject().SetActive(false);
      break;
    case StopAction::Destroy:
      world().Destroy(&gameObject());
      break;
  }
}

void ParticleSystem::Update() {
  if (!playing_) return;
  const Clock& c = world().clock;
  // Game time advances by a fixed frame length, so a timeScale of 0 freezes the particles.
  Simulate(useUnscaledTime ? c.unscaledDeltaTime() : Clock::kFrame * c.timeScale);
}

}  // namespace eng
