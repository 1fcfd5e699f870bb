// The battle controller's life cycle: the hub's reports, creation, the first
// frame, the start tap, pause, the background monster and screen points.
#include "battle/UIDragon.hpp"

#include "board/CreatCubeLevel.hpp"
#include "board/EffectTool.hpp"
#include "boss/DragonMove.hpp"
#include "core/MainParameter.hpp"
#include "platform/input/Screen.hpp"
#include "platform/tween/Tweens.hpp"
#include "player/CameraFollor.hpp"
#include "player/PlayerMove.hpp"

// Counters, the first skill and the pools are set up before ListenToHub, so a report from the hub
// finds them ready.
void UIDragon::Awake() {
  uiDragonInstance = this;
  world().system<eng::Tweens>().SetCapacity(400, 50);
  if (bloodBossRect) {
    bloodBossImage = bloodBossRect->gameObject().GetComponent<eng::Image>();
    if (bloodBossImage) bloodBossColor = bloodBossImage->color();
  }
  Cube_IntNum();
  RandSkill();
  hitOverRedPool.clear();
  hitOverYellowPool.clear();
  hitOverBluePool.clear();
  hitOverGreenPool.clear();
  skillWorldIconArr.clear();
  skillUIArr.clear();
  bloodBossReduceObjArr.clear();
  // The scene's own text becomes the pool's first entry, so this has to come after the clear
  // above.
  if (bloodReduceBossText) bloodBossReduceObjArr.push_back(bloodReduceBossText);
  Inst_Get_Head_magic_AtkPool();
  ListenToHub();
}

// cubeHitPlayer and bossHitPlayer both end in DragonCubeHit, so a falling cube and a hit by the
// boss follow the same stun and shield rules. Without a hub nothing is connected.
void UIDragon::ListenToHub() {
  MainParameter* hub = MainParameter::parameterInstance.get();
  if (!hub) return;
  hub->colorCubeAdded.Connect(this, &UIDragon::OnColorCubeAdded);
  hub->peopleHit.Connect(this, &UIDragon::OnPeopleHit);
  hub->scoreSet.Connect(this, &UIDragon::SetDragonScore);
  hub->chainCleared.Connect(this, &UIDragon::DragonScore);
  hub->skillCollected.Connect(this, [this](int kind) { SkillType(kind); });
  hub->cubeHitPlayer.Connect(this, [this] { DragonCubeHit(); });
  hub->bossHitPlayer.Connect(this, [this] { DragonCubeHit(); });
  hub->stoneDestroyed.Connect(this, &UIDragon::DragonStoneDestroy);
  hub->lockedCubeDrilled.Connect(this, [this] { Locke_CubeRemind(); });
  hub->runStarted.Connect(this, &UIDragon::OnRunStarted);
  hub->replayWindowOpened.Connect(this, &UIDragon::OpenReplayWindow);
  hub->revivalPlaced.Connect(this, &UIDragon::SetStabPosReLife);
  hub->startMaskShown.Connect(this, &UIDragon::ShowStartMask);
}

// Only the four colours count, only in the battle, and not while the skill
// panel cools.
void UIDragon::OnColorCubeAdded(int type) {
  MainParameter* hub = MainParameter::parameterInstance.get();
  if (hub && hub->senceNum == 1 && type <= 3 && !coolingSkill) ColorNumAdd(type);
}

void UIDragon::OnPeopleHit(int typeIndex, glm::vec3 pos) {
  MainParameter* hub = MainParameter::parameterInstance.get();
  // Looser than the counting above: the burst shows in every scene but number 0, and the cooling
  // of the skill panel does not hold it back.
  if (hub && typeIndex <= 3 && hub->senceNum != 0) EffectParticleShow(typeIndex, pos);
}

void UIDragon::OpenReplayWindow() {
  if (ui_ReplayWindow) ui_ReplayWindow->SetActive(true);
}

void UIDragon::ShowStartMask() {
  if (mask_Star) mask_Star->SetActive(true);
}

// A boss whose health ran out while the run was off falls as soon as it is
// on again.
void UIDragon::OnRunStarted() {
  if (bossDefeatWaiting && !winStarted) GameWinChangeSence();
}

void UIDragon::Start() {
  // The generator is a component of the same object as the EffectTool; without that instance
  // creatLevel keeps the value it had.
  if (EffectTool* fx = EffectTool::effectInstance.get()) creatLevel = fx->GetComponent<CreatCubeLevel>();
  StartCoroutine("Monster_Back", Monster_Back());
  if (MainParameter* hub = MainParameter::parameterInstance.get()) hub->IntMainFunc();
  IntSkillMaxNum();
}

void UIDragon::OnDestroy() {
  // This stops every tween of the world, not just those started here, so that no completion
  // callback runs on objects of the scene being left.
  world().system<eng::Tweens>().KillAll();
  // A scene left while paused does not leave the next one paused.
  if (world().clock.timeScale == 0.f) world().clock.timeScale = 1.f;
}

