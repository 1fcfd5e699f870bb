#include "scenes/GameSceneBoss.hpp"

#include <cstdio>
#include <string>

#include "battle/UIDragon.hpp"
#include "battle/HudMirror.hpp"
#include "board/StoneDamage.hpp"
#include "boss/BossCatalogue.hpp"
#include "boss/BossLair.hpp"
#include "boss/BossRig.hpp"
#include "boss/BossSwoonEffect.hpp"
#include "boss/DragonAtk.hpp"
#include "boss/DragonMove.hpp"
#include "boss/JudgeBallFire.hpp"
#include "boss/MonsterBat.hpp"
#include "boss/RotateTimeMonster.hpp"
#include "boss/SetSkinMonster.hpp"
#include "boss/ShowAtkBlack.hpp"
#include "boss/SuccubaMonster.hpp"
#include "core/GameLayer.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameScenePlayer.hpp"

namespace scenes {

namespace {
using eng::GameObject;

// Which of the three boss components each kind carries: the bats, spiders and
// the mosquito; the casters; the dragons, serpents, the eye and the warriors.
MonsterBase* AddBoss(GameObject* o, int kind) {
  switch (kind) {
    case 0: case 1: case 3: case 4: return o->AddComponent<MonsterBat>();
    case 2: case 5: case 9: case 12: case 13: return o->AddComponent<SuccubaMonster>();
    // Takes 6, 7, 8, 10, 11 and whatever else is left below BossCatalogue::kKinds, so a kind added
    // to the catalogue without a case here becomes a DragonAtk.
    default: return o->AddComponent<DragonAtk>();
  }
}

// A falling stone: the boulder's middle at the object's place.
GameObject* FallingStone(eng::World& w) {
  GameObject* o = w.CreateObject("FallingStone");
  o->layer = GameLayer::Effect;
  auto* s = o->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{"boss/common/falling_stone", {}},
                                                 glm::vec2(0.96f, 1.2f));
  s->offset = {0.f, 0.13f};
  s->sortingOrder = 8;
  o->AddComponent<StoneDamage>();
  o->AddComponent<HudMirror>()->source = s;  // seen over the counters too
  return o;
}

// A fireball in the boss's skin, two embers going round it; its behaviour
// waits until the ball has landed.
GameObject* Fireball(eng::World& w) {
  GameObject* o = w.CreateObject("Fireball");
  o->layer = GameLayer::Effect;
  o->AddComponent<JudgeBallFire>()->SetEnabled(false);
  GameObject* flame = w.CreateObject("Flame", &o->transform());
  flame->layer = GameLayer::Effect;
  auto* s = flame->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{"boss/common/fireball", {}}, glm::vec2(0.8f, 0.83f));
  s->sortingOrder = 9;
  flame->AddComponent<SetSkinMonster>();
  flame->AddComponent<HudMirror>()->source = s;  // seen over the counters too
  GameObject* embers = w.CreateObject("Embers", &o->transform());
  embers->layer = GameLayer::Effect;
  embers->AddComponent<RotateTimeMonster>();
  for (float side : {-1.f, 1.f}) {
    GameObject* e = w.CreateObject("Ember", &embers->transform());
    e->layer = GameLayer::Effect;
    e->transform().SetLocalPosition({0.46f * side, 0.f, -0.01f});
    auto* es = e->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{"fx/spark", {}}, glm::vec2(0.26f));
    es->SetColor({1.f, 0.78f, 0.35f, 0.95f});
    es->sortingOrder = 10;
  }
  return o;
}

GameObject* Child(eng::World& w, const std::string& name, eng::Transform* parent, int layer, glm::vec3 at = {}) {
  GameObject* o = w.CreateObject(name, parent);
  o->layer = layer;
  o->transform().SetLocalPosition(at);
  return o;
}

// ---------------------------------------------------------------- the skill overlay

