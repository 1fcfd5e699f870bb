/*
 * Draws an angle, turns the wheel to it and pays the multiplier of the sector it lands on.
 * SetWeelPlay fixes the result before the wheel moves, and the tween's completion calls SpinEnded,
 * which either pays or shows the locked panel. The video buttons first ask Ads_Manager for an
 * advert and, if it shows none, grant the reward directly. The state of spin_ guards these entry
 * points while the wheel turns, because getCoinLevel and drawnAngle_ already belong to the spin
 * under way.
 */
#include "progress/WheelPlayManage.hpp"

#include <string>

#include "core/MainParameter.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/Ads_Manager.hpp"
#include "progress/WriteInfo.hpp"

namespace {
void Show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
int ClearCoins() {
  auto* hub = MainParameter::parameterInstance.get();
  return hub ? hub->clearCoinNum : 0;
}
}  // namespace

void WheelPlayManage::Awake() { wheelManageInstance = this; }

void WheelPlayManage::OnEnable() {
  Show(commonAddCoin, false);
  Show(lockAddCoin, false);
  Show(particleCoin, false);
  transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
}

void WheelPlayManage::OnDisable() { spin_.Kill(); }

void WheelPlayManage::Grey(eng::Image* button) {
  if (!button) return;
  button->raycastTarget = false;
  button->SetColor({0.5f, 0.5f, 0.5f, 1.f});
}

void WheelPlayManage::SetWeelPlay() {
  // One spin at a time: a press while the wheel turns would pay one spin twice.
  if (spin_.IsActive()) return;
  Grey(playWheelBtnSprite.get());
  Show(maskTemp, true);
  int d = 0;
  if (nextAngle) {
    d = *nextAngle;
    // The fixed angle is static and serves one spin, so it is cleared as soon as it is taken.
    nextAngle.reset();
  } else {
    // The upper bound is exclusive, so the added one lets 358 itself be drawn.
    d = world().random.Range(kMinAngle, kMaxAngle + 1);
  }
  drawnAngle_ = d;
  // An angle of 170 gives sector 170 / 45 = 3, which pays 3 times; bit 3 of 0xAA is set, so that
  // sector is also locked.
  getCoinLevel = kMultiplier[SectorOf(d)];
  SetCoinAddShow(getCoinLevel);
  eng::Ref<eng::Transform> wheel(&transform());
  // For 170 the tween runs to 170 + 3 * 360 = 1250 degrees, which rests in the same place as 170.
  spin_ = eng::DOVirtualFloat(0.f, float(d) + 360.f * kTurns, kSpinSeconds,
                              [wheel](float angle) {
                                if (wheel) wheel->SetLocalEulerAngles({0.f, 0.f, angle});
                              })
              .SetEase(eng::Ease::OutQuad)
              .SetLink(&gameObject())
              .OnComplete([this] { SpinEnded(); });
}

void WheelPlayManage::SpinEnded() {
  // The locked branch leaves without paying; the coins then come from VideoAddCoin, which uses the
  // same getCoinLevel.
  if (!videoCoinOpen && SectorLocked(SectorOf(drawnAngle_))) {
    Show(lockAddCoin, true);
    return;
  }
  Show(commonAddCoin, true);
  AddCoinWheel(getCoinLevel);
  Show(particleCoin, true);
}

void WheelPlayManage::VideoCoinBtn() {
  if (spin_.IsActive()) return;
  Ads_Manager* ads = Ads_Manager::adsManageInstance.get();
  if (ads && ads->AdsShowReward(1)) return;
  Show(remindTextAds, true);
  VidoeCoinBtnFunc();
}

void WheelPlayManage::VidoeCoinBtnFunc() {
  // Set before the spin starts, so that SpinEnded finds no locked sector whatever angle is drawn.
  videoCoinOpen = true;
  for (const auto& t : itemParentTransArr) ItemSpriteChange(t.get());
  SetWeelPlay();
}

void WheelPlayManage::ItemSpriteChange(eng::Transform* parentTrans) {
  if (!parentTrans) return;
  const auto& kids = parentTrans->children();
  // White removes the tint from the pictures; the size checks let a decoration with fewer children
  // pass.
  for (size_t i = 0; i < kids.size() && i < 3; ++i)
    if (auto* g = kids[i]->gameObject().GetComponent<eng::Graphic>()) g->SetColor(glm::vec4(1.f));
  if (kids.size() > 3)
    if (auto* lock = kids[3]->gameObject().GetComponent<eng::Image>()) lock->SetEnabled(false);
}

void WheelPlayManage::VideoAddCoinBtn() {
  // While the wheel turns, getCoinLevel is already the next spin's.
  if (spin_.IsActive()) return;
  Ads_Manager* ads = Ads_Manager::adsManageInstance.get();
  if (ads && ads->AdsShowReward(2)) return;
  Show(remindTextAds, true);
  VideoAddCoin();
}

void WheelPlayManage::VideoAddCoin() {
  Show(lockAddCoin, false);
  AddCoinWheel(getCoinLevel);
  Show(commonAddCoin, true);
  Show(particleCoin, true);
}

void WheelPlayManage::PlaywheelGray() { Grey(doubleWheelBtnSprite.get()); }

void WheelPlayManage::LockbtnSurewheelGray() { Grey(lockBtnsureSprite.get()); }

void WheelPlayManage::SetCoinAddShow(int levelAdd) {
  const std::string s = "+" + std::to_string(levelAdd * ClearCoins());
  if (CoinAddShowCommon) CoinAddShowCommon->SetText(s);
  if (CoinAddShowLock) CoinAddShowLock->SetText(s);
}

void WheelPlayManage::AddCoinWheel(int levelAdd) {
  const int coins = levelAdd * ClearCoins();
  // Counted even when there is no save to add the coins to.
  coinsPaid_ += coins;
  // The save adds and writes the coins at once.
  if (WriteInfo* save = WriteInfo::writeInfoInstance.get()) save->CoinAdd(coins);
}
