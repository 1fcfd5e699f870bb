#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Shortcuts.hpp"

namespace tweentest {

// An image-like component: what colour, fade and fill tweens need.
struct FakeImage : eng::Component {
  glm::vec4 c{1.f, 0.5f, 0.25f, 1.f};
  float fill = 0.f;
  glm::vec4 color() const { return c; }
  void SetColor(const glm::vec4& v) { c = v; }
  float fillAmount() const { return fill; }
  void SetFillAmount(float f) { fill = f; }
};

// A rectangle-like component: anchored position and offsets.
struct FakeRect : eng::Component {
  glm::vec2 anchored{0.f}, omin{0.f}, omax{0.f};
  glm::vec2 anchoredPosition() const { return anchored; }
  void SetAnchoredPosition(const glm::vec2& p) { anchored = p; }
  glm::vec2 offsetMin() const { return omin; }
  void SetOffsetMin(const glm::vec2& p) { omin = p; }
  glm::vec2 offsetMax() const { return omax; }
  void SetOffsetMax(const glm::vec2& p) { omax = p; }
};

struct Counts {
  int complete = 0, update = 0, kill = 0;
};

// The callbacks hold c by reference, so the Counts must outlive the tween's last callback.
inline eng::Tween& Count(eng::Tween& t, Counts& c) {
  return t.OnComplete([&c] { ++c.complete; }).OnUpdate([&c] { ++c.update; }).OnKill([&c] { ++c.kill; });
}

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    eng::Debug::SetEcho(false);
    // Empties messages left by an earlier test, so that checks on the log see only this test's
    // own.
    eng::Debug::Take();
    obj = w.CreateObject("target");
  }
  ~TweenTest() override { eng::Debug::SetEcho(true); }
  eng::Transform& tr() { return obj->transform(); }
  eng::Tweens& tweens() { return w.system<eng::Tweens>(); }

  // A fixed seed makes random effects such as shakes repeat from run to run.
  eng::World w{7};
  eng::GameObject* obj = nullptr;
};

}  // namespace tweentest
