/*
 * Drives a world it owns frame by frame: Step runs the actions due for the coming frame, then the
 * world's own frame, then afterFrame, and the other stepping calls repeat Step. When something
 * else steps the world, RunActionsFromWorld hooks afterFrame and the due actions to the end of
 * each frame instead.
 */
#include "platform/backend/headless/HeadlessRunner.hpp"

#include <cmath>

#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"

namespace eng {

namespace {
// Runs a runner's actions once every frame is over (a scene it asked for
// built), whoever steps the world.
class RunnerActions : public System {
 public:
  std::function<void()> run;
  void FrameDone() override {
    if (run) run();
  }
};
}  // namespace

HeadlessRunner::HeadlessRunner(uint64_t seed) : world_(std::make_unique<World>(seed)) {}

HeadlessRunner::~HeadlessRunner() = default;

Input& HeadlessRunner::input() { return world_->system<Input>(); }

bool HeadlessRunner::LoadScene(const std::string& name) {
  if (!World::HasScene(name)) return false;
  return world_->LoadSceneNow(name);
}

void HeadlessRunner::Build(const SceneBuilder& builder) {
  world_->BeginBuild();
  builder(*world_);
  world_->EndBuild();
}

void HeadlessRunner::PressScreen(glm::vec2 screen, int64_t onFrame) { input().InjectPress(screen, onFrame); }

glm::vec2 HeadlessRunner::WorldToScreen(const Camera& camera, glm::vec3 world) {
  glm::vec3 s = camera.WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool HeadlessRunner::PressWorld(glm::vec3 world, int64_t onFrame, const Camera* camera) {
  if (!camera) camera = Camera::main(*world_);
  if (!camera) return false;
  PressScreen(WorldToScreen(*camera, world), onFrame);
  return true;
}

void HeadlessRunner::PressKey(Key k, int64_t onFrame) { input().InjectKeyPress(k, onFrame); }

void HeadlessRunner::At(int64_t onFrame, std::function<void()> action) {
  // Actions for the same frame run in the order they were added, since a multimap keeps equal keys
  // in insertion order.
  actions_.emplace(onFrame, std::move(action));
}

void HeadlessRunner::RunActionsFromWorld() {
  RunDueActions();  // those for the very next frame
  world_->system<RunnerActions>().run = [this] {
    if (afterFrame) afterFrame();
    RunDueActions();
  };
}

void HeadlessRunner::RunDueActions() {
  // An action may schedule further actions, also for this same frame.
  const int64_t next = nextFrame();
  // The front of the map is looked up again on each turn, so late additions are seen; with
  // frameCount 4, all keys up to 5 are due.
  while (!actions_.empty() && actions_.begin()->first <= next) {
    auto action = std::move(actions_.begin()->second);
    // Erased before the call, because the action may itself change the map through At.
    actions_.erase(actions_.begin());
    action();
  }
}

void HeadlessRunner::Step() {
  RunDueActions();
  world_->Step();
  if (afterFrame) afterFrame();
}

void HeadlessRunner::StepFrames(int64_t n) {
  for (int64_t i = 0; i < n; ++i) Step();
}

void HeadlessRunner::StepSeconds(double s) {
  if (s <= 0) return;
  const double end = world_->clock.time + s - 1e-9;
  // The loop below waits for game time to advance and would never end at scale 0. Here 0.5 s gives
  // 30 frames.
  if (world_->clock.timeScale <= 0.f) {
    // Game time stands still: count the frames real time would take.
    StepFrames(int64_t(std::ceil(s * 60.0 - 1e-9)));
    return;
  }
  while (world_->clock.time < end) Step();
}

bool HeadlessRunner::StepUntil(const std::function<bool()>& pred, int64_t maxFrames) {
  // pred is first asked after a frame, so a condition that already holds still costs one step;
  // with maxFrames 0 it is not asked at all.
  for (int64_t i = 0; i < maxFrames; ++i) {
    Step();
    if (pred()) return true;
  }
  return false;
}

}  // namespace eng
