/*
 * Keeps a game world running: it makes and frees scene objects, delivers their components'
 * callbacks, advances the clock and resumes coroutines. Step is the hub; it calls systems and
 * components in a fixed order and leaves destruction, compaction and a requested scene load to the
 * end, so that its loops can walk the component list by index. Creation inside a build is
 * collected in pendingInit_ and woken by the outermost EndBuild; outside one, ComponentAttached
 * wakes a component at once. Callbacks can create, destroy or deactivate almost anything, so the
 * code works on copies, weak Refs and flags set before each call.
 */
#include "platform/scene/World.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Debug.hpp"

namespace eng {

namespace {
World* g_current = nullptr;
// A static inside the function is made on first call, so scenes can be registered during static
// initialisation, whatever order the files are initialised in. All worlds share it.
std::map<std::string, SceneBuilder>& Scenes() {
  static std::map<std::string, SceneBuilder> s;
  return s;
}
}  // namespace

// previous_ takes the old g_current before the body replaces it, so worlds nest like a stack. The
// xor gives lookRandom a different seed that still follows from the given one.
World::World(uint64_t seed) : random(seed), lookRandom(seed ^ 0x9E3779B97F4A7C15ull), previous_(g_current) {
  g_current = this;
}

World::~World() {
  // A copy, because DestroyNow erases from roots_. Objects go while the systems still exist, since
  // DestroyNow reports each one to them.
  auto roots = roots_;
  for (auto* r : roots) DestroyNow(r);
  for (auto& s : routines_)
    if (s->h) s->h.destroy();
  routines_.clear();
  for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it) (*it)->world = nullptr;
  systemOrder_.clear();
  systems_.clear();
  objects_.clear();
  // A world that is no longer the current one leaves the newer one in place.
  if (g_current == this) g_current = previous_;
}

World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }

// systemOrder_ keeps the order of first use, in which the frame calls run; the map is sorted by
// type and owns the systems. Callers loop over it by index, since a callback may add a system and
// move the vector's storage.
void World::AddSystem(std::type_index t, std::unique_ptr<System> s) {
  s->world = this;
  systemOrder_.push_back(s.get());
  systems_[t] = std::move(s);
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
  return CreateObjectWith(name, parent, nullptr);
}

GameObject* World::CreateObjectWith(const std::string& name, Transform* parent,
                                    const std::function<std::unique_ptr<Transform>(GameObject&)>& make) {
  auto obj = std::make_unique<GameObject>(*this, name);
  if (make) obj->transform_ = make(*obj);
  GameObject* raw = obj.get();
  // The object's own place in objects_, which lets FreeObject remove it without a search.
  raw->index_ = objects_.size();
  objects_.push_back(std::move(obj));
  roots_.push_back(raw);
  if (parent) raw->transform().SetParent(parent, false);
  return raw;
}

GameObject* World::Instantiate(const Template& t, Transform* parent, std::optional<glm::vec3> position) {
  if (!t) {
    Debug::LogError("Instantiate: empty object template");
    return nullptr;
  }
  // The parent comes first and the position second, because SetPosition takes a world position.
  // Both are set before EndBuild, so Awake already sees the final placement, unless an outer build
  // delays it further.
  BeginBuild();
  GameObject* root = t(*this);
  if (root) {
    if (parent) root->transform().SetParent(parent, false);
    if (position) root->transform().SetPosition(*position);
  }
  EndBuild();
  return root;
}

void World::BeginBuild() { ++buildDepth_; }

// Only the outermost call delivers: with two nested builds the depth goes 2, 1 and returns, then 0
// and wakes the components of both. The list is swapped out first, so a component attached by an
// Awake is handled by ComponentAttached and not added to the list being walked.
void World::EndBuild() {
  if (--buildDepth_ > 0) return;
  buildDepth_ = 0;
  std::vector<Component*> list;
  list.swap(pendingInit_);
  std::vector<Ref<Component>> refs(list.begin(), list.end());
  // Cleared for the whole list before the first Awake; otherwise an Awake that activates another
  // object of this build would have ActivateTree skip its components.
  for (auto* c : list) c->initPending_ = false;
  for (auto& r : refs) {
    Component* c = r.get();
    if (c && !c->awoken_ && c->owner_->activeInHierarchy()) {
      c->awoken_ = true;
      c->Awake();
    }
  }
  // A second pass, so every Awake of the build has run before the first OnEnable here. The state
  // is tested again because an Awake may have disabled, deactivated or already enabled the
  // component.
  for (auto& r : refs) {
    Component* c = r.get();
    if (c && c->enabled_ && !c->enableDelivered_ && c->owner_->activeInHierarchy()) DeliverEnable(*c);
  }
}

