/*
 * Builds the level map from the save and runs the dialogs over it. Awake sets the camera limits,
 * puts the camera on the current level and makes the buttons; LateUpdate then keeps the content in
 * step with the camera. OpenLevel records the chosen level in the save and the hub, then
 * StartButtonShow fills the dialog that suits it. The dialogs and the notices share isOpenMask,
 * which tells the touch camera that the map is covered. Most references are tested before use, so
 * a scene may leave parts of the map out.
 */
#include "progress/UIScriptLevel.hpp"

#include <algorithm>
#include <cmath>

#include "boss/BossCatalogue.hpp"
#include "core/MainParameter.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/Canvas.hpp"
#include "progress/SetLevelBase.hpp"
#include "progress/WriteInfo.hpp"

namespace {
// Looks at direct children and returns the first match. A null parent gives null, so calls can be
// nested, as for a star's "Gold" child.
eng::GameObject* Child(eng::GameObject* o, const std::string& name) {
  if (!o) return nullptr;
  for (eng::Transform* c : o->transform().children())
    if (c->gameObject().name == name) return &c->gameObject();
  return nullptr;
}
void Show(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void Say(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}
// By kind, in the catalogue's order.
constexpr const char* kBossNames[BossCatalogue::kKinds] = {
    "蝙蝠", "蜘蛛", "稻草人", "巨型蜘蛛", "毒蚊", "法师", "眼镜蛇", "独眼怪",
    "火龙", "南瓜怪", "双刀武士", "长枪兵", "大法师", "魔女", "兽人战士"};
// The coins a fight pays, as the dialogs show them.
std::string Pays(int monsterType) {
  // An index outside the catalogue shows a reward of 0.
  const BossCatalogue::Entry* e = BossCatalogue::Find(monsterType);
  return "通关奖励 " + std::to_string(e ? e->type.coin : 0);
}
}  // namespace

std::string UIScriptLevel::BossName(int monsterType) {
  // The catalogue is asked first because the kind is used directly as an index into kBossNames.
  return BossCatalogue::Find(monsterType) ? kBossNames[BossCatalogue::KindOf(monsterType)] : "";
}

eng::SpriteRef UIScriptLevel::BossPicture(int monsterType) {
  const char* folder = BossCatalogue::ModelFolder(BossCatalogue::KindOf(monsterType));
  if (!BossCatalogue::Find(monsterType) || !folder) return {};
  // "boss/bat" is drawn whole in "map/boss_bat".
  return eng::SpriteRef{"map/boss_" + std::string(folder).substr(5),
                        BossCatalogue::SkinPalette(BossCatalogue::SkinOf(monsterType))};
}

void UIScriptLevel::Awake() {
  uiLevelInstance = this;
  // The hook looks the map up at each call instead of capturing this one, so it answers false when
  // there is no map.
  TouchScreen::mapWindowOpen = [] {
    UIScriptLevel* map = uiLevelInstance.get();
    return map && map->isOpenMask;
  };
  // Built as soon as the scene is (the save has loaded by then), so the first
  // frame already shows and takes the buttons.
  FitCameraLimits();
  // The camera starts on the current level rather than sliding there.
  if (WriteInfo* save = WriteInfo::writeInfoInstance.get(); save && cameraTouchMove) {
    // Canvas units become world units: with mapUnit 100, a point at (250, -730) puts the camera at
    // (2.5, -7.3). The clamp relies on the limits that FitCameraLimits has just set.
    const glm::vec2 p = PointOf(save->gameLevelStatus.nowLevelNum) / mapUnit;
    eng::Transform& cam = cameraTouchMove->transform();
    cam.SetPosition({std::clamp(p.x, float(cameraTouchMove->x_Min), float(cameraTouchMove->x_Max)),
                     std::clamp(p.y, float(cameraTouchMove->y_Min), float(cameraTouchMove->y_Max)),
                     cam.position().z});
  }
  ReadLevelState(rectTransLevelPos);
  PlaceContent();
}

void UIScriptLevel::OnDestroy() {
  // If another map has become the instance, the hook belongs to that one and must stay.
  if (uiLevelInstance.get() == this) TouchScreen::mapWindowOpen = nullptr;
}

void UIScriptLevel::Update() {
  WriteInfo* save = WriteInfo::writeInfoInstance.get();
  if (!save) return;
  if (coinAllText) coinAllText->SetText(std::to_string(save->gameLevelStatus.coinNum));
  // Notices wait in a queue here, and the next is brought up while the panel is closed, so an
  // unread one is not overwritten.
  for (std::string& n : save->TakePlayerNotices()) notices_.push_back(std::move(n));
  if (!notices_.empty() && noticeParentUI && !noticeParentUI->activeSelf()) ShowNextNotice();
}

void UIScriptLevel::LateUpdate() {
  // The limits are worked out again each frame, so they follow a change in the canvas size.
  FitCameraLimits();
  PlaceContent();
}

// ---- the content under the camera ----

glm::vec2 UIScriptLevel::PointOf(int levelNum) const {
  // A level out of range or without a point gives (0, 0), so callers need no check of their own.
  if (levelNum < 0 || levelNum >= int(rectTransLevelPos.size()) || !rectTransLevelPos[size_t(levelNum)]) return {};
  return rectTransLevelPos[size_t(levelNum)]->anchoredPosition();
}

void UIScriptLevel::PlaceContent() {
  if (!mapContent || !cameraTouchMove) return;
  const glm::vec3 cam = cameraTouchMove->transform().position();
  // The content moves against the camera: a camera at (3, -2) with mapUnit 100 puts it at (-300,
  // 200).
  mapContent->SetAnchoredPosition(-glm::vec2(cam.x, cam.y) * mapUnit);
}

void UIScriptLevel::FitCameraLimits() {
  if (!mapContent || !cameraTouchMove) return;
  const eng::Canvas* canvas = mapContent->rootCanvas();
  if (!canvas) return;
  // The camera may go as far as keeps the screen on the map: half the map's
  // height less half the screen's, in whole world units inward.
  const float reach = std::max(0.f, (mapContent->size().y - canvas->size().y) * 0.5f) / mapUnit;
  const float across = std::max(0.f, (mapContent->size().x - canvas->size().x) * 0.5f) / mapUnit;
  // Rounded down so the view stops short of the map's edge. A map 5000 high on a screen 1920 high
  // gives a reach of 15.4, hence limits of 15 and -15. A map smaller than the screen gives 0 and
  // holds the camera in the middle.
  cameraTouchMove->y_Max = int(std::floor(reach));
  cameraTouchMove->y_Min = -cameraTouchMove->y_Max;
  cameraTouchMove->x_Max = int(std::floor(across));
  cameraTouchMove->x_Min = -cameraTouchMove->x_Max;
}

// ---- building the map ----

void UIScriptLevel::ReadLevelState(const std::vector<eng::Ref<eng::RectTransform>>& levelPoints) {
  WriteInfo* save = WriteInfo::writeInfoInstance.get();
  if (!save) return;
  const GameLevelState& st = save->gameLevelStatus;
  SetCatPoint(st.nowLevelNum);
  // Both lists get an entry for every point first, so a level skipped below still has an empty
  // button and counts as Locked.
  levelButtons.assign(levelPoints.size(), {});
  looks_.assign(levelPoints.size(), Look::Locked);
  bool targetGiven = false;
  // Runs from the last level down, so the first open level met is the highest. With levels 0 to 6
  // open, 6 becomes the Target and 0 to 5 stay Open.
  for (int n = int(levelPoints.size()) - 1; n >= 0; --n) {
    eng::RectTransform* point = levelPoints[size_t(n)].get();
    if (!point || !prefebSpriteLevel || n >= GameLevelState::kLevels) continue;
    eng::GameObject* button = world().Instantiate(prefebSpriteLevel, point);
    if (!button) continue;
    button->name = "level" + std::to_string(n);
    SetLevelBase* base = button->GetComponent<SetLevelBase>();
    if (base) base->myLevelNum = n;
    levelButtons[size_t(n)] = base;
    eng::Image* img = button->GetComponent<eng::Image>();
    const bool open = st.levelOpenArr[size_t(n)];
    Look look = Look::Open;
    if (open && !targetGiven) {
      // The highest open level: the one to play next.
      targetGiven = true;
      look = Look::Target;
      if (img) {
        img->SetColor(glm::vec4(1.f));
        img->sprite = targetLevelSprite;
      }
      eng::DOScale(button->transform(), 1.08f, 0.6f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo);
    } else if (!open) {
      look = Look::Locked;
      if (img) {
        img->SetColor(glm::vec4(1.f));
        // Without a lock picture, the button keeps the one from its template.
        if (!lockLevelSprite.empty()) img->sprite = lockLevelSprite;
      }
    }
    looks_[size_t(n)] = look;
    if (eng::GameObject* num = Child(button, "Number")) {
      if (auto* t = num->GetComponent<eng::Text>()) {
        // Levels count from 0 in the code and from 1 on the screen.
        t->SetText(std::to_string(n + 1));
        if (look == Look::Target) t->SetColor(targetNumberColor);
      }
      num->SetActive(look != Look::Locked);
    }
    Show(Child(button, "Lock"), look == Look::Locked);
    const int boss = BossIndexOf(n);
    Show(Child(button, "BossMark"), boss >= 0);
    eng::GameObject* stars = Child(button, "Stars");
    Show(stars, boss >= 0);
    if (boss >= 0 && stars) {
      // A rating is the best difficulty cleared, so it lights one star more than its value: -1
      // lights none, 0 one and 2 all three.
      const int rating = st.bossLevelStarArr[size_t(boss)];
      for (int s = 0; s < 3; ++s) Show(Child(Child(stars, "Star" + std::to_string(s)), "Gold"), s <= rating);
    }
  }
}

UIScriptLevel::Look UIScriptLevel::LookOf(int levelNum) const {
  return levelNum >= 0 && levelNum < int(looks_.size()) ? looks_[size_t(levelNum)] : Look::Locked;
}

// Moves the marker and sends the camera after it. The marker takes canvas units, the camera world
// units, hence the division.
void UIScriptLevel::SetCatPoint(int levelNum) {
  if (!catParentTrans) return;
  const glm::vec2 p = PointOf(levelNum);
  catParentTrans->SetAnchoredPosition(p);
  if (cameraTouchMove) cameraTouchMove->MoveCameraPoint(p / mapUnit);
  catParentTrans->gameObject().SetActive(true);
}

// The position in the list is also the index into bossLevelStarArr, so the list's order must match
// the saved ratings. Level 12 gives 2; level 13 gives -1.
int UIScriptLevel::BossIndexOf(int levelNum) const {
  for (size_t b = 0; b < level_BossNumArr.size(); ++b)
    if (level_BossNumArr[b] == levelNum) return int(b);
  return -1;
}

// ---- opening a level ----

void UIScriptLevel::OpenLevel(int levelNum) {
  WriteInfo* save = WriteInfo::writeInfoInstance.get();
  // The range is checked, but not whether the level is open; that is left to the caller.
  if (!save || levelNum < 0 || levelNum >= GameLevelState::kLevels) return;
  isOpenMask = true;
  Show(maskUI.get(), true);
  save->gameLevelStatus.nowLevelNum = levelNum;
  // Set before StartButtonShow, which takes the names, pictures and coins from it.
  monsterTypeTemp = monsterTypeArr[size_t(levelNum)];
  if (MainParameter* hub = MainParameter::parameterInstance.get()) {
    hub->monsterTypeland = monsterTypeTemp;
    hub->nowLevelNum = levelNum;
    // Every level starts on difficulty 0, so the rating a win earns is always
    // the difficulty fought, never one chosen earlier on another level.
    hub->bossLevelStarNum = 0;
  }
  // Must come after nowLevelNum is set, so that the save holds the level just opened.
  save->Save_Game_NewLevel();
  StartButtonShow(levelNum);
  SetCatPoint(levelNum);
}

void UIScriptLevel::StartButtonShow(int levelNum) {
  const int boss = BossIndexOf(levelNum);
  const std::string title = "第 " + std::to_string(levelNum + 1) + " 关";
  if (boss >= 0) {
    Show(startBossOpenUI.get(), true);
    if (bossTitleText) bossTitleText->SetText("首领关 · " + title);
    Say(bossNameText, "首领：" + BossName(monsterTypeTemp));
    // Each difficulty button shows the boss in the skin it fights in.
    for (int k = 0; k < int(bossSkinImages.size()); ++k)
      if (eng::Image* face = bossSkinImages[size_t(k)].get()) face->sprite = BossPicture(monsterTypeTemp + k);
    SetLevelBossStar(boss);
    // Puts the frame, the texts and the hub back to the first difficulty, clearing what an earlier
    // dialog left selected.
    SelectBossLevel(0);
  } else {
    Show(starParentUI.get(), true);
    if (levelTitleText) levelTitleText->SetText(title);
    if (levelBossImage) levelBossImage->sprite = BossPicture(monsterTypeTemp);
    Say(levelBossNameText, "怪物：" + BossName(monsterTypeTemp));
    Say(levelCoinText, Pays(monsterTypeTemp));
  }
}

void UIScriptLevel::SetLevelBossStar(int bossIndex) {
  WriteInfo* save = WriteInfo::writeInfoInstance.get();
  if (!save || bossIndex < 0 || bossIndex >= GameLevelState::kBosses) return;
  const int rating = save->gameLevelStatus.bossLevelStarArr[size_t(bossIndex)];
  // Stars beyond the rating go out too: the dialog may have shown a better
  // boss before.
  for (int s = 0; s < int(starArr.size()); ++s) Show(starArr[size_t(s)].get(), s <= rating);
}

void UIScriptLevel::SelectBossLevel(int selcetAdd) {
  // Keeps the index inside kDifficultyNames and the monster within the three variants of its boss.
  if (selcetAdd < 0 || selcetAdd > 2) return;
  if (MainParameter* hub = MainParameter::parameterInstance.get()) {
    hub->bossLevelStarNum = selcetAdd;
    // The difficulty is added to the base, and monsterTypeTemp itself stays unchanged, so choosing
    // again does not add up. With base 9, choosing 2 and then 1 gives 11 and then 10.
    hub->monsterTypeland = monsterTypeTemp + selcetAdd;
  }
  // The frames stay active and are hidden by zero alpha, so exactly the chosen one can be seen.
  for (int i = 0; i < int(selectbossLeve.size()); ++i)
    if (eng::Image* frame = selectbossLeve[size_t(i)].get()) frame->SetColor({1.f, 1.f, 1.f, i == selcetAdd ? 1.f : 0.f});
  Say(bossDifficultyText, std::string("难度：") + kDifficultyNames[size_t(selcetAdd)]);
  Say(bossCoinText, Pays(monsterTypeTemp + selcetAdd));
}

void UIScriptLevel::RemindLevelNotOpen() {
  isOpenMask = true;
  Show(maskUI.get(), true);
  Show(remindLevelCloseParentUI.get(), true);
}

void UIScriptLevel::CloseStartGameUI(bool changeBool) { isOpenMask = changeBool; }

// Hides every start and reminder dialog without asking which is open, then lets the camera be
// dragged again.
void UIScriptLevel::CloseAllUI() {
  Show(starParentUI.get(), false);
  Show(startBossOpenUI.get(), false);
  Show(remindLevelCloseParentUI.get(), false);
  Show(maskUI.get(), false);
  CloseStartGameUI(false);
}

// ---- notices about the saves ----

bool UIScriptLevel::ShowNextNotice() {
  if (!noticeParentUI) return false;
  const bool showing = noticeParentUI->activeSelf();
  if (notices_.empty()) {
    // With the queue empty, a call while the panel is open closes it and gives the map back the
    // mask state it had before.
    if (showing) {
      noticeParentUI->SetActive(false);
      isOpenMask = maskBeforeNotice_;
    }
    return false;
  }
  // Stored when the panel opens, not for each notice: a second one would store the true set by the
  // first, and the map would stay blocked after the last. A dialog that was open underneath keeps
  // its mask this way.
  if (!showing) maskBeforeNotice_ = isOpenMask;
  if (noticeText) noticeText->SetText(notices_.front());
  notices_.pop_front();
  noticeParentUI->SetActive(true);
  isOpenMask = true;
  return true;
}
