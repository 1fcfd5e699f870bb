#pragma once
// The tween system: a pool of tweens and sequences advanced once per frame,
// after the timed routines. Get it with world.system<eng::Tweens>().
//
// Per frame every playing tween advances by the frame's game time (or by the
// unscaled frame time when set to unscaled). A tween of duration d reaches its
// end value exactly when d seconds have played; it then calls OnComplete once
// and dies, unless it loops. Deactivating an object kills the tweens on its
// transform without completing them; destroying an object drops its tweens
// without any callback.
//
// Storage is pooled: once the capacity is reserved, running, starting and
// ending tweens allocate nothing from one frame to the next (a tween whose
// callbacks capture a lot may allocate when it is made).
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "platform/scene/World.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tween.hpp"

namespace eng {

namespace tween_detail {

// How a tween reads and writes its value (up to four floats).
using ReadFn = glm::vec4 (*)(void* ptr, int axis);
using WriteFn = void (*)(void* ptr, int axis, const glm::vec4& v);

enum class Kind : uint8_t {
  Value,  // start to end along the easing curve
  Punch,  // out by a vector and back, swinging to rest
  Shake,  // random swings within a strength, back to rest
  Jump,   // eased move with hops on y
};

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

struct Timing {
  float duration = 0;  // one loop
  float delay = 0;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  double pos = 0;  // seconds since the start, delay included
  bool playing = true;
  bool unscaled = false;
  bool completed = false;
  bool infinite() const { return loops < 0; }
  double total() const {
    return infinite() ? std::numeric_limits<double>::infinity() : double(delay) + double(duration) * loops;
  }
};

enum class State : uint8_t { Free, Live, Dead };

struct TweenSlot {
  uint32_t gen = 1;
  State state = State::Free;
  uint32_t seq = kNone;  // the sequence that drives it
  Timing tm;
  Ease ease = kDefaultEase;
  Kind kind = Kind::Value;
  uint8_t dims = 1;
  bool relative = false;
  bool started = false;  // start and end values are known
  bool fixedStart = false;
  glm::vec4 start{0.f}, end{0.f}, endArg{0.f};

  Object* target = nullptr;
  GameObject* owner = nullptr;
  GameObject* link = nullptr;
  LifePtr life, linkLife;

  void* ptr = nullptr;
  int axis = 0;
  ReadFn read = nullptr;
  WriteFn write = nullptr;
  std::function<glm::vec4()> customGet;
  std::function<void(const glm::vec4&)> customSet;

  // Punch, shake, jump.
  glm::vec3 amount{0.f};
  float vibrato = 10, elasticity = 1, randomness = 90, jumpPower = 0;
  int jumps = 1;
  bool fadeOut = true;
  std::vector<glm::vec3> points;

  TweenCallback onComplete, onUpdate, onKill;
};

struct SeqChild {
  double at = 0;
  double length = 0;
  uint32_t tween = kNone;  // kNone: a callback
  uint32_t gen = 0;
  double lastPos = -1;  // where the tween was last put (-1: not yet this loop)
  TweenCallback fn;
};

struct SequenceSlot {
  uint32_t gen = 1;
  State state = State::Free;
  Timing tm;
  std::vector<SeqChild> children;  // by start time; same times in order added
  std::vector<SeqChild> pending;   // added while the sequence was playing its steps
  double length = 0;               // one loop
  double lastStart = 0;            // where Join puts the next tween
  int loop = 0;
  double local = -1;  // progress in the current loop (-1: nothing played yet)
  bool rendering = false;
  Object* target = nullptr;
  GameObject* link = nullptr;
  LifePtr targetLife, linkLife;
  TweenCallback onComplete, onUpdate, onKill;
};

}  // namespace tween_detail

// What a tween shortcut hands to Tweens::Create.
struct TweenSpec {
  tween_detail::Kind kind = tween_detail::Kind::Value;
  Object* target = nullptr;      // found by Kill / Complete / Rewind by target
  GameObject* owner = nullptr;   // the object whose destruction drops the tween
  LifePtr life;  // of the target (or owner): the tween stops touching it once dead
  void* ptr = nullptr;
  int axis = 0;
  uint8_t dims = 1;
  tween_detail::ReadFn read = nullptr;
  tween_detail::WriteFn write = nullptr;
  std::function<glm::vec4()> customGet;
  std::function<void(const glm::vec4&)> customSet;
  glm::vec4 end{0.f};
  float duration = 0;
  bool fixedStart = false;  // start is given, not read
  glm::vec4 start{0.f};
  glm::vec3 amount{0.f};
  float vibrato = 10, elasticity = 1, randomness = 90, jumpPower = 0;
  int jumps = 1;
  bool fadeOut = true;
  const char* what = "tween";  // for messages
};

class Tweens : public System {
 public:
  Tweens();
  ~Tweens() override;

