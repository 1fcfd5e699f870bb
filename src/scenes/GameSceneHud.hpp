#pragma once
// The game scene's head-up display, the battle controller's screen: the boss
// band (health bar, accumulator, pause), the skill panel and the colour
// counters below it, the combo texts, the damage numbers and every effect of
// the fight on the canvas, the start mask, the revival window and the pause
// panel; in the world, the shield and the stun on the character, the spike
// row, the flying skill icons and the colour particles.
#include "platform/scene/World.hpp"

class UIDragon;
class DragonMove;
class PlayerMove;

namespace scenes {

struct HudObjects {
  eng::GameObject* canvas = nullptr;
  eng::GameObject* startMask = nullptr;
  eng::GameObject* replayWindow = nullptr;
  eng::GameObject* pausePanel = nullptr;
  eng::GameObject* spikes = nullptr;
};

// The icon of each skill kind (hidden until charged) and the lock picture,
// under parent: their pictures also go on skill cubes and locked cubes.
void BuildSkillIcons(eng::World& w, UIDragon* ui, eng::Transform* parent);

// Wires everything into ui (and the boss's stone parent into boss). The
// character's object carries the shield and the stun; bossCamera draws the band.
HudObjects BuildGameSceneHud(eng::World& w, UIDragon* ui, DragonMove* boss, PlayerMove* player,
                             eng::GameObject* bossCamera, eng::GameObject* mainCamera);

}  // namespace scenes
