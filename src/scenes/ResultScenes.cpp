#include "scenes/ResultScenes.hpp"

#include "battle/WinSetDragon.hpp"
#include "core/MainParameter.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/SceneFade.hpp"
#include "player/AnimalRig.hpp"
#include "player/ItemCatalogue.hpp"
#include "player/Skin_ItemChange.hpp"
#include "player/BackdropCamera.hpp"
#include "player/CameraBase.hpp"
#include "player/CharactorControl.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "presentation/ButtonAniEffect.hpp"
#include "presentation/EnterEffect.hpp"
#include "presentation/LightEffect.hpp"
#include "presentation/RotateEffect.hpp"
#include "presentation/RotateMy.hpp"
#include "presentation/SoundOnShow.hpp"
#include "progress/WriteInfo.hpp"
#include "scenes/Backdrop.hpp"
#include "scenes/SceneAudio.hpp"
#include "scenes/SceneUi.hpp"
#include "scenes/SoundSwitches.hpp"
#include "scenes/WheelScene.hpp"

namespace scenes {

namespace {

using namespace ui;

// Shows the saved animal (the save may load after the three were made) and
// holds it in one pose.
class ResultAnimal : public eng::Component {
 public:
  eng::Ref<eng::GameObject> models[3];
  int stateNum = CharactorControl::kIdle;
  void Start() override {
    const int kind = MainParameter::SavedCharacter();
    for (int k = 0; k < 3; ++k)
      if (models[k]) models[k]->SetActive(k == kind);
  }
  void Update() override {
    for (auto& m : models)
      if (m && m->activeSelf())
        if (auto* a = m->GetComponent<eng::Animator>()) a->SetInteger("StateNum", stateNum);
  }
};

struct Stage {
  eng::Transform* canvas = nullptr;
  eng::GameObject* card = nullptr;
};

// The save and the hub (when the game starts here), the backdrop, the animal
// in its pose, and the card under it.
Stage BuildStage(eng::World& w, const char* backdrop, glm::vec4 shade, int pose, const char* banner,
                 const std::string& title) {
  w.CreateObject("MainParameter")->AddComponent<MainParameter>();
  w.CreateObject("WriteInfo")->AddComponent<WriteInfo>();

  // Half the visible height on the reference screen: 4.5 units across.
  constexpr float kCameraSize = 4.f;
  eng::GameObject* camObj = w.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0.f, 0.f, -16.f});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = CameraBase::FitSize(kCameraSize, float(eng::Screen::width()), float(eng::Screen::height()));
  cam->backgroundColor = {0.16f, 0.1f, 0.07f, 1.f};

  // A piece of the level map behind, large enough for the tallest screen, and
  // mirrored at both sides (where it joins without a seam) for a wide window,
  // which a camera behind the play area fills.
  constexpr glm::vec2 kBack{12.9f, 12.f};
  for (int side = -1; side <= 1; ++side) {
    eng::GameObject* back = w.CreateObject("Backdrop");
    back->layer = kBackdropLayer;
    back->transform().SetPosition({float(side) * kBack.x, 0.f, 10.f});
    auto* sr = back->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{backdrop, {}}, kBack);
    sr->flipX = side != 0;
    sr->SetColor(shade);
  }
  eng::GameObject* fillObj = w.CreateObject("Backdrop Camera");
  auto* fill = fillObj->AddComponent<eng::Camera>();
  fill->fillsWindow = true;
  fill->depth = -10.f;
  fill->cullingMask = 1u << kBackdropLayer;
  fill->backgroundColor = cam->backgroundColor;
  fillObj->AddComponent<BackdropCamera>()->leader = cam;

  eng::GameObject* holder = w.CreateObject("Animal");
  holder->transform().SetPosition({0.f, -0.2f, 0.f});
  holder->transform().SetLocalScale(glm::vec3(2.2f));
  auto* show = holder->AddComponent<ResultAnimal>();
  show->stateNum = pose;
  for (int k = 0; k < 3; ++k) {
    eng::GameObject* m = w.CreateObject(AnimalRig::KindFolder(k), &holder->transform());
    m->transform().SetLocalEulerAngles({0.f, CharactorControl::kFaceCamera, 0.f});
    m->AddComponent<eng::Animator>()->SetController(AnimalRig::CharacterController());
    m->AddComponent<AnimalRig>()->animal = AnimalRig::KindFolder(k);
    show->models[k] = m;
  }
  // The saved animal in what it wears.
  auto* dress = holder->AddComponent<Skin_ItemChange>();
  for (int k = 0; k < 3; ++k) {
    dress->animalRenderArr.push_back(show->models[k]->GetComponent<AnimalRig>());
    for (int i = 0; i < ItemCatalogue::kSkinCount; ++i)
      (k == 0 ? dress->rabbitSkinArr : k == 1 ? dress->catSkinArr : dress->bearSkinArr)
          .push_back(ItemCatalogue::SkinPalette(k, i));
  }

  Stage s;
  s.canvas = CanvasRoot(w, "ResultCanvas", 10);
  eng::Image* ribbon = Picture(w, "Banner", s.canvas, banner, {0.f, 0.f}, {960.f, 277.f});
  Rect(&ribbon->gameObject()).SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  Rect(&ribbon->gameObject()).SetAnchoredPosition({0.f, -230.f});
  Label(w, "Title", &ribbon->transform(), title, 84, {0.f, 16.f}, {600.f, 130.f}, kWhite);
  eng::DOScale(ribbon->transform(), 1.05f, 0.8f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo);

  eng::Image* card = Picture(w, "Card", s.canvas, "hud/panel", {0.f, 0.f}, {860.f, 640.f}, true);
  Rect(&card->gameObject()).SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  Rect(&card->gameObject()).SetAnchoredPosition({0.f, 440.f});
  s.card = &card->gameObject();
  return s;
}

