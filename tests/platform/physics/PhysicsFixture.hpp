#pragma once
// A small world with unit cubes placed the way the board places them: the
// object stands at the bottom centre of its cell, the box fills the cell.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

namespace phys_test {

using eng::BoxCollider;
using eng::GameObject;
using eng::Physics;
using eng::RaycastHit;

class PhysicsTest : public ::testing::Test {
 protected:
  eng::World w{7};
  Physics& physics = w.system<Physics>();

  GameObject* Cube(float x, float y, int layer = 0, eng::Transform* parent = nullptr) {
    auto* o = w.CreateObject("cube " + std::to_string(x) + "," + std::to_string(y), parent);
    o->layer = layer;
    o->transform().SetPosition({x, y, 0.f});
    o->AddComponent<BoxCollider>(glm::vec3(1.f), glm::vec3(0.f, 0.5f, 0.f));
    return o;
  }

  // The object hit, or null.
  GameObject* Cast(glm::vec3 origin, glm::vec3 dir, float len = 1.f, uint32_t mask = Physics::kAllLayers) {
    RaycastHit hit;
    if (!physics.Raycast(origin, dir, len, mask, hit)) return nullptr;
    return hit.gameObject.get();
  }
  // The board's neighbour probe: from the centre of the cell whose position is (x, y).
  GameObject* Neighbour(float x, float y, glm::vec2 d, uint32_t mask = Physics::kAllLayers) {
    return Cast({x, y + 0.5f, 0.f}, {d.x, d.y, 0.f}, 1.f, mask);
  }
};

}  // namespace phys_test
