/*
 * Turns calls from the board and the character into signals, and answers questions about the
 * character and the save through two registered views. Most operations only emit, so what follows
 * depends on who has subscribed. The registrations are static and so work before a hub exists,
 * while the signals belong to the hub instance.
 */
#include "core/MainParameter.hpp"

void MainParameter::Awake() {
  // A second hub (a scene that carries one loaded again) removes itself.
  if (parameterInstance && parameterInstance.get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  parameterInstance = this;
  world().DontDestroyOnLoad(&gameObject());
}

void MainParameter::RunGameTrue() {
  // Set before the signal, so that listeners already find the run on; the signal goes out on every
  // call, even if the run was on.
  gameStateOpen = true;
  runStarted.Emit();
}
void MainParameter::RunGameFalse() { gameStateOpen = false; }

// Clears the index only for the battle, scene number 1; elsewhere it keeps its value.
void MainParameter::IntMainFunc() {
  if (senceNum == 1) resultLifeIndex = 0;
}

void MainParameter::AddCubeColorNum(int type) { colorCubeAdded.Emit(type); }
void MainParameter::EffectPeopleHit(int typeIndex, glm::vec3 posInstance) { peopleHit.Emit(typeIndex, posInstance); }
void MainParameter::SetScoreNum(int numScore, int type) { scoreSet.Emit(numScore, type); }
void MainParameter::MainConBom(int desNum) { chainCleared.Emit(desNum); }
void MainParameter::GetAIR_Or_Life(int typeNum) { skillCollected.Emit(typeNum); }
void MainParameter::SetCubeHitPlayer() { cubeHitPlayer.Emit(); }
void MainParameter::StoneDestroy() { stoneDestroyed.Emit(); }
void MainParameter::Locke_CubeRemind() { lockedCubeDrilled.Emit(); }
void MainParameter::DragonCubeHit() { bossHitPlayer.Emit(); }

// The view is a plain pointer that is trusted only while owner lives, so it must not outlive
// owner. A null owner clears both, and a later registration replaces the earlier one.
void MainParameter::RegisterPlayer(eng::Component* owner, const PlayerView* view) {
  playerOwner_ = owner;
  playerView_ = owner ? view : nullptr;
}

void MainParameter::RegisterSave(eng::Component* owner, const SaveView* view) {
  saveOwner_ = owner;
  saveView_ = owner ? view : nullptr;
}

int MainParameter::SavedCharacter() { return saveOwner_ && saveView_ ? saveView_->ChosenCharacter() : 0; }

// The result must be checked before out is used: without a live character out is not written.
bool MainParameter::PlayerPosition(glm::vec3& out) {
  const PlayerView* v = LivePlayer();
  return v && v->FeetPosition(out);
}

bool MainParameter::PlayerStunned() {
  const PlayerView* v = LivePlayer();
  return v && v->Stunned();
}

void MainParameter::CheckPlayerFooting() { footingChanged.Emit(); }

void MainParameter::OpenReplayWindow() { replayWindowOpened.Emit(); }
void MainParameter::SetStabPosReLife() { revivalPlaced.Emit(); }
void MainParameter::ShowStartMask() { startMaskShown.Emit(); }

// Listeners receive a reference to this local flag, so they must set it during the emit and never
// keep it. With no listener the answer is false.
bool MainParameter::AdsShowReward(int rewardType) {
  bool shown = false;
  rewardAsked.Emit(rewardType, shown);
  return shown;
}

void MainParameter::PlayHitAudio(COLOR_TYPE kind) { hitAudio.Emit(kind); }
void MainParameter::SwoonAudio() { swoonAudio.Emit(); }
void MainParameter::DieAudio() { dieAudio.Emit(); }
void MainParameter::RedieAudio() { redieAudio.Emit(); }
