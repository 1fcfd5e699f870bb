// The player's skills: the kind being charged and its colour counters, the
// skill cubes a full set of counters drops into the column, the cooling spin
// before the next kind, what each kind does when one of its cubes is drilled,
// and the colour particles of cleared cubes.
#include <string>

#include "battle/UIDragon.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "board/EffectTool.hpp"
#include "boss/DragonMove.hpp"
#include "core/MainParameter.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/audioManagr.hpp"

namespace {
audioManagr* Audio() { return audioManagr::anudioInstance.get(); }

// The counters each kind asks for: a target per colour, 0 for a colour it
// does not ask for (its counter is hidden and counts as full).
constexpr int kTargets[4][4] = {
    {10, 10, 10, 10},  // 0: an icon flies to the boss, 200 damage
    {0, 10, 10, 0},    // 1: an icon flies to the boss, 100 damage
    {8, 8, 8, 8},      // 2: three rows take one colour
    {10, 0, 0, 10},    // 3: the shield
};
}  // namespace

// Returns how many kinds are open, not the highest one: level 12 gives 3, meaning kinds 0 to 2.
int UIDragon::SkillKindsOfLevel(int level) {
  if (level >= 18) return 4;
  if (level >= 10) return 3;
  if (level >= 5) return 2;
  return 1;
}

void UIDragon::IntSkillMaxNum() {
  MainParameter* hub = MainParameter::parameterInstance.get();
  const int n = hub ? hub->nowLevelNum : 0;
  // Below level 5, or without the hub, skillMyMaxNum keeps the value it already has.
  if (n >= 5) skillMyMaxNum = SkillKindsOfLevel(n);
}

// With targets of 0, ColorNumAdd ignores cleared cubes of the four colours until ColorTextInt sets
// new targets.
void UIDragon::Cube_IntNum() {
  colorCubeMaxArr.fill(0);
  colorNumArr.fill(0);
}

// Picks the next kind at once, or after the cooling spin when coolingSkill is set. The spin takes
// a 1 s delay plus 2 s of turning, and the timer used without the spinning element lasts the same
// 3 s.
void UIDragon::RandSkill() {
  if (!coolingSkill) {
    RandSkillFunc();
    return;
  }
  auto done = [this] {
    coolingSkill = false;
    RandSkillFunc();
  };
  if (back_SkillTrans) {
    // The turn is relative and 720 degrees is two whole rounds, so the element ends at the angle
    // it started from.
    eng::DOLocalRotate(*back_SkillTrans, {0.f, 0.f, 720.f}, 2.f).SetRelative().SetDelay(1.f).OnComplete(done);
  } else {
    eng::DOVirtualFloat(0.f, 1.f, 3.f, [](float) {}).SetLink(&gameObject()).OnComplete(done);
  }
}

void UIDragon::RandSkillFunc() {
  // The draw comes first because the counters and the icon are both set from nowSkillNum.
  GetNumSkill();
  ColorTextInt();
  SetSkillIconShow(nowSkillNum);
}

// A kind repeats at most once in a row: a draw of the current kind after a
// repeat has been allowed moves on to the next kind (past 3 back to 0).
void UIDragon::GetNumSkill() {
  if (skillMyMaxNum == 1) {
    nowSkillNum = 0;
    return;
  }
  nowSkillNum = NextSkillKind(nowSkillNum, world().random.Range(0, skillMyMaxNum), similarityNum);
}

// With now 2 and similarity false, drawing 2 returns 2 and sets the flag; drawing 2 again clears
// it and returns 3. A different draw is returned as it is and leaves the flag unchanged.
int UIDragon::NextSkillKind(int now, int r, bool& similarity) {
  if (r != now) return r;
  if (similarity) {
    similarity = false;
    return r == 3 ? 0 : r + 1;
  }
  similarity = true;
  return r;
}

