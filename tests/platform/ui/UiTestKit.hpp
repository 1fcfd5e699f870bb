#pragma once
// A small canvas scene for the UI tests: a world, a screen size, a root
// canvas, and helpers to place elements and tap them.
#include <gtest/gtest.h>

#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace uitest {

inline ::testing::AssertionResult Near(glm::vec2 a, glm::vec2 b, float eps = 1e-3f) {
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec2(eps)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") != (" << b.x << ", " << b.y << ")";
}

struct CanvasScene : ::testing::Test {
  eng::World world{7};
  eng::GameObject* canvas = nullptr;

  void SetUp() override {
    eng::Debug::SetEcho(false);
    eng::Debug::Take();
    eng::Screen::SetSize(1080, 1920);
    canvas = eng::CreateCanvasObject(world, "Canvas");
  }
  void TearDown() override { eng::Screen::SetSize(1080, 1920); }

  eng::Input& input() { return world.system<eng::Input>(); }

  // A pinned element: centre anchor and pivot, placed at pos (canvas units
  // from the parent's centre) with the given size.
  eng::RectTransform& Element(const std::string& name, glm::vec2 pos, glm::vec2 size,
                              eng::Transform* parent = nullptr) {
    eng::GameObject* o = eng::CreateUIObject(world, name, parent ? parent : &canvas->transform());
    auto& rt = o->transformAs<eng::RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
  }
  // An element with an Image that catches taps (or not).
  eng::Image* Panel(const std::string& name, glm::vec2 pos, glm::vec2 size, bool catches = true,
                    eng::Transform* parent = nullptr) {
    auto& rt = Element(name, pos, size, parent);
    auto* img = rt.gameObject().AddComponent<eng::Image>();
    img->raycastTarget = catches;
    return img;
  }
  // Screen pixel of a canvas point on the 1080 x 1920 screen (scale 1).
  static glm::vec2 Px(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(540.f, 960.f); }

  // Taps at a screen point on the next frame; runs the press and release frames.
  void Tap(glm::vec2 screen) {
    input().InjectPress(screen, world.clock.frameCount + 1);
    world.StepFrames(2);
  }
};

}  // namespace uitest
