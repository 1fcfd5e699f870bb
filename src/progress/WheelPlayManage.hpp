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
//
// Each button is good for one use on a wheel: the free spin, the video spin
// and the locked reward's video. A used one is greyed and relabelled, and a
// press on it does nothing. A spin always pays what it lands on, even when the
// wheel is left while it turns; a locked reward stays collectable by video
// until the wheel is left, even across the video spin, and nothing pays twice.
#include <optional>
#include <string>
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
  // The labels of the three buttons (each the face of a label whose other
  // texts, under the same parent, are its shadow), rewritten when it is used.
  eng::Ref<eng::Text> playWheelBtnText, doubleWheelBtnText, lockBtnsureText;
  // One light per sector, shown on the winning sector when the wheel stops.
  std::vector<eng::Ref<eng::GameObject>> sectorLightArr;

  static constexpr int kSectors = 8;
  static constexpr int kMultiplier[kSectors] = {1, 2, 1, 3, 1, 2, 1, 1};
  static constexpr unsigned kLockedMask = 0xAA;  // the odd sectors
  static constexpr int kMinAngle = 1, kMaxAngle = 358;
  static constexpr float kSpinSeconds = 3.f;
  static constexpr float kTurns = 3.f;
  // What a used button says instead of its offer.
  static constexpr const char* kUsedLabel = "已使用";
  static constexpr const char* kVideoClosedLabel = "视频未看完";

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
  // Brings a turning wheel to rest at once, paying what it lands on (the way
  // back to the map, before it leaves).
  void FinishSpin();

  // The last spin: its drawn angle and sector (-1 before the first), whether it is still turning.
  int drawnAngle() const { return drawnAngle_; }
  int sector() const { return drawnAngle_ > 0 ? SectorOf(drawnAngle_) : -1; }
  bool spinning() const { return spin_.IsActive(); }
  // What the wheel has paid since it was made.
  int coinsPaid() const { return coinsPaid_; }
  // The multiplier of the locked reward waiting for its video, 0 when none is.
  int lockedCoinLevel() const { return lockedCoinLevel_; }

 private:
  // Where a video button stands: offered, its video on screen, used.
  enum class Offer { Open, Asked, Used };

  void Spin();
  void SpinEnded(bool show);
  void ItemSpriteChange(eng::Transform* parentTrans);
  void SetCoinAddShow(int levelAdd);
  void AddCoinWheel(int levelAdd);
  void ShowLight(int sector);
  static void Spend(eng::Image* button, eng::Text* label, const char* why);

  eng::Tween spin_;
  int drawnAngle_ = 0;
  int coinsPaid_ = 0;
  bool freeSpinUsed_ = false;
  Offer videoSpin_ = Offer::Open;
  Offer collect_ = Offer::Open;
  int lockedCoinLevel_ = 0;
};
