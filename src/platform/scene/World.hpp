#pragma once
// The engine: owns every scene object, runs the frame, loads scenes.
//
// One frame, in order:
//   1. the clock advances by 1/60 s (times the time scale)
//   2. systems' BeginFrame (input and the canvas's pointer events)
//   3. Start of components that have not started
//   4. FixedUpdate for every 0.02 s of game time in the accumulator, each step
//      followed by the routines waiting for a fixed step
//   5. Update
//   6. timed routines resume
//   7. systems' AfterRoutines (tweens advance)
//   8. LateUpdate
//   9. systems' EndFrame, then delayed and pending destructions, then a
//      requested scene load
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/time/Clock.hpp"
#include "platform/time/Random.hpp"

namespace eng {

class World;

// A part of the engine that runs at fixed points of the frame.
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}
  virtual void AfterFixedStep() {}
  virtual void AfterRoutines() {}
  virtual void EndFrame() {}
  // The frame is over: its objects destroyed and a scene it asked for built.
  virtual void FrameDone() {}
  // An object left the active hierarchy (itself or through a parent).
  virtual void OnObjectDeactivated(GameObject&) {}
  // An object is about to be freed.
  virtual void OnObjectDestroyed(GameObject&) {}
  // Every non-kept object of the old scene is gone; the new one is not built yet.
  virtual void OnSceneUnloaded() {}
  World* world = nullptr;
};

// An object template: a function that builds an object tree and returns its root.
using Template = std::function<GameObject*(World&)>;
using SceneBuilder = std::function<void(World&)>;

class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running game (the newest one made).
  static World& Current();
  static World* CurrentOrNull();

  Clock clock;
  Random random;
  // Looks only (particles): their own source from the same seed, so what is
  // shown never changes the course of the game.
  Random lookRandom;

  // Objects.
  GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
  GameObject* CreateObjectWith(const std::string& name, Transform* parent,
                               const std::function<std::unique_ptr<Transform>(GameObject&)>& makeTransform);
  // Builds a template's tree, places it under parent at a world position (or
  // keeps the template's own placement), then runs Awake / OnEnable.
  GameObject* Instantiate(const Template& t, Transform* parent = nullptr,
                          std::optional<glm::vec3> position = std::nullopt);
  // Takes effect at the end of this frame, or of the frame when delay seconds
  // of game time have passed.
  void Destroy(GameObject* obj, float delay = 0.f);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* obj);
  const std::vector<GameObject*>& roots() const { return roots_; }
  GameObject* Find(const std::string& name) const;  // an active root or descendant, by name
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto* c : components_)
      if (c && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  size_t objectCount() const { return objects_.size(); }

  // Everything created between BeginBuild and EndBuild gets its Awake and
  // OnEnable at EndBuild, so builders can wire references first.
  void BeginBuild();
  void EndBuild();

  // Scenes.
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& name);
  static std::vector<std::string> SceneNames();
  void LoadScene(const std::string& name);     // at the end of this frame
  bool LoadSceneNow(const std::string& name);  // between frames only
  const std::string& sceneName() const { return sceneName_; }
  const std::string& pendingScene() const { return pendingScene_; }

  // Frames.
  void Step();
  void StepFrames(int n);
  void StepSeconds(double gameSeconds);  // whole frames, at least the time given
  bool inFrame() const { return inFrame_; }

  // Systems, made on first use.
  template <class S>
  S& system() {
    auto it = systems_.find(std::type_index(typeid(S)));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto s = std::make_unique<S>();
    S& ref = *s;
    AddSystem(std::type_index(typeid(S)), std::move(s));
    return ref;
  }
  template <class S>
  S* findSystem() const {
    auto it = systems_.find(std::type_index(typeid(S)));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // Routines (used by Component).
  bool StartRoutine(Component& owner, const std::string& name, Routine r);
  void StopRoutine(Component& owner, const std::string& name);
  void StopRoutines(Component& owner);
  bool HasRoutine(const Component& owner, const std::string& name) const;
  size_t routineCount() const;

 private:
  friend class GameObject;
  friend class Component;
  struct RoutineSlot {
    Component* owner;
    std::string name;
    Routine::Handle h;
    WaitState wait;
    int64_t suspendedFrame = 0;
    int fixedStepsSeen = 0;
    bool dead = false;
    bool running = false;
  };

  void AddSystem(std::type_index t, std::unique_ptr<System> s);
  void ComponentAttached(Component& c);
  void ActivateTree(GameObject& o);
  void DeactivateTree(GameObject& o, bool destroying);
  void DeliverEnable(Component& c);
  void DeliverDisable(Component& c);
  void ResumeRoutines(bool fixedPhase);
  void ResumeSlot(RoutineSlot& s);
  void ArmWait(RoutineSlot& s);
  void FreeSlot(RoutineSlot& s);
  void CompactRoutines();
  void DestroyNow(GameObject* obj);
  void FreeObject(GameObject* obj);
  void ProcessDestroys();
  void DoSceneLoad(const std::string& name);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;  // in order of creation; null when gone
  bool componentHoles_ = false;          // some entries of components_ are null
  // What each frame call visits, each in order of creation (so the calls come
  // in the same order as over every component): those whose class overrides
  // FixedUpdate, Update or LateUpdate. Null when gone.
  struct CallList {
    std::vector<Component*> list;
    size_t Component::*place;
    bool holes = false;
  };
  CallList fixed_{{}, &Component::fixedPlace_};
  CallList updating_{{}, &Component::updatePlace_};
  CallList late_{{}, &Component::latePlace_};
  static void Enlist(CallList& l, Component& c);
  static void Delist(CallList& l, Component& c);
  static void CompactList(CallList& l);
  // The components that may start: not started, and made, enabled,
  // activated or out of their build since they last left. starting_ is in
  // order of creation; those that come meanwhile wait in arrivals_ until the
  // next start pass takes them in (one that comes during the pass is still
  // started in it when its place comes later than the one starting now).
  // At the end of the frame the started and those that cannot start leave.
  std::vector<Component*> starting_, arrivals_;
  void MayStart(Component& c);
  void StartPass();
  void CompactStarting();
  void ForgetComponent(Component& c);
  void CompactComponents();
  std::vector<Component*> pendingInit_;
  int buildDepth_ = 0;
  struct DelayedDestroy {
    Ref<GameObject> obj;
    double at;
  };
  std::vector<DelayedDestroy> delayed_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  int routineDepth_ = 0;
  int64_t fixedSteps_ = 0;
  std::map<std::type_index, std::unique_ptr<System>> systems_;
  std::vector<System*> systemOrder_;
  std::string sceneName_;
  std::string pendingScene_;
  bool inFrame_ = false;
  World* previous_ = nullptr;
};

// Shorthands for game code.
inline World& W() { return World::Current(); }
inline float DeltaTime() { return World::Current().clock.deltaTime(); }
inline double Now() { return World::Current().clock.time; }

}  // namespace eng
