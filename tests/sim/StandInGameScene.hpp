#pragma once
// The game scene for these tests: the real one when the build has it; until
// it lands, the same parts (hub, battle controller, audio, board, character)
// put together here under its name.
#include "app/sim/Simulator.hpp"
#include "battle/UIDragon.hpp"
#include "core/MainParameter.hpp"
#include "platform/scene/World.hpp"
#include "presentation/audioManagr.hpp"
#include "scenes/GameSceneBoard.hpp"
#include "scenes/GameScenePlayer.hpp"
#include "scenes/Scenes.hpp"

namespace simtest {

inline void EnsureGameScene() {
  if (!eng::World::HasScene(Simulator::kGameScene)) RegisterAllScenes();
  if (eng::World::HasScene(Simulator::kGameScene)) return;
  eng::World::RegisterScene(Simulator::kGameScene, [](eng::World& w) {
    if (!MainParameter::parameterInstance) w.CreateObject("MainParameter")->AddComponent<MainParameter>();
    auto* ui = w.CreateObject("UIDragon")->AddComponent<UIDragon>();
    ui->hammerSprite = eng::SpriteRef{"board/hammer.svg", {}};
    w.CreateObject("Audio")->AddComponent<audioManagr>();
    auto board = scenes::BuildGameSceneBoard(w, true);
    scenes::BuildGameScenePlayer(w, board.generator, board.effects);
  });
}

}  // namespace simtest
