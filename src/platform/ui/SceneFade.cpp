/*
 * Runs a scene change as a coroutine on an overlay object of its own. FadeAndLoad checks the
 * request, builds the canvas, cover and runner, and starts Run, which fades in, loads, fades out
 * and destroys the overlay. The runner is also the only record that a transition exists:
 * FindRunner looks for it among the world's roots, and the refusal of a second transition,
 * IsFading and OverlayAlpha all depend on that.
 */
#include "platform/ui/SceneFade.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {

namespace {

// Drives one transition; lives on the overlay, which is kept across the load.
class SceneFadeRunner : public Component {
 public:
  Ref<Image> overlay;
  std::string scene;
  glm::vec4 colour{0.f, 0.f, 0.f, 1.f};
  float seconds = 1.f;

  float alpha() const { return overlay ? overlay->alpha() : 0.f; }

  Routine Run() {
    co_await Fade(0.f, 1.f);
    world().LoadScene(scene);  // at the end of this frame
    // Resumes after the end-of-frame load, so the fade back out does not begin over the old scene.
    co_await NextFrame();
    co_await Fade(1.f, 0.f);
    world().Destroy(&gameObject());
  }

 private:
  void Show(float k) {
    // If the image is gone the fade keeps its timing and the scene still loads.
    if (!overlay) return;
    glm::vec4 c = colour;
    // Scales the colour's own opacity: 0.8 at k = 0.5 shows 0.4.
    c.a = colour.a * k;
    overlay->SetColor(c);
  }
  // From opacity fraction a to b over `seconds` of real time, a frame at a time.
  Routine Fade(float a, float b) {
    const double start = world().clock.unscaledTime;
    for (;;) {
      // Zero seconds gives t = 1 at once, so the end value is shown and the fade returns without
      // waiting a frame. Otherwise, 0.5 s into a 2 s fade from 1 to 0, k is 0.25 and 0.75 is
      // shown.
      const float t = seconds > 0.f ? float((world().clock.unscaledTime - start) / seconds) : 1.f;
      const float k = std::clamp(t, 0.f, 1.f);
      Show(a + (b - a) * k);
      if (k >= 1.f) co_return;
      co_await NextFrame();
    }
  }
};

// Looks only at roots, where FadeAndLoad puts the runner. One awaiting destruction no longer
// counts, so a new transition need not wait for its removal.
SceneFadeRunner* FindRunner(World& world) {
  for (GameObject* r : world.roots())
    if (auto* f = r->GetComponent<SceneFadeRunner>(); f && !r->destroyPending()) return f;
  return nullptr;
}

}  // namespace

bool SceneFade::FadeAndLoad() { return FadeAndLoad(world(), sceneName, color, duration); }

bool SceneFade::FadeAndLoad(World& world, const std::string& sceneName, const glm::vec4& colour, float seconds) {
  if (!World::HasScene(sceneName)) {
    Debug::LogError("SceneFade: no scene named '" + sceneName + "'");
    return false;
  }
  if (auto* running = FindRunner(world)) {
    Debug::LogWarning("SceneFade: a transition to '" + running->scene + "' is running; '" + sceneName +
                      "' not started");
    return false;
  }
  // Written as a negated >= because NaN fails every comparison and would slip past `seconds < 0`.
  if (!(seconds >= 0.f) || std::isinf(seconds)) seconds = 0.f;  // NaN, negative or endless: cut at once

  GameObject* root = CreateCanvasObject(world, "SceneFade", kSortingOrder);
  // Without this the load would take the overlay away, and with it the coroutine that has to fade
  // it back out.
  world.DontDestroyOnLoad(root);
  GameObject* cover = CreateUIObject(world, "Overlay", &root->transform());
  cover->transformAs<RectTransform>().StretchToParent();
  auto* img = cover->AddComponent<Image>();
  img->raycastTarget = true;  // nothing is pressed mid-transition
  glm::vec4 clear = colour;
  // The cover starts transparent, matching the first step of the fade.
  clear.a = 0.f;
  img->SetColor(clear);

  auto* runner = root->AddComponent<SceneFadeRunner>();
  runner->overlay = img;
  runner->scene = sceneName;
  runner->colour = colour;
  runner->seconds = seconds;
  // Started last, since Run reads the scene, colour and duration from the component's fields.
  runner->StartCoroutine("SceneFade", runner->Run());
  return true;
}

bool SceneFade::IsFading(World& world) { return FindRunner(world) != nullptr; }

float SceneFade::OverlayAlpha(World& world) {
  auto* r = FindRunner(world);
  return r ? r->alpha() : 0.f;
}

}  // namespace eng