// Clears the four counters first, then sets up those the new kind asks for. Kind 1 has targets 0,
// 10, 10, 0, so colours 1 and 2 show "0/10" and the labels of 0 and 3 are hidden.
void UIDragon::ColorTextInt() {
  for (int c = 0; c < 4; ++c) {
    colorNumArr[size_t(c)] = 0;
    colorCubeMaxArr[size_t(c)] = 0;
    if (colorIconArr[size_t(c)]) colorIconArr[size_t(c)]->SetEnabled(true);
    ColorImageReset(c);
  }
  const int kind = nowSkillNum >= 0 && nowSkillNum < 4 ? nowSkillNum : 0;
  for (int c = 0; c < 4; ++c) {
    const int target = kTargets[kind][c];
    if (target > 0) {
      ColorTextIntFunc(c, target);
    } else if (eng::Text* label = colorTextArr[size_t(c)].get()) {
      // The label's parent is switched off, which hides what stands beside the label as well.
      if (eng::Transform* p = label->transform().parent()) p->gameObject().SetActive(false);
    }
  }
}

void UIDragon::ColorTextIntFunc(int type, int numMax) {
  colorCubeMaxArr[size_t(type)] = numMax;
  if (eng::Text* label = colorTextArr[size_t(type)].get()) {
    if (eng::Transform* p = label->transform().parent()) p->gameObject().SetActive(true);
    label->text = "0/" + std::to_string(numMax);
  }
  SetTextNumEfect(type);
}

void UIDragon::ColorImageReset(int types) {
  eng::Image* icon = colorIconArr[size_t(types)].get();
  if (!icon) return;
  eng::DOKill(*icon);
  icon->SetFillAmount(0.f);
}

void UIDragon::ColorNumAdd(int typeIndex) {
  if (typeIndex < 0 || typeIndex > 3) return;
  const size_t c = size_t(typeIndex);
  // Turns away a colour that is full and one not asked for, whose 0 is already at its target of 0.
  // The count therefore reaches its target once per charge, and the check below does not fire the
  // same skill again on extra cubes.
  if (colorNumArr[c] >= colorCubeMaxArr[c]) return;
  colorNumArr[c] += 1;
  SetCubeColor(typeIndex, float(colorNumArr[c]), float(colorCubeMaxArr[c]));
  if (colorTextArr[c]) colorTextArr[c]->text = std::to_string(colorNumArr[c]) + "/" + std::to_string(colorCubeMaxArr[c]);
  if (colorNumArr[c] == colorCubeMaxArr[c]) JudgeSkillFire();
}

// The fill runs on unscaled time: a counter still fills while the game is paused.
void UIDragon::SetCubeColor(int typrIndex, float nowNum, float maxNum) {
  eng::Image* icon = colorIconArr[size_t(typrIndex)].get();
  // A target of 0 has no fraction to show; otherwise 3 of 8 fills the icon to 0.375.
  if (!icon || maxNum <= 0.f) return;
  eng::DOKill(*icon);
  eng::DOFillAmount(*icon, nowNum / maxNum, 0.3f).SetUpdate(true);
}

// Colours not asked for pass with 0 against 0, so kind 3 waits for colours 0 and 3 alone. The
// counters stay full after firing until RandSkillFunc resets them, so cubes cleared meanwhile add
// nothing.
void UIDragon::JudgeSkillFire() {
  for (size_t c = 0; c < 4; ++c)
    if (colorNumArr[c] < colorCubeMaxArr[c]) return;
  CreatSkillIcon(nowSkillNum);
  if (eng::Image* icon = atkIconArr[size_t(nowSkillNum)].get()) icon->gameObject().SetActive(false);
}

void UIDragon::SetSkillIconShow(int iType) {
  if (iType < 0 || iType > 3) return;
  eng::Image* icon = atkIconArr[size_t(iType)].get();
  if (!icon) return;
  icon->gameObject().SetActive(true);
  SetShowEffectCommon(&icon->transform());
}

void UIDragon::SetTextNumEfect(int type) {
  if (eng::Text* label = colorTextArr[size_t(type)].get()) SetShowEffectCommon(&label->transform());
}