// Seconds of the result alone before the lucky wheel.
constexpr float kWheelAfterWin = 1.2f;

std::function<void()> FadeTo(eng::World& w, const char* scene) {
  return [&w, scene] { eng::SceneFade::FadeAndLoad(w, scene, {0.f, 0.f, 0.f, 1.f}, 0.5f); };
}

void BuildWinScene(eng::World& w) {
  Stage s = BuildStage(w, "map/land_00", glm::vec4(1.f), CharactorControl::kVictory, "hud/win_banner", "胜利！");
  eng::Transform* card = &s.card->transform();
  Label(w, "GotLabel", card, "获得金币", 48, {-170.f, 200.f}, {300.f, 80.f});
  Picture(w, "Coin", card, "hud/coin", {40.f, 200.f}, {100.f, 100.f});
  eng::Text* got = Label(w, "CoinGetText", card, "+0", 72, {210.f, 200.f}, {260.f, 100.f}, {0.85f, 0.5f, 0.05f, 1.f});
  got->alignment = eng::TextAnchor::MiddleLeft;
  Label(w, "AllLabel", card, "金币总数", 48, {-170.f, 70.f}, {300.f, 80.f});
  Picture(w, "CoinSmall", card, "hud/coin", {40.f, 70.f}, {80.f, 80.f});
  eng::Text* all = Label(w, "CoinAllText", card, "0", 56, {210.f, 70.f}, {260.f, 90.f});
  all->alignment = eng::TextAnchor::MiddleLeft;
  auto* display = s.card->AddComponent<WinSetDragon>();
  display->coinGetText = got;
  display->coinAllText = all;
  TextButton(w, "map", card, "hud/button_green", "返回地图", {0.f, -160.f}, {440.f, 150.f}, FadeTo(w, "Map"));
  // The fanfare rang in the fight; here the coins chink (WinSetDragon) over the win's tune.
  BuildSceneAudio(w, Bgm::win, false);
  // Sun rays turning slowly behind the winner; the coins won pop in, the
  // coin spins, its glow comes and goes.
  eng::GameObject* rays = w.CreateObject("Rays");
  rays->transform().SetPosition({0.f, 1.2f, 5.f});
  rays->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{"fx/rays", {}}, glm::vec2(7.f))->SetColor({1.f, 1.f, 1.f, 0.7f});
  rays->AddComponent<RotateEffect>();
  got->gameObject().AddComponent<EnterEffect>()->enterWaitTime = 0.3f;
  if (eng::GameObject* coin = w.Find("Coin")) {
    eng::Image* glow = Picture(w, "CoinGlow", card, "fx/rays", {40.f, 200.f}, {190.f, 190.f});
    glow->transform().SetSiblingIndex(coin->transform().GetSiblingIndex());  // under the coin
    glow->gameObject().AddComponent<LightEffect>();
    coin->AddComponent<RotateMy>();
  }
  AnimateButton(w.Find("map"), AudioButtonManage::kClick, false)->autoMove = true;

  // A moment after the result the lucky wheel takes its place.
  WheelObjects wheel = BuildWheel(w, CanvasRoot(w, "WheelCanvas", 20));
  wheel.root->SetActive(false);
  eng::Ref<eng::GameObject> wheelRoot(wheel.root), result(&s.canvas->gameObject());
  eng::NewSequence().AppendInterval(kWheelAfterWin).AppendCallback([wheelRoot, result] {
    if (wheelRoot) wheelRoot->SetActive(true);
    if (result) result->SetActive(false);
  });
}

void BuildLoseScene(eng::World& w) {
  Stage s = BuildStage(w, "map/land_09", glm::vec4(0.6f, 0.6f, 0.7f, 1.f), CharactorControl::kDead,
                       "map/lose_banner", "挑战失败");
  eng::Transform* card = &s.card->transform();
  Label(w, "Hint", card, "别灰心！\n换个方向挖，再来一次吧。", 50, {0.f, 150.f}, {740.f, 200.f});
  TextButton(w, "retry", card, "hud/button_green", "再试一次", {0.f, -60.f}, {440.f, 150.f}, FadeTo(w, "Game"));
  TextButton(w, "map", card, "hud/button_yellow", "返回地图", {0.f, -220.f}, {380.f, 130.f}, FadeTo(w, "Map"));
  // The loss's falling sigh, once, over a slow tune that lifts towards the next try.
  BuildSceneAudio(w, Bgm::lose, false);
  s.card->AddComponent<SoundOnShow>()->sound = AudioButtonManage::kLose;
  AnimateButton(w.Find("retry"), AudioButtonManage::kClick, false)->autoMove = true;
  AnimateButton(w.Find("map"), AudioButtonManage::kClickSoft, false);
}

}  // namespace

void RegisterResultScenes() {
  eng::World::RegisterScene("WinSceneNew", BuildWinScene);
  eng::World::RegisterScene("LoseDragon", BuildLoseScene);
}

}  // namespace scenes
