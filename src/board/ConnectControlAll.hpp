#pragma once
// Group search and clearing: the drill removes the drilled cube's whole
// 4-connected group of its kind; a settled group of four or more clears itself
// (a chain clear) after a short flash.
#include <glm/glm.hpp>

#include "board/CubeBase.hpp"
#include "platform/scene/World.hpp"

class ConnectControlAll : public eng::Component {
 public:
  static inline eng::Ref<ConnectControlAll> instanceConnectAll;

  // A search reaches no cube further than this above or below the character.
  static constexpr float kSearchWindow = 11.f;

  void Awake() override;

  void ConnectMy(CubeBase* cubeMy, COLOR_TYPE judgeColor, CubeList& typeBaseList, CubeState stateBase,
                 bool lockJudgeBool = false);
  CubeBase* Conenct_Child(glm::vec2 dir_Ray, CubeBase* cubeMy, CubeList& typeBaseList, CubeState stateBase,
                          bool judgeLocked);
  void DrillStart(CubeBase* hitCubeBase);
  void DestroyCubeAni(CubeList& cubelist);
  void DestroylConnect(CubeList& connect_CubeBase);
  void DestroyCubsFlashing(CubeList& cubelist);
};
