#pragma once
// The headless runner: the engine without window or sound, stepped as fast as
// the machine allows. It builds a scene, injects input on given frames and
// steps whole frames; tests, the simulator and the benchmarks are built on it.
//
// Frame numbers are the value of clock.frameCount during a frame: the first
// frame stepped is frame 1, and nextFrame() is the frame the next Step runs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Key.hpp"
#include "platform/scene/World.hpp"

namespace eng {

class Camera;
class Input;

class HeadlessRunner {
 public:
  // Makes its own world with this seed (it becomes World::Current()).
  explicit HeadlessRunner(uint64_t seed = 1);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  World& world() { return *world_; }
  const World& worldConst() const { return *world_; }
  Input& input();
  int64_t frame() const { return world_->clock.frameCount; }  // the last frame stepped
  int64_t nextFrame() const { return world_->clock.frameCount + 1; }
  double time() const { return world_->clock.time; }

  // Builds a registered scene now; false when no scene has that name.
  bool LoadScene(const std::string& name);
  // Runs a builder between BeginBuild and EndBuild, so its objects wake together.
  void Build(const SceneBuilder& builder);

  // ---- input on a given frame (at or after nextFrame()) ----
  // A tap at a screen point (pixels, origin bottom-left): down on the frame, up on the next.
  void PressScreen(glm::vec2 screen, int64_t onFrame);
  // A tap at a world point through a camera (the main camera when none is given),
  // converted with the camera's placement now. False when there is no camera.
  bool PressWorld(glm::vec3 world, int64_t onFrame, const Camera* camera = nullptr);
  void PressKey(Key k, int64_t onFrame);
  // An action run just before the frame begins (for calls a test makes at that moment).
  void At(int64_t onFrame, std::function<void()> action);
  // For a loop that steps the world itself (the desktop window): from now on
  // afterFrame and then the actions given with At run once the frame before
  // theirs is over, as Step runs them.
  void RunActionsFromWorld();
  size_t pendingActions() const { return actions_.size(); }

  // ---- stepping ----
  void Step();
  void StepFrames(int64_t n);
  // Whole frames until at least s seconds of game time have passed (0 frames for s <= 0).
  void StepSeconds(double s);
  // Steps until pred() holds after a frame or maxFrames have run; true when it held.
  bool StepUntil(const std::function<bool()>& pred, int64_t maxFrames);
  // Called after every frame stepped through this runner.
  std::function<void()> afterFrame;

  // A world point through a camera to the screen (pixels, origin bottom-left).
  static glm::vec2 WorldToScreen(const Camera& camera, glm::vec3 world);

 private:
  void RunDueActions();

  std::unique_ptr<World> world_;
  std::multimap<int64_t, std::function<void()>> actions_;
};

}  // namespace eng
