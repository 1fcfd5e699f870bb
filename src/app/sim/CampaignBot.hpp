#pragma once
// Plays the game as a player going through the campaign: from the level map
// it opens the highest open level and fights it with the greedy bot, spins the
// lucky wheel after a win and goes back to the map, tries a lost level again
// twice before going back, collects the coin boxes, and every few wins visits
// the shop to look through and buy items. Every step is a press of a button on
// the screen, as a player's tap; it never stops of its own accord.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/GreedyBot.hpp"
#include "app/sim/SimBot.hpp"

class CampaignBot : public SimBot {
 public:
  void Think(Simulator& sim) override;

  int wins() const { return wins_; }
  int losses() const { return losses_; }
  int shopVisits() const { return shopVisits_; }

 private:
  // Presses the first of the names that is on the screen; false when none is.
  bool PressFirst(Simulator& sim, const std::vector<std::string>& names, int64_t frame);
  void OnMap(Simulator& sim, int64_t frame);
  void InShop(Simulator& sim, int64_t frame);

  std::unique_ptr<GreedyBot> fight_;
  std::string scene_;
  int64_t sceneFrom_ = 0;   // frame the current scene was first seen
  int64_t nextPress_ = 0;   // a button takes one press a second
  bool spun_ = false;       // the free spin of this win screen is used
  int tries_ = 0;           // fights of the current level in a row
  int lastLevel_ = -1;
  int winsSinceShop_ = 0;
  size_t shopStep_ = 0;
  bool repeated_ = false;  // the current "next" was pressed once already
  int wins_ = 0, losses_ = 0, shopVisits_ = 0;
};
