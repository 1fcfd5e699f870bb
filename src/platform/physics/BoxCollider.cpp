/*
 * Keeps a box in the world's physics index while it is enabled, and marks its slot dirty when its
 * centre, size or transform changes, so that a later query reads fresh bounds. Physics::Add and
 * Remove set and clear physics_, which doubles as the registered flag.
 */
#include "platform/physics/BoxCollider.hpp"

#include "platform/physics/Physics.hpp"
#include "platform/scene/World.hpp"

namespace eng {

namespace {
uint64_t g_nextSerial = 0;
}

BoxCollider::BoxCollider() : serial_(++g_nextSerial) {}

BoxCollider::BoxCollider(glm::vec3 s, glm::vec3 c) : center(c), size(s), serial_(++g_nextSerial) {}

BoxCollider::~BoxCollider() { Unregister(); }

void BoxCollider::SetCenter(glm::vec3 c) {
  center = c;
  if (physics_) physics_->MarkDirty(slot_);
}

void BoxCollider::SetSize(glm::vec3 s) {
  size = s;
  if (physics_) physics_->MarkDirty(slot_);
}

void BoxCollider::GetWorldBounds(glm::vec3& min, glm::vec3& max) const {
  const Transform& t = transform();
  const glm::vec3 c = t.TransformPoint(center);
  // A negative scale would swap the corners: scale -2 with size 1 gives half 1.
  const glm::vec3 half = glm::abs(t.lossyScale() * size) * 0.5f;
  min = c - half;
  max = c + half;
}

void BoxCollider::OnEnable() {
  if (physics_) return;
  world().system<Physics>().Add(*this);
  transform().AddListener(this);
}

void BoxCollider::OnDisable() { Unregister(); }
void BoxCollider::OnDestroy() { Unregister(); }

void BoxCollider::Unregister() {
  // Disable, destroy and the destructor may follow one another; later calls stop here.
  if (!physics_) return;
  transform().RemoveListener(this);
  physics_->Remove(*this);
}

void BoxCollider::OnTransformChanged(Transform&) {
  if (physics_) physics_->MarkDirty(slot_);
}

}  // namespace eng
