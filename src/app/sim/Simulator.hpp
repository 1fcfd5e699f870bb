#pragma once
// One simulated run on the headless runner, from the game scene or the map or
// a scene after the fight: the real scenes, the real input path, a board from
// a file if one is given, every input recorded with the frame it arrives on.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/sim/BoardFile.hpp"
#include "app/sim/Replay.hpp"
#include "app/sim/SimCommand.hpp"
#include "platform/ads/SimulatedAdNetwork.hpp"
#include "platform/backend/headless/HeadlessRunner.hpp"

class CreatCubeLevel;
class PlayerMove;

class Simulator {
 public:
  static constexpr const char* kGameScene = "Game";

  struct Setup {
    uint64_t seed = 1;
    int level = 0;
    int difficulty = 0;
    std::optional<BoardFile> board;
    std::string scene = kGameScene;
    // The level and difficulty are chosen as the map chooses them; outside the
    // fight only when given, so the map shows the saved current level.
    bool levelGiven = true;
    bool tutorial = false;  // the level's picture tutorial and the map's first dialogue show
    // The levels 0 to this are opened in the save before the run, as for a
    // player who has come this far (-1: the save stays as it is).
    int opened = -1;
    // The window the run plays in (its play area is the game's screen); 0 x 0
    // leaves the screen as it is. The window it found is back when the run ends.
    glm::ivec2 window{0, 0};
    // A run that writes no replay or no sound file keeps neither its inputs
    // nor more than the last sounds of its log, so that its memory stays flat.
    bool keepRecord = true;
    bool keepSoundLog = true;
  };
  // The sounds a run that keeps no sound log keeps at least (the state line
  // lists the sounds since the one before).
  static constexpr size_t kSoundsKept = 4096;

  explicit Simulator(const Setup& setup);
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // The run a replay recorded, begun, with its inputs given for their frames
  // (its level already checked). Null with a message when the scene cannot be built.
  static std::unique_ptr<Simulator> ForReplay(const Replay& r, std::string& error, glm::ivec2 window = {0, 0});

  // Builds the start scene (and places the board). False with a message when it cannot.
  bool Begin(std::string& error);

  eng::HeadlessRunner& runner() { return runner_; }
  eng::World& world() { return runner_.world(); }
  const Replay& record() const { return record_; }
  Replay& record() { return record_; }

  // An input command on the next frame free for it: a finger cannot tap twice
  // in one frame, so a press waits until the previous one has been released.
  // Returns the frame it lands on.
  int64_t Input(const SimCommand& c);
  // An input command on exactly this frame (a replay's).
  void InputOn(const SimCommand& c, int64_t frame);

  void Step();
  void StepFrames(int64_t n);
  void StepSeconds(double s);

  // The state as one JSON line (takes the debug messages written since the last one).
  std::string StateLine();

  // The level's end, once its scene change has been asked for.
  bool Won() const;
  bool Lost() const;
  // The boss's health as the battle controller holds it (0 once won), or
  // as it last held it once the fight's scene is gone (a lost level).
  int BossHealth() const;
  // Whole rows the character has gone down (its lowest point) from the place
  // where it first stood at rest.
  double depth() const;
  // Depth counts afresh from the next place the character stands at rest (a new round).
  void ResetDepth() { started_ = false; }

  // The game's objects (null when the scene lacks them).
  static PlayerMove* Player();
  CreatCubeLevel* Generator() const;
  bool StartMaskShown() const;

  // An input that could not be carried out (a press of a button not on
  // screen), with the line of its script or replay; empty while all is well.
  const std::string& inputError() const { return inputError_; }
  int inputErrorLine() const { return inputErrorLine_; }

 private:
  // Without --tutorial a run meets no tutorial and no first dialogue: they go
  // from each scene as it is built, before they could show or catch a tap.
  void StripTeaching();
  void AfterFrame();
  std::string scene_;  // the scene stepped last
  void PlaceBoard(const BoardFile& b);
  void NoteDepth();
  void Execute(const SimCommand& c, int64_t frame, int line);
  void Press(const std::string& name, int64_t frame, int line);
  // The `ad` commands: which built-in networks have a video, and how it ends.
  void Advert(const std::string& word);

  Setup setup_;
  eng::HeadlessRunner runner_;
  Replay record_;
  int64_t pointerFreeFrom_ = 0;  // first frame a new press may start on
  int lastBossHealth_ = 0;
  bool started_ = false;  // the character has stood at rest once
  double startY_ = 0, lowestY_ = 0;
  std::string inputError_;
  // The built-in networks (owned by the world's Ads) and what the `ad` commands set.
  eng::SimulatedAdNetwork* adNetworks_[2] = {nullptr, nullptr};
  bool adsOn_ = false;
  bool adReady_[2] = {true, true};
  eng::SimulatedAdNetwork::Viewer adViewer_ = eng::SimulatedAdNetwork::Viewer::WatchesToEnd;
  int inputErrorLine_ = 0;
  std::optional<glm::ivec2> windowBefore_;  // the window to give back, when the run set its own
};
