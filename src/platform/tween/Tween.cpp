// The handle calls: each finds its live tween or sequence, or does nothing.
#include "platform/tween/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/tween/Tweens.hpp"

namespace eng {

using namespace tween_detail;

namespace {
// Zero becomes a single run, and every negative count is stored as -1: 3 stays 3, 0 gives 1, -5
// gives -1.
int CleanLoops(int loops) {
  if (loops == 0) return 1;
  return loops < -1 ? -1 : loops;
}
// NaN fails the comparison and infinity fails isfinite, so both give 0, as negative times do.
// Without this, one such value added to a sequence's duration would stay in every later sum.
float CleanSeconds(float s) { return (s > 0.f && std::isfinite(s)) ? s : 0.f; }

// Picks the kind of slot that Find looks up, so one body serves both handle types.
template <class Self>
constexpr bool kSequence = std::is_same_v<Self, Sequence>;
}  // namespace

// ------------------------------------------------------------------ both

template <class Self>
Playable* TweenHandle<Self>::Find(Tweens*& sys) const {
  // The caller's sys is null when the system can't be resolved. When Find returns a slot, sys is
  // set too, so callers test only the slot.
  sys = Tweens::Resolve(sys_, serial_);
  return sys ? sys->Live(kSequence<Self>, index_, gen_) : nullptr;
}

// A tween inside a sequence keeps the place, the loops and the playing state
// the sequence gives it.
template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
  Tweens* sys;
  Playable* p = Find(sys);
  if (p && !p->driven()) p->tm.delay = CleanSeconds(seconds);
  return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
  Tweens* sys;
  Playable* p = Find(sys);
  if (p && !p->driven()) {
    p->tm.loops = CleanLoops(loops);
    p->tm.loopType = type;
  }
  return self();
}