// Pops an element in from nothing to its resting size (1: a pop that
// interrupts another does not leave it smaller).
void UIDragon::SetShowEffectCommon(eng::Transform* showTrans) {
  if (!showTrans) return;
  // Stops a pop still running, so two tweens do not fight over the scale.
  eng::DOKill(*showTrans);
  showTrans->SetLocalScale(glm::vec3(1.f));
  eng::DOScale(*showTrans, glm::vec3(1.f), 0.6f).From(glm::vec3(0.f)).SetEase(eng::Ease::OutBack);
}

void UIDragon::CreatSkillIcon(int typeNum) {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (!pm || !pm->playerTrans) return;
  auto& rnd = world().random;
  // The step, drop and first column are rolled once here and shared by the cubes of this drop;
  // SkillCubePoints itself is free of chance.
  const int step = rnd.Range(1, 4);
  const int drop = rnd.Range(1, 3);
  const int x = rnd.Range(0, 4);
  if (creatLevel) creatLevel->IntCubePoolState();
  // Cubes stand in whole rows: the character's row, also when it is falling.
  for (const glm::vec3& at : SkillCubePoints(typeNum, GetYMin_Max(0), step, drop, x)) SkillMoveToPoint(typeNum, at);
}

// Row 0, step 2, drop 1 and x 3 give (3, -5), then 5 wraps to -2 for (-2, -6), then (0, -7).
// Taking 7 off keeps x within the seven columns -3 to 3, and steps of 1 to 3 never put two
// neighbouring cubes of a drop in one column. Kind 2 gets two cubes, the others three.
std::vector<glm::vec3> UIDragon::SkillCubePoints(int typeNum, int row, int step, int drop, int x) {
  std::vector<glm::vec3> out;
  float y = float(row) - 5.f;
  const int count = typeNum == 2 ? 2 : 3;
  for (int i = 0; i < count; ++i) {
    out.push_back({float(x), y, -1.f});
    x += step;
    if (x > 3) x -= 7;
    y -= float(drop);
  }
  return out;
}

void UIDragon::SkillMoveToPoint(int type, glm::vec3 targetPos) {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  // Without a player the height is worked back from the target, as the first cube of a drop lies 5
  // below the character's row.
  const float playerY = pm && pm->playerTrans ? pm->playerTrans->position().y : targetPos.y + 5.f;
  eng::GameObject* icon = GetOverParticle(skillWorldIconArr, skillPrefeb);
  // The flight is a tween on the icon and is not linked to this object, so landing must check that
  // the fight's UI still exists.
  eng::Ref<UIDragon> self(this);
  auto land = [self, targetPos, type](eng::GameObject* flying) {
    if (!self) return;
    if (flying) flying->SetActive(false);
    self->FireRayChangeCube(targetPos, type);
    // The first cube of a drop to land starts the cooling.
    if (!self->coolingSkill) {
      // Set before RandSkill so that it takes the cooling branch; the later cubes of the drop find
      // it set and do not start another spin.
      self->coolingSkill = true;
      self->RandSkill();
    }
  };
  if (!icon) {
    // Nothing to show in flight: the cube is made when the flight would end.
    eng::DOVirtualFloat(0.f, 1.f, 0.5f, [](float) {}).SetLink(&gameObject()).OnComplete([land] { land(nullptr); });
    return;
  }
  icon->transform().SetPosition({-3.f, playerY + 4.f, -1.f});
  if (auto* sr = icon->GetComponent<eng::SpriteRenderer>()) sr->sprite = IconPicture(type);
  icon->SetActive(true);
  eng::Ref<eng::GameObject> iconRef(icon);
  // The icon lands one unit above the cell, while the cube is changed at targetPos itself.
  eng::DOJump(icon->transform(), targetPos + glm::vec3(0.f, 1.f, 0.f), 5.f, 1, 0.5f)
      .SetEase(eng::Ease::OutSine)
      .OnComplete([land, iconRef] { land(iconRef.get()); });
}

// The point lies at z -1 in front of the cells, and the ray goes one unit towards them. A cube
// found there is turned into a skill cube; an empty cell gets one from the level first.
void UIDragon::FireRayChangeCube(glm::vec3 posRay, int typeSkill) {
  CubeBase* cube = EffectTool::RayDirVct3(posRay, {0.f, 0.f, 1.f}, 1.f);
  if (!cube && creatLevel) cube = creatLevel->GetOrCreatCube({posRay.x, posRay.y}, true);
  SetSkillSprite(cube, typeSkill);
}

