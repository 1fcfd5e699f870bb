#pragma once
// A board on the headless engine, built from a text picture.
//
//   BoardFixture f;
//   f.Build({"..R....",
//            "..B.@..",
//            "SSSSSSS"}, /*topY=*/2);
//
// Rows run from the top row (at y = topY) downward; the seven columns are
// x = -3 to 3. Cells:
//   R Y B G   colour cubes        r y b g   the same, locked
//   S         stone               C         clear-stage cube
//   H         hammer cube (skill cube, typeAir_OrSkill -1)
//   0 1 2 3   skill cube of that skill kind
//   @         the character stands in this cell (its feet at the cell's position)
//   .         empty
// The cubes come from the scene's own cube template through the generator's
// pool; the generator itself does not run. A recording hub and a recording
// battle controller stand in for the fight. By default the character is a
// holder that never moves by itself (its object is inactive), so that board
// tests see only the board; with livePlayer the real PlayerMove runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/UIDragon.hpp"
#include "board/AirBaseFunc.hpp"
#include "core/Grid.hpp"
#include "board/ConnectControlAll.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "board/CubeBaseInfo.hpp"
#include "board/DownManage.hpp"
#include "board/EffectTool.hpp"
#include "core/MainParameter.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/audioManagr.hpp"
#include "scenes/GameSceneBoard.hpp"

namespace boardtest {

// One report that reached the hub or the battle controller.
struct HubCall {
  std::string op;
  int a = 0;
  int b = 0;
  glm::vec3 p{0.f};
};

class RecordingHub : public MainParameter {
 public:
  std::vector<HubCall> calls;
  void AddCubeColorNum(int type) override { calls.push_back({"AddCubeColorNum", type}); }
  void EffectPeopleHit(int type, glm::vec3 pos) override { calls.push_back({"EffectPeopleHit", type, 0, pos}); }
  void SetScoreNum(int num, int type) override { calls.push_back({"SetScoreNum", num, type}); }
  void MainConBom(int num) override { calls.push_back({"MainConBom", num}); }
  void GetAIR_Or_Life(int type) override { calls.push_back({"GetAIR_Or_Life", type}); }
  void SetCubeHitPlayer() override { calls.push_back({"SetCubeHitPlayer"}); }
  void StoneDestroy() override { calls.push_back({"StoneDestroy"}); }
  int Count(const std::string& op) const {
    return int(std::count_if(calls.begin(), calls.end(), [&](const HubCall& c) { return c.op == op; }));
  }
  std::vector<HubCall> Of(const std::string& op) const {
    std::vector<HubCall> out;
    for (auto& c : calls)
      if (c.op == op) out.push_back(c);
    return out;
  }
};

// Counts what reaches the controller and lets it act as it would.
class RecordingUI : public UIDragon {
 public:
  int cubeHits = 0;
  int lockReminders = 0;
  void DragonCubeHit() override {
    ++cubeHits;
    UIDragon::DragonCubeHit();
  }
  void Locke_CubeRemind() override { ++lockReminders; }
};

class RecordingAudio : public audioManagr {
 public:
  std::vector<COLOR_TYPE> hits;
  void PlayHitAudio(COLOR_TYPE kind) override { hits.push_back(kind); }
};

struct FixtureOptions {
  uint64_t seed = 1;
  bool livePlayer = false;  // the real PlayerMove runs (it falls when its footing goes)
  bool runSwitch = true;    // MainParameter.gameStateOpen
};

class BoardFixture {
 public:
  explicit BoardFixture(FixtureOptions o = {}) : opt(o), world(o.seed) {
    eng::Debug::SetEcho(false);
    eng::Debug::Take();
    world.BeginBuild();
    eng::GameObject* h = world.CreateObject("Hub");
    hub = h->AddComponent<RecordingHub>();
    ui = world.CreateObject("UIDragon")->AddComponent<RecordingUI>();
    ui->hammerSprite = eng::SpriteRef{"icons/hammer", {}};
    audio = world.CreateObject("Audio")->AddComponent<RecordingAudio>();
    board = scenes::BuildGameSceneBoard(world, /*generate=*/false);
    eng::GameObject* p = world.CreateObject("Player");
    if (!o.livePlayer) p->SetActive(false);
    player = p->AddComponent<PlayerMove>();
    world.EndBuild();
    // An inactive holder is never woken, so its singleton is set here.
    PlayerMove::playMoveInstance = player;
    player->playerTrans = &p->transform();
    if (!o.livePlayer) player->ListenToHub();
    board.generator->playerTransMy = player->playerTrans;
    hub->gameStateOpen = o.runSwitch;
    PlacePlayer(0.f, 100.f);
  }

  FixtureOptions opt;
  eng::World world;
  scenes::BoardObjects board;
  RecordingHub* hub = nullptr;
  RecordingUI* ui = nullptr;
  RecordingAudio* audio = nullptr;
  PlayerMove* player = nullptr;

  CreatCubeLevel& gen() { return *board.generator; }
  ConnectControlAll& connect() { return *ConnectControlAll::instanceConnectAll; }
  DownManage& down() { return *DownManage::downManageInstance; }
  AirBaseFunc& air() { return *AirBaseFunc::airFuncInstance; }

