// Particle systems: bursts show on the frame they start, streams keep their
// rate, particles fall and fade, a finished system deactivates or destroys
// its object when asked, and the same seed gives the same particles.
#include <gtest/gtest.h>

#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {
// An effect set up as a template sets it up: the settings first, then it
// starts (with playOnAwake) when `Go` ends the build.
ParticleSystem* Effect(World& w, const char* name = "Effect") {
  w.BeginBuild();
  GameObject* o = w.CreateObject(name);
  return o->AddComponent<ParticleSystem>();
}
void Go(World& w) { w.EndBuild(); }
}  // namespace

TEST(Particles, BurstShowsAtOnceThenTheObjectGoesAsAsked) {
  for (auto action : {ParticleSystem::StopAction::Disable, ParticleSystem::StopAction::Destroy}) {
    SCOPED_TRACE(int(action));
    World w(3);
    ParticleSystem* ps = Effect(w);
    GameObject* obj = &ps->gameObject();
    ps->stopAction = action;
    ps->startLifetime = 0.5f;
    ps->duration = 0.25f;  // done when this has passed and the last particle is gone
    ps->bursts = {{0.f, 12}};
    Go(w);
    Ref<GameObject> ref(obj);
    EXPECT_EQ(ps->particleCount(), 12);  // on the frame it was made, before any step
    w.StepFrames(29);                    // 0.483 s: the longest lived are still there
    EXPECT_GT(ps->particleCount(), 0);
    w.StepFrames(3);
    if (action == ParticleSystem::StopAction::Disable) {
      ASSERT_TRUE(ref);
      EXPECT_FALSE(obj->activeSelf());
      // Activated again (a pooled effect), it plays again from the start.
      obj->SetActive(true);
      EXPECT_EQ(ps->particleCount(), 12);
    } else {
      EXPECT_FALSE(ref);
    }
  }
}

TEST(Particles, StreamKeepsItsRateAndLoopsGoOn) {
  World w(3);
  ParticleSystem* ps = Effect(w);
  ps->bursts.clear();
  ps->rateOverTime = 30.f;
  ps->duration = 1.f;
  ps->startLifetime = 10.f;
  ps->lifetimeVariation = 0.f;
  Go(w);
  w.StepFrames(60);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  w.StepFrames(60);
  EXPECT_NEAR(ps->particleCount(), 30, 1);  // not looping: one second of emission
  EXPECT_FALSE(ps->isEmitting());

  ParticleSystem* loop = Effect(w, "Loop");
  loop->bursts.clear();
  loop->rateOverTime = 30.f;
  loop->duration = 0.25f;
  loop->looping = true;
  loop->startLifetime = 10.f;
  loop->lifetimeVariation = 0.f;
  Go(w);
  w.StepFrames(120);
  EXPECT_NEAR(loop->particleCount(), 60, 2);
  EXPECT_TRUE(loop->isEmitting());
}

TEST(Particles, FallWithGravityShrinkAndFadeWhenDrawn) {
  Screen::SetSize(200, 400);
  World w(3);
  GameObject* camObj = w.CreateObject("Main Camera");
  camObj->transform().SetPosition({0.f, 0.f, -10.f});
  camObj->AddComponent<Camera>()->orthographicSize = 5.f;
  ParticleSystem* ps = Effect(w);
  ps->bursts = {{0.f, 1}};
  ps->startSpeed = 0.f;
  ps->gravity = 10.f;
  ps->startLifetime = 1.f;
  ps->lifetimeVariation = 0.f;
  ps->startSize = 0.5f;
  ps->endSize = 0.1f;
  Go(w);
  auto drawn = [&] {
    DrawList list;
    DrawList::Build(w, {200, 400}, list);
    for (auto& it : list.items)
      if (it.source == DrawItem::Source::Particles) {
        const DrawVertex& a = list.vertices[size_t(list.indices[size_t(it.firstIndex)])];
        const DrawVertex& b = list.vertices[size_t(list.indices[size_t(it.firstIndex) + 1])];
        return std::make_pair(a.color.a, glm::length(b.pos - a.pos) / 40.f);  // opacity, side in units
      }
    return std::make_pair(-1.f, 0.f);
  };
  auto [alpha0, side0] = drawn();
  EXPECT_FLOAT_EQ(alpha0, 1.f);
  EXPECT_NEAR(side0, 0.5f, 0.01f);
  w.StepFrames(30);
  ASSERT_EQ(ps->particleCount(), 1);
  // Half a second under 10 units/s² falls about 1.25 units (a frame's step more or less).
  EXPECT_NEAR(ps->particles()[0].position.y, -1.25f, 0.1f);
  auto [alpha1, side1] = drawn();
  EXPECT_NEAR(alpha1, 0.5f, 0.02f);
  EXPECT_NEAR(side1, 0.3f, 0.01f);
}

TEST(Particles, SameSeedSameParticles) {
  auto run = [](uint64_t seed) {
    World w(seed);
    ParticleSystem* ps = Effect(w);
    ps->bursts = {{0.f, 20}};
    ps->rateOverTime = 15.f;
    ps->shapeRadius = 0.5f;
    ps->spinSpeed = 90.f;
    ps->startColor2 = {0.f, 0.f, 1.f, 1.f};
    Go(w);
    w.StepFrames(20);
    std::vector<float> v;
    for (auto& p : ps->particles()) v.insert(v.end(), {p.position.x, p.position.y, p.rotation, p.color.r});
    return v;
  };
  EXPECT_EQ(run(5), run(5));
  EXPECT_NE(run(5), run(6));
}