void World::ComponentAttached(Component& c) {
  c.worldIndex_ = components_.size();
  components_.push_back(&c);
  if (buildDepth_ > 0) {
    c.initPending_ = true;
    pendingInit_.push_back(&c);
    return;
  }
  // Under an inactive object the Awake waits for ActivateTree.
  if (!c.owner_->activeInHierarchy()) return;
  c.awoken_ = true;
  c.Awake();
  if (c.enabled_ && !c.enableDelivered_ && c.owner_->activeInHierarchy()) DeliverEnable(c);
}

void World::DeliverEnable(Component& c) {
  // Set before the callback, so a check made from inside OnEnable does not deliver it twice.
  c.enableDelivered_ = true;
  c.OnEnable();
}

void World::DeliverDisable(Component& c) {
  c.enableDelivered_ = false;
  c.OnDisable();
}

// Lists parents before children and stops at an object switched off itself: if A is on, its child
// B off and B's child C on, only A is listed. It does not look at the parent's state.
static void CollectActivating(GameObject& o, std::vector<GameObject*>& out) {
  if (!o.activeSelf() || o.activeInHierarchy()) return;
  out.push_back(&o);
  for (auto* ch : o.transform().children()) CollectActivating(ch->gameObject(), out);
}

void World::ActivateTree(GameObject& o) {
  std::vector<GameObject*> nodes;
  CollectActivating(o, nodes);
  // The whole tree is marked before any callback, so an Awake sees its children and siblings as
  // active too.
  for (auto* n : nodes) n->activeInHierarchy_ = true;
  std::vector<Ref<GameObject>> refs(nodes.begin(), nodes.end());
  for (auto& r : refs) {
    GameObject* n = r.get();
    if (!n) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : n->components_) comps.emplace_back(c.get());
    for (auto& cr : comps) {
      Component* c = cr.get();
      // Components still in a build are left to EndBuild. Activity is tested each time, because an
      // earlier callback may have switched the object off again.
      if (!c || c->initPending_ || c->destroyed_ || !n->activeInHierarchy()) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->enableDelivered_ && n->activeInHierarchy()) DeliverEnable(*c);
    }
  }
}

static void CollectDeactivating(GameObject& o, std::vector<GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  out.push_back(&o);
  for (auto* ch : o.transform().children()) CollectDeactivating(ch->gameObject(), out);
}

void World::DeactivateTree(GameObject& o, bool destroying) {
  std::vector<GameObject*> nodes;
  CollectDeactivating(o, nodes);
  // Marked first, so during OnDisable the tree already counts as inactive and StartRoutine refuses
  // new routines on it.
  for (auto* n : nodes) n->activeInHierarchy_ = false;
  for (auto* n : nodes) {
    for (auto& c : n->components_) {
      if (c->enableDelivered_) DeliverDisable(*c);
      StopRoutines(*c);
    }
    for (size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->OnObjectDeactivated(*n);
  }
}

// A delayed request does not set destroyPending_, so an immediate Destroy can still overtake it;
// the Ref then goes empty and ProcessDestroys drops the entry.
void World::Destroy(GameObject* obj, float delay) {
  if (!obj || obj->destroyPending_) return;
  if (delay > 0.f) {
    delayed_.push_back({Ref<GameObject>(obj), clock.time + delay});
    return;
  }
  obj->destroyPending_ = true;
  destroyQueue_.push_back(obj);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  // Set at once, which stops a second queueing and new routines; OnDisable and OnDestroy wait for
  // ProcessDestroys.
  c->destroyed_ = true;
  componentDestroyQueue_.push_back(c);
}

// The mark goes on the topmost ancestor, because DoSceneLoad looks only at roots.
void World::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  Transform* t = &obj->transform();
  while (t->parent()) t = t->parent();
  t->gameObject().keepOnLoad_ = true;
}

// Depth first, parent before children. An inactive object hides everything below it.
static GameObject* FindIn(GameObject& o, const std::string& name) {
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name == name) return &o;
  for (auto* ch : o.transform().children())
    if (auto* f = FindIn(ch->gameObject(), name)) return f;
  return nullptr;
}

GameObject* World::Find(const std::string& name) const {
  for (auto* r : roots_)
    if (auto* f = FindIn(*r, name)) return f;
  return nullptr;
}

