#include "platform/tween/Tweens.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/scene/Debug.hpp"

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

constexpr size_t kPointReserve = 24;  // swing points of a punch or shake
constexpr size_t kChildReserve = 16;  // steps of a sequence
constexpr double kEndSlack = 1e-6;    // seconds: frame sums that fall this short still end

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
  tweenCapacity_ = std::max(tweenCapacity_, size_t(std::max(tweens, 0)));
  seqCapacity_ = std::max(seqCapacity_, size_t(std::max(sequences, 0)));
  while (slots_.size() < tweenCapacity_) {
    slots_.emplace_back();
    slots_.back().points.reserve(kPointReserve);
    freeTweens_.push_back(uint32_t(slots_.size() - 1));
  }
  while (seqs_.size() < seqCapacity_) {
    seqs_.emplace_back();
    seqs_.back().children.reserve(kChildReserve);
    seqs_.back().pending.reserve(4);
    freeSeqs_.push_back(uint32_t(seqs_.size() - 1));
  }
  freeTweens_.reserve(slots_.size());
  deadTweens_.reserve(slots_.size());
  freeSeqs_.reserve(seqs_.size());
  deadSeqs_.reserve(seqs_.size());
  active_.reserve(slots_.size() + seqs_.size());
}

uint32_t Tweens::AllocTween() {
  if (freeTweens_.empty()) {
    size_t old = slots_.size();
    size_t grown = old + std::max<size_t>(16, old / 2);
    Debug::LogWarning("Tweens: more than " + std::to_string(old) + " tweens alive at once; the pool grows to " +
                      std::to_string(grown) + " (reserve more with SetCapacity)");
    tweenCapacity_ = grown;
    SetCapacity(int(grown), int(seqCapacity_));
  }
  uint32_t i = freeTweens_.back();
  freeTweens_.pop_back();
  return i;
}

uint32_t Tweens::AllocSequence() {
  if (freeSeqs_.empty()) {
    size_t old = seqs_.size();
    size_t grown = old + std::max<size_t>(8, old / 2);
    Debug::LogWarning("Tweens: more than " + std::to_string(old) + " sequences alive at once; the pool grows to " +
                      std::to_string(grown) + " (reserve more with SetCapacity)");
    seqCapacity_ = grown;
    SetCapacity(int(tweenCapacity_), int(grown));
  }
  uint32_t i = freeSeqs_.back();
  freeSeqs_.pop_back();
  return i;
}

Tweens::TweenSlot* Tweens::LiveTween(uint32_t index, uint32_t gen) {
  if (index >= slots_.size()) return nullptr;
  TweenSlot& t = slots_[index];
  return (t.state == State::Live && t.gen == gen) ? &t : nullptr;
}

Tweens::SequenceSlot* Tweens::LiveSequence(uint32_t index, uint32_t gen) {
  if (index >= seqs_.size()) return nullptr;
  SequenceSlot& s = seqs_[index];
  return (s.state == State::Live && s.gen == gen) ? &s : nullptr;
}

int Tweens::liveTweens() const {
  int n = 0;
  for (auto& t : slots_) n += t.state == State::Live;
  return n;
}

int Tweens::liveSequences() const {
  int n = 0;
  for (auto& s : seqs_) n += s.state == State::Live;
  return n;
}

void Tweens::Compact() {
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [this](uint32_t e) {
                                 uint32_t i = e >> 1;
                                 if (e & 1u) return seqs_[i].state != State::Live;
                                 return slots_[i].state != State::Live || slots_[i].seq != kNone;
                               }),
                active_.end());
  for (uint32_t i : deadTweens_) {
    TweenSlot& t = slots_[i];
    t.state = State::Free;
    t.seq = kNone;
    t.life.reset();
    t.linkLife.reset();
    t.customGet = nullptr;
    t.customSet = nullptr;
    t.target = nullptr;
    t.owner = nullptr;
    t.link = nullptr;
    t.ptr = nullptr;
    t.points.clear();
    freeTweens_.push_back(i);
  }
  deadTweens_.clear();
  for (uint32_t i : deadSeqs_) {
    SequenceSlot& s = seqs_[i];
    s.state = State::Free;
    s.children.clear();
    s.pending.clear();
    s.targetLife.reset();
    s.linkLife.reset();
    s.target = nullptr;
    s.link = nullptr;
    freeSeqs_.push_back(i);
  }
  deadSeqs_.clear();
}

// ------------------------------------------------------------------ making tweens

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
  uint32_t i = AllocTween();
  TweenSlot& t = slots_[i];
  t.state = State::Live;
  t.seq = kNone;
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
  t.link = nullptr;
  t.life = std::move(spec.life);
  t.linkLife.reset();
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
  t.points.clear();
  t.onComplete = nullptr;
  t.onUpdate = nullptr;
  t.onKill = nullptr;
  active_.push_back(i << 1);
  return Tween(this, serial_, i, t.gen);
}

