#include <gtest/gtest.h>

#include "platform/render/Animator.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {

using Mode = AnimatorCondition::Mode;
using PType = AnimatorParameter::Type;

// A character-like machine: an attack on a trigger, a walk on a consumed
// bool, death from any state on an int, and an attack that returns to idle
// when it has played once.
std::shared_ptr<AnimatorController> Machine() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "hero";
  c->parameters = {{"attack", PType::Trigger}, {"boolMove", PType::Bool}, {"StateNum", PType::Int},
                   {"speed", PType::Float, 0.f}};
  c->states = {{"idle", 1.f, true}, {"walk", 0.5f, true}, {"attack", 0.5f, false}, {"die", 1.f, false}};
  c->transitions = {
      {"", "die", {{Mode::Equals, "StateNum", 3.f}}},
      {"idle", "attack", {{Mode::If, "attack"}}},
      {"idle", "walk", {{Mode::If, "boolMove", 0.f, true}}},
      {"walk", "idle", {{Mode::Less, "speed", 0.1f}}, true, 1.f},
      {"attack", "idle", {}, true, 1.f},
  };
  return c;
}

struct AnimatorScene : ::testing::Test {
  World world{1};
  Animator* anim = nullptr;
  void SetUp() override {
    Debug::SetEcho(false);
    Debug::Take();
    anim = world.CreateObject("Rabbit")->AddComponent<Animator>();
    anim->SetController(Machine());
    world.Step();  // started
  }
};

}  // namespace

TEST_F(AnimatorScene, TriggerIsConsumedByOneTransition) {
  EXPECT_EQ(anim->currentState(), "idle");
  anim->SetTrigger("attack");
  anim->SetTrigger("attack");  // twice before the animator runs: still one attack
  world.Step();
  EXPECT_EQ(anim->currentState(), "attack");
  EXPECT_FALSE(anim->IsTriggerSet("attack"));
  // The attack plays once (0.5 s = 30 frames), then idles, and does not attack again.
  world.StepFrames(29);
  EXPECT_EQ(anim->currentState(), "attack");
  EXPECT_NEAR(anim->normalizedTime(), 29.f / 30.f, 1e-4);
  world.Step();
  EXPECT_EQ(anim->currentState(), "idle");
  world.StepFrames(60);
  EXPECT_EQ(anim->currentState(), "idle");
  EXPECT_EQ(anim->stateChanges(), 2u);
}

TEST_F(AnimatorScene, UnusedTriggerWaitsUntilItCanFire) {
  anim->SetBool("boolMove", true);
  world.Step();
  ASSERT_EQ(anim->currentState(), "walk");
  EXPECT_FALSE(anim->GetBool("boolMove"));  // a consumed bool
  anim->SetTrigger("attack");  // walk has no attack: the trigger waits
  world.StepFrames(30);        // one walk cycle, speed 0: back to idle, then attack
  EXPECT_EQ(anim->currentState(), "idle");
  world.Step();
  EXPECT_EQ(anim->currentState(), "attack");

  anim->Play("idle");
  anim->SetTrigger("attack");
  anim->ResetTrigger("attack");
  world.StepFrames(3);
  EXPECT_EQ(anim->currentState(), "idle");
}

TEST_F(AnimatorScene, AnyStateTransitionWinsAndDoesNotRestartItself) {
  std::vector<std::string> changes;
  anim->onStateChanged.push_back([&](const std::string& a, const std::string& b) { changes.push_back(a + ">" + b); });
  anim->SetTrigger("attack");
  anim->SetInteger("StateNum", 3);
  world.Step();
  EXPECT_EQ(anim->currentState(), "die");
  EXPECT_TRUE(anim->IsTriggerSet("attack"));  // the winning transition did not test it
  world.StepFrames(10);
  EXPECT_EQ(anim->stateChanges(), 1u);
  EXPECT_NEAR(anim->phase(), 10.f / 60.f, 1e-5);  // time starts at the transition
  EXPECT_EQ(changes, (std::vector<std::string>{"idle>die"}));
}

TEST_F(AnimatorScene, AdvancesOnGameTime) {
  anim->SetBool("boolMove", true);
  anim->SetFloat("speed", 1.f);  // keeps walking
  world.Step();
  world.StepFrames(45);  // 0.75 s of a 0.5 s loop
  EXPECT_EQ(anim->currentState(), "walk");
  EXPECT_NEAR(anim->normalizedTime(), 1.5f, 1e-4);
  EXPECT_NEAR(anim->phase(), 0.5f, 1e-4);
  world.clock.timeScale = 0.f;
  world.StepFrames(30);
  EXPECT_NEAR(anim->normalizedTime(), 1.5f, 1e-4);
}

TEST_F(AnimatorScene, WrongParametersAreReportedOnceAndChangeNothing) {
  anim->SetBool("boolJump", true);
  anim->SetBool("boolJump", true);
  anim->SetBool("StateNum", true);
  EXPECT_EQ(anim->GetInteger("StateNum"), 0);
  auto log = Debug::Take();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("boolJump"), std::string::npos);
  EXPECT_NE(log[0].find("Rabbit"), std::string::npos);
  EXPECT_NE(log[1].find("StateNum"), std::string::npos);
  EXPECT_FALSE(anim->HasParameter("boolJump"));
}

TEST(AnimatorController, ValidateNamesEachFault) {
  auto c = Machine();
  c->defaultState = "sleep";
  c->transitions.push_back({"idle", "fly", {{Mode::If, "StateNum"}}});
  c->transitions.push_back({"walk", "idle", {}});
  auto faults = c->Validate();
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_NE(faults[0].find("sleep"), std::string::npos);
  EXPECT_NE(faults[1].find("fly"), std::string::npos);
  EXPECT_NE(faults[2].find("StateNum"), std::string::npos);
  EXPECT_NE(faults[3].find("every frame"), std::string::npos);
  EXPECT_TRUE(Machine()->Validate().empty());
}

TEST(AnimatorWithoutController, StoresParameters) {
  Debug::SetEcho(false);
  World world{1};
  auto* a = world.CreateObject("Preview")->AddComponent<Animator>();
  a->SetInteger("animation", 7);
  a->SetBool("boolMove", true);
  EXPECT_EQ(a->GetInteger("animation"), 7);
  EXPECT_TRUE(a->GetBool("boolMove"));
  world.StepFrames(2);
  EXPECT_EQ(a->currentState(), "");
}
