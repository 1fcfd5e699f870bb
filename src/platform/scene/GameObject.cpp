/*
 * Owns a transform and components, and keeps the world's root list and active state in step with
 * the hierarchy. An object's own flag and its parent's state together decide whether the world
 * activates or deactivates its tree.
 */
#include "platform/scene/GameObject.hpp"

#include <sstream>

#include "platform/scene/World.hpp"

namespace eng {

GameObject::GameObject(World& world, std::string n, std::unique_ptr<Transform> t)
    : name(std::move(n)), world_(&world), transform_(t ? std::move(t) : std::make_unique<Transform>(*this)) {}

GameObject::~GameObject() {
  // Components go first, while the transform they reach through their owner still exists.
  components_.clear();
  transform_.reset();
  Kill();
}

void GameObject::SetFramePhases(Component& c, bool fixed, bool update, bool late) {
  c.hasFixed_ = fixed;
  c.hasUpdate_ = update;
  c.hasLate_ = late;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // The owner must be set before the world is told, since the component finds its world and
  // transform through it.
  ref.owner_ = this;
  components_.push_back(std::move(c));
  world_->ComponentAttached(ref);
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  bool parentActive = !transform_->parent() || transform_->parent()->gameObject().activeInHierarchy();
  // Under an inactive parent only the flag changes; ParentChanged reads it if the object moves.
  if (!parentActive) return;
  if (active)
    world_->ActivateTree(*this);
  else
    world_->DeactivateTree(*this, false);
}

void GameObject::ParentChanged() {
  auto& roots = world_->roots_;
  bool isRoot = transform_->parent() == nullptr;
  auto it = std::find(roots.begin(), roots.end(), this);
  if (isRoot && it == roots.end()) roots.push_back(this);
  if (!isRoot && it != roots.end()) roots.erase(it);
  bool parentActive = isRoot || transform_->parent()->gameObject().activeInHierarchy();
  // Compared with the current state, so a move between two active parents triggers no callbacks.
  bool should = parentActive && activeSelf_;
  if (should && !activeInHierarchy_) world_->ActivateTree(*this);
  if (!should && activeInHierarchy_) world_->DeactivateTree(*this, false);
}

GameObject* GameObject::FindChild(const std::string& path) const {
  std::stringstream ss(path);
  std::string part;
  const GameObject* cur = this;
  // Each step searches from the object just found; an empty path yields no parts and returns this
  // object.
  while (std::getline(ss, part, '/')) {
    Transform* t = cur->transform().Find(part);
    if (!t) return nullptr;
    cur = &t->gameObject();
  }
  return const_cast<GameObject*>(cur);
}

}  // namespace eng