// Unlike the delay and the loops, this is stored on a tween inside a sequence as well.
template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaled) {
  Tweens* sys;
  if (Playable* p = Find(sys)) p->tm.unscaled = unscaled;
  return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLink(GameObject* obj) {
  Tweens* sys;
  if (Playable* p = Find(sys)) {
    // The slot leaves the lists while its old link is still in place and is listed again under the
    // new one; keep the change between the two calls. A null obj clears both the link and its life
    // token.
    sys->Unlist(*p);
    p->link = obj;
    p->linkLife = obj ? obj->lifeToken() : nullptr;
    sys->List(*p);
  }
  return self();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(TweenCallback fn) {
  Tweens* sys;
  // There is one callback per event, so a second call replaces the first. On a dead handle fn is
  // dropped without being run.
  if (Playable* p = Find(sys)) p->onComplete = std::move(fn);
  return self();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(TweenCallback fn) {
  Tweens* sys;
  if (Playable* p = Find(sys)) p->onUpdate = std::move(fn);
  return self();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(TweenCallback fn) {
  Tweens* sys;
  if (Playable* p = Find(sys)) p->onKill = std::move(fn);
  return self();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
  Tweens* sys;
  Playable* p = Find(sys);
  if (!p || p->driven()) return;  // the sequence owns it
  if (complete)
    sys->CompleteSlot(*p);
  else
    sys->KillSlot(*p, true);
}

template <class Self>
void TweenHandle<Self>::Complete() {
  Tweens* sys;
  // No check for driven here, unlike Kill: a tween inside a sequence can be completed through its
  // own handle.
  if (Playable* p = Find(sys)) sys->CompleteSlot(*p);
}

template <class Self>
void TweenHandle<Self>::Rewind() {
  Tweens* sys;
  if (Playable* p = Find(sys)) sys->RewindSlot(*p);
}

template <class Self>
Self& TweenHandle<Self>::Pause() {
  Tweens* sys;
  Playable* p = Find(sys);
  // Only the flag changes; the slot stays live and keeps its position, so Play can carry on from
  // there.
  if (p && !p->driven()) p->tm.playing = false;
  return self();
}

template <class Self>
Self& TweenHandle<Self>::Play() {
  Tweens* sys;
  Playable* p = Find(sys);
  if (p && !p->driven()) p->tm.playing = true;
  return self();
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
  Tweens* sys;
  // A paused tween still counts as active, since only the slot's existence is asked for.
  return Find(sys) != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
  Tweens* sys;
  const Playable* p = Find(sys);
  if (!p) return false;
  // A driven tween answers with its sequence's state, because Pause and Play leave its own flag
  // alone.
  return (p->driven() ? sys->seqs_[p->seq].tm : p->tm).running();
}

template <class Self>
float TweenHandle<Self>::Elapsed() const {
  Tweens* sys;
  const Playable* p = Find(sys);
  // The position includes the delay: with a delay of 0.5, position 0.3 gives 0 and position 1.25
  // gives 0.75.
  return p ? float(std::max(0.0, p->tm.pos - p->tm.delay)) : 0.f;
}

template <class Self>
float TweenHandle<Self>::Duration() const {
  Tweens* sys;
  const Playable* p = Find(sys);
  return p ? float(p->tm.duration) : 0.f;
}

// The member templates are defined in this source file, so both handle types must be instantiated
// here for other files to link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

// ------------------------------------------------------------------ Tween

namespace {
// These casts are unchecked and rely on Find having looked up the matching kind. A null slot stays
// null, so callers can test the result directly.
TweenSlot* AsTween(Playable* p) { return static_cast<TweenSlot*>(p); }
SequenceSlot* AsSequence(Playable* p) { return static_cast<SequenceSlot*>(p); }
}  // namespace

Tween& Tween::SetEase(Ease e) {
  Tweens* sys;
  if (TweenSlot* t = AsTween(Find(sys))) t->ease = e;
  return *this;
}

Tween& Tween::From() {
  Tweens* sys;
  // A null value with a count of 0 means that the caller gave no start value.
  if (TweenSlot* t = AsTween(Find(sys))) sys->ApplyFrom(*t, nullptr, 0);
  return *this;
}

Tween& Tween::From(float v) {
  Tweens* sys;
  // This fills all four components with v, while the vector overloads pad with zeros; the count
  // passed along says how many were given.
  const glm::vec4 f(v);
  if (TweenSlot* t = AsTween(Find(sys))) sys->ApplyFrom(*t, &f, 1);
  return *this;
}

Tween& Tween::From(const glm::vec2& v) {
  Tweens* sys;
  const glm::vec4 f(v, 0.f, 0.f);
  if (TweenSlot* t = AsTween(Find(sys))) sys->ApplyFrom(*t, &f, 2);
  return *this;
}

Tween& Tween::From(const glm::vec3& v) {
  Tweens* sys;
  const glm::vec4 f(v, 0.f);
  if (TweenSlot* t = AsTween(Find(sys))) sys->ApplyFrom(*t, &f, 3);
  return *this;
}

Tween& Tween::From(const glm::vec4& v) {
  Tweens* sys;
  if (TweenSlot* t = AsTween(Find(sys))) sys->ApplyFrom(*t, &v, 4);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  Tweens* sys;
  if (TweenSlot* t = AsTween(Find(sys))) t->relative = relative;
  return *this;
}

// The shortcut has already given the tween the life of what it moves.
Tween& Tween::SetTarget(Object* target) {
  Tweens* sys;
  if (TweenSlot* t = AsTween(Find(sys))) {
    sys->Unlist(*t);
    t->target = target;
    // An existing life is kept even when the target changes or becomes null.
    if (!t->life && target) t->life = target->lifeToken();
    sys->List(*t);
  }
  return *this;
}

// ------------------------------------------------------------------ Sequence

Sequence& Sequence::Append(Tween tw) {
  Tweens* sys;
  if (SequenceSlot* s = AsSequence(Find(sys))) sys->AddTween(*s, tw, Tweens::Place::Append, 0);
  return *this;
}

Sequence& Sequence::Join(Tween tw) {
  Tweens* sys;
  if (SequenceSlot* s = AsSequence(Find(sys))) sys->AddTween(*s, tw, Tweens::Place::Join, 0);
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tw) {
  Tweens* sys;
  // A negative time is placed at 0.
  if (SequenceSlot* s = AsSequence(Find(sys))) sys->AddTween(*s, tw, Tweens::Place::Insert, CleanSeconds(atTime));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  Tweens* sys;
  if (SequenceSlot* s = AsSequence(Find(sys))) {
    // Must be read before the duration grows: on a 2 s sequence, an interval of 0.5 sets lastStart
    // to 2 and the duration to 2.5.
    s->lastStart = s->tm.duration;
    s->tm.duration += CleanSeconds(seconds);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  Tweens* sys;
  if (SequenceSlot* s = AsSequence(Find(sys))) {
    const double d = CleanSeconds(seconds);
    // Everything already placed moves together, pending entries included, so the spacing is kept.
    // With children at 0 and 1, lastStart 1 and duration 2, prepending 0.5 gives 0.5 and 1.5, 1.5
    // and 2.5.
    for (auto& c : s->children) c.at += d;
    for (auto& c : s->pending) c.at += d;
    s->tm.duration += d;
    s->lastStart += d;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
  Tweens* sys;
  if (SequenceSlot* s = AsSequence(Find(sys))) sys->AddCallback(*s, std::move(fn), true, 0);
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, TweenCallback fn) {
  Tweens* sys;
  // False makes the given time count; AppendCallback passes true and a time of 0 instead.
  if (SequenceSlot* s = AsSequence(Find(sys))) sys->AddCallback(*s, std::move(fn), false, CleanSeconds(atTime));
  return *this;
}

Sequence& Sequence::SetTarget(Object* target) {
  Tweens* sys;
  if (SequenceSlot* s = AsSequence(Find(sys))) {
    sys->Unlist(*s);
    s->target = target;
    // Unlike a tween's, a sequence's life always follows the new target, and a null target clears
    // it.
    s->life = target ? target->lifeToken() : nullptr;
    sys->List(*s);
  }
  return *this;
}

}  // namespace eng
