// The boss's accumulator and what hits do: a charging bar that hides the
// boss until it is full, the drain of its special skills, the character's
// stun and the spikes it pulls down, the shield skill, the revival's spikes,
// and the hammer thrown at the boss.
#include <algorithm>

#include "battle/UIDragon.hpp"
#include "board/EffectTool.hpp"
#include "boss/DragonMove.hpp"
#include "core/MainParameter.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/audioManagr.hpp"

namespace {
// Looked up at each call and possibly null, so callers test the result before they play a sound.
audioManagr* Audio() { return audioManagr::anudioInstance.get(); }
// Where the hammer strikes: the boss, on the reference screen.
constexpr glm::vec2 kHammerTarget{200.f, 600.f};
constexpr float kBlowSeconds = 0.5f;
// Together with kBlinks this makes a closing blink of 2 seconds, during which the shield still
// protects.
constexpr float kBlinkSeconds = 0.5f;
constexpr int kBlinks = 4;
}  // namespace

eng::GameObject* UIDragon::AccumulatorPanel() const {
  if (!AccumulatorRemindText) return nullptr;
  eng::Transform* p = AccumulatorRemindText->transform().parent();
  return p ? &p->gameObject() : nullptr;
}

// Puts the panel and the boss into the charging look. It neither changes the charge nor starts the
// routine; ReduceAcc calls IntSetAccumulator afterwards for that.
void UIDragon::OpenKillAccumulator() {
  if (AccumulatorRemindText) AccumulatorRemindText->text = "苏醒中";
  SetColorImageA(false);
}

// True is the look of a full bar with the boss out, false that of a charging one with a dimmed
// bar. particle_Accumulator is switched off here but not on: it appears at the end of the boss's
// shrinking in SetMonsterShowEffect.
void UIDragon::SetColorImageA(bool showImage) {
  eng::Image* bar = bossAccumulatorRect ? bossAccumulatorRect->gameObject().GetComponent<eng::Image>() : nullptr;
  if (!showImage) {
    if (particleSmoke) particleSmoke->SetActive(false);
    if (sandGlassObj) sandGlassObj->SetActive(true);
    if (pointerImage) pointerImage->SetActive(true);
    SetMonsterShowEffect(false);
    if (bar) bar->SetColor({1.f, 1.f, 1.f, 0.4f});
  } else {
    if (sandGlassObj) sandGlassObj->SetActive(false);
    if (pointerImage) pointerImage->SetActive(false);
    if (particleSmoke) particleSmoke->SetActive(true);
    if (particle_Accumulator) particle_Accumulator->SetActive(false);
    SetMonsterShowEffect(true);
    if (bar) bar->SetColor({1.f, 1.f, 1.f, 1.f});
  }
}

void UIDragon::SetMonsterShowEffect(bool showBool) {
  if (particle_AccumulatorOver) particle_AccumulatorOver->SetActive(showBool);
  DragonMove* dm = dragon_MoveMy.get();
  eng::GameObject* model = dm ? dm->monsterMy.get() : nullptr;
  if (!model) return;
  eng::Transform& t = model->transform();
  const glm::vec3 rest = ModelRestScale(t);
  // A hide still under way has to be stopped first, or its completion would switch off a model
  // that has just been shown again.
  eng::DOKill(t);
  if (showBool) {
    model->SetActive(true);
    eng::DOScale(t, rest, 1.f).From(glm::vec3(0.f)).SetEase(eng::Ease::OutBack);
    return;
  }
  eng::Ref<eng::GameObject> modelRef(model);
  eng::Ref<eng::GameObject> fx(particle_Accumulator);
  // Hiding takes 2 seconds, one of delay and one of shrinking. The callback holds references and
  // tests them, as the model or the effect may be gone by then.
  eng::DOScale(t, glm::vec3(0.f), 1.f).SetDelay(1.f).SetEase(eng::Ease::InBack).OnComplete([modelRef, fx, rest] {
    if (fx) {
      fx->SetActive(true);
      eng::Transform& ft = fx->transform();
      eng::DOScale(ft, ft.localScale(), 1.f).From(glm::vec3(0.f)).SetEase(eng::Ease::OutBack);
    }
    if (!modelRef) return;
    modelRef->SetActive(false);
    modelRef->transform().SetLocalScale(rest);  // the size it shows with next time
  });
}

// A stored size of zero means not seen yet. The first size is kept, so a call in the middle of a
// tween does not take a half-shrunk model for its full size; a model first seen at zero scale
// counts as 1.
glm::vec3 UIDragon::ModelRestScale(const eng::Transform& model) {
  if (modelScale_ == glm::vec3(0.f)) modelScale_ = model.localScale() == glm::vec3(0.f) ? glm::vec3(1.f) : model.localScale();
  return modelScale_;
}

