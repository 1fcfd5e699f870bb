#pragma once
// The attack moves of each boss model: for the triggers "StoneDown" (stones
// and fireballs), "BallFire" (cubes to stone) and "LittleAtk" (locked cubes),
// which parts turn, move and stretch, keyed in seconds from the start of the
// move. Every move starts and ends at the rest pose, so the idle loop takes
// over without a jump. What all bosses share (the squash of a slam, the open
// mouth, the flinch, the death, the stun) is the rig's own.
#include <string_view>
#include <vector>

class BossMotions {
 public:
  enum class Channel { Rot, X, Y, Scale, ScaleX, ScaleY };
  struct Key {
    float t, v;  // seconds, and degrees (counter-clockwise), model units or a scale
  };
  struct Track {
    std::string_view part;  // "" moves the whole model about its anchor
    Channel channel;
    std::vector<Key> keys;  // the rest value at 0 and at the end is implied
    bool twin;              // the "...R" twin moves in mirror (angle and x negated)
  };
  struct Clip {
    float length = 0.f;  // seconds
    std::vector<Track> tracks;
  };

  // Lengths of the boss's states, in seconds.
  static constexpr float kStoneDown = 0.8f, kBallFire = 0.7f, kLittleAtk = 0.5f;
  static constexpr float kTakeDamage = 0.4f, kDie = 1.f, kIdle = 1.6f;

  // The move of a kind (0 to 14) for an attack trigger's state; null for
  // any other state or kind.
  static const Clip* Attack(int kind, std::string_view state);
  // A track's value at time t: eased in and out between keys, the rest value
  // before the first key and after the last (up to the clip's end).
  static float Sample(const Track& track, float t, float length);
  static float RestValue(Channel c) { return c == Channel::Rot || c == Channel::X || c == Channel::Y ? 0.f : 1.f; }
};