static void CollectTree(GameObject& o, std::vector<GameObject*>& out) {
  for (auto* ch : o.transform().children()) CollectTree(ch->gameObject(), out);
  out.push_back(&o);  // children first
}

void World::DestroyNow(GameObject* obj) {
  if (!obj) return;
  // OnDisable can run any game code, so the object is checked again after the deactivation.
  Ref<GameObject> keep(obj);
  if (obj->activeInHierarchy()) DeactivateTree(*obj, true);
  if (!keep) return;
  std::vector<GameObject*> nodes;
  CollectTree(*obj, nodes);
  for (auto* n : nodes) {
    for (auto& c : n->components_) {
      StopRoutines(*c);
      // OnDestroy is paired with Awake: a component that never woke gets none.
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
      c->destroyed_ = true;
    }
    for (size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->OnObjectDestroyed(*n);
  }
  // Detach the subtree from its parent and the root list.
  if (Transform* p = obj->transform().parent()) {
    auto& v = const_cast<std::vector<Transform*>&>(p->children());
    v.erase(std::remove(v.begin(), v.end(), &obj->transform()), v.end());
  }
  roots_.erase(std::remove(roots_.begin(), roots_.end(), obj), roots_.end());
  // The list holds children before parents, so an object is freed after everything below it.
  for (auto* n : nodes) FreeObject(n);
}

// Leaves a null instead of erasing, so a loop in Step keeps its indices and nothing is skipped.
// The identity check makes a repeated call harmless.
void World::ForgetComponent(Component& c) {
  const size_t i = c.worldIndex_;
  if (i < components_.size() && components_[i] == &c) {
    components_[i] = nullptr;
    componentHoles_ = true;
  }
}

// Closes the holes in order of creation: [A, null, B] becomes [A, B] and B's index goes from 2 to
// 1. It shifts entries, so it must not run during a loop over components_.
void World::CompactComponents() {
  if (!componentHoles_) return;
  componentHoles_ = false;
  size_t k = 0;
  for (Component* c : components_)
    if (c) {
      c->worldIndex_ = k;
      components_[k++] = c;
    }
  components_.resize(k);
}

void World::FreeObject(GameObject* obj) {
  for (auto& c : obj->components_) {
    StopRoutines(*c);
    ForgetComponent(*c);
    // pendingInit_ holds raw pointers, so a component freed before its EndBuild has to be taken
    // out.
    if (c->initPending_) {
      auto pit = std::find(pendingInit_.begin(), pendingInit_.end(), c.get());
      if (pit != pendingInit_.end()) pendingInit_.erase(pit);
    }
    c->Kill();
  }
  obj->Kill();
  size_t i = obj->index_;
  if (i < objects_.size() && objects_[i].get() == obj) {
    // The last object fills the gap: freeing index 1 of 5 moves index 4 to 1. The dead object is
    // held aside until objects_ is consistent again, and only then destroyed.
    std::unique_ptr<GameObject> dead = std::move(objects_[i]);
    if (i != objects_.size() - 1) {
      objects_[i] = std::move(objects_.back());
      objects_[i]->index_ = i;
    }
    objects_.pop_back();
    // Children are freed by the loop in DestroyNow; keep them from being
    // touched by this object's destructor.
    dead.reset();
  }
}

void World::ProcessDestroys() {
  // Entries that fall due join destroyQueue_ and go in this same call. After an erase i stays, as
  // the next entry has moved into its place. The small tolerance absorbs rounding in the summed
  // clock.
  for (size_t i = 0; i < delayed_.size();) {
    auto& d = delayed_[i];
    if (!d.obj) {
      delayed_.erase(delayed_.begin() + long(i));
    } else if (clock.time + 1e-6 >= d.at) {
      GameObject* o = d.obj.get();
      delayed_.erase(delayed_.begin() + long(i));
      Destroy(o, 0.f);
    } else {
      ++i;
    }
  }
  // Components go before objects, since freeing an object also frees its components and this queue
  // holds raw pointers. Both queues loop until empty because callbacks may queue more.
  while (!componentDestroyQueue_.empty()) {
    auto list = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto* c : list) {
      GameObject* o = c->owner_;
      if (c->enableDelivered_) DeliverDisable(*c);
      StopRoutines(*c);
      if (c->awoken_) c->OnDestroy();
      ForgetComponent(*c);
      auto& v = o->components_;
      v.erase(std::remove_if(v.begin(), v.end(), [c](auto& u) { return u.get() == c; }), v.end());
    }
  }
  while (!destroyQueue_.empty()) {
    // If a parent and its child are both queued, destroying the parent frees the child; its Ref is
    // then empty and it is skipped.
    std::vector<Ref<GameObject>> list(destroyQueue_.begin(), destroyQueue_.end());
    destroyQueue_.clear();
    for (auto& r : list)
      if (r) DestroyNow(r.get());
  }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder b) { Scenes()[name] = std::move(b); }