// A boss beaten before its model was handed over shows already, dying.
void UIDragon::SetMonsterState() {
  // With an accumulator the charge decides when the boss appears, so just a boss without one is
  // shown from here.
  if (needAccumulatorBool || winStarted) return;
  SetMonsterShowEffect(true);
  if (particle_Accumulator) particle_Accumulator->SetActive(false);
}

// One charging routine at most, none on a full bar.
void UIDragon::IntSetAccumulator() {
  if (!needAccumulatorBool || timeAccumulator >= timeAccumulatorMax) return;
  // TouchGameStar and ReduceAcc can both get here while the bar is charging; a second routine
  // would add two points a second.
  if (IsCoroutineRunning("WaitAddAccumulator")) return;
  StartCoroutine("WaitAddAccumulator", WaitAddAccumulator());
}

// One point a second; at the full value the boss shows itself and turns to
// its special skills.
eng::Routine UIDragon::WaitAddAccumulator() {
  while (true) {
    co_await eng::WaitSeconds(1.f);
    // ReduceAcc can leave the charge below 0, and the routine counts up from there: from -3 with a
    // maximum of 20 it takes 23 seconds to fill.
    timeAccumulator += 1;
    SetAccumulator();
    if (timeAccumulator >= timeAccumulatorMax) {
      timeAccumulator = timeAccumulatorMax;
      SetColorImageA(true);
      if (DragonMove* dm = dragon_MoveMy.get()) dm->SetAccumuChange(true);
      if (AccumulatorRemindText) AccumulatorRemindText->text = "释放";
      // Ending the routine here lets IntSetAccumulator start a new one once the charge has been
      // drained.
      co_return;
    }
  }
}

void UIDragon::SetAccumulator() { SetAccumulatorFunc(timeAccumulator, timeAccumulatorMax); }

void UIDragon::SetAccumulatorFunc(int nowBossAcc, int fullBossAcc) {
  // A charge below 0 shows as an empty bar.
  const float now = float(std::clamp(nowBossAcc, 0, std::max(fullBossAcc, 0)));
  SetBloodMove(bossAccumulatorRect.get(), now, float(fullBossAcc), int(kBarLineAccumulator));
}

// A drained boss hides again and starts charging anew.
void UIDragon::ReduceAcc(int accNum) {
  timeAccumulator -= accNum;
  SetAccumulator();
  if (timeAccumulator > 0) return;
  if (DragonMove* dm = dragon_MoveMy.get()) dm->SetAccumuChange(false);
  OpenKillAccumulator();
  IntSetAccumulator();
}

void UIDragon::DragonCubeHit() {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (!pm || !pm->playerTrans) return;
  const glm::vec3 p = pm->playerTrans->position();
  if (EffectTool* fx = EffectTool::effectInstance.get()) fx->EffectShow(5, p + glm::vec3(0.f, 0.5f, -2.f));
  // The burst above shows for every hit, but a character already stunned or shielded is not
  // stunned again, so the spikes are not pulled down either. godState stays true through the
  // closing blink.
  if (!pm->isSwoon && !godState) Charctor_Swoon();
}

void UIDragon::ShowFireballHit() {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (!hitMyEffect || !pm || !pm->playerTrans) return;
  // Where the character is drawn in this window, at its middle.
  const glm::vec2 at = WorldToUGUIPosition(pm->playerTrans->position() + glm::vec3(0.f, 0.5f, 0.f));
  if (auto* r = dynamic_cast<eng::RectTransform*>(&hitMyEffect->transform()))
    r->SetAnchoredPosition(at);
  else
    hitMyEffect->transform().SetLocalPosition({at.x, at.y, 0.f});
  hitMyEffect->SetActive(false);  // a second hit bursts anew
  hitMyEffect->SetActive(true);
}

// This looks at neither godState nor isSwoon; DragonCubeHit tests them before the call, and
// another caller has to do the same.
void UIDragon::Charctor_Swoon() {
  if (audioManagr* a = Audio()) a->SwoonAudio();
  if (swoonObj) swoonObj->SetActive(true);
  if (PlayerMove* pm = PlayerMove::playMoveInstance.get()) pm->SetGameSwoonFalse();
  SetStab_Pos();
}

void UIDragon::SetStab_Pos() {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (!stabParentObj || !pm || !pm->playerTrans) return;
  eng::Transform& t = stabParentObj->transform();
  glm::vec3 s = t.position();
  const float was = s.y;
  // The row can come down but never go up here: with the character at 0, spikes at 10 move to 6.5
  // while spikes at 4 stay.
  s.y = std::min(s.y, pm->playerTrans->position().y + kSpikesAbove);
  t.SetPosition(s);
  // The spikes grind down after the blow, once the stun's own sound has rung.
  if (s.y < was - 0.5f)
    eng::DOVirtualFloat(0.f, 1.f, 0.35f, [](float) {}).SetLink(&gameObject()).OnComplete([] {
      if (audioManagr* a = Audio()) a->PlayFightAudio(audioManagr::kSpikes);
    });
}

