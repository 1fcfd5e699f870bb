// Sequences: a timeline of tweens and callbacks played as one.
#include <algorithm>
#include <cmath>

#include "platform/scene/Debug.hpp"
#include "platform/tween/Tweens.hpp"

namespace eng {

using namespace tween_detail;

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

void Tweens::AddTween(SequenceSlot& s, const Tween& tw, Place place, double at) {
  if (Resolve(tw.sys_, tw.serial_) != this) {
    Debug::LogWarning("Sequence: the tween given has ended or belongs to another world; nothing added");
    return;
  }
  TweenSlot* t = tweens_.Live(tw.index_, tw.gen_);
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
  t->seq = s.index;
  t->tm.pos = 0;
  t->tm.completed = false;
  t->tm.playing = true;
  SeqChild c;
  c.tween = tw.index_;
  c.gen = tw.gen_;
  c.length = t->tm.total();
  switch (place) {
    case Place::Append:
      c.at = s.tm.duration;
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
  s.tm.duration = std::max(s.tm.duration, c.at + c.length);
  PlaceChild(s, std::move(c));
}

void Tweens::AddCallback(SequenceSlot& s, TweenCallback fn, bool append, double at) {
  SeqChild c;
  c.fn = std::move(fn);
  c.at = append ? s.tm.duration : std::max(0.0, at);
  if (append) s.lastStart = c.at;
  s.tm.duration = std::max(s.tm.duration, c.at);
  PlaceChild(s, std::move(c));
}

// ------------------------------------------------------------------ playing

// Puts one tween of the sequence at a time inside its slot.
void Tweens::DriveChild(SequenceSlot& s, size_t childIndex, double childPos, bool forward) {
  SeqChild& c = s.children[childIndex];
  c.lastPos = childPos;
  const uint32_t tg = c.gen;
  TweenSlot* t = tweens_.Live(c.tween, tg);
  if (!t) return;  // killed on its own (its target went away): the rest plays on
  if (!GotoSlot(*t, childPos)) return;
  if (!forward) {
    t->tm.completed = false;
    return;
  }
  if (childPos >= t->tm.total() && !t->tm.completed) {
    t->tm.completed = true;
    if (t->onComplete) {
      TweenCallback fn = std::move(t->onComplete);
      fn();
      if (t->state == State::Live && t->gen == tg && !t->onComplete) t->onComplete = std::move(fn);
    }
  }
}

// Plays the current loop from where it stands to toLocal (0 to one loop).
// Forward loops fire the callbacks passed; a Yoyo sequence's backward loops
// only move its tweens back.
bool Tweens::RenderSequence(SequenceSlot& s, double toLocal) {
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
        if (c.lastPos < cp) DriveChild(s, i, cp, true);
        if (!alive()) return false;
      }
    }
  } else {
    const double seqTo = s.tm.duration - toLocal;
    for (size_t i = s.children.size(); i-- > 0;) {
      SeqChild& c = s.children[i];
      if (c.tween == kNone) continue;
      double cp = std::clamp(seqTo - c.at, 0.0, c.length);
      if (c.lastPos > cp) DriveChild(s, i, cp, false);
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

// Plays the loops up to pos (delay included): those it passes through to
// their end, the one it lands in to where it lands.
bool Tweens::ShowSequence(SequenceSlot& s, double pos) {
  if (pos < s.tm.delay) return true;
  const double t = pos - s.tm.delay;
  const double D = s.tm.duration;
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
    if (!RenderSequence(s, D)) return false;
    ++s.loop;
    if (s.tm.loopType == LoopType::Restart) RewindChildren(s);
    s.local = -1;
  }
  return RenderSequence(s, targetLocal);
}

// Plays every step not yet played (callbacks included, so no game logic on
// the timeline is lost) to the end of the loop it is in.
bool Tweens::ShowSequenceEnd(SequenceSlot& s) {
  return GotoSlot(s, std::max(s.tm.pos, double(s.tm.delay))) && RenderSequence(s, s.tm.duration);
}

// Every tween back to its start, the last ones first so that the earliest
// start wins on a shared value.
void Tweens::RewindChildren(SequenceSlot& s) {
  for (size_t i = s.children.size(); i-- > 0;) {
    SeqChild& c = s.children[i];
    c.lastPos = -1;
    if (c.tween == kNone) continue;
    TweenSlot* t = tweens_.Live(c.tween, c.gen);
    if (!t) continue;
    if (t->started && !Apply(*t, 0.f)) {
      KillSlot(*t, false);
      continue;
    }
    t->tm.pos = 0;
    t->tm.completed = false;
  }
}

bool Tweens::RewindSequence(SequenceSlot& s) {
  if (s.rendering) {
    Debug::LogWarning("Sequence.Rewind: called from one of its own steps; ignored");
    return false;
  }
  RewindChildren(s);
  s.loop = 0;
  s.local = -1;
  return true;
}

// Its tweens die with it, quietly; the steps themselves stay until the slot is freed.
void Tweens::KillChildren(SequenceSlot& s) {
  for (auto* list : {&s.children, &s.pending})
    for (auto& c : *list)
      if (c.tween != kNone)
        if (TweenSlot* t = tweens_.Live(c.tween, c.gen)) KillSlot(*t, false);
}

}  // namespace eng
