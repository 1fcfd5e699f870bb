// Sequences: a timeline of tweens and callbacks played as one.
#include <algorithm>
#include <cmath>

#include "platform/scene/Debug.hpp"
#include "platform/tween/Tweens.hpp"

namespace eng {

using namespace tween_detail;

namespace {
constexpr double kEndSlack = 1e-6;
bool Dead(const LifePtr& life) { return life && !life->alive; }
}  // namespace

double Tweens::SequenceTotal(const SequenceSlot& s) const {
  return s.tm.infinite() ? std::numeric_limits<double>::infinity() : double(s.tm.delay) + s.length * s.tm.loops;
}

// ------------------------------------------------------------------ building

void Tweens::PlaceChild(SequenceSlot& s, SeqChild&& c) {
  if (s.rendering) {
    // Added by one of its own steps: joins once this pass is over.
    s.pending.push_back(std::move(c));
    return;
  }
  auto it = std::upper_bound(s.children.begin(), s.children.end(), c.at,
                             [](double at, const SeqChild& x) { return at < x.at; });
  s.children.insert(it, std::move(c));
}

void Tweens::AddTween(uint32_t seqIndex, const Tween& tw, Place place, double at) {
  SequenceSlot& s = seqs_[seqIndex];
  if (Resolve(tw.sys_, tw.serial_) != this) {
    Debug::LogWarning("Sequence: the tween given has ended or belongs to another world; nothing added");
    return;
  }
  TweenSlot* t = LiveTween(tw.index_, tw.gen_);
  if (!t) {
    Debug::LogWarning("Sequence: the tween given has already ended; nothing added");
    return;
  }
  if (t->seq != kNone) {
    Debug::LogWarning("Sequence: the tween given is already in a sequence; nothing added");
    return;
  }
  if (t->tm.infinite()) {
    Debug::LogWarning("Sequence: a tween that loops for ever plays its loop once inside a sequence");
    t->tm.loops = 1;
  }
  t->seq = seqIndex;
  t->tm.pos = 0;
  t->tm.completed = false;
  t->tm.playing = true;
  SeqChild c;
  c.tween = tw.index_;
  c.gen = tw.gen_;
  c.length = t->tm.total();
  switch (place) {
    case Place::Append:
      c.at = s.length;
      s.lastStart = c.at;
      break;
    case Place::Join:
      c.at = s.lastStart;
      break;
    case Place::Insert:
      c.at = std::max(0.0, at);
      s.lastStart = c.at;
      break;
  }
  s.length = std::max(s.length, c.at + c.length);
  s.tm.duration = float(s.length);
  PlaceChild(s, std::move(c));
}

void Tweens::AddCallback(uint32_t seqIndex, TweenCallback fn, bool append, double at) {
  SequenceSlot& s = seqs_[seqIndex];
  SeqChild c;
  c.fn = std::move(fn);
  c.at = append ? s.length : std::max(0.0, at);
  if (append) s.lastStart = c.at;
  s.length = std::max(s.length, c.at);
  s.tm.duration = float(s.length);
  PlaceChild(s, std::move(c));
}

// ------------------------------------------------------------------ playing

// Puts one tween of the sequence at a time inside its slot.
bool Tweens::DriveChild(uint32_t seqIndex, size_t childIndex, double childPos, bool forward) {
  SeqChild& c = seqs_[seqIndex].children[childIndex];
  c.lastPos = childPos;
  const uint32_t ti = c.tween, tg = c.gen;
  TweenSlot* t = LiveTween(ti, tg);
  if (!t) return true;  // killed on its own (its target went away): the rest plays on
  if (!Goto(ti, childPos)) return true;
  if (!forward) {
    t->tm.completed = false;
    return true;
  }
  if (childPos >= t->tm.total() && !t->tm.completed) {
    t->tm.completed = true;
    if (t->onComplete) {
      TweenCallback fn = std::move(t->onComplete);
      fn();
      if (t->state == State::Live && t->gen == tg && !t->onComplete) t->onComplete = std::move(fn);
    }
  }
  return true;
}

// Plays the current loop from where it stands to toLocal (0..length).
// Forward loops fire the callbacks passed; a Yoyo sequence's backward loops
// only move its tweens back.
bool Tweens::RenderSequence(uint32_t index, double toLocal) {
  SequenceSlot& s = seqs_[index];
  const uint32_t gen = s.gen;
  auto alive = [&] { return s.state == State::Live && s.gen == gen; };
  const double from = s.local;
  s.local = toLocal;
  const bool forward = !(s.tm.loopType == LoopType::Yoyo && (s.loop % 2) == 1);
  s.rendering = true;
  if (forward) {
    for (size_t i = 0; i < s.children.size(); ++i) {
      SeqChild& c = s.children[i];
      if (c.at > toLocal) break;
      if (c.tween == kNone) {
        if (c.at > from && c.fn) {
          TweenCallback fn = std::move(c.fn);
          fn();
          if (!alive()) return false;
          s.children[i].fn = std::move(fn);
        }
      } else {
        double cp = std::min(toLocal - c.at, c.length);
        if (c.lastPos < cp) DriveChild(index, i, cp, true);
        if (!alive()) return false;
      }
    }
  } else {
    const double seqTo = s.length - toLocal;
    for (size_t i = s.children.size(); i-- > 0;) {
      SeqChild& c = s.children[i];
      if (c.tween == kNone) continue;
      double cp = std::clamp(seqTo - c.at, 0.0, c.length);
      if (c.lastPos > cp) DriveChild(index, i, cp, false);
      if (!alive()) return false;
    }
  }
  s.rendering = false;
  if (!s.pending.empty()) {
    for (auto& c : s.pending) PlaceChild(s, std::move(c));
    s.pending.clear();
  }
  return true;
}

bool Tweens::GotoSequence(uint32_t index, double pos) {
  SequenceSlot& s = seqs_[index];
  const uint32_t gen = s.gen;
  auto alive = [&] { return s.state == State::Live && s.gen == gen; };
  if (Dead(s.targetLife) || Dead(s.linkLife)) {
    KillSequence(index, false);
    return false;
  }
  s.tm.pos = pos;
  if (pos < s.tm.delay) return true;
  const double t = pos - s.tm.delay;
  const double D = s.length;
  int64_t targetLoop;
  double targetLocal;
  if (D <= 0) {
    targetLoop = s.tm.infinite() ? s.loop : s.tm.loops - 1;
    targetLocal = 0;
  } else {
    double k = std::floor(t / D);
    if (!s.tm.infinite() && k >= s.tm.loops) {
      targetLoop = s.tm.loops - 1;
      targetLocal = D;
    } else {
      targetLoop = int64_t(k);
      targetLocal = std::clamp(t - k * D, 0.0, D);
    }
  }
  while (s.loop < targetLoop) {
    if (!RenderSequence(index, D)) return false;
    ++s.loop;
    if (s.tm.loopType == LoopType::Restart) RewindChildren(s);
    s.local = -1;
  }
  if (!RenderSequence(index, targetLocal)) return false;
  if (s.onUpdate) {
    TweenCallback fn = std::move(s.onUpdate);
    fn();
    if (!alive()) return false;
    if (!s.onUpdate) s.onUpdate = std::move(fn);
  }
  return alive();
}

void Tweens::AdvanceSequence(uint32_t index, double dt) {
  SequenceSlot& s = seqs_[index];
  if (!s.tm.playing || s.tm.completed) return;
  const double total = SequenceTotal(s);
  double np = s.tm.pos + dt;
  const bool done = !s.tm.infinite() && np >= total - kEndSlack;
  if (done) np = total;
  if (np < s.tm.delay) {
    s.tm.pos = np;
    return;
  }
  if (!GotoSequence(index, np)) return;
  if (done) FinishSequence(index);
}

void Tweens::FinishSequence(uint32_t index) {
  SequenceSlot& s = seqs_[index];
  const uint32_t gen = s.gen;
  s.tm.completed = true;
  if (s.onComplete) {
    TweenCallback fn = std::move(s.onComplete);
    fn();
  }
  if (s.state == State::Live && s.gen == gen) KillSequence(index, true);
}

// Jumps to the end, playing every step not yet played (callbacks included,
// so no game logic on the timeline is lost), then completes.
void Tweens::CompleteSequence(uint32_t index) {
  SequenceSlot& s = seqs_[index];
  if (s.state != State::Live || s.tm.completed) return;
  if (s.rendering) {
    Debug::LogWarning("Sequence.Complete: called from one of its own steps; ignored");
    return;
  }
  if (!s.tm.infinite()) {
    if (!GotoSequence(index, SequenceTotal(s))) return;
  } else {
    // Endless: to the end of the loop it is in.
    if (!GotoSequence(index, std::max(s.tm.pos, double(s.tm.delay)))) return;
    if (!RenderSequence(index, s.length)) return;
  }
  FinishSequence(index);
}

// Every tween back to its start, the last ones first so that the earliest
// start wins on a shared value.
void Tweens::RewindChildren(SequenceSlot& s) {
  for (size_t i = s.children.size(); i-- > 0;) {
    SeqChild& c = s.children[i];
    c.lastPos = -1;
    if (c.tween == kNone) continue;
    TweenSlot* t = LiveTween(c.tween, c.gen);
    if (!t) continue;
    if (t->started && !Apply(*t, 0.f)) {
      KillTween(c.tween, false);
      continue;
    }
    t->tm.pos = 0;
    t->tm.completed = false;
  }
}

void Tweens::RewindSequence(SequenceSlot& s) {
  if (s.rendering) {
    Debug::LogWarning("Sequence.Rewind: called from one of its own steps; ignored");
    return;
  }
  RewindChildren(s);
  s.tm.pos = 0;
  s.tm.completed = false;
  s.tm.playing = false;
  s.loop = 0;
  s.local = -1;
}

void Tweens::KillSequence(uint32_t index, bool callbacks) {
  SequenceSlot& s = seqs_[index];
  if (s.state != State::Live) return;
  TweenCallback cb;
  if (callbacks) cb = std::move(s.onKill);
  s.state = State::Dead;
  ++s.gen;
  for (auto* list : {&s.children, &s.pending})
    for (auto& c : *list)
      if (c.tween != kNone && LiveTween(c.tween, c.gen)) KillTween(c.tween, false);
  // The vectors are emptied when the slot is freed: one of their callbacks
  // may be the caller.
  s.onComplete = nullptr;
  s.onUpdate = nullptr;
  s.onKill = nullptr;
  deadSeqs_.push_back(index);
  if (cb) cb();
}

}  // namespace eng
