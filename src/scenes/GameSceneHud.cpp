#include "scenes/GameSceneHud.hpp"

#include <string>

#include "battle/BossBandView.hpp"
#include "battle/HitDamageBoss.hpp"
#include "battle/UIDragon.hpp"
#include "board/DesPartical.hpp"
#include "boss/DragonMove.hpp"
#include "boss/StabMoveDown.hpp"
#include "core/GameLayer.hpp"
#include "platform/backend/headless/PauseControl.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/HudEffect.hpp"
#include "presentation/ShowWith.hpp"
#include "presentation/TextShadow.hpp"
#include "scenes/GameSceneBoard.hpp"
#include "platform/math/Maths.hpp"

namespace scenes {
namespace {

using eng::GameObject;
using eng::SpriteRef;
using Look = HudEffect::Look;

// The pictures of the HUD, in one place.
namespace art {
SpriteRef Hud(const char* name, const char* variant = "") { return {std::string("hud/") + name, variant}; }
const SpriteRef kBand = Hud("top_band");
const SpriteRef kHealthFrame = Hud("health_frame"), kHealthFill = Hud("health_fill"), kHealthBack = Hud("health_back");
const SpriteRef kAccFrame = Hud("acc_frame"), kAccFill = Hud("acc_fill"), kAccPointer = Hud("acc_pointer");
const SpriteRef kHourglass = Hud("hourglass");
const SpriteRef kComboBadge = Hud("combo_badge");
const SpriteRef kSlot = Hud("counter_slot"), kCubeEmpty = Hud("counter_cube_empty");
const SpriteRef kSkillPanel = Hud("skill_panel");
const SpriteRef kFlyHead = Hud("fly_icon_head"), kFlyMagic = Hud("fly_icon_magic");
const SpriteRef kBoom = Hud("boom"), kSmoke = Hud("smoke");
const SpriteRef kShield = Hud("shield"), kStun = Hud("stun"), kHammer = Hud("hammer"), kSpikes = Hud("spikes");
const SpriteRef kRecolour = Hud("recolour"), kStone = Hud("stone_icon"), kLockFall = Hud("lock_icon");
const SpriteRef kLockRemind = Hud("lock_remind"), kHand = Hud("start_hand"), kPause = Hud("pause");
const SpriteRef kPanel = Hud("panel"), kGreen = Hud("button_green"), kYellow = Hud("button_yellow");
const SpriteRef kVideo = Hud("video"), kClose = Hud("close"), kHeart = Hud("heart"), kStar = Hud("star");
const SpriteRef kSpark{"fx/spark", {}};
const SpriteRef kLock{"icons/lock", {}};  // on locked cubes
const SpriteRef kSkill[4] = {{"icons/skill_attack", {}},
                             {"icons/skill_bomb", {}},
                             {"icons/skill_recolour", {}},
                             {"icons/skill_shield", {}}};
const char* const kPalette[4] = {"red", "yellow", "blue", "green"};
SpriteRef CounterCube(int c) { return Hud("counter_cube", kPalette[c]); }
}  // namespace art

const glm::vec4 kWhite{1.f};
const glm::vec4 kInk{0.35f, 0.2f, 0.1f, 1.f};           // text on the wooden panels
const glm::vec4 kGold{1.f, 0.86f, 0.35f, 1.f};
const glm::vec4 kLossRed{1.f, 0.32f, 0.26f, 1.f};
const glm::vec4 kShade{0.f, 0.f, 0.f, 0.55f};

eng::RectTransform& Rect(GameObject* o) { return o->transformAs<eng::RectTransform>(); }

// An element pinned to a point of its parent (by default the centre).
GameObject* UI(eng::World& w, const std::string& name, eng::Transform* parent, glm::vec2 pos, glm::vec2 size,
               glm::vec2 anchor = {0.5f, 0.5f}) {
  GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& r = Rect(o);
  r.SetAnchors(anchor, anchor);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return o;
}

// An element that covers its parent.
GameObject* Stretch(eng::World& w, const std::string& name, eng::Transform* parent) {
  GameObject* o = eng::CreateUIObject(w, name, parent);
  Rect(o).StretchToParent();
  return o;
}

eng::Image* Picture(GameObject* o, const SpriteRef& s, glm::vec4 colour = kWhite) {
  auto* im = o->AddComponent<eng::Image>();
  im->sprite = s;
  im->SetColor(colour);
  im->raycastTarget = false;
  return im;
}

eng::Image* Img(eng::World& w, const std::string& name, eng::Transform* parent, const SpriteRef& s, glm::vec2 pos,
                glm::vec2 size, glm::vec4 colour = kWhite) {
  return Picture(UI(w, name, parent, pos, size), s, colour);
}

eng::Text* Words(GameObject* o, const std::string& text, int size, glm::vec4 colour, bool bold = true) {
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->SetColor(colour);
  return t;
}

eng::Text* Label(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& text, int size,
                 glm::vec2 pos, glm::vec2 box, glm::vec4 colour = kWhite) {
  return Words(UI(w, name, parent, pos, box), text, size, colour);
}

// A label with a dark copy of itself a little below and right of it, so it
// reads over any background. Both are children of parent.
eng::Text* ShadowLabel(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& text,
                       int size, glm::vec2 pos, glm::vec2 box, glm::vec4 colour) {
  eng::Text* shadow = Label(w, name + "Shadow", parent, text, size, pos + glm::vec2(4.f, -4.f), box,
                            {0.15f, 0.07f, 0.03f, 0.85f});
  eng::Text* t = Label(w, name, parent, text, size, pos, box, colour);
  shadow->gameObject().AddComponent<TextShadow>()->target = t;
  return t;
}

// A wide button of the HUD's art with its label on its face.
eng::Button* PanelButton(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& text,
                         glm::vec2 pos, glm::vec2 size, const SpriteRef& face) {
  GameObject* o = UI(w, name, parent, pos, size);
  Picture(o, face)->raycastTarget = true;
  auto* b = o->AddComponent<eng::Button>();
  ShadowLabel(w, "Text", &o->transform(), text, int(size.y * 0.42f), {0.f, size.y * 0.05f}, size, kWhite);
  return b;
}

HudEffect* Effect(GameObject* o, Look look, float seconds, float life, float amount = 1.4f, float travel = 0.f) {
  auto* e = o->AddComponent<HudEffect>();
  e->look = look;
  e->seconds = seconds;
  e->lifeSeconds = life;
  e->amount = amount;
  e->travel = travel;
  return e;
}

// A burst where something strikes: the picture swells and fades while sparks
// fly out from it. Hides itself after life seconds.
GameObject* Burst(eng::World& w, const std::string& name, eng::Transform* parent, glm::vec2 pos,
                  const SpriteRef& centre, float size, glm::vec4 sparks, float life = 0.7f) {
  GameObject* o = UI(w, name, parent, pos, {size, size});
  Picture(o, centre);
  Effect(o, Look::Burst, life, life, 1.35f);
  for (int i = 0; i < 6; ++i) {
    const float a = glm::radians(60.f * float(i) + 15.f);
    GameObject* bit = UI(w, "Spark", &o->transform(), glm::vec2(eng::math::Cos(a), eng::math::Sin(a)) * (size * 0.42f),
                         glm::vec2(size * 0.2f));
    Picture(bit, art::kSpark, sparks);
    Effect(bit, Look::Puff, life, 0.f, 1.6f, size * 0.25f);
  }
  o->SetActive(false);
  return o;
}

// ---------------------------------------------------------------- templates

// A damage number: its first child is the text that shows the damage; the
// picture of its kind rides beside it.
eng::Template DamageNumber(const char* name, glm::vec2 at, glm::vec4 colour, const SpriteRef& badge) {
  std::string n = name;
  return [=](eng::World& w) {
    GameObject* o = eng::CreateUIObject(w, n);
    o->SetActive(false);
    auto& r = Rect(o);
    r.SetSizeDelta({260.f, 120.f});
    r.SetAnchoredPosition(at);
    GameObject* text = UI(w, "Number", &o->transform(), {20.f, 0.f}, {260.f, 120.f});
    Words(text, "0", 88, colour);
    GameObject* shadow = UI(w, "Shadow", &o->transform(), {25.f, -5.f}, {260.f, 120.f});
    Words(shadow, "0", 88, {0.15f, 0.07f, 0.03f, 0.85f});
    shadow->AddComponent<TextShadow>()->target = text->GetComponent<eng::Text>();
    shadow->transform().SetAsFirstSibling();
    text->transform().SetAsFirstSibling();  // the number stays the first child
    Img(w, "Badge", &o->transform(), badge, {-110.f, 6.f}, {100.f, 100.f});
    o->AddComponent<HitDamageBoss>();
    return o;
  };
}

// A health-loss text, pinned under the right end of the health and accumulator bars.
eng::Template LossText() {
  return [](eng::World& w) {
    GameObject* o = UI(w, "BossLoss", nullptr, {300.f, -260.f}, {320.f, 90.f}, {0.5f, 1.f});
    Words(o, "-0", 66, kLossRed);
    o->SetActive(false);
    return o;
  };
}

// A HUD skill icon that flies to the boss, with its smoke as first child.
eng::Template SkillUIIcon() {
  return [](eng::World& w) {
    GameObject* o = UI(w, "SkillIcon", nullptr, {0.f, 0.f}, {150.f, 150.f});
    GameObject* smoke = UI(w, "Smoke", &o->transform(), {-30.f, -50.f}, {170.f, 170.f});
    Picture(smoke, art::kSmoke, {1.f, 0.9f, 0.75f, 0.75f});
    Effect(smoke, Look::Pulse, 0.2f, 0.f, 1.25f);
    smoke->SetActive(false);
    Picture(o, art::kFlyHead);
    return o;
  };
}

// A skill icon flying into the column in the world.
GameObject* SkillWorldIcon(eng::World& w) {
  GameObject* o = w.CreateObject("SkillFly");
  o->layer = GameLayer::Effect;
  auto* s = o->AddComponent<eng::SpriteRenderer>(art::kSkill[0], glm::vec2(1.1f));
  s->sortingOrder = 5;
  return o;
}

// A colour particle of a cleared cube: sparks that rise toward the counters.
eng::Template ColourParticle(int c) {
  const glm::vec4 colour = KindColour(c);
  const glm::vec4 light{glm::mix(glm::vec3(colour), glm::vec3(1.f), 0.6f), 1.f};
  eng::Template burst = BurstTemplate("ColourSpark", colour, light, 8, 2.2f, -4.f, 0.16f);
  return [burst](eng::World& w) {
    GameObject* o = burst(w);
    if (auto* d = o->GetComponent<DesPartical>()) d->needReGet = true;  // back into its pool
    return o;
  };
}

// ---------------------------------------------------------------- the parts
//
// Band positions are those of the 1080 x 1920 reference screen measured from
// its centre, under the reference screen pinned to the top edge: the band is
// the top 620 units (y 340 to 960), the health bar on its rock ceiling, the
// boss on its grassy ledge (about y 430), the skill panel and the counters
// along its lower edge.

struct Parts {
  eng::World& w;
  UIDragon* ui;
  eng::Transform* root;  // the HUD canvas
  eng::Transform* top;   // the reference screen pinned to the top edge
};

void BossBand(Parts& p) {
  eng::World& w = p.w;
  UIDragon* ui = p.ui;
  // Health bar: the fill shortens over a line of 1000 units, drawn at 0.7 in
  // the frame's window (x 54 to 754 of its 760).
  GameObject* bar = UI(w, "HealthBar", p.top, {0.f, 905.f}, {760.f, 70.f});
  GameObject* area = UI(w, "Line", &bar->transform(), {24.f, 0.f}, {1000.f, 63.f});
  area->transform().SetLocalScale({0.7f, 0.7f, 1.f});
  Picture(Stretch(w, "Back", &area->transform()), art::kHealthBack);
  GameObject* fill = Stretch(w, "Fill", &area->transform());
  Picture(fill, art::kHealthFill);
  ui->bloodBossRect = &Rect(fill);
  Picture(Stretch(w, "Frame", &bar->transform()), art::kHealthFrame);
  ui->bloodBossNum_Text = ShadowLabel(w, "Health", &bar->transform(), "0/0", 38, {24.f, 1.f}, {700.f, 60.f}, kWhite);
  // The sword the head numbers throw, back at the boss's side when they have landed.
  eng::Image* sword = Img(w, "HeadAtk", p.top, art::kFlyHead, {-390.f, 640.f}, {120.f, 120.f});
  Effect(&sword->gameObject(), Look::Bob, 0.8f, 0.f, 1.f, 14.f);
  ui->uiheadAtk = &sword->gameObject();

  // The accumulator under the health bar: the charge over its slot, the
  // hourglass on its left end, the pointer riding the charge's end, its word.
  GameObject* acc = UI(w, "Accumulator", p.top, {20.f, 800.f}, {640.f, 90.f});
  Picture(acc, art::kAccFrame);
  // The charge shortens from its right end over the slot's 600 units.
  GameObject* slotArea = UI(w, "Slot", &acc->transform(), {0.f, 0.f}, {600.f, 50.f});
  GameObject* charge = Stretch(w, "Charge", &slotArea->transform());
  Picture(charge, art::kAccFill);
  ui->bossAccumulatorRect = &Rect(charge);
  GameObject* pointer = UI(w, "Pointer", &charge->transform(), {0.f, -4.f}, {45.f, 60.f}, {1.f, 1.f});
  Rect(pointer).SetPivot({0.5f, 0.f});
  Picture(pointer, art::kAccPointer);
  Effect(pointer, Look::Bob, 0.35f, 0.f, 1.f, 10.f);
  ui->pointerImage = pointer;
  GameObject* glass = UI(w, "Hourglass", &acc->transform(), {-330.f, 0.f}, {88.f, 112.f});
  Picture(glass, art::kHourglass);
  Effect(glass, Look::Pulse, 0.6f, 0.f, 1.1f);
  ui->sandGlassObj = glass;
  ui->AccumulatorRemindText =
      ShadowLabel(w, "State", &acc->transform(), "苏醒中", 40, {0.f, 2.f}, {500.f, 56.f}, {1.f, 0.95f, 1.f, 1.f});
  acc->SetActive(false);

  // Around the boss: the smoke of a charged boss, the swirl where a hidden one
  // waits, the glow while this HUD shows it.
  // The smoke curls round the boss's feet (it stands at about y 430), clear of its body.
  GameObject* smoke = UI(w, "ChargedSmoke", p.top, {0.f, 415.f}, {480.f, 150.f});
  Picture(smoke, art::kSmoke, {0.75f, 0.55f, 0.95f, 0.4f});
  Effect(smoke, Look::Pulse, 0.9f, 0.f, 1.2f);
  smoke->SetActive(false);
  ui->particleSmoke = smoke;
  GameObject* swirl = UI(w, "HiddenBoss", p.top, {0.f, 560.f}, {260.f, 260.f});
  Picture(swirl, art::kSmoke, {0.7f, 0.5f, 1.f, 0.7f});
  Effect(swirl, Look::Spin, 2.f, 0.f);
  swirl->SetActive(false);
  ui->particle_Accumulator = swirl;
  GameObject* glow = UI(w, "BossGlow", p.top, {0.f, 600.f}, {420.f, 420.f});
  Picture(glow, art::kSpark, {1.f, 0.9f, 0.6f, 0.3f});
  Effect(glow, Look::Pulse, 1.2f, 0.f, 1.15f);
  glow->SetActive(false);
  ui->particle_AccumulatorOver = glow;

  // Hits on the boss: the boom of kind 0, the flash of a combo and of kind 1.
  ui->boomEffect = Burst(w, "Boom", p.top, {0.f, 400.f}, art::kBoom, 300.f, {1.f, 0.75f, 0.3f, 1.f});
  ui->bloodEffect = Burst(w, "BossHit", p.top, {0.f, 560.f}, art::kBoom, 220.f, {1.f, 0.35f, 0.3f, 1.f}, 0.5f);
  // The victory: stars burst out over the boss.
  GameObject* vic = UI(w, "Victory", p.top, {0.f, 580.f}, {600.f, 600.f});
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(45.f * float(i) + 22.5f);
    GameObject* s = UI(w, "Star", &vic->transform(), glm::vec2(eng::math::Cos(a), eng::math::Sin(a)) * 170.f, {110.f, 110.f});
    Picture(s, art::kStar);
    Effect(s, Look::Puff, 1.2f, 0.f, 1.6f, 140.f);
  }
  Effect(vic, Look::Pulse, 0.5f, 3.f, 1.1f);
  vic->SetActive(false);
  ui->vicParticle = vic;
}

void SkillPanel(Parts& p) {
  eng::World& w = p.w;
  UIDragon* ui = p.ui;
  // The kind being charged: its icon on a sunburst panel that spins while it cools.
  GameObject* panel = UI(w, "Skill", p.top, {-410.f, 320.f}, {220.f, 220.f});
  GameObject* back = UI(w, "Back", &panel->transform(), {0.f, 0.f}, {220.f, 220.f});
  Picture(back, art::kSkillPanel);
  ui->back_SkillTrans = &Rect(back);
  BuildSkillIcons(w, ui, &panel->transform());

  // The four colour counters: a cube filling from the bottom over its empty
  // shape, and the count under it.
  for (int c = 0; c < 4; ++c) {
    GameObject* slot = UI(w, std::string("Counter") + art::kPalette[c], p.top, {-180.f + 190.f * float(c), 310.f},
                          {150.f, 150.f});
    Picture(slot, art::kSlot);
    Img(w, "Empty", &slot->transform(), art::kCubeEmpty, {0.f, 0.f}, {110.f, 110.f});
    eng::Image* cube = Img(w, "Cube", &slot->transform(), art::CounterCube(c), {0.f, 0.f}, {110.f, 110.f});
    cube->type = eng::Image::Type::Filled;
    cube->fillMethod = eng::Image::FillMethod::Vertical;
    cube->fillOrigin = eng::Image::Bottom;
    cube->SetFillAmount(0.f);
    ui->colorIconArr[size_t(c)] = cube;
    ui->colorTextArr[size_t(c)] =
        ShadowLabel(w, "Count", &slot->transform(), "0/10", 40, {0.f, -84.f}, {180.f, 50.f}, kWhite);
  }
}

void EffectsLayers(Parts& p) {
  eng::World& w = p.w;
  UIDragon* ui = p.ui;
  GameObject* fx = Stretch(w, "Effects", p.root);
  ui->cavans_Effect = &Rect(fx);
  ui->damageMonsterPrefeb = DamageNumber("HeadNumber", {-220.f, -60.f}, {1.f, 0.62f, 0.3f, 1.f}, art::kFlyHead);
  ui->damagStarPrefeb = DamageNumber("MagicNumber", {220.f, -60.f}, {0.75f, 0.7f, 1.f, 1.f}, art::kFlyMagic);
  ui->bloodReducePrefeb = LossText();
  GameObject* first = w.Instantiate(ui->bloodReducePrefeb, &fx->transform());
  ui->bloodReduceBossText = first->GetComponent<eng::Text>();

  GameObject* icons = Stretch(w, "SkillIcons", p.root);
  ui->skillUIIconParent = &icons->transform();
  ui->skillUIPrefeb = SkillUIIcon();
  ui->flyIconArr = {art::kFlyHead, art::kFlyMagic};

  // Combo: the count pops over its badge, the paid damage below it.
  GameObject* combo = UI(w, "Combo", p.root, {250.f, 20.f}, {360.f, 200.f});
  GameObject* badge = UI(w, "Badge", &combo->transform(), {0.f, 0.f}, {360.f, 200.f});
  Picture(badge, art::kComboBadge);
  eng::Text* count = ShadowLabel(w, "Count", &combo->transform(), "Combo ! \nx0", 52, {0.f, 0.f}, {300.f, 150.f},
                                 {0.62f, 0.2f, 0.05f, 1.f});
  count->lineSpacing = 0.9f;
  count->SetEnabled(false);
  badge->AddComponent<ShowWith>()->target = count;
  ui->combomText = count;
  eng::Text* damage =
      ShadowLabel(w, "Damage", &combo->transform(), "连击伤害\n-0", 52, {0.f, -190.f}, {400.f, 140.f}, kGold);
  damage->SetEnabled(false);
  ui->combomDamageText = damage;

  // The boss's stone and lock skills drop their icons; the rows' burst; the recolouring.
  GameObject* stone = UI(w, "StoneIcon", &fx->transform(), {0.f, 0.f}, {180.f, 180.f});
  Picture(stone, art::kStone);
  stone->SetActive(false);
  ui->skillStone_bomb = &Rect(stone);
  GameObject* lockIcon = UI(w, "LockIcon", &fx->transform(), {0.f, 0.f}, {180.f, 180.f});
  Picture(lockIcon, art::kLockFall);
  lockIcon->SetActive(false);
  ui->skilLockIcon = &Rect(lockIcon);
  ui->skillStone_bombParticle =
      Burst(w, "RowsChange", &fx->transform(), {0.f, -640.f}, art::kSmoke, 320.f, {0.8f, 0.78f, 0.75f, 1.f});
  ui->particle_ChangeColor = Burst(w, "Recolour", &fx->transform(), {0.f, -600.f}, art::kRecolour, 240.f, kGold, 0.9f);
  ui->hitMyEffect = Burst(w, "PlayerHit", &fx->transform(), {0.f, -440.f}, art::kBoom, 200.f, {1.f, 0.4f, 0.3f, 1.f});

  // The locked reminder: a speech bubble above the character, shown with its
  // words, which sit right of the bubble's lock.
  GameObject* remind = UI(w, "LockRemind", &fx->transform(), {60.f, -300.f}, {420.f, 160.f});
  Picture(remind, art::kLockRemind);
  GameObject* words = UI(w, "Words", &remind->transform(), {48.f, 14.f}, {276.f, 104.f});
  ui->remindLocked = Words(words, "锁住了！", 46, kInk);
  remind->AddComponent<ShowWith>()->target = ui->remindLocked.get();
  words->SetActive(false);

  // The shield image of the HUD (its big effect).
  eng::Image* shield = Img(w, "Shield", &fx->transform(), art::kShield, {0.f, -440.f}, {260.f, 260.f});
  shield->SetEnabled(false);
  ui->shieldImage = shield;
}

void Overlays(Parts& p, PlayerMove* player, HudObjects& out) {
  eng::World& w = p.w;
  UIDragon* ui = p.ui;
  GameObject* canvasObj = eng::CreateCanvasObject(w, "HudOverlay", 20);
  eng::Transform* ct = &canvasObj->transform();
  eng::Ref<UIDragon> uiRef(ui);
  eng::Ref<PlayerMove> pmRef(player);

  // The start mask: a tap anywhere starts the run.
  GameObject* mask = Stretch(w, "start", ct);
  Picture(mask, {}, {0.f, 0.f, 0.f, 0.45f})->raycastTarget = true;
  // Over the column under the character, the hand pointing up at it.
  GameObject* tap = UI(w, "Tap", &mask->transform(), {0.f, -300.f}, {900.f, 200.f});
  ShadowLabel(w, "Words", &tap->transform(), "点击开始", 110, {0.f, 0.f}, {900.f, 200.f}, kWhite);
  Effect(tap, Look::Pulse, 0.7f, 0.f, 1.08f);
  Effect(&Img(w, "Hand", &mask->transform(), art::kHand, {70.f, -560.f}, {180.f, 198.f})->gameObject(), Look::Bob,
         0.45f, 0.f, 1.f, 30.f);
  auto* startButton = mask->AddComponent<eng::Button>();
  startButton->AddListener([uiRef] {
    if (uiRef) uiRef->TouchGameStar();
  });
  startButton->keys = {eng::Key::Space, eng::Key::Enter};
  eng::Text* notice =
      ShadowLabel(w, "RemindReLife", &mask->transform(), "暂无视频，免费复活一次", 52, {0.f, -420.f}, {900.f, 120.f}, kGold);
  notice->gameObject().SetActive(false);
  if (player) player->remindReLife = &notice->gameObject();
  ui->mask_Star = mask;
  out.startMask = mask;

  // The revival window: a video revives once; closing it gives the level up.
  GameObject* replay = Stretch(w, "ReplayWindow", ct);
  Picture(replay, {}, kShade)->raycastTarget = true;
  GameObject* card = UI(w, "Card", &replay->transform(), {0.f, 0.f}, {860.f, 700.f});
  Picture(card, art::kPanel)->raycastTarget = true;
  Label(w, "Title", &card->transform(), "复活", 96, {0.f, 235.f}, {700.f, 130.f}, {0.55f, 0.27f, 0.12f, 1.f});
  GameObject* heart = UI(w, "Heart", &card->transform(), {0.f, 75.f}, {180.f, 162.f});
  Picture(heart, art::kHeart);
  Effect(heart, Look::Pulse, 0.5f, 0.f, 1.1f);
  Label(w, "Hint", &card->transform(), "观看视频，原地复活一次", 48, {0.f, -70.f}, {760.f, 90.f}, kInk);
  eng::Button* revive =
      PanelButton(w, "revive", &card->transform(), "   复活", {0.f, -200.f}, {420.f, 140.f}, art::kGreen);
  Img(w, "Video", &revive->transform(), art::kVideo, {-120.f, 8.f}, {96.f, 96.f});
  revive->AddListener([pmRef] {
    if (pmRef) pmRef->VideoRePlay();
  });
  GameObject* close = UI(w, "giveup", &card->transform(), {390.f, 310.f}, {110.f, 110.f});
  Picture(close, art::kClose)->raycastTarget = true;
  close->AddComponent<eng::Button>()->AddListener([pmRef, replay = eng::Ref<GameObject>(replay)] {
    if (replay) replay->SetActive(false);
    if (pmRef) pmRef->RealDieFunc();
  });
  replay->SetActive(false);
  ui->ui_ReplayWindow = replay;
  out.replayWindow = replay;

  // Pause: the button in the band, the panel over everything.
  GameObject* pausePanel = Stretch(w, "PausePanel", ct);
  Picture(pausePanel, {}, kShade)->raycastTarget = true;
  GameObject* pcard = UI(w, "Card", &pausePanel->transform(), {0.f, 0.f}, {860.f, 700.f});
  Picture(pcard, art::kPanel)->raycastTarget = true;
  Label(w, "Title", &pcard->transform(), "暂停", 96, {0.f, 200.f}, {700.f, 140.f}, {0.55f, 0.27f, 0.12f, 1.f});
  eng::Ref<GameObject> panelRef(pausePanel);
  // The scene's pause: Esc in the window, the button in the band and the
  // panel's button all go through it, so they always agree.
  auto& control = w.system<eng::PauseControl>();
  control.offered = true;
  control.onToggle = [uiRef, panelRef](bool paused) {
    if (uiRef) uiRef->PauseGameFunc(paused);
    if (panelRef) panelRef->SetActive(paused);
  };
  auto setPaused = [&w](bool paused) {
    auto& c = w.system<eng::PauseControl>();
    if (c.paused() != paused) c.Toggle();
  };
  PanelButton(w, "resume", &pcard->transform(), "继续", {0.f, -40.f}, {420.f, 140.f}, art::kGreen)
      ->AddListener([setPaused] { setPaused(false); });
  pausePanel->SetActive(false);
  out.pausePanel = pausePanel;

  GameObject* pause = UI(w, "pause", p.top, {470.f, 905.f}, {100.f, 100.f});
  Picture(pause, art::kPause)->raycastTarget = true;
  pause->AddComponent<eng::Button>()->AddListener([setPaused] { setPaused(true); });
}

void WorldParts(eng::World& w, UIDragon* ui, DragonMove* boss, PlayerMove* player, GameObject* bossCamera,
                HudObjects& out) {
  // Flying skill icons and colour particles.
  GameObject* fxParent = w.CreateObject("HitOverParticles");
  ui->hitOverParticleparent = &fxParent->transform();
  ui->skillPrefeb = SkillWorldIcon;
  for (int c = 0; c < 4; ++c) ui->particleHitArr[size_t(c)] = ColourParticle(c);
  ui->hammerSprite = art::kHammer;

  // The boss's fireballs and falling stones have their parents.
  GameObject* balls = w.CreateObject("BossFireballs");
  ui->skillMonsterPoolTrans = &balls->transform();
  if (boss) {
    GameObject* stones = w.CreateObject("BossStones");
    boss->skillMonsterParentTrans = &stones->transform();
  }

  // The band's backdrop, behind the boss, filling what the boss camera sees.
  if (bossCamera) {
    auto* band = bossCamera->AddComponent<BossBandView>();
    if (auto* cam = bossCamera->GetComponent<eng::Camera>()) {
      GameObject* back = w.CreateObject("BandBackdrop", &bossCamera->transform());
      back->transform().SetLocalPosition({0.f, 0.f, 40.f});
      int layer = 0;
      while (layer < 31 && !(cam->cullingMask & GameLayer::Mask(layer))) ++layer;
      back->layer = layer;
      back->AddComponent<eng::SpriteRenderer>(art::kBand, glm::vec2(1.f))->sortingOrder = -10;
      band->backdrop = &back->transform();
    }
  }

  // The spike row: its y is the tips'; the beam and a dark ceiling above it.
  GameObject* spikes = w.CreateObject("Spikes");
  const float startY = player ? player->transform().position().y : 9.f;
  spikes->transform().SetPosition({0.f, startY + UIDragon::kSpikesAbove + 4.f, 0.f});
  GameObject* ceiling = w.CreateObject("Ceiling", &spikes->transform());
  ceiling->transform().SetLocalPosition({0.f, 0.f, -0.5f});
  auto ceilMat = eng::Material::Make("SpikeCeiling", eng::Material::Look::Flat, {0.12f, 0.07f, 0.09f, 0.94f});
  auto* ceil = ceiling->AddComponent<eng::MeshRenderer>(ceilMat);
  ceil->size = {7.6f, 30.f};
  ceil->offset = {0.f, 16.1f};
  ceil->sortingOrder = 6;
  GameObject* row = w.CreateObject("Row", &spikes->transform());
  row->transform().SetLocalPosition({0.f, 0.56f, -0.6f});
  row->AddComponent<eng::SpriteRenderer>(art::kSpikes, glm::vec2(7.f, 1.2f))->sortingOrder = 7;
  spikes->AddComponent<StabMoveDown>();
  ui->stabParentObj = spikes;
  out.spikes = spikes;

  if (!player) return;
  eng::Transform* pt = &player->transform();
  // The shield bubble round the character, hidden until the skill.
  GameObject* shield = w.CreateObject("ShieldShow", pt);
  shield->layer = GameLayer::Player;
  shield->transform().SetLocalPosition({0.f, 0.75f, -0.4f});
  auto* sr = shield->AddComponent<eng::SpriteRenderer>(art::kShield, glm::vec2(2.2f));
  sr->SetColor({1.f, 1.f, 1.f, 0.7f});
  sr->sortingOrder = 8;
  sr->SetEnabled(false);
  ui->shield_Show = sr;
  // The stun: stars and a bird round the head for the stun's two seconds.
  GameObject* stun = w.CreateObject("Swoon", pt);
  stun->layer = GameLayer::Player;
  stun->transform().SetLocalPosition({0.f, 1.5f, -0.45f});
  auto* st = stun->AddComponent<eng::SpriteRenderer>(art::kStun, glm::vec2(1.2f, 0.6f));
  st->sortingOrder = 9;
  Effect(stun, Look::Pulse, 0.3f, PlayerMove::kSwoonSeconds, 1.12f);
  stun->SetActive(false);
  ui->swoonObj = stun;
}

}  // namespace

