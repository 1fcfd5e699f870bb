// The boss's health and every hit on it: the bar, the flying damage numbers of
// drilled groups, the health-loss texts, the combos of chain clears, and the
// win when the health runs out.
#include <algorithm>
#include <string>

#include "battle/UIDragon.hpp"
#include "board/EffectTool.hpp"
#include "boss/DragonMove.hpp"
#include "boss/MonsterBase.hpp"
#include "core/MainParameter.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "player/CharactorControl.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "presentation/audioManagr.hpp"
#include "progress/WriteInfo.hpp"

namespace {
// A loss text rises this far into its place as it fades.
constexpr float kLossRise = 200.f;
const glm::vec4 kFlashGrey{0.7f, 0.7f, 0.7f, 1.f};
}  // namespace

// The full health comes from the boss when there is one, otherwise from the bloodBossMax already
// set. Both fields take the same number, so the fight opens with the bar at offset 0.
void UIDragon::IntBloodNum_And_OtherSet() {
  const int full = dragon_MoveMy ? dragon_MoveMy->SetBossBlood() : bloodBossMax;
  bloodBossNow = bloodBossMax = full;
  SetUIBossHpSlider(full, full);
  if (needAccumulatorBool) {
    if (eng::GameObject* panel = AccumulatorPanel()) panel->SetActive(true);
    OpenKillAccumulator();
  }
}

void UIDragon::SetUIBossHpSlider(int nowBossHp, int fullBossHp) {
  if (bloodBossNum_Text) bloodBossNum_Text->text = std::to_string(nowBossHp) + "/" + std::to_string(fullBossHp);
  SetBloodMove(bloodBossRect.get(), float(nowBossHp), float(fullBossHp), int(kBarLineHealth));
}

// The bar shrinks from its right end: a full bar has offset 0, an empty one
// the whole line.
void UIDragon::SetBloodMove(eng::RectTransform* rectTarget, float bloodNowNum, float fullBloodNum, int maxNumLine) {
  // A full health of zero or less leaves the bar where it is, which also keeps the division below
  // valid.
  if (!rectTarget || fullBloodNum <= 0.f) return;
  const float x = -float(maxNumLine) * (1.f - bloodNowNum / fullBloodNum);
  // The running slide is dropped first. Otherwise two quick hits would leave two tweens pulling
  // the same edge to different places.
  eng::DOKill(*rectTarget);
  eng::DOOffsetMax(*rectTarget, {x, 0.f}, 0.5f);
}

// Combos and the skill icons both take health through here. Once health is 0 the first line turns
// later hits away, so a dead boss does not ask for the win again from here. A hit of 100 on 30
// health stores 0, while the loss text still reads -100.
void UIDragon::ReduceBossBlood(int reduceNum) {
  if (bloodBossNow <= 0) return;
  bloodBossNow -= reduceNum;
  if (bloodBossNow <= 0) {
    bloodBossNow = 0;
    eng::Debug::Log("游戏结束");
    GameWinChangeSence();
  }
  SetUIBossHpSlider(bloodBossNow, bloodBossMax);
  BloodLight(bloodBossImage.get(), bloodBossColor);
  BloodEffectText(reduceNum, GetBossReduceObj(), false);
}

void UIDragon::AddBloodBoss() {
  // Healing stops at the full health: 990 of 1000 becomes 1000, not 1010.
  bloodBossNow = std::min(bloodBossNow + 20, bloodBossMax);
  SetUIBossHpSlider(bloodBossNow, bloodBossMax);
}

// A text is free when its object is inactive, the state BloodEffectText leaves it in after the
// fade. A new one is made when the others are still showing. The result may be null, which
// BloodEffectText accepts.
eng::Text* UIDragon::GetBossReduceObj() {
  for (auto& t : bloodBossReduceObjArr)
    if (t && !t->gameObject().activeSelf()) return t.get();
  if (!bloodReducePrefeb || !cavans_Effect) return nullptr;
  eng::GameObject* o = world().Instantiate(bloodReducePrefeb, cavans_Effect.get());
  o->SetActive(false);
  eng::Text* t = o->GetComponent<eng::Text>();
  if (t) bloodBossReduceObjArr.push_back(t);
  return t;
}

void UIDragon::BloodEffectText(int reduceNum, eng::Text* targetText, bool addTrue) {
  if (!targetText) return;
  // The alpha is remembered because the fade ends at 0 and the text goes back to the pool. Without
  // restoring it, the next loss would start out invisible.
  const float alpha = targetText->alpha();
  targetText->gameObject().SetActive(true);
  targetText->text = std::string(addTrue ? "+" : "-");
  targetText->text += std::to_string(reduceNum);
  eng::Transform& t = targetText->transform();
  if (auto* r = targetText->rectTransform()) r->Sync();  // its place under a parent it may have just got
  // From() makes the given height the start and the present one the end. A text resting at y 50
  // starts at -150 and rises to 50, so a reused text ends in its own place again.
  eng::DOLocalMoveY(t, t.localPosition().y - kLossRise, 0.5f).From();
  eng::Ref<eng::Text> text(targetText);
  eng::DOFade(*targetText, 0.f, 0.5f).SetEase(eng::Ease::InQuart).OnComplete([text, alpha] {
    if (!text) return;
    text->SetAlpha(alpha);
    text->gameObject().SetActive(false);
  });
}

