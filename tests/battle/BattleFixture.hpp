#pragma once
// A fight on the headless engine: the real hub, battle controller, boss clock
// and HUD, the board's objects with the generator stopped, and the character
// with its cameras, as the game scene builds them.
//
//   BattleFixture f;                  // level 0's boss
//   f.Row("RRRRRR.", 0);              // cubes of one row, columns -3 to 3
//   f.PlacePlayer(0, 1);              // the character stands on it
//   f.Start();                        // the first frame; the run switch on
//   f.hub->SetScoreNum(6, 0);         // as the board reports a drilled group
//   f.Seconds(1.5);
//
// With a still character (stillPlayer) the character's object is inactive, so
// it never moves by itself: for tests that put it at a fractional height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/HitDamageBoss.hpp"
#include "battle/UIDragon.hpp"
#include "board/BoardFixture.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "board/EffectTool.hpp"
#include "boss/BossCatalogue.hpp"
#include "boss/DragonMove.hpp"
#include "core/MainParameter.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/PlayerMove.hpp"
#include "player/RayRode.hpp"
#include "presentation/audioManagr.hpp"
#include "scenes/GameSceneBoard.hpp"
#include "scenes/GameSceneBoss.hpp"
#include "scenes/GameSceneHud.hpp"
#include "scenes/GameScenePlayer.hpp"

namespace battletest {

struct BattleOptions {
  uint64_t seed = 1;
  int level = 0;
  bool runSwitch = true;
  bool stillPlayer = false;
};

class BattleFixture {
 public:
  explicit BattleFixture(BattleOptions o = {}) : opt(o), world(o.seed) {
    eng::Debug::SetEcho(false);
    eng::Debug::Take();
    RayRode::over_X = RayRode::over_Y = RayRode::over_Jump = true;
    PlayerMove::isHitCube_Move = false;
    world.BeginBuild();
    hub = world.CreateObject("MainParameter")->AddComponent<MainParameter>();
    ui = world.CreateObject("UIDragon")->AddComponent<UIDragon>();
    boss = world.CreateObject("DragonMove")->AddComponent<DragonMove>();
    world.CreateObject("audioManagr")->AddComponent<audioManagr>();
    board = scenes::BuildGameSceneBoard(world, /*generate=*/false);
    scenes::PlayerObjects p = scenes::BuildGameScenePlayer(world, board.generator, board.effects);
    player = p.move;
    hud = scenes::BuildGameSceneHud(world, ui, boss, player, p.bossCamera, p.mainCamera);
    bossParts = scenes::BuildGameSceneBoss(world, ui, boss, p.bossCamera, hud.canvas);
    if (o.stillPlayer) player->gameObject().SetActive(false);
    world.EndBuild();
    if (o.stillPlayer) {
      PlayerMove::playMoveInstance = player;
      player->playerTrans = &player->transform();
      player->ListenToHub();
    }
    // The level map's choice, before the first frame sets the fight up.
    hub->nowLevelNum = o.level;
    hub->monsterTypeland = BossCatalogue::BossIndexOf(o.level, 0).value_or(0);
    board.generator->origenNextY = -1e9f;  // nothing further is generated
    PlacePlayer(0, 100);
  }

  // The first frame (the fight is set up), then the start tap's switch.
  void Start() {
    world.Step();
    if (!opt.runSwitch) return;
    ui->TouchGameStar();
  }

  BattleOptions opt;
  eng::World world;
  MainParameter* hub = nullptr;
  UIDragon* ui = nullptr;
  DragonMove* boss = nullptr;
  PlayerMove* player = nullptr;
  scenes::BoardObjects board;
  scenes::HudObjects hud;
  scenes::BossObjects bossParts;

  CreatCubeLevel& gen() { return *board.generator; }
  void PlacePlayer(float x, float y) { player->playerTrans->SetPosition({x, y, PlayerMove::kRestZ}); }
  glm::vec3 PlayerPos() const { return player->playerTrans->position(); }

  CubeBase* Place(char c, int x, int y) { return boardtest::BoardFixture::PlaceCube(gen(), c, x, y); }
  // One row of a board picture at y ('.' empty).
  void Row(const std::string& cells, int y) {
    for (int i = 0; i < 7 && i < int(cells.size()); ++i)
      if (cells[size_t(i)] != '.') Place(cells[size_t(i)], i - 3, y);
  }
  CubeBase* At(int x, int y) const { return EffectTool::ItemRayDir({float(x), float(y), 0.f}); }
  std::string RowText(int y) const {
    std::string s;
    for (int x = -3; x <= 3; ++x) s += boardtest::BoardFixture::Letter(At(x, y));
    return s;
  }

  void Step(int frames = 1) { world.StepFrames(frames); }
  void Seconds(double s) { world.StepSeconds(s); }
  // Steps until the condition holds or the limit passes; the seconds it took.
  template <class F>
  double Until(F done, double limit = 10.0) {
    const double start = world.clock.time;
    while (!done() && world.clock.time - start < limit) Step();
    return world.clock.time - start;
  }

  int HealthLost() const { return ui->bloodBossMax - ui->bloodBossNow; }
  int ActiveCount(const UIDragon::ObjectList& pool) const {
    int n = 0;
    for (auto& o : pool)
      if (o && o->activeSelf()) ++n;
    return n;
  }
  // Objects of the world by name that are active (effects made on demand).
  int ActiveNamed(const std::string& name) const {
    int n = 0;
    for (eng::GameObject* r : world.roots()) n += CountNamed(r, name);
    return n;
  }

 private:
  static int CountNamed(eng::GameObject* o, const std::string& name) {
    int n = o->activeInHierarchy() && o->name == name ? 1 : 0;
    for (eng::Transform* c : o->transform().children()) n += CountNamed(&c->gameObject(), name);
    return n;
  }
};

}  // namespace battletest
