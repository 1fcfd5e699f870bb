/*
 * Drives the character's control component on small letter boards and checks the facing, stone
 * hits, animator parameters and art files that result. A test builds a fixture, lets a few frames
 * run, calls the control directly as a button would, and then either checks at once or steps on to
 * see what the next frames make of it. The control refuses actions while its AtkOver flag is
 * false, so the number of steps between two calls decides whether the second one acts. The last
 * test leaves the control aside and sets animator parameters from text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayerFixture.hpp"
#include "player/AnimatorController.hpp"

using playertest::PlayerFixture;

TEST(CharactorControl, FacingAngles) {
  struct Case {
    const char* name;
    std::function<void(CharactorControl&)> act;
    float y;
  };
  // The last two cases turn the character sideways with LookLeft first, so the expected 180 has to
  // come from the attack or the victory call and cannot be left over.
  const std::vector<Case> cases = {
      {"a left walk", [](CharactorControl& c) { c.MoveLeft(); }, -120.f},
      {"a right walk", [](CharactorControl& c) { c.MoveRight(); }, 100.f},
      {"a down attack", [](CharactorControl& c) { c.LookLeft(true); c.AtkDownNotDown(); }, 180.f},
      {"victory", [](CharactorControl& c) { c.LookLeft(false); c.SetVictoryAni(); }, 180.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    f.Build({"...@...", "RRRRRRR"}, 5);
    f.Step(2);
    // No step follows, so the turn has to be made within the call and not on a later frame.
    c.act(*f.control);
    EXPECT_EQ(f.control->transShow->localEulerAngles(), glm::vec3(0.f, c.y, 0.f));
  }
}

// The S lies at x = 0, y = 4, right under the character. One attack leaves its stoneHitNum at 2
// and the next at 1, so the 2 after both calls shows that the second was refused. AtkOver is the
// gate: false for the rest of the frame, true again after one step.
TEST(CharactorControl, DownAttackBlocksASecondOneForOneFrame) {
  PlayerFixture f;
  f.Build({"...@...", "RRRSRRR"}, 5);
  f.Step(2);
  f.control->AtkDownNotDown();
  f.control->AtkDownNotDown();  // same frame
  EXPECT_EQ(f.At(0, 4)->stoneHitNum, 2) << "only the first acts";
  EXPECT_FALSE(f.control->AtkOver);
  f.Step();
  EXPECT_TRUE(f.control->AtkOver);
  f.control->AtkDownNotDown();
  EXPECT_EQ(f.At(0, 4)->stoneHitNum, 1);
}

TEST(CharactorControl, AttacksDoNothingWhileTheCharacterMoves) {
  PlayerFixture f;
  f.Build({"...@.S.", "RRRRRRR"}, 5);
  f.Step(2);
  f.player->Left_RightMovePlayer(true);
  f.control->AtkLeft_Right(false);
  f.control->AtkDownNotDown();
  EXPECT_EQ(f.hub->Count("SetScoreNum"), 0);
  // A down attack turns the character to 180 degrees, as FacingAngles checks, so the left facing
  // kept here shows that the refusal comes before the turn as well as before the hit.
  EXPECT_EQ(f.control->transShow->localEulerAngles().y, CharactorControl::kFaceLeft);
}

TEST(CharactorControl, VictoryBoolIsTrueForExactlyOneFrame) {
  PlayerFixture f;
  f.Build({"...@...", "RRRRRRR"}, 5);
  f.Step(2);
  f.control->SetVictoryAni();
  EXPECT_TRUE(f.animator->GetBool("boolVic"));
  f.Step();
  EXPECT_FALSE(f.animator->GetBool("boolVic"));
  // The bool is a one-frame pulse while StateNum keeps its value, so code that needs to know of a
  // victory later has to read the integer.
  EXPECT_EQ(f.animator->GetInteger("StateNum"), CharactorControl::kVictory);
  f.Step(10);
  EXPECT_EQ(f.animator->currentState(), "victory");
}

TEST(CharactorControl, JumpRisesOneCellIn0_2SecondsThenContinuesTheRoute) {
  PlayerFixture f;
  // The rows count down from y = 6, so the character stands at (0, 5) and the green cube at (-1,
  // 5). The route below names y = 6.5 for a character that comes to rest at y = 6, half a cell
  // lower.
  f.Build({".......", "..G@...", "RRRRRRR"}, 6);
  f.Step(2);
  // A climb onto the green cube: the jump, then the walk onto its top.
  f.player->SetTarget({{{0.f, 6.5f}, RayRode::dirUp}, {{-1.f, 6.5f}, RayRode::dirLeft}});
  EXPECT_FALSE(f.control->AtkOver);
  f.control->JumpButton();  // refused while AtkOver is false
  // A little more than the jump's 0.2 s, so the first step of the walk is already inside it and x
  // has dropped below 0.
  f.Seconds(0.21);
  EXPECT_NEAR(f.PlayerPos().y, 6.f, 1e-4);
  EXPECT_TRUE(f.control->AtkOver);
  EXPECT_LT(f.PlayerPos().x, 0.f) << "the walk left goes on from the jump's top";
  f.Seconds(0.5);
  EXPECT_EQ(f.PlayerPos(), glm::vec3(-1.f, 6.f, PlayerMove::kRestZ));
}

TEST(AnimalRig, StatesPickPosesAndFacingPicksTheView) {
  EXPECT_EQ(AnimalRig::ViewForAngle(180.f), AnimalRig::View::Front);
  EXPECT_EQ(AnimalRig::ViewForAngle(-120.f), AnimalRig::View::Left);
  EXPECT_EQ(AnimalRig::ViewForAngle(100.f), AnimalRig::View::Right);
  EXPECT_TRUE(AnimalRig::CharacterController()->Validate().empty());

  struct Case {
    const char* name;
    std::function<void(CharactorControl&)> act;
    const char* state;
  };
  const std::vector<Case> cases = {
      {"walk", [](CharactorControl& c) { c.MoveLeft(); }, "walk"},
      {"jump", [](CharactorControl& c) { c.SetJumpAni(); }, "jump"},
      {"side attack", [](CharactorControl& c) { c.SetAtkAni(); }, "attack"},
      {"down attack", [](CharactorControl& c) { c.SetAtkDownAni(); }, "attackDown"},
      {"die", [](CharactorControl& c) { c.SetDieAni(); }, "die"},
      {"victory", [](CharactorControl& c) { c.SetVictoryAni(); }, "victory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    f.Build({"...@...", "RRRRRRR"}, 5);
    f.Step(2);
    c.act(*f.control);
    // One frame is enough for the animator to read the new parameters and change state.
    f.Step();
    EXPECT_EQ(f.animator->currentState(), c.state);
  }
  // One-shots play to their end and come back to idle.
  PlayerFixture f;
  f.Build({"...@...", "RRRRRRR"}, 5);
  f.Step(2);
  f.control->SetAtkAni();
  // Nothing resets the attack here: the state has to run out by itself within the half second.
  f.Seconds(0.5);
  EXPECT_EQ(f.animator->currentState(), "idle");
}

// Every picture the rig shows exists, for every animal, pose, view and the stun.
TEST(AnimalRig, EveryPartShownHasItsArt) {
  namespace fs = std::filesystem;
  const fs::path art = fs::path(DIGDUEL_SOURCE_DIR) / "assets" / "art";
  for (int kind = 0; kind < 3; ++kind) {
    PlayerFixture f;
    f.Build({"...@...", "RRRRRRR"}, 5);
    f.rig->animal = AnimalRig::KindFolder(kind);
    f.Step(2);
    f.player->isSwoon = true;
    // The acts run in this order on one fixture, so each starts from the facing and state the one
    // before it left.
    std::vector<std::function<void()>> acts = {
        [&] { f.control->LookIdel(); f.control->SetIdleAni(); },
        [&] { f.control->MoveLeft(); },
        [&] { f.control->MoveRight(); f.control->SetAtkAni(); },
        [&] { f.control->SetAtkDownAni(); },
        [&] { f.control->SetJumpAni(); },
        [&] { f.control->SetVictoryAni(); },
        [&] { f.control->SetDieAni(); },
    };
    for (auto& act : acts) {
      act();
      f.Step(3);
      std::vector<eng::SpriteRenderer*> parts;
      f.rig->gameObject().GetComponentsInChildren(parts);
      int shown = 0;
      for (auto* sr : parts) {
        // A disabled renderer draws nothing, so its art name is not checked.
        if (!sr->enabled()) continue;
        ++shown;
        fs::path file = art / sr->sprite.art;
        EXPECT_TRUE(fs::exists(file)) << file << " for " << AnimalRig::KindFolder(kind) << " in "
                                      << f.animator->currentState();
      }
      // Without a lower bound the loop would also pass for a rig that shows no parts at all.
      EXPECT_GE(shown, 11) << "body, head, ears, eyes, limbs, tail and shadow";
    }
  }
}

TEST(AnimatorController, ParametersFromMenuText) {
  PlayerFixture f;
  f.Build({"...@...", "RRRRRRR"}, 5);
  auto* ac = f.player->gameObject().AddComponent<AnimatorController>();
  auto* plain = f.world.CreateObject("preview")->AddComponent<eng::Animator>();  // stores any parameter
  ac->animators = {plain};
  f.Step();
  ac->SetInt("animation,7");
  EXPECT_EQ(plain->GetInteger("animation"), 7);
  // A semicolon separates the name from the value just as a comma does.
  ac->SetInt("animation;9");
  EXPECT_EQ(plain->GetInteger("animation"), 9);
  ac->SetBool("boolMove,True");
  EXPECT_TRUE(plain->GetBool("boolMove"));
  ac->SetFloat("speed,0.5");
  EXPECT_FLOAT_EQ(plain->GetFloat("speed"), 0.5f);
  // Taking the log empties it, so the message found after the bad text can only come from that
  // call.
  eng::Debug::Take();
  ac->SetInt("animation,seven");  // bad text: a message naming it, nothing set
  EXPECT_EQ(plain->GetInteger("animation"), 9);
  EXPECT_FALSE(eng::Debug::Take().empty());

  ac->RandomAni();
  const int first = plain->GetInteger("animation");
  ac->RandomAni();  // within a second: nothing
  EXPECT_EQ(plain->GetInteger("animation"), first);
  // touchMy is the lock behind the refusal: set by the first call and released about a second
  // later.
  EXPECT_TRUE(ac->touchMy);
  f.Seconds(1.05);
  EXPECT_FALSE(ac->touchMy);

  eng::Debug::Take();
  // The larger bound comes first. With (2, 5) the answer is 0 and a message, while (9, 0) below is
  // a valid range.
  EXPECT_EQ(ac->GetRangeNum(2, 5), 0);
  auto log = eng::Debug::Take();
  EXPECT_NE(std::find(log.begin(), log.end(), "随机值参数大小不对"), log.end());
  ac->aniNumold = 3;
  // 3 lies between 0 and 9, so 200 plain draws would be all but certain to hit it.
  for (int i = 0; i < 200; ++i) EXPECT_NE(ac->GetRangeNum(9, 0), 3) << "a repeat of the last pick answers 0";
}
