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
// callbacks capture a lot may allocate when it is made). Tweens and sequences
// each have a pool of slots; one machine advances, finishes, completes,
// rewinds and kills both, and only what they show differs.
#include <functional>
#include <glm/glm.hpp>
#include <unordered_map>
#include <limits>
#include <memory>
#include <vector>

#include "platform/scene/World.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenPool.hpp"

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
constexpr size_t kPointReserve = 24;  // swing points of a punch or shake
constexpr size_t kChildReserve = 16;  // steps of a sequence
constexpr size_t kPendingReserve = 4;  // steps added by a sequence's own steps

struct Timing {
  // One loop, in seconds: a tween's as given, a sequence's where its last step
  // ends (kept in double, like the steps, so that its end falls on theirs).
  double duration = 0;
  float delay = 0;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  double pos = 0;  // seconds since the start, delay included
  bool playing = true;
  bool unscaled = false;
  bool completed = false;
  bool infinite() const { return loops < 0; }
  bool running() const { return playing && !completed; }
  double total() const {
    return infinite() ? std::numeric_limits<double>::infinity() : double(delay) + duration * loops;
  }
};

// What a tween and a sequence share: their life in the pool, their timing,
// what they are found under and die with, and their callbacks.
struct Playable {
  explicit Playable(bool sequence) : isSequence(sequence) {}
  uint32_t index = 0;  // in its pool, for good
  bool isSequence;     // which pool
  uint32_t gen = 1;
  State state = State::Free;
  uint32_t seq = kNone;  // the sequence that drives this tween (never set on a sequence)
  Timing tm;
  Object* target = nullptr;
  GameObject* owner = nullptr;  // a tween's: the object whose destruction drops it
  GameObject* link = nullptr;
  // Of the target (or owner), and of the link: once either is dead, the slot
  // touches nothing more and dies quietly.
  LifePtr life, linkLife;
  TweenCallback onComplete, onUpdate, onKill;
  // The objects the system finds this slot under (its target, owner and
  // link as they were when it was last listed), while it is live.
  const Object* listed[3] = {nullptr, nullptr, nullptr};

  bool driven() const { return seq != kNone; }
  // Callbacks are already gone: they are dropped when the slot dies.
  void Release() {
    seq = kNone;
    life.reset();
    linkLife.reset();
    target = nullptr;
    owner = nullptr;
    link = nullptr;
  }
};

struct TweenSlot : Playable {
  TweenSlot() : Playable(false) { points.reserve(kPointReserve); }
  Ease ease = kDefaultEase;
  Kind kind = Kind::Value;
  uint8_t dims = 1;
  bool relative = false;
  bool started = false;  // start and end values are known
  bool fixedStart = false;
  glm::vec4 start{0.f}, end{0.f}, endArg{0.f};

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

  void Release() {
    Playable::Release();
    customGet = nullptr;
    customSet = nullptr;
    ptr = nullptr;
    points.clear();
  }
};

struct SeqChild {
  double at = 0;
  double length = 0;
  uint32_t tween = kNone;  // kNone: a callback
  uint32_t gen = 0;
  double lastPos = -1;  // where the tween was last put (-1: not yet this loop)
  TweenCallback fn;
};

struct SequenceSlot : Playable {
  SequenceSlot() : Playable(true) {
    children.reserve(kChildReserve);
    pending.reserve(kPendingReserve);
  }
  std::vector<SeqChild> children;  // by start time; same times in order added
  std::vector<SeqChild> pending;   // added while the sequence was playing its steps
  double lastStart = 0;            // where Join puts the next tween
  int loop = 0;
  double local = -1;  // progress in the current loop (-1: nothing played yet)
  bool rendering = false;

  // The steps go only now: one of their callbacks may have been the caller.
  void Release() {
    Playable::Release();
    children.clear();
    pending.clear();
  }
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
  size_t tweenPoolSize() const { return tweens_.size(); }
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
  template <class>
  friend class TweenHandle;
  friend class Tween;
  friend class Sequence;
  using Playable = tween_detail::Playable;
  using TweenSlot = tween_detail::TweenSlot;
  using SequenceSlot = tween_detail::SequenceSlot;
  using SeqChild = tween_detail::SeqChild;