GameObject* UIPart(eng::World& w, const std::string& name, eng::Transform* parent, glm::vec2 pos, glm::vec2 size) {
  GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& r = o->transformAs<eng::RectTransform>();
  // Both anchors sit at the parent's centre, so size is the element's full size and pos its offset
  // from that centre, whatever the parent measures.
  r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return o;
}

eng::Image* Picture(GameObject* o, const eng::SpriteRef& s, glm::vec4 colour = glm::vec4(1.f)) {
  auto* im = o->AddComponent<eng::Image>();
  im->sprite = s;
  im->SetColor(colour);
  // Without this the panel and its pictures would catch the tap meant for the start mask.
  im->raycastTarget = false;
  return im;
}

// The dark panel over the screen: the skill's picture on a turning sunburst,
// under it what the skill costs in each colour. Taps go through it to the
// start mask below.
GameObject* SkillOverlay(eng::World& w, eng::Transform* canvas) {
  GameObject* panel = eng::CreateUIObject(w, "SkillOverlay", canvas);
  panel->transformAs<eng::RectTransform>().StretchToParent();
  Picture(panel, {}, {0.02f, 0.01f, 0.05f, 0.7f})->fillsWindow = true;
  auto* show = panel->AddComponent<ShowAtkBlack>();
  GameObject* rays = UIPart(w, "Rays", &panel->transform(), {0.f, 280.f}, {600.f, 600.f});
  Picture(rays, {"hud/skill_panel", {}}, {1.f, 1.f, 1.f, 0.95f});
  show->rotateTrans = &rays->transformAs<eng::RectTransform>();
  const char* skills[4] = {"icons/skill_attack", "icons/skill_bomb", "icons/skill_recolour", "icons/skill_shield"};
  for (int k = 0; k < 4; ++k) {
    GameObject* s = UIPart(w, "Skill" + std::to_string(k), &panel->transform(), {0.f, 280.f}, {310.f, 310.f});
    Picture(s, {skills[k], {}});
    if (k == 0) {
      // The smoke of the attack, its first child.
      GameObject* smoke = UIPart(w, "Smoke", &s->transform(), {-60.f, -90.f}, {300.f, 300.f});
      Picture(smoke, {"hud/smoke", {}}, {1.f, 0.9f, 0.75f, 0.7f});
      smoke->SetActive(false);
    }
    s->SetActive(false);
    show->skillObjArr[size_t(k)] = &s->transformAs<eng::RectTransform>();
  }
  const char* palettes[4] = {"red", "yellow", "blue", "green"};
  for (int c = 0; c < 4; ++c) {
    GameObject* cost = UIPart(w, std::string("Cost") + palettes[c], &panel->transform(),
                              {-330.f + 220.f * float(c), -70.f}, {200.f, 240.f});
    Picture(UIPart(w, "Slot", &cost->transform(), {0.f, 30.f}, {160.f, 160.f}), {"hud/counter_slot", {}});
    GameObject* cube = UIPart(w, "Cube", &cost->transform(), {0.f, 30.f}, {118.f, 118.f});
    eng::Image* icon = Picture(cube, {"hud/counter_cube", palettes[c]});
    icon->type = eng::Image::Type::Filled;
    icon->fillMethod = eng::Image::FillMethod::Vertical;
    show->colorIconArr[size_t(c)] = icon;
    GameObject* label = UIPart(w, "Cost", &cost->transform(), {0.f, -85.f}, {220.f, 70.f});
    auto* t = label->AddComponent<eng::Text>();
    t->text = "0/0";
    t->fontSize = 52;
    t->bold = true;
    t->SetColor({1.f, 0.95f, 0.8f, 1.f});
    show->colorNumArr[size_t(c)] = t;
  }
  return panel;
}
}  // namespace