bool World::HasScene(const std::string& name) { return Scenes().count(name) > 0; }
std::vector<std::string> World::SceneNames() {
  std::vector<std::string> out;
  for (auto& [k, v] : Scenes()) out.push_back(k);
  return out;
}

void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Debug::LogError("LoadScene: no scene named '" + name + "'");
    return;
  }
  // Only a note for the end of Step; a later valid request in the same frame replaces it.
  pendingScene_ = name;
}

bool World::LoadSceneNow(const std::string& name) {
  if (!HasScene(name)) {
    Debug::LogError("LoadScene: no scene named '" + name + "'");
    return false;
  }
  DoSceneLoad(name);
  return true;
}

void World::DoSceneLoad(const std::string& name) {
  auto roots = roots_;
  for (auto* r : roots)
    if (!r->keepOnLoad_) DestroyNow(r);
  // Delayed destructions of kept objects stay in force across the load.
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](auto& d) { return !d.obj; }), delayed_.end());
  for (size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->OnSceneUnloaded();
  sceneName_ = name;
  // A copy, so registering the same name again during the build does not replace the function
  // being run.
  SceneBuilder b = Scenes()[name];
  BeginBuild();
  b(*this);
  EndBuild();
}

// ---------------------------------------------------------------- frames

void World::Step() {
  inFrame_ = true;
  clock.frameCount++;
  // At time scale 0 game time and fixed steps stand still, while unscaledTime, Start and Update go
  // on.
  const float dt = Clock::kFrame * clock.timeScale;
  clock.time += dt;
  clock.unscaledTime += Clock::kFrame;
  for (size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->BeginFrame();

  // The count is taken before the pass, so components added by a Start wait until the next frame
  // for their own, and for Update, which needs started_. Entries are read anew each turn, as the
  // vector may grow or get nulls.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->started_ && !c->initPending_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }

  clock.fixedAccumulator += dt;
  // With a step of 0.02 at normal speed, the first frame leaves 0.0167 and runs no step; the
  // second reaches 0.0333, runs one and carries 0.0133 over.
  while (clock.fixedAccumulator >= double(clock.fixedDeltaTime) - 1e-9) {
    clock.fixedAccumulator -= clock.fixedDeltaTime;
    clock.fixedTime += clock.fixedDeltaTime;
    clock.inFixedStep = true;
    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c && c->hasFixed_ && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    for (size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->AfterFixedStep();
    // Counted before the routines resume, so one that began its wait in this step's FixedUpdate
    // wakes now, while one that waits again on resuming needs the next step.
    ++fixedSteps_;
    ResumeRoutines(true);
    clock.inFixedStep = false;
  }

  n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->hasUpdate_ && c->started_ && c->isActiveAndEnabled()) c->Update();
  }
  ResumeRoutines(false);
  for (size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->AfterRoutines();
  n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->hasLate_ && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
  for (size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->EndFrame();

  ProcessDestroys();
  CompactRoutines();
  CompactComponents();
  if (!pendingScene_.empty()) {
    // Taken out and cleared before the load, so a LoadScene called while the new scene is built is
    // kept for the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    DoSceneLoad(name);
  }
  inFrame_ = false;
  for (size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->FrameDone();
}

void World::StepFrames(int n) {
  for (int i = 0; i < n; ++i) Step();
}

void World::StepSeconds(double s) {
  double end = clock.time + s - 1e-9;
  // Game time does not move here, so the loop below would never end; real frames are counted
  // instead, 30 for half a second.
  if (clock.timeScale <= 0.f) {
    StepFrames(int(std::ceil(s * 60.0 - 1e-9)));
    return;
  }
  while (clock.time < end) Step();
}

// ---------------------------------------------------------------- routines

bool World::StartRoutine(Component& owner, const std::string& name, Routine r) {
  if (!r.valid()) return false;
  if (!owner.owner_ || !owner.owner_->activeInHierarchy() || owner.destroyed_) {
    Debug::LogWarning("routine '" + name + "' not started: object '" +
                      (owner.owner_ ? owner.owner_->name : std::string("?")) + "' is inactive");
    return false;
  }
  // A named routine replaces the owner's running one of that name; unnamed ones can run side by
  // side.
  if (!name.empty()) StopRoutine(owner, name);
  auto slot = std::make_unique<RoutineSlot>();
  slot->owner = &owner;
  slot->name = name;
  slot->h = r.release();
  RoutineSlot& s = *slot;
  routines_.push_back(std::move(slot));
  // Runs up to the first suspension before returning, so true may also mean already finished. The
  // slot is listed first, so the routine can be found by name while it runs; the reference holds
  // because the slot lives on the heap.
  ResumeSlot(s);
  return true;
}

// A coroutine cannot be destroyed while it executes. One that stops itself is only marked dead,
// and ResumeSlot destroys it once it has suspended.
void World::FreeSlot(RoutineSlot& s) {
  s.dead = true;
  if (s.h && !s.running) {
    s.h.destroy();
    s.h = {};
  }
}

void World::StopRoutine(Component& owner, const std::string& name) {
  for (auto& s : routines_)
    if (!s->dead && s->owner == &owner && s->name == name) FreeSlot(*s);
}

void World::StopRoutines(Component& owner) {
  for (auto& s : routines_)
    if (!s->dead && s->owner == &owner) FreeSlot(*s);
}

bool World::HasRoutine(const Component& owner, const std::string& name) const {
  for (auto& s : routines_)
    if (!s->dead && s->owner == &owner && s->name == name) return true;
  return false;
}

// Dead slots stay listed until CompactRoutines, so the vector's size would count too many.
size_t World::routineCount() const {
  size_t n = 0;
  for (auto& s : routines_)
    if (!s->dead) ++n;
  return n;
}

// Deadlines count from the moment of suspension: 0.05 s asked for at time 1.0 gives 1.05, reached
// on the third frame at normal speed.
void World::ArmWait(RoutineSlot& s) {
  s.wait = s.h.promise().wait;
  s.suspendedFrame = clock.frameCount;
  s.fixedStepsSeen = int(fixedSteps_);
  if (s.wait.kind == WaitKind::Seconds) s.wait.until = clock.time + s.wait.seconds;
  if (s.wait.kind == WaitKind::Unscaled) s.wait.until = clock.unscaledTime + s.wait.seconds;
}

void World::ResumeSlot(RoutineSlot& s) {
  auto& root = s.h.promise();
  root.wait = {};
  s.running = true;
  ++routineDepth_;
  // Each pass runs the innermost routine up to its next suspension; one that
  // starts an inner routine or finishes into its awaiting one asks for
  // another pass, a wait or the end of the chain does not.
  do {
    root.proceed = false;
    coro::coroutine_handle<> target = root.leaf ? root.leaf : coro::coroutine_handle<>(s.h);
    target.resume();
  } while (root.proceed);
  --routineDepth_;
  s.running = false;
  // Either the routine finished or something stopped it during the run, when FreeSlot had to leave
  // the handle alone.
  if (s.dead || s.h.done()) {
    s.dead = true;
    s.h.destroy();
    s.h = {};
    return;
  }
  ArmWait(s);
}

void World::ResumeRoutines(bool fixedPhase) {
  // Routines started during this pass lie beyond n; StartRoutine has already run their first part.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot& s = *routines_[i];
    if (s.dead || s.running) continue;
    bool wake = false;
    switch (s.wait.kind) {
      case WaitKind::Fixed:
        wake = fixedPhase && int(fixedSteps_) > s.fixedStepsSeen;
        break;
      case WaitKind::Frame:
      case WaitKind::None:
        // The frame test keeps a routine started or resumed in this frame from going on again
        // before the next one.
        wake = !fixedPhase && s.suspendedFrame < clock.frameCount;
        break;
      case WaitKind::Seconds:
        wake = !fixedPhase && s.suspendedFrame < clock.frameCount && clock.time + 1e-6 >= s.wait.until;
        break;
      case WaitKind::Unscaled:
        wake = !fixedPhase && s.suspendedFrame < clock.frameCount && clock.unscaledTime + 1e-6 >= s.wait.until;
        break;
    }
    if (wake) ResumeSlot(s);
  }
}

void World::CompactRoutines() {
  // While a routine is on the call stack its slot must stay, so the cleanup is left to a later
  // frame.
  if (routineDepth_ > 0) return;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->dead && !s->h; }),
                  routines_.end());
}

}  // namespace eng
