#include "platform/tween/Tweens.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/scene/Debug.hpp"
#include "platform/math/Maths.hpp"

namespace eng {

using namespace tween_detail;

namespace {

struct LiveSystem {
  Tweens* sys;
  uint64_t serial;
};
std::vector<LiveSystem>& Registry() {
  static std::vector<LiveSystem> r;
  return r;
}
uint64_t g_nextSerial = 0;

constexpr double kEndSlack = 1e-6;  // seconds: frame sums that fall this short still end

bool Dead(const LifePtr& life) { return life && !life->alive; }

}  // namespace

// ------------------------------------------------------------------ pool

Tweens::Tweens() : serial_(++g_nextSerial) {
  Registry().push_back({this, serial_});
  SetCapacity(200, 50);
}

Tweens::~Tweens() {
  auto& r = Registry();
  r.erase(std::remove_if(r.begin(), r.end(), [this](const LiveSystem& l) { return l.sys == this; }), r.end());
}

Tweens* Tweens::Resolve(Tweens* s, uint64_t serial) {
  if (!s) return nullptr;
  for (auto& l : Registry())
    if (l.sys == s && l.serial == serial) return s;
  return nullptr;
}

void Tweens::SetCapacity(int tweens, int sequences) {
  tweens_.Reserve(size_t(std::max(tweens, 0)));
  seqs_.Reserve(size_t(std::max(sequences, 0)));
  RoomInUpdateOrder();
}

void Tweens::RoomInUpdateOrder() { active_.reserve(size_t(tweens_.size()) + seqs_.size()); }

int Tweens::liveTweens() const { return tweens_.live(); }

int Tweens::liveSequences() const { return seqs_.live(); }

void Tweens::Compact() {
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [](const Playable* p) { return p->state != State::Live || p->driven(); }),
                active_.end());
  tweens_.FreeDead();
  seqs_.FreeDead();
}

// ------------------------------------------------------------------ making tweens

// A free slot holds no references and no callbacks (see Release); what
// follows sets everything else.
Tween Tweens::Create(TweenSpec&& spec) {
  float d = spec.duration;
  if (!(d >= 0.f) || !std::isfinite(d)) {
    Debug::LogWarning(std::string(spec.what) + ": duration " + std::to_string(d) +
                      " is not a number of seconds >= 0; taken as 0");
    d = 0.f;
  }
  if (spec.kind == Kind::Jump && spec.jumps < 1) {
    Debug::LogWarning(std::string(spec.what) + ": " + std::to_string(spec.jumps) + " jumps asked; making one");
    spec.jumps = 1;
  }
  const uint32_t i = tweens_.Take();
  RoomInUpdateOrder();
  TweenSlot& t = tweens_[i];
  t.tm = Timing{};
  t.tm.duration = d;
  t.ease = kDefaultEase;
  t.kind = spec.kind;
  t.dims = spec.dims;
  t.relative = false;
  t.started = false;
  t.fixedStart = spec.fixedStart;
  t.start = spec.start;
  t.end = spec.end;
  t.endArg = spec.end;
  t.target = spec.target;
  t.owner = spec.owner;
  t.life = std::move(spec.life);
  t.ptr = spec.ptr;
  t.axis = spec.axis;
  t.read = spec.read;
  t.write = spec.write;
  t.customGet = std::move(spec.customGet);
  t.customSet = std::move(spec.customSet);
  t.amount = spec.amount;
  t.vibrato = spec.vibrato;
  t.elasticity = spec.elasticity;
  t.randomness = spec.randomness;
  t.jumpPower = spec.jumpPower;
  t.jumps = spec.jumps;
  t.fadeOut = spec.fadeOut;
  active_.push_back(&t);
  return Tween(this, serial_, i, t.gen);
}