eng::Template BossModelTemplate(int kind, int layer, eng::Ref<GameObject> stunEffect, eng::Ref<GameObject> headFlash) {
  // Captures by value, since the template is stored and may run long after the call that made it
  // has returned. Every model it makes refers to the same stun effect and flash rather than owning
  // copies.
  return [=](eng::World& w) {
    const char* folder = BossCatalogue::ModelFolder(kind);
    // A kind without a folder still gets a model, under the plain name.
    GameObject* m = w.CreateObject(folder ? folder : "boss");
    m->layer = layer;
    m->AddComponent<eng::Animator>()->SetController(BossRig::BossController());
    auto* rig = m->AddComponent<BossRig>();
    rig->kind = kind;
    rig->stunEffect = stunEffect;
    // The rig wants the renderer, not the object. With no flash given, as by default, its
    // headFlash is left untouched.
    if (headFlash) rig->headFlash = headFlash->GetComponent<eng::SpriteRenderer>();
    return m;
  };
}

BossObjects BuildGameSceneBoss(eng::World& w, UIDragon* ui, DragonMove* boss, GameObject* bossCamera,
                               GameObject* hudCanvas) {
  BossObjects out;
  if (ui) ui->rotateBallObj = Fireball;
  if (boss) boss->stoneObjPrefeb = FallingStone;
  if (!bossCamera) return out;
  const int layer = kBossLayer;

  // The lair hangs under the band's camera, in front of the band's own backdrop.
  GameObject* lairObj = Child(w, "BossLair", &bossCamera->transform(), layer, {0.f, 0.f, 30.f});
  auto* lair = lairObj->AddComponent<BossLair>();
  lair->bandCamera = bossCamera->GetComponent<eng::Camera>();
  out.lair = lairObj;

  // The lair of each level range: the battle controller's background monsters.
  for (int slot = 0; slot < 16; ++slot) {
    char file[40];
    std::snprintf(file, sizeof file, "boss/back/back_%02d", slot);
    GameObject* back = Child(w, "BackMonster" + std::to_string(slot), &lairObj->transform(), layer, {0.f, 0.f, 5.f});
    auto* sr = back->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{file, {}});
    sr->sortingOrder = -5;
    // Its mirrored copies at the sides: right, left, then a second pair; the
    // first pair mirrored, so each meets the scene edge to edge.
    for (int k = 0; k < 4; ++k) {
      GameObject* side = Child(w, "Side", &back->transform(), layer);
      auto* ss = side->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{file, {}});
      ss->sortingOrder = -5;
      ss->flipX = k < 2;
    }
    back->SetActive(false);
    if (ui) ui->backMonsterArr.push_back(back);
    lair->backdrops.push_back(sr);
  }

  GameObject* stand = Child(w, "BossStand", &lairObj->transform(), layer);
  lair->stand = &stand->transform();
  // The head flash: at rest hidden and clear, so a flash fades out to nothing.
  GameObject* flash = Child(w, "HeadFlash", &stand->transform(), layer, {0.f, 0.f, -0.5f});
  auto* flashSprite = flash->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{"boss/common/head_flash", {}});
  flashSprite->SetColor({1.f, 1.f, 1.f, 0.f});
  flashSprite->sortingOrder = 300;
  flashSprite->SetEnabled(false);
  GameObject* swoon = Child(w, "BossSwoon", &stand->transform(), layer);
  swoon->AddComponent<BossSwoonEffect>();
  swoon->SetActive(false);
  if (boss) {
    boss->head_sprite = flashSprite;
    boss->swoonParticleObj = swoon;
  }

  for (int kind = 0; kind < BossCatalogue::kKinds; ++kind) {
    GameObject* o = Child(w, std::string("Boss ") + BossCatalogue::ModelFolder(kind), &stand->transform(), layer);
    MonsterBase* m = AddBoss(o, kind);
    m->prefebObjMonster = BossModelTemplate(kind, layer, swoon, flash);
    o->SetActive(false);
    if (boss) boss->baseArr.push_back(m);
  }

  if (hudCanvas) out.overlay = SkillOverlay(w, &hudCanvas->transform());
  return out;
}

}  // namespace scenes