// A slot out of range or without an image gives an empty sprite. The lock picture's slot is
// allowed here, though it is not a skill kind.
eng::SpriteRef UIDragon::IconPicture(int slot) const {
  if (slot < 0 || slot > kLockIcon || !atkIconArr[size_t(slot)]) return {};
  return atkIconArr[size_t(slot)]->sprite;
}

namespace {
void ShowIcon(CubeBase* cube, const eng::SpriteRef& picture) {
  // A cube whose mesh or icon is not yet set is initialised first; if there is still no icon, it
  // goes without a picture.
  if (!cube->targetMesh || !cube->sprite_Icon) cube->IntCubeBaseMesh();
  if (!cube->sprite_Icon) return;
  cube->sprite_Icon->sprite = picture;
  cube->sprite_Icon->SetEnabled(true);
}
}  // namespace

// Air is the mark of a skill cube: the boss's row changes skip that colour, and typeAir_OrSkill
// tells which kind it carries. ShowIcon runs first because it may set up the mesh that is hidden
// here.
void UIDragon::SetSkillSprite(CubeBase* baseMy, int typeNum) {
  if (!baseMy || typeNum < 0 || typeNum >= kLockIcon) return;
  ShowIcon(baseMy, IconPicture(typeNum));
  baseMy->SetMyBaseColor(COLOR_TYPE::Air);
  if (baseMy->targetMesh) baseMy->targetMesh->SetEnabled(false);
  baseMy->typeAir_OrSkill = typeNum;
}

// A lock leaves colour and mesh as they are, adding just the picture and the flag.
void UIDragon::SetSkillSprite(CubeBase* baseMy) {
  if (!baseMy) return;
  ShowIcon(baseMy, IconPicture(kLockIcon));
  baseMy->lockedObj = true;
}

// -1 is the swoon hit. Other values go to JumpAtkIcon, which does nothing outside 0 to 3.
void UIDragon::SkillType(int skillType) {
  if (skillType == -1)
    SwoonHitDrangen();
  else
    JumpAtkIcon(skillType);
}

