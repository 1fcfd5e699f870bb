#pragma once
// Bursts or streams of tinted sprites. Simulated here, in world space, on
// game time (or unscaled time when asked); drawn by the back end through the
// draw list. Every random choice comes from the world's source for looks, so
// the same seed gives the same particles and particles never change the game.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Art.hpp"
#include "platform/render/Renderer.hpp"

namespace eng {

class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0.f;  // seconds after Play
    int count = 10;
  };
  enum class StopAction { None, Disable, Destroy };  // what happens to the object once all particles are gone

  struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 0.2f;
    float rotation = 0.f;  // degrees
    float spin = 0.f;      // degrees per second
    glm::vec4 color{1.f};
  };

  // Emission.
  bool playOnAwake = true;  // plays from the start at each activation
  bool looping = false;
  float duration = 1.f;      // seconds of emission per loop
  float rateOverTime = 0.f;  // particles per second while emitting: a stream
  std::vector<Burst> bursts{Burst{}};
  int maxParticles = 256;
  float shapeRadius = 0.f;  // particles start within this distance of the object

  // Each particle.
  float startLifetime = 1.f;
  float lifetimeVariation = 0.25f;  // share of the lifetime taken off at random
  float startSpeed = 3.f;           // world units per second
  float speedVariation = 0.5f;      // share of the speed taken off at random
  float angle = 90.f;               // direction of travel, degrees from +x (90 is up)
  float spread = 360.f;             // directions within +-spread/2 of angle
  float gravity = 0.f;              // world units per second squared, downward
  float drag = 0.f;                 // share of the speed lost per second
  float startSize = 0.25f;          // world units
  float endSize = 0.25f;            // size at the end of its life
  float spinSpeed = 0.f;            // largest spin, degrees per second, either way
  glm::vec4 startColor{1.f};
  glm::vec4 startColor2{1.f};  // each particle takes a random mix of the two
  bool fadeOut = true;         // opacity falls to 0 over the particle's life
  SpriteRef sprite;            // empty: a soft round spark
  StopAction stopAction = StopAction::None;
  bool useUnscaledTime = false;

  void Play();                     // from the start; nothing if already playing
  void Stop(bool clear = false);   // stop emitting; live particles finish unless cleared
  void Clear();                    // remove every live particle
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Emits count particles at once, whether playing or not.
  void Emit(int count);
  // Advances the simulation; the world calls it every frame through Update.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitOne();
  void Finish();
  std::vector<Particle> particles_;
  float time_ = 0.f;           // seconds since Play in this loop
  float rateCarry_ = 0.f;      // fractional particles owed by the stream
  size_t nextBurst_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace eng
