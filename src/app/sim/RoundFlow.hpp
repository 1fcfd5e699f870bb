#pragma once
// The way from a level's end back into the same level, through the game's own
// scenes, as a player takes it: after a loss "retry" in "LoseDragon"; after a
// win the wheel's "WheelBack" in "WinSceneNew", then on the map the level's
// button, its difficulty on a boss level, and "play" or "challenge".
#include <cstdint>
#include <string>

class Simulator;

class RoundFlow {
 public:
  enum class State { Going, InGame, Stuck };
  // Game time the whole way may take before it counts as stuck.
  static constexpr double kBoundSeconds = 30.0;

  RoundFlow(int level, int difficulty, bool bossLevel) : level_(level), difficulty_(difficulty), boss_(bossLevel) {}

  // Begins the way back from the scene the level ended in.
  void Begin(Simulator& sim);
  // Called before every frame: presses the next button when it shows.
  State Think(Simulator& sim);
  // How the round now starting was reached: "after a win" or "after a loss".
  const std::string& path() const { return path_; }
  // What was on the screen when the way got stuck.
  const std::string& stuck() const { return stuck_; }

 private:
  bool PressIfShown(Simulator& sim, const std::string& name);
  int level_, difficulty_;
  bool boss_;
  double since_ = 0;
  int64_t nextPress_ = 0;
  bool chose_ = false;  // the boss dialog's difficulty is chosen
  std::string path_, stuck_;
};
