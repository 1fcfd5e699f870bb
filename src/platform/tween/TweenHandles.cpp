// The handle calls: each finds its live tween or sequence, or does nothing.
#include <algorithm>

#include "platform/scene/Debug.hpp"
#include "platform/tween/Tweens.hpp"

namespace eng {

using namespace tween_detail;

// Turns handle calls into changes on pooled slots: a handle holds only a system pointer, serial,
// index and generation, and each call looks its slot up afresh. Setters write the slot and return
// the handle, so calls chain even when the tween has ended; queries on a dead handle give false or
// 0. Placing steps, start values, completing, killing and rewinding go through the Tweens system.
// A tween inside a sequence ignores changes to its delay, loops and play state, since the sequence
// drives it.
#define TWEEN_OR(ret)                                 \
  Tweens* sys = Tweens::Resolve(sys_, serial_);       \
  TweenSlot* t = sys ? sys->LiveTween(index_, gen_) : nullptr; \
  if (!t) return ret

#define SEQ_OR(ret)                                   \
  Tweens* sys = Tweens::Resolve(sys_, serial_);       \
  SequenceSlot* s = sys ? sys->LiveSequence(index_, gen_) : nullptr; \
  if (!s) return ret

namespace {
// 0 becomes 1, -5 becomes -1 and 3 stays 3. PhaseAt and ShowSequence take loops - 1 as the index
// of the last loop, so a count of 0 must not get through.
int CleanLoops(int loops) {
  if (loops == 0) return 1;
  return loops < -1 ? -1 : loops;
}
// NaN fails the first test and infinity the second, so both become 0, as negative times do.
float CleanSeconds(float s) { return (s > 0.f && std::isfinite(s)) ? s : 0.f; }
}  // namespace

// ------------------------------------------------------------------ Tween

Tween& Tween::SetEase(Ease e) {
  TWEEN_OR(*this);
  // A punch or shake eases each swing by itself; a jump eases its path, not its height.
  t->ease = e;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TWEEN_OR(*this);
  if (t->seq != kNone) return *this;  // its place in the sequence is fixed
  t->tm.delay = CleanSeconds(seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TWEEN_OR(*this);
  // The sequence took this tween's total length when it was added, and a new loop count would not
  // change that.
  if (t->seq != kNone) return *this;
  t->tm.loops = CleanLoops(loops);
  t->tm.loopType = type;
  return *this;
}

Tween& Tween::From() {
  TWEEN_OR(*this);
  // With no value given, the two ends swap: a tween to 5 on a value now at 2 plays from 5 to 2.
  // The start is written at once, and SetRelative must come before From, which reads the flag and
  // fixes both ends.
  sys->ApplyFrom(index_, nullptr, 0);
  return *this;
}

Tween& Tween::From(float v) {
  TWEEN_OR(*this);
  // Fills all four components; with one part, none of them is taken from the current value.
  glm::vec4 f(v);
  sys->ApplyFrom(index_, &f, 1);
  return *this;
}

Tween& Tween::From(const glm::vec2& v) {
  TWEEN_OR(*this);
  glm::vec4 f(v, 0.f, 0.f);
  // On a readable value the zeros are only padding: from (1,2,3,4), a start of (9,8) becomes
  // (9,8,3,4), or adds nothing to the last two when relative.
  sys->ApplyFrom(index_, &f, 2);
  return *this;
}

Tween& Tween::From(const glm::vec3& v) {
  TWEEN_OR(*this);
  glm::vec4 f(v, 0.f);
  sys->ApplyFrom(index_, &f, 3);
  return *this;
}

Tween& Tween::From(const glm::vec4& v) {
  TWEEN_OR(*this);
  sys->ApplyFrom(index_, &v, 4);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  TWEEN_OR(*this);
  t->relative = relative;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  TWEEN_OR(*this);
  // Has no effect inside a sequence, where the sequence's own setting picks the clock.
  t->tm.unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  TWEEN_OR(*this);
  t->target = target;
  // A life token already held stays, as it decides whether the tween may still write its value.
  if (!t->life && target) t->life = target->lifeToken();
  return *this;
}

Tween& Tween::SetLink(GameObject* obj) {
  TWEEN_OR(*this);
  t->link = obj;
  // Once this token is dead, the next step kills the tween without its callbacks.
  t->linkLife = obj ? obj->lifeToken() : nullptr;
  return *this;
}

Tween& Tween::OnComplete(TweenCallback fn) {
  TWEEN_OR(*this);
  t->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(TweenCallback fn) {
  TWEEN_OR(*this);
  // Set from inside the running update callback, the new one stays and the old one is dropped.
  t->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(TweenCallback fn) {
  TWEEN_OR(*this);
  // Also runs after a normal finish, which ends in a kill, but not when a target's death or the
  // sequence ends the tween.
  t->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  TWEEN_OR();
  if (t->seq != kNone) return;  // the sequence owns it
  if (complete)
    sys->CompleteTween(index_);
  else
    sys->KillTween(index_, true);
}

void Tween::Complete() {
  TWEEN_OR();
  sys->CompleteTween(index_);
}

void Tween::Rewind() {
  TWEEN_OR();
  sys->RewindTween(index_);
}

Tween& Tween::Pause() {
  TWEEN_OR(*this);
  if (t->seq == kNone) t->tm.playing = false;
  return *this;
}

Tween& Tween::Play() {
  TWEEN_OR(*this);
  if (t->seq == kNone) t->tm.playing = true;
  return *this;
}

bool Tween::IsActive() const {
  TWEEN_OR(false);
  return true;
}

bool Tween::IsPlaying() const {
  TWEEN_OR(false);
  // Inside a sequence the answer is the sequence's, so it is true even before or after this
  // tween's own turn. The bare index is enough, because a sequence that dies kills its tweens with
  // it.
  if (t->seq != kNone) {
    const SequenceSlot& s = sys->seqs_[t->seq];
    return s.tm.playing && !s.tm.completed;
  }
  return t->tm.playing && !t->tm.completed;
}

float Tween::Elapsed() const {
  TWEEN_OR(0.f);
  // pos counts the delay and runs on over all loops: with a delay of 0.5, pos 0.3 gives 0 and pos
  // 1.25 gives 0.75.
  return float(std::max(0.0, t->tm.pos - t->tm.delay));
}

float Tween::Duration() const {
  TWEEN_OR(0.f);
  return t->tm.duration;
}

// ------------------------------------------------------------------ Sequence

Sequence& Sequence::Append(Tween tw) {
  SEQ_OR(*this);
  sys->AddTween(index_, tw, Tweens::Place::Append, 0);
  return *this;
}

Sequence& Sequence::Join(Tween tw) {
  SEQ_OR(*this);
  sys->AddTween(index_, tw, Tweens::Place::Join, 0);
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tw) {
  SEQ_OR(*this);
  // Steps already there do not shift, and a Join after this starts at the same time.
  sys->AddTween(index_, tw, Tweens::Place::Insert, CleanSeconds(atTime));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  SEQ_OR(*this);
  // A Join after the gap starts with it, not after it: at length 2, a gap of 1 puts the next Join
  // at 2 and the next Append at 3.
  s->lastStart = s->length;
  s->length += CleanSeconds(seconds);
  s->tm.duration = float(s->length);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  SEQ_OR(*this);
  const double d = CleanSeconds(seconds);
  // All steps move by the same amount, so they stay sorted by time. Pending ones, added while a
  // step was running, must move too, or they would join too early.
  for (auto& c : s->children) c.at += d;
  for (auto& c : s->pending) c.at += d;
  s->length += d;
  s->lastStart += d;
  s->tm.duration = float(s->length);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
  SEQ_OR(*this);
  sys->AddCallback(index_, std::move(fn), true, 0);
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, TweenCallback fn) {
  SEQ_OR(*this);
  // Unlike an inserted tween, this leaves the start used by the next Join alone.
  sys->AddCallback(index_, std::move(fn), false, CleanSeconds(atTime));
  return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
  SEQ_OR(*this);
  s->tm.loops = CleanLoops(loops);
  s->tm.loopType = type;
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  SEQ_OR(*this);
  // Waited once, before the first loop, not before each one.
  s->tm.delay = CleanSeconds(seconds);
  return *this;
}

Sequence& Sequence::SetUpdate(bool unscaled) {
  SEQ_OR(*this);
  s->tm.unscaled = unscaled;
  return *this;
}

Sequence& Sequence::SetTarget(Object* target) {
  SEQ_OR(*this);
  s->target = target;
  s->targetLife = target ? target->lifeToken() : nullptr;
  return *this;
}

Sequence& Sequence::SetLink(GameObject* obj) {
  SEQ_OR(*this);
  s->link = obj;
  s->linkLife = obj ? obj->lifeToken() : nullptr;
  return *this;
}

Sequence& Sequence::OnComplete(TweenCallback fn) {
  SEQ_OR(*this);
  s->onComplete = std::move(fn);
  return *this;
}

Sequence& Sequence::OnUpdate(TweenCallback fn) {
  SEQ_OR(*this);
  s->onUpdate = std::move(fn);
  return *this;
}

Sequence& Sequence::OnKill(TweenCallback fn) {
  SEQ_OR(*this);
  s->onKill = std::move(fn);
  return *this;
}

void Sequence::Kill(bool complete) {
  SEQ_OR();
  if (complete)
    sys->CompleteSequence(index_);
  else
    sys->KillSequence(index_, true);
}

void Sequence::Complete() {
  SEQ_OR();
  sys->CompleteSequence(index_);
}

void Sequence::Rewind() {
  SEQ_OR();
  // Refused with a warning while one of the sequence's own steps is running.
  sys->RewindSequence(*s);
}

Sequence& Sequence::Pause() {
  SEQ_OR(*this);
  s->tm.playing = false;
  return *this;
}

Sequence& Sequence::Play() {
  SEQ_OR(*this);
  s->tm.playing = true;
  return *this;
}

bool Sequence::IsActive() const {
  SEQ_OR(false);
  return true;
}

bool Sequence::IsPlaying() const {
  SEQ_OR(false);
  // Already false inside the sequence's own OnComplete, as completed is set before that callback
  // runs.
  return s->tm.playing && !s->tm.completed;
}

float Sequence::Elapsed() const {
  SEQ_OR(0.f);
  return float(std::max(0.0, s->tm.pos - s->tm.delay));
}

float Sequence::Duration() const {
  SEQ_OR(0.f);
  return float(s->length);
}

}  // namespace eng
