#include "app/sim/CampaignBot.hpp"

#include "app/sim/SimCommand.hpp"
#include "app/sim/Simulator.hpp"
#include "app/sim/StateDump.hpp"
#include "core/MainParameter.hpp"
#include "platform/ui/Button.hpp"
#include "progress/CoinGetManage.hpp"
#include "progress/WriteInfo.hpp"

namespace {
// Frames between two presses: a button takes one press a second, and its
// action follows a tenth of a second later.
constexpr int64_t kPressGap = 75;
// Frames after a scene appears before its first press: the fade in.
constexpr int64_t kSettle = 90;
// Frames on the win screen before going back: the wheel's spin and its payment.
constexpr int64_t kWinStay = 600;
// Wins between two visits of the shop.
constexpr int kWinsPerShop = 3;
// A lost level is fought this many times in a row before going back to the map.
constexpr int kTriesPerLevel = 3;

// One visit of the shop: look through every category, buy what the coins
// allow (the confirmation is answered "确定"), switch animals and go back. A name not on
// the screen at its turn is passed over; what the visit number turns is which
// items get shown, so visits differ.
const std::vector<std::string> kShopVisit = {
    "head_next",  "head_buy",      "bag_next", "bag_buy",  "weapon_next",   "weapon_buy", "tab_rabbit",
    "charactor_buy", "skin_next", "skin_buy", "tab_bear", "charactor_buy", "turn_left",  "back"};
}  // namespace

bool CampaignBot::PressFirst(Simulator& sim, const std::vector<std::string>& names, int64_t frame) {
  const std::vector<eng::Button*> shown = StateDump::VisibleButtons(sim.world());
  for (const std::string& name : names)
    for (eng::Button* b : shown)
      if (b->gameObject().name == name) {
        SimCommand press;
        press.op = SimOp::Press;
        press.word = name;
        Input(sim, press);
        nextPress_ = frame + kPressGap;
        return true;
      }
  return false;
}

void CampaignBot::Think(Simulator& sim) {
  const int64_t frame = sim.runner().nextFrame();
  const std::string& scene = sim.world().sceneName();
  if (scene != scene_ || !sim.world().pendingScene().empty()) {
    if (scene != scene_) {
      if (scene == "WinSceneNew") ++wins_, ++winsSinceShop_, tries_ = 0;
      if (scene == "LoseDragon") ++losses_;
      if (scene == "Game") fight_ = std::make_unique<GreedyBot>();
      if (scene == "Shop") ++shopVisits_, shopStep_ = 0;
      scene_ = scene;
      spun_ = false;
      sceneFrom_ = frame;
    }
    if (scene != "Game") return;
  }
  if (scene == "Game") {
    if (fight_) fight_->Think(sim);
    return;
  }
  if (frame < nextPress_ || frame < sceneFrom_ + kSettle) return;
  if (scene == "Map") {
    OnMap(sim, frame);
  } else if (scene == "WinSceneNew") {
    if (!spun_ && PressFirst(sim, {"WheelSpin"}, frame)) {
      spun_ = true;
      return;
    }
    if (frame >= sceneFrom_ + kWinStay) PressFirst(sim, {"WheelBack", "map"}, frame);
  } else if (scene == "LoseDragon") {
    if (tries_ < kTriesPerLevel) {
      PressFirst(sim, {"retry"}, frame);
    } else {
      tries_ = 0;
      PressFirst(sim, {"map"}, frame);
    }
  } else if (scene == "Shop") {
    InShop(sim, frame);
  }
}

void CampaignBot::OnMap(Simulator& sim, int64_t frame) {
  // Notices and dialogs first, as they cover the map.
  if (PressFirst(sim, {"ok", "noted", "gotit"}, frame)) return;
  if (PressFirst(sim, {"play", "challenge"}, frame)) {
    ++tries_;
    return;
  }
  WriteInfo* save = WriteInfo::writeInfoInstance.get();
  if (!save) return;
  for (int b = 0; b < GameLevelState::kCoinBoxes; ++b)
    if (CoinGetManage::StateOf(b) == CoinGetManage::BoxState::Open &&
        PressFirst(sim, {"box" + std::to_string(b)}, frame))
      return;
  if (winsSinceShop_ >= kWinsPerShop && PressFirst(sim, {"shop"}, frame)) {
    winsSinceShop_ = 0;
    return;
  }
  // The highest open level, else the highest open one on the screen.
  std::vector<std::string> levels;
  for (int n = GameLevelState::kLevels - 1; n >= 0; --n)
    if (save->gameLevelStatus.levelOpenArr[size_t(n)]) levels.push_back("level" + std::to_string(n));
  if (!levels.empty() && levels.front() != "level" + std::to_string(lastLevel_)) tries_ = 0;
  if (PressFirst(sim, levels, frame) && !levels.empty()) {
    const std::string& top = levels.front();
    lastLevel_ = std::stoi(top.substr(5));
  }
}

void CampaignBot::InShop(Simulator& sim, int64_t frame) {
  // A confirmation on the screen is answered yes: the coins decide.
  if (PressFirst(sim, {"buy_sure"}, frame)) return;
  while (shopStep_ < kShopVisit.size()) {
    const std::string& name = kShopVisit[shopStep_];
    // Even visits turn each category two items on, odd ones one.
    const bool again = name.ends_with("_next") && shopVisits_ % 2 == 0 && !repeated_;
    repeated_ = again;
    if (!again) ++shopStep_;
    if (PressFirst(sim, {name}, frame)) return;
  }
  PressFirst(sim, {"back"}, frame);
}
