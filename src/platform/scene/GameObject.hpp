#pragma once
// A scene object: name, layer, active flag, transform, components.
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "platform/scene/Ref.hpp"
#include "platform/scene/Transform.hpp"

namespace eng {

class Component;
class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name, std::unique_ptr<Transform> t = nullptr);
  ~GameObject() override;

  std::string name;
  std::string tag;
  int layer = 0;  // 0 to 31
  // Made and placed from the window's shape (a backdrop that fills the view): what it does is only seen.
  bool fitsView = false;

  World& world() const { return *world_; }
  Transform& transform() const { return *transform_; }
  template <class T = Transform>
  T& transformAs() const {
    return static_cast<T&>(*transform_);
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True from Destroy() until the object is gone at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // The world skips the frame calls a component does not override.
    SetFramePhases(*raw, !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>,
                   !std::is_same_v<decltype(&T::Update), void (Component::*)()>,
                   !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>);
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : transform_->children())
      if (auto* t = ch->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (auto* ch : transform_->children())
      ch->gameObject().template GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A descendant by path of names, "A/B/C".
  GameObject* FindChild(const std::string& path) const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  static void SetFramePhases(Component& c, bool fixed, bool update, bool late);
  void ParentChanged();
  void RefreshActive(bool parentActive);

  World* world_;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool keepOnLoad_ = false;
  size_t index_ = 0;  // place in the world's object list
};

}  // namespace eng
