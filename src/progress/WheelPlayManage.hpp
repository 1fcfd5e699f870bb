#pragma once
// The lucky wheel after a won level: eight sectors paying 1, 2 or 3 times the
// level's coin reward. Its own object is the wheel that turns. Half the
// sectors are locked: landing on one shows the reward but pays it only after a
// rewarded video. A second spin, paid by a video, unlocks every sector.
//
// The drawn angle d is a whole number from 1 to 358; the sector is d / 45
// (whole part), so sector 0 and sector 7 are a degree narrower than the rest.
// The wheel turns three full turns plus d counter-clockwise; the art lays the
// sectors out clockwise from the pointer so that sector d / 45 ends under it.
#include <optional>
#include <vector>

#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

namespace eng {
class Image;
class Text;
}  // namespace eng

class WheelPlayManage : public eng::Component {
 public:
  static inline eng::Ref<WheelPlayManage> wheelManageInstance;

  int getCoinLevel = 0;  // the multiplier of the last spin
  eng::Ref<eng::Text> CoinAddShowCommon, CoinAddShowLock;
  eng::Ref<eng::GameObject> commonAddCoin;  // the panel of a paid reward
  eng::Ref<eng::GameObject> lockAddCoin;    // the panel of a locked reward, with its video button
  eng::Ref<eng::GameObject> particleCoin;   // the coin burst
  eng::Ref<eng::Image> playWheelBtnSprite;  // the free spin
  eng::Ref<eng::GameObject> maskTemp;       // blocks the wheel from the first spin on
  bool videoCoinOpen = false;               // every sector unlocked
  // The eight sector decorations: children 0 to 2 their pictures, child 3 the lock.
  std::vector<eng::Ref<eng::Transform>> itemParentTransArr;
  eng::Ref<eng::GameObject> remindTextAds;     // no advert available
  eng::Ref<eng::Image> doubleWheelBtnSprite;   // the second spin, by video
  eng::Ref<eng::Image> lockBtnsureSprite;      // the locked panel's video button

  static constexpr int kSectors = 8;
  static constexpr int kMultiplier[kSectors] = {1, 2, 1, 3, 1, 2, 1, 1};
  static constexpr unsigned kLockedMask = 0xAA;  // the odd sectors
  static constexpr int kMinAngle = 1, kMaxAngle = 358;
  static constexpr float kSpinSeconds = 3.f;
  static constexpr float kTurns = 3.f;

  static int SectorOf(int angle) { return angle / 45; }
  static bool SectorLocked(int sector) { return (kLockedMask >> sector) & 1u; }
  // Fixes the angle the next spin draws (a test, the simulator); drawn at random otherwise.
  static inline std::optional<int> nextAngle;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetWeelPlay();
  void VideoCoinBtn();
  void VidoeCoinBtnFunc();
  void VideoAddCoinBtn();
  void VideoAddCoin();
  void PlaywheelGray();
  void LockbtnSurewheelGray();

  // The last spin: its drawn angle and sector (-1 before the first), whether it is still turning.
  int drawnAngle() const { return drawnAngle_; }
  int sector() const { return drawnAngle_ > 0 ? SectorOf(drawnAngle_) : -1; }
  bool spinning() const { return spin_.IsActive(); }
  // What the wheel has paid since it was made.
  int coinsPaid() const { return coinsPaid_; }

 private:
  void ItemSpriteChange(eng::Transform* parentTrans);
  void SetCoinAddShow(int levelAdd);
  void AddCoinWheel(int levelAdd);
  void SpinEnded();
  static void Grey(eng::Image* button);

  eng::Tween spin_;
  int drawnAngle_ = 0;
  int coinsPaid_ = 0;
};
