#pragma once
// The busiest moment of a fight, for the fight benchmarks: the game scene
// under the simulator, the fight started and under way, then at once the
// boss's stones and fireballs, a block of cubes shaking loose to fall, their
// clear effects and chain bursts, drilled groups of every kind (the damage
// numbers and skill icons they send) and health-loss texts.
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "app/sim/Simulator.hpp"
#include "battle/UIDragon.hpp"
#include "board/CubeBase.hpp"
#include "board/EffectTool.hpp"
#include "boss/DragonMove.hpp"
#include "boss/MonsterBase.hpp"
#include "core/MainParameter.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "player/PlayerMove.hpp"
#include "scenes/Scenes.hpp"

namespace benchfight {

struct Burst {
  int cubes = 0;  // cubes set falling, each with its effects
};

// The fight begun and two seconds in; false with a message when it cannot be.
inline bool BeginFight(Simulator& sim, std::string& error) {
  eng::Debug::SetEcho(false);
  // Nobody hears a benchmark, as nobody hears digduel sim: no samples are
  // made. (In the window they are made on worker threads while the scene
  // loads, seconds before the fight's busiest moment; a run 60 times faster
  // than real time would only time the wait for them.)
  eng::Audio::SetSamplesWanted(false);
  if (!eng::World::HasScene(Simulator::kGameScene)) RegisterAllScenes();
  if (!sim.Begin(error)) return false;
  sim.StepSeconds(0.5);
  if (!sim.StartMaskShown()) {
    error = "the start mask is not shown";
    return false;
  }
  SimCommand start;
  start.op = SimOp::Start;
  sim.Input(start);
  sim.StepSeconds(2.0);
  if (!DragonMove::dragon_MoveInstance.get() || !DragonMove::dragon_MoveInstance->baseMy) {
    error = "the level has no boss";
    return false;
  }
  return true;
}

// Everything at once, as the next frame will meet it.
inline Burst Unleash(Simulator&) {
  Burst b;
  DragonMove* dm = DragonMove::dragon_MoveInstance.get();
  MonsterBase* boss = dm->baseMy.get();
  for (int i = 0; i < 3; ++i) {
    dm->StoneDownSkill();
    boss->SkillRotateBall();
  }
  EffectTool* fx = EffectTool::effectInstance.get();
  glm::vec3 at{0.f};
  EffectTool::PlayerPosition(at);
  // The rows under the character: every cube of them shakes loose and falls.
  const int y0 = int(std::floor(at.y + 0.5f));
  for (int y = y0 - 1; y >= y0 - 8; --y)
    for (int x = -3; x <= 3; ++x) {
      CubeBase* c = EffectTool::ItemRayDir({float(x), float(y), 0.f});
      if (!c) continue;
      if (fx) {
        EffectTool::ShowCubeEffect(*c);
        fx->ChainFlashShow(*c);
        fx->ChainBurstShow(*c);
      }
      c->StartCubeMove(0.05f);
      ++b.cubes;
    }
  // Drilled groups of every kind, each sending its damage number.
  if (auto* hub = MainParameter::parameterInstance.get())
    for (int i = 0; i < 3; ++i)
      for (int kind = 0; kind < 4; ++kind) hub->SetScoreNum(6 + i, kind);
  if (auto* ui = UIDragon::uiDragonInstance.get())
    for (int i = 0; i < 5; ++i) ui->ReduceBossBlood(1);
  return b;
}

}  // namespace benchfight
