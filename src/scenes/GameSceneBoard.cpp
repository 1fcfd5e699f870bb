#include "scenes/GameSceneBoard.hpp"

#include "board/AirBaseFunc.hpp"
#include "core/Grid.hpp"
#include "board/ConnectControlAll.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CreatCubeStart.hpp"
#include "board/CubeBase.hpp"
#include "board/CubeBaseInfo.hpp"
#include "board/DesPartical.hpp"
#include "board/DownManage.hpp"
#include "board/EffectTool.hpp"
#include "core/GameLayer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace scenes {

using eng::Material;

namespace {
// Four colours apart in hue and in lightness, each with its own mark, so that
// they stay apart for players who do not tell every colour apart.
const glm::vec4 kRed{0.87f, 0.22f, 0.20f, 1.f};
const glm::vec4 kYellow{1.00f, 0.80f, 0.16f, 1.f};
const glm::vec4 kBlue{0.16f, 0.42f, 0.92f, 1.f};
const glm::vec4 kGreen{0.30f, 0.78f, 0.42f, 1.f};
// BoardMaterials makes no body in this colour; it tints the burst of a skill cube.
const glm::vec4 kSkill{1.00f, 0.93f, 0.55f, 1.f};
const glm::vec4 kStone{0.50f, 0.49f, 0.47f, 1.f};
const glm::vec4 kClear{0.55f, 0.90f, 1.00f, 1.f};

// A tile in a cube colour with its mark in the middle of the face.
eng::MaterialPtr ColourCube(const char* name, glm::vec4 colour, glm::vec4 markColour, const char* mark) {
  return Material::Make(name, Material::Look::Tile, colour, markColour, eng::SpriteRef{mark, ""});
}
}  // namespace

// Any number outside 0 to 5, not just 6, gives the clear-stage colour.
glm::vec4 KindColour(int kind) {
  switch (kind) {
    case 0: return kRed;
    case 1: return kYellow;
    case 2: return kBlue;
    case 3: return kGreen;
    case 4: return kSkill;
    case 5: return kStone;
    default: return kClear;
  }
}

// The place in the list is the kind number. Slot 4 is null but must stay, or stone and clear stage
// would move down by one.
std::vector<eng::MaterialPtr> BoardMaterials() {
  // A mark has to stand out from its face: light on red, blue and green, dark on the pale yellow.
  const glm::vec4 light{1.f, 1.f, 1.f, 0.85f};
  const glm::vec4 dark{0.25f, 0.12f, 0.02f, 0.75f};
  // Grey rock: a rough, darker bevel and a duller face, cracked all over.
  auto stone = Material::Make("CubeStone", Material::Look::Tile, kStone, glm::vec4(0.22f, 0.21f, 0.2f, 0.9f),
                              eng::SpriteRef{"marks/crack", ""});
  stone->shading = {0.02f, 0.035f, 0.10f, 0.22f, 0.10f, 0.28f, 0.45f, 0.02f, 0.18f, 0.06f};
  stone->markSize = 1.f;
  return {
      ColourCube("CubeRed", kRed, light, "marks/ring"),
      ColourCube("CubeYellow", kYellow, dark, "marks/star"),
      ColourCube("CubeBlue", kBlue, light, "marks/diamond"),
      ColourCube("CubeGreen", kGreen, light, "marks/leaf"),
      nullptr,  // a skill cube shows its icon, not a body
      stone,
      ClearStageMaterial(),
  };
}

// Made once, on the first call, and shared from then on: slot 6 of BoardMaterials and the start
// rows' clearMat come from the same material, so a change to it shows on both.
eng::MaterialPtr ClearStageMaterial() {
  // Glassy and glowing: a bright, thin bevel and a strong highlight.
  static eng::MaterialPtr m = [] {
    auto clear = Material::Make("CubeClearStage", Material::Look::Tile, kClear, glm::vec4(1.f, 1.f, 1.f, 0.9f),
                                eng::SpriteRef{"marks/glow", ""});
    clear->shading = {0.02f, 0.03f, 0.08f, 0.55f, 0.30f, 0.15f, 0.30f, 0.25f, 0.05f, 0.45f};
    return clear;
  }();
  return m;
}

