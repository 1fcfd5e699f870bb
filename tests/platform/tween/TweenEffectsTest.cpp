// Punch, shake and jump: their shapes, and that they end exactly where they began.
#include <algorithm>

#include "TweenFixture.hpp"

using namespace eng;
using namespace tweentest;

namespace {
// Largest offset from the start on each axis over the whole run, sampling every frame.
glm::vec3 MaxOffset(World& w, const std::function<glm::vec3()>& value, glm::vec3 start, int frames) {
  glm::vec3 m(0.f);
  for (int i = 0; i < frames; ++i) {
    w.Step();
    m = glm::max(m, glm::abs(value() - start));
  }
  return m;
}
float MaxDistance(World& w, const std::function<glm::vec3()>& value, glm::vec3 start, int frames) {
  float m = 0.f;
  for (int i = 0; i < frames; ++i) {
    w.Step();
    m = std::max(m, glm::length(value() - start));
  }
  return m;
}
}  // namespace

TEST_F(TweenTest, PunchSwingsAndReturnsExactlyToTheStart) {
  struct Case {
    float elasticity;
    float second;  // the second swing, as a share of the punch
  };
  // Vibrato 4 over 1 s: swings at 0.2 s steps: +1, -3/4 e, +1/2, -1/4 e, rest.
  for (Case k : {Case{1.f, -0.75f}, Case{0.5f, -0.375f}, Case{0.f, 0.f}}) {
    SCOPED_TRACE("elasticity " + std::to_string(k.elasticity));
    World world;
    Transform& t = world.CreateObject("button")->transform();
    t.SetLocalScale({1.2f, 0.9f, 1.f});
    const glm::vec3 start = t.localScale(), punch{-0.2f, 0.3f, 0.f};
    Counts c;
    Tween tw = DOPunchScale(t, punch, 1.f, 4, k.elasticity).SetEase(Ease::Linear);
    Count(tw, c);
    world.StepFrames(12);
    EXPECT_NEAR(t.localScale().x, start.x + punch.x, 1e-4);
    EXPECT_NEAR(t.localScale().y, start.y + punch.y, 1e-4);
    world.StepFrames(12);
    EXPECT_NEAR(t.localScale().y, start.y + punch.y * k.second, 1e-4);
    world.StepFrames(36);
    EXPECT_EQ(t.localScale(), start);
    EXPECT_EQ(c.complete, 1);
  }
  // Rotation and position punches land exactly too, on any easing.
  tr().SetLocalEulerAngles({0.f, 0.f, 37.f});
  tr().SetLocalPosition({0.3f, -1.7f, 0.f});
  DOPunchRotation(tr(), {0.f, 0.f, 90.f}, 0.5f, 8, 1.f).SetEase(Ease::OutQuint);
  DOPunchPosition(tr(), {0.f, 0.7f, 0.f}, 0.7f);
  glm::vec3 m = MaxOffset(w, [&] { return tr().localEulerAngles(); }, {0.f, 0.f, 37.f}, 60);
  EXPECT_GT(m.z, 60.f);
  EXPECT_LE(m.z, 90.f + 1e-3f);
  EXPECT_EQ(tr().localEulerAngles(), glm::vec3(0.f, 0.f, 37.f));
  EXPECT_EQ(tr().localPosition(), glm::vec3(0.3f, -1.7f, 0.f));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturnsExactlyToTheStart) {
  tr().SetLocalPosition({2.f, 5.f, 0.f});
  const glm::vec3 start = tr().localPosition();
  Counts c;
  Tween t = DOShakePosition(tr(), 1.f, glm::vec3(0.03f, 0.05f, 0.f), 10, 1.f, false);
  Count(t, c);
  glm::vec3 m = MaxOffset(w, [&] { return tr().localPosition(); }, start, 59);
  EXPECT_LE(m.x, 0.03f + 1e-5f);
  EXPECT_LE(m.y, 0.05f + 1e-5f);
  EXPECT_EQ(m.z, 0.f);
  EXPECT_GT(m.x * m.x / (0.03f * 0.03f) + m.y * m.y / (0.05f * 0.05f), 0.9f);  // it really shakes
  w.Step();
  EXPECT_EQ(tr().localPosition(), start);
  EXPECT_EQ(c.complete, 1);

  // Fading out: the late swings are smaller than the early ones.
  tr().SetLocalScale(glm::vec3(1.f));
  DOShakeScale(tr(), 2.f, glm::vec3(0.3f, 0.3f, 0.f), 3, 90.f, true).SetEase(Ease::Linear);
  float early = MaxDistance(w, [&] { return tr().localScale(); }, glm::vec3(1.f), 40);
  w.StepFrames(50);
  float late = MaxDistance(w, [&] { return tr().localScale(); }, glm::vec3(1.f), 29);
  EXPECT_GT(early, 0.25f);
  EXPECT_LT(late, 0.5f * early);
  w.Step();
  EXPECT_EQ(tr().localScale(), glm::vec3(1.f));
}

TEST_F(TweenTest, ShakeDrawsOnTheWorldsRandomSource) {
  auto path = [](uint64_t seed) {
    World world(seed);
    Transform& t = world.CreateObject("cube")->transform();
    DOShakePosition(t, 0.5f, 1.f, 20, 90.f, false);  // all three axes
    std::vector<glm::vec3> out;
    for (int i = 0; i < 30; ++i) {
      world.Step();
      out.push_back(t.localPosition());
    }
    EXPECT_EQ(out.back(), glm::vec3(0.f));
    return out;
  };
  EXPECT_EQ(path(11), path(11));
  EXPECT_NE(path(11), path(12));
}

TEST_F(TweenTest, JumpHopsOverAnEasedPathToTheEndPoint) {
  tr().SetPosition({0.f, 1.f, -1.f});
  Counts c;
  Tween t = DOJump(tr(), {4.f, 1.f, -1.f}, 2.f, 2, 1.f).SetEase(Ease::Linear);
  Count(t, c);
  w.StepFrames(15);  // top of the first hop
  EXPECT_NEAR(tr().position().x, 1.f, 1e-3);
  EXPECT_NEAR(tr().position().y, 3.f, 1e-3);
  w.StepFrames(15);  // between the hops
  EXPECT_NEAR(tr().position().y, 1.f, 1e-3);
  w.StepFrames(15);
  EXPECT_NEAR(tr().position().y, 3.f, 1e-3);
  w.StepFrames(15);
  EXPECT_EQ(tr().position(), glm::vec3(4.f, 1.f, -1.f));
  EXPECT_EQ(c.complete, 1);

  // Local jump under a moved parent, onto a lower point: the hop rises above the eased line.
  GameObject* parent = w.CreateObject("hud");
  parent->transform().SetPosition({100.f, 100.f, 0.f});
  GameObject* icon = w.CreateObject("icon", &parent->transform());
  DOLocalJump(icon->transform(), {0.f, -734.f, 0.f}, 1.f, 1, 1.f).SetEase(Ease::OutCirc);
  w.StepFrames(30);
  EXPECT_NEAR(icon->transform().localPosition().y, -734.f * EaseValue(Ease::OutCirc, 0.5f) + 1.f, 1e-2);
  w.StepFrames(30);
  EXPECT_EQ(icon->transform().localPosition(), glm::vec3(0.f, -734.f, 0.f));
  EXPECT_EQ(icon->transform().position(), glm::vec3(100.f, -634.f, 0.f));
}
