/*
 * Builds the coin boxes from the save and pays out an open one when it is tapped. IntSetCoinBox
 * places a prefab at each point according to StateOf and gives the open ones a listener that leads
 * to GetLevelBoxCoin. That pays the coins, shows the panel and sets the map's isOpenMask, which
 * CloseCoinUI clears again.
 */
#include "progress/CoinGetManage.hpp"

#include "platform/ui/Button.hpp"
#include "progress/UIScriptLevel.hpp"
#include "progress/WriteInfo.hpp"

CoinGetManage::BoxState CoinGetManage::StateOf(int box) {
  WriteInfo* save = WriteInfo::writeInfoInstance.get();
  // No save, or an index outside 0 to 14, counts as Locked, so GetLevelBoxCoin turns it away
  // before it indexes coinArrBox.
  if (!save || box < 0 || box >= GameLevelState::kCoinBoxes) return BoxState::Locked;
  const GameLevelState& st = save->gameLevelStatus;
  if (!st.openCoinBoxArr[size_t(box)]) return BoxState::Locked;
  return st.getCoinBoxArr[size_t(box)] ? BoxState::Taken : BoxState::Open;
}

void CoinGetManage::Awake() { IntSetCoinBox(); }

void CoinGetManage::IntSetCoinBox() {
  for (int i = 0; i < int(coinGetPointArr.size()) && i < GameLevelState::kCoinBoxes; ++i) {
    eng::Transform* point = coinGetPointArr[size_t(i)].get();
    if (!point) continue;
    const BoxState state = StateOf(i);
    const eng::Template& t = state == BoxState::Open ? openCoinPrefeb
                             : state == BoxState::Locked ? closeCoinPrefeb
                                                         : takenCoinPrefeb;
    if (!t) continue;
    eng::GameObject* box = world().Instantiate(t, point);
    if (!box) continue;
    box->name = "box" + std::to_string(i);
    if (state != BoxState::Open) continue;
    if (auto* b = box->GetComponent<eng::Button>()) {
      // The listener tests this reference first, so a tap after the component is gone does
      // nothing.
      eng::Ref<CoinGetManage> self(this);
      b->AddListener([self, i] {
        if (self) self->GetLevelBoxCoin(i);
      });
    }
  }
}

void CoinGetManage::GetLevelBoxCoin(int touchBoxIndex) {
  WriteInfo* save = WriteInfo::writeInfoInstance.get();
  // A box pays once: a second tap in the same frame finds it collected.
  if (!save || StateOf(touchBoxIndex) != BoxState::Open) return;
  // Hides the box through its parent point; the taken prefab appears when IntSetCoinBox next
  // builds the boxes.
  if (eng::Transform* point = coinGetPointArr[size_t(touchBoxIndex)].get()) point->gameObject().SetActive(false);
  if (getCoinUIShow) getCoinUIShow->SetActive(true);
  if (UIScriptLevel* map = UIScriptLevel::uiLevelInstance.get()) map->isOpenMask = true;
  // Box 4 holds 100 coins, so the panel reads +100 and CoinAdd receives 100.
  const int coins = coinArrBox[size_t(touchBoxIndex)];
  if (getCoinText) getCoinText->SetText(std::string("+").append(std::to_string(coins)));
  save->GetCoinBox(touchBoxIndex);
  save->CoinAdd(coins);
}

void CoinGetManage::CloseCoinUI() {
  if (getCoinUIShow) getCoinUIShow->SetActive(false);
  if (UIScriptLevel* map = UIScriptLevel::uiLevelInstance.get()) map->isOpenMask = false;
}