  Playable* Live(bool sequence, uint32_t index, uint32_t gen) {  // null once that slot has died
    return sequence ? static_cast<Playable*>(seqs_.Live(index, gen)) : tweens_.Live(index, gen);
  }
  void RoomInUpdateOrder();  // for every slot, so that starting one allocates nothing

  // One machine for tweens and sequences. Goto puts a slot at a time (delay
  // included) and calls its OnUpdate; false: the slot died.
  void AdvanceSlot(Playable& p, double dt);
  bool GotoSlot(Playable& p, double pos);
  void FinishSlot(Playable& p);
  void CompleteSlot(Playable& p);
  void RewindSlot(Playable& p);
  void KillSlot(Playable& p, bool callbacks);

  // A tween's part in it. Show, ShowEnd and Rewind return false when the
  // tween died.
  glm::vec4 Read(TweenSlot& t);
  bool Write(TweenSlot& t, const glm::vec4& v);  // false: the target is gone
  void Startup(TweenSlot& t);
  void MakePoints(TweenSlot& t);
  bool Apply(TweenSlot& t, float phase);
  float PhaseAt(const TweenSlot& t, double pos) const;
  bool ShowTween(TweenSlot& t, double pos);
  bool ShowTweenEnd(TweenSlot& t);  // an endless tween completed: the end of its curve
  bool RewindTween(TweenSlot& t);
  // value: parts given (1 stands for every part; missing parts keep the
  // current value, or 0 when relative).
  void ApplyFrom(TweenSlot& t, const glm::vec4* value, int parts);

  // A sequence's part in it. Show, ShowEnd and Render return false when the
  // sequence died.
  bool ShowSequence(SequenceSlot& s, double pos);
  bool RenderSequence(SequenceSlot& s, double toLocal);
  void DriveChild(SequenceSlot& s, size_t childIndex, double childPos, bool forward);
  bool ShowSequenceEnd(SequenceSlot& s);  // an endless sequence completed: the end of its loop
  bool RewindSequence(SequenceSlot& s);   // false: asked from one of its own steps
  void RewindChildren(SequenceSlot& s);
  void KillChildren(SequenceSlot& s);
  enum class Place { Append, Join, Insert };
  void AddTween(SequenceSlot& s, const Tween& t, Place place, double at);
  void AddCallback(SequenceSlot& s, TweenCallback fn, bool append, double at);
  void PlaceChild(SequenceSlot& s, SeqChild&& c);

  // The index from an object to the live slots that name it as target, owner
  // or link, each list in the order ForEachLive visits: tweens, then
  // sequences, each by slot. A slot is listed when made and when its target
  // or link changes, and leaves when it dies.
  static uint32_t KeyOf(const Playable& p) { return p.isSequence ? (kSequenceKey | p.index) : p.index; }
  static constexpr uint32_t kSequenceKey = 1u << 31;
  Playable* SlotOf(uint32_t key, uint32_t tweenBound, uint32_t seqBound);
  void List(Playable& p);
  void Unlist(Playable& p);
  // The keys listed under a or b (b may be null), merged in visiting order.
  void ListedUnder(const Object* a, const Object* b, std::vector<uint32_t>& out) const;
  std::unordered_map<const Object*, std::vector<uint32_t>> listed_;
  std::vector<uint32_t> scratch_;

  bool Matches(const Playable& p, const Object* target) const;
  template <class Fn>
  void ForEachLive(Fn fn);
  template <class Fn>
  int ForTarget(const Object* target, bool withMembers, Fn fn);
  void Compact();

  tween_detail::TweenPool<TweenSlot> tweens_{"tweens", 16};
  tween_detail::TweenPool<SequenceSlot> seqs_{"sequences", 8};
  // Update order: the slots not driven by a sequence, in the order made.
  // Dead and driven ones leave it at the end of the frame's advance.
  std::vector<Playable*> active_;
  bool advancing_ = false;
  uint64_t serial_ = 0;
};

}  // namespace eng
