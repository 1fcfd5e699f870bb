#include "scenes/GameScenePlayer.hpp"

#include "board/CreatCubeLevel.hpp"
#include "board/EffectTool.hpp"
#include "core/GameLayer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/SceneFade.hpp"
#include "player/AnimalRig.hpp"
#include "player/CameraFollor.hpp"
#include "player/CharactorControl.hpp"
#include "player/MoveControl.hpp"
#include "player/PlayerMove.hpp"
#include "player/RayRode.hpp"
#include "progress/Ads_Manager.hpp"

namespace scenes {
namespace {

// The character starts above the start rows and drops onto them.
constexpr glm::vec3 kStartPos{0.f, 9.f, -0.26f};
// Half the visible height on the 1080 x 1920 reference screen: 11.25 units
// across, so the seven columns stand centred with a margin, and with the camera
// 6 above the character four rows below it are in view.
constexpr float kCameraSize = 10.f;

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

  if (!Ads_Manager::adsManageInstance) {
    eng::GameObject* ads = w.CreateObject("Ads_Manager");
    ads->AddComponent<Ads_Manager>();
  }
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
  boss->rect = {0.f, 0.68f, 1.f, 0.32f};  // the HUD's boss band at the top; the HUD keeps it there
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

  return out;
}

}  // namespace scenes