Sequence Tweens::NewSequence() {
  const uint32_t i = seqs_.Take();
  RoomInUpdateOrder();
  SequenceSlot& s = seqs_[i];
  s.tm = Timing{};
  s.lastStart = 0;
  s.loop = 0;
  s.local = -1;
  s.rendering = false;  // a sequence killed by one of its own steps kept it set
  active_.push_back(&s);
  return Sequence(this, serial_, i, s.gen);
}

// ------------------------------------------------------------------ one machine

void Tweens::AdvanceSlot(Playable& p, double dt) {
  if (!p.tm.playing || p.tm.completed) return;
  const double total = p.tm.total();
  double np = p.tm.pos + dt;
  const bool done = !p.tm.infinite() && np >= total - kEndSlack;
  if (done) np = total;
  if (np < p.tm.delay) {
    p.tm.pos = np;
    return;
  }
  if (!GotoSlot(p, np)) return;
  if (done) FinishSlot(p);
}

bool Tweens::GotoSlot(Playable& p, double pos) {
  const uint32_t gen = p.gen;
  if (Dead(p.life) || Dead(p.linkLife)) {
    KillSlot(p, false);
    return false;
  }
  p.tm.pos = pos;
  if (p.isSequence ? !ShowSequence(static_cast<SequenceSlot&>(p), pos) : !ShowTween(static_cast<TweenSlot&>(p), pos))
    return false;
  if (pos < p.tm.delay) return true;  // waiting: nothing changed
  if (p.onUpdate) {
    // Moved out while it runs: the callback may set a new one, or kill the slot.
    TweenCallback fn = std::move(p.onUpdate);
    fn();
    if (p.gen == gen && p.state == State::Live && !p.onUpdate) p.onUpdate = std::move(fn);
  }
  return p.gen == gen && p.state == State::Live;
}

void Tweens::FinishSlot(Playable& p) {
  const uint32_t gen = p.gen;
  p.tm.completed = true;
  if (p.onComplete) {
    TweenCallback fn = std::move(p.onComplete);
    fn();
  }
  if (p.gen == gen && p.state == State::Live) KillSlot(p, true);
}

void Tweens::CompleteSlot(Playable& p) {
  if (p.state != State::Live || p.driven() || p.tm.completed) return;
  if (p.isSequence && static_cast<SequenceSlot&>(p).rendering) {
    Debug::LogWarning("Sequence.Complete: called from one of its own steps; ignored");
    return;
  }
  if (!p.tm.infinite()) {
    if (!GotoSlot(p, p.tm.total())) return;
  } else if (p.isSequence ? !ShowSequenceEnd(static_cast<SequenceSlot&>(p))
                        : !ShowTweenEnd(static_cast<TweenSlot&>(p))) {
    return;
  }
  FinishSlot(p);
}

void Tweens::RewindSlot(Playable& p) {
  if (p.state != State::Live || p.driven()) return;
  if (p.isSequence ? !RewindSequence(static_cast<SequenceSlot&>(p)) : !RewindTween(static_cast<TweenSlot&>(p)))
    return;
  p.tm.pos = 0;
  p.tm.completed = false;
  p.tm.playing = false;
}

void Tweens::KillSlot(Playable& p, bool callbacks) {
  if (p.state != State::Live) return;
  TweenCallback cb;
  if (callbacks) cb = std::move(p.onKill);
  if (p.isSequence) {
    seqs_.Retire(p.index);
    KillChildren(static_cast<SequenceSlot&>(p));
  } else {
    tweens_.Retire(p.index);
  }
  p.onComplete = nullptr;
  p.onUpdate = nullptr;
  p.onKill = nullptr;
  if (cb) cb();
}

// ------------------------------------------------------------------ one tween

glm::vec4 Tweens::Read(TweenSlot& t) {
  if (Dead(t.life)) return t.start;
  if (t.customGet) return t.customGet();
  if (t.read && t.ptr) return t.read(t.ptr, t.axis);
  return t.start;
}

bool Tweens::Write(TweenSlot& t, const glm::vec4& v) {
  if (Dead(t.life) || Dead(t.linkLife)) return false;
  if (t.customSet)
    t.customSet(v);
  else if (t.write && t.ptr)
    t.write(t.ptr, t.axis, v);
  return true;
}