  void PlacePlayer(float x, float y) { player->playerTrans->SetPosition({x, y, 0.f}); }
  glm::vec3 PlayerPos() const { return player->playerTrans->position(); }

  // Places one cube from the pool, as the generator does.
  CubeBase* Place(char c, int x, int y) { return PlaceCube(gen(), c, x, y); }
  // The same with any generator, for fixtures of their own.
  static CubeBase* PlaceCube(CreatCubeLevel& gen, char c, int x, int y) {
    CubeBase* cube = gen.GetOrCreatCube({float(x), float(y)}, false);
    COLOR_TYPE kind = COLOR_TYPE::Red;
    bool locked = false;
    int skill = -2;
    switch (c) {
      case 'R': kind = COLOR_TYPE::Red; break;
      case 'Y': kind = COLOR_TYPE::Yellow; break;
      case 'B': kind = COLOR_TYPE::Blue; break;
      case 'G': kind = COLOR_TYPE::Green; break;
      case 'r': kind = COLOR_TYPE::Red; locked = true; break;
      case 'y': kind = COLOR_TYPE::Yellow; locked = true; break;
      case 'b': kind = COLOR_TYPE::Blue; locked = true; break;
      case 'g': kind = COLOR_TYPE::Green; locked = true; break;
      case 'S': kind = COLOR_TYPE::Stone; break;
      case 'C': kind = COLOR_TYPE::clearCube; break;
      case 'H': kind = COLOR_TYPE::Air; skill = -1; break;
      case '0': case '1': case '2': case '3': kind = COLOR_TYPE::Air; skill = c - '0'; break;
      default: ADD_FAILURE() << "unknown cell '" << c << "' in a board picture"; break;
    }
    if (kind == COLOR_TYPE::Air) {
      gen.CreatAirSprite(cube);
      cube->SetMyBaseColor(kind, nullptr);
      cube->typeAir_OrSkill = skill;
    } else if (kind == COLOR_TYPE::clearCube) {
      cube->SetMyBaseColor(kind, scenes::ClearStageMaterial());
    } else {
      cube->SetMyBaseColor(kind, gen.MaterialOf(kind));
    }
    cube->lockedObj = locked;
    return cube;
  }

  // Builds the picture; returns the cubes in reading order.
  std::vector<CubeBase*> Build(std::initializer_list<std::string> rows, int topY) {
    std::vector<CubeBase*> out;
    int y = topY;
    for (const std::string& row : rows) {
      EXPECT_EQ(row.size(), 7u) << "a board picture row has 7 cells: '" << row << "'";
      for (int i = 0; i < int(row.size()) && i < 7; ++i) {
        const int x = i - 3;
        const char c = row[size_t(i)];
        if (c == '.') continue;
        if (c == '@') {
          PlacePlayer(float(x), float(y));
          continue;
        }
        out.push_back(Place(c, x, y));
      }
      --y;
    }
    return out;
  }

  // The cube whose cell is (x, y) now, or none.
  CubeBase* At(int x, int y) const { return EffectTool::ItemRayDir({float(x), float(y), 0.f}); }

  // The board as a picture, from row topY down to row bottomY (the
  // character is not drawn; locked colours are lower case).
  std::vector<std::string> Picture(int topY, int bottomY) const {
    std::vector<std::string> out;
    for (int y = topY; y >= bottomY; --y) {
      std::string row;
      for (int x = -3; x <= 3; ++x) row += Letter(At(x, y));
      out.push_back(row);
    }
    return out;
  }
  static char Letter(const CubeBase* c) {
    if (!c) return '.';
    switch (c->colorMy) {
      case COLOR_TYPE::Red: return c->lockedObj ? 'r' : 'R';
      case COLOR_TYPE::Yellow: return c->lockedObj ? 'y' : 'Y';
      case COLOR_TYPE::Blue: return c->lockedObj ? 'b' : 'B';
      case COLOR_TYPE::Green: return c->lockedObj ? 'g' : 'G';
      case COLOR_TYPE::Stone: return 'S';
      case COLOR_TYPE::clearCube: return 'C';
      case COLOR_TYPE::Air: return c->typeAir_OrSkill < 0 ? 'H' : char('0' + c->typeAir_OrSkill);
      default: return '?';
    }
  }

  // Active cubes of the pool.
  std::vector<CubeBase*> ActiveCubes() const {
    std::vector<CubeBase*> out;
    for (auto& r : board.generator->cubeParentList)
      if (r && r->gameObject().activeInHierarchy()) out.push_back(r.get());
    return out;
  }

  void Step(int frames = 1) { world.StepFrames(frames); }
  void Seconds(double s) { world.StepSeconds(s); }
  // Steps until every cube is at rest (static, not falling, not shaking, or
  // inactive) or the limit passes.
  bool Settle(double maxSeconds = 10.0) {
    const double end = world.clock.time + maxSeconds;
    while (world.clock.time < end) {
      Step();
      bool moving = false;
      for (CubeBase* c : ActiveCubes())
        if (c->stateMy != CubeState::static_My || c->IsCoroutineRunning(CubeBase::kMoveRoutine) || c->IsShaking())
          moving = true;
      if (!moving) return true;
    }
    return false;
  }
};

}  // namespace boardtest
