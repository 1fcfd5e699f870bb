#include "boss/BossMotions.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
using Clip = BossMotions::Clip;
using Track = BossMotions::Track;
using Key = BossMotions::Key;
using C = BossMotions::Channel;
constexpr bool kTwin = true;

Track R(std::string_view part, std::vector<Key> keys, bool twin = false) { return {part, C::Rot, std::move(keys), twin}; }
Track Y(std::string_view part, std::vector<Key> keys) { return {part, C::Y, std::move(keys), false}; }
Track S(std::string_view part, std::vector<Key> keys, bool twin = false) { return {part, C::Scale, std::move(keys), twin}; }
Track SX(std::string_view part, std::vector<Key> keys) { return {part, C::ScaleX, std::move(keys), false}; }
Track SY(std::string_view part, std::vector<Key> keys) { return {part, C::ScaleY, std::move(keys), false}; }

// The shapes the moves share. Stones: a wind-up to a by 0.3 s, the slam to b
// at 0.42 s, held until 0.6 s, back to rest at 0.8 s.
std::vector<Key> Slam(float a, float b) { return {{0.3f, a}, {0.42f, b}, {0.6f, b}}; }
// Cubes to stone: out to v by 0.2 s, held while the spell is cast.
std::vector<Key> Cast(float v) { return {{0.2f, v}, {0.55f, v}}; }
// Locked cubes: a jab out to v and back, twice.
std::vector<Key> Twice(float v) { return {{0.12f, v}, {0.25f, 0.f}, {0.37f, v}}; }
std::vector<Key> TwiceScale(float v) { return {{0.12f, v}, {0.25f, 1.f}, {0.37f, v}}; }
// One jab in the first half, for a move of one side then the other.
std::vector<Key> FirstJab(float v) { return {{0.12f, v}, {0.25f, 0.f}}; }
std::vector<Key> SecondJab(float v) { return {{0.25f, 0.f}, {0.37f, v}}; }
// A shiver about v from t0 to t1: out by amp and back every step seconds.
std::vector<Key> Shiver(float v, float amp, float t0, float t1, float step) {
  std::vector<Key> k{{t0, v}};
  int i = 0;
  for (float t = t0 + step; t < t1; t += step, ++i) k.push_back({t, v + (i % 2 ? -amp : amp)});
  k.push_back({t1, v});
  return k;
}

struct KindMoves {
  Clip stoneDown, ballFire, littleAtk;
};

KindMoves Moves(std::vector<Track> stone, std::vector<Track> fire, std::vector<Track> little) {
  return {{BossMotions::kStoneDown, std::move(stone)},
          {BossMotions::kBallFire, std::move(fire)},
          {BossMotions::kLittleAtk, std::move(little)}};
}

