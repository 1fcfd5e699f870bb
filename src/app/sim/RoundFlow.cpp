/*
 * Leads from the scene where a level ended back into that level, one button press at a time. Begin
 * restarts the time limit and clears what the last trip left, then Think, called before each
 * frame, picks the button by scene name and sends the press as ordinary simulator input.
 */
#include "app/sim/RoundFlow.hpp"

#include "app/sim/SimCommand.hpp"
#include "app/sim/Simulator.hpp"
#include "app/sim/StateDump.hpp"
#include "platform/ui/Button.hpp"

namespace {
// Frames between two presses: a button's fade or a dialog's opening has
// begun before the next one is looked for.
constexpr int64_t kPressGap = 20;
}  // namespace

void RoundFlow::Begin(Simulator& sim) {
  since_ = sim.world().clock.time;
  chose_ = false;
  stuck_.clear();
  path_ = sim.Won() ? "after a win" : "after a loss";
}

bool RoundFlow::PressIfShown(Simulator& sim, const std::string& name) {
  for (eng::Button* b : StateDump::VisibleButtons(sim.world()))
    if (b->gameObject().name == name) {
      SimCommand press;
      press.op = SimOp::Press;
      press.word = name;
      sim.Input(press);
      return true;
    }
  return false;
}

RoundFlow::State RoundFlow::Think(Simulator& sim) {
  eng::World& w = sim.world();
  // A scene change still pending means not there yet, even if the current scene already has the
  // right name.
  if (w.pendingScene().empty() && w.sceneName() == Simulator::kGameScene) return State::InGame;
  if (w.clock.time - since_ > kBoundSeconds) {
    std::string shown;
    for (eng::Button* b : StateDump::VisibleButtons(w)) shown += (shown.empty() ? "" : ", ") + b->gameObject().name;
    stuck_ = "in \"" + w.sceneName() + "\" for " + std::to_string(int(kBoundSeconds)) + " s, buttons shown: " +
             (shown.empty() ? "none" : shown);
    return State::Stuck;
  }
  const int64_t frame = sim.runner().nextFrame();
  if (!w.pendingScene().empty() || frame < nextPress_) return State::Going;
  const std::string& scene = w.sceneName();
  bool pressed = false;
  if (scene == "LoseDragon") {
    pressed = PressIfShown(sim, "retry");
  } else if (scene == "WinSceneNew") {
    pressed = PressIfShown(sim, "WheelBack");
  } else if (scene == "Map") {
    // Without chose_ the difficulty would be pressed again after each gap while it shows, and
    // "challenge" would never get its turn.
    if (boss_ && !chose_ && PressIfShown(sim, "difficulty" + std::to_string(difficulty_))) {
      pressed = chose_ = true;
    } else {
      pressed = PressIfShown(sim, boss_ ? "challenge" : "play") || PressIfShown(sim, "level" + std::to_string(level_));
    }
  }
  // Only a press that was sent starts the gap; otherwise the next frame looks again.
  if (pressed) nextPress_ = frame + kPressGap;
  return State::Going;
}