// Kinds 0 and 1 take the boss's health when their icon lands, or at once if no icon can be had.
// Kinds 2 and 3 act immediately.
void UIDragon::JumpAtkIcon(int iType) {
  eng::Ref<UIDragon> self(this);
  switch (iType) {
    case 0: {
      eng::GameObject* icon = GetOverParticle(skillUIArr, skillUIPrefeb, skillUIIconParent.get());
      if (!icon) {
        ReduceBossBlood(200);
        return;
      }
      IntSetIconFire(icon, flyIconArr[0].empty() ? IconPicture(0) : flyIconArr[0]);
      eng::Ref<eng::GameObject> smoke;
      // The icon's first child, if it has one, is shown for the length of the flight and switched
      // off on landing.
      if (icon->transform().childCount() > 0) {
        smoke = &icon->transform().GetChild(0)->gameObject();
        smoke->SetActive(true);
      }
      eng::Ref<eng::GameObject> iconRef(icon);
      const glm::vec2 to = BandPoint({0.f, 400.f});
      eng::DOLocalJump(icon->transform(), {to.x, to.y, -286.f}, 200.f, 3, 1.f).OnComplete([self, iconRef, smoke] {
        if (!self) return;
        if (DragonMove* d = self->dragon_MoveMy.get()) d->DamageShowAni();
        if (audioManagr* a = Audio()) a->DieAudio();
        self->ReduceBossBlood(200);
        if (smoke) smoke->SetActive(false);
        if (self->boomEffect) self->boomEffect->SetActive(true);
        if (iconRef) iconRef->SetActive(false);
      });
      break;
    }
    case 1: {
      if (audioManagr* a = Audio()) a->RedieAudio();
      eng::GameObject* icon = GetOverParticle(skillUIArr, skillUIPrefeb, skillUIIconParent.get());
      if (!icon) {
        ReduceBossBlood(100);
        return;
      }
      IntSetIconFire(icon, flyIconArr[1].empty() ? IconPicture(1) : flyIconArr[1]);
      eng::Ref<eng::GameObject> iconRef(icon);
      const glm::vec2 to = BandPoint({0.f, 500.f});
      eng::DOLocalJump(icon->transform(), {to.x, to.y, -286.f}, 200.f, 1, 0.5f).OnComplete([self, iconRef] {
        if (!self) return;
        self->ReduceBossBlood(100);
        if (self->bloodEffect) self->bloodEffect->SetActive(true);
        if (DragonMove* d = self->dragon_MoveMy.get()) d->DamageShowAni();
        if (audioManagr* a = Audio()) a->DieAudio();
        // The damage is already dealt by now, so the hit counts even if the icon is gone.
        if (!iconRef) return;
        eng::Transform& t = iconRef->transform();
        eng::DOScale(t, 0.6f, 0.3f).SetEase(eng::Ease::OutQuint);
        // The shrink takes 0.3 s and the shake 0.5 s, so the clean-up hangs on the longer one.
        // Hiding the icon sooner would offer it to the pool while it is still moving.
        eng::DOPunchRotation(t, {0.f, 0.f, 90.f}, 0.5f, 8, 1.f).OnComplete([iconRef] {
          if (!iconRef) return;
          iconRef->transform().SetLocalScale(glm::vec3(1.f));
          iconRef->SetActive(false);
        });
      });
      break;
    }
    case 2:
      if (audioManagr* a = Audio()) {
        a->RedieAudio();
        a->DieAudio();
      }
      ItemChangeAllCube();
      if (particle_ChangeColor) particle_ChangeColor->SetActive(true);
      break;
    case 3:
      // The icon of kind 3 settles back to its size; it is hidden unless
      // kind 3 is the one being charged again.
      if (eng::Image* icon = atkIconArr[3].get()) {
        icon->transform().SetLocalScale(glm::vec3(1.f));
        if (nowSkillNum != 3 || coolingSkill) icon->gameObject().SetActive(false);
      }
      Shield_TimeShow();
      break;
    default:
      break;
  }
}

void UIDragon::IntSetIconFire(eng::GameObject* objSkill, const eng::SpriteRef& skilSprite) {
  if (!objSkill) return;
  // A pooled icon may keep the place, scale and turn of its last flight, so these are set again
  // before it is shown.
  objSkill->transform().SetLocalPosition(GetPlayer_toUI());
  objSkill->transform().SetLocalScale(glm::vec3(1.f));
  objSkill->transform().SetLocalEulerAngles(glm::vec3(0.f));
  if (auto* image = objSkill->GetComponent<eng::Image>()) image->sprite = skilSprite;
  objSkill->SetActive(true);
}

void UIDragon::EffectParticleShow(int typenum, glm::vec3 pos) {
  if (typenum < 0 || typenum > 3) return;
  ObjectList* pools[4] = {&hitOverRedPool, &hitOverYellowPool, &hitOverBluePool, &hitOverGreenPool};
  eng::GameObject* o = GetOverParticle(*pools[typenum], particleHitArr[size_t(typenum)], hitOverParticleparent.get());
  if (!o) return;
  o->transform().SetLocalPosition(pos);
  o->SetActive(true);
}

// An object returns to the pool simply by being switched off, so users must hide it when done. The
// caller must also switch the result on and allow for null when there is no template.
eng::GameObject* UIDragon::GetOverParticle(ObjectList& colorOverList, const eng::Template& prefeb,
                                           eng::Transform* parent) {
  // The parent matters for new objects only; a reused one stays under the parent it has.
  if (!parent) parent = hitOverParticleparent.get();
  for (auto& o : colorOverList)
    if (o && !o->activeSelf()) return o.get();
  if (!prefeb) return nullptr;
  eng::GameObject* o = world().Instantiate(prefeb, parent);
  if (!o) return nullptr;
  colorOverList.push_back(o);
  return o;
}
