#include "core/MainParameter.hpp"

#include "player/PlayerHud.hpp"

void MainParameter::Awake() {
  // A second hub (a scene that carries one loaded again) removes itself.
  if (parameterInstance && parameterInstance.get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  parameterInstance = this;
  world().DontDestroyOnLoad(&gameObject());
}

void MainParameter::RunGameTrue() { gameStateOpen = true; }
void MainParameter::RunGameFalse() { gameStateOpen = false; }

void MainParameter::IntMainFunc() {
  if (senceNum == 1) resultLifeIndex = 0;
}

void MainParameter::AddCubeColorNum(int) {}
void MainParameter::EffectPeopleHit(int, glm::vec3) {}
void MainParameter::SetScoreNum(int, int) {}
void MainParameter::MainConBom(int) {}
void MainParameter::GetAIR_Or_Life(int) {}
// A falling cube reached the character: the battle controller hits it.
void MainParameter::SetCubeHitPlayer() { PlayerHud::CubeHitPlayer(); }
void MainParameter::StoneDestroy() {}