// Unlike SetStab_Pos this takes no minimum, so spikes that are too close are lifted to 6.5 above
// the character. The replay window closes even when there are no spikes to move.
void UIDragon::SetStabPosReLife() {
  if (ui_ReplayWindow) ui_ReplayWindow->SetActive(false);
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (!stabParentObj || !pm || !pm->playerTrans) return;
  // Off while it moves: the spikes check nothing on the way, and start their
  // checks again when they are there.
  stabParentObj->SetActive(false);
  eng::Ref<eng::GameObject> stab(stabParentObj);
  // The goal is fixed when the move starts; the row does not follow a character who moves during
  // that second.
  eng::DOMoveY(stabParentObj->transform(), pm->playerTrans->position().y + kSpikesAbove, 1.f).OnComplete([stab] {
    if (stab) stab->SetActive(true);
  });
}

// Casting again renews the shield rather than adding to it: with 3 seconds left the count goes
// back to 8. The old blink and countdown are stopped first, since the blink's completion would
// switch off the new shield.
void UIDragon::Shield_TimeShow() {
  godState = true;
  if (audioManagr* a = Audio()) a->PlayFightAudio(audioManagr::kShield);
  shieldBlink_.Kill();
  StopCoroutine("SetShieldTimeReduce");
  if (eng::SpriteRenderer* s = shield_Show.get()) {
    // The old pulse may have left the sprite at some other alpha, so it is stopped and the colour
    // set again before the new pulse reads it.
    eng::DOKill(*s);
    s->SetColor({1.f, 1.f, 1.f, 0.7f});
    s->SetEnabled(true);
  }
  timeShieldNum = kShieldSeconds;
  StartCoroutine("SetShieldTimeReduce", SetShieldTimeReduce());
}

eng::Routine UIDragon::SetShieldTimeReduce() {
  // From() makes 0.3 the start and the sprite's present alpha, 0.7, the end. The pulse loops
  // without end until the countdown kills it.
  if (eng::SpriteRenderer* s = shield_Show.get())
    eng::DOFade(*s, 0.3f, 2.f).From().SetEase(eng::Ease::OutBounce).SetLoops(-1, eng::LoopType::Restart);
  while (true) {
    co_await eng::NextFrame();
    timeShieldNum -= eng::DeltaTime();
    if (timeShieldNum <= 0.f) {
      // Exactly 0 while godState is still true marks the closing blink, which ShieldSecondsLeft
      // relies on.
      timeShieldNum = 0.f;
      if (shield_Show) eng::DOKill(*shield_Show);
      ShieldLightRemind(shield_Show.get());
      co_return;
    }
  }
}

// The closing blink: four fades in, then the shield is gone.
void UIDragon::ShieldLightRemind(eng::SpriteRenderer* spriteIcon) {
  eng::Ref<UIDragon> self(this);
  auto off = [self] {
    if (!self) return;
    if (self->shield_Show) self->shield_Show->SetEnabled(false);
    self->godState = false;
  };
  if (spriteIcon) {
    shieldBlink_ = eng::DOFade(*spriteIcon, 0.f, kBlinkSeconds)
                       .From()
                       .SetEase(eng::Ease::InOutSine)
                       .SetLoops(kBlinks, eng::LoopType::Restart)
                       .OnComplete(off);
  } else {
    // With no sprite to blink, an empty tween of the same 2 seconds ends the shield, so the
    // protection lasts as long.
    shieldBlink_ = eng::DOVirtualFloat(0.f, 1.f, kBlinkSeconds * kBlinks, [](float) {}).SetLink(&gameObject()).OnComplete(off);
  }
}

// With 3 seconds on the countdown this gives 5. Once the countdown is at 0, it gives what the
// blink has left: 1.5 after half a second of it.
float UIDragon::ShieldSecondsLeft() const {
  if (!godState) return 0.f;
  if (timeShieldNum > 0.f) return timeShieldNum + kBlinkSeconds * kBlinks;
  return std::max(0.f, kBlinkSeconds * kBlinks - shieldBlink_.Elapsed());
}

// From (200, -900) the distance is 1500 units, so the flight lasts 1 second.
float UIDragon::HammerFlightSeconds(glm::vec2 from) { return glm::distance(from, kHammerTarget) / kHammerSpeed; }

