#include "scenes/AdPreviewScenes.hpp"

#include "battle/UIDragon.hpp"
#include "core/MainParameter.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "player/PlayerHud.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/audioManagr.hpp"
#include "scenes/GameSceneBoard.hpp"
#include "scenes/GameScenePlayer.hpp"

namespace scenes {

namespace {

void BuildRevivePreview(eng::World& w) {
  w.CreateObject("MainParameter")->AddComponent<MainParameter>();
  w.CreateObject("UIDragon")->AddComponent<UIDragon>();
  w.CreateObject("audioManagr")->AddComponent<audioManagr>();
  BoardObjects board = BuildGameSceneBoard(w, true);
  BuildGameScenePlayer(w, board.generator, board.effects);
  // Once the character has landed: the run starts and the spikes (as it were) reach it.
  eng::NewSequence().AppendInterval(1.f).AppendCallback([] {
    PlayerHud::TouchGameStar();
    if (auto* p = PlayerMove::playMoveInstance.get()) p->CharactorDie();
  });
}

}  // namespace

void RegisterAdPreviewScenes() { eng::World::RegisterScene("AdRevive", BuildRevivePreview); }

}  // namespace scenes
