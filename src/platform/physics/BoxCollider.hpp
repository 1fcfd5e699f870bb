#pragma once
// An axis-aligned box that ray casts can hit, on its object's layer.
//
// The box follows its object's world position and scale; rotation is ignored,
// the box always stays aligned with the world axes (boxes are meant for cells
// of a grid and flat backdrops, which never turn).
//
// The collider takes part in ray casts while it is enabled and its object is
// active in the hierarchy. The layer is read at the time of each query, so
// changing the object's layer needs no call.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/Transform.hpp"

namespace eng {

class Physics;

class BoxCollider : public Component, private TransformListener {
 public:
  BoxCollider();
  explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0.f));
  ~BoxCollider() override;

  // In the object's local space. Set them directly while building the object;
  // once the collider is live, change them with SetCenter / SetSize so that
  // the index hears of it.
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};
  void SetCenter(glm::vec3 c);
  void SetSize(glm::vec3 s);

  // The box in world space now: min and max corners.
  void GetWorldBounds(glm::vec3& min, glm::vec3& max) const;

  // Order of creation; the earlier collider wins a tie in a ray cast.
  uint64_t serial() const { return serial_; }
  // True while the physics index holds this collider.
  bool registered() const { return physics_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  void OnTransformChanged(Transform& t) override;
  void Unregister();

  Physics* physics_ = nullptr;
  uint32_t slot_ = 0;
  uint64_t serial_;
};

}  // namespace eng
