#pragma once
// What a ray cast found. Handles, so a hit kept in a field reads as null once
// the object hit has been destroyed.
#include <glm/glm.hpp>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace eng {

class BoxCollider;

struct RaycastHit {
  Ref<BoxCollider> collider;
  Ref<GameObject> gameObject;
  glm::vec3 point{0.f};     // world position where the ray first touches the box
  float distance = 0.f;     // from the origin, in world units along the ray
  glm::vec3 normal{0.f};    // outward normal of the face touched (a unit axis)
};

}  // namespace eng