// The resting colour is passed in rather than read from the image. A hit during a flash would
// otherwise take a half-grey tint for the resting colour and keep it.
void UIDragon::BloodLight(eng::Image* targetImage, glm::vec4 bloodColor) {
  if (!targetImage) return;
  targetImage->SetColor(bloodColor);
  eng::DOKill(*targetImage);
  eng::Ref<eng::Image> image(targetImage);
  // Three loops of 0.2 s make a flash of 0.6 s, after which the resting colour is put back.
  eng::DOColor(*targetImage, kFlashGrey, 0.2f)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(3, eng::LoopType::Restart)
      .OnComplete([image, bloodColor] {
        if (image) image->SetColor(bloodColor);
      });
}

// A drilled group: after a short wait its damage flies to the boss, as a head
// number for red and blue, a magic one for yellow and green.
void UIDragon::SetDragonScore(int addnum, int type) {
  // The tween serves as a timer: its values are ignored and kDamageWait sets its length. The link
  // to this object ends it with the object, which the captured this relies on.
  eng::DOVirtualFloat(0.f, 3.f, kDamageWait, [](float) {}).SetLink(&gameObject()).OnComplete([this, addnum, type] {
    const int damage = addnum * 10;
    if (type == 0 || type == 2)
      PlayHitDamegeControl(damage);
    else
      PlayMagicDamegeControl(damage);
  });
}

// Launches the number without touching the boss's health. The amount is stored before the object
// is switched on, so whatever runs on activation finds the new value. The magic launch below
// shares the same atkNumhead.
void UIDragon::PlayHitDamegeControl(int damageNum) {
  atkNumhead = damageNum;
  OpenHeadAtkUI(true);
  targetHeadAtkObj = Get_Head_MagicAtkPool(poolHeadAtkObj, damageMonsterPrefeb);
  if (targetHeadAtkObj) targetHeadAtkObj->SetActive(true);
}

void UIDragon::PlayMagicDamegeControl(int damageNum) {
  atkNumhead = damageNum;
  OpenHeadAtkUI(false);
  targetagicAtkObj = Get_Head_MagicAtkPool(poolmagicAtkObj, damagStarPrefeb);
  if (targetagicAtkObj) targetagicAtkObj->SetActive(true);
}

// The object is handed out still hidden and counts as free until the caller shows it, so two calls
// with no activation between them return the same one.
eng::GameObject* UIDragon::Get_Head_MagicAtkPool(ObjectList& arrAtkMyPoll, const eng::Template& prefeb) {
  for (auto& o : arrAtkMyPoll)
    if (o && !o->activeSelf()) return o.get();
  if (!prefeb || !cavans_Effect) return nullptr;
  eng::GameObject* o = world().Instantiate(prefeb, cavans_Effect.get());
  o->SetActive(false);
  arrAtkMyPoll.push_back(o);
  return o;
}

void UIDragon::Inst_Get_Head_magic_AtkPool() {
  auto fill = [this](ObjectList& pool, const eng::Template& prefeb) {
    // A pool that already holds something is left alone, so a second call does not add three more.
    if (!pool.empty() || !prefeb || !cavans_Effect) return;
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* o = world().Instantiate(prefeb, cavans_Effect.get());
      o->SetActive(false);
      pool.push_back(o);
    }
  };
  fill(poolHeadAtkObj, damageMonsterPrefeb);
  fill(poolmagicAtkObj, damagStarPrefeb);
}

// uiheadAtk stays hidden while head numbers fly, and shows 0.71 s after the
// last launch of either kind.
void UIDragon::OpenHeadAtkUI(bool false_HeadUI) {
  // The time is renewed before the early return, so a launch during the wait prolongs it instead
  // of starting a second routine. Launches at 0 s and 0.5 s end the wait at about 1.21 s.
  headAtkTime = 0.71f;
  if (headShowTimeOpen) return;
  if (false_HeadUI && uiheadAtk) uiheadAtk->SetActive(false);
  headShowTimeOpen = true;
  StartCoroutine("OpenHeadWait", OpenHeadWait());
}

eng::Routine UIDragon::OpenHeadWait() {
  while (true) {
    co_await eng::NextFrame();
    headAtkTime -= eng::DeltaTime();
    if (headAtkTime <= 0.f) {
      headShowTimeOpen = false;
      if (uiheadAtk) uiheadAtk->SetActive(true);
      co_return;
    }
  }
}

