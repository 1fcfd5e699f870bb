#pragma once
// The game scene's boss: the fifteen bosses (one per monster kind, only the
// level's is ever activated) with their animated models, standing in their
// lair in the band at the top of the screen over the backdrop of the level's
// range; the boss's falling stones and fireballs, its head flash and stun
// effect; and the skill overlay on the HUD, shown as the level opens.
#include "platform/scene/World.hpp"

class UIDragon;
class DragonMove;

namespace scenes {

struct BossObjects {
  eng::GameObject* lair = nullptr;     // under the band's camera
  eng::GameObject* overlay = nullptr;  // the skill overlay on the HUD canvas
};

// The look of one boss model as the bosses make it: the animator with the
// boss's state machine and the rig of the kind.
eng::Template BossModelTemplate(int kind, int layer, eng::Ref<eng::GameObject> stunEffect = {},
                                eng::Ref<eng::GameObject> headFlash = {});

// Wires the bosses into boss (its baseArr, stones, head flash, stun effect)
// and the fireballs, background monsters and overlay into ui. bossCamera is
// the band's camera; hudCanvas the HUD's canvas (no overlay without it).
BossObjects BuildGameSceneBoss(eng::World& w, UIDragon* ui, DragonMove* boss, eng::GameObject* bossCamera,
                               eng::GameObject* hudCanvas);

}  // namespace scenes