namespace {
glm::vec3 RandomUnit(Random& r) {
  float z = r.Range(-1.f, 1.f);
  float phi = r.Range(0.f, 6.2831853f);
  float s = std::sqrt(std::max(0.f, 1.f - z * z));
  return {s * eng::math::Cos(phi), s * eng::math::Sin(phi), z};
}
// v turned by a random angle within +-maxDegrees about an axis at right angles to it.
glm::vec3 TurnAway(const glm::vec3& v, float maxDegrees, Random& r) {
  float deg = r.Range(-maxDegrees, maxDegrees);
  glm::vec3 axis = glm::cross(v, RandomUnit(r));
  if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(v, std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
  axis = glm::normalize(axis);
  return eng::math::AngleAxis(glm::radians(deg), axis) * v;
}
}  // namespace

// Swing points of a punch or a shake: offsets from the start, reached one
// after another in equal slices of the duration; the last one is the start.
// There are vibrato points per second (at least two in all).
void Tweens::MakePoints(TweenSlot& t) {
  const int n = std::max(2, int(std::lround(t.vibrato * float(t.tm.duration))) + 1);
  t.points.assign(size_t(n), glm::vec3(0.f));
  if (t.kind == Kind::Punch) {
    // Out along the punch, back past the start by the elasticity, each swing
    // smaller than the one before.
    for (int i = 0; i < n - 1; ++i) {
      float sign = (i % 2 == 0) ? 1.f : -t.elasticity;
      float amp = 1.f - float(i) / float(n - 1);
      t.points[size_t(i)] = t.amount * (amp * sign);
    }
    return;
  }
  // Shake: each swing heads roughly away from the last, turned by up to the
  // randomness in degrees; with fade-out the swings shrink to nothing.
  static Random fallback(1);
  Random& rnd = world ? world->random : fallback;
  int axes[3], k = 0;
  for (int a = 0; a < 3; ++a)
    if (t.amount[a] != 0.f) axes[k++] = a;
  if (k == 0) return;
  auto amp = [&](int i) { return t.fadeOut ? 1.f - float(i) / float(n - 1) : 1.f; };
  if (k <= 2) {
    // The swings stay in the plane of the shaken axes.
    int a = axes[0];
    int b = k == 2 ? axes[1] : (a == 0 ? 1 : 0);
    float ang = rnd.Range(0.f, 360.f);
    for (int i = 0; i < n - 1; ++i) {
      if (i > 0) ang += 180.f + rnd.Range(-t.randomness, t.randomness);
      glm::vec3 dir(0.f);
      dir[a] = eng::math::Cos(glm::radians(ang));
      dir[b] = eng::math::Sin(glm::radians(ang));
      t.points[size_t(i)] = dir * t.amount * amp(i);
    }
    return;
  }
  glm::vec3 dir = RandomUnit(rnd);
  for (int i = 0; i < n - 1; ++i) {
    if (i > 0) dir = TurnAway(-dir, t.randomness, rnd);
    t.points[size_t(i)] = dir * t.amount * amp(i);
  }
}

void Tweens::Startup(TweenSlot& t) {
  if (t.started) return;
  t.started = true;
  switch (t.kind) {
    case Kind::Value:
      if (!t.fixedStart) t.start = Read(t);
      t.end = t.relative ? t.start + t.endArg : t.endArg;
      break;
    case Kind::Punch:
    case Kind::Shake:
      t.start = Read(t);
      MakePoints(t);
      break;
    case Kind::Jump:
      t.start = Read(t);
      t.end = t.relative ? t.start + t.endArg : t.endArg;
      break;
  }
}

// The value at a phase (0 start, 1 end) of one loop.
bool Tweens::Apply(TweenSlot& t, float phase) {
  glm::vec4 v;
  switch (t.kind) {
    case Kind::Value:
      if (phase <= 0.f)
        v = t.start;
      else if (phase >= 1.f)
        v = t.end;
      else
        v = t.start + (t.end - t.start) * EaseValue(t.ease, phase);
      break;
    case Kind::Punch:
    case Kind::Shake: {
      v = t.start;
      const size_t n = t.points.size();
      if (phase > 0.f && phase < 1.f && n > 0) {
        float x = phase * float(n);
        size_t s = std::min(n - 1, size_t(x));
        float sp = x - float(s);
        glm::vec3 from = s ? t.points[s - 1] : glm::vec3(0.f);
        glm::vec3 off = from + (t.points[s] - from) * EaseValue(t.ease, sp);
        v += glm::vec4(off, 0.f);
      }
      break;
    }
    case Kind::Jump:
      if (phase <= 0.f) {
        v = t.start;
      } else if (phase >= 1.f) {
        v = t.end;
      } else {
        v = t.start + (t.end - t.start) * EaseValue(t.ease, phase);
        // Each jump is a parabola on top of the eased path, in even time slices.
        float x = phase * float(t.jumps);
        int j = std::min(t.jumps - 1, int(x));
        float p = x - float(j);
        v.y += t.jumpPower * 4.f * p * (1.f - p);
      }
      break;
  }
  return Write(t, v);
}

float Tweens::PhaseAt(const TweenSlot& t, double pos) const {
  double tt = std::max(0.0, pos - t.tm.delay);
  double k;
  double phase;
  if (t.tm.duration <= 0) {
    k = t.tm.infinite() ? 0 : t.tm.loops - 1;
    phase = 1;
  } else {
    const double d = t.tm.duration;
    k = std::floor(tt / d);
    double local = tt - k * d;
    if (!t.tm.infinite() && k >= t.tm.loops) {
      k = t.tm.loops - 1;
      local = d;
    }
    phase = std::clamp(local / d, 0.0, 1.0);
  }
  if (t.tm.loopType == LoopType::Yoyo && std::fmod(k, 2.0) == 1.0) phase = 1 - phase;
  return float(phase);
}

bool Tweens::ShowTween(TweenSlot& t, double pos) {
  if (pos < t.tm.delay) {
    // Waiting. Driven back before its start by a sequence, it shows its start.
    if (t.started && t.driven() && !Apply(t, 0.f)) {
      KillSlot(t, false);
      return false;
    }
    return true;
  }
  Startup(t);
  if (!Apply(t, PhaseAt(t, pos))) {
    KillSlot(t, false);
    return false;
  }
  return true;
}

bool Tweens::ShowTweenEnd(TweenSlot& t) {
  if (Dead(t.life) || Dead(t.linkLife)) {
    KillSlot(t, false);
    return false;
  }
  Startup(t);
  if (!Apply(t, 1.f)) {
    KillSlot(t, false);
    return false;
  }
  return true;
}

bool Tweens::RewindTween(TweenSlot& t) {
  if (t.started && !Apply(t, 0.f)) {
    KillSlot(t, false);
    return false;
  }
  return true;
}

void Tweens::ApplyFrom(TweenSlot& t, const glm::vec4* value, int parts) {
  if (t.kind != Kind::Value) {
    Debug::LogWarning("Tween.From: a punch, shake or jump has no start value to give");
    return;
  }
  if (t.started) return;  // already playing: the start is fixed
  const bool readable = t.customGet || (t.read && t.ptr);
  glm::vec4 from, to;
  if (!readable) {
    // A plain number with a given start: From swaps the two ends.
    from = value ? *value : t.endArg;
    to = value ? t.endArg : t.start;
  } else {
    const glm::vec4 cur = Read(t);
    glm::vec4 given = value ? *value : t.endArg;
    if (value && parts > 1)
      for (int c = parts; c < 4; ++c) given[c] = t.relative ? 0.f : cur[c];
    from = t.relative ? cur + given : given;
    to = cur;
  }
  t.start = from;
  t.end = to;
  t.fixedStart = true;
  t.started = true;
  if (!Write(t, from)) KillSlot(t, false);
}

// ------------------------------------------------------------------ frame

void Tweens::AfterRoutines() {
  if (world) Advance(world->clock.deltaTime(), world->clock.unscaledDeltaTime());
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
  if (advancing_) return;
  advancing_ = true;
  const size_t n = active_.size();  // those made during the advance start next frame
  for (size_t i = 0; i < n; ++i) {
    Playable& p = *active_[i];
    if (p.state == State::Live && !p.driven()) AdvanceSlot(p, p.tm.unscaled ? unscaledDelta : scaledDelta);
  }
  Compact();
  advancing_ = false;
}

// ------------------------------------------------------------------ by target

bool Tweens::Matches(const Playable& p, const Object* target) const {
  return p.state == State::Live && target && (p.target == target || static_cast<const Object*>(p.owner) == target);
}

// Calls fn(slot) for every slot live when its turn comes: the tweens, then
// the sequences, each pool in slot order. Slots that the pools grow by
// meanwhile are not visited.
template <class Fn>
void Tweens::ForEachLive(Fn fn) {
  const uint32_t nt = tweens_.size(), ns = seqs_.size();
  for (uint32_t i = 0; i < nt; ++i)
    if (tweens_[i].state == State::Live) fn(tweens_[i]);
  for (uint32_t i = 0; i < ns; ++i)
    if (seqs_[i].state == State::Live) fn(seqs_[i]);
}

// Calls fn(slot) for every live slot of the target (tweens inside a sequence
// too when withMembers); returns how many there were.
template <class Fn>
int Tweens::ForTarget(const Object* target, bool withMembers, Fn fn) {
  int n = 0;
  ForEachLive([&](Playable& p) {
    if (!Matches(p, target) || (!withMembers && p.driven())) return;
    ++n;
    fn(p);
  });
  return n;
}

int Tweens::Kill(const Object* target, bool complete) {
  return ForTarget(target, true, [&](Playable& p) {
    if (p.driven())
      KillSlot(p, false);  // inside a sequence: it stops moving its target, the rest plays on
    else if (complete)
      CompleteSlot(p);
    else
      KillSlot(p, true);
  });
}

int Tweens::Complete(const Object* target) {
  return ForTarget(target, false, [&](Playable& p) { CompleteSlot(p); });
}

int Tweens::Rewind(const Object* target) {
  return ForTarget(target, false, [&](Playable& p) { RewindSlot(p); });
}

int Tweens::KillAll(bool complete) {
  int n = 0;
  ForEachLive([&](Playable& p) {
    if (p.driven()) return;
    ++n;
    if (complete)
      CompleteSlot(p);
    else
      KillSlot(p, true);
  });
  return n;
}

int Tweens::PlayingCount(const Object* target) const {
  int n = 0;
  for (uint32_t i = 0; i < tweens_.size(); ++i) n += Matches(tweens_[i], target) && tweens_[i].tm.running();
  for (uint32_t i = 0; i < seqs_.size(); ++i) n += Matches(seqs_[i], target) && seqs_[i].tm.running();
  return n;
}

void Tweens::OnObjectDeactivated(GameObject& obj) {
  const Object* tr = &obj.transform();
  ForEachLive([&](Playable& p) {
    // A tween inside its own OnComplete ends anyway once that returns; left
    // alone until then, the callback can still rewind it after deactivating.
    const bool finishing = !p.isSequence && p.tm.completed && !p.driven();
    if (p.target == tr && !finishing) KillSlot(p, false);
  });
}

void Tweens::OnObjectDestroyed(GameObject& obj) {
  const Object* o = &obj;
  const Object* tr = &obj.transform();
  ForEachLive([&](Playable& p) {
    if (p.owner == &obj || p.link == &obj || p.target == o || p.target == tr) KillSlot(p, false);
  });
}

}  // namespace eng
