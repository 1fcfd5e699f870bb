#include "scenes/GameScenePlayer.hpp"

#include "board/CreatCubeLevel.hpp"
#include "board/EffectTool.hpp"
#include "core/GameLayer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/SceneFade.hpp"
#include "platform/ui/Text.hpp"
#include "player/AnimalRig.hpp"
#include "player/BackdropCamera.hpp"
#include "player/CameraFollor.hpp"
#include "player/CharactorControl.hpp"
#include "player/ItemCatalogue.hpp"
#include "player/MoveControl.hpp"
#include "player/PlayerMove.hpp"
#include "player/RayRode.hpp"
#include "player/ScreenShake.hpp"
#include "player/Skin_ItemChange.hpp"
#include "presentation/DepthReadout.hpp"
#include "scenes/AdsObjects.hpp"
#include "scenes/Backdrop.hpp"

namespace scenes {
namespace {

// Where the character's feet rest on the top start row (whose upper face is
// the surface): it starts there, standing, and the camera frames it there
// from the first frame.
constexpr float kRestFeetY = 8.f;
constexpr glm::vec3 kStartPos{0.f, kRestFeetY, -0.26f};
// The top of the screen that the boss and the fight's display own, in canvas
// units of the 1920 of the reference screen; the board area is the rest.
constexpr float kBossBand = 620.f;
// 8.44 units across (the seven columns fill 83 % of the width); on the
// reference screen's board area, 1080 x 1300, 10.16 rows tall. With the
// camera 1.3 below the feet, 6.4 rows are in view below the character and
// 3.8 above them.
constexpr float kCameraSize = 7.5f;
constexpr float kDistanceCamera = -1.3f;

eng::RectTransform& Rect(eng::GameObject* o) { return o->transformAs<eng::RectTransform>(); }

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
  // The chosen character in what it wears.
  auto* dress = ctrlObj->AddComponent<Skin_ItemChange>();
  for (eng::GameObject* m : {cc->rabbitObj.get(), cc->catObj.get(), cc->bearObj.get()})
    dress->animalRenderArr.push_back(m->GetComponent<AnimalRig>());
  for (int i = 0; i < ItemCatalogue::kSkinCount; ++i) {
    dress->rabbitSkinArr.push_back(ItemCatalogue::SkinPalette(0, i));
    dress->catSkinArr.push_back(ItemCatalogue::SkinPalette(1, i));
    dress->bearSkinArr.push_back(ItemCatalogue::SkinPalette(2, i));
  }
  pm->charaControlMy = cc;
  out.player = p;
  out.move = pm;

  // ---- cameras ----
  eng::GameObject* camObj = w.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0.f, kRestFeetY + kDistanceCamera, CameraFollor::kCameraZ});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->backgroundColor = {0.23f, 0.16f, 0.12f, 1.f};  // deep earth behind the column
  cam->cullingMask = ~GameLayer::Mask(kBossLayer);
  auto* follow = camObj->AddComponent<CameraFollor>();
  follow->transPlayer = &p->transform();
  follow->distanceCamera = kDistanceCamera;
  follow->bossBand = kBossBand;
  // The column exists from 7 rows below the feet (the next chunk is made as
  // soon as the character is inside the last one) up to 7 rows above them
  // (the pool takes back what is further up): a tall board area shows no more
  // than that, with room for the follow's lag on a fall.
  follow->growDownward = true;
  follow->rowsBelowMax = 6.9f;
  follow->rowsAboveMax = 6.3f;
  follow->minWidth = 7.3f;
  follow->shake = camObj->AddComponent<ScreenShake>();
  out.mainCamera = camObj;

  eng::GameObject* bossObj = w.CreateObject("Boss Camera");
  bossObj->transform().SetPosition({0.f, 1000.f, CameraFollor::kCameraZ});
  auto* boss = bossObj->AddComponent<eng::Camera>();
  boss->orthographicSize = kCameraSize;
  boss->rect = {0.f, 1.f - kBossBand / 1920.f, 1.f, kBossBand / 1920.f};  // kept by the follower
  boss->depth = 1.f;
  boss->cullingMask = GameLayer::Mask(kBossLayer);
  boss->backgroundColor = {0.16f, 0.2f, 0.34f, 1.f};
  follow->cameraMonster = boss;
  out.bossCamera = bossObj;
  // The band goes on at the sides of a wide window: the lair, seen as the
  // boss camera sees it, over the rock's rows there.
  eng::GameObject* bandSideObj = w.CreateObject("Band Side Camera");
  auto* bandSide = bandSideObj->AddComponent<eng::Camera>();
  bandSide->fillsWindow = true;
  bandSide->depth = -9.f;
  bandSide->cullingMask = boss->cullingMask;
  bandSide->backgroundColor = boss->backgroundColor;
  bandSide->rect = boss->rect;
  auto* bandFollow = bandSideObj->AddComponent<BackdropCamera>();
  bandFollow->leader = boss;
  bandFollow->leaderRows = true;

  BuildBackdrop(w, *cam, kRestFeetY);

  // The board's own marks on the screen: the shade under the fight's band
  // and the depth readout; drawn under the fight's display.
  eng::GameObject* boardCanvas = eng::CreateUIObject(w, "BoardCanvas");
  boardCanvas->AddComponent<eng::Canvas>()->sortingOrder = 5;
  eng::GameObject* shade = eng::CreateUIObject(w, "BandShade", &boardCanvas->transform());
  {
    auto& r = Rect(shade);
    r.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    r.SetPivot({0.5f, 1.f});
    r.SetOffsetMin({0.f, -kBossBand - 36.f});
    r.SetOffsetMax({0.f, -kBossBand});
    auto* img = shade->AddComponent<eng::Image>();
    img->sprite = eng::SpriteRef{"ui/band_shade", {}};
    img->raycastTarget = false;
  }
  eng::GameObject* pill = eng::CreateUIObject(w, "Depth", &boardCanvas->transform());
  {
    auto& r = Rect(pill);
    r.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    r.SetPivot({0.f, 1.f});
    r.SetSizeDelta({220.f, 58.f});
    // Under the fight's skill panel at the band's lower edge.
    r.SetAnchoredPosition({12.f, -kBossBand - 170.f});
    auto* img = pill->AddComponent<eng::Image>();
    img->sprite = eng::SpriteRef{"ui/pill", {}};
    img->SetColor({0.f, 0.f, 0.f, 0.42f});
    img->raycastTarget = false;
    eng::Text* t = Label(w, "Rows", &pill->transform(), DepthReadout::TextFor(0), 34, {0.f, 0.f}, {220.f, 58.f},
                         {1.f, 0.95f, 0.85f, 1.f});
    auto* readout = pill->AddComponent<DepthReadout>();
    readout->label = t;
    readout->startFeetY = kRestFeetY;
  }

  // The background that catches taps on empty cells: behind the cubes,
  // following the camera, wider and taller than any screen.
  eng::GameObject* back = w.CreateObject("Background", &camObj->transform());
  back->layer = kBackgroundLayer;
  back->transform().SetLocalPosition({0.f, 0.f, 30.f});
  back->AddComponent<eng::BoxCollider>(glm::vec3(60.f, 80.f, 1.f));

  return out;
}

}  // namespace scenes
