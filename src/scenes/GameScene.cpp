#include "scenes/GameScene.hpp"

#include <algorithm>

#include "battle/UIDragon.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "board/EffectTool.hpp"
#include "boss/DragonMove.hpp"
#include "core/MainParameter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/CharactorControl.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/ProgressLink.hpp"
#include "progress/WriteInfo.hpp"
#include "scenes/Backdrop.hpp"
#include "scenes/FitSheet.hpp"
#include "scenes/GameSceneBoard.hpp"
#include "scenes/GameSceneBoss.hpp"
#include "scenes/GameSceneHud.hpp"
#include "scenes/GameSceneTeach.hpp"
#include "scenes/GameScenePlayer.hpp"
#include "scenes/PoseHolder.hpp"
#include "scenes/SceneAudio.hpp"

namespace scenes {

namespace {
struct FightSingletons {
  UIDragon* ui = nullptr;
  DragonMove* boss = nullptr;
  SceneAudio audio;
};

FightSingletons BuildFightSingletons(eng::World& w, bool withBoss = true) {
  // The hub lives across scenes; a copy made here removes itself when one
  // came from an earlier scene.
  w.CreateObject("MainParameter")->AddComponent<MainParameter>();
  // The save lives across scenes too; the fight reads the chosen character from it.
  w.CreateObject("WriteInfo")->AddComponent<WriteInfo>();
  FightSingletons out;
  out.ui = w.CreateObject("UIDragon")->AddComponent<UIDragon>();
  if (withBoss) out.boss = w.CreateObject("DragonMove")->AddComponent<DragonMove>();
  out.audio = BuildSceneAudio(w, FightTune(ProgressLink::LevelNum()), true);
  return out;
}

void BuildGameScene(eng::World& w) {
  FightSingletons fight = BuildFightSingletons(w);
  BoardObjects board = BuildGameSceneBoard(w, true);
  PlayerObjects player = BuildGameScenePlayer(w, board.generator, board.effects);
  HudObjects hud = BuildGameSceneHud(w, fight.ui, fight.boss, player.move, player.bossCamera, player.mainCamera);
  BuildGameSceneBoss(w, fight.ui, fight.boss, player.bossCamera, hud.canvas);
  AddGameSceneTeach(w, hud, fight.audio.music);
}

eng::Camera* StillCamera(eng::World& w, const char* name, glm::vec2 centre, float size, glm::vec4 rect, float depth) {
  eng::GameObject* o = w.CreateObject(name);
  o->transform().SetPosition({centre.x, centre.y, -16.f});
  auto* cam = o->AddComponent<eng::Camera>();
  cam->orthographicSize = size;
  cam->rect = rect;
  cam->depth = depth;
  cam->backgroundColor = {0.23f, 0.16f, 0.12f, 1.f};
  return cam;
}

void BuildBoardPreview(eng::World& w) {
  FightSingletons fight = BuildFightSingletons(w, false);
  BoardObjects board = BuildGameSceneBoard(w, true);
  // The skill and lock pictures, for the cubes.
  eng::GameObject* icons = eng::CreateUIObject(w, "SkillPictures");
  icons->SetActive(false);
  BuildSkillIcons(w, fight.ui, &icons->transform());
  fight.ui->hammerSprite = eng::SpriteRef{"icons/hammer", {}};
  // A character that stays where it is put, high above the column, so that
  // nothing is recycled while the column is made.
  eng::GameObject* holder = w.CreateObject("Player");
  holder->transform().SetPosition({0.f, 8.f, -0.26f});
  holder->SetActive(false);
  PlayerMove* pm = holder->AddComponent<PlayerMove>();
  pm->playerTrans = &holder->transform();
  PlayerMove::playMoveInstance = pm;
  MainParameter::RegisterPlayer(pm, pm);
  board.generator->playerTransMy = pm->playerTrans;

  // Two views at one zoom, each showing whole rows, with half a row of rock
  // between them: 16 rows from the sky above the start rows down, and the
  // first clear stage with the row above it.
  constexpr float kRows = 16.f + 0.5f + 5.f;
  eng::Camera* top = StillCamera(w, "Main Camera", {0.f, 1.f}, 8.f, {0.f, 5.5f / kRows, 1.f, 16.f / kRows}, 0.f);
  top->gameObject().tag = "MainCamera";
  StillCamera(w, "Clear Stage Camera", {0.f, -88.5f}, 2.5f, {0.f, 0.f, 1.f, 5.f / kRows}, 1.f);
  BuildBackdrop(w, *top, 8.f);

  // Once the generator has made the start rows and the first chunk: three
  // locked cubes and a skill cube to look at, as the fight makes them, and the
  // column down to the first clear stage.
  eng::Ref<CreatCubeLevel> gen(board.generator);
  eng::NewSequence().AppendInterval(0.05f).AppendCallback([gen] {
    UIDragon* ui = UIDragon::uiDragonInstance.get();
    if (!gen || !ui) return;
    int locked = 0;
    for (int x = -3; x <= 3 && locked < 3; x += 2)
      if (CubeBase* c = EffectTool::ItemRayDir({float(x), -2.f, 0.f});
          c && ToInt(c->colorMy) <= ToInt(COLOR_TYPE::Green)) {
        ui->SetSkillSprite(c);
        ++locked;
      }
    if (CubeBase* c = EffectTool::ItemRayDir({0.f, -5.f, 0.f}); c && c->colorMy != COLOR_TYPE::Air)
      ui->SetSkillSprite(c, 1);
    for (int k = 0; k < 11; ++k) gen->SetAndCreatCubeAll();
  });
}
// Every animal in every pose, for looking the art over: an animal to a column.
void BuildAnimalPoses(eng::World& w) {
  const std::vector<Figure>& poses = EveryPose();
  // Two blocks of poses side by side, an animal to a column in each.
  const int perBlock = 5;
  const float dx = 1.35f, dy = 2.2f;
  const glm::vec2 sheet{6.f * dx + 0.6f, float(perBlock) * dy + 0.4f};
  eng::GameObject* camObj = w.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0.f, 0.f, -16.f});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->backgroundColor = {0.23f, 0.16f, 0.12f, 1.f};
  camObj->AddComponent<FitSheet>()->sheet = sheet;
  cam->orthographicSize = FitSheet::SizeFor(sheet, cam->aspect());
  BuildBackdrop(w, *cam, 40.f);
  for (int kind = 0; kind < 3; ++kind)
    for (int i = 0; i < int(poses.size()); ++i) {
      const Figure& c = poses[i];
      const int column = (i / perBlock) * 3 + kind, row = i % perBlock;
      const glm::vec3 at{(float(column) - 2.5f) * dx, (float(perBlock - 1) / 2.f - float(row)) * dy - 0.5f, 0.f};
      MakeFigure(w, kind, c, at);
    }
}
}  // namespace

void RegisterGameScene() {
  eng::World::RegisterScene("Game", BuildGameScene);
  eng::World::RegisterScene("BoardPreview", BuildBoardPreview);
  eng::World::RegisterScene("AnimalPoses", BuildAnimalPoses);
}

}  // namespace scenes
