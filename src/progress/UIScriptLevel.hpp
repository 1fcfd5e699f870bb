#pragma once
// The level map: 48 level buttons on their map points, the marker (the cat)
// on the current level, and the dialogs that open a level. Built from the save
// each time the scene loads; nothing of the map itself is stored.
//
// The map lies on a canvas that the map camera looks at: the map's content is
// placed every frame from the camera's position, one world unit being
// `mapUnit` canvas units, so dragging the camera (TouchScreen) scrolls it and
// moving the camera to a point brings that point to the middle of the screen.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "platform/render/SpriteRef.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/TouchScreen.hpp"

class SetLevelBase;

class UIScriptLevel : public eng::Component {
 public:
  static inline eng::Ref<UIScriptLevel> uiLevelInstance;

  bool isOpenMask = false;  // a dialog covers the map: the camera ignores drags
  eng::Ref<eng::GameObject> starParentUI;
  eng::Ref<eng::GameObject> remindLevelCloseParentUI;
  eng::Ref<eng::GameObject> maskUI;
  std::vector<eng::Ref<eng::RectTransform>> rectTransLevelPos;  // by level number
  eng::SpriteRef targetLevelSprite;
  eng::Template prefebSpriteLevel;  // an image with a SetLevelBase
  eng::Ref<eng::RectTransform> catParentTrans;
  eng::Ref<eng::GameObject> startBossOpenUI;
  std::vector<eng::Ref<eng::Image>> selectbossLeve;
  eng::Ref<TouchScreen> cameraTouchMove;
  std::array<int, 12> level_BossNumArr = {5, 10, 12, 18, 21, 25, 28, 32, 34, 39, 45, 47};
  std::vector<eng::Ref<eng::GameObject>> starArr;
  std::array<int, 48> monsterTypeArr{};
  int monsterTypeTemp = 0;

  // What the map shows besides: a locked level's look, the dialogs' titles,
  // the coin total, the notices about the saves, and the content the camera
  // scrolls (its points and the marker are its children).
  eng::SpriteRef lockLevelSprite;
  glm::vec4 targetNumberColor{1.f};  // the number on the highest open level
  eng::Ref<eng::Text> levelTitleText;
  eng::Ref<eng::Text> bossTitleText;
  eng::Ref<eng::Text> coinAllText;
  eng::Ref<eng::GameObject> noticeParentUI;
  eng::Ref<eng::Text> noticeText;
  eng::Ref<eng::RectTransform> mapContent;
  float mapUnit = 100.f;
  // What a start dialog tells of the fight: the boss's picture and name and
  // the coins the level pays (ordinary levels); the boss's name, its three
  // skins on the difficulty buttons, the difficulty chosen and the coins it
  // pays (boss levels).
  eng::Ref<eng::Image> levelBossImage;
  eng::Ref<eng::Text> levelBossNameText, levelCoinText;
  std::vector<eng::Ref<eng::Image>> bossSkinImages;
  eng::Ref<eng::Text> bossNameText, bossDifficultyText, bossCoinText;
  // The level buttons made by ReadLevelState, by level number.
  std::vector<eng::Ref<SetLevelBase>> levelButtons;

  void Awake() override;  // builds the map
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void ReadLevelState(const std::vector<eng::Ref<eng::RectTransform>>& levelPoints);
  void SetCatPoint(int levelNum);
  void OpenLevel(int levelNum);
  void StartButtonShow(int levelNum);
  void SetLevelBossStar(int bossIndex);
  void SelectBossLevel(int selcetAdd);
  void RemindLevelNotOpen();
  void CloseStartGameUI(bool changeBool);
  // Closes whatever dialog is open (the close buttons).
  void CloseAllUI();
  // The boss index of a level, or -1 for an ordinary level.
  int BossIndexOf(int levelNum) const;
  // Shows the next notice about the saves, if any; false when there is none.
  bool ShowNextNotice();

  // A boss's name as the dialogs show it ("火龙"), by catalogue index; empty
  // outside the catalogue.
  static std::string BossName(int monsterType);
  // The picture of a boss's kind: the art and the palette of its skin.
  static eng::SpriteRef BossPicture(int monsterType);
  // The names of the three difficulties.
  static constexpr std::array<const char*, 3> kDifficultyNames{"普通", "困难", "噩梦"};

  // Looks of a level button, as ReadLevelState gives them.
  enum class Look { Open, Target, Locked };
  Look LookOf(int levelNum) const;

 private:
  void PlaceContent();
  void FitCameraLimits();
  glm::vec2 PointOf(int levelNum) const;
  std::deque<std::string> notices_;
  bool maskBeforeNotice_ = false;
  std::vector<Look> looks_;
};
