#pragma once
// The game scene's character part: the character with its route finder,
// touch input, movement and animated models; the main camera that follows it
// and the boss camera at the top; the background that catches taps on empty
// cells.
#include "platform/scene/World.hpp"

class PlayerMove;
class CreatCubeLevel;
class EffectTool;

namespace scenes {

struct PlayerObjects {
  eng::GameObject* player = nullptr;
  PlayerMove* move = nullptr;
  eng::GameObject* mainCamera = nullptr;
  eng::GameObject* bossCamera = nullptr;
};

// The layer of the tap-catching background.
constexpr int kBackgroundLayer = 12;
// The layer the boss camera draws (nothing stands on it until the boss arrives).
constexpr int kBossLayer = 13;

// generator and effects come from the board's part (the scene transition goes
// on the effects' object).
PlayerObjects BuildGameScenePlayer(eng::World& w, CreatCubeLevel* generator, EffectTool* effects);

}  // namespace scenes