// Makes a bare cube: the body has no material yet, and the icon and crack pictures are switched
// off. CubeBase is added last, when the body, box and both children are in place.
eng::GameObject* MakeCube(eng::World& w) {
  eng::GameObject* cube = w.CreateObject("Cube");
  cube->layer = GameLayer::Cube;
  auto* body = cube->AddComponent<eng::MeshRenderer>();
  // The position is the bottom centre of the cell; body and box fill the cell.
  body->offset = {0.f, 0.5f};
  // A box of size 1 centred 0.5 up spans 0 to 1 above the cube's position, the same cell that the
  // body fills.
  cube->AddComponent<eng::BoxCollider>(glm::vec3(1.f), glm::vec3(0.f, 0.5f, 0.f));
  eng::GameObject* icon = w.CreateObject("Icon", &cube->transform());
  // With the camera at negative z, -0.05 brings the icon in front of the face and also of the
  // crack at -0.04, which has the same sorting order.
  icon->transform().SetLocalPosition({0.f, 0.5f, -0.05f});
  auto* sprite = icon->AddComponent<eng::SpriteRenderer>();
  sprite->size = {0.86f, 0.86f};
  sprite->sortingOrder = 1;
  sprite->SetEnabled(false);
  // A stone's cracks, over its face; shown after its first hit.
  eng::GameObject* crack = w.CreateObject("Crack", &cube->transform());
  crack->transform().SetLocalPosition({0.f, 0.5f, -0.04f});
  auto* cracks = crack->AddComponent<eng::SpriteRenderer>();
  cracks->size = {1.f, 1.f};
  cracks->sortingOrder = 1;
  cracks->SetEnabled(false);
  cube->AddComponent<CubeBase>();
  return cube;
}

// Makes a template for an effect that is a single still picture. The name and art are copied into
// strings because the closure may be called long after the caller's pointers have gone.
eng::Template LookTemplate(const char* name, const char* art, float size) {
  std::string n = name, a = art;
  return [=](eng::World& w) {
    eng::GameObject* o = w.CreateObject(n);
    o->layer = GameLayer::Effect;
    o->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{a, {}}, glm::vec2(size));
    // Not kept for reuse, just like the bursts below.
    o->AddComponent<DesPartical>()->needReGet = false;
    return o;
  };
}

// Makes a template for one burst: all pieces start at time 0, and with a lifetime of 0.7 s, even
// allowing for the variation, they are gone before the object ends at 1.5 s.
eng::Template BurstTemplate(const char* name, glm::vec4 colour, glm::vec4 colour2, int count, float speed,
                            float gravity, float size) {
  std::string n = name;
  return [=](eng::World& w) {
    eng::GameObject* o = w.CreateObject(n);
    o->layer = GameLayer::Effect;
    auto* ps = o->AddComponent<eng::ParticleSystem>();
    ps->bursts = {eng::ParticleSystem::Burst{0.f, count}};
    ps->duration = 0.2f;
    ps->startLifetime = 0.7f;
    ps->lifetimeVariation = 0.35f;
    ps->startSpeed = speed;
    ps->speedVariation = 0.6f;
    ps->gravity = gravity;
    ps->drag = 1.5f;
    ps->startSize = size;
    // Pieces shrink to 30 percent of their size as they age: 0.2 ends at 0.06.
    ps->endSize = size * 0.3f;
    ps->spinSpeed = 240.f;
    ps->startColor = colour;
    ps->startColor2 = colour2;
    ps->shapeRadius = 0.3f;
    // Ends itself after 1.5 s: destroyed, or back into its pool when the
    // effect spawner keeps one (EffectTool).
    o->AddComponent<DesPartical>()->needReGet = false;
    return o;
  };
}

// One burst per kind, pushed in the order of KindColour's numbers, so the place in the list is the
// kind.
std::vector<eng::Template> CubeEffectTemplates() {
  // Moves each channel 45 percent of the way to white: red's 0.87, 0.22, 0.20 becomes about 0.93,
  // 0.57, 0.56. Alpha is set to 1.
  auto lighter = [](glm::vec4 c) { return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.f), 0.45f), 1.f); };
  std::vector<eng::Template> t;
  const char* names[] = {"EffectRed", "EffectYellow", "EffectBlue", "EffectGreen"};
  for (int k = 0; k < 4; ++k) t.push_back(BurstTemplate(names[k], KindColour(k), lighter(KindColour(k)), 14, 3.2f, 5.f, 0.22f));
  // Without gravity the skill sparks fly straight out, while the stone pieces below have the
  // strongest pull of the set.
  t.push_back(BurstTemplate("EffectSkill", kSkill, glm::vec4(1.f), 18, 3.8f, 0.f, 0.2f));
  t.push_back(BurstTemplate("EffectStone", kStone, glm::vec4(0.32f, 0.3f, 0.28f, 1.f), 16, 3.f, 9.f, 0.26f));
  t.push_back(BurstTemplate("EffectClearCube", kClear, glm::vec4(1.f), 14, 3.f, 3.f, 0.2f));
  return t;
}

