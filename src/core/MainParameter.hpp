#pragma once
// The game hub: lives across scene loads, holds the run switch and the choices
// the level map makes for the next fight, and is the one door through which the
// board reports to the fight. The report operations are virtual so that a test
// can put a recording hub in its place.
#include <glm/glm.hpp>

#include "platform/scene/World.hpp"

class MainParameter : public eng::Component {
 public:
  static inline eng::Ref<MainParameter> parameterInstance;

  bool gameStateOpen = false;  // the run switch
  int32_t senceNum = 1;        // 1 is the battle
  int32_t monsterTypeland = 0;
  int32_t resultLifeIndex = 2;
  int32_t clearCoinNum = 0;
  int32_t bossLevelStarNum = 0;

  void Awake() override;

  void RunGameTrue();
  void RunGameFalse();
  void IntMainFunc();

  // Reports of the board and the touch input. They reach the battle
  // controller once it exists; until then they do nothing.
  virtual void AddCubeColorNum(int type);
  virtual void EffectPeopleHit(int typeIndex, glm::vec3 posInstance);
  virtual void SetScoreNum(int numScore, int type);
  virtual void MainConBom(int desNum);
  virtual void GetAIR_Or_Life(int typeNum);
  virtual void SetCubeHitPlayer();
  virtual void StoneDestroy();
};