// The hammer is two objects: an empty outer one that flies, grows and turns, and a picture set 100
// units above it, which therefore swings around the outer one's origin. It is placed by this
// window's point but timed by the reference screen's.
void UIDragon::SwoonHitDrangen() {
  const glm::vec3 p = GetPlayer_toUI();
  eng::GameObject* hammer = eng::CreateUIObject(world(), "hammer", skillUIIconParent.get());
  hammer->transform().SetAsFirstSibling();
  hammer->transform().SetLocalScale(glm::vec3(1.f));
  hammer->transform().SetLocalPosition(p);
  eng::GameObject* obj = eng::CreateUIObject(world(), "hammerObj", &hammer->transform());
  obj->SetActive(false);
  obj->transform().SetLocalPosition({0.f, 100.f, 0.f});
  obj->transform().SetLocalScale(glm::vec3(1.f));
  auto* image = obj->AddComponent<eng::Image>();
  image->sprite = hammerSprite;
  image->raycastTarget = false;
  obj->transformAs<eng::RectTransform>().SetSizeDelta({150.f, 150.f});
  obj->SetActive(true);
  MoveHammerObj(&hammer->transformAs<eng::RectTransform>(), PlayerReferencePoint());
}

// Takes the object's own local position as the reference point, so it suits a hammer whose place
// is already given in those units.
void UIDragon::MoveHammerObj(eng::RectTransform* trans_Rect) {
  if (trans_Rect) MoveHammerObj(trans_Rect, glm::vec2(trans_Rect->localPosition()));
}

// It is drawn from where it is to the boss on this window; its flight takes
// the time of the reference screen's.
void UIDragon::MoveHammerObj(eng::RectTransform* trans_Rect, glm::vec2 from) {
  if (!trans_Rect) return;
  // The drawn goal is shifted for this screen's height, while the duration below uses the
  // unshifted one. A taller window thus changes the path but not the moment of the blow.
  const glm::vec2 to = BandPoint(kHammerTarget);
  const float seconds = HammerFlightSeconds(from);
  eng::Ref<UIDragon> self(this);
  eng::Ref<eng::GameObject> hammer(&trans_Rect->gameObject());
  eng::DOLocalMove(*trans_Rect, {to.x, to.y, 0.f}, seconds).SetEase(eng::Ease::InOutBack).OnComplete([self, hammer] {
    // A hammer destroyed in flight strikes no blow. Once it has arrived, the boss is stunned at
    // once and the damage follows half a second later, even if the hammer has gone by then.
    if (!self || !hammer) return;
    eng::Transform& t = hammer->transform();
    eng::DOScale(t, glm::vec3(2.f, 2.f, 0.f), kBlowSeconds);
    if (DragonMove* dm = self->dragon_MoveMy.get()) dm->DragonSwoon();
    eng::DOLocalRotate(t, {0.f, 0.f, 90.f}, kBlowSeconds).SetEase(eng::Ease::InOutElastic).OnComplete([self, hammer] {
      if (!self) return;
      if (DragonMove* dm = self->dragon_MoveMy.get()) dm->DamageShowAni();
      if (audioManagr* a = Audio()) a->DieAudio();
      self->ReduceBossBlood(kHammerDamage);
      if (hammer) self->world().Destroy(hammer.get());
    });
  });
}

// The image passed in is used up: it swells to three times its size while fading, and its object
// is destroyed. It must therefore not be shieldImage itself, which pops up from zero to its own
// scale afterwards.
void UIDragon::BigShieldEffect(eng::Image* shield) {
  if (!shield) return;
  eng::Ref<UIDragon> self(this);
  eng::Ref<eng::GameObject> obj(&shield->gameObject());
  eng::DOFade(*shield, 0.f, 0.5f).SetEase(eng::Ease::OutSine);
  eng::DOScale(shield->transform(), shield->transform().localScale() * 3.f, 0.5f)
      .SetEase(eng::Ease::OutBounce)
      .OnComplete([self, obj] {
        if (!self) return;
        if (obj) self->world().Destroy(obj.get());
        if (eng::Image* big = self->shieldImage.get()) {
          big->SetEnabled(true);
          eng::Transform& t = big->transform();
          eng::DOScale(t, t.localScale(), 0.3f).From(glm::vec3(0.f));
        }
      });
}

// Three fades from clear to the sprite's present alpha, 0.9 seconds in all, after which the object
// is switched off but kept for the next use.
void UIDragon::LightEffect(eng::SpriteRenderer* spriteMy) {
  if (!spriteMy) return;
  spriteMy->gameObject().SetActive(true);
  eng::Ref<eng::GameObject> obj(&spriteMy->gameObject());
  eng::DOFade(*spriteMy, 0.f, 0.3f)
      .From()
      .SetEase(eng::Ease::OutSine)
      .SetLoops(3, eng::LoopType::Restart)
      .OnComplete([obj] {
        if (obj) obj->SetActive(false);
      });
}
