#include "scenes/GameScenePlayer.hpp"

#include "board/CreatCubeLevel.hpp"
#include "board/EffectTool.hpp"
#include "core/GameLayer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/SceneFade.hpp"
#include "platform/ui/Text.hpp"
#include "player/AnimalRig.hpp"
#include "player/CameraFollor.hpp"
#include "player/CharactorControl.hpp"
#include "player/MoveControl.hpp"
#include "player/PlayerHud.hpp"
#include "player/PlayerMove.hpp"
#include "player/RayRode.hpp"
#include "scenes/AdsObjects.hpp"

namespace scenes {
namespace {

// The character starts above the start rows and drops onto them.
constexpr glm::vec3 kStartPos{0.f, 9.f, -0.26f};
// Half the visible height on the 1080 x 1920 reference screen: 11.25 units
// across, so the seven columns stand centred with a margin, and with the camera
// 6 above the character four rows below it are in view.
constexpr float kCameraSize = 10.f;

eng::RectTransform& Rect(eng::GameObject* o) { return o->transformAs<eng::RectTransform>(); }

eng::GameObject* Panel(eng::World& w, const char* name, eng::Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                       glm::vec4 colour, bool catches) {
  eng::GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& r = Rect(o);
  r.SetAnchors(anchorMin, anchorMax);
  r.SetOffsetMin({0.f, 0.f});
  r.SetOffsetMax({0.f, 0.f});
  auto* img = o->AddComponent<eng::Image>();
  img->SetColor(colour);
  img->raycastTarget = catches;
  return o;
}

eng::Text* Label(eng::World& w, const char* name, eng::Transform* parent, const std::string& text, int size,
                 glm::vec2 pos, glm::vec2 box, glm::vec4 colour = glm::vec4(1.f)) {
  eng::GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& r = Rect(o);
  r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r.SetSizeDelta(box);
  r.SetAnchoredPosition(pos);
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = true;
  t->SetColor(colour);
  return t;
}

eng::Button* ButtonAt(eng::World& w, const char* name, eng::Transform* parent, const std::string& text, glm::vec2 pos,
                      glm::vec4 colour) {
  eng::GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& r = Rect(o);
  r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r.SetSizeDelta({420.f, 130.f});
  r.SetAnchoredPosition(pos);
  auto* img = o->AddComponent<eng::Image>();
  img->sprite = eng::SpriteRef{"ui/button", {}};
  img->SetColor(colour);
  auto* b = o->AddComponent<eng::Button>();
  Label(w, "Text", &o->transform(), text, 56, {0.f, 0.f}, {420.f, 130.f});
  return b;
}

eng::GameObject* Model(eng::World& w, eng::Transform* parent, int kind, std::vector<eng::Ref<eng::Animator>>& out) {
  eng::GameObject* m = w.CreateObject(AnimalRig::KindFolder(kind), parent);
  m->layer = GameLayer::Player;
  // The model stands 0.26 behind the character's object, which rests at z = -0.26.
  m->transform().SetLocalPosition({0.f, 0.f, 0.26f});
  m->transform().SetLocalEulerAngles({0.f, CharactorControl::kFaceCamera, 0.f});
  auto* a = m->AddComponent<eng::Animator>();
  a->SetController(AnimalRig::CharacterController());
  auto* rig = m->AddComponent<AnimalRig>();
  rig->animal = AnimalRig::KindFolder(kind);
  out.push_back(a);
  // Only the saved kind is shown.
  m->SetActive(kind == CharactorControl::SavedKind());
  return m;
}

}  // namespace

PlayerObjects BuildGameScenePlayer(eng::World& w, CreatCubeLevel* generator, EffectTool* effects) {
  PlayerObjects out;

  BuildAdsManager(w);
  if (effects && !effects->GetComponent<eng::SceneFade>()) {
    auto* fade = effects->gameObject().AddComponent<eng::SceneFade>();
    fade->duration = 1.f;
    fade->color = {0.f, 0.f, 0.f, 1.f};
  }

  // ---- the character ----
  eng::GameObject* p = w.CreateObject("Player");
  p->layer = GameLayer::Player;
  p->transform().SetPosition(kStartPos);
  auto* rode = p->AddComponent<RayRode>();
  auto* move = p->AddComponent<MoveControl>();
  auto* pm = p->AddComponent<PlayerMove>();
  move->judgeMask = GameLayer::Mask(kBackgroundLayer);
  move->creatMy = generator;
  if (generator) generator->playerTransMy = &p->transform();
  (void)rode;

  eng::GameObject* ctrlObj = w.CreateObject("Charactor", &p->transform());
  ctrlObj->layer = GameLayer::Player;
  auto* cc = ctrlObj->AddComponent<CharactorControl>();
  cc->player = p;
  cc->move_control = move;
  cc->rabbitObj = Model(w, &ctrlObj->transform(), 0, cc->animatorMyArr);
  cc->catObj = Model(w, &ctrlObj->transform(), 1, cc->animatorMyArr);
  cc->bearObj = Model(w, &ctrlObj->transform(), 2, cc->animatorMyArr);
  pm->charaControlMy = cc;
  out.player = p;
  out.move = pm;

  // ---- cameras ----
  eng::GameObject* camObj = w.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0.f, kStartPos.y + 6.f, CameraFollor::kCameraZ});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->backgroundColor = {0.23f, 0.16f, 0.12f, 1.f};  // deep earth behind the column
  cam->cullingMask = ~GameLayer::Mask(kBossLayer);
  auto* follow = camObj->AddComponent<CameraFollor>();
  follow->transPlayer = &p->transform();
  out.mainCamera = camObj;

  eng::GameObject* bossObj = w.CreateObject("Boss Camera");
  bossObj->transform().SetPosition({0.f, 1000.f, CameraFollor::kCameraZ});
  auto* boss = bossObj->AddComponent<eng::Camera>();
  boss->orthographicSize = kCameraSize;
  boss->rect = {0.f, 0.8f, 1.f, 0.2f};  // the top fifth of the screen
  boss->depth = 1.f;
  boss->cullingMask = GameLayer::Mask(kBossLayer);
  boss->backgroundColor = {0.16f, 0.2f, 0.34f, 1.f};
  follow->cameraMonster = boss;
  out.bossCamera = bossObj;

  // The background that catches taps on empty cells: behind the cubes,
  // following the camera, wider and taller than any screen.
  eng::GameObject* back = w.CreateObject("Background", &camObj->transform());
  back->layer = kBackgroundLayer;
  back->transform().SetLocalPosition({0.f, 0.f, 30.f});
  back->AddComponent<eng::BoxCollider>(glm::vec3(60.f, 80.f, 1.f));

  // ---- the start mask and the revival window ----
  eng::GameObject* canvasObj = eng::CreateUIObject(w, "PlayerCanvas");
  auto* canvas = canvasObj->AddComponent<eng::Canvas>();
  canvas->sortingOrder = 20;
  eng::Transform* ct = &canvasObj->transform();

  eng::GameObject* replay = Panel(w, "ReplayWindow", ct, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f, 0.f, 0.6f}, true);
  eng::GameObject* card = eng::CreateUIObject(w, "Card", &replay->transform());
  Rect(card).SetSizeDelta({860.f, 720.f});
  card->AddComponent<eng::Image>()->sprite = eng::SpriteRef{"ui/panel", {}};
  Label(w, "Title", &card->transform(), "复活", 96, {0.f, 230.f}, {800.f, 140.f}, {0.55f, 0.27f, 0.12f, 1.f});
  Label(w, "Hint", &card->transform(), "观看视频，原地复活一次", 52, {0.f, 60.f}, {800.f, 120.f},
        {0.35f, 0.22f, 0.15f, 1.f});
  eng::Button* revive = ButtonAt(w, "ReLifeButton", &card->transform(), "复活", {0.f, -180.f}, glm::vec4(1.f));
  eng::Ref<PlayerMove> pmRef(pm);
  revive->AddListener([pmRef] {
    if (pmRef) pmRef->VideoRePlay();
  });
  replay->SetActive(false);

  eng::GameObject* mask = Panel(w, "StartMask", ct, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f, 0.f, 0.45f}, true);
  Label(w, "Tap", &mask->transform(), "点击开始", 110, {0.f, 0.f}, {900.f, 200.f});
  mask->AddComponent<eng::Button>()->AddListener([] { PlayerHud::TouchGameStar(); });
  eng::Text* notice = Label(w, "RemindReLife", &mask->transform(), "暂无视频，免费复活一次", 52, {0.f, -200.f},
                            {900.f, 120.f}, {1.f, 0.86f, 0.4f, 1.f});
  notice->gameObject().SetActive(false);
  pm->remindReLife = &notice->gameObject();

  PlayerHud::startMask = mask;
  PlayerHud::replayWindow = replay;
  out.startMask = mask;
  out.replayWindow = replay;
  return out;
}

}  // namespace scenes