void BuildSkillIcons(eng::World& w, UIDragon* ui, eng::Transform* parent) {
  for (int k = 0; k < 4; ++k) {
    eng::Image* icon = Img(w, "Kind" + std::to_string(k), parent, art::kSkill[k], {0.f, 0.f}, {150.f, 150.f});
    icon->gameObject().SetActive(false);
    ui->atkIconArr[size_t(k)] = icon;
  }
  eng::Image* lock = Img(w, "Lock", parent, art::kLock, {0.f, 0.f}, {120.f, 120.f});
  lock->gameObject().SetActive(false);  // holds the lock picture
  ui->atkIconArr[UIDragon::kLockIcon] = lock;
}

HudObjects BuildGameSceneHud(eng::World& w, UIDragon* ui, DragonMove* boss, PlayerMove* player,
                             GameObject* bossCamera, GameObject* mainCamera) {
  HudObjects out;
  GameObject* canvasObj = eng::CreateCanvasObject(w, "HudCanvas", 10);
  out.canvas = canvasObj;
  ui->canvasDragonTrans = &Rect(canvasObj);
  if (mainCamera) ui->cameraUI_Dragon = mainCamera->GetComponent<eng::Camera>();
  ui->dragon_MoveMy = boss;
  // The reference screen, pinned to the top edge: what the band shows keeps
  // its place under the top on any window shape.
  GameObject* top = UI(w, "Top", &canvasObj->transform(), {0.f, 0.f}, {eng::Canvas::kReferenceWidth,
                                                                      eng::Canvas::kReferenceHeight}, {0.5f, 1.f});
  Rect(top).SetPivot({0.5f, 1.f});
  Rect(top).SetAnchoredPosition({0.f, 0.f});
  // Its children are placed from its centre, as on the reference screen.
  GameObject* centre = UI(w, "Band", &top->transform(), {0.f, 0.f}, {eng::Canvas::kReferenceWidth,
                                                                     eng::Canvas::kReferenceHeight});
  Parts p{w, ui, &canvasObj->transform(), &centre->transform()};
  BossBand(p);
  SkillPanel(p);
  EffectsLayers(p);
  Overlays(p, player, out);
  WorldParts(w, ui, boss, player, bossCamera, out);
  return out;
}

}  // namespace scenes
