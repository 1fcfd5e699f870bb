#include "scenes/AdPreviewScenes.hpp"

#include "battle/UIDragon.hpp"
#include "boss/DragonMove.hpp"
#include "core/MainParameter.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/audioManagr.hpp"
#include "scenes/GameSceneBoard.hpp"
#include "scenes/GameSceneHud.hpp"
#include "scenes/GameScenePlayer.hpp"

namespace scenes {

namespace {

void BuildRevivePreview(eng::World& w) {
  // The game scene as it is built for play.
  w.CreateObject("MainParameter")->AddComponent<MainParameter>();
  auto* ui = w.CreateObject("UIDragon")->AddComponent<UIDragon>();
  auto* boss = w.CreateObject("DragonMove")->AddComponent<DragonMove>();
  w.CreateObject("audioManagr")->AddComponent<audioManagr>();
  BoardObjects board = BuildGameSceneBoard(w, true);
  PlayerObjects player = BuildGameScenePlayer(w, board.generator, board.effects);
  BuildGameSceneHud(w, ui, boss, player.move, player.bossCamera, player.mainCamera);
  // A second in: the run starts and the spikes (as it were) reach the character.
  eng::NewSequence().AppendInterval(1.f).AppendCallback([] {
    if (auto* fight = UIDragon::uiDragonInstance.get()) fight->TouchGameStar();
    if (auto* p = PlayerMove::playMoveInstance.get()) p->CharactorDie();
  });
}

}  // namespace

void RegisterAdPreviewScenes() { eng::World::RegisterScene("AdRevive", BuildRevivePreview); }

}  // namespace scenes
