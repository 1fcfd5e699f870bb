#pragma once
// The lucky wheel after a won level: the wheel of eight sectors on its stand
// with the pointer, their upright prizes and the light of the winning one, the
// free spin and the video spin, the panels of a paid and of a locked reward
// (one over the other when both show), the coin burst, the notice that no
// video was available, the two moving decorations, and a button back to the
// map. Button names:
// "WheelSpin", "WheelVideoSpin", "WheelVideoCollect", "WheelBack".
#include "platform/scene/World.hpp"

class WheelPlayManage;

namespace eng {
class Button;
}  // namespace eng

namespace scenes {

struct WheelObjects {
  WheelPlayManage* wheel = nullptr;
  eng::GameObject* root = nullptr;  // everything of the wheel, under the canvas given
  eng::Button* spin = nullptr;
  eng::Button* videoSpin = nullptr;
  eng::Button* videoCollect = nullptr;
  eng::Button* back = nullptr;  // to the level map
};

// The wheel's objects under a canvas: a stage round its centre, the title
// at its top.
WheelObjects BuildWheel(eng::World& w, eng::Transform* canvas);

// The scene the back button loads.
inline constexpr const char* kMapScene = "Map";

// "Wheel": the wheel on its own, as after a won level with a coin reward of
// 350 (or the hub's, when one is there).
void RegisterWheelScene();

}  // namespace scenes