// backMonster is read after the wait, so a choice made by SetBackMonsterAll during that second is
// the one that shows.
eng::Routine UIDragon::Monster_Back() {
  co_await eng::WaitSeconds(1.f);
  if (backMonster) backMonster->SetActive(true);
}

// The hub is switched on first, since that can set off OnRunStarted and with it a waiting win.
// Past that check the boss is released from its stun, the bar is drawn at its present charge and
// the charging starts if this boss has one.
void UIDragon::TouchGameStar() {
  MainParameter* hub = MainParameter::parameterInstance.get();
  if (hub) hub->RunGameTrue();
  if (mask_Star) mask_Star->SetActive(false);
  // The switch itself may have ended the fight (a boss that fell meanwhile).
  if (winStarted) return;
  if (DragonMove* dm = dragon_MoveMy.get()) dm->dragonSwoon = false;
  SetAccumulator();
  IntSetAccumulator();
}

// Resuming sets the scale to 1, not to what it was before the pause.
void UIDragon::PauseGameFunc(bool pauseBool) { world().clock.timeScale = pauseBool ? 0.f : 1.f; }

// The order of the tests matters: single levels are picked out before the range that contains
// them. Level 12 gives 0, but 11 falls through to the test below 15 and gives 2; likewise 18 gives
// 3 and 20 gives 5. Levels 40 to 46 reach the last line and give 13, except 45, which gives 14.
int UIDragon::BackMonsterSlot(int l) {
  if (l == 12) return 0;
  if (l == 10) return 1;
  if (l == 5) return 0;
  if (l < 15) return 2;
  if (l == 21) return 4;
  if (l == 18) return 3;
  if (l < 21) return 5;
  if (l == 28) return 7;
  if (l == 25) return 6;
  if (l < 30) return 8;
  if (l == 39) return 12;
  if (l == 34) return 11;
  if (l == 32) return 9;
  if (l < 39) return 10;
  if (l == 47) return 15;
  if (l == 45) return 14;
  if (l >= 48) return -1;
  return 13;
}

void UIDragon::SetBackMonsterAll(int levelAll) {
  const int slot = BackMonsterSlot(levelAll);
  // A slot of -1, one past the array or an empty entry leaves backMonster as it was, and that one
  // is activated below.
  if (slot >= 0 && slot < int(backMonsterArr.size()) && backMonsterArr[size_t(slot)])
    backMonster = backMonsterArr[size_t(slot)];
  if (backMonster) backMonster->SetActive(true);
}

// Through the camera's own viewport, which is only part of the screen.
glm::vec2 UIDragon::WorldToUGUIPosition(glm::vec3 worldPosition) const {
  if (!cameraUI_Dragon || !canvasDragonTrans) return glm::vec2(0.f);
  const glm::vec3 s = cameraUI_Dragon->WorldToScreenPoint(worldPosition);
  const glm::vec2 size = canvasDragonTrans->size();
  // Pixels become a fraction of the screen, then canvas units, and taking off half the size moves
  // the origin to the centre. On a canvas 1080 wide, a point a quarter of the way across gives x =
  // -270.
  return glm::vec2(s) / eng::Screen::size() * size - size / 2.f;
}

glm::vec3 UIDragon::GetPlayer_toUI() const {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (!pm || !pm->playerTrans) return glm::vec3(0.f);
  // The point lies 100 canvas units above the character's position; the thrown hammer is drawn
  // from here.
  const glm::vec2 p = WorldToUGUIPosition(pm->playerTrans->position()) + glm::vec2(0.f, 100.f);
  return {p.x, p.y, 0.f};
}

// Without a camera this also ends in WorldToUGUIPosition, which then returns zero.
glm::vec2 UIDragon::WorldToReferencePoint(glm::vec3 worldPosition) const {
  const CameraFollor* follow = cameraUI_Dragon ? cameraUI_Dragon->GetComponent<CameraFollor>() : nullptr;
  // Without a follower the camera is framed as the scene set it, for the reference screen.
  if (!follow) return WorldToUGUIPosition(worldPosition);
  return follow->ReferenceCanvasPoint(worldPosition);
}

glm::vec2 UIDragon::PlayerReferencePoint() const {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (!pm || !pm->playerTrans) return glm::vec2(0.f);
  // The same lift of 100 as in GetPlayer_toUI, so that the hammer's timing and its drawing start
  // from matching points.
  return WorldToReferencePoint(pm->playerTrans->position()) + glm::vec2(0.f, 100.f);
}

// Half the extra height is added because positions count from the centre. On a canvas 2160 high, y
// = 600 becomes 720, which is 360 below the top edge on both screens.
glm::vec2 UIDragon::BandPoint(glm::vec2 reference) const {
  const float h = canvasDragonTrans ? canvasDragonTrans->size().y : 1920.f;
  return {reference.x, reference.y + (h - 1920.f) / 2.f};
}
