#include "progress/WheelPlayManage.hpp"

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
std::string Amount(int levelAdd) { return "+" + std::to_string(levelAdd * ClearCoins()); }
}  // namespace

void WheelPlayManage::Awake() { wheelManageInstance = this; }

void WheelPlayManage::OnEnable() {
  Show(commonAddCoin, false);
  Show(lockAddCoin, false);
  Show(particleCoin, false);
  ShowLight(-1);
  transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
}

void WheelPlayManage::OnDisable() {
  // Leaving the wheel while it turns: the spin still pays what it lands on.
  // The panels are going with the wheel, so nothing is shown.
  if (!spin_.IsActive()) return;
  spin_.Kill();
  SpinEnded(false);
}

// A used button: it takes no more taps, it and everything on it turn grey,
// and its label says why.
void WheelPlayManage::Spend(eng::Image* button, eng::Text* label, const char* why) {
  if (!button || !button->raycastTarget) return;
  button->raycastTarget = false;
  button->SetColor({0.5f, 0.5f, 0.5f, 1.f});
  std::vector<eng::Graphic*> parts;
  button->gameObject().GetComponentsInChildren<eng::Graphic>(parts, true);
  for (eng::Graphic* g : parts) {
    if (g == button) continue;
    const glm::vec4 c = g->color();
    g->SetColor({glm::vec3(c) * 0.6f, c.a});
  }
  if (!label) return;
  label->SetText(why);
  if (eng::Transform* parent = label->transform().parent())
    for (eng::Transform* t : parent->children())
      if (auto* shadow = t->gameObject().GetComponent<eng::Text>()) shadow->SetText(why);
}

void WheelPlayManage::SetWeelPlay() {
  // One free spin, and one spin at a time: a press while the wheel turns would pay one spin twice.
  if (freeSpinUsed_ || spin_.IsActive()) return;
  Spin();
}

void WheelPlayManage::Spin() {
  // Any spin uses up the free one.
  freeSpinUsed_ = true;
  Spend(playWheelBtnSprite.get(), playWheelBtnText.get(), kUsedLabel);
  Show(maskTemp, true);
  // What the last spin showed goes while the wheel turns; a locked reward
  // still waiting comes back when it stops.
  Show(commonAddCoin, false);
  Show(lockAddCoin, false);
  Show(particleCoin, false);
  ShowLight(-1);
  int d = 0;
  if (nextAngle) {
    d = *nextAngle;
    nextAngle.reset();
  } else {
    d = world().random.Range(kMinAngle, kMaxAngle + 1);
  }
  drawnAngle_ = d;
  getCoinLevel = kMultiplier[SectorOf(d)];
  SetCoinAddShow(getCoinLevel);
  eng::Ref<eng::Transform> wheel(&transform());
  spin_ = eng::DOVirtualFloat(0.f, float(d) + 360.f * kTurns, kSpinSeconds,
                              [wheel](float angle) {
                                if (wheel) wheel->SetLocalEulerAngles({0.f, 0.f, angle});
                              })
              .SetEase(eng::Ease::OutQuad)
              .SetLink(&gameObject())
              .OnComplete([this] { SpinEnded(true); });
}

void WheelPlayManage::SpinEnded(bool show) {
  const int sector = SectorOf(drawnAngle_);
  if (!videoCoinOpen && SectorLocked(sector)) {
    lockedCoinLevel_ = getCoinLevel;
    if (!show) return;
    Show(lockAddCoin, true);
    ShowLight(sector);
    return;
  }
  AddCoinWheel(getCoinLevel);
  if (!show) return;
  Show(commonAddCoin, true);
  Show(particleCoin, true);
  if (lockedCoinLevel_ > 0) Show(lockAddCoin, true);
  ShowLight(sector);
}

void WheelPlayManage::FinishSpin() {
  if (spin_.IsActive()) spin_.Complete();
}

void WheelPlayManage::ShowLight(int sector) {
  for (size_t k = 0; k < sectorLightArr.size(); ++k) Show(sectorLightArr[k], int(k) == sector);
}

void WheelPlayManage::VideoCoinBtn() {
  if (videoSpin_ != Offer::Open || spin_.IsActive()) return;
  videoSpin_ = Offer::Asked;
  Ads_Manager* ads = Ads_Manager::adsManageInstance.get();
  if (ads && ads->AdsShowReward(1)) return;
  Show(remindTextAds, true);
  VidoeCoinBtnFunc();
}

void WheelPlayManage::VidoeCoinBtnFunc() {
  // One video spin per wheel.
  if (videoCoinOpen) return;
  // A spin still turning is settled first, locks and all, so that it pays what it showed.
  FinishSpin();
  videoSpin_ = Offer::Used;
  Spend(doubleWheelBtnSprite.get(), doubleWheelBtnText.get(), kUsedLabel);
  videoCoinOpen = true;
  for (const auto& t : itemParentTransArr) ItemSpriteChange(t.get());
  Spin();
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
  if (collect_ != Offer::Open || lockedCoinLevel_ == 0 || spin_.IsActive()) return;
  collect_ = Offer::Asked;
  Ads_Manager* ads = Ads_Manager::adsManageInstance.get();
  if (ads && ads->AdsShowReward(2)) return;
  Show(remindTextAds, true);
  VideoAddCoin();
}

void WheelPlayManage::VideoAddCoin() {
  // The locked reward is its own, whatever spin came after it, and it pays once.
  if (lockedCoinLevel_ == 0) return;
  const int level = lockedCoinLevel_;
  lockedCoinLevel_ = 0;
  collect_ = Offer::Used;
  Show(lockAddCoin, false);
  AddCoinWheel(level);
  if (CoinAddShowCommon) CoinAddShowCommon->SetText(Amount(level));
  Show(commonAddCoin, true);
  Show(particleCoin, false);  // burst again when one is still flying
  Show(particleCoin, true);
}

void WheelPlayManage::PlaywheelGray() {
  videoSpin_ = Offer::Used;
  Spend(doubleWheelBtnSprite.get(), doubleWheelBtnText.get(), kVideoClosedLabel);
}

void WheelPlayManage::LockbtnSurewheelGray() {
  // Not watched: that reward is gone, but its panel stays until the next spin.
  collect_ = Offer::Used;
  lockedCoinLevel_ = 0;
  Spend(lockBtnsureSprite.get(), lockBtnsureText.get(), kVideoClosedLabel);
}

void WheelPlayManage::SetCoinAddShow(int levelAdd) {
  const std::string s = Amount(levelAdd);
  if (CoinAddShowCommon) CoinAddShowCommon->SetText(s);
  // The locked panel keeps the amount of a locked reward still waiting.
  if (CoinAddShowLock && lockedCoinLevel_ == 0) CoinAddShowLock->SetText(s);
}

void WheelPlayManage::AddCoinWheel(int levelAdd) {
  const int coins = levelAdd * ClearCoins();
  // Counted even when there is no save to add the coins to.
  coinsPaid_ += coins;
  // The save adds and writes the coins at once.
  if (WriteInfo* save = WriteInfo::writeInfoInstance.get()) save->CoinAdd(coins);
}