const std::array<KindMoves, 15>& AllMoves() {
  static const std::array<KindMoves, 15> moves = {{
      // 0 bat: the wings up, then a dive; a cry with the wings spread; a bite.
      Moves({R("wingL", Slam(-70.f, 30.f), kTwin), Y("", Slam(0.06f, -0.15f))},
            {R("head", Cast(-10.f)), Y("head", Cast(0.05f)), R("wingL", Shiver(-28.f, 6.f, 0.2f, 0.55f, 0.05f), kTwin)},
            {R("head", Twice(10.f)), S("head", TwiceScale(1.06f))}),
      // 1 spider: swings up on the thread with the legs drawn in, then drops.
      Moves({R("abdomen", {{0.3f, 8.f}, {0.42f, -3.f}}), R("legsL", Slam(20.f, -12.f), kTwin),
             Y("", Slam(0.08f, -0.2f))},
            {R("legsL", Cast(-20.f), kTwin), Y("", Cast(0.06f))},
            {R("head", Twice(8.f))}),
      // 2 scarecrow: the arms swing up along the crossbar, then down.
      Moves({R("armL", Slam(-40.f, 15.f), kTwin), Y("head", Slam(0.06f, -0.04f))},
            {R("head", Cast(-10.f)), Y("hat", Cast(0.1f)), R("hat", Cast(20.f))},
            {R("armR", Twice(35.f))}),
      // 3 big spider: the front legs rise and slam down.
      Moves({R("legsFrontL", Slam(-35.f, 15.f), kTwin), R("legsBackL", Slam(-8.f, 6.f), kTwin)},
            {Y("abdomen", Cast(0.1f)), S("abdomen", {{0.2f, 1.08f}, {0.55f, 1.08f}})},
            {R("legsFrontL", FirstJab(-20.f)), R("legsFrontR", SecondJab(20.f))}),
      // 4 mosquito: rises buzzing, then dips; the needle lifts; the needle stabs.
      Moves({R("wingL", Shiver(0.f, 8.f, 0.f, 0.7f, 0.05f), kTwin), Y("", Slam(0.2f, -0.1f))},
            {R("head", Cast(-8.f)), R("proboscis", Cast(-30.f))},
            {R("proboscis", Twice(15.f)), SY("proboscis", TwiceScale(1.3f))}),
      // 5 wizard master: the staff up, its orb aglow, then down.
      Moves({R("armL", Slam(-110.f, -10.f)), R("staff", Slam(100.f, 10.f)), S("staff", {{0.3f, 1.12f}, {0.42f, 1.f}}),
             Y("", Slam(0.06f, -0.05f))},
            {R("armL", Cast(-60.f), kTwin), Y("hat", Cast(0.05f))},
            {R("armL", Twice(-45.f))}),
      // 6 cobra: rears back and rises, then strikes; the hood flares; a bite.
      Moves({R("neck", Slam(10.f, -6.f)), Y("neck", Slam(0.15f, -0.1f)), S("head", Slam(1.f, 1.1f))},
            {SX("hood", {{0.2f, 1.25f}, {0.55f, 1.25f}}), Y("neck", Cast(0.08f))},
            {R("head", Twice(15.f)), S("head", TwiceScale(1.1f))}),
      // 7 floating eye: the stalks whip, the tentacles rise and lash down.
      Moves({R("stalks", {{0.1f, -25.f}, {0.2f, 25.f}, {0.3f, -25.f}, {0.42f, 25.f}, {0.6f, 0.f}}),
             R("tentacleL", Slam(-40.f, 10.f), kTwin)},
            {S("eyes", {{0.2f, 1.15f}, {0.55f, 1.15f}}), R("tentacleL", Cast(-15.f), kTwin)},
            {R("tentacleL", FirstJab(-35.f)), R("tentacleR", SecondJab(35.f))}),
      // 8 dragon: wings and arms up, then a stomp; fire in the jaw; a claw swipe.
      Moves({R("wingL", Slam(-40.f, 5.f), kTwin), R("armL", Slam(-120.f, 10.f), kTwin), Y("head", Slam(0.05f, -0.05f))},
            {R("head", Cast(-12.f)), Y("head", Cast(0.05f)), R("wingL", Cast(-30.f), kTwin)},
            {R("armR", {{0.08f, 90.f}, {0.2f, -20.f}, {0.3f, 90.f}, {0.42f, -20.f}})}),
      // 9 pumpkin head: the scythe up, then a sweep; the grin opens.
      Moves({R("armL", Slam(-120.f, 20.f)), Y("", Slam(0.08f, -0.06f))},
            {R("head", Cast(-8.f)), S("head", {{0.2f, 1.06f}, {0.55f, 1.06f}})},
            {R("armL", Twice(-40.f))}),
      // 10 twin-broadsword knight: both swords up, then crossed low.
      Moves({R("armL", Slam(-150.f, 20.f), kTwin), Y("head", Slam(0.04f, -0.05f))},
            {R("armL", Cast(-70.f), kTwin), R("head", Cast(-8.f))},
            {R("armL", FirstJab(-100.f)), R("armR", SecondJab(100.f))}),
      // 11 pikeman: the pike raised and slammed; shield up; a thrust.
      Moves({R("armR", Slam(60.f, -10.f)), R("pike", Slam(-60.f, 60.f)), R("armL", Slam(-15.f, 5.f))},
            {R("armL", Cast(-60.f)), R("armR", Cast(20.f)), Y("pike", Cast(0.15f))},
            {Y("pike", Twice(0.25f)), R("armR", Twice(8.f))}),
      // 12 lich: the arms up, the halo spins on; the orb held out, the book opens.
      Moves({R("armL", Slam(-120.f, 0.f), kTwin), R("halo", {{0.8f, 360.f}}), Y("", Slam(0.06f, -0.05f))},
            {R("armR", Cast(70.f)), S("book", {{0.2f, 1.2f}, {0.55f, 1.2f}}), S("orb", {{0.2f, 1.15f}, {0.55f, 1.15f}})},
            {R("armR", Twice(40.f))}),
      // 13 enchantress: the staff up, her hair lifts; arms out, laughing.
      Moves({R("armR", Slam(120.f, 20.f)), R("staff", Slam(-100.f, -20.f)), SY("hairBack", {{0.3f, 1.05f}, {0.6f, 1.05f}}), Y("", Slam(0.06f, -0.04f))},
            {R("armL", Cast(-70.f), kTwin), R("head", Cast(-6.f))},
            {R("armR", Twice(45.f))}),
      // 14 orc warlord: the axe over the head, chopped down; a roar; a punch.
      Moves({R("armR", Slam(150.f, 10.f)), R("axe", Slam(-130.f, 60.f)), R("armL", Slam(-20.f, 10.f)), Y("head", Slam(0.04f, -0.06f))},
            {R("head", Cast(-8.f)), Y("head", Cast(0.04f)), R("armL", Cast(-40.f), kTwin)},
            {R("armL", Twice(-60.f))}),
  }};
  return moves;
}

float Smooth(float k) { return k * k * (3.f - 2.f * k); }
}  // namespace

const BossMotions::Clip* BossMotions::Attack(int kind, std::string_view state) {
  if (kind < 0 || kind >= int(AllMoves().size())) return nullptr;
  const KindMoves& m = AllMoves()[size_t(kind)];
  if (state == "StoneDown") return &m.stoneDown;
  if (state == "BallFire") return &m.ballFire;
  if (state == "LittleAtk") return &m.littleAtk;
  return nullptr;
}

float BossMotions::Sample(const Track& track, float t, float length) {
  const float rest = RestValue(track.channel);
  const std::vector<Key>& k = track.keys;
  if (k.empty()) return rest;
  // The implied rest keys at the start and at the end of the clip.
  Key prev{0.f, rest};
  for (size_t i = 0; i <= k.size(); ++i) {
    const Key next = i < k.size() ? k[i] : Key{length, k.back().t >= length ? k.back().v : rest};
    if (t < next.t) {
      const float span = next.t - prev.t;
      const float f = span > 0.f ? Smooth(std::clamp((t - prev.t) / span, 0.f, 1.f)) : 1.f;
      return prev.v + (next.v - prev.v) * f;
    }
    prev = next;
  }
  return prev.v;
}
