#pragma once
// For screens drawn only on a canvas (the advert short, the lucky wheel): a
// camera that fills the window behind the play area with one picture, so a
// window wider than the game shows that picture at its sides, not bars.
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/World.hpp"

namespace scenes {

// The layers these pictures stand on, far from everything else.
constexpr int kWheelSideLayer = 15;
constexpr int kAdSideLayer = 16;

// A camera (drawn after the scene's own backdrop, at depth) and the picture it
// shows, on the layer given, under parent (or at the root).
eng::GameObject* BuildSideFill(eng::World& w, const std::string& name, const std::string& art, int layer, float depth,
                               eng::Transform* parent = nullptr, glm::vec4 tint = glm::vec4(1.f));

}  // namespace scenes