// The slot number tells the effects apart. Slots 3 to 5 are given no effect here, and the list is
// sized first so that the clear-stage burst can sit at 6.
std::vector<eng::Template> DieItemEffectTemplates() {
  std::vector<eng::Template> t(7);
  t[0] = BurstTemplate("EffectDie", glm::vec4(0.45f, 0.1f, 0.55f, 1.f), glm::vec4(0.1f, 0.05f, 0.1f, 1.f), 30, 4.f, 2.f,
                       0.3f);
  t[1] = BurstTemplate("EffectRevive", glm::vec4(1.f, 0.95f, 0.6f, 1.f), glm::vec4(1.f), 30, 3.5f, -2.f, 0.25f);
  t[2] = BurstTemplate("EffectReviveTop", glm::vec4(0.75f, 1.f, 0.85f, 1.f), glm::vec4(1.f), 24, 2.5f, 4.f, 0.25f);
  t[6] = BurstTemplate("EffectClearStage", kClear, glm::vec4(1.f, 1.f, 1.f, 1.f), 60, 6.f, 1.f, 0.3f);
  return t;
}

// The order of work is parent, managers, generator, start rows: the generator needs the parent,
// and the start rows need the generator.
BoardObjects BuildGameSceneBoard(eng::World& w, bool generate) {
  BoardObjects out;
  eng::GameObject* parent = w.CreateObject("CubeParent");
  out.cubeParent = &parent->transform();

  eng::GameObject* m = w.CreateObject("CubeManage");
  out.manager = m;
  auto* info = m->AddComponent<CubeBaseInfo>();
  // The same layer that MakeCube gives its cubes; the two must change together.
  info->cubeLaya = GameLayer::Mask(GameLayer::Cube);
  auto* fx = m->AddComponent<EffectTool>();
  fx->effectPrefeb = CubeEffectTemplates();
  fx->effectDie_ItemArr = DieItemEffectTemplates();
  // Chips off a stone that takes a hit; a flash over each cube of a chain
  // clear and bright sparks as it goes; a burst where a falling cube lands on
  // the character.
  {
    // The closure below keeps its own copy of this template, makes the burst with it and then
    // changes the particle system, so the settings there win over those of BurstTemplate.
    eng::Template chips = BurstTemplate("EffectStoneChips", kStone, glm::vec4(0.75f, 0.73f, 0.7f, 1.f), 7, 2.6f, 9.f,
                                        0.15f);
    fx->chipPrefeb = [chips](eng::World& w) {
      eng::GameObject* o = chips(w);
      auto* ps = o->GetComponent<eng::ParticleSystem>();
      ps->sprite = eng::SpriteRef{"fx/shard", {}};
      ps->startLifetime = 0.45f;
      ps->angle = 90.f;
      ps->spread = 160.f;
      return o;
    };
    // A little larger than the cell of size 1, so the flash reaches past the cube's edges.
    fx->flashPrefeb = LookTemplate("EffectChainFlash", "fx/flash", 1.05f);
    const char* chainNames[] = {"EffectChainRed", "EffectChainYellow", "EffectChainBlue", "EffectChainGreen"};
    // Only the four colours get a chain burst, in kind order; skill, stone and clear-stage cubes
    // have none in this list.
    for (int k = 0; k < 4; ++k)
      fx->chainBurstPrefeb.push_back(BurstTemplate(chainNames[k], KindColour(k), glm::vec4(1.f, 0.97f, 0.8f, 1.f), 18,
                                                   5.f, 2.f, 0.2f));
    fx->impactPrefeb = LookTemplate("EffectImpact", "fx/bonk", 0.9f);
    fx->stoneCrackSprites = {eng::SpriteRef{"fx/crack_1", {}}, eng::SpriteRef{"fx/crack_2", {}}};
  }
  out.effects = fx;
  m->AddComponent<ConnectControlAll>();
  m->AddComponent<DownManage>();
  m->AddComponent<AirBaseFunc>();

  auto* gen = m->AddComponent<CreatCubeLevel>();
  gen->CommonPrefeb = MakeCube;
  gen->materArr = BoardMaterials();
  gen->parentEmpty = out.cubeParent;
  gen->hammerSprite = eng::SpriteRef{"icons/hammer", {}};
  // Every stage is then exactly 100 rows deep.
  gen->isFirstCreat = true;
  auto* start = m->AddComponent<CreatCubeStart>();
  start->creatManageMy = gen;
  start->clearMat = ClearStageMaterial();
  // Only the generator is switched off; it is still fully set up and returned, and the start rows'
  // component and the managers stay enabled.
  if (!generate) gen->SetEnabled(false);
  out.generator = gen;
  return out;
}

}  // namespace scenes
