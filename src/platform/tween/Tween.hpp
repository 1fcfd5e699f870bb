#pragma once
// Handles to tweens and sequences. A handle is a small value (pool index plus
// generation); every call on a handle whose tween has died does nothing, and
// the queries answer "not active". The tweens themselves live in the Tweens
// system of the world that made them.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "platform/tween/Ease.hpp"

namespace eng {

class Object;
class GameObject;
class Tweens;
namespace tween_detail {
struct Playable;
}

enum class LoopType : uint8_t {
  Restart,  // every loop starts again from the start value
  Yoyo,     // loops run forward and back in turn
};

using TweenCallback = std::function<void()>;

// What a tween and a sequence have in common; Self is Tween or Sequence, so
// that the options chain.
template <class Self>
class TweenHandle {
 public:
  // Options. Delay counts once, before the first loop; loops -1 runs for ever.
  Self& SetDelay(float seconds);
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Game time (the default) or unscaled time, which runs while the time scale is 0.
  Self& SetUpdate(bool unscaled);
  // It dies quietly when this object is destroyed (for one without a target
  // whose callbacks touch the object).
  Self& SetLink(GameObject* obj);
  Self& OnComplete(TweenCallback fn);  // once, when the last loop ends
  Self& OnUpdate(TweenCallback fn);    // after every change of the value
  Self& OnKill(TweenCallback fn);      // when it is killed or ends

  // Control. Kill leaves the value where it is and does not call OnComplete;
  // Complete jumps to the end value, calls OnComplete and kills; Rewind puts
  // the start value back and pauses.
  void Kill(bool complete = false);
  void Complete();
  void Rewind();
  Self& Pause();
  Self& Play();

  bool IsActive() const;
  bool IsPlaying() const;
  float Elapsed() const;   // seconds played, without the delay, over all loops
  float Duration() const;  // one loop, without the delay
  bool valid() const { return IsActive(); }

 protected:
  TweenHandle() = default;
  TweenHandle(Tweens* s, uint64_t serial, uint32_t index, uint32_t gen)
      : sys_(s), serial_(serial), index_(index), gen_(gen) {}
  // The live system and slot this handle names; null once it has died.
  tween_detail::Playable* Find(Tweens*& sys) const;
  Self& self() { return static_cast<Self&>(*this); }

  Tweens* sys_ = nullptr;
  uint64_t serial_ = 0;
  uint32_t index_ = 0;
  uint32_t gen_ = 0;

 private:
  friend class Tweens;
};

class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;

  Tween& SetEase(Ease e);
  // Plays from the given value (or from the end value given at creation) to
  // the value the target has now; the target takes the start value at once.
  Tween& From();
  Tween& From(float v);
  Tween& From(const glm::vec2& v);
  Tween& From(const glm::vec3& v);
  Tween& From(const glm::vec4& v);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // What Tweens::Kill / Complete / Rewind by target find this tween under.
  Tween& SetTarget(Object* target);

  bool operator==(const Tween& o) const { return sys_ == o.sys_ && index_ == o.index_ && gen_ == o.gen_; }

 private:
  friend class Tweens;
  Tween(Tweens* s, uint64_t serial, uint32_t index, uint32_t gen) : TweenHandle(s, serial, index, gen) {}
};

// A timeline of tweens, intervals and callbacks, played as one. A tween put
// into a sequence is driven by it (its own delay and finite loops count
// inside its slot); its own playback controls then do nothing.
class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() = default;

  Sequence& Append(Tween t);                 // after everything so far
  Sequence& Join(Tween t);                   // at the start of the last one added
  Sequence& Insert(float atTime, Tween t);   // at a given time
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);  // shifts everything later
  Sequence& AppendCallback(TweenCallback fn);
  Sequence& InsertCallback(float atTime, TweenCallback fn);
  // What Tweens::Kill / Complete / Rewind by target find this sequence under;
  // it dies quietly with the target.
  Sequence& SetTarget(Object* target);

 private:
  friend class Tweens;
  Sequence(Tweens* s, uint64_t serial, uint32_t index, uint32_t gen) : TweenHandle(s, serial, index, gen) {}
};

// Both are made in Tween.cpp.
extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

}  // namespace eng
