/*
 * Registers eight preview scenes, seven for the tutorial's picture sets and one for the map
 * dialogue. A tutorial preview sets the level first, then builds the audio, the board, the player
 * and the tutorial over them. The dialogue preview needs no board: it sets up a camera with a
 * backdrop, a canvas with sky, clouds and two speaking animals, and then the dialogue. Nothing is
 * built at registration, as each builder runs when its scene is loaded.
 */
#include "scenes/TeachScene.hpp"

#include <string>

#include "core/MainParameter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/MoveCloud.hpp"
#include "presentation/ProgressLink.hpp"
#include "scenes/Backdrop.hpp"
#include "scenes/DialogueScene.hpp"
#include "scenes/GameSceneBoard.hpp"
#include "scenes/GameScenePlayer.hpp"
#include "scenes/SceneAudio.hpp"
#include "scenes/TutorialScene.hpp"
#include "tutorial/TeacherImageManage.hpp"

namespace scenes {

namespace {

// The level whose start shows each set; the help set opens on a level with none.
constexpr int kSetLevel[7] = {0, 3, 1, 5, 10, 18, 23};

// The set must be 0 to 6, as it indexes kSetLevel unchecked. Set 5, for example, gives level 18,
// which goes to both ProgressLink and MainParameter so that the two agree before anything is
// built. Set 1 borrows level 3 and has to be opened by hand at the end.
void BuildTutorialPreview(eng::World& w, int set) {
  ProgressLink::SetLevelNum(kSetLevel[set]);
  w.CreateObject("MainParameter")->AddComponent<MainParameter>()->nowLevelNum = kSetLevel[set];
  BuildSceneAudio(w, FightTune(kSetLevel[set]), true);
  BoardObjects board = BuildGameSceneBoard(w, true);
  BuildGameScenePlayer(w, board.generator, board.effects);
  TeacherImageManage* t = BuildTutorial(w);
  if (set == 1) t->TeacherFunc2Open();
}

eng::RectTransform& Rect(eng::GameObject* o) { return o->transformAs<eng::RectTransform>(); }

// Art may be empty, which leaves a plain image, but not null, since its first character is read.
// The picture takes no taps, so they reach what lies behind it.
eng::GameObject* Picture(eng::World& w, const char* name, eng::Transform* parent, const char* art, glm::vec2 pos,
                         glm::vec2 size) {
  eng::GameObject* o = eng::CreateUIObject(w, name, parent);
  Rect(o).SetSizeDelta(size);
  Rect(o).SetAnchoredPosition(pos);
  auto* im = o->AddComponent<eng::Image>();
  if (*art) im->sprite = eng::SpriteRef{art, {}};
  im->raycastTarget = false;
  return o;
}

void BuildDialoguePreview(eng::World& w) {
  ProgressLink::Reset();
  BuildSceneAudio(w, Bgm::map, false);
  // Rock round the landscape on a wide window.
  eng::GameObject* camObj = w.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0.f, 0.f, -16.f});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = 8.f;
  cam->backgroundColor = {0.23f, 0.16f, 0.12f, 1.f};
  // The backdrop gets the same 8 as the camera's orthographicSize; change both together.
  BuildBackdrop(w, *cam, 8.f);
  eng::GameObject* canvas = eng::CreateCanvasObject(w, "Landscape", 0);
  eng::GameObject* back = Picture(w, "Sky", &canvas->transform(), "hud/top_band", {0.f, 0.f}, {1080.f, 1920.f});
  // Stretching comes after Picture has set the fixed 1080 by 1920, so the sky follows the canvas's
  // size instead.
  Rect(back).StretchToParent();
  // Two clouds drifting over the sky.
  eng::GameObject* sky = eng::CreateUIObject(w, "Clouds", &canvas->transform());
  auto* drift = sky->AddComponent<MoveCloud>();
  // Each cloud must also go into moveTransArr, the list MoveCloud is given to work on.
  for (glm::vec2 at : {glm::vec2(-200.f, 620.f), glm::vec2(300.f, 420.f)}) {
    eng::GameObject* c = Picture(w, "Cloud", &sky->transform(), "hud/smoke", at, {300.f, 170.f});
    drift->moveTransArr.push_back(&c->transform());
  }
  eng::GameObject* cat = Picture(w, "Cat", &canvas->transform(), "dialogue/cat", {-250.f, -80.f}, {240.f, 320.f});
  AddSpeaker(w, cat, MarkerLines(), {40.f, 280.f});
  eng::GameObject* bear = Picture(w, "Bear", &canvas->transform(), "dialogue/bear", {250.f, -80.f}, {240.f, 320.f});
  // The marker offsets mirror each other, 40 inward from either animal.
  AddSpeaker(w, bear, ShopLines(2), {-40.f, 280.f});
  BuildMapDialogue(w);
}

}  // namespace

void RegisterTeachScenes() {
  // The set is captured by value because the loop has ended by the time a scene is built. The
  // bound of 7 must match kSetLevel.
  for (int set = 0; set < 7; ++set)
    eng::World::RegisterScene("Tutorial" + std::to_string(set), [set](eng::World& w) { BuildTutorialPreview(w, set); });
  eng::World::RegisterScene("Dialogue", BuildDialoguePreview);
}

}  // namespace scenes