void UIDragon::DragonScore(int desNum) { ComBoRunDragon(desNum); }

// The first clear opens a combo with fresh totals and starts its timer; clears during an open
// combo just add to it. A clear of zero cubes neither opens nor prolongs one.
void UIDragon::ComBoRunDragon(int numAddDes) {
  if (numAddDes == 0) return;
  if (comboOpen) {
    ReConbomIn(numAddDes);
    return;
  }
  comboOpen = true;
  comboNum = 0;
  combomDesNum = 0;
  ReConbomIn(numAddDes);
  StartCoroutine("StartComboWait", StartComboWait());
}

void UIDragon::ReConbomIn(int numAddDesMy) {
  comboHit = true;
  comboNum += 1;
  combomDesNum += numAddDesMy;
  if (combomText) combomText->text = "Combo ! \nx" + std::to_string(comboNum);
  EffectTool::EffectText(combomText.get());
}

// comboHit is the signal from ReConbomIn: seeing it, the loop clears it and counts from zero
// again. The combo is paid out once more than kComboGap seconds pass without a hit.
eng::Routine UIDragon::StartComboWait() {
  float t = 0.f;
  while (true) {
    t += eng::DeltaTime();
    if (comboHit) {
      comboHit = false;
      t = 0.f;
    } else if (t > kComboGap) {
      CombomResult(comboNum, combomDesNum);
      comboOpen = false;
      co_return;
    }
    co_await eng::NextFrame();
  }
}

void UIDragon::CombomResult(int combomNum, int combomDesNumMy) {
  const int damage = std::min(2 * combomNum * combomDesNumMy, kComboCap);
  comboNumDamage = damage;
  ReduceBossBlood(damage);
  if (combomDamageText) combomDamageText->text = "连击伤害\n-" + std::to_string(damage);
  if (bloodEffect) bloodEffect->SetActive(true);
  EffectTool::EffectText(combomDamageText.get());
  if (audioManagr* a = audioManagr::anudioInstance.get()) a->PlayFightAudio(audioManagr::kCombo);
}

void UIDragon::GameWinChangeSence() {
  MainParameter* hub = MainParameter::parameterInstance.get();
  if (winStarted) return;
  if (!hub || !hub->gameStateOpen) {
    // The character lies dead: the boss falls when the run is on again.
    bossDefeatWaiting = true;
    return;
  }
  winStarted = true;
  bossDefeatWaiting = false;
  StopAllCoroutines();
  hub->RunGameFalse();
  AudioButtonManage::Play(AudioButtonManage::kWin);  // the UI player's fanfare
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (pm) pm->ChangeSenceMy("WinSceneNew", 4);
  if (vicParticle) vicParticle->SetActive(true);
  // Every attack of the boss stops at once: its stones, its fireballs, a
  // fireball skill about to launch, and stone or lock rows still falling.
  DragonMove* dm = dragon_MoveMy.get();
  if (dm) dm->StopAttacks();
  StopRowAttacks();
  ItemChangedestroy();
  if (pm) pm->DownMovePlayer();
  ShowBossToDie();
  if (eng::GameObject* panel = AccumulatorPanel()) panel->SetActive(false);
  if (pointerImage) pointerImage->SetActive(false);
  if (particle_Accumulator) particle_Accumulator->SetActive(false);
  if (MonsterBase* base = dm ? dm->baseMy.get() : nullptr) base->SetBossDie();
  StartCoroutine("WaitChangeAni", WaitChangeAni());
  // The next level, the coin box, the boss's rating and the reward, saved.
  if (WriteInfo* save = WriteInfo::writeInfoInstance.get()) save->LevelClearNow();
}

// The model is there from the boss's set-up on, though the boss clock hands
// it over only half a second later: a boss beaten sooner dies all the same.
// Whatever its showing or hiding was doing, it stands at its size to die.
void UIDragon::ShowBossToDie() {
  DragonMove* dm = dragon_MoveMy.get();
  MonsterBase* base = dm ? dm->baseMy.get() : nullptr;
  eng::GameObject* model = dm && dm->monsterMy ? dm->monsterMy.get()
                           : base && base->monsterAni ? &base->monsterAni->gameObject()
                                                      : nullptr;
  if (!model) return;
  eng::Transform& t = model->transform();
  eng::DOKill(t);
  t.SetLocalScale(ModelRestScale(t));
  model->SetActive(true);
}

eng::Routine UIDragon::WaitChangeAni() {
  co_await eng::WaitSeconds(1.f);
  // The player is looked up again after the wait, since it may have gone during that second.
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (pm && pm->charaControlMy) pm->charaControlMy->SetVictoryAni();
}