  // Room for this many tweens and sequences alive at once. More still work;
  // the pool then grows and says so once.
  void SetCapacity(int tweens, int sequences);
  size_t tweenPoolSize() const { return slots_.size(); }
  size_t sequencePoolSize() const { return seqs_.size(); }
  int liveTweens() const;
  int liveSequences() const;

  Tween Create(TweenSpec&& spec);
  Sequence NewSequence();

  // By target: the object given to the shortcut (a transform, an image...),
  // or a GameObject for every tween on it or its components. Answer how many.
  int Kill(const Object* target, bool complete = false);
  int Complete(const Object* target);
  int Rewind(const Object* target);
  int KillAll(bool complete = false);
  int PlayingCount(const Object* target) const;

  // One frame's advance (AfterRoutines calls it with the world's clock).
  void Advance(float scaledDelta, float unscaledDelta);

  void AfterRoutines() override;
  void OnObjectDeactivated(GameObject& obj) override;
  void OnObjectDestroyed(GameObject& obj) override;

  // The live system a handle refers to, or null.
  static Tweens* Resolve(Tweens* s, uint64_t serial);
  uint64_t serial() const { return serial_; }

 private:
  friend class Tween;
  friend class Sequence;
  using TweenSlot = tween_detail::TweenSlot;
  using SequenceSlot = tween_detail::SequenceSlot;
  using SeqChild = tween_detail::SeqChild;

  TweenSlot* LiveTween(uint32_t index, uint32_t gen);
  SequenceSlot* LiveSequence(uint32_t index, uint32_t gen);
  uint32_t AllocTween();
  uint32_t AllocSequence();

  glm::vec4 Read(TweenSlot& t);
  bool Write(TweenSlot& t, const glm::vec4& v);  // false: the target is gone
  void Startup(TweenSlot& t);
  void MakePoints(TweenSlot& t);
  bool Apply(TweenSlot& t, float phase);
  float PhaseAt(const TweenSlot& t, double pos) const;
  bool Goto(uint32_t index, double pos);  // false: the tween died
  void AdvanceTween(uint32_t index, double dt);
  void FinishTween(uint32_t index);
  void CompleteTween(uint32_t index);
  void RewindTween(uint32_t index);
  void KillTween(uint32_t index, bool callbacks);
  // value: parts given (1 stands for every part; missing parts keep the
  // current value, or 0 when relative).
  void ApplyFrom(uint32_t index, const glm::vec4* value, int parts);

  bool GotoSequence(uint32_t index, double pos);
  bool RenderSequence(uint32_t index, double toLocal);
  bool DriveChild(uint32_t seqIndex, size_t childIndex, double childPos, bool forward);
  void AdvanceSequence(uint32_t index, double dt);
  void FinishSequence(uint32_t index);
  void CompleteSequence(uint32_t index);
  void RewindChildren(SequenceSlot& s);
  void RewindSequence(SequenceSlot& s);
  void KillSequence(uint32_t index, bool callbacks);
  enum class Place { Append, Join, Insert };
  void AddTween(uint32_t seqIndex, const Tween& t, Place place, double at);
  void AddCallback(uint32_t seqIndex, TweenCallback fn, bool append, double at);
  void PlaceChild(SequenceSlot& s, SeqChild&& c);
  double SequenceTotal(const SequenceSlot& s) const;

  bool Matches(const TweenSlot& t, const Object* target) const;
  bool Matches(const SequenceSlot& s, const Object* target) const;
  template <class OnTween, class OnSequence>
  int ForTarget(const Object* target, bool withMembers, OnTween onTween, OnSequence onSequence);
  void Compact();

  std::deque<TweenSlot> slots_;  // deque: slots keep their address as the pool grows
  std::deque<SequenceSlot> seqs_;
  std::vector<uint32_t> freeTweens_, freeSeqs_;
  std::vector<uint32_t> deadTweens_, deadSeqs_;  // killed, freed at the end of the frame's advance
  std::vector<uint32_t> active_;                 // update order: slot << 1 | is-sequence
  size_t tweenCapacity_ = 0, seqCapacity_ = 0;
  bool advancing_ = false;
  uint64_t serial_ = 0;
};

}  // namespace eng