Sequence Tweens::NewSequence() {
  uint32_t i = AllocSequence();
  SequenceSlot& s = seqs_[i];
  s.state = State::Live;
  s.tm = Timing{};
  s.children.clear();
  s.pending.clear();
  s.lastStart = 0;
  s.length = 0;
  s.loop = 0;
  s.local = -1;
  s.rendering = false;
  s.target = nullptr;
  s.link = nullptr;
  s.targetLife.reset();
  s.linkLife.reset();
  s.onComplete = nullptr;
  s.onUpdate = nullptr;
  s.onKill = nullptr;
  active_.push_back((i << 1) | 1u);
  return Sequence(this, serial_, i, s.gen);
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
  return {s * std::cos(phi), s * std::sin(phi), z};
}
// v turned by a random angle within +-maxDegrees about an axis at right angles to it.
glm::vec3 TurnAway(const glm::vec3& v, float maxDegrees, Random& r) {
  float deg = r.Range(-maxDegrees, maxDegrees);
  glm::vec3 axis = glm::cross(v, RandomUnit(r));
  if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(v, std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
  axis = glm::normalize(axis);
  return glm::angleAxis(glm::radians(deg), axis) * v;
}
}  // namespace

// Swing points of a punch or a shake: offsets from the start, reached one
// after another in equal slices of the duration; the last one is the start.
// There are vibrato points per second (at least two in all).
void Tweens::MakePoints(TweenSlot& t) {
  const int n = std::max(2, int(std::lround(t.vibrato * t.tm.duration)) + 1);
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
      dir[a] = std::cos(glm::radians(ang));
      dir[b] = std::sin(glm::radians(ang));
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
  if (t.tm.duration <= 0.f) {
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

bool Tweens::Goto(uint32_t index, double pos) {
  TweenSlot& t = slots_[index];
  const uint32_t gen = t.gen;
  if (Dead(t.life) || Dead(t.linkLife)) {
    KillTween(index, false);
    return false;
  }
  t.tm.pos = pos;
  if (pos < t.tm.delay) {
    // Waiting. Driven back before its start by a sequence, it shows its start.
    if (t.started && t.seq != kNone && !Apply(t, 0.f)) {
      KillTween(index, false);
      return false;
    }
    return true;
  }
  Startup(t);
  if (!Apply(t, PhaseAt(t, pos))) {
    KillTween(index, false);
    return false;
  }
  if (t.onUpdate) {
    TweenCallback fn = std::move(t.onUpdate);
    fn();
    if (t.gen == gen && t.state == State::Live && !t.onUpdate) t.onUpdate = std::move(fn);
  }
  return t.gen == gen && t.state == State::Live;
}

void Tweens::AdvanceTween(uint32_t index, double dt) {
  TweenSlot& t = slots_[index];
  if (!t.tm.playing || t.tm.completed) return;
  const double total = t.tm.total();
  double np = t.tm.pos + dt;
  const bool done = !t.tm.infinite() && np >= total - kEndSlack;
  if (done) np = total;
  if (np < t.tm.delay) {
    t.tm.pos = np;
    return;
  }
  if (!Goto(index, np)) return;
  if (done) FinishTween(index);
}

void Tweens::FinishTween(uint32_t index) {
  TweenSlot& t = slots_[index];
  const uint32_t gen = t.gen;
  t.tm.completed = true;
  if (t.onComplete) {
    TweenCallback fn = std::move(t.onComplete);
    fn();
  }
  if (t.gen == gen && t.state == State::Live) KillTween(index, true);
}

void Tweens::CompleteTween(uint32_t index) {
  TweenSlot& t = slots_[index];
  if (t.state != State::Live || t.seq != kNone || t.tm.completed) return;
  if (!t.tm.infinite()) {
    if (!Goto(index, t.tm.total())) return;
  } else {
    // Endless: the end value of the curve.
    if (Dead(t.life) || Dead(t.linkLife)) {
      KillTween(index, false);
      return;
    }
    Startup(t);
    if (!Apply(t, 1.f)) {
      KillTween(index, false);
      return;
    }
  }
  FinishTween(index);
}

void Tweens::RewindTween(uint32_t index) {
  TweenSlot& t = slots_[index];
  if (t.state != State::Live || t.seq != kNone) return;
  if (t.started && !Apply(t, 0.f)) {
    KillTween(index, false);
    return;
  }
  t.tm.pos = 0;
  t.tm.completed = false;
  t.tm.playing = false;
}

void Tweens::KillTween(uint32_t index, bool callbacks) {
  TweenSlot& t = slots_[index];
  if (t.state != State::Live) return;
  TweenCallback cb;
  if (callbacks) cb = std::move(t.onKill);
  t.state = State::Dead;
  ++t.gen;
  t.onComplete = nullptr;
  t.onUpdate = nullptr;
  t.onKill = nullptr;
  deadTweens_.push_back(index);
  if (cb) cb();
}

void Tweens::ApplyFrom(uint32_t index, const glm::vec4* value, int parts) {
  TweenSlot& t = slots_[index];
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
  if (!Write(t, from)) KillTween(index, false);
}

// ------------------------------------------------------------------ frame

void Tweens::AfterRoutines() {
  if (world) Advance(world->clock.deltaTime(), world->clock.unscaledDeltaTime());
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
  if (advancing_) return;
  advancing_ = true;
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t e = active_[i];
    const uint32_t idx = e >> 1;
    if (e & 1u) {
      SequenceSlot& s = seqs_[idx];
      if (s.state == State::Live) AdvanceSequence(idx, s.tm.unscaled ? unscaledDelta : scaledDelta);
    } else {
      TweenSlot& t = slots_[idx];
      if (t.state == State::Live && t.seq == kNone) AdvanceTween(idx, t.tm.unscaled ? unscaledDelta : scaledDelta);
    }
  }
  Compact();
  advancing_ = false;
}

// ------------------------------------------------------------------ by target

bool Tweens::Matches(const TweenSlot& t, const Object* target) const {
  return t.state == State::Live && target && (t.target == target || static_cast<const Object*>(t.owner) == target);
}

bool Tweens::Matches(const SequenceSlot& s, const Object* target) const {
  return s.state == State::Live && target && s.target == target;
}

// Calls onTween(i) for every live tween of the target (those inside a
// sequence too when withMembers) and onSequence(i) for every live sequence of
// it; returns how many there were.
template <class OnTween, class OnSequence>
int Tweens::ForTarget(const Object* target, bool withMembers, OnTween onTween, OnSequence onSequence) {
  int n = 0;
  const size_t nt = slots_.size(), ns = seqs_.size();
  for (size_t i = 0; i < nt; ++i)
    if (Matches(slots_[i], target) && (withMembers || slots_[i].seq == kNone)) {
      ++n;
      onTween(uint32_t(i));
    }
  for (size_t i = 0; i < ns; ++i)
    if (Matches(seqs_[i], target)) {
      ++n;
      onSequence(uint32_t(i));
    }
  return n;
}

int Tweens::Kill(const Object* target, bool complete) {
  return ForTarget(
      target, true,
      [&](uint32_t i) {
        if (slots_[i].seq != kNone)
          KillTween(i, false);  // inside a sequence: it stops moving its target, the rest plays on
        else if (complete)
          CompleteTween(i);
        else
          KillTween(i, true);
      },
      [&](uint32_t i) {
        if (complete)
          CompleteSequence(i);
        else
          KillSequence(i, true);
      });
}

int Tweens::Complete(const Object* target) {
  return ForTarget(
      target, false, [&](uint32_t i) { CompleteTween(i); }, [&](uint32_t i) { CompleteSequence(i); });
}

int Tweens::Rewind(const Object* target) {
  return ForTarget(
      target, false, [&](uint32_t i) { RewindTween(i); }, [&](uint32_t i) { RewindSequence(seqs_[i]); });
}

int Tweens::KillAll(bool complete) {
  int n = 0;
  const size_t nt = slots_.size(), ns = seqs_.size();
  for (size_t i = 0; i < nt; ++i) {
    if (slots_[i].state != State::Live || slots_[i].seq != kNone) continue;
    ++n;
    if (complete)
      CompleteTween(uint32_t(i));
    else
      KillTween(uint32_t(i), true);
  }
  for (size_t i = 0; i < ns; ++i) {
    if (seqs_[i].state != State::Live) continue;
    ++n;
    if (complete)
      CompleteSequence(uint32_t(i));
    else
      KillSequence(uint32_t(i), true);
  }
  return n;
}

int Tweens::PlayingCount(const Object* target) const {
  int n = 0;
  for (auto& t : slots_)
    if (Matches(t, target) && t.tm.playing && !t.tm.completed) ++n;
  for (auto& s : seqs_)
    if (Matches(s, target) && s.tm.playing && !s.tm.completed) ++n;
  return n;
}

void Tweens::OnObjectDeactivated(GameObject& obj) {
  const Object* tr = &obj.transform();
  const size_t nt = slots_.size(), ns = seqs_.size();
  for (size_t i = 0; i < nt; ++i) {
    const TweenSlot& t = slots_[i];
    // A tween inside its own OnComplete ends anyway once that returns; left
    // alone until then, the callback can still rewind it after deactivating.
    if (t.state == State::Live && t.target == tr && !(t.tm.completed && t.seq == kNone))
      KillTween(uint32_t(i), false);
  }
  for (size_t i = 0; i < ns; ++i)
    if (seqs_[i].state == State::Live && seqs_[i].target == tr) KillSequence(uint32_t(i), false);
}

void Tweens::OnObjectDestroyed(GameObject& obj) {
  const Object* o = &obj;
  const Object* tr = &obj.transform();
  const size_t nt = slots_.size(), ns = seqs_.size();
  for (size_t i = 0; i < nt; ++i) {
    const TweenSlot& t = slots_[i];
    if (t.state == State::Live && (t.owner == &obj || t.link == &obj || t.target == o || t.target == tr))
      KillTween(uint32_t(i), false);
  }
  for (size_t i = 0; i < ns; ++i) {
    const SequenceSlot& s = seqs_[i];
    if (s.state == State::Live && (s.link == &obj || s.target == o || s.target == tr))
      KillSequence(uint32_t(i), false);
  }
}

}  // namespace eng
