#pragma once
// A behaviour on a scene object, called by the world at fixed points of its life.
#include <string>

#include "platform/scene/GameObject.hpp"
#include "platform/time/Routine.hpp"

namespace eng {

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  World& world() const { return owner_->world(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }

  // Life cycle, in the order the world calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Timed routines. The routine runs at once up to its first wait. A named
  // start replaces a running routine of the same name on this component.
  // Returns false (and does not run it) when the object is inactive.
  bool StartCoroutine(Routine r);
  bool StartCoroutine(const std::string& name, Routine r);
  void StopCoroutine(const std::string& name);
  void StopAllCoroutines();
  bool IsCoroutineRunning(const std::string& name) const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable called, OnDisable not yet
  bool initPending_ = false;      // made inside a build; callbacks wait for its end
  bool destroyed_ = false;
  size_t worldIndex_ = 0;  // place in the world's list of components
  // Places in the world's lists of what each frame call visits (kNoPlace: not in it).
  static constexpr size_t kNoPlace = size_t(-1);
  size_t fixedPlace_ = kNoPlace, updatePlace_ = kNoPlace, latePlace_ = kNoPlace;
  size_t startPlace_ = kNoPlace;  // in the world's starting_, or arrivals_ when arriving_
  bool arriving_ = false;
  // Which of FixedUpdate, Update and LateUpdate the component's class overrides.
  bool hasFixed_ = true, hasUpdate_ = true, hasLate_ = true;
};

}  // namespace eng
